// XML rows without a grid: the writer's exact bytes, the encodings and
// names it refuses, the parser's tree (indentation dropped), its errors with
// their line, entity expansion and nesting bounded, and the walk that
// spreads a document over cells.

#include "grid/data/XmlCodec.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/SysUtils.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// The expected bytes show the writer's format: a declaration naming the encoding, CRLF after every
// line, and &, <, > and " written as entities. In ISO-8859-1, é (U+00E9) is the single byte 0xE9,
// while €, which Latin-1 cannot hold, becomes the reference &#8364;. CR becomes &#13;, but LF
// stays a raw byte.
TEST(XmlCodec, WritesTheRowsExactly)
{
    TXmlRowsWriter w(QStringLiteral("ISO-8859-1"), QStringLiteral("rows"), QStringLiteral("row"));
    w.BeginRecord();
    w.Field(QStringLiteral("FIELD0"), QStringLiteral("a&b <c> \"d\""));
    w.Field(QStringLiteral("FIELD1"), QStringLiteral("\u00E9\u20AC\r\n"));
    w.EndRecord();
    // Finish closes the root element and returns the whole document. The record and field calls
    // above must come before it.
    const QByteArray bytes = w.Finish();
    EXPECT_EQ(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                                "<rows>\r\n"
                                "<row>\r\n"
                                "<FIELD0>a&amp;b &lt;c&gt; &quot;d&quot;</FIELD0>\r\n"
                                "<FIELD1>\xE9&#8364;&#13;\n</FIELD1>\r\n"
                                "</row>\r\n"
                                "</rows>\r\n"));
    // And the parser gives the texts back.
    const TXmlDocument doc = ParseXmlDocument(bytes);
    const TXmlDocument::TNode root = doc.Root();
    EXPECT_EQ(root.Name(), QStringLiteral("rows"));
    ASSERT_EQ(root.ChildCount(), 1);
    ASSERT_EQ(root.Child(0).ChildCount(), 2);
    EXPECT_EQ(root.Child(0).Child(0).Name(), QStringLiteral("FIELD0"));
    // The parser expands the entities back, so the field text round-trips unchanged.
    EXPECT_EQ(root.Child(0).Child(0).AllText(), QStringLiteral("a&b <c> \"d\""));
    // An XML parser normalises raw line ends, so the CR survives only because the writer wrote it
    // as the reference &#13;.
    EXPECT_EQ(root.Child(0).Child(1).AllText(), QStringLiteral("\u00E9\u20AC\r\n"));
    // Asking for a child past the end gives a null node instead of throwing.
    EXPECT_TRUE(root.Child(0).Child(2).IsNull());
}

TEST(XmlCodec, EncodingsAndNames)
{
    // The encoding names are matched without regard to case: "utf-16" and "UTF-16LE" are both
    // accepted, as are "iso-8859-1" and "US-ASCII".
    for (const char *e : {"UTF-8", "utf-16", "UTF-16LE", "UTF-16BE", "iso-8859-1", "US-ASCII", "windows-1252"})
        EXPECT_TRUE(IsXmlWriteEncoding(QString::fromLatin1(e))) << e;
    // The constructor rejects an unlisted encoding and any root or record name that is not a valid
    // XML name, such as one starting with a digit or one containing a space.
    EXPECT_THROW(TXmlRowsWriter(QStringLiteral("EBCDIC"), QStringLiteral("a"), QStringLiteral("b")), EExtGridError);
    EXPECT_THROW(TXmlRowsWriter(QStringLiteral("UTF-8"), QStringLiteral("1rows"), QStringLiteral("b")), EExtGridError);
    EXPECT_THROW(TXmlRowsWriter(QStringLiteral("UTF-8"), QStringLiteral("a"), QStringLiteral("b c")), EExtGridError);
    TXmlRowsWriter ascii(QStringLiteral("US-ASCII"), QStringLiteral("r"), QStringLiteral("w"));
    // Text can fall back to numeric references, but element names cannot, so a name with é is
    // refused under US-ASCII when the field is written.
    EXPECT_THROW(ascii.Field(QStringLiteral("f\u00E9"), QStringLiteral("x")), EExtGridError)
        << "a name the encoding cannot spell";
    // Tab, CR, LF and a character outside the BMP (a surrogate pair) are allowed. Control
    // character 0x01 and a lone high surrogate are not.
    EXPECT_TRUE(XmlCanHold(QStringLiteral("a\tb\r\n\U0001F600")));
    EXPECT_FALSE(XmlCanHold(QStringLiteral("a\x01")));
    EXPECT_FALSE(XmlCanHold(QString(QChar(0xD800))));

    TXmlRowsWriter utf16(QStringLiteral("UTF-16"), QStringLiteral("r"), QStringLiteral("w"));
    const QByteArray bytes = utf16.Finish();
    // Plain "UTF-16" is written little-endian with a byte-order mark: FF FE, then '<' and '?' each
    // followed by a zero byte.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE<\0?\0"));
    EXPECT_NO_THROW(ParseXmlDocument(bytes));
}

