/*
 * Computes a popup's screen position in two steps, which PlaceDropDown chains: PlaceVertically
 * chooses below or above the edit, then ClampToWorkArea pulls the left edge back when the popup
 * would cross the work area's right edge.
 */
#include "grid/dropdown/DropDownPlacement.h"

namespace grid {

platform::TPoint PlaceVertically(const TDropDownPlacement &placement)
{
    const platform::TPoint p = placement.Anchor;
    const int below = p.Y + placement.EditHeight - 1;
    const int above = p.Y - placement.PopupHeight;
    switch (placement.Position) {
    case dpDown: return {p.X, below};
    case dpUp: return {p.X, above};
    case dpAuto:
    // The test uses the anchor's top, not the edit's bottom. For example, Y 500, popup 300 and
    // screen 768 give 800, which is not under 768, so the popup opens above at Y 200.
    default: return {p.X, p.Y + placement.PopupHeight < placement.ScreenHeight ? below : above};
    }
}

int ClampToWorkArea(int left, int popupWidth, const platform::TRect &workArea)
{
    // For example, left 900, width 200 and right edge 1000 give 1100 > 1000 and 900 < 1000, so the
    // popup moves to 800.
    if (workArea.Left >= 0 && left + popupWidth > workArea.Right && left < workArea.Right)
        return workArea.Right - popupWidth;
    return left;
}

platform::TPoint PlaceDropDown(const TDropDownPlacement &placement)
{
    platform::TPoint p = PlaceVertically(placement);
    p.X = ClampToWorkArea(p.X, placement.PopupWidth, placement.WorkArea);
    return p;
}

} // namespace grid
