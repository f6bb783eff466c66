// The string grid's office files: workbooks, documents and databases
// loaded into and saved from a real grid, checked against openpyxl and
// python-docx where files are written.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/OfficeTransfer.h"

#include "platform/controls/Cursors.h"
#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"

#include "tests/grid/data/HostileWorkbooks.h"
#include "tests/grid/data/LegacyOffice.h"
#include "tests/grid/data/PythonOffice.h"
#include "tests/grid/data/TextStreaming.h"
#include "tests/support/GridForm.h"
#include "tests/support/ZipBytes.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace grid;
using officetest::Array;

namespace {

// Records the hooks the office members call, and marks texts passing
// LoadCell and SaveCell when asked to.
class TOfficeGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // Records each export (state, progress) pair together with the cursor on screen at that
    // moment, so tests can check the order start, rows, done and the hourglass.
    void ExportNotification(int state, int progress) override
    {
        Exports.push_back({state, progress});
        CursorsSeen.push_back(platform::ScreenCursor());
    }
    void NotifyCellsChanged(const platform::TRect &r) override
    {
        // Logs before passing on, so the Log shows the order of the change and load notifications.
        Log << QStringLiteral("changed");
        TExtStringGrid::NotifyCellsChanged(r);
    }
    void CellsLoaded() override
    {
        // Logs "loaded" and records the cursor before the base runs, showing whether the hourglass
        // is still up at that point.
        Log << QStringLiteral("loaded");
        CursorsSeen.push_back(platform::ScreenCursor());
        TExtStringGrid::CellsLoaded();
    }
    void LoadCell(int col, int row, QString &value) override
    {
        // RaiseOnLoad throws before the base sees any value, so tests can check the cleanup after
        // a failing handler. MarkLoads prefixes "L:" to show which cells passed through LoadCell.
        if (RaiseOnLoad)
            throw platform::Exception(QStringLiteral("refused by the handler"));
        if (MarkLoads)
            value = QStringLiteral("L:") + value;
        TExtStringGrid::LoadCell(col, row, value);
    }
    void SaveCell(int col, int row, QString &value) override
    {
        // The base runs first, then "!" is added only to non-empty values, so empty cells stay
        // empty in the saved file.
        TExtStringGrid::SaveCell(col, row, value);
        if (MarkSaves && !value.isEmpty())
            value += u'!';
    }
    // Appended to by the hooks above and never cleared by the class itself; tests clear Log when
    // they need a fresh record.
    std::vector<std::pair<int, int>> Exports;
    std::vector<platform::TCursor> CursorsSeen;
    QStringList Log;
    bool MarkLoads = false;
    bool RaiseOnLoad = false;
    bool MarkSaves = false;
};

platform::TFormatSettings Regional()
{
    // A decimal comma, a day-first date and "nn" for minutes. These settings produce expected
    // texts such as "-2,5", "12,5" and "31/12/2024 13:45:10".
    platform::TFormatSettings fs = platform::FormatSettingsWithDecimal(u',');
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return fs;
}

// All texts of the grid, row by row ("a|b|c").
QStringList Texts(TExtStringGrid &g)
{
    // Each column is read through RealColIndex(c), not through c directly. Every row is joined
    // with '|', so an empty cell shows as "||".
    QStringList rows;
    for (int r = 0; r < g.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.ColCount(); ++c)
            cells << g.Cells(g.RealColIndex(c), r);
        rows << cells.join(u'|');
    }
    return rows;
}

struct OfficeGrid : officetest::TWorkbookSuite {

    // Fills the grid (4 x 3, one fixed row and column) with "rXcY".
    void Fill(int cols = 4, int rows = 3)
    {
        g().SetColCount(cols);
        g().SetRowCount(rows);
        // Every cell, fixed ones included, gets "r<row>c<col>": cell (2, 1) reads "r1c2".
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                g().SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    TOfficeGrid &g() { return *form.grid; }

    // Runs a member that must fail with E; the grid must be unchanged and
    // the cursor back. Answers the message.
    template <typename E, typename F>
    QString FailsKeepingTheGrid(F &&call)
    {
        // Saves the texts and fixed counts first. Only an exception of type E is caught, so any
        // other type escapes and fails the test. If nothing is thrown, the answer stays "<no
        // error>" and the caller's message check shows it.
        const QStringList before = Texts(g());
        const int fixedCols = g().FixedCols();
        const int fixedRows = g().FixedRows();
        QString message = QStringLiteral("<no error>");
        try {
            call();
        } catch (const E &e) {
            message = e.Message();
        }
        EXPECT_EQ(Texts(g()), before) << message;
        EXPECT_EQ(g().FixedCols(), fixedCols);
        EXPECT_EQ(g().FixedRows(), fixedRows);
        EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
        return message;
    }

    testsupport::TGridForm<TOfficeGrid> form{3};
    // The regional settings hold for the whole test, so every texts comparison depends on them.
    platform::ScopedFormatSettings regional{Regional()};
};


} // namespace

