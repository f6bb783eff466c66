// Cells as clipboard text: the field a cell becomes, the fields a text is
// read into (quoted fields across tabs and line ends, malformed quotes kept
// as they stand), and the size of a block.

#include "grid/core/model/TextBlock.h"

#include "tests/support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// The fields of a text, each followed by its end: "|" tab, "/" line end,
// "." text end; a blank field shows as "~".
QString Fields(const QString &text)
{
    // Each field is read in turn until Next returns false, and each one's text and end sign are
    // appended to the output.
    QString out;
    TTextBlockReader reader(text);
    TTextBlockField f;
    while (reader.Next(f)) {
        // An empty field is Blank only when nothing was written for it. An empty quoted field is
        // not Blank, which is why the "empty quoted" case below reads "|x." rather than "~|x.".
        out += f.Blank ? QStringLiteral("~") : f.Text;
        out += f.End == TFieldEnd::Tab ? u'|' : f.End == TFieldEnd::LineEnd ? u'/' : u'.';
    }
    return out;
}

// A field is quoted only when it holds a tab or a line break, or when it begins with a quote.
// Quotes inside a quoted field are doubled, and every line break becomes a single LF. In
// spreadsheet mode, each line break is written as the \x0b unit instead.
TEST(TextBlockField, QuotesOnlyWhatWouldSplitOrStartWithAQuote)
{
    struct Row {
        const char *name;
        QString cell;
        bool spreadsheet;
        QString field;
    } rows[] = {
        {"plain", "abc", false, "abc"},
        {"blanks kept", "  a b  ", false, "  a b  "},
        {"empty", "", false, ""},
        {"quote inside", "a\"b", false, "a\"b"},
        {"leading quote", "\"a\"", false, "\"\"\"a\"\"\""},
        {"tab", "a\tb", false, "\"a\tb\""},
        {"CR LF is one LF", "a\r\nb", false, "\"a\nb\""},
        {"lone CR", "a\rb", false, "\"a\nb\""},
        {"lone LF", "a\nb", false, "\"a\nb\""},
        {"quotes doubled", "say \"hi\"\r\nnow", false, "\"say \"\"hi\"\"\nnow\""},
        {"spreadsheet line breaks", "a\r\nb\nc", true, "\"a\x0b" "b\x0b" "c\""},
        {"spreadsheet one line", "abc", true, "abc"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(TextBlockField(row.cell, row.spreadsheet), row.field) << row.name;
}

// A text that ends in a line end still yields one more blank field, which ends the text. Quoted
// breaks come back as CR LF. A quote that does not close, or that is followed by more text, is
// kept as it stands, and the field then ends at the next tab.
TEST(TextBlockReader, FieldsLinesAndQuotedFields)
{
    struct Row {
        const char *name;
        QString text;
        QString fields;
    } rows[] = {
        {"empty text", "", "~."},
        {"one field", "a", "a."},
        {"2 x 2 with line ends", "a\tb\r\nc\td\r\n", "a|b/c|d/~."},
        {"LF and CR line ends", "a\nb\rc", "a/b/c."},
        {"trailing tab", "a\t", "a|~."},
        {"empty fields", "\t\t", "~|~|~."},
        {"empty line", "a\r\n\r\nb", "a/~/b."},
        {"quoted with tab", "\"a\tb\"\tc", "a\tb|c."},
        {"quoted with line breaks", "\"a\nb\r\nc\rd\"\r\ne", "a\r\nb\r\nc\r\nd/e."},
        {"spreadsheet break", "\"a\x0b" "b\"", "a\r\nb."},
        {"doubled quotes", "\"say \"\"hi\"\"\"", "say \"hi\"."},
        {"empty quoted", "\"\"\tx", "|x."},
        {"quote not closing", "\"abc", "\"abc."},
        {"text after closing quote", "\"a\"b\tc", "\"a\"b|c."},
        {"malformed across a tab", "\"a\tb\"c", "\"a|b\"c."},
        {"quote in the middle", "a\"b\tc", "a\"b|c."},
        {"blanks kept", " a \t b ", " a | b ."},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Fields(row.text), row.fields) << row.name;
}

// x is the largest count of fields on any line, and y is the number of lines after the first. A
// trailing line end adds no line, and a line break inside quotes does not split a line.
TEST(TextBlockSize, WidestLineAndLinesAfterTheFirst)
{
    struct Row {
        const char *name;
        QString text;
        QPoint size;
    } rows[] = {
        {"empty", "", QPoint(0, 0)},
        {"one cell", "a", QPoint(1, 0)},
        {"one row", "a\tb\tc", QPoint(3, 0)},
        {"two lines", "a\r\nb\tc", QPoint(2, 1)},
        {"trailing line end", "a\tb\r\nc\td\r\n", QPoint(2, 1)},
        {"empty line in between", "a\r\n\r\nb", QPoint(1, 1)},
        {"empty lines only", "\r\n\r\n", QPoint(1, -1)},
        {"trailing tab counts a field", "a\t\r\nb", QPoint(2, 1)},
        {"quoted line break is no line", "\"a\r\nb\"\tc\r\nd", QPoint(2, 1)},
    };
    for (const Row &row : rows)
        EXPECT_EQ(TextBlockSize(row.text), row.size) << row.name;
}

// Every cell text written as a field comes back as it was, with CR LF for
// each line break.
TEST(TextBlockRoundTrip, RandomCellsComeBack)
{
    // The pieces mix quotes, tabs, each kind of line break, empty text, non-ASCII text and a
    // backslash, so random cells hit every quoting rule.
    const QStringList parts = {"a", "\"", "\t", "\r\n", "\r", "\n", " ", "", "x\"y", "\u00e9\u4e2d", "|\\"};
    quint32 seed = 12345;
    // A fixed-seed linear congruential generator makes every round repeat exactly; each call gives
    // 15 bits.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 300; ++round) {
        const int cols = 1 + int(next() % 4);
        const int rows = 1 + int(next() % 4);
        QList<QStringList> cells;
        QString text;
        for (int r = 0; r < rows; ++r) {
            QStringList line;
            for (int c = 0; c < cols; ++c) {
                QString cell;
                const int n = int(next() % 5);
                for (int k = 0; k < n; ++k)
                    cell += parts[int(next() % parts.size())];
                line << cell;
                // Odd rounds write fields in spreadsheet mode, so both kinds of break are read
                // back.
                text += TextBlockField(cell, round % 2 == 1);
                text += c < cols - 1 ? QStringLiteral("\t") : QStringLiteral("\r\n");
            }
            cells << line;
        }
        TTextBlockReader reader(text);
        TTextBlockField f;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                ASSERT_TRUE(reader.Next(f)) << text.toStdString();
                QString expected = cells[r][c];
                // Lone CRs and CR LF pairs first become LF, and only then does every LF become CR
                // LF. Doing these in the other order would turn the CR inside each CR LF into an
                // extra break: "a\rb" becomes "a\nb" and then "a\r\nb".
                expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
                EXPECT_EQ(f.Text, expected) << "round " << round << " cell " << c << "," << r;
                EXPECT_EQ(f.End, c < cols - 1 ? TFieldEnd::Tab : TFieldEnd::LineEnd);
            }
        // After the last line end, the reader gives one blank field that ends the text, and after
        // that it gives nothing more.
        ASSERT_TRUE(reader.Next(f));
        EXPECT_TRUE(f.Blank && f.End == TFieldEnd::TextEnd);
        EXPECT_FALSE(reader.Next(f));
    }
}

} // namespace
