#pragma once
// The small arrows that mark where a dragged row or column would land: a
// floating window (never activated) cut to a seven-point arrow and filled
// with one colour. The grid keeps four, hidden until a move or a column
// drag shows them.

#include "platform/controls/OverlayWindow.h"
#include "platform/core/Rect.h"

#include <array>
#include <cstdint>

namespace grid {

enum TArrowDirection : std::uint8_t { arrUp, arrDown, arrLeft, arrRight };

// The arrow's outline in the window's pixels. arrUp points up from the
// bottom; arrDown points down; arrLeft stands left of a row and points
// right, arrRight stands right of it and points left. Free of widgets, so
// the shapes are tested as a table.
std::array<platform::TPoint, 7> ArrowPolygon(TArrowDirection dir);
// The window size that holds the outline.
platform::TPoint ArrowSize(TArrowDirection dir);

class TArrowWindow : public platform::TOverlayWindow {
public:
    // Green at the start, hidden.
    TArrowWindow(QWidget *owner, TArrowDirection dir);

    TArrowDirection Dir() const { return m_dir; }
    // Shows the arrow with its window's top-left at a screen point.
    void ShowAtPoint(int x, int y);

private:
    TArrowDirection m_dir;
};

} // namespace grid
