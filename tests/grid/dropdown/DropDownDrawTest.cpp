#include "grid/dropdown/DropDownDraw.h"

#include "platform/graphics/Bitmap.h"

#include "tests/support/TestApp.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace grid;
using platform::clNone;
using platform::TBitmap;

namespace {

// 6 pixels per character, 10 high.
class FixedMetricsCanvas : public platform::TCanvas {
public:
    using TCanvas::TCanvas;
    platform::TSize TextExtent(const QString &text) const override { return platform::TSize(6 * int(text.size()), 10); }
};

} // namespace

TEST(DropDownGradient, EightyOneColumnsInEightyOverlappingBands)
{
    const TDropDownGradientPlan plan(0x000000, 0xFFFFFF, 80, TRect(0, 0, 81, 10), true);
    ASSERT_EQ(plan.Count(), 80);
    for (int i : {0, 1, 40, 79})
        EXPECT_EQ(plan.BandRect(i), TRect(i, 0, i + 2, 10)) << i;
    // One step short of the end colour: 255 * 79 / 80 = 251.8 -> 252.
    EXPECT_EQ(plan.BandColor(79), platform::TColorFromRGB(252, 252, 252));

    testsupport::App();
    TBitmap b(82, 3);
    DrawDropDownGradient(b.Canvas(), 0x000000, 0xFFFFFF, 80, TRect(0, 0, 81, 3), true);
    // Column i + 1 shows band i + 1 (drawn over band i's second column).
    EXPECT_EQ(b.Canvas().Pixel(0, 1), platform::TColor(0));
    EXPECT_EQ(b.Canvas().Pixel(40, 1), plan.BandColor(40));
    EXPECT_EQ(b.Canvas().Pixel(80, 1), plan.BandColor(79));
    EXPECT_EQ(b.Canvas().Pixel(81, 1), platform::clWhite); // nothing past the rectangle
    EXPECT_EQ(b.Canvas().Pen.Color, plan.BandColor(79)); // the last band's tools stay
}

TEST(DropDownGradient, ZeroStepsIsOneBandAndEqualColoursStayOneColour)
{
    const TDropDownGradientPlan zero(0x102030, 0xFFFFFF, 0, TRect(0, 0, 30, 10), false);
    ASSERT_EQ(zero.Count(), 1);
    EXPECT_EQ(zero.BandColor(0), 0x102030);
    EXPECT_EQ(zero.BandRect(0), TRect(0, 0, 30, 10));
    const TDropDownGradientPlan same(0x102030, 0x102030, 16, TRect(0, 0, 30, 40), false);
    for (int i = 0; i < same.Count(); ++i)
        EXPECT_EQ(same.BandColor(i), 0x102030);
}