// The declaration, the comment and the whitespace-only text between elements are all dropped, so
// both inputs give one record of two fields.
TEST(XmlCodec, IndentedAndCompactFilesGiveTheSameTree)
{
    const QByteArray compact("<a><r><x>1</x><y>2</y></r></a>");
    const QByteArray indented("<?xml version=\"1.0\"?>\n<a>\n  <r>\n    <x>1</x>\n    <y>2</y>\n  </r>\n  <!-- c -->\n</a>\n");
    const TXmlDocument a = ParseXmlDocument(compact);
    const TXmlDocument b = ParseXmlDocument(indented);
    ASSERT_EQ(b.Root().ChildCount(), 1);
    ASSERT_EQ(b.Root().Child(0).ChildCount(), 2);
    EXPECT_EQ(b.Root().Child(0).Child(1).AllText(), QStringLiteral("2"));
    EXPECT_EQ(a.Root().Child(0).ChildCount(), b.Root().Child(0).ChildCount());
}

TEST(XmlCodec, MalformedFilesNameTheirLine)
{
    try {
        ParseXmlDocument("<a>\n<b>\n</a>\n");
        FAIL() << "no error";
    } catch (const platform::Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("XMLDOM Parsing error "))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral(" on line 3, column "))) << e.what();
    }
    // Empty input and an undeclared entity raise the same exception type.
    EXPECT_THROW(ParseXmlDocument(""), platform::Exception);
    EXPECT_THROW(ParseXmlDocument("<a>&undefined;</a>"), platform::Exception);
}

// Each malformed document says, after the error number and the line,
// where in the line and what is wrong.
TEST(XmlCodec, MalformedFilesSayWhatIsWrong)
{
    // The loop writes 257 opening tags of 3 characters each, one more than the depth limit the
    // message reports (256). The column, 771 = 257 × 3, is the end of the last tag.
    QByteArray deep;
    for (int i = 0; i < kMaxXmlDepth + 1; ++i)
        deep += "<a>";
    // Each column counts the characters up to the end of the offending construct. For example,
    // "<a>1</b>" is 8 long, "&undefined;" ends at 3 + 11 = 14, and an unexpected end is reported
    // at column 0 of the line after the last newline.
    const struct {
        QByteArray xml;
        const char *message;
    } cases[] = {
        {"<rows>\n<row>\n<a>1</b>\n</rows>\n", "XMLDOM Parsing error 3 on line 3, column 8: Opening and ending tag mismatch."},
        {"<a><b></a>", "XMLDOM Parsing error 3 on line 1, column 10: Opening and ending tag mismatch."},
        {"", "XMLDOM Parsing error 4 on line 1, column 0: Premature end of document."},
        {"<a>\n<b>1</b>\n", "XMLDOM Parsing error 4 on line 3, column 0: Premature end of document."},
        {"<a>&undefined;</a>", "XMLDOM Parsing error 3 on line 1, column 14: Entity 'undefined' not declared."},
        {"<a/><b/>", "XMLDOM Parsing error 3 on line 1, column 8: Extra content at end of document."},
        {deep, "XMLDOM Parsing error 3 on line 1, column 771: the elements nest more than 256 deep"},
    };
    // Every case must throw, and the whole message must match exactly.
    for (const auto &c : cases) {
        try {
            ParseXmlDocument(c.xml);
            ADD_FAILURE() << c.message << ": no error";
        } catch (const platform::Exception &e) {
            EXPECT_EQ(e.Message().toStdString(), std::string(c.message));
        }
    }
}

