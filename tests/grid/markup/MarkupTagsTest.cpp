/*
 * Table-driven checks of the tag reader and its helpers. The tests cover entity preparation before
 * parsing, how a tag at a given offset is recognised by its key letters, and how quoted attribute
 * values, font sizes and colour names are read from a tag's text. Each row goes through one
 * function, and every field of the result is compared. The input is streamed into the failure
 * message so the failing row can be named.
 */
#include "grid/markup/MarkupTags.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;
using K = TMarkupTagKind;

namespace {
// Turns a UTF-8 literal into QString, so rows can hold non-ASCII text as plain byte strings.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

// The first pass decodes &amp; and &quot; in any letter case. &amp; becomes a doubled ampersand.
// "x<#1>y" loses its brackets, and CRLF turns into a <BR> tag. &nbsp; and &lt; are left for the
// run pass.
TEST(PrepareMarkupText, EntitiesHashTagsAndBreaks)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"a&amp;b", "a&&b"},
        {"a&AMP;b &Quot;x&quot;", "a&&b \"x\""},
        {"&sect;&permil;&reg;&copy;&para;&trade;&euro;", "\xC2\xA7\xE2\x80\xB0\xC2\xAE\xC2\xA9\xC2\xB6\xE2\x84\xA2\xE2\x82\xAC"},
        {"&amp;quot;", "&&quot;"},     // one pass: the escaped entity stays visible
        {"&nbsp;&lt;", "&nbsp;&lt;"},  // run entities wait for the run
        {"a & b", "a & b"},
        {"x<#1>y", "x#1y"},
        {"a\r\nb", "a<BR>b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrepareMarkupText(u8(c.in)), u8(c.out)) << c.in;
    // The run pass is case-sensitive: lower-case &nbsp;, &lt; and &gt; decode, while &NBSP; and
    // &amp; stay as written.
    EXPECT_EQ(DecodeMarkupRunEntities(u8("a&nbsp;&lt;b&gt; &NBSP; &amp;")), u8("a <b> &NBSP; &amp;"));
}

