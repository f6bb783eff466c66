#pragma once
// The string grid's data services as the grid calls them: sorting,
// filtering and grouping, saved column sizes, column statistics, copying
// cells. Each works on the cell model and the grid's view (GridView.h),
// never on the widget; copying cells alone takes the two grid objects.
//
// A grid takes the process-wide default services when it is made
// (SetDefaultGridServices; the grid suite's InstallStandardGridServices
// installs the real ones); SetServices of a grid replaces them for that
// grid. A service that is not set answers neutrally: nothing is sorted,
// filtered or saved. The services are not owned by the grids.

#include "grid/core/ExtGridCells.h"
#include "grid/core/FilterGroupView.h"
#include "grid/core/GridView.h"

namespace grid {

// Sorting as the grid object calls it.
class IGridSorting {
public:
    virtual ~IGridSorting() = default;
    // Resets the sort cross reference to 0 .. RowCount - 1.
    virtual void InitSortXRef(TExtGridCells &cells) = 0;
    virtual void QSort(TExtGridCells &cells, IGridView &view) = 0;
    virtual void QSortIndexed(TExtGridCells &cells, IGridView &view) = 0;
    virtual void QSortGroup(TExtGridCells &cells, IGridView &view) = 0;
    virtual void QSortGroupIndexed(TExtGridCells &cells, IGridView &view) = 0;
    virtual void QUnSort(TExtGridCells &cells, IGridView &view) = 0;
    // Rows Left .. Right by a column (and the columns after it with Full)
    // or by the sort index list, without the bookkeeping of QSort.
    virtual void QuickSort(TExtGridCells &cells, IGridView &view, int col, int left, int right) = 0;
    virtual void QuickSortIndexed(TExtGridCells &cells, IGridView &view, int left, int right) = 0;
    // One exchange-sort step on two rows (see TExtStringGrid::SortLine).
    virtual bool SortLine(TExtGridCells &cells, IGridView &view, int col, int row1, int row2) = 0;
};

// Filtering and grouping as the grid object calls them (grid/data's
// TGridFiltering says what each does).
class IGridFiltering {
public:
    virtual ~IGridFiltering() = default;
    virtual bool FilterActive(const TExtGridCells &cells) const = 0;
    virtual void SetFilterActive(TExtGridCells &cells, IFilterGroupView &view, bool value) = 0;
    virtual void ApplyFilter(TExtGridCells &cells, IFilterGroupView &view) = 0;
    virtual void FilterRow(TExtGridCells &cells, IFilterGroupView &view, int row) = 0;
    virtual bool RemoveLastFilter(TExtGridCells &cells, IFilterGroupView &view) = 0;
    virtual void RemoveAllFilters(TExtGridCells &cells, IFilterGroupView &view) = 0;
    virtual void NarrowDown(TExtGridCells &cells, IFilterGroupView &view, const QString &condition, int column) = 0;
    virtual void Group(TExtGridCells &cells, IFilterGroupView &view, int col) = 0;
    virtual void UnGroup(TExtGridCells &cells, IFilterGroupView &view) = 0;
    virtual void SubGroup(TExtGridCells &cells, IFilterGroupView &view, int col) = 0;
    virtual void SubUnGroup(TExtGridCells &cells, IFilterGroupView &view, int col) = 0;
    virtual void GroupCalc(TExtGridCells &cells, IFilterGroupView &view, int col, int method) = 0;
};

// Saved column widths and column order (INI file or registry, as the
// view's ColumnSize settings say).
class IColumnSizeStorage {
public:
    virtual ~IColumnSizeStorage() = default;
    virtual void SaveColSizes(TExtGridCells &cells, IGridView &view) = 0;
    virtual void LoadColSizes(TExtGridCells &cells, IGridView &view) = 0;
    virtual void SaveColPositions(TExtGridCells &cells, IGridView &view) = 0;
    virtual void LoadColPositions(TExtGridCells &cells, IGridView &view) = 0;
};

class TExtStringGrid;
// The clipboard keys' work on the grid's selection.
class IGridClipboard {
public:
    virtual ~IGridClipboard() = default;
    virtual void CopySelectionToClipboard(TExtStringGrid &grid) = 0;
    virtual void CutSelectionToClipboard(TExtStringGrid &grid) = 0;
    virtual void PasteSelectionFromClipboard(TExtStringGrid &grid) = 0;
};

// Copying the cells of another grid (AssignCells) through the grid's text
// stream. It works on grid objects, not on their models: the texts pass the
// grids' own SaveCell and LoadCell, as in a file.
class IGridFiles {
public:
    virtual ~IGridFiles() = default;
    virtual void AssignCells(TExtStringGrid &grid, TExtStringGrid &source) = 0;
};

// Reading a workbook into the grid (what a workbook dropped on the grid
// does); it lives with the office files, which not every program links.
class IGridWorkbooks {
public:
    virtual ~IGridWorkbooks() = default;
    virtual void LoadFromXLS(TExtStringGrid &grid, const QString &fileName) = 0;
};

struct TGridServices {
    IGridSorting *Sorting = nullptr;
    IGridFiltering *Filtering = nullptr;
    IColumnSizeStorage *ColumnSizes = nullptr;
    IColumnStatistics *Statistics = nullptr;
    IGridClipboard *Clipboard = nullptr;
    IGridFiles *Files = nullptr;
    IGridWorkbooks *Workbooks = nullptr;
};

// The services new grids take (see the file comment).
void SetDefaultGridServices(const TGridServices &services);
const TGridServices &DefaultGridServices();

} // namespace grid
