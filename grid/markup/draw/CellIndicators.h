#pragma once
// The grid's graphic cell contents that show a value: a progress bar with
// its value text, the multi-level progress bar in block or smooth filling,
// a progress pie, a range indicator growing left or right of the centre,
// the nineteen cell shapes (also rating stars) and the red zig-zag under a
// wrong part of a cell's text. Stateless; they leave the canvas's pen,
// brush and font as they set them. Geometry is computed by the pure
// functions below and only drawn by the painters.
//
// invertedY: the canvas's vertical axis points up (printing).

#include "grid/markup/draw/Gradients.h"
#include "platform/graphics/Graphics.h"

#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace grid {


enum TCellShape {
    csRectangle,
    csCircle,
    csTriangleLeft,
    csTriangleRight,
    csTriangleUp,
    csTriangleDown,
    csDiamond,
    csLineVert,
    csLineHorz,
    csRoundRect,
    csEllips,
    csSquare,
    csRoundSquare,
    csStar,
    csArrowUp,
    csArrowDown,
    csArrowLeft,
    csArrowRight,
    csHalfStar,
};

struct TCellProgressLook {
    TColor Level0Color = platform::clLime;
    TColor Level0ColorTo = platform::clNone;
    TColor Level1Color = platform::clYellow;
    TColor Level1ColorTo = platform::clNone;
    TColor Level2Color = platform::clRed;
    TColor Level2ColorTo = platform::clNone;
    TColor Level3Color = platform::clRed;
    TColor Level3ColorTo = platform::clNone;
    int Level1Perc = 70;
    int Level2Perc = 90;
    TColor BorderColor = platform::clBlack;
    bool ShowBorder = true;
    bool Stacked = false;
    bool ShowPercentage = true;
    platform::TFont Font;
    TColor CompleteFontColor = platform::clBlue;
    bool CompletionSmooth = true;
    bool ShowGradient = true;
    int Steps = 16;
    TColor UnCompleteColor = platform::clWhite;
    bool Vertical = false;
};

// Text and percentage of DrawProgressBar. An empty format gives the
// rounded value followed by "%" and that value as the percentage. Else the
// format's conversion character decides: d, u, x format the rounded value,
// f, n, e, g the value itself; a format that cannot take one number (no
// number conversion, two of them, a text conversion) is treated as empty.
// The percentage is (value - minimum) * 100 / (maximum - minimum); with
// maximum equal to minimum it is 0, or 100 once the value reaches maximum.
// Clamped to 0..100.
struct TProgressText {
    QString Text;
    int Percent;
};
TProgressText ProgressBarText(double value, int minimum, int maximum, const QString &format);

// Up to three side-by-side segments of a stacked bar, or one of a plain
// one, each with its colour pair (Color runs along the middle, ColorTo
// along the edges).
struct TProgressSegment {
    TRect Rect;
    TColor Color;
    TColor ColorTo;
};
struct TProgressSegments {
    int Count = 0;
    std::array<TProgressSegment, 3> Items{};
};
// The segments of DrawCellProgress for stacked or smooth filling (empty for
// a percent of 0 or less, and in block mode).
TProgressSegments CellProgressSegments(const TRect &rect, int percent, const TCellProgressLook &look);
// The colour pair of a non-stacked bar at this percent.
TProgressSegment CellProgressLevel(int percent, const TCellProgressLook &look);

// The blocks of the block filling: n = Round(percent * E / 100) pixels
// shown as 7-pixel blocks 2 pixels apart (one block of n - 1 pixels below
// 10, a last shorter block for a remainder above 2).
class TProgressBlocks {
public:
    TProgressBlocks(const TRect &rect, int percent, bool vertical);
    int Count() const { return m_count; }
    TRect Block(int index) const;

private:
    TRect m_rect;
    bool m_vertical;
    int m_n = 0;
    int m_count = 0;
};

// The end point of the pie's second radius (the sector grows clockwise
// from twelve o'clock).
TPoint ProgressPieEnd(const TRect &rect, int percent);

// Star points k = 0..9 in the box (outer radius for even k, a third of it
// for odd k).
std::array<TPoint, 10> StarPoints(int x, int y, int w, int h);

// What DrawCellShape draws for a shape: a rectangle, an ellipse, a rounded
// rectangle or a polygon (Count points), or nothing.
struct TShapeGeometry {
    enum Kind { None, Rectangle, Ellipse, RoundRect, Polygon } Kind = None;
    TRect Rect;
    int Count = 0;
    std::array<TPoint, 10> Points{};
};
TShapeGeometry CellShapeGeometry(int x, int y, int w, int h, int shape);

// The zig-zag of DrawErrorUnderline from character positions p0 (start)
// and p1 (end): the pen's first position and the line ends.
std::vector<TPoint> ErrorUnderlinePath(TPoint p0, TPoint p1, const TRect &rect, int offset);

void DrawProgressBar(TCanvas &canvas, TRect rect, TColor doneColor, TColor doneTextColor, TColor restColor,
                     TColor restTextColor, double value, int horizontalMargin, int verticalMargin, int minimum,
                     int maximum, const QString &format, TColor borderColor, bool invertedY);
void DrawCellProgress(TCanvas &canvas, const TRect &rect, int percent, const TCellProgressLook &look);
// On a canvas whose pixels cannot be read (a printer) the sector is drawn
// as a pie instead of flood-filled.
void DrawProgressPie(TCanvas &canvas, const TRect &rect, TColor color, int percent, bool invertedY);
// A range of 0 or less draws no bar.
void DrawRangeIndicator(TCanvas &canvas, TRect rect, int value, TColor positiveColor, TColor negativeColor,
                        bool showValue, int range);
void DrawCellShape(TCanvas &canvas, int x, int y, int w, int h, int shape, TColor brushColor, TColor penColor);
// Character positions come from the layout of a single-line edit of the
// rectangle's size in owner's font (the edit that edits the cell).
void DrawErrorUnderline(QWidget *owner, TCanvas &canvas, const QString &text, int errorLength, int errorPosition,
                        int offset, const TRect &rect);

} // namespace grid
