/*
 * Keeps an image file's bytes and decodes them through platform::DecodePictureBytes; for a GIF it
 * first cuts the data down to the header plus the frames from the current one onward, so the
 * decoder shows that frame. Every load path goes through StoreBytes, which resets frame and timing
 * state, and then DecodePicture, which fills m_image or throws EPictureError. FrameCount caches
 * its scan in m_frameCount until StoreBytes or Assign clears it, and Step reads that cache with
 * m_nextCount and m_timerCount to advance an animation by one tenth of a second per call.
 * THTMLPictureCache owns raw picture pointers, while TPictureContainer looks up named items while
 * ignoring ASCII case.
 */
#include "grid/markup/draw/PictureContainer.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/PictureDecoder.h"
#include "platform/graphics/Resources.h"

#include <QBuffer>

#include <QFile>
#include <QIODevice>

namespace grid {

namespace {

// Reads a byte as 0–255, because a plain char comes out negative above 0x7F wherever char is
// signed.
int Byte(const QByteArray &data, qsizetype at) { return static_cast<unsigned char>(data.at(at)); }

// Little-endian 16-bit value, the byte order GIF uses: bytes 0x2C 0x01 give 0x012C = 300.
std::uint16_t Word(const QByteArray &data, qsizetype at)
{
    return static_cast<std::uint16_t>(Byte(data, at) | Byte(data, at + 1) << 8);
}

// A Graphic Control Extension directly followed by an image descriptor:
// 0x21 0xF9 0x04 at j, the image separator 0x2C at j + 8. `tail` is how
// many bytes must follow the separator for the start to count.
bool IsFrameStart(const QByteArray &data, qsizetype j, qsizetype tail)
{
    // The bound is tested first so the byte reads never run past the data; with tail 0 it only
    // requires that the separator byte at j + 8 exists.
    return tail >= 0 && j + 8 + tail < data.size() && Byte(data, j) == 0x21 && Byte(data, j + 1) == 0xF9 &&
           Byte(data, j + 2) == 0x04 && Byte(data, j + 8) == 0x2C;
}

// A random-access device is rewound to offset 0, so bytes the caller already consumed are
// included; a sequential device is read from where it stands.
QByteArray ReadAll(QIODevice *stream)
{
    if (!stream->isSequential())
        stream->seek(0);
    return stream->readAll();
}

// Converts 96-dpi pixels to the canvas resolution, rounding halves up through the +48: 10 px at
// 120 dpi gives (1200 + 48) / 96 = 13; the 64-bit product keeps large sizes from overflowing.
int ScaleToDpi(int pixels, int dpi) { return static_cast<int>((qint64(pixels) * dpi + 48) / 96); }

} // namespace

// m_isEmpty turns false here, before decoding, so it stays false if the decode that follows
// throws.
void THTMLPicture::StoreBytes(const QByteArray &bytes)
{
    m_data = bytes;
    m_isEmpty = false;
    // New bytes start at their first frame and are counted afresh.
    m_frameCount = -1;
    m_nextCount = -1;
    m_timerCount = -1;
    m_frame = 1;
}

void THTMLPicture::LoadFromFile(const QString &fileName)
{
    // Only exceptions derived from std::exception are caught; on one the picture is marked empty
    // and loses its pixels, while the bytes StoreBytes kept stay in m_data.
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EPictureError(QStringLiteral("Could not load image"));
        StoreBytes(file.readAll());
        DecodePicture();
        // Reached only after a successful decode, since a throw skips it.
        Changed();
    } catch (const std::exception &) {
        m_isEmpty = true;
        m_image = QImage();
    }
}

void THTMLPicture::LoadFromStream(QIODevice *stream)
{
    if (!stream)
        return;
    // Unlike LoadFromFile, decode errors propagate from here with the bytes stored and m_isEmpty
    // false.
    StoreBytes(ReadAll(stream));
    DecodePicture();
    Changed();
}

void THTMLPicture::ReadData(QIODevice *stream)
{
    if (!stream)
        return;
    StoreBytes(ReadAll(stream));
    DecodePicture();
}

void THTMLPicture::SaveToStream(QIODevice *stream) const
{
    if (stream)
        stream->write(m_data);
}

void THTMLPicture::LoadFromResourceName(const QString &name)
{
    QByteArray data;
    // A name FindDataResource does not find leaves the picture untouched.
    if (platform::FindDataResource(name, data))
        LoadFromBytes(data);
}

