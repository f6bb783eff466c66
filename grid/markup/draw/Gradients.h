#pragma once
// Rectangle painters of the grid suite: banded linear gradients, two-part
// ("mirror") backgrounds and the framed selection look. Free operations on
// a TCanvas; they leave its pen and brush as they set them.
//
// Geometry first, as pure values: TGradientPlan tells which band of a
// gradient covers which pixels in which colour, and the painters only walk
// it, so tests and the benchmark can check bands without pixels and no
// painter allocates.
//
// Conventions: rectangles leave out their right and bottom edge; "a band"
// is a rectangle whose outline and inside are both its colour; system
// colours are resolved through the platform's fixed table.

#include "platform/graphics/Canvas.h"

#include <cstddef>
#include <vector>

namespace grid {

using platform::TCanvas;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

struct TBand {
    TRect Rect;
    TColor Color;
};

// The bands of DrawGradient. Empty when the rectangle has no height (or,
// deliberately, when both colours are clNone); a single band of the other
// colour over the whole rectangle when one colour is clNone; else
// Steps() + 1 bands, the step count limited to the extent along the
// gradient minus one, at least 1.
class TGradientPlan {
public:
    TGradientPlan(TColor from, TColor to, bool horizontal, TRect rect, int steps);
    int Count() const { return m_count; }
    int Steps() const { return m_steps; }
    TBand Band(int index) const { return TBand{BandRect(index), BandColor(index)}; }
    TRect BandRect(int index) const;
    TColor BandColor(int index) const;

private:
    TRect m_rect;
    bool m_horizontal;
    int m_count = 0;
    int m_steps = 1;
    double m_size = 0;
    int m_from[3] = {0, 0, 0};
    int m_to[3] = {0, 0, 0};
    TColor m_single = platform::clNone;
};

// A solid one-pixel pen and a solid brush in the given colours (the tools
// every painter here sets before it draws a shape).
void SetSolidTools(TCanvas &canvas, TColor penColor, TColor brushColor);

// Draws Count bands (rectangles RectAt(Plan, k) that share their extent
// across the gradient, later ones over earlier ones, in colours
// ColorAt(Plan, k)) with the pixels of a Rectangle per band in the band's
// colour for pen and brush, and leaves those tools as the last band sets
// them. Where fills replace what lies under them, the band that each pixel
// row (column) ends with is found first, only those bands' colours are
// worked out, and the rows (columns) are drawn as stripes in one call;
// elsewhere band by band.
//
// With a Key, the rows (columns) found are kept for a few gradients and
// used again for the same key: the grid paints the same gradient in every
// cell of a column. A key must say everything the bands depend on apart
// from where the rectangle lies, so that the bands of one rectangle are
// those of the other moved by the difference of their top-left corners
// (Origin, the rectangle's top left).
//
// A plan whose bands lie along the gradient in order can say at once which
// band each pixel row (column) ends with (OwnersAt): then only the bands
// that land on pixels are worked out, not every band of a gradient with
// more bands than pixels. It answers what the bands' rectangles would:
// Lo..Hi the span along the gradient that the bands cover, CrossFrom..
// CrossTo their extent across it (lower edge first), Owners[i] the last
// band over position Lo + i or -1; false when it cannot tell. A plan may
// also work out the colours of those bands together (ColorsAt: Out[i] =
// ColorAt(Indices[i]), clNone for a negative index), cheaper than one call
// a band.
using TBandRectAt = TRect (*)(const void *plan, int index);
using TBandColorAt = TColor (*)(const void *plan, int index);
using TBandOwnersAt = bool (*)(const void *plan, int &lo, int &hi, int &crossFrom, int &crossTo,
                               std::vector<int> &owners);
using TBandColorsAt = void (*)(const void *plan, const int *indices, size_t count, TColor *out);
struct TBandsKey {
    int Plan = 0; // which kind of plan
    TColor From = 0;
    TColor To = 0;
    int Steps = 0;
    int Width = 0;  // Right - Left
    int Height = 0; // Bottom - Top
    bool Horizontal = false;
    friend bool operator==(const TBandsKey &, const TBandsKey &) = default;
};
// The key of a gradient of the given kind of plan over rect.
TBandsKey BandsKey(int plan, TColor from, TColor to, int steps, const TRect &rect, bool horizontal);
void DrawBands(TCanvas &canvas, int count, bool horizontal, const void *plan, TBandRectAt rectAt,
               TBandColorAt colorAt, const TBandsKey *key = nullptr, TPoint origin = TPoint(),
               TBandOwnersAt ownersAt = nullptr, TBandColorsAt colorsAt = nullptr);

// Sets the canvas brush colour and fills the rectangle.
void FillRectWithColor(TCanvas &canvas, const TRect &rect, TColor color);

// A banded linear gradient; the colour changes along x when horizontal,
// along y otherwise. Both colours clNone: nothing is drawn.
void DrawGradient(TCanvas &canvas, TColor fromColor, TColor toColor, bool horizontal, const TRect &rect, int steps);

// A background in one of four looks (plain, gradient, two halves split at
// the middle of the height when splitVertical, else of the width) and its
// border (a frame, or the left and right lines only with linesOnly).
void DrawMirrorGradientRect(TCanvas &canvas, TRect rect, TColor color, bool fill, bool linesOnly, TColor borderColor,
                            bool splitVertical, TColor mirrorColorTo, TColor mirrorColor, TColor colorTo);

// Which ends of a selection run a rectangle carries.
enum TSelectionPiece { spWhole = 0, spLeftEnd = 1, spRightEnd = 2, spMiddle = 3 };

// The lines and pixels of a styled selection, before the fill.
struct TSelectionGeometry {
    int L, T, R, B, M;
    bool LeftEnd, RightEnd;
    int LeftInset, RightInset;
    TRect Fill; // the area filled with the gradient
};
TSelectionGeometry StyledSelectionGeometry(int piece, const TRect &rect);

// A hot or selected item in the framed, rounded look: inner top and bottom
// lines, border lines, corner pixels in the edge and background colours,
// then a 16-band vertical gradient (split in two at half height when
// colorMirror is set; a plain fill when colorTo is clNone).
void DrawStyledSelection(TCanvas &canvas, TColor color, TColor colorTo, int piece, const TRect &rect,
                         TColor backgroundColor, TColor edgeColor, TColor borderColor, TColor borderColorBottom,
                         TColor borderColorTop, TColor colorMirrorTo, TColor colorMirror);
// The same as separate lines, pixels and fills, the way DrawStyledSelection
// draws it where fills do not simply replace what lies under them (where
// they do, it works the pixels out first and draws them in one call).
void DrawStyledSelectionShapes(TCanvas &canvas, TColor color, TColor colorTo, int piece, const TRect &rect,
                               TColor backgroundColor, TColor edgeColor, TColor borderColor,
                               TColor borderColorBottom, TColor borderColorTop, TColor colorMirrorTo,
                               TColor colorMirror);

} // namespace grid
