// The grid's text file and text stream without a grid: the writer's bytes,
// lenient and strict integers, what a load keeps and skips, where a stream
// block ends, and the limits that refuse a load before anything changes.

#include "grid/data/GridFileCommon.h"
#include "grid/data/GridTextCodec.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/SysUtils.h"
#include "platform/core/TextBlock.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Gives the UTF-16 little-endian bytes of a text, the form the stream road reads; no byte order
// mark is written, since only Stateless is among the encoder's flags.
QByteArray Units(const QString &text)
{
    QStringEncoder e(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    return e.encode(text);
}

// LenientInteger reads what a file's fields give: leading spaces are skipped, a sign and a "$" or
// "0x" hex prefix are taken, and reading stops at the first character that is no digit, so "12abc"
// gives 12 and "$1FG" gives 31, while a field with no digits at all gives 0.
TEST(GridTextCodec, LenientIntegers)
{
    const struct {
        const char *field;
        qint64 value;
    } cases[] = {
        {"12", 12},       {"  12", 12},   {"-7", -7},      {"+7", 7},       {"$1F", 31},     {"0x1f", 31},
        {"12abc", 12},    {"-12abc", 12}, {"abc", 0},      {"", 0},         {"-", 0},        {"$", 0},
        {"12 ", 12},      {"$1FG", 31},   {"99999999999999999999", qint64(1) << 40},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LenientInteger(QString::fromLatin1(c.field)), c.value) << c.field;
}

// The writer's text has a header line "cols,rows", a "cw index,width" line per width and a
// "col,row,text" line per non-empty cell, in the order they are called, each ended by CR LF.
TEST(GridTextCodec, WriterLinesAndEscapes)
{
    TGridTextWriter w;
    w.Header(3, 2);
    w.Width(0, 64);
    // Inside a cell CR becomes a tab and LF a backspace, so "a\r\nb" is written as "a\t\bb" and no
    // cell text breaks its line.
    w.Cell(1, 1, QStringLiteral("a\r\nb"));
    w.Cell(2, 1, QString()); // empty cells are not written
    w.Cell(0, 0, QStringLiteral("x\ny\tz"));
    // A lone LF is escaped too; the tab stays and would come back as a CR
    // (the file's escapes are lossy there, as stored files expect).
    EXPECT_EQ(w.Text(), QStringLiteral("3,2\r\ncw 0,64\r\n1,1,a\t\bb\r\n0,0,x\by\tz\r\n"));
    // FileBytes(false) is the text as UTF-8 with nothing before it, FileBytes(true) begins with
    // the UTF-16 little-endian byte order mark FF FE, and StreamBytes is the same text as bare
    // UTF-16 units.
    EXPECT_EQ(w.FileBytes(false), w.Text().toUtf8());
    EXPECT_TRUE(w.FileBytes(true).startsWith("\xFF\xFE"));
    EXPECT_EQ(w.StreamBytes(), Units(w.Text()));
}

// Positions are written as plain signed decimals over the whole int range, the lowest int and a
// row of -1 included, with no padding or grouping.
TEST(GridTextCodec, WriterPositionsAsDecimalNumbers)
{
    const struct {
        int col, row;
        const char *line;
    } cases[] = {
        {0, 0, "0,0,v\r\n"},
        {9, 10, "9,10,v\r\n"},
        {1234567, 99999, "1234567,99999,v\r\n"},
        {2147483647, -1, "2147483647,-1,v\r\n"},
        {-2147483647 - 1, 0, "-2147483648,0,v\r\n"},
    };
    for (const auto &c : cases) {
        TGridTextWriter w;
        w.Cell(c.col, c.row, QStringLiteral("v"));
        EXPECT_EQ(w.Text(), QLatin1String(c.line)) << c.line;
    }
}

// The load is prepared without a grid: the header sets the counts, and widths and cells naming a
// column or row outside them are dropped rather than clamped, as "cw 99,5" and "7,0,outside" are
// for a grid of 5 x 3.
TEST(GridTextCodec, FileLoadKeepsWhatLiesInsideTheGrid)
{
    const QString text = QStringLiteral("5,3\r\ncw 1,70\r\ncw 99,5\r\ncw 2,x\r\n1,1,a\t\bb\r\n7,0,outside\r\n"
                                        "no comma\r\n4,2,last\r\n2,x\ny,lone LF kept\r\n");
    // The true turns multi-line cells on, so the escaped break in "a\t\bb" comes back as CR LF.
    const TGridTextLoad load = PrepareGridTextFileLoad(text, 0, 0, 1, 1, 0, true, QStringLiteral("f"));
    EXPECT_TRUE(load.SetsCounts);
    EXPECT_EQ(load.ColCount, 5);
    EXPECT_EQ(load.RowCount, 3);
    ASSERT_EQ(load.Widths.size(), 2u);
    EXPECT_EQ(load.Widths[0].Index, 1);
    EXPECT_EQ(load.Widths[0].Width, 70);
    EXPECT_EQ(load.Widths[1].Index, 2) << "a width that is no number reads as 0";
    EXPECT_EQ(load.Widths[1].Width, 0);
    ASSERT_EQ(load.Cells.size(), 4u);
    EXPECT_EQ(load.Cells[0].Text, QStringLiteral("a\r\nb"));
    EXPECT_EQ(load.Cells[1].Col, 0);
    EXPECT_EQ(load.Cells[1].Row, 0);
    // A line with no comma gives no position: it becomes a cell at 0,0 whose text is the whole
    // line.
    EXPECT_EQ(load.Cells[1].Text, QStringLiteral("no comma"));
    EXPECT_EQ(load.Cells[2].Text, QStringLiteral("last"));
    // "x\ny" is the row field: read leniently it is 0.
    EXPECT_EQ(load.Cells[3].Col, 2);
    EXPECT_EQ(load.Cells[3].Row, 0);
    EXPECT_EQ(load.Cells[3].Text, QStringLiteral("lone LF kept"));

    // With multi-line cells off the same text loads, but each cell's text is cut at its first
    // escaped line break.
    const TGridTextLoad first = PrepareGridTextFileLoad(text, 0, 0, 1, 1, 0, false, QStringLiteral("f"));
    EXPECT_EQ(first.Cells[0].Text, QStringLiteral("a")) << "without multi-line cells only the first line";
}

TEST(GridTextCodec, FileLinesEndAtLineFeedsWhenTheFileHasNoCrLf)
{
    // This text has no CR LF anywhere, so each LF ends a line; in the text above, which has CR LF,
    // a lone LF stayed inside its line.
    const TGridTextLoad load = PrepareGridTextFileLoad(QStringLiteral("2,2\n0,0,a\n1,1,b"), 0, 0, 1, 1, 0, true, {});
    ASSERT_EQ(load.Cells.size(), 2u);
    EXPECT_EQ(load.Cells[1].Text, QStringLiteral("b"));
}

// Each header here raises EExtGridError before any cell is read: counts of zero or below, or
// counts past the load's bounds.
TEST(GridTextCodec, FileHeadersOutOfRangeRaise)
{
    const char *headers[] = {"0,5", "5,0", "100000,100000", "-3,4", "20000,2", "2,5000000", "9000,9000"};
    for (const char *h : headers)
        EXPECT_THROW(PrepareGridTextFileLoad(QString::fromLatin1(h), 0, 0, 3, 3, 0, true, QStringLiteral("f.txt")),
                     EExtGridError)
            << h;
    // The message carries the file name passed as the last argument.
    try {
        PrepareGridTextFileLoad(QStringLiteral("0,5"), 0, 0, 3, 3, 0, true, QStringLiteral("f.txt"));
    } catch (const EExtGridError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File contains no data or corrupt file f.txt"));
    }
    // Bases count: one fixed column and row make "0,5" a grid of 1 x 6.
    const TGridTextLoad load = PrepareGridTextFileLoad(QStringLiteral("0,5"), 1, 1, 3, 3, 0, true, {});
    EXPECT_EQ(load.ColCount, 1);
    EXPECT_EQ(load.RowCount, 6);
    // An empty first line keeps the grid's counts.
    const TGridTextLoad kept = PrepareGridTextFileLoad(QStringLiteral("\r\n0,0,x"), 0, 0, 4, 2, 0, true, {});
    // With no header the grid's own counts, 4 and 2 here, come back as they were and SetsCounts is
    // false, yet the cell lines after the empty line still load.
    EXPECT_FALSE(kept.SetsCounts);
    EXPECT_EQ(kept.ColCount, 4);
    EXPECT_EQ(kept.Cells.size(), 1u);
}

// The three roads a load takes: a file's text copied, a file's text cut
// from its block, and a stream.
TGridTextLoad LoadBy(const char *road, const QString &lines, qint64 maxCells)
{
    // The stream road reads UTF-16 bytes and reports through consumed how many it used; its last
    // argument is the cell bound, as on the file roads.
    if (qstrcmp(road, "stream") == 0) {
        qsizetype consumed = 0;
        return PrepareGridTextStreamLoad(Units(lines), 0, 0, 1, 1, true, consumed, maxCells);
    }
    // The block road hands the same lines over in a TTextBlock, so all three roads are held to one
    // result for one text.
    if (qstrcmp(road, "file block") == 0) {
        platform::TTextBlock block{QString(lines)};
        return PrepareGridTextFileLoad(block, 0, 0, 1, 1, 0, true, QStringLiteral("f.txt"), maxCells);
    }
    return PrepareGridTextFileLoad(lines, 0, 0, 1, 1, 0, true, QStringLiteral("f.txt"), maxCells);
}

constexpr const char *kRoads[] = {"file", "file block", "stream"};

TEST(GridTextCodec, ALaterLineForTheSameCellReplacesTheEarlierOne)
{
    // Cell 1,1 is named three times and 0,0 twice; the last line for 1,1 carries an escaped line
    // break, which must survive the replacement.
    const QString lines = QStringLiteral("3,2\r\n1,1,a\r\n0,0,x\r\n1,1,b\r\n0,0,y\r\n1,1,c\t\bd\r\n2,1,e\r\n");
    for (const char *road : kRoads) {
        const TGridTextLoad load = LoadBy(road, lines, kMaxFileCells);
        // One entry per cell, where the cell was first named, with its last text.
        ASSERT_EQ(load.Cells.size(), 3u) << road;
        const struct {
            int col, row;
            const char *text;
        } expected[] = {{1, 1, "c\r\nd"}, {0, 0, "y"}, {2, 1, "e"}};
        // Entries stay where a cell was first named: 1,1 comes before 0,0 though its final text
        // was read last.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(load.Cells[i].Col, expected[i].col) << road << " " << i;
            EXPECT_EQ(load.Cells[i].Row, expected[i].row) << road << " " << i;
            EXPECT_EQ(load.Cells[i].Text, QString::fromLatin1(expected[i].text)) << road << " " << i;
        }
    }
}

