/*
 * Builds the glow window and moves it over the cell being edited. ShowFor works out the glow's
 * geometry for the cell, remakes the picture only when its size differs, then shows it cut to its
 * shape. MoveTo just slides the window, and falls back to ShowFor when the needed size is not the
 * current one.
 */
#include "grid/core/satellite/GridFocusWindow.h"

namespace grid {

TGridFocusWindow::TGridFocusWindow(QWidget *owner) : TOverlayWindow(owner)
{
    setObjectName(QStringLiteral("gridFocusWindow"));
    SetColor(0x0000FF);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGridFocusWindow::ShowFor(const platform::TRect &cell)
{
    // Hidden first, so the content, opacity and shape are changed while the window is off screen.
    hide();
    const TFocusGlowGeometry g = FocusGlowGeometry(cell);
    const int w = g.Window.Width();
    const int h = g.Window.Height();
    if (w != m_glow.Width() || h != m_glow.Height() || m_glow.Empty())
        MakeFocusGlow(m_glow, w, h);
    // A glow that came out zero pixels high leaves the window hidden.
    if (m_glow.Height() == 0)
        return;
    SetContent(m_glow.Image());
    SetOpacity(m_glow.Opacity());
    SetShape(g.Shape);
    ShowAt(g.Window);
}

void TGridFocusWindow::MoveTo(const platform::TRect &cell)
{
    const TFocusGlowGeometry g = FocusGlowGeometry(cell);
    if (g.Window.Width() != width() || g.Window.Height() != height()) {
        ShowFor(cell);
        return;
    }
    move(g.Window.Left, g.Window.Top);
}

} // namespace grid
