/*
 * Checks gradient plans and the drawings built on them: TGradientPlan splits a rect into bands,
 * each a rect with a colour, and DrawGradient's pixels must match. Further tests draw styled
 * selection pieces and mirror-gradient rects on small bitmaps and compare them with character
 * pictures, one letter per colour through kLegend. Colours are written as 0xBBGGRR values, as the
 * red and blue names of kFrom and kTo show.
 */
#include "grid/markup/draw/Gradients.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::clNone;
using platform::TBitmap;

namespace {

constexpr TColor kFrom = 0x0000FF; // red
constexpr TColor kTo = 0xFF0000;   // blue

const std::map<TColor, char> kLegend = {{0x0000FF, 'r'}, {0xFF0000, 'b'}, {0x00FF00, 'g'}, {0x000000, 'k'},
                                        {0x00FFFF, 'y'}, {0xFF00FF, 'm'}, {0x808080, 'e'}, {0x404040, 't'},
                                        {0xC0C0C0, 'u'}, {0x00C000, 'f'}};

} // namespace

TEST(GradientPlan, OneStepOverTenPixelsIsTwoBands)
{
    // With one step, band 0 fills the whole rect in the start colour and band 1 covers only the
    // last column, x=9, in the end colour; drawn, that is nine red pixels and one blue.
    const TGradientPlan plan(kFrom, kTo, true, TRect(0, 0, 10, 3), 1);
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.Band(0).Rect, TRect(0, 0, 10, 3));
    EXPECT_EQ(plan.Band(0).Color, kFrom);
    EXPECT_EQ(plan.Band(1).Rect, TRect(9, 0, 10, 3));
    EXPECT_EQ(plan.Band(1).Color, kTo);

    drawtest::Fusion();
    TBitmap b(10, 1);
    DrawGradient(b.Canvas(), kFrom, kTo, true, TRect(0, 0, 10, 1), 1);
    EXPECT_EQ(drawtest::Rows(b, kLegend), QStringList({"rrrrrrrrrb"}));
}

TEST(GradientPlan, StepsAreLimitedByTheExtent)
{
    // Steps are capped by the extent e, the width less one horizontally or the height less one
    // vertically, but never fall below one; Count is always steps plus one, and the last band
    // always has the end colour.
    struct Row {
        TRect rect;
        bool horizontal;
        int steps, expected;
    } rows[] = {
        {TRect(0, 0, 5, 9), true, 128, 4},   // e = 4
        {TRect(0, 0, 5, 9), false, 128, 8},  // e = 8 (vertical)
        {TRect(0, 0, 2, 9), true, 10, 1},    // e = 1
        {TRect(0, 0, 1, 9), true, 10, 1},    // e = 0: at least one step
        {TRect(0, 0, 300, 9), true, 128, 128},
        {TRect(0, 0, 300, 9), true, 0, 1},
    };
    for (const Row &row : rows) {
        const TGradientPlan plan(kFrom, kTo, row.horizontal, row.rect, row.steps);
        EXPECT_EQ(plan.Steps(), row.expected) << row.rect.Width() << "x" << row.rect.Height();
        EXPECT_EQ(plan.Count(), row.expected + 1);
        EXPECT_EQ(plan.Band(plan.Count() - 1).Color, kTo);
    }
}

TEST(GradientPlan, EmptySwappedAndMissingColours)
{
    // A rect of zero height gives no bands.
    EXPECT_EQ(TGradientPlan(kFrom, kTo, false, TRect(0, 4, 10, 4), 8).Count(), 0);
    // Top and bottom given the wrong way round must plan exactly as the ordered rect.
    const TGradientPlan swapped(kFrom, kTo, false, TRect(0, 9, 10, 1), 4);
    const TGradientPlan straight(kFrom, kTo, false, TRect(0, 1, 10, 9), 4);
    ASSERT_EQ(swapped.Count(), straight.Count());
    for (int k = 0; k < straight.Count(); ++k) {
        EXPECT_EQ(swapped.Band(k).Rect, straight.Band(k).Rect);
        EXPECT_EQ(swapped.Band(k).Color, straight.Band(k).Color);
    }
    // Both colours clNone plan nothing; with one of them clNone, a single band of the other
    // colour, converted to RGB, fills the rect.
    EXPECT_EQ(TGradientPlan(clNone, clNone, true, TRect(0, 0, 10, 10), 4).Count(), 0);
    const TGradientPlan single(clNone, platform::clBtnFace, true, TRect(0, 0, 10, 10), 4);
    ASSERT_EQ(single.Count(), 1);
    EXPECT_EQ(single.Band(0).Rect, TRect(0, 0, 10, 10));
    EXPECT_EQ(single.Band(0).Color, platform::ColorToRGB(platform::clBtnFace));
}