TEST(ReadMarkupTag, KeyLettersOpeningAndClosing)
{
    // Length counts every character consumed from the '<' on, brackets included. When no '>'
    // follows, the tag reads to the end of the text with kind Unknown and DropsRest set. For
    // example, "<b x" gives Length 4.
    struct Case { const char *text; K kind; bool closing; qsizetype length; bool dropsRest; };
    const Case cases[] = {
        {"<B>x", K::Bold, false, 3, false},
        {"<b>x", K::Bold, false, 3, false},
        {"<BR>", K::LineBreak, false, 4, false},
        {"<blink>", K::Blink, false, 7, false},
        {"<BODY BGCOLOR=\"clRed\">", K::Body, false, 22, false},
        {"<BIG>", K::Unknown, false, 5, false},
        {"<a href=\"x\">", K::Anchor, false, 12, false},
        {"<CONTROL ID=\"a\">", K::Control, false, 16, false},
        {"<control>", K::Control, false, 9, false},
        {"<E>", K::ErrorMark, false, 3, false},
        {"<font size=3>", K::Font, false, 13, false},
        {"<FX>", K::Font, false, 4, false},
        {"<HI>", K::Highlight, false, 4, false},
        {"<HR>", K::HorizontalRule, false, 4, false},
        {"<H1>", K::Unknown, false, 4, false},
        {"<I>", K::Italic, false, 3, false},
        {"<IND x=\"20\">", K::Indent, false, 12, false},
        {"<img src=\"a\">", K::Image, false, 13, false},
        {"<LI>", K::ListItem, false, 4, false},
        {"<P align=\"center\">", K::Paragraph, false, 18, false},
        {"<R a=\"90\">", K::Rotate, false, 10, false},
        {"<S>", K::StrikeOut, false, 3, false},
        {"<SHAD>", K::Shadow, false, 6, false},
        {"<sub>", K::Subscript, false, 5, false},
        {"<SUP>", K::Superscript, false, 5, false},
        {"<SUBX>", K::Unknown, false, 6, false},
        {"<U>", K::Underline, false, 3, false},
        {"<UL>", K::List, false, 4, false},
        {"<Z>", K::Hidden, false, 3, false},
        {"<!-- c -->", K::Unknown, false, 10, false},
        {"<1>", K::Unknown, false, 3, false},
        {"</>", K::Unknown, false, 3, false},
        {"</b>", K::Bold, true, 4, false},
        {"</BLINK>", K::BlinkOrBody, true, 8, false},
        {"</a>", K::Anchor, true, 4, false},
        {"</FONT>", K::Font, true, 7, false},
        {"</HI>", K::Highlight, true, 5, false},
        {"</SUB>", K::Subscript, true, 6, false},
        {"</SUP>", K::Subscript, true, 6, false},
        {"</SHAD>", K::Shadow, true, 7, false},
        {"</S>", K::StrikeOut, true, 4, false},
        {"</UL>", K::Underline, true, 5, false},
        {"<", K::Unknown, false, 1, true},
        {"<b", K::Unknown, false, 2, true},
        {"<b x", K::Unknown, false, 4, true},
    };
    // Each row is read from offset 0, and all four fields are checked.
    for (const Case &c : cases) {
        const TMarkupTag tag = ReadMarkupTag(u8(c.text), 0);
        EXPECT_EQ(tag.Kind, c.kind) << c.text;
        EXPECT_EQ(tag.Closing, c.closing) << c.text;
        EXPECT_EQ(tag.Length, c.length) << c.text;
        EXPECT_EQ(tag.DropsRest, c.dropsRest) << c.text;
    }
    // "</U>" and "</UL>" both read as closing Underline, and only ExactUnderline tells them apart.
    EXPECT_TRUE(ReadMarkupTag(u8("</U>"), 0).ExactUnderline);
    EXPECT_FALSE(ReadMarkupTag(u8("</UL>"), 0).ExactUnderline);
    // Read from offset 2, Text holds the tag body after its first key letter, without brackets.
    // Length 18 spans "<font color=\"red\">" from '<' to '>'.
    const TMarkupTag inside = ReadMarkupTag(u8("ab<font color=\"red\">cd"), 2);
    EXPECT_EQ(inside.Kind, K::Font);
    EXPECT_EQ(inside.Text, u8("ont color=\"red\""));
    EXPECT_EQ(inside.Length, 18);
}

// The value is taken between the two quotes after the name. With keepCase true it is returned as
// written, and with false it is returned upper-cased. A miss returns false and leaves value
// untouched. An empty quoted value yields a null QString.
TEST(MarkupAttributes, ValuesBetweenTheFirstTwoQuotes)
{
    QString value = u8("untouched");
    const QString anchor = u8(" href=\"Http://X.com\" title=\"Go There\"");
    EXPECT_TRUE(MarkupTagAttribute(anchor, u8("HREF"), true, value));
    EXPECT_EQ(value, u8("Http://X.com"));
    EXPECT_TRUE(MarkupTagAttribute(anchor, u8("TITLE"), false, value));
    EXPECT_EQ(value, u8("GO THERE"));
    value = u8("untouched");
    EXPECT_FALSE(MarkupTagAttribute(anchor, u8("ALT"), true, value));
    EXPECT_EQ(value, u8("untouched"));
    // " COLOR" does not match BGCOLOR.
    const QString font = u8("ONT BGCOLOR=\"#00FF00\" COLOR=\"clred\"");
    EXPECT_TRUE(MarkupTagAttribute(font, u8(" COLOR"), false, value));
    EXPECT_EQ(value, u8("CLRED"));
    // An empty pair of quotes still counts as found, and it overwrites value with an empty string.
    EXPECT_TRUE(MarkupTagAttribute(u8(" BGCOLOR=\"\""), u8("BGCOLOR"), false, value));
    EXPECT_EQ(value, QString());
}