TEST(XmlCodec, EntityExpansionAndNestingFailFast)
{
    // Each entity l1 to l9 repeats the one below it ten times, so &l9; would expand to 10^9 copies
    // of "lol". The parser must refuse this instead of building it.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    laughs += "<!ENTITY l1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    for (int i = 2; i <= 9; ++i) {
        laughs += QStringLiteral("<!ENTITY l%1 \"").arg(i).toLatin1();
        for (int k = 0; k < 10; ++k)
            laughs += QStringLiteral("&l%1;").arg(i - 1).toLatin1();
        laughs += "\">\n";
    }
    laughs += "]>\n<lolz>&l9;</lolz>\n";
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(ParseXmlDocument(laughs), platform::Exception);

    QByteArray deep;
    // The document is well formed apart from its 261 levels of nesting, so the depth check alone
    // makes it throw.
    for (int i = 0; i < kMaxXmlDepth + 5; ++i)
        deep += "<a>";
    for (int i = 0; i < kMaxXmlDepth + 5; ++i)
        deep += "</a>";
    EXPECT_THROW(ParseXmlDocument(deep), platform::Exception);
}

// Parses the XML and plans how it is spread over cells, using the name "f.xml" as the file.
TXmlLoad Plan(const QByteArray &xml, TXmlLoadOptions o)
{
    return PlanXmlLoad(ParseXmlDocument(xml), o, QStringLiteral("f.xml"));
}

// If several stores hit the same cell, the last one wins. A cell with no store gives an empty
// QString, so an absent cell and an empty cell look the same.
QString At(const TXmlLoad &load, int col, int row)
{
    QString found;
    for (const TXmlLoad::TStore &s : load.Stores)
        if (s.Col == col && s.Row == row)
            found = s.Text;
    return found;
}

TEST(XmlCodec, RecordsFillRowsFromTheStartCell)
{
    TXmlLoadOptions o;
    o.StartCol = 1;
    o.StartRow = 1;
    const TXmlLoad load = Plan("<rows><row><a>x</a><b>$amp;&amp;gt;</b></row><row><a>\"\"</a><b>z</b></row></rows>", o);
    // Both counts include the start offset: column 1 plus two fields gives 3 columns, and row 1
    // plus two records gives 3 rows.
    EXPECT_EQ(load.ColCount, 3);
    EXPECT_EQ(load.RowCount, 3);
    EXPECT_EQ(At(load, 1, 1), QStringLiteral("x"));
    // The parser turns &amp;gt; into &gt;. The load then turns $amp; into & once, giving "&&gt;".
    EXPECT_EQ(At(load, 2, 1), QStringLiteral("&&gt;")) << "one unescape: the parser's, then $amp;";
    // A field whose text is exactly two double quotes is stored as empty.
    EXPECT_EQ(At(load, 1, 2), QString()) << "two quotes read as empty";
    EXPECT_EQ(At(load, 2, 2), QStringLiteral("z"));
}