TEST(StyledSelection, CornersAndEdgesPerPiece)
{
    drawtest::Fusion();
    struct Row {
        int piece;
        QStringList rows;
    } rows[] = {
        {0, {"kebbbbbbbek.", "eetttttttee.", "btffffffftb.", "bufffffffub.", "bufffffffub.", "eeuuuuuuuee.",
             "kebbbbbbbek.", "............"}},
        {1, {"kebbbbbbbbb.", "eettttttttt.", "btfffffffff.", "bufffffffff.", "bufffffffff.", "eeuuuuuuuuu.",
             "kebbbbbbbbb.", "............"}},
        {2, {"bbbbbbbbbek.", "tttttttttee.", "ffffffffftb.", "fffffffffub.", "fffffffffub.", "uuuuuuuuuee.",
             "bbbbbbbbbek.", "............"}},
        {3, {"bbbbbbbbbbb.", "ttttttttttt.", "fffffffffff.", "fffffffffff.", "fffffffffff.", "uuuuuuuuuuu.",
             "bbbbbbbbbbb.", "............"}},
    };
    for (const Row &row : rows) {
        TBitmap b(12, 8);
        // In the pictures 0x000000 marks the corners, 0x808080 the pixels beside them, 0xFF0000
        // the outer edges, 0x404040 and 0xC0C0C0 the inner ring above and below, and 0x00C000 the
        // fill; piece 0 closes both ends, 1 only the left, 2 only the right, 3 neither, and the
        // last row and column stay untouched.
        DrawStyledSelection(b.Canvas(), 0x00C000, clNone, row.piece, TRect(0, 0, 12, 8), 0x000000, 0x808080, 0xFF0000,
                            0xC0C0C0, 0x404040, clNone, clNone);
        EXPECT_EQ(drawtest::Rows(b, kLegend), row.rows) << "piece " << row.piece;
    }
}

TEST(StyledSelection, GradientAndMirrorHalvesFillTheInside)
{
    // For a 40x22 rect the fill is inset 2 pixels at the top and left and 3 at the right and
    // bottom.
    const TSelectionGeometry g = StyledSelectionGeometry(0, TRect(0, 0, 40, 22));
    EXPECT_EQ(g.Fill, TRect(2, 2, 37, 19));
    drawtest::Fusion();
    TBitmap b(40, 22);
    // All frame colours are clNone; the last two colours give the lower half's gradient.
    DrawStyledSelection(b.Canvas(), kFrom, kTo, 0, TRect(0, 0, 40, 22), clNone, clNone, clNone, clNone, clNone,
                        0x00FF00, 0x00FFFF);
    EXPECT_EQ(b.Canvas().Pixel(10, 2), kFrom);            // upper half starts red
    EXPECT_EQ(b.Canvas().Pixel(10, 10), 0x00FFFF);        // lower half starts yellow
    EXPECT_EQ(b.Canvas().Pixel(10, 18), 0x00FF00);        // and ends green
    EXPECT_EQ(b.Canvas().Pixel(1, 10), platform::clWhite); // outside the fill: clNone colours draw nothing
}

TEST(MirrorGradientRect, PlainFillReachesOneLowerAndBordersFrameOrSideLines)
{
    drawtest::Fusion();
    TBitmap plain(8, 7);
    // Framed plain fill: the area runs down to row 4, one row below the rect's bottom of 4, but
    // across only to column 5.
    DrawMirrorGradientRect(plain.Canvas(), TRect(1, 1, 6, 4), 0x0000FF, true, false, 0xFF0000, true, clNone, clNone,
                           clNone);
    EXPECT_EQ(drawtest::Rows(plain, kLegend), QStringList({"........", ".bbbbb..", ".brrrb..", ".brrrb..", ".bbbbb..",
                                                           "........", "........"}));
    TBitmap lines(8, 5);
    // With side lines instead of a frame only columns 1 and 5 are drawn, on rows 1 to 3, and there
    // is no fill.
    DrawMirrorGradientRect(lines.Canvas(), TRect(1, 1, 6, 4), 0x0000FF, false, true, 0xFF0000, true, clNone, clNone,
                           clNone);
    EXPECT_EQ(drawtest::Rows(lines, kLegend), QStringList({"........", ".b...b..", ".b...b..", ".b...b..", "........"}));

    TBitmap halves(10, 4);
    // With the last three colours set, the rect splits at x=5 into two gradients.
    DrawMirrorGradientRect(halves.Canvas(), TRect(0, 0, 10, 4), kFrom, true, false, clNone, false, 0x00FF00, 0x00FFFF,
                           kFrom);
    // Left half red to red, right half yellow to green.
    const QString row = drawtest::Rows(halves, kLegend).at(0);
    EXPECT_TRUE(row.startsWith("rrrrry")) << row.toStdString();
    EXPECT_TRUE(row.endsWith('g')) << row.toStdString();
}
