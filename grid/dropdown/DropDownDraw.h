#pragma once
// Free drawing and text routines shared by the drop-down controls, their
// popup bars and buttons, the pickers and the grid's own gradient painting.
// Stateless; each works on the canvas, rectangle and values it is given.
// Colours: system colours are resolved where a routine says so; clNone is
// "no colour". Rounding is half to even.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class QWidget;

namespace grid {

using platform::TCanvas;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

enum TGradientDirection { gdHorizontal, gdVertical };
enum TButtonAlignment { baLeft, baRight };

// The bands of DrawDropDownGradient: exactly Steps bands (0 taken as 1),
// band i from offset Round(i * d) (low 16 bits) over Round(d) + 1 pixels,
// d = (extent - 1) / Steps, so neighbours overlap by up to one pixel; the
// last band is one step short of the end colour.
class TDropDownGradientPlan {
public:
    TDropDownGradientPlan(TColor fromColor, TColor toColor, quint16 steps, const TRect &rect, bool horizontal);
    int Count() const { return m_steps; }
    TRect BandRect(int index) const;
    TColor BandColor(int index) const;
    // Out[k] = BandColor(Indices[k]), or clNone where the index is negative
    // (a pixel no band reaches): the colours of the bands that land on
    // pixels, worked out in one go.
    void BandColors(const int *indices, size_t count, TColor *out) const;
    // The band each pixel row (column) ends with, as DrawBands' OwnersAt
    // asks it: the bands follow each other, so the last band over a pixel
    // is found from the pixel without going through the bands before it.
    // False for a rectangle of no extent along the gradient.
    bool Owners(int &lo, int &hi, int &crossFrom, int &crossTo, std::vector<int> &owners) const;

private:
    TRect m_rect;
    bool m_horizontal;
    int m_steps;
    double m_d;
    int m_length;
    int m_from[3];
    int m_delta[3];
    double m_perStep; // 1 / steps: a quotient's first guess without dividing
    // Bands up to this index divide by multiplying with the reciprocal.
    static constexpr int kMostQuickIndex = 0xFFFF;
    TColor QuickBandColor(int index) const;
    unsigned m_magnitude[3]; // |delta|
    int m_sign[3];           // -1 where delta < 0, else 0
    std::uint64_t m_scaled[3];  // |delta| * (2^40 / steps + 1)
};

void DrawDropDownGradient(TCanvas &canvas, TColor fromColor, TColor toColor, quint16 steps, const TRect &rect,
                          bool horizontal);

// Percent >= 100: color1 as given; <= 0: color2 as given; else a per-channel
// mix of the resolved colours, percent of color1.
TColor BlendColor(TColor color1, TColor color2, int percent);

// Each channel c of the resolved colour with its delta d: when c is not 0,
// Round(min(100, 100 + d) / 100 * c) (a negative d darkens by that
// percentage); when c is 0, d lifts it. Results stay within 0..255.
TColor ShiftColorTone(TColor color, int deltaRed, int deltaGreen, int deltaBlue);

// An 80-band gradient from color to colorTo (or a plain fill of color when
// colorTo is clNone), then a border of borderWidth in borderColor unless
// that is clNone. A null canvas draws nothing.
void DrawGradientFrame(TCanvas *canvas, const TRect &rect, TColor color, TColor colorTo, TColor borderColor,
                       int borderWidth, TGradientDirection direction);

// An image 4 pixels in, vertically centred, then the text after it (8
// pixels past the image) as one vertically centred line with an end
// ellipsis; text alone is centred. A null canvas draws nothing.
void DrawTextAndImage(TCanvas *canvas, TRect rect, const QString &text, const platform::TCustomImageList *images,
                      int imageIndex);

// The bitmap's area of the rectangle's size, drawn at the rectangle, its
// top-left pixel's colour shown as `color`.
void DrawTransparentBitmap(TCanvas &canvas, const platform::TBitmap &bitmap, TColor color, const TRect &rect);

// Width (X) and line height (Y) of one line in the canvas font; (0, 0) for
// an empty text.
void GetTextSize(TCanvas &canvas, const QString &text, TPoint &size);

// The text when it fits maxWidth; else the longest start of it (followed by
// "..." with ellipsis) that is narrower than maxWidth; the whole text when
// nothing is.
void TruncateText(TCanvas &canvas, const QString &text, int maxWidth, bool ellipsis, QString &result);

// Markup caption: measured (draw false) or drawn in rect by the markup
// renderer, with no mouse position, images for IMG tags and the in-text
// controls of window; size gets the width and height it takes, (0, 0) for
// an empty text.
void DrawMarkupCaption(TCanvas &canvas, const QString &text, const TRect &rect, platform::TCustomImageList *images,
                       bool draw, QWidget *window, TPoint &size);

// The text as given with matchCase, else upper-cased by the locale.
void CaseFoldText(const QString &text, bool matchCase, QString &result);

} // namespace grid