TEST_F(OfficeGrid, AUsedRangeLoadsAtTheDataStartWithSavedFixedCells)
{
    // range.xlsx uses B2:D4, so 3x3 cells land from (0, 0), covering the fixed row and column. The
    // old 6x6 grid shrinks to 3x3, and its one fixed row and column are kept because they still
    // fit.
    Fill(6, 6);
    g().LoadFromXLS(Fixture("range.xlsx")); // B2:D4
    EXPECT_EQ(g().ColCount(), 3);
    EXPECT_EQ(g().RowCount(), 3);
    EXPECT_EQ(g().FixedCols(), 1) << "restored: it still fits";
    EXPECT_EQ(g().FixedRows(), 1);
    EXPECT_EQ(Texts(g()), QStringList({"r1c1|r1c2|r1c3", "r2c1|r2c2|r2c3", "r3c1|r3c2|r3c3"}));
    EXPECT_EQ(g().Log, QStringList({"changed", "loaded"}));
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
    ASSERT_FALSE(g().CursorsSeen.empty());
    // Front is the cursor recorded by CellsLoaded, since a load sends no export notification.
    EXPECT_EQ(g().CursorsSeen.front(), platform::crHourGlass) << "the hourglass while loading";
}

TEST_F(OfficeGrid, AUsedRangeLoadsAfterTheFixedCellsWhenTheyAreNotSaved)
{
    Fill(6, 6);
    // With fixed cells not saved, the 3x3 range starts at (1, 1) after them. That gives 1 + 3 = 4
    // columns and rows, and row 0 and column 0 keep their Fill texts.
    g().Model().SetSaveFixedCells(false);
    g().MarkLoads = true;
    g().LoadFromXLS(Fixture("range.xlsx"));
    EXPECT_EQ(g().ColCount(), 4);
    EXPECT_EQ(g().RowCount(), 4);
    EXPECT_EQ(Texts(g()), QStringList({"r0c0|r0c1|r0c2|r0c3", "r1c0|L:r1c1|L:r1c2|L:r1c3", "r2c0|L:r2c1|L:r2c2|L:r2c3",
                                      "r3c0|L:r3c1|L:r3c2|L:r3c3"}))
        << "the fixed cells keep their texts; every value passes LoadCell";

    // Saved fixed rows alone: the data start at row 0, after the fixed column.
    g().Model().SetSaveFixedRows(true);
    g().MarkLoads = false;
    g().LoadFromXLS(Fixture("range.xlsx"));
    EXPECT_EQ(g().ColCount(), 4);
    EXPECT_EQ(g().RowCount(), 3);
    EXPECT_EQ(g().Cells(1, 0), "r1c1");
}

TEST_F(OfficeGrid, AMergedBlockShowsItsFirstCellsValue)
{
    Fill(6, 6);
    g().MergeCells(0, 1, 2, 1); // the loaded range's second row, first two cells
    g().LoadFromXLS(Fixture("range.xlsx"));
    // Each cell of the merged block is loaded from its own sheet position, so the base cell (0, 1)
    // shows r2c1 rather than r2c2.
    EXPECT_EQ(g().Cells(0, 1), "r2c1") << "the block's base cell holds its own value, not its neighbour's";
    EXPECT_EQ(g().Cells(2, 1), "r2c3");
    EXPECT_EQ(Texts(g())[2], "r3c1|r3c2|r3c3");
}

TEST_F(OfficeGrid, AColumnPastZAndTheNamedSheetWithEveryKindOfValue)
{
    // AD is column 26 + 4 = 30, so the grid gets 30 columns and the far cell sits at index 29.
    g().LoadFromXLS(Fixture("wide.xlsx")); // A1:AD3
    EXPECT_EQ(g().ColCount(), 30);
    EXPECT_EQ(g().RowCount(), 3);
    EXPECT_EQ(g().Cells(29, 2), "far");
    EXPECT_EQ(g().Cells(0, 0), "first");
    EXPECT_EQ(g().Cells(1, 1), "") << "an empty cell of the range stores an empty text";

    Fill(8, 6);
    g().SetCells(2, 2, QStringLiteral("kept"));
    // B2:I7 gives 8 columns (B to I) and 6 rows (2 to 7). The error cell D4 is column 2, row 2 of
    // the range, which is why the "kept" text set at (2, 2) survives.
    g().LoadFromXLSSheet(Fixture("shared.xlsx"), QStringLiteral("Values")); // B2:I7
    EXPECT_EQ(g().ColCount(), 8);
    EXPECT_EQ(g().RowCount(), 6);
    EXPECT_EQ(Texts(g()).mid(0, 3),
              QStringList({"text|  spaced  |42|||||", "-2,5|True|False|||||",
                           "07/03/2024|31/12/2024 13:45:10|kept|||||"}))
        << "the error value D4 leaves its cell alone";
    EXPECT_EQ(g().Cells(3, 3), "1E20");
    EXPECT_EQ(g().Cells(0, 5), "Rich text");
}

