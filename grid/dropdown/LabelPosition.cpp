/*
 * Works out where a control's attached label goes: LabelOrigin reads the control's rectangle and,
 * for the chosen position, returns the label's top-left corner from the label's size, its caption
 * width and the margin.
 */
#include "grid/dropdown/LabelPosition.h"

namespace grid {

platform::TPoint LabelOrigin(TLabelPosition position, int m, const platform::TRect &control, int lw, int lh, int tw)
{
    using platform::TPoint;
    const int l = control.Left;
    const int t = control.Top;
    const int w = control.Right - control.Left;
    const int h = control.Bottom - control.Top;
    switch (position) {
    // Left positions use the caption width, not the label width, so the caption ends the margin
    // before the control: Left 100, textWidth 40, margin 4 gives x 56.
    case lpLeftTop: return TPoint(l - tw - m, t);
    case lpLeftCenter: return TPoint(l - tw - m, t + (h - lh) / 2);
    case lpLeftBottom: return TPoint(l - tw - m, t + h - lh);
    case lpTopLeft: return TPoint(l, t - lh - m);
    case lpBottomLeft: return TPoint(l, t + h + m);
    case lpLeftTopLeft: return TPoint(l - m, t);
    case lpLeftCenterLeft: return TPoint(l - m, t + (h - lh) / 2);
    case lpLeftBottomLeft: return TPoint(l - m, t + h - lh);
    case lpTopCenter: return TPoint(l + (w - lw) / 2, t - lh - m);
    case lpBottomCenter: return TPoint(l + (w - lw) / 2, t + h + m);
    case lpRightTop: return TPoint(l + w + m, t);
    case lpRightCenter: return TPoint(l + w + m, t + (h - lh) / 2);
    case lpRighBottom: return TPoint(l + w + m, t + h - lh);
    case lpTopRight: return TPoint(l + w - lw, t - lh - m);
    case lpBottomRight: return TPoint(l + w - lw, t + h + m);
    }
    // A value outside the enumeration puts the label at the control's own top-left corner.
    return TPoint(l, t);
}

} // namespace grid