// The bound counts distinct cells, not cell lines: "three" names 0,0, 1,0 and 2,2 over six lines
// and loads under a bound of 3, while "four" adds 3,3 and is refused with a message naming the
// file, or "The stream" on the stream road.
TEST(GridTextCodec, MoreCellsThanTheBoundRaiseNamingIt)
{
    // Lines for the same cells again and again count once.
    const QString three = QStringLiteral("9,9\r\n0,0,a\r\n1,0,b\r\n0,0,c\r\n2,2,d\r\n1,0,e\r\n0,0,f\r\n");
    const QString four = three + QStringLiteral("3,3,g\r\n");
    const struct {
        const char *road;
        const char *message;
    } roads[] = {
        {"file", "The file f.txt gives more than 3 cells, more than the grid loads"},
        {"file block", "The file f.txt gives more than 3 cells, more than the grid loads"},
        {"stream", "The stream gives more than 3 cells, more than the grid loads"},
    };
    for (const auto &r : roads) {
        EXPECT_EQ(LoadBy(r.road, three, 3).Cells.size(), 3u) << r.road;
        try {
            LoadBy(r.road, four, 3);
            ADD_FAILURE() << r.road << ": four cells loaded under a bound of three";
        } catch (const EExtGridError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(r.message)) << r.road;
        }
        // A bound of 4 loads all four, so the refusal above came from the count alone.
        EXPECT_EQ(LoadBy(r.road, four, 4).Cells.size(), 4u) << r.road;
    }
}