TEST_F(OfficeGrid, GetXLSSheetsListsTheWorksheets)
{
    // The list follows the workbook's sheet order and includes the sheet named Hidden as its third
    // entry.
    const std::unique_ptr<platform::TStringList> sheets = g().GetXLSSheets(Fixture("types.xlsx"));
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->Count(), 3);
    EXPECT_EQ(sheets->Strings(0), "Values");
    EXPECT_EQ(sheets->Strings(2), "Hidden");
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
}

TEST_F(OfficeGrid, AnUnknownSheetRaisesTheWorksheetErrorAndLeavesTheGrid)
{
    Fill();
    const QString message = FailsKeepingTheGrid<EExtGridError>(
        [&] { g().LoadFromXLSSheet(Fixture("types.xlsx"), QStringLiteral("Nope")); });
    EXPECT_EQ(message, "Excel worksheet Nope not found");
    EXPECT_EQ(g().Log, QStringList({"changed", "loaded"})) << "both notifications before the error passes on";
}

TEST_F(OfficeGrid, ALoadCellHandlerThatRaisesLeavesTheGridUpdatingAndTheCursorBack)
{
    Fill();
    g().RaiseOnLoad = true;
    QString message = QStringLiteral("<no error>");
    try {
        g().LoadFromXLS(Fixture("range.xlsx"));
    } catch (const platform::Exception &e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "refused by the handler");
    // Even when LoadCell throws, the held-off updates are released and the cursor is restored.
    EXPECT_EQ(g().Model().UpdateCount(), 0) << "the updates held off by the load are released";
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
    EXPECT_EQ(g().Log, QStringList({"changed", "loaded"}));
}

TEST_F(OfficeGrid, ASparseSheetInAPlainGridClearsWhatItCoversAndLoadsItsValues)
{
    // A grid with no fixed cells, whose 4x4 cells all read "old".
    testsupport::TGridForm<TExtStringGrid> plain(3);
    TExtStringGrid &grid = *plain.grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, QStringLiteral("old"));
    const QString file = Path("sparse.xlsx");
    platform::WriteFileAtomically(
        file, officetest::Workbook({{"xl/worksheets/sheet1.xml",
                                     officetest::Sheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                       "<row r=\"3000\"><c r=\"CV3000\"><v>2</v></c></row></sheetData>")}}));
    // CV is 3 x 26 + 22 = 100, so the sheet covers 100 columns by 3000 rows. Every old cell in
    // that area is cleared, and only A1 and CV3000 hold values.
    grid.LoadFromXLS(file);
    ASSERT_EQ(grid.ColCount(), 100);
    ASSERT_EQ(grid.RowCount(), 3000);
    EXPECT_EQ(grid.Cells(0, 0), "1");
    EXPECT_EQ(grid.Cells(99, 2999), "2");
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid.Cells(c, r), r == 0 && c == 0 ? QStringLiteral("1") : QString()) << c << "," << r;
}

