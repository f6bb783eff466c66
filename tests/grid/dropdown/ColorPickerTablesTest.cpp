#include "grid/dropdown/ColorPickerTables.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

using namespace grid;
using platform::TColor;

namespace {

std::array<TCubeCell, kCubeCellCount + 1> AllCells()
{
    std::array<TCubeCell, kCubeCellCount + 1> cells{};
    for (int i = 1; i <= kCubeCellCount; ++i)
        cells[std::size_t(i)] = CubeCell(i);
    return cells;
}

int RedOf(TColor c) { return c & 0xFF; }
int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
int BlueOf(TColor c) { return (c >> 16) & 0xFF; }

} // namespace

// ---------------------------------------------------------------- the cube

TEST(ColorCube, RowsGrowToTheMiddleRowAndShrinkAgain)
{
    const int lengths[] = {7, 8, 9, 10, 11, 12, 13, 12, 11, 10, 9, 8, 7};
    int total = 0;
    for (int row = 1; row <= kCubeRowCount; ++row) {
        EXPECT_EQ(CubeRowLength(row), lengths[row - 1]) << "row " << row;
        total += CubeRowLength(row);
    }
    EXPECT_EQ(total, kCubeCellCount);
    EXPECT_EQ(CubeRowLength(0), 0);
    EXPECT_EQ(CubeRowLength(14), 0);

    // Each row's first and last centre, and its height.
    struct Row {
        int first, last;
        TPoint from, to;
    };
    const Row rows[] = {
        {1, 7, {55, 20}, {127, 20}},     {8, 15, {49, 30}, {133, 30}},  {58, 70, {19, 80}, {163, 80}},
        {71, 82, {25, 90}, {157, 90}},   {121, 127, {55, 140}, {127, 140}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(CubeCell(r.first).Center, r.from) << "cell " << r.first;
        EXPECT_EQ(CubeCell(r.last).Center, r.to) << "cell " << r.last;
    }
}

TEST(ColorCube, EveryColourOnceWithTheTablesAnchors)
{
    QSet<TColor> seen;
    for (int i = 1; i <= kCubeCellCount; ++i) {
        const TColor c = CubeCell(i).Color;
        EXPECT_FALSE(seen.contains(c)) << "cell " << i;
        seen.insert(c);
    }
    struct Anchor {
        int cell;
        TColor color;
    };
    const Anchor anchors[] = {{1, 0x663300}, {2, 0x996633}, {64, 0xFFFFFF}, {118, 0x0000FF}, {127, 0x2100A5},
                              {70, 0x660066}, {71, 0x006633}, {100, 0x807CFF}};
    for (const Anchor &a : anchors)
        EXPECT_EQ(CubeCell(a.cell).Color, a.color) << "cell " << a.cell;
    EXPECT_EQ(CubeCell(0).Color, platform::clNone);
    EXPECT_EQ(CubeCell(128).Color, platform::clNone);
}

TEST(ColorCube, HitTestIsACircleOfSixWhereTheLowerNumberWins)
{
    const auto cells = AllCells();
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {
        {91, 80, 64},                  // the white middle cell
        {0, 0, -1},                    // far from every centre
        {55, 20, 1},  {61, 20, 1},     // exactly 6 to the right of cell 1's centre: cell 1 (cell 2 is 6 away too)
        {67, 20, 2},                   // cell 2's centre
        {55, 14, 1},                   // 6 above cell 1
        {55, 13, -1},                  // 7 above cell 1
        {49, 20, 1},                   // 6 to the left of cell 1
        {48, 20, -1},                  // 7 to the left, above row 2's first cell (49, 30) by 10
        {52, 25, 1},                   // between cell 1 (55,20) and cell 8 (49,30): 34 and 34, the lower wins
        {163, 80, 70}, {170, 80, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CubeCellAtPos(cells, c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
    // Every centre belongs to its own cell.
    for (int i = 1; i <= kCubeCellCount; ++i)
        EXPECT_EQ(CubeCellAtPos(cells, cells[std::size_t(i)].Center.X, cells[std::size_t(i)].Center.Y), i);
}

TEST(ColorCube, CellsByColourHintsAndHexagons)
{
    const auto cells = AllCells();
    EXPECT_EQ(CubeCellOfColor(cells, 0x0000FF), 118);
    EXPECT_EQ(CubeCellOfColor(cells, 0xFFFFFF), 64);
    EXPECT_EQ(CubeCellOfColor(cells, 0x123456), -1);
    EXPECT_EQ(CubeCellHint(0x996633), QStringLiteral("Red: 51,  Green: 102,  Blue: 153"));

    const auto hex = HexagonPoints(TPoint(91, 80), 6, 3);
    const std::array<TPoint, 6> expected{TPoint(85, 77), TPoint(91, 74), TPoint(97, 77),
                                         TPoint(97, 83), TPoint(91, 86), TPoint(85, 83)};
    EXPECT_EQ(hex, expected);
}

// ---------------------------------------------------------------- the spectrum

TEST(ColorSpectrum, SwatchesSitBelowTheImageHalves)
{
    const TSpectrumLayout l = ArrangeSpectrum();
    EXPECT_EQ(l.Image, TRect(11, 10, 139, 138));
    EXPECT_EQ(l.SelectedRect, TRect(10, 146, 73, 166));
    EXPECT_EQ(l.HotRect, TRect(77, 146, 140, 166));
}

TEST(ColorSpectrum, TheBitmapsAnchorPixels)
{
    const QImage image = MakeSpectrumImage();
    ASSERT_EQ(image.size(), QSize(128, 128));
    const auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The top row is white, the bottom row black, whatever the hue.
    for (int x = 0; x < 128; x += 9) {
        EXPECT_EQ(at(x, 0), 0xFFFFFFu) << "column " << x;
        EXPECT_EQ(at(x, 127), 0x000000u) << "column " << x;
    }
    // Rows 63 to 65 hold the pure hue: red at both ends, then yellow,
    // green, cyan, blue and magenta at each sixth of the way.
    for (int y = 63; y <= 65; ++y) {
        EXPECT_EQ(at(0, y), 0xFF0000u) << "row " << y;
        EXPECT_EQ(at(127, y), 0xFF0000u) << "row " << y;
    }
    // One sixth of 127 columns falls between two columns: the nearest one
    // is within two steps of the sixth's colour.
    struct Sixth {
        int column;
        int r, g, b;
    };
    const Sixth sixths[] = {{21, 255, 255, 0}, {42, 0, 255, 0}, {64, 0, 255, 255},
                            {85, 0, 0, 255}, {106, 255, 0, 255}};
    for (const Sixth &s : sixths) {
        const QRgb p = image.pixel(s.column, 64);
        EXPECT_NEAR(qRed(p), s.r, 12) << "column " << s.column;
        EXPECT_NEAR(qGreen(p), s.g, 12) << "column " << s.column;
        EXPECT_NEAR(qBlue(p), s.b, 12) << "column " << s.column;
    }
    // At full saturation one channel is always 255 and one 0 in the band.
    for (int x = 0; x < 128; ++x) {
        const QRgb p = image.pixel(x, 64);
        EXPECT_EQ(std::max({qRed(p), qGreen(p), qBlue(p)}), 255) << "column " << x;
        EXPECT_EQ(std::min({qRed(p), qGreen(p), qBlue(p)}), 0) << "column " << x;
    }
    // Down a column the colour grows lighter above the band and darker below.
    for (int y = 1; y < 63; ++y)
        EXPECT_LE(qGreen(image.pixel(0, y)), qGreen(image.pixel(0, y - 1))) << "row " << y;
    for (int y = 66; y < 128; ++y)
        EXPECT_LE(qRed(image.pixel(0, y)), qRed(image.pixel(0, y - 1))) << "row " << y;
    // The function the panels read agrees with the picture.
    for (int y = 0; y < 128; y += 7)
        for (int x = 0; x < 128; x += 5) {
            const TColor c = SpectrumColorAt(x, y);
            const QRgb p = image.pixel(x, y);
            EXPECT_EQ(qRgb(RedOf(c), GreenOf(c), BlueOf(c)), p);
        }
}

TEST(ColorSpectrum, TheEyedropperIsMonochromeWithItsTipAtTheHotSpot)
{
    const QImage image = MakeEyedropperImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(kEyedropperHotSpot, QPoint(1, 30));
    EXPECT_EQ(image.pixel(1, 30), qRgba(0, 0, 0, 255));
    int black = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
            (p == qRgb(0, 0, 0) ? black : white)++;
        }
    EXPECT_GT(black, 40);
    EXPECT_GT(white, 10);
    // The lower left corner holds the tip; the upper left and lower right
    // corners stay clear.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
}

// ---------------------------------------------------------------- the discrete selector

TEST(ColorPalette, SixtyBoxesInRowsOfTenWithTheirPositions)
{
    const auto &p = DefaultPalette();
    EXPECT_EQ(p[0].Color, 0xFFFFFF);
    EXPECT_EQ(p[9].Color, 0x4696F7);
    EXPECT_EQ(p[11].Color, 0x7F7F7F);
    EXPECT_EQ(p[50].Color, 0x7F7F7F);
    EXPECT_EQ(p[59].Color, 0x064897);
    const TItemPos rows[] = {ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};
    for (int i = 0; i < kDefaultPaletteCount; ++i)
        EXPECT_EQ(p[std::size_t(i)].Pos, rows[i / 10]) << "box " << i;
}

TEST(ColorPalette, TheDefaultPaletteLaysOutTo165By84)
{
    std::vector<TItemPos> positions;
    for (const TPaletteEntry &e : DefaultPalette())
        positions.push_back(e.Pos);
    const TColorBoxLayout l = LayoutColorBoxes(positions, TColorBoxGeometry());
    EXPECT_EQ(l.Width, 165);
    EXPECT_EQ(l.Height, 84);
    ASSERT_EQ(l.Rects.size(), 60u);
    const int rowTops[] = {4, 20, 32, 44, 56, 68};
    for (int i = 0; i < 60; ++i) {
        const int x = 4 + 16 * (i % 10);
        const int y = rowTops[i / 10];
        EXPECT_EQ(l.Rects[std::size_t(i)], TRect(x, y, x + 12, y + 12)) << "box " << i;
    }

    const TColorBoxLayout empty = LayoutColorBoxes({}, TColorBoxGeometry());
    EXPECT_EQ(empty.Width, 100);
    EXPECT_EQ(empty.Height, 50);
    EXPECT_TRUE(empty.Rects.empty());
}

TEST(ColorPalette, LayoutRowsAndGaps)
{
    TColorBoxGeometry g;
    g.Columns = 3;
    g.ColumnGap = 2;
    g.BoxWidth = 10;
    g.BoxHeight = 5;
    // A short last row, and a standalone box in the middle of a row: the
    // gap follows its whole row.
    const TColorBoxLayout l =
        LayoutColorBoxes({ipTop, ipStandAlone, ipTop, ipBottom, ipBottom, ipBottom, ipTop}, g);
    const std::vector<TRect> expected{TRect(4, 4, 14, 9),   TRect(16, 4, 26, 9),   TRect(28, 4, 38, 9),
                                      TRect(4, 11, 14, 16), TRect(16, 11, 26, 16), TRect(28, 11, 38, 16),
                                      TRect(4, 16, 14, 21)};
    EXPECT_EQ(l.Rects, expected);
    EXPECT_EQ(l.Height, 16 + 5 + 4);
    EXPECT_EQ(l.Width, 28 + 10 + 4 + 1);

    // One box.
    const TColorBoxLayout one = LayoutColorBoxes({ipStandAlone}, TColorBoxGeometry());
    EXPECT_EQ(one.Rects, std::vector<TRect>{TRect(4, 4, 16, 16)});
    EXPECT_EQ(one.Width, 4 + 12 + 4 + 1);
    EXPECT_EQ(one.Height, 4 + 12 + 4);
}

TEST(ColorPalette, BorderStepsByPosition)
{
    const TRect r(4, 20, 16, 32);
    using S = TPenStep;
    EXPECT_EQ(BoxBorderSteps(r, ipStandAlone),
              (std::vector<S>{{false, {4, 32}}, {true, {4, 20}}, {true, {16, 20}}, {true, {16, 32}}, {true, {4, 32}}}));
    EXPECT_EQ(BoxBorderSteps(r, ipTop),
              (std::vector<S>{{false, {4, 32}}, {true, {4, 20}}, {true, {16, 20}}, {true, {16, 32}}}));
    EXPECT_EQ(BoxBorderSteps(r, ipMiddle),
              (std::vector<S>{{false, {4, 20}}, {true, {4, 32}}, {false, {16, 20}}, {true, {16, 32}}}));
    EXPECT_EQ(BoxBorderSteps(r, ipBottom),
              (std::vector<S>{{false, {4, 20}}, {true, {4, 32}}, {true, {16, 32}}, {false, {16, 20}}, {true, {16, 33}}}));
}

// ---------------------------------------------------------------- colour texts

TEST(ColorTexts, EveryForm)
{
    struct Case {
        TColor color;
        TColorValueText form;
        const char *text;
    };
    const Case cases[] = {
        {0x0080FF, cvtHex, "0080FF"},
        {0x0080FF, cvtHTML, "#FF8000"},
        {0x0080FF, cvtRGB, "Red:255,Green:128,Blue:0"},
        {0x0080FF, cvtNone, ""},
        {0x0000FF, cvtHex, "0000FF"},
        {0x12, cvtHex, "000012"},
        {0x000000, cvtHTML, "#000000"},
        {0xFFFFFF, cvtRGB, "Red:255,Green:255,Blue:255"},
        // A named colour, and a colour Qt names twice (aqua and cyan): the
        // first name of its list.
        {0x0000FF, cvtWebName, "red"},
        {0xFFFF00, cvtWebName, "aqua"},
        {0x808080, cvtWebName, "gray"},
        // No name: the HTML form.
        {0x123456, cvtWebName, "#563412"},
        // A system colour is resolved first, except for the value itself.
        {platform::clWindow, cvtWebName, "white"},
        {platform::clHighlight, cvtWebName, "#0078D7"},
        {platform::clHighlight, cvtRGB, "Red:0,Green:120,Blue:215"},
        {platform::clHighlight, cvtHTML, "#0078D7"},
        {platform::clHighlight, cvtHex, "FF00000D"},
        // No colour has no text in any form.
        {platform::clNone, cvtHex, ""},
        {platform::clNone, cvtWebName, ""},
        {platform::clNone, cvtRGB, ""},
        {platform::clNone, cvtHTML, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorValueText(c.color, c.form), QString::fromLatin1(c.text))
            << std::hex << c.color << " form " << c.form;
}
