// CSV without a grid: reading tables of hand-written cases, writing single
// fields, the delimiter guess on fixtures that pin each of its passes, and
// random texts that survive a write and a read for every delimiter and
// option.

#include "grid/data/CsvCodec.h"
#include "grid/data/GridFileCommon.h"

#include <QStringList>

#include "tests/grid/data/CsvTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

using namespace grid;

namespace {

using TRows = std::vector<QStringList>;

// Copies a parsed table into string lists row by row, asking FieldCount for each row, so rows of
// different widths and a row without any fields keep their own lengths and can be compared whole
// with EXPECT_EQ.
TRows Rows(const TCsvTable &table)
{
    TRows rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList fields;
        for (int i = 0; i < table.FieldCount(r); ++i)
            fields << table.Field(r, i);
        rows.push_back(fields);
    }
    return rows;
}

// Renders rows for failure messages: each field sits in brackets so empty and blank fields stay
// visible, CR and LF are spelled out so a break inside a field cannot split the message, and each
// row ends with " / ". For example, {{"a\r\nb", "c"}} shows as "[a\r\nb] [c] / ".
std::string Show(const TRows &rows)
{
    QString s;
    for (const QStringList &r : rows) {
        QStringList quoted;
        for (QString f : r) {
            f.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
            quoted << u'[' + f + u']';
        }
        s += quoted.join(u' ') + QLatin1String(" / ");
    }
    return s.toStdString();
}

// One read case. A null delimiter makes each line a single field, as the "no delimiter" case
// shows. The java flag switches to the conventions where "~" is a line break and "^" an empty
// field.
struct ReadCase {
    const char *name;
    QString text;
    QChar delimiter;
    bool java;
    TRows expected;
};

TEST(CsvCodec, ReadsHandWrittenCases)
{
    const QChar comma(u',');
    const ReadCase cases[] = {
        {"quoted delimiter", QStringLiteral("\"a,b\",c"), comma, false, {{"a,b", "c"}}},
        {"doubled quotes", QStringLiteral("\"he said \"\"hi\"\"\",x"), comma, false, {{"he said \"hi\"", "x"}}},
        {"quoted CR LF", QStringLiteral("\"a\r\nb\",c\r\nd,e"), comma, false, {{"a\r\nb", "c"}, {"d", "e"}}},
        {"quoted lone LF and CR", QStringLiteral("\"a\nb\",\"c\rd\""), comma, false, {{"a\nb", "c\rd"}}},
        {"empty middle field", QStringLiteral("a,,b"), comma, false, {{"a", "", "b"}}},
        {"trailing empty field", QStringLiteral("a,b,"), comma, false, {{"a", "b", ""}}},
        {"empty lines", QStringLiteral("a\r\n\r\nb\r\n"), comma, false, {{"a"}, {}, {"b"}}},
        {"unclosed quote keeps its line", QStringLiteral("x,\"abc,d\r\ne,f"), comma, false, {{"x", "abc,d"}, {"e", "f"}}},
        {"leading blanks", QStringLiteral("  a,   b"), comma, false, {{"a", "b"}}},
        {"a last blank stays", QStringLiteral("a, "), comma, false, {{"a", " "}}},
        {"blanks after the closing quote", QStringLiteral("\"a\"  ,b"), comma, false, {{"a", "b"}}},
        {"text after the closing quote", QStringLiteral("\"a\"xy,b"), comma, false, {{"a", "b"}}},
        {"quoted empty", QStringLiteral("\"\",\"\""), comma, false, {{"", ""}}},
        {"LF line ends", QStringLiteral("a,b\nc,d\n"), comma, false, {{"a", "b"}, {"c", "d"}}},
        {"lone CR line ends", QStringLiteral("a,b\rc,d"), comma, false, {{"a", "b"}, {"c", "d"}}},
        {"CR LF without a final one", QStringLiteral("a\r\nb"), comma, false, {{"a"}, {"b"}}},
        {"tab", QStringLiteral("a\tb c\t\"d\te\""), QChar(u'\t'), false, {{"a", "b c", "d\te"}}},
        {"pipe", QStringLiteral("a|b,c|"), QChar(u'|'), false, {{"a", "b,c", ""}}},
        {"no delimiter: the line", QStringLiteral("a,b;c\r\nd"), QChar(), false, {{"a,b;c"}, {"d"}}},
        {"VT is a line break", QStringLiteral("\"x\x0By\""), comma, false, {{"x\r\ny"}}},
        {"java tilde and caret", QStringLiteral("x~y,^,\"^\",a"), comma, true, {{"x\r\ny", "", "", "a"}}},
        {"odd run of quotes closes", QStringLiteral("\"\"\"a\"\"\",b"), comma, false, {{"\"a\"", "b"}}},
    };
    // The fourth argument off keeps the first line, and a row limit of 0 keeps every row (see
    // SkipsTheFirstLineAndStopsAfterMaxRows).
    for (const ReadCase &c : cases) {
        const TRows got = Rows(ReadCsv(c.text, c.delimiter, c.java, false, 0));
        EXPECT_EQ(got, c.expected) << c.name << ": " << Show(got);
    }
}