TEST(XmlCodec, TheGridsFieldNamesChooseTheirColumns)
{
    struct Case {
        const char *name;
        const char *xml;
        QStringList row; // columns 0.. of row 0
    };
    // A name of the form FIELDn puts the text in column n. Any other name takes the next column
    // from a counter, and FIELD or FIELD2x count as other names. ColCount is the highest column
    // used plus one, so FIELD3 gives 4.
    const Case cases[] = {
        {"empty cell left out", "<r><w><FIELD0>a</FIELD0><FIELD2>c</FIELD2></w></r>", {"a", "", "c"}},
        {"empty element", "<r><w><FIELD0>a</FIELD0><FIELD1/><FIELD3>d</FIELD3></w></r>", {"a", "", "", "d"}},
        {"a record of one field", "<r><w><FIELD2>c</FIELD2></w></r>", {"", "", "c"}},
        {"foreign names by counter", "<r><w><p>a</p><q>c</q></w></r>", {"a", "c"}},
        {"described then written", "<r><w><name>a</name><FIELD2>c</FIELD2></w></r>", {"a", "", "c"}},
        {"not quite a field name", "<r><w><FIELD>a</FIELD><FIELD2x>c</FIELD2x></w></r>", {"a", "c"}},
    };
    for (const Case &c : cases) {
        // Default options start at column 0, row 0.
        const TXmlLoad load = Plan(c.xml, {});
        EXPECT_EQ(load.ColCount, c.row.size()) << c.name;
        for (int col = 0; col < c.row.size(); ++col)
            EXPECT_EQ(At(load, col, 0), c.row[col]) << c.name << " column " << col;
    }
}

TEST(XmlCodec, FieldNamesBecomeHeaders)
{
    TXmlLoadOptions o;
    // Starting at row 1 leaves row 0 for the field names. HeaderEmpty is asked for each column,
    // and a column where it returns false gets no name stored.
    o.StartRow = 1;
    o.LoadFieldDescr = true;
    o.Headers = true;
    o.HeaderEmpty = [](int col) { return col != 1; }; // the grid's column 1 has a header already
    const TXmlLoad load = Plan("<rows><row><a>1</a><b>2</b><c>3</c></row></rows>", o);
    EXPECT_EQ(At(load, 0, 0), QStringLiteral("a"));
    EXPECT_EQ(At(load, 1, 0), QString()) << "not stored over a header";
    EXPECT_EQ(At(load, 2, 0), QStringLiteral("c"));
    EXPECT_EQ(At(load, 2, 1), QStringLiteral("3"));
}

TEST(XmlCodec, LevelModePutsAttributesAndChildrenOnTheirOwnRows)
{
    TXmlLoadOptions o;
    o.LevelToRow = true;
    // Attributes id and name go to columns 0 and 1 of row 0. The child texts go to row 1 from
    // column 1, giving 2 rows and columns 0 to 2.
    const TXmlLoad load = Plan("<list><item id=\"7\" name=\"n\"><p>x</p><q>y</q></item></list>", o);
    // The attributes on row 0, the children on row 1 from the level counter
    // (1) on.
    EXPECT_EQ(At(load, 0, 0), QStringLiteral("7"));
    EXPECT_EQ(At(load, 1, 0), QStringLiteral("n"));
    EXPECT_EQ(At(load, 1, 1), QStringLiteral("x"));
    EXPECT_EQ(At(load, 2, 1), QStringLiteral("y"));
    EXPECT_EQ(load.RowCount, 2);
    EXPECT_EQ(load.ColCount, 3);
}

TEST(XmlCodec, WalksBeyondTheLimitsRaise)
{
    QByteArray wide = "<r><w>";
    // A single record with 17000 fields exceeds the planner's column limit. This is reported as
    // EExtGridError, not as a parse error.
    for (int i = 0; i < 17000; ++i)
        wide += "<f>1</f>";
    wide += "</w></r>";
    EXPECT_THROW(Plan(wide, TXmlLoadOptions()), EExtGridError);
}

} // namespace