TEST_F(OfficeGrid, ALegacyWorkbookLoadsLikeAWorkbookAndADamagedOneLeavesTheGrid)
{
    const QTemporaryDir made;
    // The legacy workbook is generated by a script into a temporary folder, so nothing is kept
    // between runs.
    legacytest::RunScript(QStringLiteral("make-workbooks"), made.path());
    const QString file = QDir(made.path()).filePath(QStringLiteral("mixed.xls"));
    const std::unique_ptr<platform::TStringList> sheets = g().GetXLSSheets(file);
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->Count(), 4);
    EXPECT_EQ(sheets->Strings(1), "Data");

    Fill(6, 6);
    // B2:D6 gives 3 columns by 5 rows. The expected texts show a decimal comma, a day-first date,
    // booleans as True/False, and a line break kept inside a cell.
    g().LoadFromXLSSheet(file, QStringLiteral("Data")); // B2:D6
    EXPECT_EQ(g().ColCount(), 3);
    EXPECT_EQ(g().RowCount(), 5);
    EXPECT_EQ(g().FixedCols(), 1);
    EXPECT_EQ(g().FixedRows(), 1);
    EXPECT_EQ(Texts(g()), QStringList({"Name|Value|-0,1", QString::fromUtf8("Grüße, € and 日本|12,5|two\nlines"),
                                      "42|29/02/2024|31/12/1999 23:59:58", "True|False|06:30:15",
                                      "1E20|123456789012|"}));
    EXPECT_EQ(g().Log, QStringList({"changed", "loaded"}));
    // C3:AD7 spans 30 - 3 + 1 = 28 columns and 5 rows, so the corner cell AD7 sits at (27, 4).
    g().LoadFromXLSSheet(file, QStringLiteral("Wide")); // C3:AD7
    EXPECT_EQ(g().ColCount(), 28);
    EXPECT_EQ(g().RowCount(), 5);
    EXPECT_EQ(g().Cells(27, 4), "AD7");

    Fill();
    g().Log.clear();
    const QString damaged = Path("damaged.xls");
    // Only the first 2048 bytes of the workbook are kept, read with a 1 MiB cap, so the compound
    // document ends early.
    platform::WriteFileAtomically(damaged, platform::ReadFileBytes(file, 1 << 20).left(2048));
    EXPECT_EQ(FailsKeepingTheGrid<platform::Exception>([&] { g().LoadFromXLS(damaged); }),
              "Incorrect XLS file " + damaged + ": the compound document is cut short or its sector chains are damaged");
    EXPECT_EQ(g().Log, QStringList({"changed", "loaded"}));
    EXPECT_EQ(FailsKeepingTheGrid<EExtGridError>([&] { g().LoadFromXLSSheet(file, QStringLiteral("Nope")); }),
              "Excel worksheet Nope not found");
}

namespace {

// Frees a load that waits on a pipe: when the load has not come back after
// a long while, the pipe is opened for writing and closed again, so an open
// waiting for a writer returns and its reads see the end. The test then
// fails on Fired instead of hanging.
class TPipeWatchdog {
public:
    // m_thread is declared last, so the pipe name, mutex, condition variable and flags all exist
    // before the thread starts Watch.
    explicit TPipeWatchdog(const QString &pipe) : m_pipe(QFile::encodeName(pipe)), m_thread([this] { Watch(); }) {}
    // Answers whether the load had to be freed.
    bool Finish()
    {
        {
            // Setting m_done under the mutex lets Watch never miss the wake between testing its
            // predicate and starting to wait. Joining before reading m_fired makes Watch's last
            // write visible.
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
        return m_fired;
    }

private:
    // Waits up to 30 s for Finish. After that, every 100 ms it opens the pipe non-blocking for
    // writing and closes it again. A non-blocking write open fails at once when no reader is
    // waiting, so the watchdog itself never blocks.
    void Watch()
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; }))
            return;
        m_fired = true;
        // Until the load comes back: it may open the pipe again.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; })) {
            const int writer = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
    }

    const QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread;
};

} // namespace

// A pipe is neither a workbook nor a database: each loader refuses it at
// once, without opening it (an open waits for a writer, forever when none
// comes).
TEST_F(OfficeGrid, APipeIsRefusedAtOnceWithoutBeingOpened)
{
    const QString pipe = Path("pipe.xls");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0) << errno;
    // Each entry holds a name for the trace, the load to run and the exact refusal message. The
    // workbook loaders report an open failure, while the database loaders say the path is not a
    // file.
    const std::tuple<const char *, std::function<void()>, QString> loads[] = {
        {"LoadFromXLS", [&] { g().LoadFromXLS(pipe); },
         "Incorrect XLS file " + pipe + ": Cannot open file \"" + pipe + "\": it is not a regular file"},
        {"GetXLSSheets", [&] { g().GetXLSSheets(pipe); },
         "Incorrect XLS file " + pipe + ": Cannot open file \"" + pipe + "\": it is not a regular file"},
        {"LoadFromMDBTable", [&] { g().LoadFromMDBTable(pipe, QStringLiteral("T")); }, "The database " + pipe + " is not a file"},
        {"LoadFromMDBSQL", [&] { g().LoadFromMDBSQL(pipe, QStringLiteral("SELECT 1")); }, "The database " + pipe + " is not a file"},
    };
    Fill();
    for (const auto &[what, load, reason] : loads) {
        SCOPED_TRACE(what);
        // Each load gets its own watchdog and its own 30 s window. Finish returning true would
        // mean the loader waited on the pipe.
        TPipeWatchdog watchdog(pipe);
        EXPECT_EQ(FailsKeepingTheGrid<platform::Exception>(load), reason);
        EXPECT_FALSE(watchdog.Finish()) << "the load waited on the pipe";
    }
}