void THTMLPicture::LoadFromResourceID(int id)
{
    LoadFromBytes(platform::LoadDataResource(id));
}

void THTMLPicture::LoadFromBytes(QByteArray data)
{
    // data is a by-value copy, so the buffer wraps an array that lives until loading ends.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(&buffer);
}

void THTMLPicture::LoadFromURL(const QString &url)
{
    const QString upper = url.toUpper();
    const bool resource = upper.startsWith(QLatin1String("RES://"));
    if (resource || upper.startsWith(QLatin1String("FILE://"))) {
        m_id = url;
        const QString rest = url.mid(resource ? 6 : 7);
        // An empty name or path still sets ID but loads nothing, keeping the previous picture.
        if (rest.isEmpty())
            return;
        if (resource)
            LoadFromResourceName(rest);
        else
            LoadFromFile(rest);
        return;
    }
    if (!m_asynch) {
        m_url = url;
        m_id = url;
        return;
    }
    // While busy, later URLs are ignored and the first stays in m_url.
    if (!m_threadBusy) {
        // Downloading is no part of this system: the picture only turns
        // busy and stays empty.
        m_url = url;
        m_threadBusy = true;
    }
}

void THTMLPicture::Assign(const platform::TPersistent *source)
{
    m_isEmpty = true;
    m_image = QImage();
    m_frameCount = -1;
    m_nextCount = -1;
    m_timerCount = -1;
    // Back to the first frame. The old bytes are about to be replaced or
    // dropped, so they are not decoded again (stale bad data must not make
    // the assignment fail).
    m_frame = 1;
    // Listeners hear of the reset only when bytes existed, and before the source is examined, so
    // even an assignment from a null or foreign source reports it.
    if (!m_data.isEmpty() && OnFrameChange)
        OnFrameChange(this);
    if (!source) {
        m_data.clear();
        return;
    }
    const auto *picture = dynamic_cast<const THTMLPicture *>(source);
    // A source of another class keeps the old bytes in m_data though the picture is empty; only a
    // null source clears them.
    if (!picture)
        return;
    StoreBytes(picture->m_data);
    DecodePicture();
    Changed();
}

int THTMLPicture::Width() const { return m_image.isNull() ? 0 : m_image.width(); }

int THTMLPicture::Height() const { return m_image.isNull() ? 0 : m_image.height(); }

int THTMLPicture::MaxWidth() const
{
    if (m_image.isNull())
        return 0;
    // A logical screen size of 0, as for non-GIF data or a header under 10 bytes, falls back to
    // the decoded size.
    return m_animMaxX ? m_animMaxX : Width();
}

int THTMLPicture::MaxHeight() const
{
    if (m_image.isNull())
        return 0;
    return m_animMaxY ? m_animMaxY : Height();
}

bool THTMLPicture::IsGIF() const { return m_data.size() > 4 && m_data.startsWith("GIF8"); }

int THTMLPicture::FrameCount()
{
    // The -1 for non-GIF data is never cached, so that check repeats on each call.
    if (m_frameCount != -1)
        return m_frameCount;
    if (!IsGIF())
        return -1;
    int count = 0;
    for (qsizetype j = 0; j < m_data.size(); ++j) {
        if (IsFrameStart(m_data, j, 0))
            ++count;
    }
    m_frameCount = count;
    return count;
}

int THTMLPicture::GetFrameTime(int i)
{
    if (!IsGIF())
        return -1;
    int result = -1;
    int counter = 0;
    for (qsizetype j = 0; j < m_data.size(); ++j) {
        // The nine bytes from the introducer through the separator, as
        // FrameCount counts them: a start cut before its separator is no
        // frame, and nothing past the data is read.
        if (!IsFrameStart(m_data, j, 0))
            continue;
        ++counter;
        // Only one frame can match, so later starts change nothing; i below 1 gives -1. Packed
        // byte 0x09 yields transparency 1 and disposal (0x09 >> 3) & 7 = 1.
        if (counter == i) {
            result = Word(m_data, j + 4);
            const int packed = Byte(m_data, j + 3);
            m_frameTransp = packed & 1;
            m_frameDisposal = static_cast<std::uint16_t>((packed >> 3) & 7);
        }
    }
    return result;
}

void THTMLPicture::SetFrame(int value)
{
    // Without bytes nothing is decoded; the value is kept only until a load, since StoreBytes sets
    // it back to 1.
    m_frame = value;
    if (m_data.isEmpty())
        return;
    // A decode error propagates and skips OnFrameChange.
    DecodePicture();
    if (OnFrameChange)
        OnFrameChange(this);
}

