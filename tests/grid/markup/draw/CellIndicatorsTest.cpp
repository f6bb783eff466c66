/*
 * Checks the grid's cell indicators: progress text and percent, stacked progress segments and
 * blocks, the pie and the range indicator, cell shapes, and the error-underline zigzag with the
 * edit layout it is placed against. Most tests compare geometry from pure functions with traced
 * numbers, then draw on a small bitmap and read pixels back. Drawing tests call drawtest::Fusion
 * first, which also brings up the test application that painting and widgets need. Surfaces that
 * cannot be read back are checked through a recording canvas's log of drawing calls.
 */
#include "grid/markup/draw/CellIndicators.h"

#include "platform/controls/EditLayout.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/FormatSettings.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace grid;
using platform::clNone;
using platform::TBitmap;

TEST(ProgressBarText, ConversionCharacterDecidesAndBadFormatsNeverRaise)
{
    struct Row {
        double value;
        int min, max;
        const char *format;
        const char *text;
        int percent;
    } rows[] = {
        {150, 0, 100, "", "150%", 100},
        {-4, 0, 100, "", "-4%", 0},
        {42.5, 0, 100, "", "42%", 42},                // rounded half to even
        {42.6, 0, 200, "%d done", "43 done", 21},     // integer from the rounded value
        {42.6, 0, 200, "%.1f dB", "42.6 dB", 21},     // real
        {42.6, 0, 200, "Used: %.0f", "Used: 43", 21}, // a "d" and a "u" in the words do not make it integer
        {255, 0, 255, "$%x", "$FF", 100},
        {5, 0, 10, "%s", "5%", 5},                    // text conversion: as an empty format
        {5, 0, 10, "%d of %d", "5%", 5},              // two numbers: as an empty format
        {5, 0, 10, "no number", "5%", 5},
        {5, 5, 5, "%d", "5", 100},                    // max = min, value reached
        {4, 5, 5, "%d", "4", 0},                      // max = min, below
    };
    // The decimal separator is fixed to '.' for the loop, so the "%.1f" row reads "42.6" on any
    // locale.
    platform::ScopedFormatSettings scope(platform::FormatSettingsWithDecimal(u'.'));
    for (const Row &row : rows) {
        const TProgressText t = ProgressBarText(row.value, row.min, row.max, row.format);
        EXPECT_EQ(t.Text, row.text) << row.format << " " << row.value;
        EXPECT_EQ(t.Percent, row.percent) << row.format << " " << row.value;
    }
}

TEST(CellProgress, StackedSegmentsAtTheLevels)
{
    // With Stacked set, the filled part is split into one segment per level range it reaches, the
    // ranges ending at Level1Perc and Level2Perc.
    TCellProgressLook look;
    look.Stacked = true;
    look.Level1Perc = 70;
    look.Level2Perc = 90;
    // One pixel is lost at each side of the 102-pixel width, leaving 100 for the fill, so each
    // percent is one pixel.
    const TRect r(0, 0, 102, 12); // E = 100
    // At 80: 70 pixels in Level0Color from x=1 to 71, then 10 pixels in Level1Color up to 81.
    const TProgressSegments at80 = CellProgressSegments(r, 80, look);
    ASSERT_EQ(at80.Count, 2);
    EXPECT_EQ(at80.Items[0].Rect, TRect(1, 1, 71, 11));
    EXPECT_EQ(at80.Items[0].Color, look.Level0Color);
    EXPECT_EQ(at80.Items[1].Rect, TRect(71, 1, 81, 11));
    EXPECT_EQ(at80.Items[1].Color, look.Level1Color);
    // At 95 a third segment starts at the 90 level, x=91, and runs 5 pixels.
    const TProgressSegments at95 = CellProgressSegments(r, 95, look);
    ASSERT_EQ(at95.Count, 3);
    EXPECT_EQ(at95.Items[2].Rect, TRect(91, 1, 96, 11));
    look.Level3Color = 0x123456;
    EXPECT_EQ(CellProgressSegments(r, 95, look).Items[2].Color, 0x123456);
    // At 100 the last segment ends at the inner right edge, x=101.
    const TProgressSegments full = CellProgressSegments(r, 100, look);
    EXPECT_EQ(full.Items[2].Rect.Right, 101); // w2 = E - w0 - w1
    EXPECT_EQ(CellProgressSegments(r, 0, look).Count, 0);

    // Vertical bars fill from the bottom: the first 70 pixels run up from y=101 to 32, the next 10
    // from 32 to 22.
    look.Vertical = true;
    const TProgressSegments vertical = CellProgressSegments(TRect(0, 0, 12, 102), 80, look);
    EXPECT_EQ(vertical.Items[0].Rect, TRect(1, 32, 11, 101));
    EXPECT_EQ(vertical.Items[1].Rect, TRect(1, 22, 11, 32));
}

