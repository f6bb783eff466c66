// The string grid's text file and text stream on real grids and files: the
// 3 x 2 fixture byte for byte, the file's encodings, lenient headers,
// refused headers that leave the grid as it was, the save range in streams,
// a stream shared with other data, the copy of another grid's cells, the
// progress of a save and the cell's number.

#include "tests/grid/data/FileGrid.h"

#include "grid/core/ExtGridCells.h"
#include "grid/data/GridFileCommon.h"

#include "platform/core/SysUtils.h"
#include "platform/core/TickCount.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace grid;
using namespace filetest;

namespace {

// The save writes a "cols,rows" header, one "cw col,width" line for each column (all at 50 here),
// then a "col,row,text" line for the one cell that has text. The CR LF inside that cell is stored
// as a tab followed by a backspace, so each cell stays on one line of the file.
TEST(GridTextFile, TheThreeByTwoFixtureByteForByte)
{
    auto f = FileGrid::Plain(3, 2);
    f->grid->SetCells(1, 1, QStringLiteral("a\r\nb"));
    const QString path = f->Path(QStringLiteral("grid.txt"));
    f->grid->SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("3,2\r\ncw 0,50\r\ncw 1,50\r\ncw 2,50\r\n1,1,a\t\bb\r\n"));

    // Both settings read the same file. With multi-line cells the tab-backspace pair turns back
    // into CR LF; without them the cell keeps only the text before the pair.
    for (const bool multi : {true, false}) {
        // The grid starts at 1 x 1, so the counts 3 and 2 can only come from the file's header.
        auto g = FileGrid::Plain(1, 1);
        g->grid->SetMultilinecells(multi);
        g->grid->LoadFromFile(path);
        EXPECT_EQ(g->grid->ColCount(), 3);
        EXPECT_EQ(g->grid->RowCount(), 2);
        EXPECT_EQ(g->grid->Cells(1, 1), multi ? QStringLiteral("a\r\nb") : QStringLiteral("a"));
    }
}

// Loaded cells are texts of their own: each ends where its text ends, a
// cell written over leaves its neighbours as they were, and the LF-only and
// CR LF forms of the file give the same cells.
TEST(GridTextFile, LoadedCellsAreTextsOfTheirOwn)
{
    // The file is built once with CR LF line ends and once with LF only. Its last line has no line
    // end at all, so the final cell must still be read up to the end of the file.
    for (const char *lineEnd : {"\r\n", "\n"}) {
        auto f = FileGrid::Plain(1, 1);
        const QString path = f->Path(QStringLiteral("cells.txt"));
        QByteArray bytes = QByteArray("2,2") + lineEnd + "0,0,ab" + lineEnd + "1,0,c" + lineEnd + "0,1,x\t\by" + lineEnd +
                           "1,1,long text";
        WriteBytes(path, bytes);
        f->grid->SetMultilinecells(true);
        f->grid->LoadFromFile(path);
        // With multi-line cells on, the stored "x\t\by" is expected back as "x\r\ny".
        const QString cells[2][2] = {{"ab", "c"}, {"x\r\ny", "long text"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                const QString cell = f->grid->Cells(c, r);
                EXPECT_EQ(cell, cells[r][c]) << lineEnd << c << "," << r;
                // utf16() gives the cell's data with a terminating zero, so the unit at size()
                // must be 0: the cell ends where its text ends and does not run on into the next
                // line's bytes.
                EXPECT_EQ(cell.utf16()[cell.size()], 0) << lineEnd << c << "," << r;
            }
        // Only (0,0) is written. (1,0) came from the neighbouring line of the same file and must
        // still read "c".
        f->grid->SetCells(0, 0, f->grid->Cells(0, 0) + QStringLiteral("cd"));
        EXPECT_EQ(f->grid->Cells(0, 0), "abcd") << lineEnd;
        EXPECT_EQ(f->grid->Cells(1, 0), "c") << lineEnd;
    }
}

// When the second argument is true, the save writes UTF-16 LE with its byte order mark. U+1F600
// lies above U+FFFF, so it travels as a surrogate pair and must still come back whole.
TEST(GridTextFile, UnicodeFilesRoundTrip)
{
    auto f = FileGrid::Plain(2, 2);
    f->grid->SetCells(0, 0, QStringLiteral("\u20AC \U0001F600 \u0416"));
    f->grid->SetCells(1, 1, QStringLiteral("tab\there"));
    f->grid->SetColWidths(1, 77);
    const QString path = f->Path(QStringLiteral("u.txt"));
    f->grid->SaveToFile(path, true);
    EXPECT_TRUE(ReadBytes(path).startsWith("\xFF\xFE"));
    auto g = FileGrid::Plain(1, 1);
    g->grid->LoadFromFile(path);
    EXPECT_EQ(g->Snapshot(), f->Snapshot());
    // Setting column 1 to 77 before the save shows that the width travels with the file, not only
    // the cell text.
    EXPECT_EQ(g->grid->ColWidths(1), 77);
}

// Each case writes a one-cell file and loads it into a fresh grid; the case name says which
// encoding the loader must recognise. In the windows-1252 case, 0xE9 and 0x80 are é and € in that
// code page.
TEST(GridTextFile, EncodingsWithoutAndWithMarks)
{
    QByteArray utf16("\xFF\xFE", 2);
    // The encoder gives only the text's units; the mark on the line above is written by hand.
    QStringEncoder e(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    utf16 += e.encode(QStringLiteral("1,1\r\n0,0,caf\u00E9 \u20AC\r\n"));
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"utf-16 with its mark", utf16, QStringLiteral("caf\u00E9 \u20AC")},
        {"utf-8 with its mark", QByteArray("\xEF\xBB\xBF" "1,1\r\n0,0,caf\xC3\xA9"), QStringLiteral("caf\u00E9")},
        {"utf-8 without a mark", QByteArray("1,1\r\n0,0,caf\xC3\xA9"), QStringLiteral("caf\u00E9")},
        {"windows-1252", QByteArray("1,1\r\n0,0,caf\xE9 \x80"), QStringLiteral("caf\u00E9 \u20AC")},
    };
    for (const auto &c : cases) {
        auto g = FileGrid::Plain(1, 1);
        const QString path = g->Path(QStringLiteral("e.txt"));
        WriteBytes(path, c.bytes);
        g->grid->LoadFromFile(path);
        EXPECT_EQ(g->grid->Cells(0, 0), c.text) << c.name;
    }
}

