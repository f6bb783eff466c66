/*
 * Loads, saves and draws pictures held as a QImage, decoding through DecodePictureBytes and
 * raising EInvalidGraphic when that fails; the throw comes before SetImage, so a failed load keeps
 * the old pixels. Atomic counters track how many TIcon and TPicture objects exist.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/PictureDecoder.h"

#include <QBuffer>
#include <QFile>

#include <atomic>

namespace platform {

namespace {

std::atomic<int> g_liveIcons{0};
std::atomic<int> g_livePictures{0};

QImage DecodeOrRaise(const QByteArray &bytes)
{
    QImage image;
    if (DecodePictureBytes(bytes, image) != TPictureDecodeResult::Ok || image.isNull())
        throw EInvalidGraphic(QStringLiteral("Invalid picture"));
    return image;
}

} // namespace

void TImageGraphic::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Invalid picture"));
    SetImage(DecodeOrRaise(file.readAll()));
}

// A null stream is ignored without raising; a random-access stream is read from its start, a
// sequential one from where it stands.
void TImageGraphic::LoadFromStream(QIODevice *stream)
{
    if (!stream)
        return;
    if (!stream->isSequential())
        stream->seek(0);
    SetImage(DecodeOrRaise(stream->readAll()));
}

void TImageGraphic::SaveToStream(QIODevice *stream) const
{
    // An empty picture writes nothing.
    if (stream && !m_image.isNull())
        m_image.save(stream, "PNG");
}

void TImageGraphic::SetImage(const QImage &image)
{
    m_image = image;
    Changed();
}

void TImageGraphic::Assign(const TPersistent *source)
{
    if (const auto *other = dynamic_cast<const TImageGraphic *>(source)) {
        // Assigning a picture to itself does nothing; other sources go to TGraphic::Assign.
        if (other != this)
            SetImage(other->m_image);
        return;
    }
    TGraphic::Assign(source);
}

void TImageGraphic::Draw(TCanvas &canvas, const TRect &rect)
{
    // At the image's own size it is drawn unscaled at the top-left; any other size stretches it
    // into the rect.
    if (rect.Width() == m_image.width() && rect.Height() == m_image.height())
        canvas.DrawImage(rect.Left, rect.Top, m_image);
    else
        canvas.DrawImage(rect, m_image);
}

TIcon::TIcon() { ++g_liveIcons; }
TIcon::~TIcon() { --g_liveIcons; }
int TIcon::LiveCount() { return g_liveIcons; }

TPicture::TPicture() { ++g_livePictures; }
TPicture::~TPicture() { --g_livePictures; }
int TPicture::LiveCount() { return g_livePictures; }

} // namespace platform
