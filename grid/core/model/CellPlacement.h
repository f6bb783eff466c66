#pragma once
// Placement arithmetic of the grid's cells, free of the widget: where
// rotated text starts inside a cell, and how a range of column widths is
// stretched to fill a width. QtCore only; the grid measures, these place.

#include "platform/core/Rect.h"

#include <vector>

namespace grid {

// The extent of a text of Cx by Cy pixels turned by Angle degrees,
// projected on the axes: Wc = |cos a * Cx|, Hs = |sin a * Cy|,
// Ws = |sin a * Cx|, Hc = |cos a * Cy|, each truncated toward zero.
struct TRotatedExtent {
    int Wc = 0;
    int Hs = 0;
    int Ws = 0;
    int Hc = 0;
};
TRotatedExtent RotatedExtent(int cx, int cy, int angle);

// Moves R's top-left corner to where text turned by Angle degrees (counter
// clockwise, y downwards) starts so that it sits in R with the alignment:
// HAlign 0 left, 1 right, 2 centre; VAlign 0 top, 1 centre, 2 bottom.
// Angles up to 90 are the first quadrant, up to 180 the second, up to 270
// the third, above that the fourth. Other alignment values leave their
// coordinate; Right and Bottom never change.
void AlignRotatedText(platform::TRect &r, int hAlign, int vAlign, int angle, int wc, int hs, int ws, int hc);

// New widths for columns that fill Available pixels in their proportions.
// Lines is the room the grid lines between them take. The widths are
// scaled (rounding halves to even), then what is left over is spread in
// whole pixels over the columns when it is more than one per column, and
// the rest (possibly negative) goes to the widest column (the first of
// equals), so that the widths and lines add up to Available. Widths that
// add up to 0 get equal shares. Nothing changes when the widths already
// add up to Available (the answer is then false).
bool FitColumnWidths(std::vector<int> &widths, int available, int lines);

} // namespace grid