// A header number counts from its leading digits. "$" and "0x" mark hex, so "$1F" is 31 and "0x10"
// is 16. A leading space is skipped and trailing letters are dropped, so "12abc" is 12.
TEST(GridTextFile, LenientHeaders)
{
    const struct {
        const char *header;
        int cols;
        int rows;
    } cases[] = {{"$1F,2", 31, 2}, {"12abc,3", 12, 3}, {" 4,0x10", 4, 16}, {"-3x,2", 3, 2}};
    for (const auto &c : cases) {
        auto g = FileGrid::Plain(1, 1);
        const QString path = g->Path(QStringLiteral("h.txt"));
        // The file holds only a header and no cell lines, so nothing but the counts can change.
        WriteBytes(path, QByteArray(c.header) + "\r\n");
        // "-3x" is no number in full: its digits count, without the sign.
        g->grid->LoadFromFile(path);
        EXPECT_EQ(g->grid->ColCount(), c.cols) << c.header;
        EXPECT_EQ(g->grid->RowCount(), c.rows) << c.header;
    }
}

// Each header is refused: 100000 x 100000 is too large, and a zero count in either place is
// refused too. The width and cell lines after it must not be applied. The error text names the
// path.
TEST(GridTextFile, RefusedHeadersLeaveTheGridAsItWas)
{
    for (const char *header : {"100000,100000", "0,5", "5,0"}) {
        FileGrid f(4, 5);
        f.grid->SetCells(2, 3, QStringLiteral("kept"));
        f.grid->SetColWidths(2, 33);
        const QStringList before = f.Snapshot();
        const QString path = f.Path(QStringLiteral("bad.txt"));
        WriteBytes(path, QByteArray(header) + "\r\ncw 2,90\r\n2,3,changed\r\n");
        try {
            f.grid->LoadFromFile(path);
            // This line runs only when the load returns without raising.
            ADD_FAILURE() << header << " did not raise";
        } catch (const EExtGridError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("File contains no data or corrupt file ") + path);
        }
        EXPECT_EQ(f.Snapshot(), before) << header;
        // Width 33 still in place shows that the "cw 2,90" line after the bad header was never
        // applied.
        EXPECT_EQ(f.grid->ColWidths(2), 33);
    }
    FileGrid f(4, 5);
    // A file that does not exist raises an input/output error instead, and the row count stays 5.
    EXPECT_THROW(f.grid->LoadFromFile(f.Path(QStringLiteral("missing.txt"))), platform::EInOutError);
    EXPECT_EQ(f.grid->RowCount(), 5);
}

