// The arithmetic of the grid's satellite windows, without widgets: the
// glow's kernel, blur, mask and merge; the slim strips' thumb and scrolling;
// the footer template; the balloon text cuts; the hint placement.

#include "grid/core/satellite/FocusGlow.h"
#include "grid/core/satellite/HTMLHintWindow.h"
#include "grid/core/satellite/SatelliteText.h"
#include "grid/core/satellite/SlimScroll.h"

#include "platform/core/SysUtils.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TBitmap;
using platform::TRect;

namespace {

quint32 Pixel(TBitmap &b, int x, int y) { return reinterpret_cast<const quint32 *>(b.ScanLine(y))[x]; }
int Red(quint32 p) { return (p >> 16) & 0xFF; }

TBitmap *Filled24(int w, int h, quint32 rgb)
{
    auto *b = new TBitmap;
    b->SetPixelFormat(platform::pf24bit);
    b->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<quint32 *>(b->ScanLine(y))[x] = 0xFF000000u | rgb;
    return b;
}

} // namespace

// ---- the kernel

TEST(GaussKernel, HalfWidthByRadius)
{
    struct Row {
        double radius;
        int taps;
    };
    // Radius 3 leaves out the two outermost taps on each side; the first
    // pair always goes (the tail starts at nothing), so a wide radius keeps
    // 19; a narrow one keeps the minimum of three.
    for (const Row &row : {Row{3.0, 17}, Row{10.0, 19}, Row{0.5, 3}}) {
        const TGaussKernel k = MakeGaussKernel(row.radius);
        EXPECT_EQ(k.Taps(), row.taps) << "radius " << row.radius;
        float sum = 0;
        for (float w : k.Weight)
            sum += w;
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << "radius " << row.radius;
        EXPECT_FLOAT_EQ(k.Weight[10 - k.HalfWidth], k.Weight[10 + k.HalfWidth]);
        if (k.HalfWidth < 10) {
            EXPECT_EQ(k.Weight[10 + k.HalfWidth + 1], 0.0f);
        }
    }
}

TEST(GaussKernel, WhiteStaysWhiteAndBlackStaysBlack)
{
    const TGaussKernel k = MakeGaussKernel(3.0);
    // A run whose blurred value is 255.0 (up to the weights' rounding)
    // keeps 255, not 254.
    std::vector<quint32> white(40, 0xFFFFFFFFu);
    BlurLine(k, white.data(), int(white.size()));
    for (quint32 p : white)
        EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
    std::vector<quint32> black(40, 0xFF000000u);
    BlurLine(k, black.data(), int(black.size()));
    for (quint32 p : black)
        EXPECT_EQ(p & 0xFFFFFF, 0u);
}

TEST(GaussKernel, StepIsSmoothedSymmetrically)
{
    const TGaussKernel k = MakeGaussKernel(3.0);
    std::vector<quint32> line(41, 0);
    line[20] = 0x00FF0000u; // one red pixel
    BlurLine(k, line.data(), int(line.size()));
    EXPECT_GT(Red(line[20]), 0);
    EXPECT_LT(Red(line[20]), 255);
    for (int d = 1; d <= 8; ++d)
        EXPECT_EQ(Red(line[20 - d]), Red(line[20 + d])) << d;
    EXPECT_EQ(Red(line[20 + 9]), 0); // beyond the 8-tap half width
    EXPECT_EQ(line[20] & 0xFFFF, 0u); // the other channels stay
}

// ---- blur and mask

TEST(BlurBitmap, RefusesAnythingButTwentyFourBits)
{
    for (platform::TPixelFormat format : {platform::pfDevice, platform::pf32bit}) {
        TBitmap b;
        b.SetPixelFormat(format);
        b.SetSize(30, 30);
        b.Canvas().Brush.Color = platform::clWhite;
        b.Canvas().FillRect(TRect(10, 10, 20, 20));
        const QImage before = b.Image().copy();
        try {
            BlurBitmap(b, 3.0);
            ADD_FAILURE() << "no exception for format " << format;
        } catch (const platform::Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Blur only works for 24-bit bitmaps"));
        }
        EXPECT_EQ(b.Image(), before) << "format " << format;
    }
}

