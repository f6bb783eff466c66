#pragma once
// What a cell looks like, as one value: the answer of the grid's colour
// resolution (GetVisualProperties) that the cell painters read. Printing
// asks the same resolution with its own fonts and colours, so the painters
// draw a page's cells from the same kind of value.

#include "grid/core/GridTypes.h"

#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/grid/Grid.h"

namespace grid {

struct TCellLook {
    platform::TColor Brush = platform::clNone;
    platform::TFont Font;
    // The second gradient colour and the two colours of the mirrored half.
    platform::TColor ColorTo = platform::clNone;
    platform::TColor MirrorColor = platform::clNone;
    platform::TColor MirrorColorTo = platform::clNone;
    platform::TAlignment HAlign = platform::taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = false;
    TCellGradientDirection Gradient = GradientVertical;
    // The draw state as the resolution left it (selection, fixed).
    platform::TGridDrawState State;
};

} // namespace grid
