/*
 * Tests the functions that treat markup as visible text: plain-text conversion, tag stripping,
 * mapping visible positions back to raw indexes, and search-hit highlighting with its removal. It
 * also tests HTML entity decoding and encoding, including a seeded random round trip. It covers
 * the CONTROL tag helpers that read, rewrite and walk form controls embedded in a cell's markup.
 * The shared kControls text is used by the lookup, rewrite and next-edit tests, so all three
 * depend on its order of controls.
 */
#include "grid/markup/MarkupText.h"

#include "tests/support/QtPrinters.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Turns a UTF-8 literal into QString for the table rows.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// <BR> and <HR> in any case become CRLF, and other tags are removed. A '<' with no closing '>'
// stays as text together with what follows. Entities are not decoded. In "<<BR>" the first '<' is
// text. "<br/>" is removed as an ordinary tag and gives no break.
TEST(MarkupToPlainText, BreaksBecomeCrLfAndTagsGo)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"<b>word</b><br>next", "word\r\nnext"},
        {"a<BR>b<hr>c<Hr>", "a\r\nb\r\nc\r\n"},
        {"a<b", "a<b"},
        {"a<i>b</i>c<d", "abc<d"},
        {"x &amp; y&lt;", "x &amp; y&lt;"},
        {"<<BR>", "<\r\n"},
        {"<br/>x", "x"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarkupToPlainText(u8(c.in)), u8(c.out)) << c.in;
}

// Complete tags are removed until a '>' appears outside any tag, and everything from there on
// stays. For example, "<b>a</b>c>d<e>" becomes "ac>d<e>", keeping "<e>".
TEST(StripMarkupTags, FromTheFrontOnly)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"<b>ab</b>", "ab"},
        {"x<b>y</b>z", "xyz"},
        {"a>b<c>d", "a>b<c>d"},
        {"a<b", "a<b"},
        {"<b>a</b>c>d<e>", "ac>d<e>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StripMarkupTags(u8(c.in)), u8(c.out)) << c.in;
}