TEST(CellProgress, BlocksAtNineAndTwenty)
{
    // Each row is the bar width, the percent and the expected blocks, all 8 pixels high (y 2..10)
    // in a 12-pixel bar.
    struct Row {
        int width, percent;
        std::vector<TRect> blocks;
    } rows[] = {
        {11, 100, {TRect(2, 2, 10, 10)}},                               // n = 9: one block of 8
        {22, 100, {TRect(2, 2, 9, 10), TRect(11, 2, 18, 10)}},          // n = 20: two blocks, 20 mod 9 = 2
        {25, 100, {TRect(2, 2, 9, 10), TRect(11, 2, 18, 10), TRect(20, 2, 24, 10)}}, // n = 23: a last block of 4
        {102, 1, {}},                                                   // n = 1: nothing
        {102, 2, {TRect(2, 2, 3, 10)}},                                 // n = 2: one pixel
    };
    for (const Row &row : rows) {
        const TProgressBlocks blocks(TRect(0, 0, row.width, 12), row.percent, false);
        ASSERT_EQ(blocks.Count(), int(row.blocks.size())) << row.width;
        for (int i = 0; i < blocks.Count(); ++i)
            EXPECT_EQ(blocks.Block(i), row.blocks[std::size_t(i)]) << row.width << " block " << i;
    }
    // Vertical blocks start at the bottom, y 13..20 then y 4..11, with the same 2-pixel gap.
    const TProgressBlocks vertical(TRect(0, 0, 12, 22), 100, true);
    ASSERT_EQ(vertical.Count(), 2);
    EXPECT_EQ(vertical.Block(0), TRect(2, 13, 10, 20));
    EXPECT_EQ(vertical.Block(1), TRect(2, 4, 10, 11));
}

TEST(CellProgress, PercentageTextAlsoAtZero)
{
    drawtest::Fusion();
    QImage image(60, 16, QImage::Format_RGB32);
    platform::TRecordingCanvas c(&image);
    TCellProgressLook look;
    // Even at zero percent the text is drawn, so the TextOut calls must include "0%".
    DrawCellProgress(c, TRect(0, 0, 60, 16), 0, look);
    EXPECT_TRUE(c.Log.filter("TextOut").join(' ').contains("\"0%\"")) << c.Log.join('\n').toStdString();
}

TEST(ProgressPie, ZeroDrawsCircleAndRadiusAndFillsNothing)
{
    drawtest::Fusion();
    TBitmap b(21, 21);
    // Zero percent in red: no pixel may be red, yet the grey circle and the radius from the centre
    // to the top are drawn.
    DrawProgressPie(b.Canvas(), TRect(0, 0, 21, 21), 0x0000FF, 0, false);
    int red = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            red += b.Canvas().Pixel(x, y) == 0x0000FF;
    EXPECT_EQ(red, 0);
    EXPECT_EQ(b.Canvas().Pixel(10, 5), 0x808080); // the vertical radius
}