// The name is looked for in the tag read in upper case, letters whose
// upper case is ASCII included (dotless i, long s), and the value between
// the next two quotes is taken from the tag as written or in upper case.
TEST(MarkupAttributes, NamesFoundInTheUpperCaseReading)
{
    // text is a QString, so rows can hold surrogate pairs and letters outside Latin-1.
    struct Case {
        QString text;
        const char *name;
        bool keepCase;
        bool found;
        QString value;
    };
    // A name without quotes, or with only one quote after it, is found with an empty value. A
    // truncated name is not found. A surrogate pair before the name does not break the search.
    const Case cases[] = {
        {u8(" Color=\"red\""), "COLOR", false, true, u8("RED")},
        {u8(" cOlOr=\"Red\""), "COLOR", true, true, u8("Red")},
        {QString::fromUtf8(" \u017Fize=\"3\""), "SIZE", true, true, u8("3")},        // long s reads S
        {QString::fromUtf8(" t\u0131tle=\"a\u00DFb\""), "TITLE", false, true,       // dotless i reads I
         QString::fromUtf8("A\u00DFB")},                                               // sharp s stays one letter
        {QString::fromUtf8(" h\u0280ef=\"x\""), "HREF", true, false, u8("kept")},    // small capital R is not R
        {u8(" href=\"x"), "HREF", true, true, QString()},                              // one quote: empty
        {u8(" href"), "HREF", true, true, QString()},
        {u8(" hre"), "HREF", true, false, u8("kept")},
        {u8(""), "HREF", true, false, u8("kept")},
        {QString::fromUtf8(" \U0001F600 src=\"\U0001F600\u00E9\""), "SRC", false, true,
         QString::fromUtf8("\U0001F600\u00C9")},
    };
    // value starts as "kept" so that each miss can be seen to leave it alone.
    for (const Case &c : cases) {
        QString value = u8("kept");
        EXPECT_EQ(MarkupTagAttribute(c.text, QLatin1String(c.name), c.keepCase, value), c.found)
            << c.text.toStdString();
        EXPECT_EQ(value, c.value) << c.text.toStdString();
    }
}

// SIZE 1, 3 and 5 map to 8, 12 and 16 points. SIZE 6 and 20 are taken as points, and 99999 is
// clamped to kMaxMarkupFontSize. Zero, negative, non-numeric and missing sizes return false and
// leave points at -1. Quoted and bare values are both accepted.
TEST(MarkupAttributes, FontSizes)
{
    struct Case { const char *text; bool ok; int points; };
    const Case cases[] = {
        {"ONT SIZE=3", true, 12},     {"ONT size=\"20\"", true, 20}, {"ONT SIZE=1", true, 8},
        {"ONT SIZE=5", true, 16},     {"ONT SIZE=6", true, 6},       {"ONT SIZE=\"99999\"", true, kMaxMarkupFontSize},
        {"ONT SIZE=0", false, -1},    {"ONT SIZE=-4", false, -1},    {"ONT SIZE=abc", false, -1},
        {"ONT COLOR=\"red\"", false, -1},
    };
    for (const Case &c : cases) {
        int points = -1;
        EXPECT_EQ(MarkupFontSize(u8(c.text), points), c.ok) << c.text;
        EXPECT_EQ(points, c.points) << c.text;
    }
}

// A "#RRGGBB" value comes back with its red and blue bytes swapped, so "#FF0000" equals CLRED at
// 0x0000FF. CLBTNFACE yields a value with the top byte set, and an unknown name gives 0.
TEST(MarkupAttributes, ColourValues)
{
    EXPECT_EQ(MarkupColorValue(u8("#FF0000")), 0x0000FFu);
    EXPECT_EQ(MarkupColorValue(u8("CLRED")), 0x0000FFu);
    EXPECT_EQ(MarkupColorValue(u8("CLBTNFACE")), 0xFF00000Fu);
    EXPECT_EQ(MarkupColorValue(u8("PINK")), 0u);
    TColorValue color = 1;
    EXPECT_TRUE(MarkupBodyColorValue(u8("CLBLUE"), color));
    EXPECT_EQ(color, 0xFF0000u);
    // The body reader accepts only "CL" names or '#' values. It writes color only when it returns
    // true, so "RED" leaves the 1 in place.
    EXPECT_TRUE(MarkupBodyColorValue(u8("CL #00FF00"), color)); // "#" wins
    EXPECT_EQ(color, 0x00FF00u);
    color = 1;
    EXPECT_FALSE(MarkupBodyColorValue(u8("RED"), color));
    EXPECT_EQ(color, 1u);
}
