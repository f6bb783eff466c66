/*
 * Tests the general text utilities for grid cells. Most tests are tables of inputs run through one
 * function. The round-trip tests require each encoding followed by its decoding to give the input
 * back. These include the grid file's wide-character and line-break forms, the CSV, tilde and
 * escape forms, and OEM conversion. Other tables pin one-based search results, quote pairing for
 * CSV fields, clamping rules, cell address parsing and URL link building.
 */
#include "grid/markup/TextUtils.h"

#include "tests/support/QtPrinters.h"

#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Shared break strings used to build samples and to reduce CRLF samples to CR.
const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");
const QString CRLF = QStringLiteral("\r\n");

// Builds a QString from raw UTF-16 units, so rows can hold control characters, NUL and lone
// surrogates.
QString chars(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s += QChar(u);
    return s;
}

} // namespace

// A leading '=' gives 3 even with markup off, and so does a wide-encoded formula. "{\\rtf1" gives
// 2 and the "|\\" prefix gives 5. Markup gives 1 only when markup is on, and "<B>" counts without
// a closer while "<i>it" does not.
TEST(ClassifyCellText, KindsOfCellText)
{
    struct Case { QString text; bool markup; int kind; };
    const QString wideFormula = EncodeWideCellText(QStringLiteral("=A1"));
    const Case cases[] = {
        {QString(), true, 0},
        {QStringLiteral("="), false, 3},
        {QStringLiteral("=SUM(A1)"), true, 3},
        {QStringLiteral("{\\rtf1 x}"), true, 2},
        {QStringLiteral("|\\"), true, 5},
        {EncodeWideCellText(QStringLiteral("abc")), true, 5},
        {wideFormula, true, 3},
        {QStringLiteral("<b>bold</b>"), true, 1}, // through "</"
        {QStringLiteral("<b>bold</b>"), false, 0},
        {QStringLiteral("<B>bold"), true, 1},
        {QStringLiteral("<i>it"), true, 0},
        {QStringLiteral("<CONTROL TYPE=\"EDIT\">"), true, 1},
        {QStringLiteral("a < b"), true, 0},
        {QStringLiteral("x"), true, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyCellText(c.text, c.markup), c.kind) << c.text.toStdString();
}

TEST(WideCellText, EncodesHighThenLowByteAndRoundTrips)
{
    // After the "|\\" prefix, each UTF-16 unit is written as two characters, high byte then low.
    // U+20AC becomes 0x20, 0xAC.
    EXPECT_EQ(EncodeWideCellText(QString(QChar(0x20AC))), chars({u'|', u'\\', 0x20, 0xAC}));
    // Decoding pairs 0x00,'A' into 'A' and 0x01,0x00 into U+0100, and drops the odd 0x7F left at
    // the end. Text without the prefix is returned unchanged.
    EXPECT_EQ(DecodeWideCellText(chars({u'|', u'\\', 0x00, u'A', 0x01, 0x00, 0x7F})), chars({u'A', 0x100}));
    EXPECT_EQ(DecodeWideCellText(QStringLiteral("plain")), QStringLiteral("plain"));
    const QString samples[] = {
        QString(),
        QStringLiteral("abc"),
        QString::fromUtf8("\xE2\x82\xAC \xD0\x96 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xC3\xA9"),
        chars({0x0000, 0xFFFF, 0x00FF, 0xFF00, 0xD800}),
    };
    for (const QString &s : samples)
        EXPECT_EQ(DecodeWideCellText(EncodeWideCellText(s)), s);
}

TEST(CellLineBreaks, GridFileEncoding)
{
    const QString text = QStringLiteral("a") + CRLF + QStringLiteral("b") + QChar(0) + QStringLiteral("c");
    // CRLF becomes 9 then 8, NUL becomes 1, and a tab is left as written.
    EXPECT_EQ(EncodeCellLineBreaks(text), chars({u'a', 9, 8, u'b', 1, u'c'}));
    // A lone LF is escaped too, so it cannot end the line of the file.
    EXPECT_EQ(EncodeCellLineBreaks(QStringLiteral("a\nb")), chars({u'a', 8, u'b'}));
    EXPECT_EQ(EncodeCellLineBreaks(QStringLiteral("a\tb")), QStringLiteral("a\tb"));
    // Decoding only when a #8 is present.
    EXPECT_EQ(DecodeCellLineBreaks(chars({u'a', 9, u'b'}), true), chars({u'a', 9, u'b'}));
    EXPECT_EQ(DecodeCellLineBreaks(chars({u'a', 9, 8, u'b', 1}), true), QStringLiteral("a\r\nb") + QChar(0));
    // With the flag false, only the text before the first encoded break is returned.
    EXPECT_EQ(DecodeCellLineBreaks(chars({u'a', 9, 8, u'b'}), false), QStringLiteral("a"));

    const QString samples[] = {
        QStringLiteral("one line"), QStringLiteral("a\r\nb\r\nc"), QStringLiteral("a\nb"),
        QStringLiteral("\r\n"), QStringLiteral("a\r\n") + QChar(0) + QStringLiteral("z"),
    };
    // A lone CR travels as CRLF: the same line break, and the reader decodes it.
    EXPECT_EQ(EncodeCellLineBreaks(QStringLiteral("a\rb")), chars({u'a', 9, 8, u'b'}));
    // Each lone CR comes back as CRLF after the round trip.
    EXPECT_EQ(DecodeCellLineBreaks(EncodeCellLineBreaks(QStringLiteral("a\rb\r")), true), QStringLiteral("a\r\nb\r\n"));
    for (const QString &s : samples) {
        const QString encoded = EncodeCellLineBreaks(s);
        // Encoded text must hold no CR or LF, so a cell fits on one line of the file. Decoding
        // must restore CRLF, lone LF and NUL exactly.
        EXPECT_FALSE(encoded.contains(u'\r') || encoded.contains(u'\n')) << s.toStdString();
        EXPECT_EQ(DecodeCellLineBreaks(encoded, true), s) << s.toStdString();
    }
}

// A lone CR ends the first line just as CRLF does. A CRLF is removed as one break, but an LF after
// it stays with the rest. With keep false the text is emptied.
TEST(ExtractFirstLine, KeepsOrDropsTheRest)
{
    struct Case { QString text; bool keep; QString line; QString rest; };
    const Case cases[] = {
        {QStringLiteral("a\r\nb"), true, QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("a\r\nb"), false, QStringLiteral("a"), QString()},
        {QStringLiteral("a\rb\r\nc"), true, QStringLiteral("a"), QStringLiteral("b\r\nc")},
        {QStringLiteral("a\r\n\nb"), true, QStringLiteral("a"), QStringLiteral("\nb")},
        {QStringLiteral("abc"), true, QStringLiteral("abc"), QString()},
        {QString(), true, QString(), QString()},
    };
    for (const Case &c : cases) {
        QString text = c.text;
        EXPECT_EQ(ExtractFirstLine(text, c.keep), c.line) << c.text.toStdString();
        EXPECT_EQ(text, c.rest) << c.text.toStdString();
    }
    // With the flag set, "a\rb\r\nc" has two breaks and so 3 lines. Without it the count is 1, and
    // empty text counts as 1 line.
    EXPECT_EQ(CountTextLines(QStringLiteral("a\rb\r\nc"), true), 3);
    EXPECT_EQ(CountTextLines(QStringLiteral("a\rb\r\nc"), false), 1);
    EXPECT_EQ(CountTextLines(QString(), true), 1);
}

TEST(LineBreakEncodings, CsvTildeEscapeAndHtml)
{
    QString csv = QStringLiteral("a\r\nb");
    // CRLF becomes a vertical tab (11) and the whole text is quoted, even when it has no breaks.
    QuoteMultiLineText(csv);
    EXPECT_EQ(csv, QStringLiteral("\"a") + QChar(11) + QStringLiteral("b\""));
    QString plain = QStringLiteral("plain");
    QuoteMultiLineText(plain);
    EXPECT_EQ(plain, QStringLiteral("\"plain\""));
    QString vt = QStringLiteral("a") + QChar(11) + QStringLiteral("b");
    VTToLineBreaks(vt);
    EXPECT_EQ(vt, QStringLiteral("a\r\nb"));

    QString tilde = QStringLiteral("a\r\nb");
    LineBreaksToTilde(tilde);
    EXPECT_EQ(tilde, QStringLiteral("a~b"));
    // The tilde form maps CRLF and '~' both ways, and a '^' is dropped when read back.
    TildeToLineBreaks(tilde);
    EXPECT_EQ(tilde, QStringLiteral("a\r\nb"));
    QString caret = QStringLiteral("^");
    TildeToLineBreaks(caret);
    EXPECT_EQ(caret, QString());

    // CRLF and lone CR both become a backslash followed by n, and unescaping gives back a lone CR.
    // LineBreaksToHTML adds "<br>" only where a CRLF stands, so a lone LF stays.
    EXPECT_EQ(EscapeLineBreaks(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\\nb\\nc"));
    EXPECT_EQ(UnescapeLineBreaks(EscapeLineBreaks(QStringLiteral("a\r\nb"))), QStringLiteral("a\rb"));
    EXPECT_EQ(LineBreaksToHTML(QStringLiteral("a\r\nb")), QStringLiteral("a<br>\nb"));
    EXPECT_EQ(LineBreaksToHTML(QStringLiteral("a\nb")), QStringLiteral("a\nb"));

    QString crlf = QStringLiteral("a\r\nb\rc");
    // CRLFToLF leaves a lone CR, StripCR removes every CR, and CRToLF turns each CR into LF, so
    // CRLF becomes two LFs.
    CRLFToLF(crlf);
    EXPECT_EQ(crlf, QStringLiteral("a\nb\rc"));
    EXPECT_EQ(StripCR(QStringLiteral("a\r\nb\r")), QStringLiteral("a\nb"));
    EXPECT_EQ(CRToLF(QStringLiteral("a\r\nb")), QStringLiteral("a\n\nb"));
}

TEST(LineBreakEncodings, RoundTripsOfTextsWithCrLfBreaks)
{
    // Each encoding gives back a text whose breaks are CRLF (the grid's own
    // form), provided the text does not already hold the encoding's marker.
    const QString samples[] = {QString(), QStringLiteral("x"), QStringLiteral("a\r\nb"),
                               QStringLiteral("\r\n\r\nlast\r\n"), QString::fromUtf8("\xE2\x82\xAC\r\n\xC3\xA9")};
    for (const QString &s : samples) {
        QString csv = s;
        QuoteMultiLineText(csv);
        // The two quotes added by QuoteMultiLineText are cut off before the vertical tabs are
        // turned back.
        csv = csv.mid(1, csv.size() - 2);
        VTToLineBreaks(csv);
        EXPECT_EQ(csv, s) << s.toStdString();

        QString tilde = s;
        LineBreaksToTilde(tilde);
        TildeToLineBreaks(tilde);
        EXPECT_EQ(tilde, s) << s.toStdString();

        QString withCr = s;
        // Escaping makes CR and CRLF alike, so samples are first reduced to CR breaks to make the
        // round trip exact.
        withCr.replace(CRLF, CR);
        EXPECT_EQ(UnescapeLineBreaks(EscapeLineBreaks(withCr)), withCr) << s.toStdString();
    }
}

TEST(CharOperations, QuotesPairsAndCounts)
{
    EXPECT_EQ(DoubleQuoteChars(QStringLiteral("a\"b\"\"")), QStringLiteral("a\"\"b\"\"\"\""));
    // Each pair of quotes collapses to one. A run of three gives two, because the leftover single
    // quote stays.
    EXPECT_EQ(CollapseDoubledChar(u'"', QStringLiteral("a\"\"b\"\"\"")), QStringLiteral("a\"b\"\""));
    EXPECT_EQ(CollapseDoubledChar(u'"', QString()), QString());
    EXPECT_EQ(CollapseDoubledChar(u'x', QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(CountChar(u'a', QStringLiteral("banana")), 3);
    QString pw = QStringLiteral("secret");
    // Every character is replaced and the length is kept.
    FillTextWithChar(pw, u'*');
    EXPECT_EQ(pw, QStringLiteral("******"));
}

// The result is the 1-based position of the first quote that is not part of a doubled pair, stored
// in position too, or 0. In a run of three the third is unpaired. An even run that ends the text
// counts its last quote. CountUnpairedChars counts every such quote.
TEST(FindUnpairedChar, FindsTheClosingQuoteOfACsvField)
{
    struct Case { QString text; int position; int count; };
    const Case cases[] = {
        {QStringLiteral("abc\",x"), 4, 1},
        {QStringLiteral("a\"\"b\",x"), 5, 1},       // doubled quote is text
        {QStringLiteral("a\"\"\"b"), 4, 1},         // run of three: odd
        {QStringLiteral("ab\"\""), 4, 1},           // last character, even run
        {QStringLiteral("ab\""), 3, 1},
        {QStringLiteral("a\"\"b"), 0, 0},
        {QString(), 0, 0},
        {QStringLiteral("a\",b\",c\""), 2, 3},
    };
    for (const Case &c : cases) {
        int position = -1;
        EXPECT_EQ(FindUnpairedChar(u'"', c.text, position), c.position) << c.text.toStdString();
        EXPECT_EQ(position, c.position) << c.text.toStdString();
        EXPECT_EQ(CountUnpairedChars(u'"', c.text), c.count) << c.text.toStdString();
    }
}

TEST(OemConversion, WritesOemBytesThroughTheAnsiPage)
{
    QString text = QString::fromUtf8("\xC3\xA9\xC3\x84 x"); // éÄ x
    ConvertToOem(text);
    // é is 0x82 and Ä is 0x8E in the OEM page; those bytes read as ANSI.
    EXPECT_EQ(text, QString::fromUtf8("\xE2\x80\x9A\xC5\xBD x"));
    ConvertFromOem(text);
    EXPECT_EQ(text, QString::fromUtf8("\xC3\xA9\xC3\x84 x"));

    // Every character the OEM page holds survives the trip there and back.
    QByteArray all;
    // Bytes 1 to 255 are read through the OEM page. Converting there and back must keep both the
    // size and every character.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const QString oemChars = platform::StringFromOem(all);
    QString trip = oemChars;
    ConvertToOem(trip);
    EXPECT_EQ(trip.size(), oemChars.size());
    ConvertFromOem(trip);
    EXPECT_EQ(trip, oemChars);
}

// A capital follows a space, apostrophe, hyphen, '.' or ','. A leading "mc" also capitalises the
// next letter. The words "i", "ii" and "iii" are upper-cased whole.
TEST(ToMixedCase, WordsNamesAndRomanNumerals)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"hello world", "Hello World"},
        {"HELLO WORLD", "Hello World"},
        {"o'neil smith-jones", "O'Neil Smith-Jones"},
        {"mcdonald", "McDonald"},
        {"ronald mcdonald", "Ronald McDonald"},
        {"henry iii", "Henry III"},
        {"henry ii", "Henry II"},
        {"john i", "John I"},
        {"a.b,c", "A.B,C"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToMixedCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(Search, PositionsAreOneBased)
{
    // Positions are 1-based, with 0 for a miss.
    EXPECT_EQ(CharPos(u'c', QStringLiteral("abc")), 3);
    EXPECT_EQ(CharPos(u'z', QStringLiteral("abc")), 0);
    int position = 7;
    EXPECT_EQ(VarCharPos(u'z', QStringLiteral("abc"), position), 0);
    EXPECT_EQ(position, 7); // stored only when found
    EXPECT_EQ(VarCharPos(u'b', QStringLiteral("abc"), position), 2);
    EXPECT_EQ(position, 2);
    // Unlike VarCharPos, VarPos writes 0 on a miss.
    EXPECT_EQ(VarPos(QStringLiteral("zz"), QStringLiteral("abc"), position), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(VarPos(QStringLiteral("bc"), QStringLiteral("abc"), position), 2);
    EXPECT_EQ(WidePos(QStringLiteral("c"), QStringLiteral("abc")), 3);
    // Upper-casing keeps the length, so the position indexes the original ("ß" stays one unit).
    EXPECT_EQ(UpperCasePos(QStringLiteral("<BLI"), QString::fromUtf8("\xC3\x9F\xC3\x9F<blink>")), 3);
    // The search text is matched against the upper-cased text, so a lower-case search text finds
    // nothing.
    EXPECT_EQ(UpperCasePos(QStringLiteral("<bli"), QStringLiteral("<blink>")), 0);
}

TEST(ExtractToken, CutsAtTheDelimiter)
{
    QString text = QStringLiteral("a,b,c");
    // The token before the first delimiter is returned, and it and the delimiter are cut from the
    // text. With no delimiter the result is null and the text is kept.
    EXPECT_EQ(ExtractToken(text, u','), QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral("b,c"));
    QString none = QStringLiteral("abc");
    EXPECT_EQ(ExtractToken(none, u','), QString());
    EXPECT_EQ(none, QStringLiteral("abc"));
    // A null part adds nothing to the joined text.
    EXPECT_EQ(ConcatStrings({QStringLiteral("a"), QStringLiteral("b"), QString()}), QStringLiteral("ab"));
}

TEST(Limits, MinMaxClampAndCellRect)
{
    EXPECT_EQ(MaxOf(-3, 2), 2);
    EXPECT_EQ(MinOf(-3, 2), -3);
    struct Case { int value, min, max, expected; };
    // A max of 0 means no upper limit, and the min is applied as given. When min equals max the
    // value is left alone, so 5 stays 5 with bounds 10 and 10.
    const Case cases[] = {
        {5, 0, 0, 5},     {5, 20, 0, 20},   {500, 20, 0, 500}, {500, 0, 100, 100},
        {50, 20, 100, 50}, {5, 20, 100, 20}, {5, 10, 10, 5},    {-5, -10, 0, -5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampValue(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;

    struct Rect { int Left, Top, Right, Bottom; };
    const Rect r{1, 2, 3, 4};
    // Both bounds are inclusive, with the column checked against Left and Right and the row
    // against Top and Bottom. (1, 1) lies above Top 2.
    EXPECT_TRUE(IsCellInRect(r, 1, 2));
    EXPECT_TRUE(IsCellInRect(r, 3, 4));
    EXPECT_FALSE(IsCellInRect(r, 4, 4));
    EXPECT_FALSE(IsCellInRect(r, 1, 1));
}

TEST(ParseCellAddress, RowThenColumn)
{
    // "R<row>C<col>" in any case gives QPoint(column, row). A missing or non-numeric part, a wrong
    // first letter, or a row number too large leaves the point at (-1, -1).
    struct Case { QString text; bool ok; QPoint point; };
    const Case cases[] = {
        {QStringLiteral("r2c3"), true, QPoint(3, 2)},
        {QStringLiteral("R10C2"), true, QPoint(2, 10)},
        {QStringLiteral("R1C"), false, QPoint(-1, -1)},
        {QStringLiteral("R1Cx"), false, QPoint(-1, -1)},
        {QStringLiteral("X1C2"), false, QPoint(-1, -1)},
        {QStringLiteral("R12"), false, QPoint(-1, -1)},
        {QStringLiteral("R99999999999C1"), false, QPoint(-1, -1)},
    };
    for (const Case &c : cases) {
        QPoint p(-1, -1);
        EXPECT_EQ(ParseCellAddress(c.text, p), c.ok) << c.text.toStdString();
        EXPECT_EQ(p, c.point) << c.text.toStdString();
    }
}

TEST(Urls, RecogniseStripAndLink)
{
    EXPECT_TRUE(IsUrlText(QStringLiteral("see http://x")));
    EXPECT_TRUE(IsUrlText(QStringLiteral("mailto:a@b")));
    EXPECT_FALSE(IsUrlText(QStringLiteral("www.x.com")));

    struct Case { QString in; QString out; };
    const Case strips[] = {
        {QStringLiteral("http://x.com"), QStringLiteral("x.com")},
        {QStringLiteral("mailto:a@b.c"), QStringLiteral("a@b.c")},
        {QStringLiteral("mailto:x://y"), QStringLiteral("y")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case &c : strips) {
        QString t = c.in;
        StripUrlScheme(t);
        EXPECT_EQ(t, c.out) << c.in.toStdString();
    }

    QString result = QStringLiteral("untouched");
    // A prefix that is not found returns false and leaves result untouched.
    EXPECT_FALSE(MakeUrlLink(QStringLiteral("no link"), QStringLiteral("HTTP://"), result));
    EXPECT_EQ(result, QStringLiteral("untouched"));
    // The prefix is matched in any case. The link stops before '?', '&' or a non-ASCII letter, and
    // the rest is appended. "<now>" is escaped in the output.
    EXPECT_TRUE(MakeUrlLink(QStringLiteral("go Http://a.b/c?x=1 <now>"), QStringLiteral("HTTP://"), result));
    EXPECT_EQ(result, QStringLiteral("go <a href=\"Http://a.b/c\">Http://a.b/c</a>?x=1 &lt;now&gt;"));
    EXPECT_TRUE(MakeUrlLink(QStringLiteral("www.x.com&y"), QStringLiteral("WWW."), result));
    EXPECT_EQ(result, QStringLiteral("<a href=\"www.x.com\">www.x.com</a>&y"));
    EXPECT_TRUE(MakeUrlLink(QString::fromUtf8("www.x\xC3\xA9"), QStringLiteral("WWW."), result));
    EXPECT_EQ(result, QString::fromUtf8("<a href=\"www.x\">www.x</a>\xC3\xA9"));
}
