#pragma once
// The window of the soft glow that frames the cell being edited: a
// floating window over the cell's screen place that never takes the
// activation, showing a premultiplied picture (FocusGlow.h) at the glow's
// opacity, cut to the frame so the cell itself shows through. It starts
// hidden, 0 x 0, red.

#include "grid/core/satellite/FocusGlow.h"

#include "platform/controls/OverlayWindow.h"

namespace grid {

class TGridFocusWindow : public platform::TOverlayWindow {
public:
    explicit TGridFocusWindow(QWidget *owner);

    // Shows the glow for a cell at CellOnScreen (screen coordinates); the
    // picture is made again only when the cell's size changed.
    void ShowFor(const platform::TRect &cellOnScreen);
    // Moves the shown glow to a cell of the same size.
    void MoveTo(const platform::TRect &cellOnScreen);
    const TGridAlphaMask &Glow() const { return m_glow; }

private:
    TGridAlphaMask m_glow;
};

} // namespace grid
