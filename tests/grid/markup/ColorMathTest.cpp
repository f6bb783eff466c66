/*
 * Checks the colour helpers on values whose low three bytes hold red, green and blue from the low
 * byte up. A top byte of 0xFF marks a system colour index that is resolved to RGB, and kColorNone
 * passes through unchanged. The tests cover halving, brightening by a percentage with clamping and
 * rounding, gradient steps, and the hex text used in HTML.
 */
#include "grid/markup/ColorMath.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {
constexpr TColorValue kBtnFace = 0xFF00000F; // resolves to 240, 240, 240
}

TEST(ColorMath, ResolveSystemColours)
{
    EXPECT_TRUE(IsSystemColorValue(kBtnFace));
    EXPECT_FALSE(IsSystemColorValue(kColorNone));
    // Without the top marker byte the value is a plain RGB colour, even when it is white.
    EXPECT_FALSE(IsSystemColorValue(0x00FFFFFF));
    EXPECT_EQ(ColorValueToRGB(kBtnFace), 0xF0F0F0u);
    EXPECT_EQ(ColorValueToRGB(0xFF000005), 0xFFFFFFu); // window
    EXPECT_EQ(ColorValueToRGB(kColorNone), kColorNone);
    EXPECT_EQ(ColorValueToRGB(0x123456), 0x123456u);
}

TEST(ColorMath, HalveAndBrighten)
{
    // Halving truncates each channel: 255 gives 127 (0x7F), and the button face's 240 gives 120
    // (0x78), which shows that the system colour is resolved first.
    EXPECT_EQ(HalveColor(0xFFFFFF), 0x7F7F7Fu);
    EXPECT_EQ(HalveColor(kBtnFace), 0x787878u);
    struct Case { TColorValue color; int percent; TColorValue expected; };
    const Case cases[] = {
        {0x646464, 7, 0x6B6B6B},     // 100 -> 107
        {0x646464, -20, 0x505050},   // 100 -> 80
        {0x0000FA, 7, 0x0000FF},     // 250 -> 267.5: kept at 255, never wrapped dark
        {0x000000, 50, 0x000000},
        {0x32321E, 5, 0x343420},     // 30 -> 31.5 -> 32; 50 -> 52.5 -> 52 (halves to even)
        {0xFFFFFF, -200, 0x000000},  // never below 0
        {kBtnFace, 0, 0xF0F0F0},     // resolved
    };
    // On failure the colour prints in hex and the percent in decimal.
    for (const Case &c : cases)
        EXPECT_EQ(BrightenColor(c.color, c.percent), c.expected) << std::hex << c.color << " " << std::dec << c.percent;
}

TEST(ColorMath, GradientColour)
{
    EXPECT_EQ(GetGradientColor(0x000000, 0xFFFFFF, 0, 0, 10), 0x000000u);
    EXPECT_EQ(GetGradientColor(0x000000, 0xFFFFFF, 0, 10, 10), 0xFFFFFFu);
    // The midpoint of 0 and 255 is 127.5, which rounds up to 128, so the result is 0x808080.
    EXPECT_EQ(GetGradientColor(0x000000, 0xFFFFFF, 0, 5, 10), 0x808080u); // 127.5 -> 128
    EXPECT_EQ(GetGradientColor(0x0000FF, 0xFF0000, 0, 1, 4), 0x4000BFu);  // 255 - 63.75, 63.75
    // The position is not reduced by start.
    EXPECT_EQ(GetGradientColor(0x000000, 0x0000FF, 10, 5, 20), 0x000080u);
    // A to colour of clNone gives the from colour unresolved.
    EXPECT_EQ(GetGradientColor(kBtnFace, kColorNone, 0, 5, 10), kBtnFace);
    // Once the target is a real colour, the system source is resolved, so position 0 already gives
    // 240 in each channel.
    EXPECT_EQ(GetGradientColor(kBtnFace, 0x000000, 0, 0, 10), 0xF0F0F0u);
    // An empty span does not divide by zero.
    EXPECT_EQ(GetGradientColor(0x102030, 0xFFFFFF, 3, 7, 3), 0x102030u);
}

TEST(ColorMath, HtmlHex)
{
    EXPECT_EQ(ColorToHTMLHex(0x0080FF), QStringLiteral("FF8000"));
    EXPECT_EQ(ColorToHTMLHex(0x000000), QStringLiteral("000000"));
    EXPECT_EQ(ColorToHTMLHex(0xABCDEF), QStringLiteral("EFCDAB"));
    // The three low bytes are reversed without resolving, so the system value prints its index
    // bytes as the first pair.
    EXPECT_EQ(ColorToHTMLHex(kBtnFace), QStringLiteral("0F0000")); // not resolved
}
