#pragma once
// Where rotated text starts in a cell: the text, turned by Angle degrees
// counter-clockwise about its starting point, is placed as a whole inside
// the rectangle (shrunk by 2) by the cell's alignments, and the answer is
// the starting point to hand to the drawing.
//
// This is the one placement rule the cell painter asks (the rotation's
// bounding box aligned in the cell); the grid's sizing work may refine it
// behind the same function.

#include "grid/core/GridTypes.h"

#include "platform/core/Rect.h"
#include "platform/core/DrawingTypes.h"

namespace grid {

struct TRotatedTextInput {
    platform::TRect Rect;
    // Degrees, counter-clockwise (90 writes upwards).
    int Angle = 0;
    TVAlignment VAlign = vtaTop;
    platform::TAlignment HAlign = platform::taLeftJustify;
    // The text's extent unrotated: width along the baseline, line height.
    platform::TSize Extent;
};

platform::TPoint RotatedTextStart(const TRotatedTextInput &input);

} // namespace grid