void THTMLPicture::FrameNext()
{
    ++m_frame;
    // FrameCount is -1 for non-GIF data, so there any step returns to frame 1.
    if (m_frame > FrameCount())
        m_frame = 1;
}

void THTMLPicture::FramePrev()
{
    --m_frame;
    // With FrameCount below 1 the wrap lands on 1.
    if (m_frame < 1)
        m_frame = std::max(1, FrameCount());
}

bool THTMLPicture::Step()
{
    // Reads the cached m_frameCount without recounting; it is filled when DecodeBytes decodes a
    // GIF, so only such pictures with at least two frames animate.
    if (m_frameCount < 2 || m_isEmpty)
        return false;
    // m_nextCount is a running total of delays in hundredths of a second and m_timerCount counts
    // ticks from -1, so ticks × 10 compares in the same unit.
    if (m_nextCount == -1)
        m_nextCount = GetFrameTime(m_frame);
    bool moved = false;
    // With 50-hundredth delays, m_nextCount starts at 50; the test first passes at m_timerCount 5
    // (50 >= 50), on the seventh call, and the target becomes 100.
    if (qint64(m_timerCount) * 10 >= m_nextCount) {
        FrameNext();
        DecodePicture();
        // A missing delay of -1 adds nothing instead of pulling the target back.
        m_nextCount += std::max(0, GetFrameTime(m_frame));
        moved = true;
    }
    ++m_timerCount;
    return moved;
}

void THTMLPicture::DecodePicture()
{
    try {
        // Only allocation failure is converted here; EPictureError from DecodeBytes passes through
        // unchanged.
        DecodeBytes();
    } catch (const std::bad_alloc &) {
        m_image = QImage();
        throw EPictureError(QStringLiteral("Could not allocate memory for image"));
    }
}

void THTMLPicture::DecodeBytes()
{
    // Offsets and screen size are reset on every decode so values from an earlier GIF do not
    // survive into non-GIF data; m_frameXSize and m_frameYSize are not reset.
    m_frameXPos = m_frameYPos = 0;
    m_animMaxX = m_animMaxY = 0;
    QByteArray bytes;
    if (IsGIF() && FrameCount() > 0) {
        // The logical screen size, when all its bytes are there.
        if (m_data.size() >= 10) {
            m_animMaxX = Word(m_data, 6);
            m_animMaxY = Word(m_data, 8);
        }
        // Everything but the frames before the current one.
        bytes.reserve(m_data.size());
        // counter numbers the next frame start; skip turns on at each start of a frame before the
        // current one. For m_frame 2: the header is copied, the first start makes counter 2 and
        // skip true so that frame is dropped, the second makes counter 3 and skip false, and
        // copying resumes.
        int counter = 1;
        bool skip = false;
        for (qsizetype j = 0; j < m_data.size(); ++j) {
            if (IsFrameStart(m_data, j, 0)) {
                // The descriptor needs bytes through j + 16: left, top, width and height follow
                // the separator at j + 8.
                if (counter == m_frame && j + 17 <= m_data.size()) {
                    m_frameXPos = Word(m_data, j + 9);
                    m_frameYPos = Word(m_data, j + 11);
                    m_frameXSize = Word(m_data, j + 13);
                    m_frameYSize = Word(m_data, j + 15);
                }
                ++counter;
                // skip is updated before the current byte is tested, so a dropped frame also loses
                // its own introducer byte.
                skip = m_frame >= counter;
            }
            if (!skip)
                bytes.append(m_data.at(j));
        }
    } else {
        bytes = m_data;
    }
    // Old pixels go before decoding, so any failure below leaves m_image null.
    m_image = QImage();
    if (bytes.isEmpty())
        throw EPictureError(QStringLiteral("Empty image stream created"));
    QImage image;
    switch (platform::DecodePictureBytes(bytes, image)) {
    case platform::TPictureDecodeResult::Ok:
        m_image = image;
        return;
    case platform::TPictureDecodeResult::NoStream:
        throw EPictureError(QStringLiteral("Could not create image stream"));
    case platform::TPictureDecodeResult::InvalidFormat:
        throw EPictureError(QStringLiteral("Could not load image. Invalid format"));
    case platform::TPictureDecodeResult::NoImage:
        break;
    }
    throw EPictureError(QStringLiteral("Could not load image"));
}