// "cw 99,7" names a column past the grid and "7,0,outside" a cell past its 5 columns. Both lines
// are skipped, so column 1 keeps width 44 and the count stays 5. A line with no comma becomes the
// text of cell (0,0).
TEST(GridTextFile, LinesOutsideTheGridAndCellsNotMentioned)
{
    auto g = FileGrid::Plain(5, 3);
    g->grid->SetCells(4, 2, QStringLiteral("not in the file"));
    g->grid->SetColWidths(1, 44);
    const QString path = g->Path(QStringLiteral("o.txt"));
    WriteBytes(path, "5,3\r\ncw 99,7\r\n7,0,outside\r\nno comma at all\r\n");
    g->grid->LoadFromFile(path);
    EXPECT_EQ(g->grid->Cells(0, 0), QStringLiteral("no comma at all"));
    // Loading only writes the cells the file names. A cell the file never mentions keeps its old
    // text.
    EXPECT_EQ(g->grid->Cells(4, 2), QStringLiteral("not in the file")) << "loading clears nothing";
    EXPECT_EQ(g->grid->ColWidths(1), 44);
    EXPECT_EQ(g->grid->ColCount(), 5);
}

// A file of a million empty lines names one cell, (0, 0), a million
// times: the grid is handed each cell once, with the last text a line gave.
TEST(GridTextFile, AFileOfEmptyLinesLoadsTheCellsItNamesOnce)
{
    auto g = FileGrid::Plain(2, 2);
    g->grid->SetCells(0, 0, QStringLiteral("cleared by the empty lines"));
    const QString path = g->Path(QStringLiteral("empty-lines.txt"));
    // A million CR LF pairs sit between the two lines for (1,1), so the hook would run a million
    // times if it were called once per line.
    WriteBytes(path, QByteArray("2,2\r\n0,1,kept\r\n1,1,first\r\n") + QByteArray("\r\n").repeated(1000000)
                         + QByteArray("1,1,last\r\n"));
    QStringList loaded;
    g->grid->OnLoadCell = [&](platform::TObject *, int col, int row, QString &value) {
        loaded.append(QStringLiteral("%1,%2,%3").arg(col).arg(row).arg(value));
    };
    g->grid->LoadFromFile(path);
    // The test stops here if the hook was not called exactly once per cell, before the order is
    // compared.
    ASSERT_EQ(loaded.size(), 3) << "one call for each cell";
    // Calls come in the order each cell is first named, each with the last text it was given.
    // (1,1) is named second, so it takes its place there and reports "last". (0,0) is first named
    // by the empty lines, so it comes third with empty text.
    EXPECT_EQ(loaded, QStringList({"0,1,kept", "1,1,last", "0,0,"}));
    EXPECT_EQ(g->grid->Cells(0, 0), QString());
    EXPECT_EQ(g->grid->Cells(0, 1), QStringLiteral("kept"));
    EXPECT_EQ(g->grid->Cells(1, 1), QStringLiteral("last"));
}

