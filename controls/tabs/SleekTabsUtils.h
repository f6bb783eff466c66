#pragma once
// Free routines of the tab strip: easing curves and blends, right-to-left
// mirroring, polygon placement and hit testing, rectangle helpers, and the
// conversions to the antialiased drawing layer (ARGB colours, Qt rectangles,
// clipping a painter to a polygon). Stateless; UI thread.

#include "controls/tabs/SleekTabsColors.h"
#include "controls/tabs/SleekTabsTypes.h"

#include <QPoint>
#include <QRect>
#include <QRectF>

#include <initializer_list>

class QPainter;

namespace sleektabs {

// ---- easing ----------------------------------------------------------------

// The value of the curve at CurrentTime, from StartValue (time 0) to
// StartValue + ChangeInValue (time Duration). ttNone yields 0 (it means no
// animation; callers never ease with it). A Duration of 0 or less yields the
// end value at once. Any other value outside the enumeration raises
// EAssertionFailed "Invalid Ease Type".
double CalculateEase(double currentTime, double startValue, double changeInValue, double duration,
                     TSleekTabsEaseType easeType);

// Each coordinate eased on its own and rounded half to even.
TRect TransformRect(const TRect &startRect, const TRect &endRect, quint32 currentTime, quint32 duration,
                    TSleekTabsEaseType easeType);

// Linear blends by a percentage (0 = start, 100 = end).
int TransformInteger(int startValue, int endValue, int percent);
float TransformSingle(float startValue, float endValue, int percent);
// Per byte of the low three bytes as stored (system colours unresolved);
// the high byte of the result is 0.
TColor TransformColour(TColor startColor, TColor endColor, int percent);

// ---- mirroring and polygons --------------------------------------------------

// R mirrored about the vertical centre line of Frame.
TRect HorzFlipRect(const TRect &frame, const TRect &r);
// A copy of the polygon with every X replaced by Frame.Left + Frame.Right - X.
TPolygon HorzFlipPolygon(const TRect &frame, const TPolygon &polygon);
// Places a shape given relative to the rectangle's top-left corner; toBottom
// mirrors it top to bottom within the rectangle.
TPolygon GeneratePolygon(const TRect &controlRect, std::initializer_list<TPoint> points, TTabOrientation orientation);
TPolygon GeneratePolygon(const TRect &controlRect, const TPolygon &points, TTabOrientation orientation);
// Even-odd test; a point on a top edge is inside, on a bottom edge outside.
bool PointInPolygon(const TPolygon &polygon, int x, int y);

// ---- rectangles --------------------------------------------------------------

inline int RectWidth(const TRect &r) { return r.Right - r.Left; }
inline int RectHeight(const TRect &r) { return r.Bottom - r.Top; }
inline bool SameRect(const TRect &a, const TRect &b) { return a == b; }
// Shrinks by Amount on every side (a negative Amount widens).
inline TRect ContractRect(const TRect &r, int amount)
{
    return TRect{r.Left + amount, r.Top + amount, r.Right - amount, r.Bottom - amount};
}

// ---- drawing-layer conversions ------------------------------------------------

// ARGB: the colour resolved to RGB, alpha in bits 24-31, red 16-23, green
// 8-15, blue 0-7 (a QRgb).
quint32 MakeGDIPColor(TColor color, quint8 alpha);
QRectF RectToGPRectF(const TRect &r);
QRect RectToGPRect(const TRect &r);
QPoint PointToGPPoint(const TPoint &p);

enum TCombineMode : std::uint8_t {
    CombineModeReplace,
    CombineModeIntersect,
    CombineModeUnion,
    CombineModeXor,
    CombineModeExclude,
    CombineModeComplement
};

// Combines the painter's clip region with the polygon (odd-even fill).
void SetTabClipRegion(QPainter &graphics, const TPolygon &polygon, TCombineMode combineMode);

} // namespace sleektabs