TEST(CsvCodec, LongUnquotedFieldsEndAndKeepTheirMarksAtEveryPlace)
{
    // Unquoted fields are scanned eight characters at a time: one
    // character that needs a look at every place of fields up to 40 long,
    // in the middle of a line and at the end of the text.
    const QChar vt(11);
    // VT and "~" are the line-break marks of the plain and java modes. A quote that does not open
    // the field is kept as it is, ";" is not the delimiter here, and the rest are tab and
    // characters beyond ASCII.
    const QChar others[] = {vt, QChar(u'~'), QChar(u'"'), QChar(u';'), QChar(0xE9), QChar(0x20AC), QChar(u'\t')};
    for (const bool java : {false, true})
        for (int length = 1; length <= 40; ++length)
            for (int at = -1; at < length; ++at)
                for (const QChar special : others) {
                    // at == -1 builds a field with no special character at all; the position 0
                    // plus quote pair is left out.
                    if (at == 0 && special == u'"')
                        continue; // that opens a quoted field
                    QString field;
                    for (int i = 0; i < length; ++i)
                        field += QChar(u'a' + i % 26);
                    if (at >= 0)
                        field[at] = special;
                    // Only the current mode's mark turns into CR LF; the other mode's mark stays
                    // literal. For example, with java off "a~c" reads back unchanged while "a" VT
                    // "c" reads as "a\r\nc".
                    QString read = field;
                    read.replace(java ? QChar(u'~') : vt, QStringLiteral("\r\n"));
                    // In the middle, the field is ended by a delimiter and another line follows;
                    // in the last form the text simply ends after the field.
                    const TRows mid = Rows(ReadCsv(QStringLiteral("x,") + field + QStringLiteral(",y\r\nz"), u',', java, false, 0));
                    ASSERT_EQ(mid, (TRows{{"x", read, "y"}, {"z"}})) << "length " << length << " at " << at;
                    const TRows last = Rows(ReadCsv(QStringLiteral("x,") + field, u',', java, false, 0));
                    ASSERT_EQ(last, (TRows{{"x", read}})) << "length " << length << " at " << at;
                }
    // A delimiter or line break at every place ends the field there.
    for (int at = 0; at < 24; ++at)
        for (const QChar stop : {QChar(u','), QChar(u'\r'), QChar(u'\n')}) {
            // A line of 24 "q" with one stop character put in place at.
            QString line(24, QChar(u'q'));
            line[at] = stop;
            const TRows rows = Rows(ReadCsv(line, u',', false, false, 0));
            const QString before(at, QChar(u'q'));
            const QString after(23 - at, QChar(u'q'));
            // A line break first makes an empty line: a row without fields.
            const QStringList first = before.isEmpty() ? QStringList() : QStringList{before};
            // For example, a CR at 0 gives an empty row followed by 23 "q"; an LF at 23 gives only
            // the 23 "q", because a final break adds no row; and a comma at 23 gives the 23 "q"
            // and an empty field.
            const TRows expected = stop == u','
                                       ? TRows{{before, after}}
                                       : (after.isEmpty() ? TRows{first} : TRows{first, {after}});
            ASSERT_EQ(rows, expected) << "at " << at;
        }
}

TEST(CsvCodec, ATextBeyondTheLimitIsRefusedBeforeAnyCharacterIsRead)
{
    // Fields are addressed in 32 bits. The view's characters are never
    // read: the length alone is refused.
    static const QChar few[4] = {u'a', u',', u'b', u'\n'};
    EXPECT_THROW(ReadCsv(QStringView(few, kMaxCsvTextSize + 1), u',', false, false, 0), std::length_error);
    // The same four characters, viewed at their real length, read as one row; the final LF adds no
    // row.
    EXPECT_EQ(Rows(ReadCsv(QStringView(few, 4), u',', false, false, 0)), (TRows{{"a", "b"}}));
}

