#pragma once
// Where a drop-down's popup opens, without a widget (QtCore only).
//
// The popup's left edge is the edit's left edge. dpAuto opens below the
// edit when the popup fits above the primary screen's bottom, else above;
// dpDown always below, dpUp always above (a popup may leave the screen at
// the bottom, the top or the left). Below means overlapping the edit's
// bottom pixel row. Then only the right edge is corrected: when the work
// area's left edge is at 0 or more and the popup starts before the work
// area's right edge but ends beyond it, it moves left so that its right
// edge is the work area's.

#include "platform/core/Rect.h"

namespace grid {

enum TDropPosition { dpAuto, dpDown, dpUp };

struct TDropDownPlacement {
    // The edit's top-left corner on the screen, and its height.
    platform::TPoint Anchor;
    int EditHeight = 0;
    int PopupWidth = 0;
    int PopupHeight = 0;
    TDropPosition Position = dpAuto;
    int ScreenHeight = 0;
    // The work area of the screen nearest to the anchor.
    platform::TRect WorkArea;
};

// The top-left corner before the work-area correction (the position the
// popup has while its opening may still be refused).
platform::TPoint PlaceVertically(const TDropDownPlacement &placement);
// The corrected left edge of a popup at Left.
int ClampToWorkArea(int left, int popupWidth, const platform::TRect &workArea);
// Both steps.
platform::TPoint PlaceDropDown(const TDropDownPlacement &placement);

} // namespace grid
