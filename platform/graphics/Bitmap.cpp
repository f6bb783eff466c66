/*
 * Wraps a QImage together with a pixel format, transparency settings and a lazily created TCanvas
 * that paints into the image. Each method that reads, replaces or resizes the pixels first calls
 * Release on an existing canvas, which ends any painting in progress before the image is touched.
 * A process-wide atomic counts the live bitmaps.
 */
#include "platform/graphics/Bitmap.h"

#include <QPainter>

#include <atomic>

namespace platform {

namespace {

QImage::Format StorageFormat(TPixelFormat format)
{
    // pf32bit stores premultiplied alpha, and every other format stores 32-bit pixels without
    // alpha.
    return format == pf32bit ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

QImage BlankImage(int width, int height, TPixelFormat format = pfDevice)
{
    QImage image(std::max(0, width), std::max(0, height), StorageFormat(format));
    // Negative sizes become 0. New pixels are transparent for pf32bit and white otherwise.
    image.fill(format == pf32bit ? Qt::transparent : Qt::white);
    return image;
}

// Every constructor increments this count, the destructor decrements it, and LiveCount reads it.
std::atomic<int> g_liveBitmaps{0};

} // namespace

TBitmap::TBitmap() { ++g_liveBitmaps; }

TBitmap::TBitmap(int width, int height) : m_image(BlankImage(width, height)) { ++g_liveBitmaps; }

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
    // Image() releases the source's canvas before the deep copy, so painting in progress on the
    // source is included.
    const QImage image = source.Image().copy();
    if (m_canvas)
        m_canvas->Release();
    m_image = image;
    m_pixelFormat = source.m_pixelFormat;
    Transparent = source.Transparent;
    m_transparentColor = source.m_transparentColor;
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // When the size is unchanged, the pixels are left alone.
    if (width == Width() && height == Height())
        return;
    if (m_canvas)
        m_canvas->Release();
    QImage resized = BlankImage(width, height, m_pixelFormat);
    if (!m_image.isNull()) {
        QPainter p(&resized);
        // Source mode copies pixels together with their alpha instead of blending. The old content
        // lands at the top-left, newly exposed pixels keep the blank fill, and pixels past the new
        // size are dropped.
        p.setCompositionMode(QPainter::CompositionMode_Source);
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
    // clDefault means the colour is taken from the bottom-left pixel; an empty image gives clNone.
    if (m_transparentColor != clDefault)
        return m_transparentColor;
    const QImage &image = Image();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return clNone;
    return QColorToColor(QColor(image.pixel(0, image.height() - 1)));
}

const QImage &TBitmap::Image() const
{
    // Even the const accessor releases the canvas, so the returned image reflects all painting
    // done so far.
    if (m_canvas)
        m_canvas->Release();
    return m_image;
}

void TBitmap::SetImage(const QImage &image)
{
    if (m_canvas)
        m_canvas->Release();
    // The image is converted to the storage format of the current pixel format, and a null image
    // stays null.
    m_image = image.isNull() ? QImage() : image.convertToFormat(StorageFormat(m_pixelFormat));
}

void TBitmap::SetPixelFormat(TPixelFormat value)
{
    if (value == m_pixelFormat)
        return;
    if (m_canvas)
        m_canvas->Release();
    const bool wasAlpha = m_pixelFormat == pf32bit;
    m_pixelFormat = value;
    if (m_image.isNull())
        return;
    if (value == pf32bit) {
        // Going through RGB32 first makes every pixel opaque before the image gains an alpha
        // channel.
        QImage image = m_image.convertToFormat(QImage::Format_RGB32).convertToFormat(StorageFormat(value));
        m_image = image;
    } else if (wasAlpha) {
        // The stored colour values stay; only the alpha goes.
        QImage image = m_image.copy();
        // The bytes stay the same and the alpha is simply no longer read. Switching between two
        // formats without alpha changes nothing, since both use RGB32 storage.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        m_image = image;
    }
}

uchar *TBitmap::ScanLine(int row)
{
    if (m_canvas)
        m_canvas->Release();
    if (m_image.isNull() || row < 0 || row >= m_image.height())
        return nullptr;
    // Returns null for an empty image or a row out of range; otherwise a pointer into m_image that
    // is valid until the image is replaced or resized.
    return m_image.scanLine(row);
}

} // namespace platform