TEST_F(OfficeGrid, HostileAndForeignFilesGiveTheIncorrectFileErrorAndLeaveTheGrid)
{
    using namespace officetest;
    // 8 MiB of spaces is stored as shared strings whose archive entry declares a size of 100
    // bytes.
    QByteArray bomb = WithStrings(QByteArray("<sst>") + QByteArray(8 * 1024 * 1024, ' ') + "</sst>");
    ASSERT_EQ(testsupport::SetDeclaredZipSize(bomb, "xl/sharedStrings.xml", 100), 2);
    QByteArray escaping = Workbook({{"zz/evil.xml", QByteArray("x")}});
    // The entry name is rewritten after the archive is built, so it reads "../evil.xml".
    escaping.replace("zz/evil.xml", "../evil.xml");
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += "<x>";
    // One cell in the first and one in the last column and row of a sheet.
    const QByteArray huge = Workbook({{"xl/worksheets/sheet1.xml",
                                       Sheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                             "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row></sheetData>")}});
    const std::pair<const char *, QByteArray> cases[] = {
        {"zip bomb", bomb},
        {"entry leaving the package", escaping},
        {"missing workbook", Workbook({{"xl/workbook.xml", std::nullopt}})},
        {"malformed sheet", Workbook({{"xl/worksheets/sheet1.xml", kSheetStart + "<sheetData><row>"}})},
        {"deep nesting", Workbook({{"xl/worksheets/sheet1.xml", Sheet("<sheetData>" + deep + "</sheetData>")}})},
        {"too many cells for the grid", huge},
        {"legacy binary", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(2000, '\0')},
        {"plain text", QByteArray("Name;Value\n1;2\n")},
    };
    Fill();
    const QString file = Path("hostile.xls");
    for (const auto &[what, bytes] : cases) {
        platform::WriteFileAtomically(file, bytes);
        const QString message = FailsKeepingTheGrid<platform::Exception>([&] { g().LoadFromXLS(file); });
        // Whatever the cause, the message begins with "Incorrect XLS file", the path and ": ", and
        // FailsKeepingTheGrid also requires the grid to be untouched.
        EXPECT_TRUE(message.startsWith("Incorrect XLS file " + file + ": ")) << what << ": " << message;
    }
    // A sheet whose dimension claims the whole sheet loads its one cell.
    platform::WriteFileAtomically(file, Workbook({{"xl/worksheets/sheet1.xml",
                                                   Sheet("<dimension ref=\"A1:XFD1048576\"/><sheetData><row r=\"3\">"
                                                         "<c r=\"C3\"><v>9</v></c></row></sheetData>")}}));
    // The dimension claims the whole sheet, but the grid is sized from the one cell C3, giving 1x1
    // with "9".
    g().LoadFromXLS(file);
    EXPECT_EQ(g().ColCount(), 1);
    EXPECT_EQ(g().RowCount(), 1);
    EXPECT_EQ(g().Cells(0, 0), "9");
}

TEST_F(OfficeGrid, SaveToXLSWritesTheSaveRangeAsOpenpyxlReadsIt)
{
    Fill(4, 3);
    g().SetCells(1, 1, QStringLiteral("12,5"));
    g().SetCells(2, 1, QStringLiteral("007"));
    g().SetCells(3, 1, QStringLiteral("two\r\nlines"));
    g().SetCells(1, 2, QString());
    g().HideColumn(2);
    const QString file = Path("grid.xlsx");
    // Column 2 is hidden and left out, so C holds r0c3 and "007" is never written. "12,5" is saved
    // as the number 12.5 under the decimal comma. CRLF becomes LF, and the empty B3 is omitted.
    g().SaveToXLS(file, true);
    const QJsonObject json = officetest::ReadJson(QStringLiteral("read-workbook"), file);
    EXPECT_EQ(json["sheets"].toArray(), Array({"Sheet1"}));
    EXPECT_EQ(json["cells"].toObject()["Sheet1"].toArray(),
              Array({Array({"A1", "r0c0", "s"}), Array({"B1", "r0c1", "s"}), Array({"C1", "r0c3", "s"}),
                     Array({"A2", "r1c0", "s"}), Array({"B2", 12.5, "n"}), Array({"C2", "two\nlines", "s"}),
                     Array({"A3", "r2c0", "s"}), Array({"C3", "r2c3", "s"})}))
        << "fixed cells saved, the hidden column left out, CR removed, numbers as numbers";
    EXPECT_EQ(g().Exports.front(), std::pair(int(esExportStart), 0));
    EXPECT_EQ(g().Exports.back(), std::pair(int(esExportDone), -1));
    // Five notifications: the start, one for each of the 3 rows, and the done.
    EXPECT_EQ(g().Exports.size(), 5u) << "start, one per row, done";
    EXPECT_EQ(g().CursorsSeen.front(), platform::crHourGlass);
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
}