TEST(GridTextCodec, EndlessEmptyLinesHoldOneCell)
{
    // Each empty line is a cell line for (0, 0) with an empty text.
    const QString lines = QStringLiteral("2,2\r\n0,1,kept\r\n") + QStringLiteral("\r\n").repeated(1000000)
                          + QStringLiteral("1,1,last\r\n");
    // A million empty lines fold into the one entry for 0,0, so the load holds 3 cells and the
    // bound is never reached.
    for (const char *road : {"file", "file block"}) {
        const TGridTextLoad load = LoadBy(road, lines, kMaxFileCells);
        ASSERT_EQ(load.Cells.size(), 3u) << road;
        EXPECT_EQ(load.Cells[0].Text, QStringLiteral("kept")) << road;
        EXPECT_EQ(load.Cells[1].Col, 0) << road;
        EXPECT_EQ(load.Cells[1].Row, 0) << road;
        EXPECT_TRUE(load.Cells[1].Text.isEmpty()) << road;
        EXPECT_EQ(load.Cells[2].Text, QStringLiteral("last")) << road;
    }
}

// A stream block is its header, width lines and cell lines; the first line that is none of these
// ends it without an error.
TEST(GridTextCodec, StreamBlockEndsAtTheFirstForeignLine)
{
    const QString block = QStringLiteral("2,2\r\ncw 0,40\r\ncw 1,41\r\n0,0,a\r\n1,1,b\t\bc\r\n");
    const struct {
        const char *name;
        QString after;
    } tails[] = {
        {"a header of another block", QStringLiteral("7,8\r\n0,0,z\r\n")},
        {"an empty column token", QStringLiteral(",1,z\r\n")},
        {"a column that is no integer", QStringLiteral("x,1,z\r\n")},
        {"plain text", QStringLiteral("hello\r\n")},
        {"nothing", QString()},
    };
    for (const auto &t : tails) {
        const QByteArray bytes = Units(block + t.after);
        qsizetype consumed = -1;
        const TGridTextLoad load = PrepareGridTextStreamLoad(bytes, 0, 0, 1, 1, true, consumed);
        // Whatever follows, consumed equals the byte length of the block alone, and every width
        // and cell before it still loads.
        EXPECT_EQ(consumed, Units(block).size()) << t.name;
        EXPECT_EQ(load.ColCount, 2);
        ASSERT_EQ(load.Cells.size(), 2u) << t.name;
        EXPECT_EQ(load.Cells[1].Text, QStringLiteral("b\r\nc"));
        EXPECT_EQ(load.Widths.size(), 2u);
    }
}