TEST(GridTextFile, StreamCoordinatesFollowTheSaveRange)
{
    FileGrid f(4, 4); // one fixed row and column
    // With fixed cells left out, the save drops the fixed row and column. The header reads "3,3"
    // and cell (1,1) is written as 0,0. Widths are still written for all four columns.
    f.grid->SetSaveFixedCells(false);
    f.grid->SetCells(1, 1, QStringLiteral("first"));
    f.grid->SetCells(3, 3, QStringLiteral("last"));
    f.grid->SetCells(0, 0, QStringLiteral("fixed"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    f.grid->SaveToStream(&buffer);
    // The stream holds UTF-16 units. Because the text must start with the header itself, no byte
    // order mark comes first.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer.data().constData()),
                                            buffer.data().size() / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("3,3\r\ncw 0,50\r\ncw 1,50\r\ncw 2,50\r\ncw 3,50\r\n0,0,first\r\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("fixed")));

    FileGrid g(2, 2);
    g.grid->SetSaveFixedCells(false);
    buffer.seek(0);
    // The loading grid also leaves out fixed cells, so it adds the fixed column and row back.
    // Three saved columns plus one fixed column gives 4, and "first" returns to (1,1).
    g.grid->LoadFromStream(&buffer);
    EXPECT_EQ(g.grid->ColCount(), 4);
    EXPECT_EQ(g.grid->RowCount(), 4);
    EXPECT_EQ(g.grid->Cells(1, 1), QStringLiteral("first"));
    EXPECT_EQ(g.grid->Cells(3, 3), QStringLiteral("last"));
}

TEST(GridTextFile, AStreamSharedWithOtherDataStopsAfterTheBlock)
{
    auto f = FileGrid::Plain(2, 2);
    f->grid->SetCells(1, 0, QStringLiteral("x"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer.write("HEAD");
    f->grid->SaveToStream(&buffer);
    // This position marks where the grid's block ends and the other data begins.
    const qint64 end = buffer.pos();
    buffer.write("TAIL: other data\r\n");
    // 4 is the length of "HEAD", so the load starts right at the block.
    buffer.seek(4);
    auto g = FileGrid::Plain(1, 1);
    g->grid->LoadFromStream(&buffer);
    // The loader must stop at the end of its block and leave the "TAIL" line unread for whoever
    // reads next.
    EXPECT_EQ(buffer.pos(), end);
    EXPECT_EQ(g->grid->Cells(1, 0), QStringLiteral("x"));

    // A header that is no integer raises and leaves the stream and the grid.
    QBuffer bad;
    bad.open(QIODevice::ReadWrite);
    QStringEncoder e(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    // The header "2,2" is valid. It is the width line after it that fails, so the rewind must also
    // undo reads made past the header.
    bad.write(e.encode(QStringLiteral("2,2\r\ncw x,4\r\n")));
    bad.seek(0);
    const QStringList before = g->Snapshot();
    EXPECT_THROW(g->grid->LoadFromStream(&bad), platform::EConvertError);
    EXPECT_EQ(bad.pos(), 0);
    EXPECT_EQ(g->Snapshot(), before);
}

// AssignCells carries the counts, a multi-line text and a column width from the source grid. The
// target has multi-line cells on, so the stored CR LF comes back as a line break.
TEST(GridTextFile, AssignCellsCopiesThroughTheStream)
{
    FileGrid source(4, 5);
    source.grid->SetCells(2, 3, QStringLiteral("two\r\nlines"));
    source.grid->SetColWidths(1, 61);
    FileGrid target(2, 2);
    target.grid->SetMultilinecells(true);
    target.grid->AssignCells(source.grid);
    EXPECT_EQ(target.grid->ColCount(), 4);
    EXPECT_EQ(target.grid->RowCount(), 5);
    EXPECT_EQ(target.grid->Cells(2, 3), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(target.grid->ColWidths(1), 61);
}

// Progress is reported only when the percentage changes. The values match row * 100 / (RowCount -
// 1): row 1 of 5 gives 25. A single row would divide by zero, so only 0 is reported.
TEST(GridTextFile, ProgressOfASaveFiresOnChangeAndNeverDividesByZero)
{
    auto f = FileGrid::Plain(2, 1);
    std::vector<int> fired;
    f->grid->OnFileProgress = [&](platform::TObject *, int p) { fired.push_back(p); };
    f->grid->SaveToFile(f->Path(QStringLiteral("p.txt")));
    EXPECT_EQ(fired, std::vector<int>{0});

    auto g = FileGrid::Plain(2, 5);
    fired.clear();
    g->grid->OnFileProgress = [&](platform::TObject *, int p) { fired.push_back(p); };
    g->grid->SaveToFile(g->Path(QStringLiteral("q.txt")));
    EXPECT_EQ(fired, (std::vector<int>{0, 25, 50, 75, 100}));
}

// The first cell has no line break, so its tab loads as a tab even with multi-line cells on. In a
// cell that also holds CR LF, each stored tab is read back as CR.
TEST(GridTextFile, ATabComesBackAsALineBreakOnlyInAMultiLineText)
{
    auto f = FileGrid::Plain(2, 1);
    f->grid->SetCells(0, 0, QStringLiteral("a\tb"));
    f->grid->SetCells(1, 0, QStringLiteral("a\tb\r\nc"));
    const QString path = f->Path(QStringLiteral("tab.txt"));
    f->grid->SaveToFile(path);
    auto g = FileGrid::Plain(1, 1);
    g->grid->SetMultilinecells(true);
    g->grid->LoadFromFile(path);
    EXPECT_EQ(g->grid->Cells(0, 0), QStringLiteral("a\tb"));
    // Kept as stored files expect: the escape of CR is the tab character.
    EXPECT_EQ(g->grid->Cells(1, 0), QStringLiteral("a\rb\r\nc"));
}

// Counts the events posted to it that reached it.
class TEventCounter : public QObject {
public:
    // Counts the User events delivered since the hook last reset it.
    int Seen = 0;
    // Only QEvent::User is counted and marked handled. Every other event goes to QObject's
    // handler.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++Seen;
            return true;
        }
        return QObject::event(e);
    }
};

// Time comes from `now`, which moves 10 ms on each progress call. The load may let pending events
// run at most once per 100 ms of those ticks.
TEST(GridTextFile, ALongLoadLetsPendingEventsRunAtMostEvery100Milliseconds)
{
    auto f = FileGrid::Plain(2, 40);
    for (int r = 0; r < 40; ++r)
        f->grid->SetCells(0, r, QStringLiteral("r%1").arg(r));
    const QString path = f->Path(QStringLiteral("long.txt"));
    f->grid->SaveToFile(path);
    quint32 now = 1000;
    // The tick count now reads `now`, so the test alone decides how much time passes.
    const platform::ScopedTickSource ticks([&] { return now; });
    TEventCounter counter;
    int pumps = 0;
    // The test runs no event loop, so this event is delivered only when the load lets pending
    // events run.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    f->grid->OnFileProgress = [&](platform::TObject *, int) {
        // 10 ms per cell line; one event waits at a time, and only the pump
        // delivers it.
        now += 10;
        // A delivered event counts as one pump, and the next event is posted at once, so exactly
        // one is always waiting.
        if (counter.Seen > 0) {
            ++pumps;
            counter.Seen = 0;
            QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        }
    };
    auto g = FileGrid::Plain(1, 1);
    // The hook is set after f's save, so only g's load drives the ticks and the pumps.
    g->grid->OnFileProgress = f->grid->OnFileProgress;
    g->grid->LoadFromFile(path);
    // An event delivered after the last progress call is counted here.
    pumps += counter.Seen;
    // 40 cell lines over about 400 ms of ticks: three or four pumps, not one per line.
    EXPECT_GE(pumps, 3);
    EXPECT_LE(pumps, 4);
    // The event still queued is removed so that it never reaches the counter after the test.
    QCoreApplication::removePostedEvents(&counter);
}

// Records the hooks the savers and loaders tell.
class TLogGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // The hooks add entries here in the order they are called. The test clears it between the save
    // and the load.
    QStringList Log;
    void ExportNotification(int state, int row) override { Log << QStringLiteral("export %1 %2").arg(state).arg(row); }
    void ImportNotification(int state, int row) override { Log << QStringLiteral("import %1 %2").arg(state).arg(row); }
    // After logging, the base class still runs, so loading behaves as it would without the log.
    void CellsLoaded() override
    {
        Log << QStringLiteral("loaded");
        TExtStringGrid::CellsLoaded();
    }
};

// A save logs state 0 at row 0, state 5 once for each saved row, then state 2 with row -1. A load
// logs its start and end notices, then the changed-cells rectangle, then CellsLoaded.
TEST(GridTextFile, SaversAndLoadersTellTheirHooksInOrder)
{
    testsupport::TGridForm<TLogGrid> f(2);
    f.grid->SetFixedRows(0);
    f.grid->SetFixedCols(0);
    f.grid->SetColCount(2);
    f.grid->SetCells(0, 1, QStringLiteral("x"));
    // This handler writes to the same log, so its place between the notifications is checked too.
    f.grid->OnCellsChanged = [&](platform::TObject *, const platform::TRect &r) {
        f.grid->Log << QStringLiteral("changed %1,%2-%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.txt"));
    f.grid->SaveToFile(path);
    EXPECT_EQ(f.grid->Log, (QStringList{"export 0 0", "export 5 0", "export 5 1", "export 2 -1"}));
    f.grid->Log.clear();
    f.grid->LoadFromFile(path);
    EXPECT_EQ(f.grid->Log, (QStringList{"import 0 0", "import 2 -1", "changed 0,0-2,2", "loaded"}));
}

// Empty text gives 0, "(4)" gives -4, and "1e3" gives 1000. "12abc" converts its leading 12.
// Errors name the 1-based position of the failing character: in "1.2.3" that is the second dot, at
// position 4.
TEST(GridTextFile, CellToReal)
{
    auto f = FileGrid::Plain(2, 2);
    const struct {
        const char *text;
        double value;
        int errorAt; // 0: converts
    } cases[] = {
        {"", 0, 0},        {"12.5", 12.5, 0}, {"-3", -3, 0}, {"(4)", -4, 0}, {"1e3", 1000, 0},
        {"abc", 0, 1},     {"12abc", 12, 0},  {"1.2.3", 0, 4},
    };
    for (const auto &c : cases) {
        f->grid->SetCells(1, 1, QString::fromLatin1(c.text));
        if (c.errorAt == 0) {
            EXPECT_DOUBLE_EQ(f->grid->CellToReal(1, 1), c.value) << c.text;
            continue;
        }
        try {
            f->grid->CellToReal(1, 1);
            ADD_FAILURE() << c.text;
        } catch (const EExtGridError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Error at position: %1 in Cell [1, 1].").arg(c.errorAt)) << c.text;
        }
    }
}

} // namespace

namespace {

// A device that hands out bytes for as long as it is asked (up to Supply
// bytes, so that a reader without a limit still ends) and counts what it
// gave.
class TEndlessDevice : public QIODevice {
public:
    // The device is opened unbuffered, so every read reaches readData and `given` counts only what
    // the reader asked for.
    TEndlessDevice(bool sequential, qint64 supply) : m_sequential(sequential), m_supply(supply)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_sequential; }
    // A sequential device reports size 0, so the loader cannot see the length ahead of time. A
    // sized device reports its full supply, so it can be refused before any read.
    qint64 size() const override { return m_sequential ? 0 : m_supply; }
    qint64 given = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once the supply is used up, n is 0 and the read reports the end.
        const qint64 n = std::min(maxSize, m_supply - given);
        // Only the ends of each block are written: the reader never looks
        // at bytes past its limit, and untouched pages cost no time.
        if (n > 0)
            data[0] = data[n - 1] = 'a';
        given += std::max<qint64>(n, 0);
        return n;
    }
    // Writing is refused with -1.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool m_sequential;
    qint64 m_supply;
};

} // namespace

