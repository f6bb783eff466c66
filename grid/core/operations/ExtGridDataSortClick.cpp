// The string grid's entry points into sorting that the mouse and keyboard
// handling call: the header click of the sort row and type-ahead in a
// sorted grid.

#include "grid/core/ExtStringGrid.h"

#include "platform/core/TickCount.h"
#include "platform/core/TextCase.h"

namespace grid {

bool TExtStringGrid::HeaderClickSort(int col, int row, bool indexKeyHeld)
{
    TSortSettings &sort = SortSettings();
    // The header click sorts only on the sort row, with at least one fixed row and more than two
    // rows in all. OnCanSort can veto the sort.
    if (!sort.Show() || FixedRows() <= 0 || RowCount() <= 2 || row != sort.Row() || IsIgnoredColumn(col))
        return false;
    bool doSort = true;
    if (OnCanSort)
        OnCanSort(this, col, doSort);
    if (!doSort)
        return false;
    SortTime = platform::GetTickCount();
    // The row cross reference is rebuilt whenever its count no longer matches the rows.
    if (Model().SortRowXRef().Count() != RowCount())
        InitSortXRef();
    // With auto column merge, cells are split before sorting and the merged columns are applied
    // again afterwards.
    if (sort.AutoColumnMerge())
        SplitAllCells();
    if (sort.IndexShow()) {
        TSortIndexList &indexes = SortIndexes();
        const bool ascending = sort.InitSortDirection() == sdAscending;
        // With the index key held, the clicked column is toggled if already an index, or added.
        // Clicking the only index toggles it. Any other click makes the clicked column the sole
        // index.
        if (indexKeyHeld) {
            if (indexes.FindIndex(col) >= 0)
                indexes.ToggleIndex(col);
            else
                indexes.AddIndex(col, ascending);
        } else if (indexes.Count() == 1 && indexes.FindIndex(col) == 0) {
            indexes.ToggleIndex(col);
        } else {
            indexes.Clear();
            indexes.AddIndex(col, ascending);
        }
        if (HasNodes())
            QSortGroupIndexed();
        else
            QSortIndexed();
    } else {
        bool unsort = false;
        if (sort.Column() == col) {
            sort.ToggleDirection();
            // With UndoSort, the click that brings the direction back to the initial one restores
            // the unsorted order. From ascending: ascending, then descending, then unsorted.
            if (sort.UndoSort() && sort.Direction() == sort.InitSortDirection()) {
                unsort = true;
                sort.SetColumn(-1);
            }
        } else {
            sort.SetColumn(col);
            sort.SetDirection(sort.InitSortDirection());
        }
        if (unsort)
            QUnSort();
        else if (HasNodes())
            QSortGroup();
        else
            QSort();
    }
    if (sort.AutoColumnMerge())
        Model().ApplyMergedColumns(m_mergedColumns);
    CellControlsUpdate();
    RepaintRow(sort.Row());
    ClickSort(col);
    return true;
}

bool TExtStringGrid::TypeAheadKey(QChar key)
{
    if (!Navigation().AutoGotoWhenSorted())
        return false;
    // Backspace (character 8) drops the last typed character. Printable keys append in incremental
    // mode and replace otherwise. Any other key is not handled.
    if (key == QChar(8)) {
        m_typeAhead.chop(1);
    } else if (key.isPrint()) {
        if (Navigation().AutoGotoIncremental())
            m_typeAhead += key;
        else
            m_typeAhead = key;
    } else {
        return false;
    }
    // Restarting the tick count and the timer keeps the typed text alive for another interval.
    m_typeAheadTicks = 0;
    ArmGridTimer();
    if (m_typeAhead.isEmpty())
        return true;
    // The search uses the uppercased text. A miss clears it, so the next key starts afresh.
    const int row = Search(platform::AnsiUpperCase(m_typeAhead));
    if (row >= 0)
        SetRow(row);
    else
        m_typeAhead.clear();
    return true;
}

} // namespace grid