TEST(GridTextCodec, StreamPlacesCellsByTheSaveRange)
{
    const QByteArray bytes = Units(QStringLiteral("2,3\r\n0,0,a\r\n1,2,b\r\n"));
    qsizetype consumed = 0;
    // The two numbers before the counts shift the block: with 1,1 a header of 2,3 gives counts 3
    // and 4, and cell 1,2 lands at 2,3.
    const TGridTextLoad load = PrepareGridTextStreamLoad(bytes, 1, 1, 1, 1, true, consumed);
    EXPECT_EQ(load.ColCount, 3);
    EXPECT_EQ(load.RowCount, 4);
    ASSERT_EQ(load.Cells.size(), 2u);
    EXPECT_EQ(load.Cells[0].Col, 1);
    EXPECT_EQ(load.Cells[0].Row, 1);
    EXPECT_EQ(load.Cells[1].Col, 2);
    EXPECT_EQ(load.Cells[1].Row, 3);
}

// The stream road reads integers strictly and raises EConvertError where the file road reads
// leniently: a non-numeric field, a header with no row, a bad width or width index, and even "$2",
// which LenientInteger would take as 2.
TEST(GridTextCodec, StreamIntegersAreStrict)
{
    const char *bad[] = {"x,2\r\n", "2\r\n", "2,2\r\ncw 1,x\r\n", "2,2\r\ncw x,1\r\n", "$2,2\r\n"};
    for (const char *b : bad) {
        qsizetype consumed = 0;
        EXPECT_THROW(PrepareGridTextStreamLoad(Units(QString::fromLatin1(b)), 0, 0, 1, 1, true, consumed),
                     platform::EConvertError)
            << b;
    }
    qsizetype consumed = 0;
    // Counts that parse but are out of range still raise EExtGridError, as on the file road.
    EXPECT_THROW(PrepareGridTextStreamLoad(Units(QStringLiteral("100000,100000\r\n")), 0, 0, 1, 1, true, consumed),
                 EExtGridError);
}

// TFileProgress turns a position and a maximum into a whole percent and calls back only when that
// percent differs from the last one fired.
TEST(GridTextCodec, ProgressFiresOnlyOnChange)
{
    std::vector<int> fired;
    TFileProgress p([&](int v) { fired.push_back(v); });
    // Trace: 0/400 is 0 and fires; 1/400 and 2/400 round to 0 and stay quiet; 3/400 rounds to 1
    // and fires; 4/400 is 1 again and is quiet.
    for (int r = 0; r <= 4; ++r)
        p.Report(r, 400); // 0, 0.25, 0.5, 0.75, 1 percent
    p.Report(0, 0);       // no division by zero: 0 of Max(1, 0)
    // The last 0 is from Report(0, 0): its maximum is taken as 1, giving 0 percent, which differs
    // from the 1 before it and fires.
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 0}));
    fired.clear();
    TFileProgress q([&](int v) { fired.push_back(v); });
    // Halves round to the even neighbour, so 12.5 gives 12 while 37.5 gives 38.
    q.Report(1, 8); // 12.5 rounds to the even 12
    q.Report(3, 8); // 37.5 -> 38
    EXPECT_EQ(fired, (std::vector<int>{12, 38}));
}

} // namespace
