/*
 * Emulates the two layered-window calls with Qt: opacity through setWindowOpacity, the colour key
 * through a widget mask, and the shown picture through a LayeredContent child object that answers
 * the window's paint events. CallUpdateLayeredWindow creates that child on first use. ContentOf
 * finds it again by its object name, so CallSetLayeredWindowAttributes can cut the key out of the
 * stored image and LayeredWindowContent can read it back. Without a stored image, the colour key
 * is taken from a grab of the window as it looks now.
 */
#include "grid/markup/draw/LayeredWindows.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace grid {

namespace {

// Paints the layered picture in the window's paint events.
class LayeredContent : public QObject {
public:
    // The window is the QObject parent, so the content object lives exactly as long as the window;
    // the object name is what ContentOf searches for.
    explicit LayeredContent(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("layeredContent"));
        window->installEventFilter(this);
    }
    QImage Image;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Source composition writes the image's alpha as it is instead of blending it over old
        // pixels, and returning true keeps the widget's own painting from running; with no image
        // the paint passes through untouched.
        if (watched == m_window && event->type() == QEvent::Paint && !Image.isNull()) {
            QPainter painter(m_window);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), Image);
            return true;
        }
        return false;
    }

private:
    QWidget *m_window;
};

LayeredContent *ContentOf(const QWidget *window)
{
    // Direct children only, so the content object of a nested child window is never taken for this
    // window's.
    return window->findChild<LayeredContent *>(QStringLiteral("layeredContent"), Qt::FindDirectChildrenOnly);
}

// Whether the window system can make windows translucent or shaped at all.
bool LayeringOffered()
{
    const QString name = QGuiApplication::platformName();
    // The "minimal" platform, or no platform name at all, counts as offering no layering.
    return !name.isEmpty() && name != QLatin1String("minimal");
}

QRgb KeyRgb(platform::TColor key)
{
    const QColor c = platform::ColorToQColor(key);
    // c.rgb() is fully opaque, matching the RGB32 pixels CutOutKey compares it with.
    return c.isValid() ? c.rgb() : 0;
}

void CutOutKey(QWidget *window, const QImage &content, platform::TColor key)
{
    if (content.isNull() || !platform::ColorToQColor(key).isValid())
        return;
    // RGB32 drops alpha, so a key pixel matches whatever its translucency.
    const QImage opaque = content.convertToFormat(QImage::Format_RGB32);
    // Pixels of the key colour leave the window's shape.
    const QImage mask = opaque.createMaskFromColor(KeyRgb(key), Qt::MaskInColor);
    window->setMask(QBitmap::fromImage(mask));
}

} // namespace

bool CallSetLayeredWindowAttributes(QWidget *window, platform::TColor colorKey, quint8 alpha, unsigned flags)
{
    if (!window)
        return false;
    // Answers success without changing anything, as the header promises.
    if (!LayeringOffered())
        return true;
    if (flags & LWA_ALPHA)
        window->setWindowOpacity(alpha / 255.0);
    if (flags & LWA_COLORKEY) {
        const LayeredContent *content = ContentOf(window);
        // Prefers the picture stored by CallUpdateLayeredWindow over the window's current
        // rendering.
        CutOutKey(window, content && !content->Image.isNull() ? content->Image : window->grab().toImage(), colorKey);
    }
    return true;
}

bool CallUpdateLayeredWindow(QWidget *window, platform::TCanvas *, const platform::TPoint *destinationPoint,
                             const platform::TSize *size, const QImage *source, const platform::TPoint *sourcePoint,
                             platform::TColor colorKey, const TBlendFunction *blend, unsigned flags)
{
    if (!window)
        return false;
    if (!LayeringOffered())
        return true;
    if (destinationPoint)
        window->move(destinationPoint->X, destinationPoint->Y);
    if (size)
        window->resize(size->cx, size->cy);
    if (source && !source->isNull()) {
        const QPoint from = sourcePoint ? QPoint(sourcePoint->X, sourcePoint->Y) : QPoint(0, 0);
        // Example: source point (10,5) and size 100x50 copy the rectangle at (10,5) of 100x50;
        // QImage::copy fills any part outside the source with 0.
        const QSize extent = size ? QSize(size->cx, size->cy) : source->size();
        LayeredContent *content = ContentOf(window);
        if (!content)
            content = new LayeredContent(window);
        content->Image = source->copy(QRect(from, extent)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // ULW_OPAQUE turns the translucent background off, so the window is drawn without
        // see-through pixels.
        window->setAttribute(Qt::WA_TranslucentBackground, !(flags & ULW_OPAQUE));
        if (flags & ULW_COLORKEY)
            CutOutKey(window, content->Image, colorKey);
        // Schedules the repaint that the content filter answers with the new image.
        window->update();
    }
    // The blend's opacity applies even when no source image is given.
    if (blend && (flags & ULW_ALPHA))
        window->setWindowOpacity(blend->SourceConstantAlpha / 255.0);
    return true;
}

QImage LayeredWindowContent(const QWidget *window)
{
    const LayeredContent *content = window ? ContentOf(window) : nullptr;
    return content ? content->Image : QImage();
}

} // namespace grid
