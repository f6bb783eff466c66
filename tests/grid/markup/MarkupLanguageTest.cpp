/*
 * Checks the markup helpers: colour names and hex codes turned into colour values, leading-integer
 * reading, ASCII-only case-insensitive search and replace, the rewriting of hash tags and line
 * breaks, and the highlight colours kept between calls. Colour values keep red in the low byte,
 * and system colours carry 0xFF in the top byte.
 */
#include "grid/markup/MarkupLanguage.h"

#include "tests/support/QtPrinters.h"

#include "platform/core/TextCase.h"

#include <gtest/gtest.h>

#include <limits>

using namespace grid;

TEST(ColorNames, PlainThenSystemThenBlack)
{
    struct Case { const char *name; TColorValue value; };
    // Names must be lower case with the "cl" prefix. Any other spelling, and the empty name, gives
    // 0, the same value as black.
    const Case cases[] = {
        {"clred", 0x0000FF},         {"clblue", 0xFF0000},         {"clnavy", 0x800000},
        {"clmaroon", 0x000080},      {"clsilver", 0xC0C0C0},       {"clwhite", 0xFFFFFF},
        {"clblack", 0x000000},       {"clbackground", 0xFF000001}, {"clbtnface", 0xFF00000F},
        {"cl3ddkshadow", 0xFF000015}, {"clinfobk", 0xFF000018},     {"clinactivecaptiontext", 0xFF000013},
        {"clRed", 0},                {"red", 0},                   {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorNameToColor(QString::fromUtf8(c.name)), c.value) << c.name;
}

TEST(HexColors, RedGreenBlueIntoTheLowBytes)
{
    // Red comes first in the text but lands in the low byte, so #FF8000 becomes 0x0080FF.
    EXPECT_EQ(HexToColor(QStringLiteral("#FF8000")), 0x0080FFu);
    EXPECT_EQ(HexToColor(QStringLiteral("#000000")), 0u);
    // Markup upper-cases FONT values first, so lower-case digits give the same colour.
    EXPECT_EQ(HexToColor(platform::AnsiUpperCase(QStringLiteral("#ff80a0"))), HexToColor(QStringLiteral("#FF80A0")));
    // Garbage stays an RGB value (never a system colour or clNone).
    EXPECT_EQ(HexToColor(QStringLiteral("#zzzzzz")) & 0xFF000000u, 0u);
    // A code too short for three colour bytes gives 0.
    EXPECT_EQ(HexToColor(QStringLiteral("#F")), 0u);
    EXPECT_EQ(HexByteValue(QStringLiteral("7F")), 127);
    // HexByteValue wants two digits: "7F" gives 127, while a single digit gives 0.
    EXPECT_EQ(HexByteValue(QStringLiteral("A")), 0);
    EXPECT_EQ(HexByteValue(QStringLiteral("00")), 0);
}

TEST(LeadingInt, ReadsUntilTheFirstOtherCharacterAndSaturates)
{
    struct Case { const char *text; int value; };
    // LeadingInt skips leading blanks, takes a sign, reads "$", "0x" or "x" as a hex prefix, and
    // stops at the first other character. A prefix with no digits gives 0, and values beyond int
    // clamp to its limits.
    const Case cases[] = {
        {"12px", 12}, {" -5", -5},      {"+7", 7},       {"$1F", 31},   {"0x10", 16},
        {"x10", 16},  {"abc", 0},       {"", 0},         {"0xg", 0},    {"25%", 25},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LeadingInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NoCaseSearch, AsciiLettersOnly)
{
    // PosNoCase answers a 1-based position, or 0 when absent. Only ASCII letters fold, so an
    // accented capital is not found.
    EXPECT_EQ(PosNoCase(QStringLiteral("<br>"), QStringLiteral("a<BR>")), 2);
    EXPECT_EQ(PosNoCase(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(PosNoCase(QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xC3\x89")), 0);
    QString text = QStringLiteral("a &AMP; b &amp;");
    // Only the first match, in any case, is replaced; the later lower-case "&amp;" stays.
    EXPECT_TRUE(ReplaceFirstNoCase(QStringLiteral("&amp;"), QStringLiteral("&&"), text));
    EXPECT_EQ(text, QStringLiteral("a && b &amp;"));
    EXPECT_FALSE(ReplaceFirstNoCase(QStringLiteral("&quot;"), QStringLiteral("\""), text));
}

TEST(MarkupPreparation, HashTagsAndLineBreaks)
{
    // "<#b>" loses its brackets and leaves "#b". An unclosed "<#x" still loses its '<', and other
    // tags are left alone.
    EXPECT_EQ(UnwrapHashTags(QStringLiteral("a<#b>c")), QStringLiteral("a#bc"));
    EXPECT_EQ(UnwrapHashTags(QStringLiteral("<#1> and <#2>")), QStringLiteral("#1 and #2"));
    EXPECT_EQ(UnwrapHashTags(QStringLiteral("<#x")), QStringLiteral("#x"));
    EXPECT_EQ(UnwrapHashTags(QStringLiteral("<b>x</b>")), QStringLiteral("<b>x</b>"));
    // With the flag, "\r\n" and a lone "\r" each become "<BR>" while a lone "\n" is dropped;
    // without it, all three vanish.
    EXPECT_EQ(LineBreaksToMarkup(QStringLiteral("a\r\nb\nc\r"), true), QStringLiteral("a<BR>bc<BR>"));
    EXPECT_EQ(LineBreaksToMarkup(QStringLiteral("a\r\nb\nc\r"), false), QStringLiteral("abc"));
}

TEST(HighlightColors, SystemColoursUntilSet)
{
    // Before any set call, both highlight colours are system values.
    EXPECT_EQ(MarkupHighlightColor(), 0xFF00000Du);
    EXPECT_EQ(MarkupHighlightTextColor(), 0xFF00000Eu);
    SetMarkupHighlightColors(0x00FFFF, 0x000000);
    EXPECT_EQ(MarkupHighlightColor(), 0x00FFFFu);
    EXPECT_EQ(MarkupHighlightTextColor(), 0u);
    // Puts the starting system values back, so later tests in the same process see the unset
    // state.
    SetMarkupHighlightColors(0xFF00000D, 0xFF00000E);
}
