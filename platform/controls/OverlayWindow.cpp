/*
 * Each overlay is created with tip-type, frameless, stay-on-top flags. Where the platform name
 * starts with "wayland", a window with an owner is reparented as a child of the owner's top-level
 * window. In that child mode, ShowAt converts screen coordinates into parent coordinates and
 * BoundsRect converts them back. Paint shows the content image when there is one, otherwise a fill
 * in Color.
 */
#include "platform/controls/OverlayWindow.h"

#include <QGuiApplication>
#include <QPainter>

namespace platform {

namespace {

constexpr Qt::WindowFlags FloatingFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                          Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;

} // namespace

bool TopLevelPlacementHonoured() { return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

TOverlayWindow::TOverlayWindow(QWidget *owner) : TCustomControl(owner), m_owner(owner)
{
    // A tip-type window: the window manager neither decorates nor
    // activates it, and the platforms that activate every window they show
    // leave this kind alone.
    setWindowFlags(FloatingFlags);
    // Per-pixel alpha must be asked for before the platform window exists.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
    resize(0, 0);
    if (owner && !TopLevelPlacementHonoured())
        SetChildOverlay(true);
}

void TOverlayWindow::SetChildOverlay(bool value)
{
    // Nothing changes when the value is the same, or when child mode is asked for without an owner
    // to attach to.
    if (value == m_childOverlay || (value && !m_owner))
        return;
    m_childOverlay = value;
    // Reparenting hides a widget, so the visibility seen before is restored afterwards.
    const bool shown = isVisible();
    // Child mode parents the window to the owner's top-level window as a plain widget. Leaving it
    // makes the window top-level again under the owner, with the floating flags.
    if (value)
        setParent(m_owner->window(), Qt::Widget);
    else
        setParent(m_owner, FloatingFlags);
    setFocusPolicy(Qt::NoFocus);
    if (shown)
        ShowNoActivate();
}

void TOverlayWindow::SetContent(const QImage &image)
{
    m_content = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TOverlayWindow::SetOpacity(quint8 value)
{
    m_opacity = value;
    // 255 maps to 1.0 and 128 to about 0.5.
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
    // Background filling stays off after the base setter, so painted pixels keep their alpha.
    setAutoFillBackground(false);
    update();
}

void TOverlayWindow::ShowAt(const TRect &bounds)
{
    QRect r = ToQRect(bounds);
    if (m_childOverlay && parentWidget())
        r.moveTopLeft(parentWidget()->mapFromGlobal(r.topLeft()));
    setGeometry(r);
    ShowNoActivate();
}

void TOverlayWindow::ShowNoActivate()
{
    show();
    raise();
}

TRect TOverlayWindow::BoundsRect() const
{
    QPoint p(x(), y());
    if (m_childOverlay && parentWidget())
        p = parentWidget()->mapToGlobal(p);
    return Bounds(p.x(), p.y(), width(), height());
}

void TOverlayWindow::Paint()
{
    // A content image takes precedence over the Color fill.
    if (!m_content.isNull()) {
        Canvas().CopyImage(0, 0, m_content);
        return;
    }
    Canvas().Brush.Color = Color();
    Canvas().Brush.Style = bsSolid;
    Canvas().FillRect(TRect(0, 0, width(), height()));
}

} // namespace platform
