/*
 * Checks the platform's TColor, TFont and TRect against their Qt counterparts, and FillWords
 * writing a run of 32-bit words. A TColor keeps red in its low byte, system colours resolve to
 * fixed RGB values through ColorToRGB, and clNone and clDefault map to invalid QColors. TRect's
 * right and bottom edges are exclusive, while QRect reports its last pixel inside.
 */
#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelFill.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(Graphics, ColorLayoutIsRedInTheLowByte)
{
    // Each row pairs a colour with its expected channels: 0xAD5C01 gives red 0x01, green 0x5C and
    // blue 0xAD, and the system colours clBtnFace, clWindow and clWindowText resolve to fixed RGB
    // values.
    struct Row { TColor color; int r, g, b; };
    const Row rows[] = {
        {0xAD5C01, 0x01, 0x5C, 0xAD},
        {clYellow, 255, 255, 0},
        {clGray, 128, 128, 128},
        {TColorFromRGB(1, 92, 173), 1, 92, 173},
        {clBtnFace, 0xF0, 0xF0, 0xF0},
        {clWindow, 255, 255, 255},
        {clWindowText, 0, 0, 0},
    };
    for (const Row &row : rows) {
        const QColor c = ColorToQColor(row.color);
        EXPECT_EQ(c.red(), row.r) << std::hex << row.color;
        EXPECT_EQ(c.green(), row.g) << std::hex << row.color;
        EXPECT_EQ(c.blue(), row.b) << std::hex << row.color;
        // Converting to QColor and back gives the resolved RGB value, not the original
        // system-colour code.
        EXPECT_EQ(ColorToRGB(row.color), QColorToColor(c)) << std::hex << row.color;
    }
}

TEST(Graphics, SpecialValues)
{
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0xFF00000Fu);
    // clNone and clDefault have no colour, so they give invalid QColors, and ColorToRGB passes
    // clNone through unchanged.
    EXPECT_FALSE(ColorToQColor(clNone).isValid());
    EXPECT_FALSE(ColorToQColor(clDefault).isValid());
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    // An index past the fixed table is black, never garbage.
    EXPECT_EQ(ColorToRGB(SystemColor(0xEE)), clBlack);
}

TEST(Graphics, FontToQFont)
{
    const TFont font(QStringLiteral("Verdana"), 14, fsBold | fsItalic, clWhite);
    const QFont q = font.ToQFont();
    EXPECT_EQ(q.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(q.pointSize(), 14);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_FALSE(q.underline());
    EXPECT_EQ(font.Color(), clWhite);
}

TEST(Graphics, RectRightAndBottomAreExclusive)
{
    // Width is 12 − 2 = 10 and height 8 − 3 = 5; as a QRect of width 10 starting at x = 2, the
    // last pixel inside is 2 + 10 − 1 = 11.
    const TRect r{2, 3, 12, 8};
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 5);
    const QRect q = ToQRect(r);
    EXPECT_EQ(q, QRect(2, 3, 10, 5));
    EXPECT_EQ(q.right(), 11); // Qt's right() is the last pixel inside
    EXPECT_EQ(TRectFromQRect(q), r);
}

// A fill writes exactly its run, whatever its length and alignment: short
// runs are written in place, long ones through the C library.
TEST(PixelFillTest, WritesExactlyTheRun)
{
    for (int offset = 0; offset < 4; ++offset) {
        for (int count : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 100, 257}) {
            // Every run is surrounded by guard words holding 0x11111111, eight after it and offset
            // before it, so a write before or past the run shows up; offsets 0 to 3 shift the
            // start, and the counts include 0 and sizes on either side of 4, 8, 16 and 32.
            std::vector<quint32> pixels(size_t(offset + count + 8), 0x11111111u);
            platform::FillWords(pixels.data() + offset, count, 0xFF336699u);
            for (int i = 0; i < int(pixels.size()); ++i) {
                const bool inRun = i >= offset && i < offset + count;
                ASSERT_EQ(pixels[size_t(i)], inRun ? 0xFF336699u : 0x11111111u)
                    << "offset " << offset << ", count " << count << ", pixel " << i;
            }
        }
    }
}
