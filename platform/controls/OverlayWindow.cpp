#include "platform/controls/OverlayWindow.h"

#include <QPainter>

namespace platform {

TOverlayWindow::TOverlayWindow(QWidget *owner) : TCustomControl(owner)
{
    // A tip-type window: the window manager neither decorates nor
    // activates it, and the platforms that activate every window they show
    // leave this kind alone.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                   | Qt::NoDropShadowWindowHint);
    // Per-pixel alpha must be asked for before the platform window exists.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
    resize(0, 0);
}

void TOverlayWindow::SetContent(const QImage &image)
{
    m_content = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TOverlayWindow::SetOpacity(quint8 value)
{
    m_opacity = value;
    setWindowOpacity(value / 255.0);
}

void TOverlayWindow::SetShape(const QRegion &region)
{
    m_shape = region;
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

void TOverlayWindow::SetColor(TColor value)
{
    TCustomControl::SetColor(value);
    setAutoFillBackground(false);
    update();
}

void TOverlayWindow::ShowAt(const TRect &bounds)
{
    setGeometry(ToQRect(bounds));
    ShowNoActivate();
}

void TOverlayWindow::ShowNoActivate()
{
    show();
    raise();
}

TRect TOverlayWindow::BoundsRect() const { return Bounds(x(), y(), width(), height()); }

void TOverlayWindow::Paint()
{
    if (!m_content.isNull()) {
        Canvas().CopyImage(0, 0, m_content);
        return;
    }
    Canvas().Brush.Color = Color();
    Canvas().Brush.Style = bsSolid;
    Canvas().FillRect(TRect(0, 0, width(), height()));
}

} // namespace platform
