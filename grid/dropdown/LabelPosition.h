#pragma once
// Where a control's attached label sits beside it: the drop-down edits and
// the grid's combo controls place their labels by the same table.

#include "platform/core/Rect.h"

namespace grid {

// The spelling of lpRighBottom is kept: stored settings use the name.
enum TLabelPosition {
    lpLeftTop,
    lpLeftCenter,
    lpLeftBottom,
    lpTopLeft,
    lpBottomLeft,
    lpLeftTopLeft,
    lpLeftCenterLeft,
    lpLeftBottomLeft,
    lpTopCenter,
    lpBottomCenter,
    lpRightTop,
    lpRightCenter,
    lpRighBottom,
    lpTopRight,
    lpBottomRight,
};

// The label's top-left corner for a control at Control, a label sized
// labelWidth x labelHeight whose caption measures textWidth, and a margin.
// Centring halves toward zero. In the three "...Left" positions the margin
// is the distance from the label's left edge to the control's.
platform::TPoint LabelOrigin(TLabelPosition position, int margin, const platform::TRect &control, int labelWidth,
                             int labelHeight, int textWidth);

} // namespace grid