TEST_F(OfficeGrid, SaveToXLSSheetUsesSaveCellAndTheSaveRangeAndAddsToAWorkbook)
{
    Fill(3, 3);
    // Without fixed cells only the 2x2 data from (1, 1) is saved, each value marked with "!". The
    // first progress value is 1, the first saved row.
    g().Model().SetSaveFixedCells(false);
    g().MarkSaves = true;
    const QString file = Path("book.xlsx");
    QFile::copy(Fixture("existing.xlsx"), file);
    // The file already holds the sheets Data and Notes, and "Grid" is added after them.
    g().SaveToXLSSheet(file, QStringLiteral("Grid"));
    const QJsonObject json = officetest::ReadJson(QStringLiteral("read-workbook"), file);
    EXPECT_EQ(json["sheets"].toArray(), Array({"Data", "Notes", "Grid"}));
    EXPECT_EQ(json["cells"].toObject()["Grid"].toArray(),
              Array({Array({"A1", "r1c1!", "s"}), Array({"B1", "r1c2!", "s"}), Array({"A2", "r2c1!", "s"}),
                     Array({"B2", "r2c2!", "s"})}));
    EXPECT_EQ(g().Exports.front(), std::pair(int(esExportStart), 1));

    // Read back into a grid: the same texts.
    testsupport::TGridForm<TOfficeGrid> other(2);
    other.grid->LoadFromXLSSheet(file, QStringLiteral("Grid"));
    EXPECT_EQ(Texts(*other.grid), QStringList({"r1c1!|r1c2!", "r2c1!|r2c2!"}));

    // Without a sheet name: a new workbook.
    g().SaveToXLSSheet(file, QString());
    EXPECT_EQ(officetest::ReadJson(QStringLiteral("read-workbook"), file)["sheets"].toArray(), Array({"Sheet1"}));
}

TEST_F(OfficeGrid, AFailedSaveRaisesKeepsTheOldFileAndRestoresTheCursor)
{
    Fill();
    const QString file = Path("book.xlsx");
    QFile::copy(Fixture("existing.xlsx"), file);
    const QByteArray before = platform::ReadFileBytes(file, 1 << 20);
    platform::TFileSystemCalls calls = platform::SystemFileCalls();
    // Every write fails with EIO. Each of the three saves must raise, send the fail notification
    // and restore the cursor.
    calls.Write = [](int, const char *, unsigned long) -> long {
        errno = EIO;
        return -1;
    };
    const platform::TFileSystemCalls previous = platform::SetFileSystemCalls(calls);
    QStringList messages;
    for (const auto &save : std::initializer_list<std::function<void()>>{
             [&] { g().SaveToXLS(file, true); }, [&] { g().SaveToXLSSheet(file, QStringLiteral("New")); },
             [&] { g().SaveToDOC(file, true); }}) {
        try {
            save();
            messages << QStringLiteral("<no error>");
        } catch (const EExtGridError &e) {
            messages << e.Message();
        }
        EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
        EXPECT_EQ(g().Exports.back(), std::pair(int(esExportFail), -1));
    }
    platform::SetFileSystemCalls(previous);
    for (const QString &m : messages)
        EXPECT_TRUE(m.startsWith("Cannot Create file " + file + ": ") && m.contains("Input/output error")) << m;
    // The old workbook is byte for byte unchanged after all three failed saves.
    EXPECT_EQ(platform::ReadFileBytes(file, 1 << 20), before);
}