TEST(CsvCodec, ReadingStopsOneRowOrFieldPastTheFileLimits)
{
    struct Case {
        const char *what;
        QString text;
        int rows, maxFields;
        qsizetype totalFields;
    };
    // Each LF ends an empty line, which is a row without fields. Reading stops at kMaxFileRows + 1
    // rows, so the field counts stay 0.
    const QString emptyLines(kMaxFileRows + 1000, u'\n');
    // The semicolons make kMaxFileColumns + 1001 fields. Reading stops at kMaxFileColumns + 1 of
    // them and never reaches "next", so the count is a single row.
    const QString wideLine = QString(kMaxFileColumns + 1000, u';') + QStringLiteral("\nnext");
    const Case cases[] = {
        {"empty lines", emptyLines, kMaxFileRows + 1, 0, 0},
        {"one wide line", wideLine, 1, kMaxFileColumns + 1, kMaxFileColumns + 1},
    };
    for (const Case &c : cases) {
        const TCsvTable table = ReadCsv(QStringView(c.text), u';', false, false, 0);
        EXPECT_EQ(table.RowCount(), c.rows) << c.what;
        EXPECT_EQ(table.MaxFieldCount(), c.maxFields) << c.what;
        EXPECT_EQ(table.TotalFields(), c.totalFields) << c.what;
    }
}