// Each of the three loaders must refuse a stream longer than kMaxGridFileBytes with an
// input/output error that names the limit, and must leave the grid as it was.
TEST(GridTextFile, StreamLoadsStopAtTheFileLimitWithoutReadingOn)
{
    const std::pair<const char *, std::function<void(TExtStringGrid &, QIODevice *)>> loaders[] = {
        {"text stream", [](TExtStringGrid &g, QIODevice *s) { g.LoadFromStream(s); }},
        {"CSV stream", [](TExtStringGrid &g, QIODevice *s) { g.LoadFromCSVStream(s); }},
        {"cell stream", [](TExtStringGrid &g, QIODevice *s) { g.LoadFromBinStream(s); }},
    };
    for (const auto &[what, load] : loaders) {
        auto f = FileGrid::Plain(2, 2);
        f->grid->SetCells(1, 1, QStringLiteral("kept"));
        const QStringList before = f->Snapshot();
        // Endless: read to one chunk past the limit, then refused.
        TEndlessDevice endless(true, kMaxGridFileBytes + 64 * 1024 * 1024);
        try {
            load(*f->grid, &endless);
            ADD_FAILURE() << what << ": an endless stream loaded";
        } catch (const platform::EInOutError &e) {
            EXPECT_TRUE(e.Message().contains(QString::number(kMaxGridFileBytes))) << what << ": " << e.Message().toStdString();
        } catch (const std::exception &e) {
            ADD_FAILURE() << what << ": " << e.what();
        }
        // The reader may go at most 64 KiB past the limit before it stops.
        EXPECT_LE(endless.given, kMaxGridFileBytes + 64 * 1024) << what;
        EXPECT_EQ(f->Snapshot(), before) << what;
        // A stream that knows its size is refused before any byte is read.
        TEndlessDevice sized(false, kMaxGridFileBytes + 1);
        // A device that reports one byte over the limit is refused with nothing read and its
        // position still 0.
        EXPECT_THROW(load(*f->grid, &sized), platform::EInOutError) << what;
        EXPECT_EQ(sized.given, 0) << what;
        EXPECT_EQ(sized.pos(), 0) << what;
    }
}