TEST(ProgressPie, QuarterFillsTheUpperRightSectorAlsoWithoutReadablePixels)
{
    drawtest::Fusion();
    TBitmap b(41, 41);
    DrawProgressPie(b.Canvas(), TRect(0, 0, 41, 41), 0x0000FF, 25, false);
    // 25 percent ends at the middle of the right edge, so the filled sector is the upper right
    // quadrant: (28,12) red, the upper left and lower right white.
    EXPECT_EQ(ProgressPieEnd(TRect(0, 0, 41, 41), 25), platform::TPoint(41, 20));
    EXPECT_EQ(b.Canvas().Pixel(28, 12), 0x0000FF);
    EXPECT_EQ(b.Canvas().Pixel(12, 12), platform::clWhite);
    EXPECT_EQ(b.Canvas().Pixel(28, 28), platform::clWhite);

    // A surface the canvas cannot read back (like a printer's): the sector
    // is drawn as a pie.
    QImage printed(41, 41, QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        QPainter painter(&printed);
        // Built without an image, the recording canvas paints through the painter given to
        // BeginPaint and logs each call.
        platform::TRecordingCanvas c;
        c.BeginPaint(&painter);
        DrawProgressPie(c, TRect(0, 0, 41, 41), 0x0000FF, 25, false);
        c.EndPaint();
        // The last call is a Pie over the whole rect whose arc runs from the end point (41,20) to
        // the top centre (20,0).
        EXPECT_TRUE(c.Log.last().startsWith("Pie(0,0,41,41,41,20,20,0)")) << c.Log.join('\n').toStdString();
    }
    EXPECT_EQ(QColor(printed.pixel(28, 12)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(printed.pixel(12, 12)), QColor(Qt::white));
}

TEST(RangeIndicator, ClampsAndDrawsNoBarForAnEmptyRange)
{
    drawtest::Fusion();
    const std::map<TColor, char> legend = {{0x0000FF, 'n'}, {0x00FF00, 'p'}};
    TBitmap b(14, 5);
    // -30 is beyond the range of 20 and is clamped, so the negative bar fills all five pixels left
    // of the centre column 7, x 2..6, in the second colour.
    DrawRangeIndicator(b.Canvas(), TRect(0, 0, 14, 5), -30, 0x00FF00, 0x0000FF, false, 20);
    EXPECT_EQ(drawtest::Rows(b, legend).at(2), QString("..nnnnn......."));
    TBitmap p(14, 5);
    // A positive value draws right of the centre from x=7, in the first colour.
    DrawRangeIndicator(p.Canvas(), TRect(0, 0, 14, 5), 10, 0x00FF00, 0x0000FF, false, 20);
    // x = 5 * 10 / 20 = 2.5, rounded half to even: 2 pixels.
    EXPECT_EQ(drawtest::Rows(p, legend).at(2), QString(".......pp....."));
    for (int range : {0, -5}) {
        TBitmap none(14, 5);
        DrawRangeIndicator(none.Canvas(), TRect(0, 0, 14, 5), 3, 0x00FF00, 0x0000FF, false, range);
        EXPECT_EQ(drawtest::Rows(none, legend).at(2), QString("..............")) << range;
    }
}

TEST(CellShapes, CircleInAWideBoxAndNumbersAboveTheLast)
{
    drawtest::Fusion();
    TBitmap b(24, 12);
    // A circle in a 20x10 box uses the 10x10 square at the box's left, so (12,5) stays white.
    DrawCellShape(b.Canvas(), 0, 0, 20, 10, csCircle, 0x0000FF, 0x000000);
    const TShapeGeometry g = CellShapeGeometry(0, 0, 20, 10, csCircle);
    EXPECT_EQ(g.Rect, TRect(0, 0, 10, 10));
    EXPECT_EQ(b.Canvas().Pixel(5, 5), 0x0000FF);
    EXPECT_EQ(b.Canvas().Pixel(12, 5), platform::clWhite);

    TBitmap none(24, 12);
    // 19 is past the last shape kind: nothing is drawn and the geometry's kind is None.
    DrawCellShape(none.Canvas(), 0, 0, 20, 10, 19, 0x0000FF, 0x000000);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(none.Canvas().Pixel(x, y), platform::clWhite);
    EXPECT_EQ(CellShapeGeometry(0, 0, 20, 10, 19).Kind, TShapeGeometry::None);
}

TEST(CellShapes, GeometryOfStarsArrowsAndLines)
{
    // star[0] is the top tip on the centre column; star[5] lies straight below the centre, 10 + 3
    // = 13, the inner radius 10/3 taken as 3.
    const auto star = StarPoints(0, 0, 20, 20);
    EXPECT_EQ(star[0], platform::TPoint(10, 0));
    EXPECT_EQ(star[5], platform::TPoint(10, 13)); // inner radius 10 / 3
    const TShapeGeometry half = CellShapeGeometry(0, 0, 20, 20, csHalfStar);
    ASSERT_EQ(half.Count, 6);
    EXPECT_EQ(half.Points[1], star[5]);
    // After the width is made even, Points[2] sits at the right edge x=12 and half height y=5, and
    // Points[3] steps in by q to x=9.
    const TShapeGeometry up = CellShapeGeometry(0, 0, 13, 10, csArrowUp); // w made even: 12, q = 3
    ASSERT_EQ(up.Count, 7);
    EXPECT_EQ(up.Points[2], platform::TPoint(12, 5));
    EXPECT_EQ(up.Points[3], platform::TPoint(9, 5));
    // A vertical line is the one-pixel column at x + w/2; a rectangle moves one pixel right and
    // down; a round square takes the left square of a wide box, as the circle does.
    EXPECT_EQ(CellShapeGeometry(0, 0, 10, 10, csLineVert).Rect, TRect(5, 0, 6, 10));
    EXPECT_EQ(CellShapeGeometry(2, 2, 10, 10, csRectangle).Rect, TRect(3, 3, 11, 11));
    EXPECT_EQ(CellShapeGeometry(0, 0, 20, 10, csRoundSquare).Rect, TRect(0, 0, 10, 10));
}

TEST(ErrorUnderline, ZigZagOfThreePixelSteps)
{
    // The points are relative to the rect's top left (100,50); x advances 3 per point while y
    // alternates between 56 and 53, running on to 116, past the end at 110.
    const auto path = ErrorUnderlinePath(platform::TPoint(4, 2), platform::TPoint(10, 2), TRect(100, 50, 200, 70), 1);
    const std::vector<platform::TPoint> expected = {{104, 56}, {107, 53}, {110, 56}, {113, 53}, {116, 56}};
    EXPECT_EQ(path, expected);
}

TEST(ErrorUnderline, CharacterPositionsMatchARealEdit)
{
    // Where a real edit draws its glyphs: each "H" starts its ink at the
    // computed position plus the glyph's left bearing, and the ink's top is
    // the baseline (position + ascent) less the glyph's height.
    QStyle *style = drawtest::Fusion();
    const QString text = "HHHHHH";
    platform::TEdit edit;
    edit.setStyle(style);
    edit.setFont(QFont("DejaVu Sans", 9));
    edit.resize(160, 22);
    edit.setText(text);
    edit.setCursorPosition(0);
    edit.show();
    const QImage ink = edit.grab().toImage();
    auto inked = [&ink](int x, int y) { return qGray(ink.pixel(x, y)) < 128; };
    const QFontMetrics fm(edit.font());
    const QRect glyph = fm.tightBoundingRect("H");
    // Built only from the edit's font, size and style, the layout's PosFromChar is checked against
    // where the real edit drew each "H".
    const platform::TEditLayout layout(edit.font(), edit.size(), style);
    for (int i = 0; i < int(text.size()); ++i) {
        const platform::TPoint p = layout.PosFromChar(text, i);
        int first = -1;
        // Scans the six columns from the computed x, rows 2..19, for the first column with ink.
        for (int x = p.X; x < p.X + 6 && first < 0; ++x)
            for (int y = 2; y < 20; ++y)
                if (inked(x, y)) {
                    first = x;
                    break;
                }
        EXPECT_EQ(first, p.X + fm.leftBearing(u'H')) << "character " << i;
        int top = -1;
        for (int y = 0; y < 22 && top < 0; ++y)
            if (inked(p.X + fm.leftBearing(u'H'), y))
                top = y;
        EXPECT_EQ(top, p.Y + fm.ascent() + glyph.top()) << "character " << i;
    }
    // An index past the end gives the end position, a negative one the start.
    EXPECT_EQ(layout.PosFromChar(text, 99).X, layout.PosFromChar(text, int(text.size())).X);
    EXPECT_EQ(layout.PosFromChar(text, -3).X, layout.PosFromChar(text, 0).X);
}
