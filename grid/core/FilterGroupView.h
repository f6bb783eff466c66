#pragma once
// The string grid as filtering and grouping see it beyond its cell model:
// the settings that live with the widget, the grid's overridable row test
// and column operations, and its events. The current row, the top row and
// repaints go through the model's host. The widget implements it; a
// headless test implements it over a model alone.

namespace grid {

class TFilter;
class TGrouping;
class TRowFilter;

class IFilterGroupView {
public:
    virtual ~IFilterGroupView() = default;

    virtual TFilter &Filter() = 0;
    virtual TGrouping &Grouping() = 0;
    // Node and summary rows are never hidden by a filter.
    virtual bool FilterNormalCellsOnly() const = 0;

    // The grid's row test (MatchFilter: its conditions, then
    // OnCustomFilter). While a filter pass runs, Prepared holds the
    // conditions read once for it (null outside a pass).
    virtual bool MatchFilter(int row) = 0;
    virtual void SetFilterPass(const TRowFilter *prepared) = 0;
    // OnFilterProgress (a percentage); whether it is assigned.
    virtual bool HasFilterProgress() const = 0;
    virtual void FilterProgress(int percent) = 0;

    // The grid's QSort by SortSettings.Column (AutoSortForGrouping).
    virtual void SortForGrouping() = 0;
    // The grid's InsertCols and RemoveCols (a column grid keeps its column
    // items in step).
    virtual void InsertColumns(int col, int count) = 0;
    virtual void RemoveColumns(int col, int count) = 0;
    // OnGroupCalc; Res stays as it is without a handler.
    virtual void GroupCalcEvent(int col, int fromRow, int toRow, double &res) = 0;
    // The search bar lays itself out anew (after grouping).
    virtual void SearchFooterRelayout() = 0;
};

} // namespace grid