TEST(BlurBitmap, MiddleLinesCopyLineFifteen)
{
    std::unique_ptr<TBitmap> b(Filled24(60, 60, 0));
    // A white bar near the left edge crossing every row, as a frame mask
    // has: the blur spreads it; the rows and columns between the blurred
    // bands equal row and column 15.
    for (int y = 0; y < 60; ++y)
        for (int x = 5; x < 9; ++x)
            reinterpret_cast<quint32 *>(b->ScanLine(y))[x] = 0xFFFFFFFFu;
    BlurBitmap(*b, 3.0);
    for (int y = 21; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(Pixel(*b, x, y) & 0xFFFFFF, Pixel(*b, x, 15) & 0xFFFFFF) << x << "," << y;
    for (int y = 0; y < 60; ++y)
        for (int x = 21; x < 40; ++x)
            ASSERT_EQ(Pixel(*b, x, y) & 0xFFFFFF, Pixel(*b, 15, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_GT(Red(Pixel(*b, 3, 30)), 0);   // spread to the left
    EXPECT_GT(Red(Pixel(*b, 10, 30)), 0);  // and to the right
    EXPECT_LT(Red(Pixel(*b, 6, 30)), 255); // softened in the middle
    EXPECT_EQ(Red(Pixel(*b, 3, 30)), Red(Pixel(*b, 10, 30)));
}

TEST(MakeShadowMask, OutlineOrFilledAndBlurred)
{
    TBitmap outline;
    MakeShadowMask(outline, 60, 40, 4, 5, 0);
    EXPECT_EQ(outline.PixelFormat(), platform::pf24bit);
    EXPECT_EQ(outline.Width(), 60);
    EXPECT_EQ(Red(Pixel(outline, 0, 0)), 0);       // outside the frame
    EXPECT_EQ(Red(Pixel(outline, 30, 4)), 255);     // on the top edge (c + 2 = 4)
    EXPECT_EQ(Red(Pixel(outline, 30, 20)), 0);      // inside the outline
    TBitmap filled;
    MakeShadowMask(filled, 60, 40, 0, 5, 0);
    EXPECT_EQ(Red(Pixel(filled, 30, 20)), 255);
    TBitmap soft;
    MakeShadowMask(soft, 60, 40, 4, 5, 3.0);
    const int edge = Red(Pixel(soft, 30, 1));
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

// ---- the alpha mask

TEST(GridAlphaMask, MergeScalesColoursByTheMasksRed)
{
    struct Row {
        quint32 mask;
        int alpha, blue, green, red;
    };
    // $FDD397: red 151, green 211, blue 253.
    const quint32 fill = 0x97D3FD;
    for (const Row &row : {Row{0x808080, 128, 127, 106, 76}, Row{0xFFFFFF, 255, 253, 211, 151},
                           Row{0x000000, 0, 0, 0, 0}, Row{0x400000, 64, 63, 53, 38}}) {
        std::unique_ptr<TBitmap> mask(Filled24(3, 2, row.mask));
        std::unique_ptr<TBitmap> colours(Filled24(3, 2, fill));
        TGridAlphaMask merged;
        merged.MergeMask(*mask, *colours, 0xFDD397);
        ASSERT_EQ(merged.Width(), 3);
        ASSERT_EQ(merged.Height(), 2);
        const quint32 p = Pixel(merged, 2, 1);
        EXPECT_EQ(int(p >> 24), row.alpha) << std::hex << row.mask;
        EXPECT_EQ(int(p & 0xFF), row.blue) << std::hex << row.mask;
        EXPECT_EQ(int((p >> 8) & 0xFF), row.green) << std::hex << row.mask;
        EXPECT_EQ(int((p >> 16) & 0xFF), row.red) << std::hex << row.mask;
    }
}

TEST(GridAlphaMask, MergeIgnoresThirtyTwoBitSourceAndShortMask)
{
    std::unique_ptr<TBitmap> mask(Filled24(4, 4, 0x808080));
    TBitmap source32;
    source32.SetPixelFormat(platform::pf32bit);
    source32.SetSize(4, 4);
    TGridAlphaMask merged;
    merged.SetSize(2, 2);
    merged.MergeMask(*mask, source32, 0);
    EXPECT_EQ(merged.Width(), 2);
    // A mask smaller than the colours would be read past its end.
    std::unique_ptr<TBitmap> small(Filled24(2, 2, 0x808080));
    std::unique_ptr<TBitmap> colours(Filled24(4, 4, 0xFFFFFF));
    merged.MergeMask(*small, *colours, 0);
    EXPECT_EQ(merged.Width(), 2);
}

TEST(GridAlphaMask, AssignCopiesOpacityAndPixels)
{
    std::unique_ptr<TBitmap> mask(Filled24(3, 3, 0x808080));
    std::unique_ptr<TBitmap> colours(Filled24(3, 3, 0x97D3FD));
    TGridAlphaMask a;
    a.MergeMask(*mask, *colours, 0);
    a.SetOpacity(230);
    TGridAlphaMask b;
    b.SetSize(3, 3);
    b.Assign(a);
    EXPECT_EQ(b.Opacity(), 230);
    EXPECT_EQ(Pixel(b, 1, 1), Pixel(a, 1, 1));
    EXPECT_EQ(b.PixelFormat(), platform::pf32bit);
    TGridAlphaMask c;
    c.Assign(*colours);
    EXPECT_EQ(c.PixelFormat(), platform::pf32bit);
    EXPECT_EQ(c.Width(), 3);
}

TEST(FocusGlow, GeometryFramesTheCell)
{
    const TFocusGlowGeometry g = FocusGlowGeometry(platform::Bounds(100, 200, 50, 20));
    EXPECT_EQ(g.Window, platform::Bounds(96, 196, 59, 29));
    EXPECT_TRUE(g.Shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(g.Shape.contains(QPoint(3, 10)));
    EXPECT_FALSE(g.Shape.contains(QPoint(4, 4)));   // the cell shows through
    EXPECT_FALSE(g.Shape.contains(QPoint(53, 23))); // its last pixel
    EXPECT_TRUE(g.Shape.contains(QPoint(54, 10)));  // 5 pixels on the right
    TGridAlphaMask glow;
    MakeFocusGlow(glow, 59, 29);
    EXPECT_EQ(glow.Opacity(), 230);
    EXPECT_EQ(glow.Width(), 59);
    EXPECT_GT(Pixel(glow, 29, 4) >> 24, 100u); // on the frame line
}

// ---- slim strips

TEST(SlimScroll, ThumbGeometry)
{
    struct Row {
        const char *name;
        TSlimScrollMetrics m;
        bool shown;
        int pos, size;
    };
    const Row rows[] = {
        // length, fixed size, footer, count, fixed count, visible, first, first size
        {"all rows fit", {200, 20, 0, 8, 1, 9, 1, 20}, false, 0, 0},
        {"1000 rows, 10 visible", {220, 20, 0, 1000, 1, 10, 1, 20}, true, 20, 20},
        {"middle", {220, 20, 0, 101, 1, 10, 51, 20}, true, 120, 20},
        {"large page", {220, 20, 0, 21, 1, 10, 1, 20}, true, 20, 95},
        {"end clamps to length", {220, 20, 0, 1000, 1, 10, 990, 20}, true, 200, 20},
        {"footer shortens track", {220, 20, 40, 21, 1, 10, 11, 20}, true, 100, 76},
        {"no rows", {220, 0, 0, 0, 0, 0, 0, 0}, false, 0, 0},
        {"only fixed rows", {220, 20, 0, 1, 1, 0, 1, 20}, false, 0, 0},
        {"strip no longer than row 0", {20, 20, 0, 100, 1, 1, 1, 20}, false, 0, 0},
    };
    for (const Row &row : rows) {
        const TSlimThumb t = SlimThumb(row.m);
        EXPECT_EQ(t.Shown, row.shown) << row.name;
        if (row.shown) {
            EXPECT_EQ(t.Pos, row.pos) << row.name;
            EXPECT_EQ(t.Size, row.size) << row.name;
        }
    }
}

TEST(SlimScroll, PressesPageAndDragsReachTheLastPage)
{
    TSlimScrollMetrics m{220, 20, 0, 1000, 1, 10, 1, 20};
    EXPECT_EQ(SlimPressTarget(m, 100), 11); // after the thumb: a page on
    EXPECT_EQ(SlimPressTarget(m, 25), 1);   // on the thumb
    const TSlimScrollMetrics near{220, 20, 0, 21, 1, 10, 8, 20}; // thumb at 90..185
    EXPECT_EQ(SlimPressTarget(near, 219), 11); // never past the last page
    EXPECT_EQ(SlimPressTarget(near, 89), 1);
    m.First = 5;
    EXPECT_EQ(SlimPressTarget(m, 0), 1); // never before the fixed rows
    // A drag from the thumb to the strip's end shows the last page.
    m.First = 1;
    EXPECT_EQ(SlimDragTarget(m, 1, 20, 220), 990);
    EXPECT_EQ(SlimDragTarget(m, 1, 25, -500), 1);
    EXPECT_EQ(SlimDragTarget(m, 1, 25, 45), 1 + 100);
    // Nothing to scroll: presses and drags change nothing (and divide by
    // nothing).
    const TSlimScrollMetrics none{20, 20, 0, 100, 1, 1, 7, 20};
    EXPECT_EQ(SlimPressTarget(none, 0), 7);
    EXPECT_EQ(SlimDragTarget(none, 7, 0, 100), 7);
    const TSlimScrollMetrics empty{200, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SlimDragTarget(empty, 0, 0, 100), 0);
}

// ---- texts

TEST(FooterTemplate, Expansion)
{
    struct Row {
        const char *tmpl;
        const char *expected;
    };
    const auto cell = [](int col) { return col == 2 ? QStringLiteral("17") : QStringLiteral("c%1").arg(col); };
    const Row rows[] = {
        {"Total: <#2> pieces", "Total: 17 pieces"},
        {"<#0>/<#1>", "c0/c1"},
        {"A<#x>B", "AB"},            // not a number: the tag goes
        {"A<#9>B", "AB"},            // outside the grid: nothing
        {"A<#-1>B", "AB"},
        {"A<#2", "A"},               // unterminated: the expansion ends
        {"A<#2>B<#1", "A17B"},
        {"plain", "plain"},
        {"", ""},
        {"<#2><#2>", "1717"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ExpandFooterTemplate(QString::fromUtf8(row.tmpl), 5, cell), QString::fromUtf8(row.expected))
            << row.tmpl;
}

TEST(BalloonText, TabsLeadingBreaksAndCut)
{
    EXPECT_EQ(BalloonText(QStringLiteral("\r\n\t a\tb")), QStringLiteral("a b"));
    const QString five = QString(5000, QLatin1Char('x'));
    const QString cut = BalloonText(five);
    EXPECT_EQ(cut.size(), 2048);
    EXPECT_EQ(cut.left(2045), five.left(2045));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_EQ(BalloonText(QString(2048, QLatin1Char('y'))).size(), 2048); // exactly the limit stays whole
    // A surrogate pair across the cut moves the cut back one character.
    QString pairs = QString(2044, QLatin1Char('z')) + QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600");
    const QString cutPairs = BalloonText(pairs);
    EXPECT_EQ(cutPairs, QString(2044, QLatin1Char('z')) + QStringLiteral("..."));
    EXPECT_FALSE(cutPairs.at(cutPairs.size() - 4).isHighSurrogate());
    EXPECT_EQ(BalloonTitle(QString(150, QLatin1Char('t'))), QString(97, QLatin1Char('t')) + QStringLiteral("..."));
    EXPECT_EQ(BalloonTitle(QStringLiteral(" ")), QStringLiteral(" "));
}

TEST(HintPlacement, KeptTwoPixelsInsideTheScreen)
{
    const TRect screen(0, 0, 1024, 768);
    struct Row {
        TRect in, out;
    };
    for (const Row &row : {Row{platform::Bounds(1000, 100, 80, 20), platform::Bounds(942, 100, 80, 20)},
                           Row{platform::Bounds(100, 760, 80, 20), platform::Bounds(100, 746, 80, 20)},
                           Row{platform::Bounds(1000, 760, 80, 20), platform::Bounds(942, 746, 80, 20)},
                           Row{platform::Bounds(100, 100, 80, 20), platform::Bounds(100, 100, 80, 20)}})
        EXPECT_EQ(KeepHintOnScreen(row.in, screen), row.out);
}
