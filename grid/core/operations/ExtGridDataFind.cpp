// The string grid's find members: Find, FindWide, FindFirst, FindNext,
// Replace and the type-ahead Search. The scan itself is FindScan's; here the
// grid supplies its cells and moves to the hit.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/FindScan.h"

#include "grid/markup/MarkupText.h"
#include "grid/markup/TextUtils.h"

namespace grid {

using platform::TPoint;

// What Cells answers is decoded, not only a stored escaped text: with
// OnGetDisplWideText assigned every answer comes escaped.
QString TExtStringGrid::WideCells(int col, int row) const { return DecodeWideCellText(TBaseGrid::Cells(col, row)); }

QString TExtStringGrid::AllWideCells(int col, int row) const { return DecodeWideCellText(AllCells(col, row)); }

bool TExtStringGrid::FindCellMatch(int col, int row, bool wide)
{
    const TFindParams params = FFindParams;
    const int realCol = params.Contains(fnIncludeHiddenColumns) ? col : DisplToRealCol(col);
    QString plain = params.Contains(fnIncludeHiddenRows) ? AllCells(realCol, row) : Cells(realCol, row);
    if (params.Contains(fnIgnoreHTMLTags) && !wide)
        plain = MarkupToPlainText(plain);
    if (params.Contains(fnMatchRegular) || !wide)
        return FindTextMatches(plain, SearchCache, params);
    // The scan walks real rows once hidden rows are included, so the wide
    // text is read by real row as the plain one is.
    const QString wideText = params.Contains(fnIncludeHiddenRows) ? AllWideCells(realCol, row) : WideCells(realCol, row);
    return FindTextMatches(wideText, SearchCacheWide, params);
}

TPoint TExtStringGrid::DoFindCell(TPoint startCell, const QString &s, TFindParams params, bool wide)
{
    FFindParams = params;
    FFindBusy = true;
    SearchCache = FindCompareText(s, params);
    SearchCacheWide = SearchCache;
    TFindGrid g;
    g.ColCount = ColCount();
    g.RowCount = RowCount();
    g.FixedCols = FixedCols();
    g.FixedRows = FixedRows();
    g.FixedRightCols = FixedRightCols();
    g.FixedFooters = FixedFooters();
    g.NumHiddenColumns = NumHiddenColumns();
    g.NumHiddenRows = NumHiddenRows();
    g.Col = Col();
    g.Row = Row();
    g.FindCol = FindCol;
    g.FindRow = FindRow;
    const platform::TGridRect sel = Selection();
    g.Selection = platform::TRect(sel.Left, sel.Top, sel.Right, sel.Bottom);
    TFindCells cells;
    cells.IsIgnoredColumn = [this](int col) { return IsIgnoredColumn(col); };
    cells.Matches = [this, wide](int col, int row) { return FindCellMatch(col, row, wide); };
    cells.Visit = [this](int row) { ExportNotification(esExportNewRow, row); };
    const TPoint hit = ScanForMatch(FindRangeOf(g, params), params, startCell, cells);
    if (hit.X < 0) {
        FFindBusy = false;
        return hit;
    }
    SearchCell = hit;
    if (params.Contains(fnAutoGoto)) {
        int row = hit.Y;
        if (params.Contains(fnIncludeHiddenRows) && NumHiddenRows() > 0) {
            // The hit is a real row: contracted nodes that hide it open
            // first; a row hidden otherwise (a filter, the application) is
            // gone to at the row it is displayed next to.
            if (HasNodes() && Model().IsNodeHidden(row))
                Model().ExpandNodesHolding(row);
            row = DisplRowIndex(row);
        }
        const int col = params.Contains(fnIncludeHiddenColumns) ? RealToDisplCol(hit.X) : hit.X;
        if (row >= TBaseGrid::FixedRows() && row < RowCount() && col >= TBaseGrid::FixedCols() && col < ColCount()) {
            if (MouseActions().DisjunctRowSelect()) {
                ClearRowSelect();
                SetRowSelect(row, true);
                SetRow(row);
            } else {
                SetRow(row);
                SetCol(col);
            }
        }
    }
    return hit;
}

TPoint TExtStringGrid::Find(TPoint startCell, const QString &s, TFindParams params)
{
    ExportNotification(esExportStart, -1);
    const TPoint hit = DoFindCell(startCell, s, params, false);
    ExportNotification(hit.X < 0 ? esExportDone : esExportFail, -1);
    if (params.Contains(fnAutoGoto) && hit.X >= 0) {
        // Keep the hit clear of the bottom edge (and of a floating footer).
        const int a = FloatingFooter().Visible() ? 2 : 0;
        if (Row() > TopRow() + VisibleRowCount() - a - 2 && RowCount() > VisibleRowCount() + FixedRows() + a)
            SetTopRow(TopRow() + a + 1);
    }
    return hit;
}

TPoint TExtStringGrid::FindWide(TPoint startCell, const QString &s, TFindParams params)
{
    ExportNotification(esExportStart, -1);
    const TPoint hit = DoFindCell(startCell, s, params, true);
    ExportNotification(hit.X < 0 ? esExportDone : esExportFail, -1);
    return hit;
}

TPoint TExtStringGrid::FindFirst(const QString &s, TFindParams params)
{
    SearchCell = Find(TPoint(-1, -1), s, params);
    return SearchCell;
}

TPoint TExtStringGrid::FindNext()
{
    // SearchCache is the compared form already; upper-casing it again
    // changes nothing.
    SearchCell = Find(SearchCell, SearchCache, FFindParams);
    return SearchCell;
}

int TExtStringGrid::Replace(const QString &origStr, const QString &newStr, TFindParams params)
{
    int count = 0;
    TPoint start(-1, -1);
    for (;;) {
        const TPoint hit = Find(start, origStr, params);
        if (hit.X < 0)
            break;
        start = hit;
        const int realCol = params.Contains(fnIncludeHiddenColumns) ? hit.X : DisplToRealCol(hit.X);
        // With hidden rows searched the hit is a real row.
        const bool byRealRow = params.Contains(fnIncludeHiddenRows);
        const int realRow = byRealRow ? hit.Y : RealRowIndex(hit.Y);
        if (byRealRow && IsHiddenRow(realRow)) {
            // A hidden row's cells wait in their own store, the cell read
            // by the search being the one written.
            SetAllCells(realCol, realRow, ReplaceFoundText(AllGridCells(realCol, realRow), origStr, newStr, params));
        } else {
            // The replacement works on the stored text (of a merged cell:
            // its base cell's, which a covered cell met first when scanning
            // backwards shows), not on what the grid shows: a node
            // caption's group count is added on display and must not be
            // stored.
            const int row = byRealRow ? DisplRowIndex(realRow) : hit.Y;
            const TPoint base = BaseCell(realCol, row);
            SetCells(realCol, row, ReplaceFoundText(Model().GetGridCell(base.X, base.Y), origStr, newStr, params));
        }
        if (ShowModified().Enabled())
            SetRowModified(realRow, true); // the marks are kept by real row
        ++count;
    }
    return count;
}

int TExtStringGrid::Search(const QString &s)
{
    if (RowCount() < 2)
        return -1;
    int col = SortSettings().Column();
    if (!SortSettings().Show()) {
        col = FixedCols();
    } else if (SortSettings().IndexShow()) {
        col = SortIndexes().Count() > 0 ? static_cast<int>(static_cast<unsigned>(SortIndexes()[0]) & 0x7FFFFFFFu)
                                        : FixedCols();
    }
    if (col < 0)
        return -1;
    return FindRowStartingWith(FixedRows(), RowCount() - 1, s, [this, col](int row) { return StrippedCells(col, row); });
}

} // namespace grid
