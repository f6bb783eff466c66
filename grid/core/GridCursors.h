#pragma once
// The grid's own mouse cursors, drawn by the program: arrows that show
// which way a click selects. Registered under their numbers once, so the
// grid and the platform's cursor store show them like any other cursor.

#include "platform/controls/Cursors.h"

#include <QImage>

namespace grid {

// A row header selects its row: an arrow pointing right.
inline constexpr platform::TCursor crGridRowSelect = 8010;
// A column header selects its column: an arrow pointing down.
inline constexpr platform::TCursor crGridColSelect = 8011;
// The corner selects everything, the selection's handle resizes it: an
// arrow pointing down and right.
inline constexpr platform::TCursor crGridAllSelect = 8012;
// A click picks a cell for a formula: an arrow pointing up and left onto a
// small cell.
inline constexpr platform::TCursor crGridCellSelector = 8014;

// The picture of one of the four cursors (32 x 32, transparent around the
// arrow); an empty image for any other number.
QImage GridCursorImage(platform::TCursor cursor);
// Registers the four cursors (once per process).
void RegisterGridCursors();

} // namespace grid
