#pragma once
// Filtering and grouping of the string grid, on its cell model and its view
// (IFilterGroupView); what they keep between calls is the model's
// FilterGroupState, so one instance serves every grid.
//
// Filtering. ApplyFilter reads the grid's conditions once, tests every
// normal row (node and summary rows pass with FilterNormalCellsOnly) with
// the grid's row test and hides the failing rows as one new filter level;
// RemoveLastFilter shows the rows of the last level again; NarrowDown
// narrows the shown rows as text is typed, one level per character added
// (testing only the rows still shown) and one level off per character
// removed.
//
// Grouping. Group gathers the normal rows by the values of a column: the
// new header and summary rows go in in one pass, the rows' order stays,
// each header becomes an outline node over its group, and the column
// leaves the grid (its values move into the headers). UnGroup rebuilds the
// flat table, also in one pass. SubGroup and SubUnGroup add and remove a
// second outline level inside the groups. GroupCalc writes a group
// calculation into each expanded group's summary row (or its header row
// without summary rows).

#include "grid/core/ExtGridCells.h"
#include "grid/core/FilterGroupView.h"
#include "grid/core/GridServices.h"

#include <QString>

namespace grid {

class TGridFiltering : public IGridFiltering {
public:
    bool FilterActive(const TExtGridCells &cells) const override { return cells.FilterGroupState().FilterActive; }
    // On a change: applying hides the failing rows as a new level (the
    // current cell first moved into the grid when it lies outside), off
    // shows the last level's rows again without lowering the level count;
    // then the first normal row is scrolled to the top. The footer is
    // recalculated on every write.
    void SetFilterActive(TExtGridCells &cells, IFilterGroupView &view, bool value) override;
    void ApplyFilter(TExtGridCells &cells, IFilterGroupView &view) override;
    // Hides the displayed row when it fails the row test (no new level).
    void FilterRow(TExtGridCells &cells, IFilterGroupView &view, int row) override;
    // False when no level is applied; otherwise shows the last level's rows
    // and answers whether more than one level remains.
    bool RemoveLastFilter(TExtGridCells &cells, IFilterGroupView &view) override;
    // Every level off; without levels the conditions are cleared instead.
    void RemoveAllFilters(TExtGridCells &cells, IFilterGroupView &view) override;
    // Column -1 narrows on the whole row's text.
    void NarrowDown(TExtGridCells &cells, IFilterGroupView &view, const QString &condition, int column) override;

    // Nothing for a column below FixedCols or column 0, or for a grid
    // without rows to group; a grouped grid is ungrouped first.
    void Group(TExtGridCells &cells, IFilterGroupView &view, int col) override;
    // Nothing unless grouped by a column above 0.
    void UnGroup(TExtGridCells &cells, IFilterGroupView &view) override;
    void SubGroup(TExtGridCells &cells, IFilterGroupView &view, int col) override;
    void SubUnGroup(TExtGridCells &cells, IFilterGroupView &view, int col) override;
    // Method 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 OnGroupCalc,
    // 7 distinct texts, 8 standard deviation; other values write nothing.
    void GroupCalc(TExtGridCells &cells, IFilterGroupView &view, int col, int method) override;
};

} // namespace grid