void THTMLPicture::Draw(platform::TCanvas &canvas, const platform::TRect &rect)
{
    // Both tests are needed: a failed LoadFromStream leaves m_isEmpty false with a null image.
    if (m_isEmpty || m_image.isNull())
        return;
    if (m_stretched) {
        canvas.DrawImage(rect, m_image);
        return;
    }
    const int dpi = canvas.PixelsPerInch();
    // Natural size scaled to the canvas: 100 px at 144 dpi draws 150 px wide.
    canvas.DrawImage(platform::Bounds(rect.Left, rect.Top, ScaleToDpi(Width(), dpi), ScaleToDpi(Height(), dpi)),
                     m_image);
}

THTMLPicture *THTMLPictureCache::AddPicture()
{
    // The cache owns the picture until ClearPictures, SetPicture or its destructor frees it.
    auto *picture = new THTMLPicture;
    m_items.append(picture);
    return picture;
}

THTMLPicture *THTMLPictureCache::FindPicture(const QString &id) const
{
    for (THTMLPicture *picture : m_items) {
        if (picture->ID() == id)
            return picture;
    }
    return nullptr;
}

void THTMLPictureCache::ClearPictures()
{
    qDeleteAll(m_items);
    m_items.clear();
}

bool THTMLPictureCache::Animate()
{
    bool moved = false;
    for (THTMLPicture *picture : m_items)
        moved = picture->Step() || moved;
    return moved;
}

THTMLPicture *THTMLPictureCache::GetPicture(int index) const
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    return m_items.at(index);
}

void THTMLPictureCache::SetPicture(int index, THTMLPicture *picture)
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    // Passing the pointer already there keeps it alive; otherwise the old picture is freed.
    if (m_items.at(index) != picture)
        delete m_items.at(index);
    m_items[index] = picture;
}

TPictureItem::TPictureItem(platform::TCollection *collection) { SetCollection(collection); }

void TPictureItem::Assign(const platform::TPersistent *source)
{
    const auto *item = dynamic_cast<const TPictureItem *>(source);
    if (!item)
        throw platform::EInvalidCast();
    if (item == this)
        return;
    m_name = item->m_name;
    m_tag = item->m_tag;
    // The item keeps its own picture and copies bytes into it; a decode error here throws after
    // name and tag were already copied.
    m_picture->Assign(item->m_picture.get());
}

TPictureCollection::TPictureCollection(platform::TPersistent *owner)
    : TOwnedCollection(owner, [](platform::TCollection *c) { return new TPictureItem(c); })
{
}

// The factory given in the constructor makes every added item a TPictureItem, which is what makes
// these static_casts hold.
TPictureItem *TPictureCollection::Add() { return static_cast<TPictureItem *>(TCollection::Add()); }

TPictureItem *TPictureCollection::Insert(int index)
{
    // The item is appended first and then moved; SetIndex decides where an index past the end
    // lands.
    TPictureItem *item = Add();
    item->SetIndex(index);
    return item;
}

TPictureItem *TPictureCollection::GetItem(int index) const
{
    return static_cast<TPictureItem *>(TCollection::GetItem(index));
}

void TPictureCollection::SetItem(int index, const TPictureItem *item) { GetItem(index)->Assign(item); }

bool TPictureCollection::Animate()
{
    bool moved = false;
    for (int i = 0; i < Count(); ++i)
        moved = GetItem(i)->Picture()->Step() || moved;
    return moved;
}

TPictureContainer::TPictureContainer(platform::TComponent *owner)
    : TComponent(owner), m_items(std::make_unique<TPictureCollection>(this))
{
}

TPictureContainer::~TPictureContainer() = default;

void TPictureContainer::SetItems(TPictureCollection *items)
{
    // Resetting to the pointer already held would free the collection still in use.
    if (items != m_items.get())
        m_items.reset(items);
}

namespace {

// Only a–z shift by 32, so matching does not depend on locale and other letters compare exactly:
// "é" and "É" differ.
QString AsciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return upper;
}

} // namespace

THTMLPicture *TPictureContainer::FindPicture(const QString &name) const
{
    const QString wanted = AsciiUpper(name);
    // The first match wins when names repeat.
    for (int i = 0; i < m_items->Count(); ++i) {
        TPictureItem *item = m_items->GetItem(i);
        if (AsciiUpper(item->Name()) == wanted)
            return item->Picture();
    }
    return nullptr;
}

} // namespace grid
