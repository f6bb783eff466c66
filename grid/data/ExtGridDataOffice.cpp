// The string grid's office files: workbooks, documents and databases
// through the office transfer (OfficeTransfer.h). Each read answers a
// complete result before the grid changes, so a failure leaves the grid as
// it was; the results go into the cells through LoadCell and the cell
// model's write of a cell's text.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridWorkbookService.h"
#include "grid/data/CellAddress.h"
#include "grid/data/GridFileAccess.h"
#include "grid/data/GridFileCommon.h"
#include "grid/data/OfficeTransfer.h"

#include "platform/controls/Cursors.h"
#include "platform/core/StringList.h"
#include "platform/gridstore/CellStore.h"

#include <typeinfo>

namespace grid {

namespace {

using files::SavedText;
using files::StoreLoaded;

// The hourglass while an office file is worked on; the previous cursor
// comes back on every path.
class THourGlass {
public:
    THourGlass() : m_previous(platform::ScreenCursor()) { platform::SetScreenCursor(platform::crHourGlass); }
    ~THourGlass() { platform::SetScreenCursor(m_previous); }
    THourGlass(const THourGlass &) = delete;
    THourGlass &operator=(const THourGlass &) = delete;

private:
    platform::TCursor m_previous;
};

// The grid's updates held off while a load writes it; released on every
// path, so a handler raising from LoadCell leaves the grid repainting.
class TUpdating {
public:
    explicit TUpdating(TExtStringGrid &grid) : m_grid(grid) { m_grid.BeginUpdate(); }
    ~TUpdating() { m_grid.EndUpdate(); }
    TUpdating(const TUpdating &) = delete;
    TUpdating &operator=(const TUpdating &) = delete;

private:
    TExtStringGrid &m_grid;
};

// The whole grid reported changed, then CellsLoaded (an office load tells
// no import hook, unlike the grid's own files' LoadDone).
void OfficeLoadDone(TExtStringGrid &grid)
{
    grid.NotifyCellsChanged(platform::TRect(0, 0, grid.ColCount(), grid.RowCount()));
    grid.CellsLoaded();
}

[[noreturn]] void TooLarge(const QString &fileName, qint64 cols, qint64 rows)
{
    throw platform::Exception(QStringLiteral("Incorrect XLS file ") + fileName
                              + QStringLiteral(": its %1 x %2 cells do not fit the grid").arg(cols).arg(rows));
}

} // namespace

std::unique_ptr<platform::TStringList> TExtStringGrid::GetXLSSheets(const QString &fileName)
{
    THourGlass hourGlass;
    auto list = std::make_unique<platform::TStringList>();
    for (const QString &name : OfficeFiles().SheetNames(fileName))
        list->Add(name);
    return list;
}

void TGridWorkbookService::LoadFromXLS(TExtStringGrid &grid, const QString &fileName) { grid.LoadFromXLS(fileName); }

TGridWorkbookService &GridWorkbookService()
{
    static TGridWorkbookService service;
    return service;
}

void TExtStringGrid::LoadFromXLS(const QString &fileName)
{
    LoadFromXLSSheet(fileName, QString());
}

void TExtStringGrid::LoadFromXLSSheet(const QString &fileName, const QString &sheetName)
{
    THourGlass hourGlass;
    try {
        const office::TSheetContent content = OfficeFiles().ReadSheet(fileName, sheetName);
        const TRangeBounds range = ParseRangeAddress(content.UsedRange);
        if (!range.Known() || range.LastCol < range.FirstCol || range.LastRow < range.FirstRow)
            throw platform::Exception(QStringLiteral("Incorrect XLS file ") + fileName
                                      + QStringLiteral(": the used range \"%1\" cannot be read").arg(content.UsedRange));
        const int width = range.LastCol - range.FirstCol + 1;
        const int height = range.LastRow - range.FirstRow + 1;
        // The data start: after the fixed cells unless they are saved too.
        const int oldFixedCols = FixedCols();
        const int oldFixedRows = FixedRows();
        const int startCol = Model().SaveFixedCells() || Model().SaveFixedCols() ? 0 : oldFixedCols;
        const int startRow = Model().SaveFixedCells() || Model().SaveFixedRows() ? 0 : oldFixedRows;
        const qint64 cols = qint64(width) + startCol;
        const qint64 rows = qint64(height) + startRow;
        if (!FitsFileLimits(cols, rows))
            TooLarge(fileName, cols, rows);

        const TUpdating updating(*this);
        SetColCount(int(cols));
        SetRowCount(int(rows));
        // The fixed counts as they were, where they still fit.
        if (oldFixedCols < ColCount() && FixedCols() != oldFixedCols)
            SetFixedCols(oldFixedCols);
        if (oldFixedRows < RowCount() && FixedRows() != oldFixedRows)
            SetFixedRows(oldFixedRows);
        // Every cell of the range: its value, an empty text where the sheet
        // has none; error values leave their cell alone. The grid's own
        // LoadCell without a hook stores an empty text as nothing: a cell
        // already empty is passed over, so a sparse sheet costs its values,
        // not its range.
        const bool plain = typeid(*this) == typeid(TExtStringGrid) && !OnLoadCell;
        const platform::TCellStore &store = Model().Store();
        auto value = content.Values.cbegin();
        for (int i = 0; i < height; ++i) {
            const int sheetRow = range.FirstRow + i;
            for (int j = 0; j < width; ++j) {
                const int sheetCol = range.FirstCol + j;
                while (value != content.Values.cend()
                       && (value->Row < sheetRow || (value->Row == sheetRow && value->Col < sheetCol)))
                    ++value;
                const bool here = value != content.Values.cend() && value->Row == sheetRow && value->Col == sheetCol;
                if (here && value->Error)
                    continue;
                const int real = RealColIndex(startCol + j);
                if (!here && plain && store.Text(real, startRow + i).isEmpty())
                    continue;
                StoreLoaded(*this, real, startRow + i, here ? value->Text : QString());
            }
        }
    } catch (...) {
        OfficeLoadDone(*this);
        throw;
    }
    OfficeLoadDone(*this);
}

namespace {

// The grid from the save range's first row and column to its last row and
// column, each text with its CR characters taken out.
office::TTextTable SheetTable(TExtStringGrid &grid, const QString &fileName)
{
    const int sr = grid.SaveStartRow();
    const int sc = grid.SaveStartCol();
    office::TTextTable table;
    table.Rows = std::max(0, grid.RowCount() - sr);
    table.Cols = std::max(0, grid.ColCount() - sc);
    if (table.Rows > kSheetMaxRows || table.Cols > kSheetMaxColumns)
        throw EExtGridError(QStringLiteral("Cannot Create file ") + fileName
                            + QStringLiteral(": %1 rows and %2 columns do not fit a sheet (at most %3 rows and %4 columns)")
                                  .arg(table.Rows)
                                  .arg(table.Cols)
                                  .arg(kSheetMaxRows)
                                  .arg(kSheetMaxColumns));
    table.Texts.reserve(qsizetype(table.Rows) * table.Cols);
    grid.ExportNotification(esExportStart, sr);
    for (int r = sr; r < grid.RowCount(); ++r) {
        grid.ExportNotification(esExportNextRow, r);
        for (int c = sc; c < grid.ColCount(); ++c)
            table.Texts.append(SavedText(grid, grid.RealColIndex(c), r).remove(u'\r'));
    }
    grid.ExportNotification(esExportDone, -1);
    return table;
}

void Write(TExtStringGrid &grid, const std::function<void()> &write)
{
    try {
        write();
    } catch (...) {
        grid.ExportNotification(esExportFail, -1);
        throw;
    }
}

} // namespace

void TExtStringGrid::SaveToXLS(const QString &fileName, bool createNewSheet)
{
    Q_UNUSED(createNewSheet)
    THourGlass hourGlass;
    const office::TTextTable table = SheetTable(*this, fileName);
    Write(*this, [&] { OfficeFiles().WriteSheet(fileName, QString(), table); });
}

void TExtStringGrid::SaveToXLSSheet(const QString &fileName, const QString &sheetName)
{
    THourGlass hourGlass;
    const office::TTextTable table = SheetTable(*this, fileName);
    Write(*this, [&] { OfficeFiles().WriteSheet(fileName, sheetName, table); });
}

namespace {

// The whole grid, fixed cells included, with each cell's alignment.
office::TDocumentTable DocumentTable(TExtStringGrid &grid)
{
    office::TDocumentTable table;
    table.Title = grid.windowTitle();
    table.Cells.Rows = grid.RowCount();
    table.Cells.Cols = grid.ColCount();
    table.Cells.Texts.reserve(qsizetype(table.Cells.Rows) * table.Cells.Cols);
    table.Align.reserve(size_t(table.Cells.Rows) * size_t(table.Cells.Cols));
    grid.ExportNotification(esExportStart, 0);
    for (int i = 1; i <= table.Cells.Rows; ++i) {
        grid.ExportNotification(esExportNextRow, i);
        for (int j = 1; j <= table.Cells.Cols; ++j) {
            const int real = grid.RealColIndex(j - 1);
            table.Cells.Texts.append(SavedText(grid, real, i - 1));
            platform::TAlignment hAlign = platform::taLeftJustify;
            TVAlignment vAlign = vtaTop;
            grid.CalcCellAlignment(real, i - 1, hAlign, vAlign);
            table.Align.push_back(hAlign == platform::taRightJustify ? office::TParagraphAlign::Right
                                  : hAlign == platform::taCenter     ? office::TParagraphAlign::Center
                                                                     : office::TParagraphAlign::Left);
        }
    }
    grid.ExportNotification(esExportDone, -1);
    return table;
}

} // namespace

void TExtStringGrid::SaveToDOC(const QString &fileName, bool createNewDocument)
{
    Q_UNUSED(createNewDocument)
    THourGlass hourGlass;
    const office::TDocumentTable table = DocumentTable(*this);
    Write(*this, [&] { OfficeFiles().WriteDocument(fileName, table, false, QString()); });
}

void TExtStringGrid::AppendToDoc(const QString &fileName, const QString &bookmark)
{
    THourGlass hourGlass;
    const office::TDocumentTable table = DocumentTable(*this);
    Write(*this, [&] { OfficeFiles().WriteDocument(fileName, table, true, bookmark); });
}

void TExtStringGrid::LoadFromMDBTable(const QString &fileName, const QString &table)
{
    LoadFromMDBSQL(fileName, office::TableQuery(table));
}

void TExtStringGrid::LoadFromMDBSQL(const QString &fileName, const QString &sql)
{
    const office::TQueryResult result = OfficeFiles().ReadQuery(fileName, sql, kMaxFileCells);
    const int fixedCols = FixedCols();
    const int fixedRows = FixedRows();
    const qint64 cols = qint64(result.Fields.size()) + fixedCols;
    const qint64 rows = qint64(result.Records.size()) + fixedRows;
    if (!FitsFileLimits(cols, rows))
        throw EExtGridError(QStringLiteral("The query on %1 gives %2 x %3 cells, more than the grid holds")
                                .arg(fileName)
                                .arg(cols)
                                .arg(rows));
    SetColCount(int(cols));
    if (fixedRows > 0)
        for (int i = 0; i < result.Fields.size(); ++i)
            StoreLoaded(*this, RealColIndex(fixedCols + i), fixedRows - 1, result.Fields[i]);
    // The source reports no record count: rows grow one by one.
    int r = fixedRows;
    for (const QStringList &record : result.Records) {
        if (RowCount() < r + 1)
            SetRowCount(r + 1);
        for (int i = 0; i < record.size(); ++i)
            StoreLoaded(*this, RealColIndex(fixedCols + i), r, record[i]);
        ++r;
    }
    // No change notification here, but the new texts are painted.
    Invalidate();
}

} // namespace grid