TEST_F(OfficeGrid, SaveToDOCWritesTheWholeGridWithAlignedCells)
{
    Fill(3, 2);
    g().setWindowTitle(QStringLiteral("Grid title"));
    // Column 1 is centred and column 2 right-aligned; column 0 keeps the default left.
    g().OnGetAlignment = [](platform::TObject *, int, int col, platform::TAlignment &h, TVAlignment &) {
        if (col == 1)
            h = platform::taCenter;
        if (col == 2)
            h = platform::taRightJustify;
    };
    g().Model().SetSaveFixedCells(false); // a document always takes every cell
    const QString file = Path("grid.docx");
    g().SaveToDOC(file, true);
    // The body holds the table, then the window title as a paragraph at index 1, then one more
    // element.
    const QJsonArray body = officetest::ReadJson(QStringLiteral("read-document"), file)["body"].toArray();
    ASSERT_EQ(body.size(), 3);
    EXPECT_EQ(body[0].toObject()["rows"].toInt(), 2);
    EXPECT_EQ(body[0].toObject()["cols"].toInt(), 3);
    EXPECT_EQ(body[0].toObject()["cells"].toArray(),
              Array({Array({"r0c0", "r0c1", "r0c2"}), Array({"r1c0", "r1c1", "r1c2"})}));
    EXPECT_EQ(body[0].toObject()["align"].toArray(),
              Array({Array({"left", "center", "right"}), Array({"left", "center", "right"})}));
    EXPECT_EQ(body[1].toObject()["text"].toString(), "Grid title");
    EXPECT_EQ(g().Exports.front(), std::pair(int(esExportStart), 0));
    // The row notification after the start carries progress 1.
    EXPECT_EQ(g().Exports[1], std::pair(int(esExportNextRow), 1));
    EXPECT_EQ(g().Exports.back(), std::pair(int(esExportDone), -1));
    EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
}

TEST_F(OfficeGrid, AppendToDocPutsTheTableAtTheBookmark)
{
    // The script writes base.docx, which holds the bookmark "AtStart", into the test folder.
    officetest::RunScript(QStringLiteral("make-document"), m_dir.path());
    Fill(2, 2);
    g().setWindowTitle(QStringLiteral("Appended"));
    const QString file = Path("base.docx");
    g().AppendToDoc(file, QStringLiteral("AtStart"));
    const QJsonArray body = officetest::ReadJson(QStringLiteral("read-document"), file)["body"].toArray();
    QStringList kinds;
    for (const QJsonValue &v : body)
        kinds << (v.toObject()["type"].toString() == u"tbl" ? QStringLiteral("table")
                                                             : v.toObject()["text"].toString());
    // The element order checks where the grid's table went. body[4], the first table, holds the
    // grid's cells.
    EXPECT_EQ(kinds, QStringList({"Appended", "Report", "Before", "Here after", "table", "Start", "table", "End"}));
    EXPECT_EQ(body[4].toObject()["cells"].toArray(), Array({Array({"r0c0", "r0c1"}), Array({"r1c0", "r1c1"})}));
}

