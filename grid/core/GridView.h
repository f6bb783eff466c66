#pragma once
// The string grid widget as its data services see it (IGridView): beside
// the cell model (TExtGridCells, which holds the cells, the counts, the
// sort settings and the update lock), the view of the cells, the settings
// that live with the widget, repaints, and the grid's overridable hooks and
// events that the services call back. The widget implements it; a headless
// test can implement it over a model alone.

#include "grid/core/CellGraphic.h"
#include "grid/core/GridTypes.h"

#include <QString>

#include <vector>

namespace grid {

class TColumnSize;
class TFilter;
class TGrouping;
class TNavigation;

class IGridView {
public:
    virtual ~IGridView() = default;

    // ---- the view
    // The current row (displayed); writing it is the grid's Row write
    // (the current cell moves, a synchronised grid follows).
    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int row) = 0;
    virtual void RepaintRow(int row) = 0;

    // ---- settings that live with the widget
    virtual TNavigation &Navigation() = 0;
    virtual TColumnSize &ColumnSize() = 0;
    virtual TFilter &Filter() = 0;
    virtual TGrouping &Grouping() = 0;
    // The width of displayed column Col as the grid shows it; writing it is
    // the grid's ColWidths write (the stretch rules apply).
    virtual int ColWidths(int col) = 0;
    virtual void SetColWidths(int col, int width) = 0;
    // The grid is being designed: nothing is saved or loaded for it.
    virtual bool Designing() = 0;

    // ---- the grid's hooks (overridable) and events
    // Two displayed rows trade places with everything that travels with a
    // row (the grid's SortSwapRows).
    virtual void SortSwapRows(int row1, int row2) = 0;
    // A sorted order put in place at once (the row at Order[i] ends at
    // First + i), as the exchanges SortSwapRows would make leave it; false,
    // nothing changed, where every exchange must go through SortSwapRows.
    virtual bool PermuteSortedRows(int first, const std::vector<int> &order)
    {
        Q_UNUSED(first) Q_UNUSED(order)
        return false;
    }
    // OnRowChanged.
    virtual void RowChanged(int oldRow, int newRow) = 0;
    // OnCustomCompare and OnRawCompare; 0 without a handler.
    virtual int CustomCompare(const QString &text1, const QString &text2) = 0;
    virtual int RawCompare(int col, int row1, int row2) = 0;
    // A handler of the application takes part in comparing (OnGetFormat,
    // OnCustomCompare or OnRawCompare): the sorts then ask it pair by pair
    // instead of working out each cell's key once.
    virtual bool CompareHandlersAssigned() = 0;
    // The column's sort style, prefix and suffix (a column grid's items).
    virtual void ColumnFormat(int col, int &style, QString &prefix, QString &suffix) = 0;
    // The cell holds one of the check box kinds.
    virtual bool IsCheckBoxCell(int col, int row) = 0;
    virtual TCellGraphic *CellGraphic(int col, int row) = 0;
    // The value image cells compare by.
    virtual int CellImageKey(int col, int row) = 0;
    // The text a data check box cell holds when checked.
    virtual QString CheckTrue(int col, int row) = 0;
    // A column the sorts leave out (IgnoreColumns).
    virtual bool IsIgnoredColumn(int col) = 0;
    // Rows changed places: what shows rows outside the cells (the search
    // bar's hits) follows.
    virtual void RowsReordered() = 0;

    // ---- the grid's sort bookkeeping (its SortDir, SortRow, Swaps and
    // Compares)
    virtual int &SortDir() = 0;
    virtual int &SortRow() = 0;
    virtual int &Swaps() = 0;
    virtual int &Compares() = 0;
};

} // namespace grid