// A band's colour is from + index * (to - from) / steps per channel,
// rounded half to even, worked out without dividing: checked against long
// division for every difference of a channel, falling and rising, at step
// counts whose reciprocal is not exact, at exact multiples (where a guess
// from the reciprocal lands just below the whole number), at halves, and
// at the largest indices worked out that way.
TEST(DropDownGradient, BandColoursRoundAsExactDivisionDoes)
{
    const auto exact = [](int from, int delta, int index, int steps) {
        const std::int64_t num = std::int64_t(index) * delta;
        std::int64_t q = num / steps;
        std::int64_t r = num % steps;
        if (r < 0) {
            r += steps;
            --q;
        }
        if (2 * r > steps || (2 * r == steps && (q & 1)))
            ++q;
        return int(from + q);
    };
    const int stepCounts[] = {1, 2, 3, 7, 10, 49, 64, 127, 128, 129, 255, 1000, 4099, 65535};
    int checked = 0;
    for (int steps : stepCounts) {
        std::vector<int> indices;
        for (int i = 0; i <= std::min(steps, 300); ++i)
            indices.push_back(i);
        for (int i : {steps / 2, steps - 1, 2 * steps, 3 * steps, 0x7FFFFF / steps * steps, 0x7FFFFE, 0x7FFFFF})
            indices.push_back(i);
        // Either side of the largest index divided by a reciprocal in
        // integers, where its numerator is largest.
        for (int i : {0xFFFE, 0xFFFF, 0x10000, 0xFFFF / steps * steps, 0xFFFF / steps * steps + steps / 2})
            indices.push_back(i);
        for (int delta = -255; delta <= 255; ++delta) {
            // Red falls or rises by delta; green and blue by other amounts.
            const int r0 = delta < 0 ? 255 : 0;
            const int g0 = 100, g1 = 100 + delta / 3;
            const int b0 = 255 - std::abs(delta), b1 = 255;
            const TDropDownGradientPlan plan(platform::TColorFromRGB(r0, g0, b0),
                                             platform::TColorFromRGB(r0 + delta, g1, b1),
                                             static_cast<quint16>(steps), TRect(0, 0, 30, 20), false);
            for (int index : indices) {
                const TColor expected = platform::TColorFromRGB(exact(r0, delta, index, steps),
                                                                exact(g0, g1 - g0, index, steps),
                                                                exact(b0, b1 - b0, index, steps));
                ASSERT_EQ(plan.BandColor(index), expected)
                    << "steps " << steps << ", delta " << delta << ", index " << index;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 900000);
}

// The colours worked out together are the colours one by one, clNone
// for a pixel no band reaches, at indices on both sides of the integer
// division's range and of the double's.
TEST(DropDownGradient, BandColoursTogetherAreTheColoursOneByOne)
{
    const std::vector<int> indices = {-1, 0, 1, 2, 7, 64, 127, 128, 300, -1, 0xFFFF, 0x10000, 0x7FFFFF, 0x800000,
                                      5, 5, -7};
    for (int steps : {1, 3, 128, 65535}) {
        for (auto [from, to] :
             {std::pair<TColor, TColor>{0xFCF2E8, 0x102030}, {0x000000, 0xFFFFFF}, {0xFF00FF, 0x00FF00}}) {
            const TDropDownGradientPlan plan(from, to, static_cast<quint16>(steps), TRect(0, 0, 64, 20), false);
            std::vector<TColor> out(indices.size(), 0x123456);
            plan.BandColors(indices.data(), indices.size(), out.data());
            for (size_t k = 0; k < indices.size(); ++k)
                EXPECT_EQ(out[k], indices[k] < 0 ? clNone : plan.BandColor(indices[k]))
                    << "steps " << steps << ", from " << std::hex << from << ", index " << std::dec << indices[k];
        }
    }
}

TEST(DropDownColours, BlendAndShiftTone)
{
    EXPECT_EQ(BlendColor(platform::clBtnFace, 0x000000, 100), platform::clBtnFace); // as given
    EXPECT_EQ(BlendColor(0x000000, platform::clBtnFace, 0), platform::clBtnFace);
    EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 50), 0x808080);
    EXPECT_EQ(BlendColor(0x0000FF, 0xFFFFFF, 20), platform::TColorFromRGB(255, 204, 204));

    struct Row {
        TColor color;
        int r, g, b;
        TColor expected;
    } rows[] = {
        {0xF5F0E1, -10, -10, 0, 0xF5D8CA},
        {0xF9D2B2, -10, -10, 0, 0xF9BDA0},
        {0x000000, 20, 0, 0, 0x000014},
        {0xFFFFFF, 10, 10, 10, 0xFFFFFF},
        {0x808080, -150, 0, 0, 0x808000},  // below black: stays black
        {0x000000, 300, -5, 0, 0x0000FF},  // above white: stays white
    };
    for (const Row &row : rows)
        EXPECT_EQ(ShiftColorTone(row.color, row.r, row.g, row.b), row.expected) << std::hex << row.color;
}

TEST(DropDownFrames, GradientFillOrPlainAndTheBorder)
{
    testsupport::App();
    TBitmap none(10, 6);
    DrawGradientFrame(&none.Canvas(), TRect(0, 0, 10, 6), clNone, clNone, 0x0000FF, 1, gdVertical);
    EXPECT_EQ(none.Canvas().Pixel(0, 0), 0x0000FF);
    EXPECT_EQ(none.Canvas().Pixel(5, 3), platform::clWhite); // no background
    TBitmap plain(10, 6);
    DrawGradientFrame(&plain.Canvas(), TRect(0, 0, 10, 6), 0x00FF00, clNone, clNone, 1, gdVertical);
    EXPECT_EQ(plain.Canvas().Pixel(0, 0), 0x00FF00);
    TBitmap vertical(10, 81);
    DrawGradientFrame(&vertical.Canvas(), TRect(0, 0, 10, 81), 0x000000, 0xFFFFFF, clNone, 0, gdVertical);
    EXPECT_EQ(vertical.Canvas().Pixel(5, 0), 0x000000);
    EXPECT_GT(vertical.Canvas().Pixel(5, 80) & 0xFF, 0xF0); // top to bottom
    EXPECT_EQ(vertical.Canvas().Pixel(9, 40), vertical.Canvas().Pixel(0, 40));
    DrawGradientFrame(nullptr, TRect(0, 0, 1, 1), 0, 0, 0, 1, gdVertical); // no canvas: nothing
}