namespace {

void MakeDatabase(const QString &file)
{
    // The SQLite connection gets its own name, and it is opened inside a scope. This lets db and q
    // be destroyed before removeDatabase, which needs no live handle to that connection.
    const QString name = QStringLiteral("grid-fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The table name contains a space and so must be quoted. Records 2 and 3 hold NULLs, which
        // must load as empty texts.
        for (const char *s : {"CREATE TABLE \"My Table\" (Code INTEGER, Name TEXT, Price REAL)",
                              "INSERT INTO \"My Table\" VALUES (1, 'One', 1.5)", "INSERT INTO \"My Table\" VALUES (2, NULL, 2)",
                              "INSERT INTO \"My Table\" VALUES (3, 'Three', NULL)", "INSERT INTO \"My Table\" VALUES (4, 'Four', 4.25)",
                              "INSERT INTO \"My Table\" VALUES (5, 'Five', -5)"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().text().toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

TEST_F(OfficeGrid, ATableOfThreeFieldsAndFiveRecordsUnderOneFixedRow)
{
    const QString file = Path("shop.db");
    MakeDatabase(file);
    Fill(2, 3);
    g().SetFixedCols(0);
    // 3 fields under one fixed row of field names: 1 + 5 records = 6 rows. The price 1.5 reads
    // "1,5" under the regional settings.
    g().LoadFromMDBTable(file, QStringLiteral("My Table"));
    EXPECT_EQ(g().ColCount(), 3);
    EXPECT_EQ(g().RowCount(), 6) << "grown one row at a time";
    EXPECT_EQ(Texts(g()), QStringList({"Code|Name|Price", "1|One|1,5", "2||2", "3|Three|", "4|Four|4,25", "5|Five|-5"}));
    EXPECT_TRUE(g().Log.isEmpty()) << "no change notification";

    // A query; a grid with more rows keeps them; a fixed column stays before the fields.
    Fill(3, 10);
    g().SetFixedCols(1);
    // A grid with more rows keeps them, so row 3 still reads r3c1. The one field comes after the
    // fixed column, giving 2 columns.
    g().LoadFromMDBSQL(file, QStringLiteral("SELECT Name FROM \"My Table\" WHERE Code > 3"));
    EXPECT_EQ(g().ColCount(), 2);
    EXPECT_EQ(g().RowCount(), 10);
    EXPECT_EQ(Texts(g()).mid(0, 4), QStringList({"r0c0|Name", "r1c0|Four", "r2c0|Five", "r3c0|r3c1"}));

    // Without fixed rows, no field names.
    Fill(2, 2);
    g().SetFixedRows(0);
    g().SetFixedCols(0);
    // With no fixed rows, no names row is written, and the five codes fill rows 0 to 4 in query
    // order.
    g().LoadFromMDBSQL(file, QStringLiteral("SELECT Code FROM \"My Table\" ORDER BY Code DESC"));
    EXPECT_EQ(Texts(g()), QStringList({"5", "4", "3", "2", "1"}));
}

TEST_F(OfficeGrid, AJetTableOfThreeFieldsAndFiveRecordsUnderOneFixedRow)
{
    const QTemporaryDir made;
    // The Jet database is generated by a script into a temporary folder.
    legacytest::RunScript(QStringLiteral("make-database"), made.path());
    const QString file = QDir(made.path()).filePath(QStringLiteral("people.mdb"));
    Fill(2, 3);
    g().SetFixedCols(0);
    g().LoadFromMDBTable(file, QStringLiteral("People"));
    EXPECT_EQ(g().ColCount(), 3);
    EXPECT_EQ(g().RowCount(), 6);
    EXPECT_EQ(Texts(g()), QStringList({"Name|Age|Score", "Ann|34|12,5", "Bob|27|-3,25", QString::fromUtf8("Zoë|41|0,1"),
                                      "Dan|19|1E20", "Eve|52|7"}));
    EXPECT_TRUE(g().Log.isEmpty()) << "no change notification";

    Fill(3, 10);
    g().SetFixedCols(1);
    g().LoadFromMDBSQL(file, QStringLiteral("SELECT Name FROM People WHERE Age < 30"));
    EXPECT_EQ(g().ColCount(), 2);
    EXPECT_EQ(Texts(g()).mid(0, 4), QStringList({"r0c0|Name", "r1c0|Bob", "r2c0|Dan", "r3c0|r3c1"}));

    // A failing query leaves the grid as it was.
    EXPECT_EQ(FailsKeepingTheGrid<EExtGridError>([&] { g().LoadFromMDBTable(file, QStringLiteral("Nope")); }),
              "The query on " + file + " failed: Nope is not a table in this database");
}

// Both roads into the grid show a binary value as the placeholder, never
// the bytes that say where the value lies.
TEST_F(OfficeGrid, AJetBinaryColumnShowsAPlaceholderOnBothRoads)
{
    const QTemporaryDir made;
    legacytest::RunScript(QStringLiteral("make-database"), made.path());
    const QString file = QDir(made.path()).filePath(QStringLiteral("people.mdb"));
    Fill(2, 3);
    g().SetFixedCols(0);
    // A non-null binary value shows as "(binary data)" and a NULL as an empty cell, both through
    // the table load and through the query.
    g().LoadFromMDBTable(file, QStringLiteral("Files"));
    EXPECT_EQ(Texts(g()), QStringList({"Name|Data|Picture", "one|(binary data)|(binary data)", "two||",
                                      "three|(binary data)|(binary data)", "four||(binary data)"}));
    Fill(2, 3);
    g().SetFixedCols(0);
    g().LoadFromMDBSQL(file, QStringLiteral("SELECT Name, Picture FROM Files WHERE Name = 'four' OR Name = 'two'"));
    EXPECT_EQ(Texts(g()), QStringList({"Name|Picture", "two|", "four|(binary data)"}));
}

TEST_F(OfficeGrid, AMissingOrForeignDatabaseRaisesAndCreatesNothing)
{
    Fill();
    const QString missing = Path("missing.db");
    // A missing database raises an error, and no file is created at that path.
    EXPECT_EQ(FailsKeepingTheGrid<EExtGridError>([&] { g().LoadFromMDBTable(missing, QStringLiteral("T")); }),
              "The database " + missing + " does not exist");
    EXPECT_FALSE(QFile::exists(missing));
    const QString file = Path("shop.db");
    MakeDatabase(file);
    EXPECT_TRUE(FailsKeepingTheGrid<EExtGridError>([&] { g().LoadFromMDBTable(file, QStringLiteral("Nope")); })
                    .contains("no such table"));
    // Once every load has finished, no SQL connection is still registered.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}
