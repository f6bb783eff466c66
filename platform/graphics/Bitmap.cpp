#include "platform/graphics/Bitmap.h"

#include <QPainter>

#include <atomic>

namespace platform {

namespace {

QImage WhiteImage(int width, int height)
{
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

std::atomic<int> g_liveBitmaps{0};

} // namespace

TBitmap::TBitmap() { ++g_liveBitmaps; }

TBitmap::TBitmap(int width, int height) : m_image(WhiteImage(width, height)) { ++g_liveBitmaps; }

int TBitmap::LiveCount() { return g_liveBitmaps; }

TBitmap::~TBitmap()
{
    --g_liveBitmaps;
    // The canvas paints on m_image: end it first.
    m_canvas.reset();
}

void TBitmap::Assign(const TBitmap &source)
{
    if (&source == this)
        return;
    const QImage image = source.Image().copy();
    if (m_canvas)
        m_canvas->Release();
    m_image = image;
    Transparent = source.Transparent;
    m_transparentColor = source.m_transparentColor;
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    if (m_canvas)
        m_canvas->Release();
    QImage resized = WhiteImage(width, height);
    if (!m_image.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, m_image);
    }
    m_image = resized;
}

TCanvas &TBitmap::Canvas()
{
    if (!m_canvas)
        m_canvas = std::make_unique<TCanvas>(&m_image);
    return *m_canvas;
}

TColor TBitmap::TransparentColor() const
{
    if (m_transparentColor != clDefault)
        return m_transparentColor;
    const QImage &image = Image();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return clNone;
    return QColorToColor(QColor(image.pixel(0, image.height() - 1)));
}

const QImage &TBitmap::Image() const
{
    if (m_canvas)
        m_canvas->Release();
    return m_image;
}

void TBitmap::SetImage(const QImage &image)
{
    if (m_canvas)
        m_canvas->Release();
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace platform