TEST(DropDownText, SizesAndTruncation)
{
    QImage image(10, 10, QImage::Format_RGB32);
    FixedMetricsCanvas c(&image);
    platform::TPoint size(5, 5);
    GetTextSize(c, QString(), size);
    EXPECT_EQ(size, platform::TPoint(0, 0));
    GetTextSize(c, "abcd", size);
    EXPECT_EQ(size, platform::TPoint(24, 10));

    struct Row {
        const char *text;
        int maxWidth;
        bool ellipsis;
        const char *expected;
    } rows[] = {
        {"abcdef", 36, true, "abcdef"},  // fits
        {"abcdefg", 36, true, "ab..."},  // "abc..." is 36: not narrower
        {"abcdefg", 18, true, "abcdefg"}, // not even "..." fits: the whole text
        {"abcdefg", 20, false, "abc"},
        {"abcdefg", 1, false, ""},        // the shortest result without ellipsis
    };
    for (const Row &row : rows) {
        QString result;
        TruncateText(c, row.text, row.maxWidth, row.ellipsis, result);
        EXPECT_EQ(result, row.expected) << row.text << " " << row.maxWidth;
    }
    QString folded;
    CaseFoldText("abc", false, folded);
    EXPECT_EQ(folded, "ABC");
    CaseFoldText("abc", true, folded);
    EXPECT_EQ(folded, "abc");
}

TEST(DropDownText, TextAloneIsCentredTextAfterAnImageIsNot)
{
    testsupport::App();
    QImage image(100, 20, QImage::Format_RGB32);
    platform::TRecordingCanvas c(&image);
    DrawTextAndImage(&c, TRect(0, 0, 100, 20), "Caption", nullptr, -1);
    EXPECT_EQ(c.Log.last().section(' ', 0, 0).section(',', -1), "$8025)");
    platform::TCustomImageList images(16, 16);
    images.Add(QImage(16, 16, QImage::Format_ARGB32));
    c.Log.clear();
    DrawTextAndImage(&c, TRect(0, 0, 100, 20), "Caption", &images, 0);
    ASSERT_EQ(c.Log.size(), 2);
    EXPECT_EQ(c.Log.at(0), "DrawImage(4,2,16x16)");
    EXPECT_EQ(c.Log.at(1).section(" font", 0, 0), "DrawText(\"Caption\",24,0,100,20,$8024)");
}

TEST(DropDownBitmaps, TheTopLeftColourShowsAsTheGivenColour)
{
    testsupport::App();
    TBitmap glyph(4, 2);
    glyph.Canvas().SetPixel(1, 0, platform::clBlack);
    TBitmap b(6, 3);
    DrawTransparentBitmap(b.Canvas(), glyph, platform::clBlue, TRect(1, 1, 4, 3)); // 3 x 2 of it
    EXPECT_EQ(b.Canvas().Pixel(1, 1), platform::clBlue);
    EXPECT_EQ(b.Canvas().Pixel(2, 1), platform::clBlack);
    EXPECT_EQ(b.Canvas().Pixel(3, 2), platform::clBlue);
    EXPECT_EQ(b.Canvas().Pixel(4, 1), platform::clWhite); // the rectangle's size, not the bitmap's
}

TEST(DropDownScreenshots, GradientsAndFrames)
{
    testsupport::App();
    TBitmap sheet(340, 100);
    DrawDropDownGradient(sheet.Canvas(), 0xFFFFFF, 0xD0A070, 80, TRect(10, 10, 160, 32), false);
    DrawDropDownGradient(sheet.Canvas(), 0xFFFFFF, 0xD0A070, 80, TRect(170, 10, 330, 32), true);
    DrawGradientFrame(&sheet.Canvas(), TRect(10, 42, 90, 64), 0xF5F0E1, 0xF9D2B2, 0x808080, 1, gdVertical);
    DrawGradientFrame(&sheet.Canvas(), TRect(100, 42, 180, 64), 0xF5D8CA, clNone, 0x800000, 1, gdVertical);
    DrawGradientFrame(&sheet.Canvas(), TRect(190, 42, 330, 64), 0xC0C0C0, 0xFFFFFF, 0x000000, 2, gdHorizontal);
    sheet.Canvas().Font = platform::TFont("DejaVu Sans", 8, 0, platform::clBlack);
    sheet.Canvas().Brush.Style = platform::bsClear;
    DrawTextAndImage(&sheet.Canvas(), TRect(10, 70, 90, 92), "OK", nullptr, -1);
    DrawTextAndImage(&sheet.Canvas(), TRect(100, 70, 160, 92), "A long caption", nullptr, -1);
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(sheet.Image().scaled(680, 200).save(dir + "/dropdown-gradients.png"));
}