// The fourth argument drops the first line, and the fifth caps the rows kept after that drop. So
// skipping with a cap of 2 keeps a,b and c,d, while not skipping with a cap of 1 keeps only the
// header.
TEST(CsvCodec, SkipsTheFirstLineAndStopsAfterMaxRows)
{
    const QString text = QStringLiteral("h1,h2\r\na,b\r\nc,d\r\ne,f\r\n");
    EXPECT_EQ(Rows(ReadCsv(text, u',', false, true, 0)), (TRows{{"a", "b"}, {"c", "d"}, {"e", "f"}}));
    EXPECT_EQ(Rows(ReadCsv(text, u',', false, true, 2)), (TRows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(Rows(ReadCsv(text, u',', false, false, 1)), (TRows{{"h1", "h2"}}));
    // MaxFieldCount is the width of the widest row, here 2.
    EXPECT_EQ(ReadCsv(text, u',', false, false, 0).MaxFieldCount(), 2);
}

TEST(CsvCodec, AnUnclosedQuoteBeforeManyQuotedFieldsReadsInOnePass)
{
    // No quote after the first closes it: that field keeps its line. Every
    // later field opens a run of two quotes; the search for their closing
    // quote looks at their own run only, so the whole reads in one pass.
    QString text = QStringLiteral("\"never closed,a\r\n");
    // Each line opens with a quoted empty field followed by text. As in the "text after the
    // closing quote" case, that text is dropped, so field 0 reads empty and field 1 reads "y".
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("\"\"x%1,y\r\n").arg(i);
    const TCsvTable table = ReadCsv(text, u',', false, false, 0);
    // The unclosed first line plus 20000 more, so row 20000 is the last one written.
    ASSERT_EQ(table.RowCount(), 20001);
    EXPECT_EQ(table.Field(0, 0), QStringLiteral("never closed,a"));
    // The unclosed field runs to the end of its own line and swallows the comma, leaving row 0
    // with a single field.
    EXPECT_EQ(table.FieldCount(0), 1);
    EXPECT_EQ(table.Field(20000, 0), QString());
    EXPECT_EQ(table.Field(20000, 1), QStringLiteral("y"));
}

struct WriteCase {
    const char *name;
    QString text;
    TCsvWriteOptions options;
    QString expected;
};

// Default options write with a comma and quote empty cells, since plain turns an empty field into
// a pair of quotes while noEmpty writes nothing.
TEST(CsvCodec, WritesFields)
{
    const TCsvWriteOptions plain;
    TCsvWriteOptions noEmpty;
    noEmpty.QuoteEmptyCells = false;
    TCsvWriteOptions java;
    java.JavaCSV = true;
    TCsvWriteOptions always;
    always.AlwaysQuotes = true;
    TCsvWriteOptions semicolon;
    semicolon.Delimiter = u';';
    // Inside quotes a CR LF is written as VT and a lone CR or LF stays as it is. A leading blank
    // forces quotes because the reader drops leading blanks in an unquoted field. Java writes CR
    // LF as "~" and an empty field as "^" without quotes.
    const WriteCase cases[] = {
        {"plain", QStringLiteral("abc"), plain, QStringLiteral("abc")},
        {"a quote", QStringLiteral("a\"b"), plain, QStringLiteral("\"a\"\"b\"")},
        {"the delimiter", QStringLiteral("a,b"), plain, QStringLiteral("\"a,b\"")},
        {"another delimiter's character", QStringLiteral("a,b"), semicolon, QStringLiteral("a,b")},
        {"two lines", QStringLiteral("x\r\ny"), plain, QStringLiteral("\"x\x0By\"")},
        {"a lone LF", QStringLiteral("x\ny"), plain, QStringLiteral("\"x\ny\"")},
        {"a lone CR", QStringLiteral("x\ry"), plain, QStringLiteral("\"x\ry\"")},
        {"a leading blank", QStringLiteral(" a"), plain, QStringLiteral("\" a\"")},
        {"empty", QString(), plain, QStringLiteral("\"\"")},
        {"empty, not quoted", QString(), noEmpty, QString()},
        {"java empty", QString(), java, QStringLiteral("^")},
        {"java lines", QStringLiteral("x\r\ny"), java, QStringLiteral("x~y")},
        {"java delimiter", QStringLiteral("a,b"), java, QStringLiteral("\"a,b\"")},
        {"always", QStringLiteral("a"), always, QStringLiteral("\"a\"")},
        {"always two lines", QStringLiteral("x\r\ny"), always, QStringLiteral("\"x\x0By\"")},
        {"always empty", QString(), always, QStringLiteral("\"\"")},
    };
    for (const WriteCase &c : cases) {
        QString out;
        AppendCsvField(out, c.text, c.options);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

struct GuessCase {
    const char *name;
    QString text;
    QChar expected;
};

// AppendCsvFieldUtf8 writes straight into a byte buffer and returns the end of what it wrote, or
// nullptr when it declines. Whenever it writes, the bytes must equal the text writer's output
// encoded as UTF-8.
TEST(CsvCodec, FieldsWrittenAsUtf8AreTheFieldsWrittenAsText)
{
    // A fixed seed makes every run see the same 600 texts.
    std::mt19937 rng(5);
    const QChar delimiters[] = {u',', u';', u'\t', QChar(0x00A7)};
    int direct = 0;
    for (int i = 0; i < 600; ++i) {
        TCsvWriteOptions options;
        // i % 4 and i % 5 cycle independently, so over 600 rounds each delimiter meets each option
        // set; i % 5 of 0 or 4 keeps the defaults.
        options.Delimiter = delimiters[i % 4];
        options.AlwaysQuotes = i % 5 == 1;
        options.QuoteEmptyCells = i % 5 != 2;
        options.JavaCSV = i % 5 == 3;
        QString text = csvtest::RandomText(rng, options.JavaCSV, 6);
        if (i % 7 == 0)
            text += QStringLiteral("\u20AC\u0394"); // three- and two-byte characters
        QString expected;
        AppendCsvField(expected, text, options);
        // Three bytes cover any single UTF-16 unit, including a doubled quote, and two more cover
        // the enclosing quotes.
        std::vector<char> buffer(size_t(3 * text.size() + 2));
        const char *end = AppendCsvFieldUtf8(buffer.data(), text, options);
        // Declining is required exactly for empty text, a delimiter beyond ASCII, a CR or LF, or
        // the character U+1F600; in every other case the writer must not decline.
        const bool mustDecline = text.isEmpty() || options.Delimiter.unicode() >= 0x80 || text.contains(u'\r') ||
                                 text.contains(u'\n') || text.contains(QStringLiteral("\U0001F600"));
        ASSERT_EQ(end == nullptr, mustDecline) << qPrintable(text);
        if (end) {
            ++direct;
            EXPECT_EQ(QByteArray(buffer.data(), end - buffer.data()), expected.toUtf8()) << qPrintable(text);
        }
    }
    // At least 100 texts must take the direct path, so the byte comparison is not left almost
    // unexercised.
    EXPECT_GT(direct, 100);
}

TEST(CsvCodec, LongFieldsWrittenAsUtf8AreTheFieldsWrittenAsText)
{
    // Plain runs are written eight characters at a time: one character
    // that needs a look, at every place of fields up to 40 long, with runs
    // before and after it that do and do not fill a step.
    const QChar specials[] = {u'"', u',', u';', u'\r', u'\n', u' ', QChar(0x7F), QChar(0x80), QChar(0xE9),
                              QChar(0x7FF), QChar(0x800), QChar(0x20AC), QChar(0xFFFF), QChar(0xD83D)};
    int direct = 0;
    for (const bool alwaysQuotes : {false, true})
        for (const QChar delimiter : {QChar(u','), QChar(u';')})
            for (int length = 1; length <= 40; ++length)
                for (int at = -1; at < length; ++at)
                    for (const QChar special : specials) {
                        TCsvWriteOptions options;
                        options.Delimiter = delimiter;
                        options.AlwaysQuotes = alwaysQuotes;
                        QString text;
                        for (int i = 0; i < length; ++i)
                            text += QChar(u'a' + i % 26);
                        if (at >= 0)
                            text[at] = special;
                        QString expected;
                        AppendCsvField(expected, text, options);
                        std::vector<char> buffer(size_t(3 * text.size() + 2));
                        const char *end = AppendCsvFieldUtf8(buffer.data(), text, options);
                        // With a length of at least 1 and an ASCII delimiter, only a CR, an LF or
                        // a surrogate unit may make it decline; 0xD83D here is a lone high
                        // surrogate.
                        if (!end) {
                            ASSERT_TRUE(at >= 0 && (special == u'\r' || special == u'\n' || special.isSurrogate()))
                                << qPrintable(text);
                            continue;
                        }
                        ++direct;
                        ASSERT_EQ(QByteArray(buffer.data(), end - buffer.data()), expected.toUtf8())
                            << "length " << length << " at " << at << " U+" << std::hex << int(special.unicode());
                    }
    // A floor on the direct writes, so that a writer declining too often still fails.
    EXPECT_GT(direct, 20000);
}

TEST(CsvCodec, GuessesTheDelimiterPassByPass)
{
    const GuessCase cases[] = {
        // Pass 1: unpaired counts equal on both lines, the largest wins.
        {"three semicolons beat one comma", QStringLiteral("a;b;c;d,x\r\ne;f;g;h,y"), QChar(u';')},
        {"quoted comma is paired", QStringLiteral("\"a,,b\";c\r\nd;e"), QChar(u';')},
        // Pass 2: all occurrences, equal on both lines.
        {"doubled commas", QStringLiteral("a,,b\r\nc,,d"), QChar(u',')},
        // Pass 3: the most on either line; earlier candidates win ties.
        {"one line, most frequent", QStringLiteral("a|b|c,d"), QChar(u'|')},
        {"uneven lines", QStringLiteral("a;b\r\nc,d,e"), QChar(u',')},
        {"tie keeps the earlier", QStringLiteral("a#b@c"), QChar(u'#')},
        {"tab", QStringLiteral("a\tb\tc\r\nd\te\tf"), QChar(u'\t')},
        {"none", QStringLiteral("abc\r\ndef"), QChar()},
    };
    for (const GuessCase &c : cases) {
        // FirstTwoLines gives views of the text's first two lines, and the guess compares counts
        // across these two only.
        QStringView l1, l2;
        FirstTwoLines(c.text, l1, l2);
        EXPECT_EQ(GuessCsvDelimiter(l1, l2), c.expected) << c.name;
    }
}


TEST(CsvCodec, RandomTextsSurviveWriteAndRead)
{
    // A fixed seed makes every run repeat the same texts.
    std::mt19937 rng(20240611);
    const QChar delimiters[] = {u',', u';', u'\t', u'|'};
    int runs = 0;
    for (const QChar d : delimiters) {
        // Variant 0 keeps the defaults, 1 always quotes, 2 leaves empty cells unquoted and 3 is
        // the java form.
        for (int variant = 0; variant < 4; ++variant) {
            TCsvWriteOptions o;
            o.Delimiter = d;
            o.AlwaysQuotes = variant == 1;
            o.QuoteEmptyCells = variant != 2;
            o.JavaCSV = variant == 3;
            for (int round = 0; round < 15; ++round, ++runs) {
                TRows rows;
                QString text;
                // Builds four rows of three random fields, with the delimiter only between fields
                // and CR LF after each row, and keeps the fields to compare against what is read
                // back.
                for (int r = 0; r < 4; ++r) {
                    QStringList fields;
                    for (int c = 0; c < 3; ++c) {
                        fields << csvtest::RandomText(rng, o.JavaCSV, 6);
                        if (c > 0)
                            text += d;
                        AppendCsvField(text, fields.back(), o);
                    }
                    text += QLatin1String("\r\n");
                    rows.push_back(fields);
                }
                TRows got = Rows(ReadCsv(text, d, o.JavaCSV, false, 0));
                // A row of empty fields written without quotes is an empty
                // line, which reads as a row without fields.
                for (QStringList &row : got)
                    while (row.size() < 3)
                        row << QString();
                EXPECT_EQ(got, rows) << "delimiter " << int(d.unicode()) << " variant " << variant << " round " << round
                                     << "\n" << Show(rows) << "\n" << Show(got);
            }
        }
    }
    // Four delimiters times four variants times 15 rounds gives 240 runs; the count shows that no
    // loop was cut short.
    EXPECT_EQ(runs, 240);
}

} // namespace
