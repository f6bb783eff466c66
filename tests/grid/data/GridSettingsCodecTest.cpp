// The saved-settings texts without a grid: column-state strings taken only
// whole, and the visual-properties reader's conversions.

#include "grid/data/GridSettingsCodec.h"

#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Four fields joined by "#" (count, widths, order, visibility as 1 or 0), each list joined by ",",
// and every list has Count items.
TEST(GridSettingsCodec, ColumnStatesRoundTrip)
{
    TColumnStates s;
    s.Count = 3;
    s.Widths = {64, 80, 50};
    s.Order = {0, 1, 2};
    s.Visible = {true, true, true};
    EXPECT_EQ(ColumnStatesToText(s), QStringLiteral("3#64,80,50#0,1,2#1,1,1"));
    // The parser returns an optional, and the order and visibility come back exactly as written,
    // even when they are not the identity.
    const auto back = ParseColumnStates(QStringLiteral("3#64,80,50#2,0,1#1,0,1"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Count, 3);
    EXPECT_EQ(back->Order, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(back->Visible, (std::vector<bool>{true, false, true}));
    // An empty order field is accepted while the widths and visibility fields still hold Count
    // items each.
    EXPECT_TRUE(ParseColumnStates(QStringLiteral("2#10,20##1,1")).has_value()) << "an empty order keeps the order";
    // A zero count is accepted with all three lists empty.
    EXPECT_TRUE(ParseColumnStates(QStringLiteral("0###")).has_value());
}

TEST(GridSettingsCodec, MalformedColumnStatesAreRefused)
{
    // Each string must be refused as a whole: a single bad field or a wrong item count gives no
    // value at all, never a partly filled state.
    const char *bad[] = {
        "3",                        // no "#"
        "3#64,80,50#0,1,2",         // three fields
        "3#64,80,50#0,1,2#1,1,1#x", // five
        "x#64,80,50#0,1,2#1,1,1",   // count no number
        "-1#####",                  //
        "3#64,80#0,1,2#1,1,1",      // too few widths
        "3#64,x,50#0,1,2#1,1,1",    // a width no number
        "3#64,-8,50#0,1,2#1,1,1",   // a negative width
        "3#64,80,50#0,1,1#1,1,1",   // an order that is no permutation
        "3#64,80,50#0,1,3#1,1,1",   //
        "3#64,80,50#0,1#1,1,1",     //
        "3#64,80,50#0,1,2#1,1",     // too few visibility items
        "3#64,80,50#0,1,2#1,2,1",   // a visibility that is not 0 or 1
        "99999#1#0#1",              // beyond the file limits
    };
    // The failing text is streamed into the message, so a regression names the exact string that
    // was wrongly accepted.
    for (const char *b : bad)
        EXPECT_FALSE(ParseColumnStates(QString::fromLatin1(b)).has_value()) << b;
}

TEST(GridSettingsCodec, VisualPropertiesConvert)
{
    // The reader takes CRLF-ended "key=value" lines, and lookups ignore case ("a" finds "A",
    // "Font.Style" finds "font.style").
    const TVisualPropsReader r(QStringLiteral("URLShow=True\r\nA=TRUE\r\nB=1\r\nC=yes\r\nfont.style=fsItalic,fsBold\r\n"
                                              "E=\r\nCol=clRed\r\nHex=$00C0FFEE\r\nDec=255\r\nBadCol=red\r\n"
                                              "Int=12\r\nBadInt=12x\r\nLook=GLXP\r\nName=Courier New\r\nurlshow=false\r\n"));
    // "urlshow=false" comes later with the same key in another case, so this checks that the
    // earlier line wins.
    EXPECT_TRUE(r.Bool(QStringLiteral("URLShow"))) << "the first of equal keys counts";
    EXPECT_TRUE(r.Bool(QStringLiteral("a")));
    // Only "True", in any case, reads as true; "1" and "yes" give false rather than an error.
    EXPECT_FALSE(r.Bool(QStringLiteral("B")));
    EXPECT_FALSE(r.Bool(QStringLiteral("C")));
    // The style names may come in any order, since they are OR-ed into one flag set.
    EXPECT_EQ(r.FontStyle(QStringLiteral("Font.Style")), platform::TFontStyles(platform::fsBold | platform::fsItalic));
    // An empty value means no styles and, for a colour, clNone; a missing colour key gives clNone
    // too instead of throwing.
    EXPECT_EQ(r.FontStyle(QStringLiteral("E")), 0u);
    EXPECT_EQ(r.Color(QStringLiteral("E")), platform::clNone);
    EXPECT_EQ(r.Color(QStringLiteral("Missing")), platform::clNone);
    // A colour may be given as a named constant, as "$" followed by hex digits, or as a plain
    // decimal number.
    EXPECT_EQ(r.Color(QStringLiteral("Col")), platform::clRed);
    EXPECT_EQ(r.Color(QStringLiteral("Hex")), platform::TColor(0x00C0FFEE));
    EXPECT_EQ(r.Color(QStringLiteral("Dec")), platform::TColor(255));
    // An unknown colour name throws rather than falling back to clNone.
    EXPECT_THROW(r.Color(QStringLiteral("BadCol")), platform::EConvertError);
    EXPECT_EQ(r.Int(QStringLiteral("Int")), 12);
    EXPECT_THROW(r.Int(QStringLiteral("BadInt")), platform::EConvertError);
    // Unlike Color, Int throws on a missing key as well as on trailing characters.
    EXPECT_THROW(r.Int(QStringLiteral("Missing")), platform::EConvertError);
    // Name matches the value against the list ignoring case and returns the index, so "GLXP" finds
    // "glXP" at index 1.
    EXPECT_EQ(r.Name(QStringLiteral("Look"), {QStringLiteral("glStandard"), QStringLiteral("glXP")}), 1);
    // An empty value matches nothing, even a list entry that is itself empty.
    EXPECT_FALSE(r.Name(QStringLiteral("E"), {QString()}).has_value());
    EXPECT_EQ(r.String(QStringLiteral("Name")), QStringLiteral("Courier New"));

    TVisualPropsWriter w;
    // Font expands into four keys under the given prefix, always written as Color, Style, Size,
    // Name, with the styles listed as names joined by ",".
    w.Font(QStringLiteral("Font"), platform::clWindowText, platform::fsBold | platform::fsStrikeOut, 9,
           QStringLiteral("Tahoma"));
    // A numeric colour is written as "$" plus eight hex digits, and every line, the last included,
    // ends with CRLF.
    w.Color(QStringLiteral("X"), 0x123456);
    EXPECT_EQ(w.Bytes(), QByteArray("Font.Color=clWindowText\r\nFont.Style=fsBold,fsStrikeOut\r\nFont.Size=9\r\n"
                                    "Font.Name=Tahoma\r\nX=$00123456\r\n"));
}

} // namespace