// n counts visible characters from 1, and the result is the 1-based raw position before the tags
// that precede that character. In "ab<i>c", n=3 gives 3, which is the '<' of "<i>". n equal to the
// visible length plus 1 gives the raw length plus 1, past any trailing tags. Any larger n, and
// n=0, gives 0.
TEST(VisibleToRawIndex, PositionsBeforeTheTagsOfTheNextCharacter)
{
    struct Case { const char *text; int n; int raw; };
    const Case cases[] = {
        {"<b>abc</b>", 1, 1},  {"<b>abc</b>", 2, 5},  {"<b>abc</b>", 3, 6}, {"<b>abc</b>", 4, 11},
        {"<b>abc</b>", 5, 0},  {"ab<i>c", 3, 3},      {"ab<i>c", 4, 7},     {"abc", 0, 0},
        {"", 1, 1},            {"", 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VisibleToRawIndex(u8(c.text), c.n), c.raw) << c.text << " n=" << c.n;
}

// The result is a 1-based position that is also stored in position, and a search continues after
// the given offset. A miss, including a null search string, returns 0 and writes 0.
TEST(FindVisibleText, SkipsAndMatchesCase)
{
    int position = -1;
    EXPECT_EQ(FindVisibleText(u8("b"), u8("abab"), 0, true, position), 2);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(FindVisibleText(u8("b"), u8("abab"), 2, true, position), 4);
    EXPECT_EQ(FindVisibleText(u8("B"), u8("abab"), 0, true, position), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(FindVisibleText(u8("B"), u8("abab"), 0, false, position), 2);
    EXPECT_EQ(FindVisibleText(QString(), u8("abab"), 0, false, position), 0);
}

// Each visible hit is wrapped using VisibleToRawIndex. The opening tag goes before the tags
// leading into the first hit character, and the closing tag goes after those trailing the last.
// That is why "</hi>" follows "</b>" in the third row.
TEST(HiLightMarkup, WrapsVisibleHitsOnly)
{
    struct Case { const char *text; const char *search; bool cs; const char *out; };
    const Case cases[] = {
        {"<b>Hello</b> world", "ell", true, "<b>H<hi>ell</hi>o</b> world"},
        {"hello", "he", true, "<hi>he</hi>llo"},
        {"<b>abc</b>", "bc", true, "<b>a<hi>bc</b></hi>"},
        {"abab", "ab", true, "<hi>ab</hi>ab"},          // touching hits: the first only
        {"ab ab", "ab", true, "<hi>ab</hi> <hi>ab</hi>"},
        {"Hello", "hel", false, "<hi>Hel</hi>lo"},
        {"Hello", "hel", true, "Hello"},
        // The first visible character maps before the leading tags, one past the last after the trailing ones.
        {"<font color=\"red\">red</font>", "red", true, "<hi><font color=\"red\">red</font></hi>"},
        // Angle brackets that are text: the escaped visible text is marked.
        {"a>b <b>x</b>", "x", true, "a&gt;b &lt;b&gt;<hi>x</hi>&lt;/b&gt;"},
        // A hit that does not map into the markup is skipped, nothing inserted out of range.
        {"a<b>b<c", "ab<c", true, "a<b>b<c"},
        {"abc", "", true, "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HiLightMarkup(u8(c.text), u8(c.search), u8("hi"), c.cs), u8(c.out)) << c.text;
}

// Unhighlighting removes the given tag in any case and turns escaped angle brackets back into
// text. A tag whose name only starts with it, such as "<hix>", stays. Every sample must come back
// unchanged after highlighting 'l' without case.
TEST(HiLightMarkup, UnHiLightGivesTheTextBack)
{
    const char *texts[] = {"<b>Hello</b> world, hello", "plain text", "x<i>ab</i>ab", "<B>abc</B>"};
    for (const char *t : texts) {
        for (const char *tag : {"hi", "e"}) {
            const QString marked = HiLightMarkup(u8(t), u8("l"), u8(tag), false);
            EXPECT_EQ(UnHiLightMarkup(marked, u8(tag)), u8(t)) << t << " " << tag;
        }
    }
    EXPECT_EQ(UnHiLightMarkup(u8("<HI>a</Hi> &lt;b&gt; <hix>"), u8("hi")), u8("a <b> <hix>"));
}

// With all=false only &lt;, &gt;, &amp; and &quot; are decoded, while all=true also decodes named
// letters and symbols. One pass only: "&amp;quot;" yields "&quot;". Upper-case &LT;, &nbsp; and a
// bare '&' stay. Encoding escapes '&' itself, so "&amp;" becomes "&amp;amp;".
TEST(HtmlEntities, DecodeAndEncodeInOnePass)
{
    struct Case { const char *in; bool all; const char *out; };
    const Case decodes[] = {
        {"&Eacute;t&eacute;", true, "\xC3\x89t\xC3\xA9"},
        {"&Eacute;t&eacute;", false, "&Eacute;t&eacute;"},
        {"a &lt;b&gt; &amp; &quot;c&quot;", false, "a <b> & \"c\""},
        {"&amp;quot;", false, "&quot;"},
        {"&amp;lt;", true, "&lt;"},
        {"&LT; &nbsp; &", true, "&LT; &nbsp; &"},
        {"&euro;&laquo;&raquo;&copy;&reg;&Aring;&oslash;", true, "\xE2\x82\xAC\xC2\xAB\xC2\xBB\xC2\xA9\xC2\xAE\xC3\x85\xC3\xB8"},
    };
    for (const Case &c : decodes)
        EXPECT_EQ(DecodeHTMLEntities(u8(c.in), c.all), u8(c.out)) << c.in;

    const Case encodes[] = {
        {"\xE2\x82\xAC", true, "&euro;"},
        {"\xE2\x82\xAC", false, "\xE2\x82\xAC"},
        {"a<b>&\"c\"", false, "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"*amp;", true, "*amp;"},
        {"&amp;", false, "&amp;amp;"},
        {"\xC3\xA9\xC3\x87", true, "&eacute;&Ccedil;"},
    };
    for (const Case &c : encodes)
        EXPECT_EQ(EncodeHTMLEntities(u8(c.in), c.all), u8(c.out)) << c.in;
}

// The alphabet mixes entity fragments with characters that have named entities, so encoding must
// escape every '&' for the round trip to hold. The fixed seed 42 makes the 500 strings, each 0 to
// 11 characters long, the same on every run.
TEST(HtmlEntities, DecodeOfEncodeIsIdentity)
{
    const QString alphabet = u8("&;<>\"*amplgtquoeacute \xC3\xA9\xC3\x89\xE2\x82\xAC\xC2\xAB#x");
    QRandomGenerator random(42);
    for (int round = 0; round < 500; ++round) {
        QString s;
        const int length = int(random.bounded(12));
        for (int i = 0; i < length; ++i)
            s += alphabet.at(random.bounded(int(alphabet.size())));
        for (bool all : {false, true})
            EXPECT_EQ(DecodeHTMLEntities(EncodeHTMLEntities(s, all), all), s) << s.toStdString();
    }
    // Each space is replaced on its own, so two spaces give two &nbsp;.
    EXPECT_EQ(SpacesToNbsp(u8("a b  c")), u8("a&nbsp;b&nbsp;&nbsp;c"));
}

namespace {

// Five controls of types EDIT, check (in lower case), RADIO, COMBO and BUTTON. Their values and
// PROP hold entities, and only e1 carries MAXLEN.
const char *kControls =
    "Name: <CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"x &amp; y\" WIDTH=\"80\" MAXLEN=\"12\"> "
    "<control type=\"check\" id=\"c1\" value=\"TRUE\" width=\"20\" height=\"30\" prop=\"p&quot;q\"> "
    "<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"20\"> "
    "<CONTROL TYPE=\"COMBO\" ID=\"cb\" VALUE=\"\" WIDTH=\"60\"> "
    "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"40\"> end";

} // namespace

// HasMarkupControl needs the whole "<control" in any case. Values and props come back
// entity-decoded, and MaxLen is 0 when absent or when the ID is unknown. The next edit control
// after the given ID is an EDIT or COMBO. CHECK and RADIO are skipped, BUTTON does not count, and
// an unknown or last ID gives null.
TEST(MarkupControls, ReadValuesPropsAndLimits)
{
    const QString text = u8(kControls);
    EXPECT_TRUE(HasMarkupControl(text));
    EXPECT_TRUE(HasMarkupControl(u8("<control")));
    EXPECT_FALSE(HasMarkupControl(u8("<contro")));

    QString value = u8("untouched");
    EXPECT_TRUE(GetMarkupControlValue(text, u8("e1"), value));
    EXPECT_EQ(value, u8("x & y"));
    EXPECT_TRUE(GetMarkupControlValue(text, u8("c1"), value));
    EXPECT_EQ(value, u8("TRUE"));
    value = u8("untouched");
    EXPECT_FALSE(GetMarkupControlValue(text, u8("E1"), value)); // IDs compare exactly
    EXPECT_EQ(value, u8("untouched"));

    EXPECT_EQ(GetMarkupControlProp(text, u8("c1")), u8("p\"q"));
    EXPECT_EQ(GetMarkupControlProp(text, u8("e1")), QString());
    EXPECT_EQ(GetMarkupControlMaxLen(text, u8("e1")), 12);
    EXPECT_EQ(GetMarkupControlMaxLen(text, u8("c1")), 0);
    EXPECT_EQ(GetMarkupControlMaxLen(text, u8("none")), 0);

    EXPECT_EQ(GetNextMarkupEditControl(text, QString()), u8("e1"));
    EXPECT_EQ(GetNextMarkupEditControl(text, u8("e1")), u8("cb"));
    EXPECT_EQ(GetNextMarkupEditControl(text, u8("c1")), u8("cb"));
    EXPECT_EQ(GetNextMarkupEditControl(text, u8("cb")), QString());
    EXPECT_EQ(GetNextMarkupEditControl(text, u8("none")), QString());
}

TEST(MarkupControls, ParseTokenisesOutsideQuotes)
{
    // Tokens split at spaces outside quotes, so the text inside VALUE's quotes is not read as
    // attributes. Names match whole and in any case, so PID is not ID. Type is upper-cased, and
    // the bare WIDTH=80 is accepted.
    const TMarkupControl c = ParseControlTag(
        u8("VALUE=\"ID=zz TYPE=BUTTON WIDTH=1\" PID=\"no\" id=\"e\" Type=\"edit\" WIDTH=80 HEIGHT=\"40\">"));
    EXPECT_EQ(c.ID, u8("e"));
    EXPECT_EQ(c.Type, u8("EDIT"));
    EXPECT_EQ(c.Width, u8("80"));
    EXPECT_EQ(c.Height, u8("40"));
    EXPECT_EQ(c.Value, u8("ID=zz TYPE=BUTTON WIDTH=1"));
    EXPECT_EQ(c.Prop, QString());
    EXPECT_EQ(c.MaxLen, QString());

    // With a duplicated ID the first wins. An unclosed quote ends its value at the '>'.
    const TMarkupControl first = ParseControlTag(u8("ID=\"a\" ID=\"b\" VALUE=\"unclosed>"));
    EXPECT_EQ(first.ID, u8("a"));
    EXPECT_EQ(first.Value, u8("unclosed"));
}

// The matching tag is rewritten with names in upper case and attributes in the order ID, VALUE,
// WIDTH, HEIGHT, TYPE, PROP, as the c1 line shows. The text around the tag is unchanged.
TEST(MarkupControls, SetValueRewritesTheTagOnly)
{
    QString text = u8(kControls);
    EXPECT_TRUE(SetMarkupControlValue(text, u8("c1"), u8("FALSE")));
    EXPECT_TRUE(text.contains(
        u8("<CONTROL ID=\"c1\" VALUE=\"FALSE\" WIDTH=\"20\" HEIGHT=\"30\" TYPE=\"CHECK\" PROP=\"p&quot;q\"> ")));
    EXPECT_TRUE(text.startsWith(u8("Name: <CONTROL TYPE=\"EDIT\" ID=\"e1\"")));
    EXPECT_TRUE(text.endsWith(u8("> end")));

    // The new value holds a quote, a fake TYPE, a tag, '&' and a non-ASCII character. It must read
    // back exactly, while the type and MAXLEN stay as before.
    const QString typed = u8("a\" TYPE=\"BUTTON\" <b>&\xE2\x82\xAC");
    EXPECT_TRUE(SetMarkupControlValue(text, u8("e1"), typed));
    QString value;
    EXPECT_TRUE(GetMarkupControlValue(text, u8("e1"), value));
    EXPECT_EQ(value, typed);
    EXPECT_EQ(GetMarkupControlMaxLen(text, u8("e1")), 12);
    EXPECT_EQ(GetNextMarkupEditControl(text, QString()), u8("e1")); // still an EDIT

    const QString before = text;
    EXPECT_FALSE(SetMarkupControlValue(text, u8("missing"), u8("x")));
    EXPECT_EQ(text, before);

    // A tag with no closing '>' is rewritten and closed with one.
    QString open = u8("x <CONTROL ID=\"a\" TYPE=\"EDIT\" WIDTH=\"5\" VALUE=\"v\"");
    EXPECT_TRUE(SetMarkupControlValue(open, u8("a"), u8("w")));
    EXPECT_EQ(open, u8("x <CONTROL ID=\"a\" VALUE=\"w\" WIDTH=\"5\" TYPE=\"EDIT\">"));
}

// Every RADIO, including both with the same ID, gets VALUE FALSE and the same canonical rewrite.
// The CHECK control keeps its text. PasswordMask writes one '*' per UTF-16 character, so a
// two-byte UTF-8 letter counts once.
TEST(MarkupControls, UncheckRadiosAndMask)
{
    const QString text = u8("<CONTROL TYPE=\"RADIO\" ID=\"r\" VALUE=\"TRUE\" WIDTH=\"20\">"
                            "<CONTROL TYPE=\"RADIO\" ID=\"r\" VALUE=\"TRUE\" WIDTH=\"20\">"
                            "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"20\">");
    const QString out = UncheckMarkupRadios(text);
    EXPECT_EQ(out, u8("<CONTROL ID=\"r\" VALUE=\"FALSE\" WIDTH=\"20\" TYPE=\"RADIO\">"
                      "<CONTROL ID=\"r\" VALUE=\"FALSE\" WIDTH=\"20\" TYPE=\"RADIO\">"
                      "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"20\">"));
    EXPECT_EQ(PasswordMask(u8("s\xC3\xA9" "cret")), u8("******"));
    EXPECT_EQ(PasswordMask(QString()), QString());
}
