#pragma once
// The colour picker's numbers without a widget: the honeycomb of the colour
// cube (its 127 cells, their hexagons and the hit test), the spectrum
// panel's layout, bitmap and eyedropper cursor, the discrete selector's
// default palette, box layout and border lines, and the texts of a colour.
// The panels in ExtColorPickerDropDown.h draw and hit-test with these, so
// what a test checks here is what the user sees.
//
// Colours are TColor values ($00BBGGRR, red in the low byte); clNone is "no
// colour".

#include "platform/core/Colors.h"
#include "platform/core/Rect.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <vector>

namespace grid {

using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

// ---------------------------------------------------------------- the cube

inline constexpr int kCubeCellCount = 127;
inline constexpr int kCubeRowCount = 13;
// X: half a cell's width, the hit radius and half the step along a row;
// Y: half the height of a cell's vertical sides.
inline constexpr TPoint kCubeSize{6, 3};

struct TCubeCell {
    TPoint Center;
    TColor Color = platform::clNone;
};

// Cells per row, row 1 .. 13: 7, 8, ... 13, ... 8, 7; 0 for another row.
int CubeRowLength(int row);
// Cell 1 .. 127 (numbered row by row, left to right); a default cell (at
// (0, 0), clNone) for another number.
TCubeCell CubeCell(int index);

// The six corners of a hexagon pointed at top and bottom with vertical
// sides: (x - w, y - v), (x, y - 2v), (x + w, y - v), (x + w, y + v),
// (x, y + 2v), (x - w, y + v).
std::array<TPoint, 6> HexagonPoints(const TPoint &center, int halfWidth, int rise);

// The cell's circle of radius kCubeSize.X holds the point (its rim too).
bool PtInCubeCell(const TCubeCell &cell, const TPoint &point);
// The lowest-numbered cell (1 .. 127) whose circle holds the point, -1 for
// none. Cells[i] is cell i; Cells[0] is not used.
int CubeCellAtPos(const std::array<TCubeCell, kCubeCellCount + 1> &cells, int x, int y);
// The lowest-numbered cell of that colour, -1 for none.
int CubeCellOfColor(const std::array<TCubeCell, kCubeCellCount + 1> &cells, TColor color);
// "Red: r,  Green: g,  Blue: b" from the low, middle and high bytes.
QString CubeCellHint(TColor color);

// ---------------------------------------------------------------- the spectrum

inline constexpr int kSpectrumSize = 128;
inline constexpr TSize kSpectrumPanelSize{150, 174};
inline constexpr QPoint kEyedropperHotSpot{1, 30};

// Where the spectrum panel puts its image and its two swatches, for a panel
// of the given width and an image of the given size: the image centred
// across, 10 from the top; the swatch of the chosen colour below its left
// half, the swatch of the colour under the pointer below its right half.
struct TSpectrumLayout {
    TRect Image;
    TRect SelectedRect;
    TRect HotRect;
};
TSpectrumLayout ArrangeSpectrum(int panelWidth = kSpectrumPanelSize.cx, int imageWidth = kSpectrumSize,
                                int imageHeight = kSpectrumSize);

// The 128 x 128 spectrum: across the columns the hue rises evenly from red
// (0 degrees, left column) through yellow, green, cyan, blue and magenta to
// red (360 degrees, right column) at full saturation; down each column the
// colour runs from white (top row) to the pure hue (rows 63 to 65) to black
// (bottom row). Opaque 32-bit pixels.
QImage MakeSpectrumImage();
// The pixel of the spectrum at (x, y), as MakeSpectrumImage draws it.
TColor SpectrumColorAt(int x, int y);

// The 32 x 32 eyedropper pointer: black outline, white inside, the rest
// transparent, its tip at the hot spot (1, 30) in the lower left.
QImage MakeEyedropperImage();

// ---------------------------------------------------------------- the discrete selector

// Which sides of a box's thin border are drawn, so that the boxes stacked
// in one column read as one framed strip.
enum TItemPos { ipStandAlone, ipTop, ipMiddle, ipBottom };

struct TPaletteEntry {
    TColor Color;
    TItemPos Pos;
};
inline constexpr int kDefaultPaletteCount = 60;
// A row of ten base colours standing alone, then ten strips of five shades
// (rows 2 to 6: top, middle, middle, middle, bottom).
const std::array<TPaletteEntry, kDefaultPaletteCount> &DefaultPalette();

// The boxes' rectangles and the selector's size. Boxes run Columns to a
// row, ColumnGap apart; rows follow each other without a gap, except that a
// row holding a standalone box is followed by ColumnGap. Margins: left and
// top as given, bottom equal to the top, right one more than the left. No
// boxes: 100 x 50.
struct TColorBoxGeometry {
    int Columns = 10;
    int ColumnGap = 4;
    int BoxWidth = 12;
    int BoxHeight = 12;
    int OffsetX = 4;
    int OffsetY = 4;
};
struct TColorBoxLayout {
    std::vector<TRect> Rects;
    int Width = 100;
    int Height = 50;
};
TColorBoxLayout LayoutColorBoxes(const std::vector<TItemPos> &positions, const TColorBoxGeometry &geometry);

// The thin border of a box that is neither hot nor selected: the pen moves
// and lines (a line leaves out its end point) along the box's sides by its
// position; the lines run on the rectangle's right and bottom edges, one
// pixel beyond the fill.
struct TPenStep {
    bool Line; // false: a move
    TPoint To;
    friend bool operator==(const TPenStep &, const TPenStep &) = default;
};
std::vector<TPenStep> BoxBorderSteps(const TRect &rect, TItemPos pos);

// ---------------------------------------------------------------- colour texts

enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

// The text of a colour in each form; empty for cvtNone and for clNone.
// cvtHex: the TColor value itself, upper-case, at least six digits (blue
// first). The others resolve a system colour first: cvtWebName the CSS
// colour name Qt lists for that RGB value (the first name in Qt's list
// where two share it), else "#RRGGBB"; cvtRGB "Red:r,Green:g,Blue:b";
// cvtHTML "#RRGGBB".
QString ColorValueText(TColor color, TColorValueText form);

} // namespace grid
