/*
 * Checks the canvas and bitmap drawing rules pixel by pixel. Rectangles, fills, frames and lines
 * cover their left and top edges but stop before right and bottom, and LineTo moves the pen. It
 * also covers clipping, transparent and self drawing, resizing and copying bitmaps, text
 * measuring, wrapping and prefixes, and stripes and text widths that must stay right however often
 * the canvas is used. Each fixture test makes a small white bitmap with Surface, draws on its
 * canvas, and turns it into character rows with Rows, so the expected picture can be written as a
 * string list.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include "tests/support/PixelRows.h"
#include "tests/support/TestApp.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

using namespace platform;

namespace {

// Fixture for the TEST_F cases; Surface and Rows are static, so they hold no state between tests.
class CanvasTest : public ::testing::Test {
protected:
    // Runs before each test, so the shared test application exists before any TBitmap is created.
    void SetUp() override { testsupport::App(); }

    // A white bitmap of the given size with a black pen and a red brush.
    static std::unique_ptr<TBitmap> Surface(int w = 12, int h = 10)
    {
        // The tests rely on a new bitmap being white. Only the pen and brush colours are set here;
        // styles keep their defaults until a test switches them to psClear or bsClear.
        auto bitmap = std::make_unique<TBitmap>(w, h);
        bitmap->Canvas().Pen.Color = clBlack;
        bitmap->Canvas().Brush.Color = clRed;
        return bitmap;
    }

    // The bitmap as rows of characters: '.' white, '#' black, 'r' red,
    // '?' anything else.
    static QStringList Rows(TBitmap &bitmap) { return testsupport::Rows(bitmap, {{clBlack, '#'}, {clRed, 'r'}}); }
};

} // namespace

// A plain TEST, since nothing is drawn. TRect keeps Right and Bottom exclusive, so TRect(2,3,10,7)
// is 8 wide and 4 high, while QRect's inclusive right() and bottom() give 9 and 6.
TEST(Rect, ConvertsToQRectWithExclusiveRightAndBottom)
{
    const TRect r(2, 3, 10, 7);
    EXPECT_EQ(r.Width(), 8);
    EXPECT_EQ(r.Height(), 4);
    const QRect q = ToQRect(r);
    EXPECT_EQ(q, QRect(2, 3, 8, 4));
    EXPECT_EQ(q.right(), 9);
    EXPECT_EQ(q.bottom(), 6);
    EXPECT_EQ(TRectFromQRect(q), r);
    // Contains follows the exclusive edges: (9,6) is the last pixel inside, and x=10 or y=7 is
    // already outside.
    EXPECT_TRUE(r.Contains(TPoint(9, 6)));
    EXPECT_FALSE(r.Contains(TPoint(10, 6)));
    EXPECT_FALSE(r.Contains(TPoint(9, 7)));
    // Left equals Right, so the width is zero and the rect is empty even though it is 4 high.
    EXPECT_TRUE(TRect(5, 5, 5, 9).IsEmpty());
    // Bounds takes left, top, width and height: 1+3=4 and 2+4=6 give the exclusive right and
    // bottom.
    EXPECT_EQ(Bounds(1, 2, 3, 4), TRect(1, 2, 4, 6));
}

TEST_F(CanvasTest, RectangleLeavesOutRightAndBottomEdge)
{
    auto b = Surface(8, 6);
    // The outline covers columns 1..5 and rows 1..4, the red brush fills columns 2..4 and rows
    // 2..3, and column 6 and row 5 stay white.
    b->Canvas().Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Rows(*b), QStringList({
                            "........",
                            ".#####..",
                            ".#rrr#..",
                            ".#rrr#..",
                            ".#####..",
                            "........",
                        }));
}

TEST_F(CanvasTest, RectangleWithClearPenFillsOnePixelLess)
{
    auto b = Surface(8, 6);
    // With no pen the brush alone covers columns 1..4 and rows 1..3, one pixel less on the right
    // and bottom than the outlined rectangle above.
    b->Canvas().Pen.Style = psClear;
    b->Canvas().Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Rows(*b), QStringList({
                            "........",
                            ".rrrr...",
                            ".rrrr...",
                            ".rrrr...",
                            "........",
                            "........",
                        }));
}

TEST_F(CanvasTest, RectangleWithClearBrushDrawsOutlineOnly)
{
    auto b = Surface(6, 5);
    // A clear brush leaves the inside white, while the outline still covers columns 0..4 and rows
    // 0..3.
    b->Canvas().Brush.Style = bsClear;
    b->Canvas().Rectangle(0, 0, 5, 4);
    EXPECT_EQ(Rows(*b), QStringList({
                            "#####.",
                            "#...#.",
                            "#...#.",
                            "#####.",
                            "......",
                        }));
}

TEST_F(CanvasTest, FillRectAndFrameRectStopBeforeRightAndBottom)
{
    auto b = Surface(7, 5);
    // The red fill covers columns 1..2 and rows 1..2.
    b->Canvas().FillRect(TRect(1, 1, 3, 3));
    b->Canvas().Brush.Color = clBlack;
    // The brush becomes black before the frame, so the frame and the earlier red fill can be told
    // apart; the one-pixel frame covers columns 3..6 and rows 0..3.
    b->Canvas().FrameRect(TRect(3, 0, 7, 4));
    EXPECT_EQ(Rows(*b), QStringList({
                            "...####",
                            ".rr#..#",
                            ".rr#..#",
                            "...####",
                            ".......",
                        }));
}

TEST_F(CanvasTest, LineToLeavesOutItsEndPointAndMovesThePen)
{
    struct Row {
        const char *name;
        TPoint from, to;
        QStringList expected;
    };
    // The start pixel is drawn and the end pixel is not. For example, "horizontal" from x=1 to x=5
    // sets x=1..4, going backwards from 5 to 1 sets x=5..2, and a line of no length draws nothing.
    const Row rows[] = {
        {"horizontal", {1, 1}, {5, 1}, {"......", ".####.", "......", "......"}},
        {"horizontal backwards", {5, 2}, {1, 2}, {"......", "......", "..####", "......"}},
        {"vertical", {0, 0}, {0, 3}, {"#.....", "#.....", "#.....", "......"}},
        {"diagonal", {0, 0}, {3, 3}, {"#.....", ".#....", "..#...", "......"}},
        {"single step", {2, 2}, {3, 2}, {"......", "......", "..#...", "......"}},
        {"no length", {2, 2}, {2, 2}, {"......", "......", "......", "......"}},
    };
    for (const Row &row : rows) {
        // A fresh bitmap for each case keeps earlier lines out of the next expected rows.
        auto b = Surface(6, 4);
        b->Canvas().MoveTo(row.from.X, row.from.Y);
        b->Canvas().LineTo(row.to.X, row.to.Y);
        EXPECT_EQ(Rows(*b), row.expected) << row.name;
        // After LineTo the pen rests on the end point, which lets the next LineTo carry on from
        // there.
        EXPECT_EQ(b->Canvas().PenPos(), row.to) << row.name;
    }
}

TEST_F(CanvasTest, PolylineOfLineTosClosesWithoutGaps)
{
    // The usual 3-D edge: two lines in one colour, two in another; each
    // corner pixel belongs to the line that starts there.
    auto b = Surface(5, 4);
    TCanvas &c = b->Canvas();
    c.Pen.Color = clBlack;
    // Each LineTo leaves out its end, so the next segment supplies that corner. (0,0) comes from
    // the black top edge, (4,0) from the red right edge, (4,3) from the red bottom edge, and (0,3)
    // from the first black line.
    c.MoveTo(0, 3);
    c.LineTo(0, 0);
    c.LineTo(4, 0);
    c.Pen.Color = clRed;
    c.LineTo(4, 3);
    c.LineTo(0, 3);
    EXPECT_EQ(Rows(*b), QStringList({"####r", "#...r", "#...r", "#rrrr"}));
}

TEST_F(CanvasTest, RoundRectStaysInsideRightAndBottom)
{
    auto b = Surface(12, 10);
    b->Canvas().Brush.Style = bsClear;
    // The edges cover columns 1..10 and rows 1..8 with 4-pixel corner ellipses. Only sample pixels
    // are checked, not a full picture.
    b->Canvas().RoundRect(1, 1, 11, 9, 4, 4);
    const QStringList rows = Rows(*b);
    // Straight parts of the edges sit on the first and last covered row
    // and column; the corners are cut.
    EXPECT_EQ(rows[1].mid(4, 4), "####");
    EXPECT_EQ(rows[8].mid(4, 4), "####");
    EXPECT_EQ(rows[4][1], '#');
    EXPECT_EQ(rows[4][10], '#');
    // The corner pixel (1,1) falls outside the rounded corner.
    EXPECT_EQ(rows[1][1], '.');
    // Row 9 and column 11 are the exclusive bottom and right, so they must stay white.
    EXPECT_EQ(rows[9], "............");
    EXPECT_EQ(rows[4][11], '.');
}

TEST_F(CanvasTest, FocusRectInvertsEveryOtherPixelAndUndoesItself)
{
    auto b = Surface(6, 5);
    // The dotted frame inverts every other pixel along the edges, starting at the top-left; on
    // white the inverted dots read as black.
    b->Canvas().DrawFocusRect(TRect(0, 0, 6, 5));
    const QStringList once = Rows(*b);
    EXPECT_EQ(once, QStringList({"#.#.#.", ".....#", "#.....", ".....#", "#.#.#."}));
    // Drawing the same focus rect again inverts the same pixels back, so repeating the call
    // removes it.
    b->Canvas().DrawFocusRect(TRect(0, 0, 6, 5));
    EXPECT_EQ(Rows(*b), QStringList({"......", "......", "......", "......", "......"}));
}

TEST_F(CanvasTest, ClipRectLimitsDrawing)
{
    auto b = Surface(6, 3);
    // With no clip set, ClipRect reports the whole bitmap.
    EXPECT_EQ(b->Canvas().ClipRect(), TRect(0, 0, 6, 3));
    b->Canvas().SetClipRect(TRect(2, 0, 4, 3));
    // Only columns 2..3 take the red fill.
    b->Canvas().FillRect(TRect(0, 0, 6, 3));
    EXPECT_EQ(b->Canvas().ClipRect(), TRect(2, 0, 4, 3));
    // An empty TRect removes the clip, so the black fill reaches the whole bottom row, over the
    // red too.
    b->Canvas().SetClipRect(TRect());
    b->Canvas().Brush.Color = clBlack;
    b->Canvas().FillRect(TRect(0, 2, 6, 3));
    EXPECT_EQ(Rows(*b), QStringList({"..rr..", "..rr..", "######"}));
}

TEST_F(CanvasTest, TransparentBitmapLeavesOutItsBottomLeftColour)
{
    // A fuchsia glyph with one black pixel at (1,0) and one red pixel at (2,1).
    TBitmap glyph(3, 2);
    glyph.Canvas().Brush.Color = clFuchsia;
    glyph.Canvas().FillRect(TRect(0, 0, 3, 2));
    glyph.Canvas().SetPixel(1, 0, clBlack);
    glyph.Canvas().SetPixel(2, 1, clRed);
    auto b = Surface(4, 3);
    glyph.Transparent = true;
    // The transparent colour comes from the bottom-left pixel (0,1), which is fuchsia here.
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);
    // Drawn at (1,1), the fuchsia pixels leave the white surface alone. The black (1,0) lands on
    // (2,1) and the red (2,1) lands on (3,2).
    b->Canvas().Draw(1, 1, glyph);
    EXPECT_EQ(Rows(*b), QStringList({"....", "..#.", "...r"}));

    glyph.Transparent = false;
    // Now drawn opaque, fuchsia reads as '?', so row 0 shows fuchsia, black, fuchsia and the
    // untouched column 3.
    b->Canvas().Draw(0, 0, glyph);
    EXPECT_EQ(Rows(*b)[0], "?#?.");
}

TEST_F(CanvasTest, BitmapDrawnOntoItselfMovesItsPixels)
{
    auto b = Surface(4, 3);
    b->Canvas().SetPixel(0, 0, clBlack);
    // Source and target are the same bitmap. The result is as if every pixel were read before any
    // was written: (0,0) is copied to (1,1) and nothing spreads on to (2,2).
    b->Canvas().Draw(1, 1, *b);
    EXPECT_EQ(Rows(*b), QStringList({"#...", ".#..", "...."}));
}

TEST_F(CanvasTest, BitmapResizeKeepsPixelsAndAssignCopies)
{
    TBitmap a(2, 2);
    a.Canvas().SetPixel(1, 1, clRed);
    // SetSize keeps existing pixels in place and fills the new area with white.
    a.SetSize(3, 3);
    EXPECT_EQ(a.Canvas().Pixel(1, 1), clRed);
    EXPECT_EQ(a.Canvas().Pixel(2, 2), clWhite);
    TBitmap copy;
    // A default TBitmap has no size and reports Empty.
    EXPECT_TRUE(copy.Empty());
    // Assign copies the pixels, so changing a afterwards leaves the red pixel in copy.
    copy.Assign(a);
    a.Canvas().SetPixel(1, 1, clBlack);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Canvas().Pixel(1, 1), clRed);
    EXPECT_EQ(a.Canvas().Pixel(1, 1), clBlack);
}

TEST_F(CanvasTest, DrawTextMeasuresAndBreaksWords)
{
    TBitmap b(200, 100);
    TCanvas &c = b.Canvas();
    c.Font = TFont(QStringLiteral("DejaVu Sans"), 8);
    const int line = c.TextHeight(QStringLiteral("Ag"));
    const int wide = c.TextWidth(QStringLiteral("alpha beta"));

    // With DT_CALCRECT the text is measured, not drawn. The return value is the height, and Right
    // and Bottom are set to fit, so the 500-wide rect shrinks to the text's width.
    TRect one(10, 5, 10 + 500, 5);
    EXPECT_EQ(c.DrawText(QStringLiteral("alpha beta"), one, DT_CALCRECT | DT_WORDBREAK), line);
    EXPECT_EQ(one, TRect(10, 5, 10 + wide, 5 + line));

    // One pixel narrower than the text forces a break between the two words, so two lines are
    // measured.
    TRect narrow(0, 0, wide - 1, 0);
    EXPECT_EQ(c.DrawText(QStringLiteral("alpha beta"), narrow, DT_CALCRECT | DT_WORDBREAK), 2 * line);
    EXPECT_LT(narrow.Width(), wide);

    // Without word breaks the text keeps one line whatever the width.
    TRect noBreak(0, 0, 5, 0);
    // Without DT_WORDBREAK the 5-wide rect is widened to the full text.
    EXPECT_EQ(c.DrawText(QStringLiteral("alpha beta"), noBreak, DT_CALCRECT), line);
    EXPECT_EQ(noBreak.Width(), wide);

    // "&&" shows one ampersand, "&x" underlines x; TextWidth counts raw.
    TRect prefix(0, 0, 500, 0);
    // "a&&b" shows as "a&b"; the width must match within one pixel.
    c.DrawText(QStringLiteral("a&&b"), prefix, DT_CALCRECT);
    EXPECT_NEAR(prefix.Width(), c.TextWidth(QStringLiteral("a&b")), 1);
    TRect raw(0, 0, 500, 0);
    // DT_NOPREFIX keeps both ampersands, so the measured width equals TextWidth of the raw string.
    c.DrawText(QStringLiteral("a&&b"), raw, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(raw.Width(), c.TextWidth(QStringLiteral("a&&b")));
}

TEST_F(CanvasTest, DrawTextClipsToItsRectangleUnlessNoClip)
{
    TBitmap b(60, 20);
    TCanvas &c = b.Canvas();
    c.Font = TFont(QStringLiteral("DejaVu Sans"), 10);
    c.Font.SetColor(clBlack);
    c.Brush.Style = bsClear;
    TRect r(0, 0, 4, 20);
    // The rect is only 4 wide, so the first W runs past it, and DrawText clips at x=4.
    c.DrawText(QStringLiteral("WWWW"), r, DT_LEFT);
    bool inkOutside = false;
    bool inkInside = false;
    // Every non-white pixel is sorted into inside (x<4) or outside.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (c.Pixel(x, y) != clWhite)
                (x < 4 ? inkInside : inkOutside) = true;
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkOutside);
    // Redrawn over the same spot with DT_NOCLIP, so ink now reaches past x=4.
    c.DrawText(QStringLiteral("WWWW"), r, DT_LEFT | DT_NOCLIP);
    inkOutside = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 4; x < 60; ++x)
            inkOutside = inkOutside || c.Pixel(x, y) != clWhite;
    EXPECT_TRUE(inkOutside);
}

TEST_F(CanvasTest, RecordingCanvasLogsCallsAndStillDraws)
{
    // A plain QImage painted through TRecordingCanvas, which both logs each call with the tools it
    // used and paints it.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    TRecordingCanvas c(&image);
    c.Pen.Color = clGray;
    c.Brush.Color = clRed;
    c.FillRect(TRect(0, 0, 2, 2));
    c.MoveTo(0, 3);
    c.LineTo(3, 3);
    c.Brush.Style = bsClear;
    c.Rectangle(0, 0, 4, 4);
    // The log and the image are checked only after Release.
    c.Release();
    // MoveTo draws nothing and logs no pen, a clear brush is logged as "clear", and colours appear
    // as $ followed by eight hex digits.
    EXPECT_EQ(c.Log, QStringList({
                         "FillRect(0,0,2,2) brush=$000000FF",
                         "MoveTo(0,3)",
                         "LineTo(3,3) pen=$00808080",
                         "Rectangle(0,0,4,4) pen=$00808080 brush=clear",
                     }));
    // (1,1) lies inside the red FillRect, and the clear-brush Rectangle leaves it alone.
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::red));
    // LineTo leaves out (3,3), so its gray comes from the corner of the rectangle's outline.
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(128, 128, 128));
}

TEST_F(CanvasTest, TextWithoutAntialiasingUsesOnlyTheFontColour)
{
    // Both modes run. With antialiasing, some pixels blend black and white; without it, every
    // pixel is one of the two.
    for (bool smooth : {true, false}) {
        TBitmap b(80, 20);
        TCanvas &c = b.Canvas();
        c.Font = TFont(QStringLiteral("DejaVu Sans"), 10, 0, clBlack);
        c.Brush.Style = bsClear;
        c.TextAntialiasing = smooth;
        TRect r(0, 0, 80, 20);
        c.DrawText(QStringLiteral("Smooth?"), r, DT_LEFT);
        bool blended = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                blended = blended || (c.Pixel(x, y) != clWhite && c.Pixel(x, y) != clBlack);
        EXPECT_EQ(blended, smooth);
    }
}

TEST_F(CanvasTest, HiddenPrefixesMeasureAsShownAndDrawNoUnderline)
{
    // What "&Name" shows with DT_HIDEPREFIX is "Name" itself: the same
    // width and the same pixels; the shown prefix underlines the N.
    const auto draw = [](const QString &text, unsigned flags) {
        // Each call gets a fresh white bitmap and returns a copy of its image after Release, so
        // two renderings can be compared with ==.
        TBitmap b(60, 20);
        b.Canvas().Brush.Color = clWhite;
        b.Canvas().FillRect(TRect(0, 0, 60, 20));
        b.Canvas().Brush.Style = bsClear;
        TRect r(2, 2, 58, 18);
        b.Canvas().DrawText(text, r, DT_SINGLELINE | flags);
        b.Canvas().Release();
        return b.Image().copy();
    };
    TBitmap m(10, 10);
    TRect hidden(0, 0, 1000, 255);
    // The rect starts at x=0, so the measured Right is the width itself, which must be that of
    // "Name" alone.
    m.Canvas().DrawText(QStringLiteral("&Name"), hidden, DT_CALCRECT | DT_HIDEPREFIX);
    EXPECT_EQ(hidden.Right, m.Canvas().TextWidth(QStringLiteral("Name")));
    EXPECT_EQ(draw(QStringLiteral("&Name"), DT_HIDEPREFIX), draw(QStringLiteral("Name"), DT_NOPREFIX));
    // Without a prefix flag the & underlines the N, so the image differs from plain "Name".
    EXPECT_NE(draw(QStringLiteral("&Name"), 0), draw(QStringLiteral("Name"), DT_NOPREFIX));
}

TEST_F(CanvasTest, StripesDrawnInTurnKeepTheirOwnColours)
{
    // Stripe sets of other sizes, directions and colours drawn in turn
    // (two alternating as a mirrored cell face does, then more sets than
    // the canvas keeps pictures of), each at its own place: every pixel as
    // its stripe says, a clNone stripe leaving what was there.
    struct Set {
        TRect rect;
        bool horizontal;
        std::vector<TColor> colors; // one per pixel column (row)
    };
    // Builds n colours from the index and shift, each channel kept in 0..255 by %, so sets and
    // indices differ in colour.
    const auto ramp = [](int n, int shift) {
        std::vector<TColor> colors;
        for (int i = 0; i < n; ++i)
            colors.push_back(TColorFromRGB((i * 37 + shift) % 256, (i * 11 + 2 * shift) % 256, shift % 256));
        return colors;
    };
    std::vector<Set> sets = {
        {TRect(0, 0, 12, 5), false, ramp(5, 1)}, {TRect(0, 0, 11, 4), false, ramp(4, 2)},
        {TRect(0, 0, 6, 7), true, ramp(6, 3)},   {TRect(0, 0, 12, 5), false, ramp(5, 4)},
        {TRect(0, 0, 9, 3), true, ramp(9, 5)},   {TRect(0, 0, 5, 6), false, ramp(6, 6)},
    };
    // One clNone stripe in set 4 must leave the earlier pixels showing.
    sets[4].colors[2] = clNone;
    // Sets 0 and 1 alternate first, then all six are drawn forwards and backwards, so each set is
    // drawn again after others.
    const int order[] = {0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
    TBitmap b(60, 60);
    TCanvas &c = b.Canvas();
    std::vector<TColor> expected(60 * 60, clWhite);
    int place = 0;
    for (const int k : order) {
        const Set &s = sets[static_cast<size_t>(k)];
        // x0 stays in 0..47 and y0 in 0..51. The widest set (12) and the tallest (7) therefore end
        // by 59 and 58, inside the 60 by 60 bitmap.
        const int x0 = (place * 13) % 48;
        const int y0 = (place * 7) % 52;
        ++place;
        const TRect at(x0, y0, x0 + s.rect.Width(), y0 + s.rect.Height());
        // When horizontal is true there is one colour per column, otherwise one per row, matching
        // the index the model loop below uses.
        c.FillStripes(at, s.horizontal, s.colors.data());
        for (int y = at.Top; y < at.Bottom; ++y)
            for (int x = at.Left; x < at.Right; ++x) {
                // The model of the pixels: later stripes overwrite earlier ones, except where the
                // colour is clNone.
                const TColor color = s.colors[static_cast<size_t>(s.horizontal ? x - at.Left : y - at.Top)];
                if (color != clNone)
                    expected[static_cast<size_t>(y * 60 + x)] = color;
            }
    }
    // Mismatches are counted, so one failure reports all wrong pixels at once.
    int wrong = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            wrong += c.Pixel(x, y) != expected[static_cast<size_t>(y * 60 + x)];
    EXPECT_EQ(wrong, 0);
}

TEST_F(CanvasTest, TextWidthsAnswerForTheTextsAsTheyAreNow)
{
    // More texts than the canvas keeps by address, measured again in
    // another order, and texts changed or replaced after being measured:
    // every width is the font's width of the characters as they are now.
    TBitmap b(10, 10);
    TCanvas &c = b.Canvas();
    c.Font = TFont(QStringLiteral("DejaVu Sans"), 10, 0, clBlack);
    // Reference widths come from QFontMetrics for the same font, using the bitmap's image as paint
    // device.
    const QFontMetrics metrics(c.Font.ToQFont(), const_cast<QImage *>(&b.Image()));
    std::vector<QString> texts;
    // 1500 distinct texts: 1 to 7 i's, then 0 to 4 W's, then the index, so no two are equal.
    for (int i = 0; i < 1500; ++i)
        texts.push_back(QString(1 + i % 7, QLatin1Char('i')) + QString(i % 5, QLatin1Char('W')) + QString::number(i));
    int wrong = 0;
    for (const QString &t : texts)
        wrong += c.TextWidth(t) != metrics.horizontalAdvance(t);
    // The same texts are measured again in reverse order.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        wrong += c.TextWidth(*it) != metrics.horizontalAdvance(*it);
    EXPECT_EQ(wrong, 0);

    QString cell = QStringLiteral("iii");
    // detach gives cell its own buffer, so the write below changes this string's characters in
    // place rather than making a new string.
    cell.detach();
    EXPECT_EQ(c.TextWidth(cell), metrics.horizontalAdvance(QStringLiteral("iii")));
    cell[0] = QLatin1Char('W'); // changed in place after it was measured
    // Same QString and buffer, but a new first character, so the width must be that of "Wii".
    EXPECT_EQ(c.TextWidth(cell), metrics.horizontalAdvance(QStringLiteral("Wii")));
    for (int i = 0; i < 50; ++i) {
        // A text freed and another made, maybe where the first one lay.
        QString made = QString(3, QLatin1Char(i % 2 ? 'W' : 'i'));
        EXPECT_EQ(c.TextWidth(made), metrics.horizontalAdvance(made)) << i;
    }
}
