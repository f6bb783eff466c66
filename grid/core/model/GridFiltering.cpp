/*
 * Hides rows that fail the view's row test, undoes filter levels, and turns a column into groups
 * of node header rows with optional summary rows, and back again. Filtering builds a TRowFilter
 * once per pass and lends it to the view through TFilterPass, so MatchFilter reads prepared
 * conditions. Every grouping operation runs inside a TGroupingRun. The functions share the cells'
 * TFilterGroupState: the fixed-row count saved by a filter, the last narrowing text, and the
 * grouped column's width, caption, footer and caption column, which Group saves for UnGroup.
 * Grouping works on the rows from FixedRows up to the footers.
 */
#include "grid/core/model/GridFiltering.h"

#include "grid/core/model/Calculations.h"
#include "grid/core/model/FilterRows.h"
#include "grid/core/model/GroupLayout.h"

#include "platform/core/FormatSettings.h"

#include <cmath>

namespace grid {

using platform::clNone;
using platform::TColor;

namespace {

// The grid's row test reads the conditions read once while the pass lives.
class TFilterPass {
public:
    // The view holds the prepared filter only while the pass lives. The destructor clears the
    // view's pointer, even on an exception, so the pass must be declared after the TRowFilter it
    // lends.
    TFilterPass(IFilterGroupView &view, const TRowFilter &prepared) : m_view(view) { m_view.SetFilterPass(&prepared); }
    ~TFilterPass() { m_view.SetFilterPass(nullptr); }
    TFilterPass(const TFilterPass &) = delete;
    TFilterPass &operator=(const TFilterPass &) = delete;

private:
    IFilterGroupView &m_view;
};

// A grouping operation runs between BeginUpdate and EndUpdate with
// IsGrouping set, whatever happens inside.
class TGroupingRun {
public:
    explicit TGroupingRun(TExtGridCells &cells) : m_cells(cells)
    {
        // An open edit's value is in its cell before the grouping reads it.
        m_cells.EndEdit();
        m_cells.BeginUpdate();
        m_cells.FilterGroupState().IsGrouping = true;
    }
    // Reverses the constructor's steps in reverse order.
    ~TGroupingRun()
    {
        m_cells.FilterGroupState().IsGrouping = false;
        m_cells.EndUpdate();
    }
    TGroupingRun(const TGroupingRun &) = delete;
    TGroupingRun &operator=(const TGroupingRun &) = delete;

private:
    TExtGridCells &m_cells;
};

// Each colour is set only when it is not clNone, so clNone keeps whatever colour the row already
// has.
void RowColours(TExtGridCells &cells, int row, TColor color, TColor colorTo, TColor text)
{
    if (color != clNone)
        cells.SetRowColor(row, color);
    if (colorTo != clNone)
        cells.SetRowColorTo(row, colorTo);
    if (text != clNone)
        cells.SetRowFontColor(row, text);
}

// Same as RowColours, but for one cell.
void CellColours(TExtGridCells &cells, int col, int row, TColor color, TColor colorTo, TColor text)
{
    if (color != clNone)
        cells.SetColors(col, row, color);
    if (colorTo != clNone)
        cells.SetColorsTo(col, row, colorTo);
    if (text != clNone)
        cells.SetFontColors(col, row, text);
}

void HeaderRowColours(TExtGridCells &cells, const TGrouping &g, int row)
{
    RowColours(cells, row, g.HeaderColor(), g.HeaderColorTo(), g.HeaderTextColor());
}

void SummaryRowColours(TExtGridCells &cells, const TGrouping &g, int row)
{
    RowColours(cells, row, g.SummaryColor(), g.SummaryColorTo(), g.SummaryTextColor());
}

// The rows a filter or a grouping works on: FixedRows up to the footers.
int NormalEnd(const TExtGridCells &cells) { return cells.RowCount() - cells.FixedFooters(); }

} // namespace

// ---- filtering

void TGridFiltering::ApplyFilter(TExtGridCells &cells, IFilterGroupView &view)
{
    // An open edit's value is in its cell before the rows are matched.
    cells.EndEdit();
    TExtGridCells::TFilterGroupState &state = cells.FilterGroupState();
    // RemoveLastFilter and SetFilterActive(false) use this to restore the fixed-row count.
    state.FilterFixedRows = cells.FixedRows();
    const int first = cells.FixedRows();
    const int end = NormalEnd(cells);
    const int total = end - first;
    // Node and summary rows are cell graphics: a grid without cell
    // properties has none.
    const bool normalOnly = view.FilterNormalCellsOnly() && cells.HasCellProps();
    const bool progress = view.HasFilterProgress();
    // Failing rows are collected and hidden in one call after the scan, so the loop's row numbers
    // are the ones from before any hiding.
    TIntList hide;
    int percent = 0;
    {
        const TRowFilter prepared(view.Filter(), platform::FormatSettings());
        // The inner block ends the pass before HideRowList runs.
        const TFilterPass pass(view, prepared);
        int n = 0;
        for (int r = first; r < end; ++r) {
            // Every row scanned counts towards the progress.
            if (!(normalOnly && (cells.IsNode(r) || cells.IsSummary(r))) && !view.MatchFilter(r))
                hide.Add(r);
            ++n;
            if (progress && total > 0) {
                // Progress is rounded to the nearest whole percent. With a total of 8, the third
                // row reports 38.
                percent = static_cast<int>(std::nearbyint(100.0 * n / total));
                view.FilterProgress(percent);
            }
        }
    }
    cells.HideRowList(hide);
    // The final percent is reported again once the rows are hidden; with no rows it stays 0.
    if (progress)
        view.FilterProgress(percent);
}

void TGridFiltering::FilterRow(TExtGridCells &cells, IFilterGroupView &view, int row)
{
    // A row outside the grid is ignored.
    if (row < 0 || row >= cells.RowCount())
        return;
    cells.EndEdit();
    bool match = true;
    {
        const TRowFilter prepared(view.Filter(), platform::FormatSettings());
        const TFilterPass pass(view, prepared);
        match = view.MatchFilter(row);
    }
    if (!match)
        cells.HideRow(cells.RealRowIndex(row));
}

bool TGridFiltering::RemoveLastFilter(TExtGridCells &cells, IFilterGroupView &view)
{
    Q_UNUSED(view)
    if (cells.FilterLevel() <= 0)
        return false;
    // All listed hidden rows come back, and the fixed-row count saved by ApplyFilter is restored.
    cells.UnHideRowList();
    cells.SetFixedRows(cells.FilterGroupState().FilterFixedRows);
    if (cells.SelectionHidden())
        cells.UnHideSelection();
    cells.ExtHost().CalcFooter(-1);
    cells.SetFilterLevel(cells.FilterLevel() - 1);
    // Returns whether more than one level remains after the decrement. Level 3 returns true; level
    // 2 returns false.
    return cells.FilterLevel() > 1;
}

void TGridFiltering::RemoveAllFilters(TExtGridCells &cells, IFilterGroupView &view)
{
    // The levels come off one at a time. The filter collection is cleared only when no level is
    // active.
    if (cells.FilterLevel() > 0) {
        while (cells.FilterLevel() > 0)
            RemoveLastFilter(cells, view);
    } else {
        view.Filter().Clear();
    }
}

void TGridFiltering::SetFilterActive(TExtGridCells &cells, IFilterGroupView &view, bool value)
{
    TExtGridCells::TFilterGroupState &state = cells.FilterGroupState();
    TExtGridHost &host = cells.ExtHost();
    // Nothing changes unless the state flips, but the footer is recalculated either way.
    if (value != state.FilterActive) {
        state.FilterActive = value;
        if (value) {
            if (host.Row() >= cells.RowCount() || host.Col() >= cells.ColCount())
                host.MoveColRow(cells.FixedCols(), cells.FixedRows());
            cells.BeginUpdate();
            // EndUpdate runs even if the filter throws, and the exception is then passed on.
            try {
                ApplyFilter(cells, view);
            } catch (...) {
                cells.EndUpdate();
                throw;
            }
            cells.EndUpdate();
            cells.ForgetHiddenSelection();
        } else {
            cells.UnHideRowList();
            cells.SetFixedRows(state.FilterFixedRows);
            if (cells.SelectionHidden())
                cells.UnHideSelection();
        }
        host.SetTopRow(cells.FixedRows());
    }
    host.CalcFooter(-1);
}

void TGridFiltering::NarrowDown(TExtGridCells &cells, IFilterGroupView &view, const QString &condition, int column)
{
    TExtGridCells::TFilterGroupState &state = cells.FilterGroupState();
    cells.SetFixedRowAlways(true);
    const QString last = state.LastFilter;
    // The one condition of a narrowing step: the row's text for column -1,
    // else the column's raw text holding the typed text anywhere.
    const auto setCondition = [&](bool quoteBlanks) {
        TFilter &filter = view.Filter();
        filter.Clear();
        TFilterData *item = filter.Add();
        if (column == -1) {
            item->SetData(fcRow);
            item->SetCondition(condition);
        } else {
            item->SetData(fcNormal);
            QString text = u'*' + condition + u'*';
            if (quoteBlanks && text.contains(u' '))
                text = u'"' + text + u'"';
            item->SetCondition(text);
        }
        item->SetCaseSensitive(false);
        item->SetColumn(column);
    };
    // From "ab" to "abc" narrows the rows; from "abc" to "ab" removes one level. Any other change,
    // such as "ab" to "xy", clears all levels and applies the new text unless it is empty.
    if (!last.isEmpty() && condition.size() == last.size() + 1 && condition.startsWith(last)) {
        // One character more: narrow the rows still shown.
        setCondition(true);
        ApplyFilter(cells, view);
    } else if (!condition.isEmpty() && last.size() == condition.size() + 1 && last.startsWith(condition)) {
        // One character less: the last narrowing comes off.
        RemoveLastFilter(cells, view);
    } else {
        RemoveAllFilters(cells, view);
        if (!condition.isEmpty()) {
            setCondition(false);
            ApplyFilter(cells, view);
        }
    }
    // With an empty condition every filter level is off now; rows that nodes
    // or the application hide stay hidden where they are.
    state.LastFilter = condition;
}

// ---- grouping

namespace {

// The real column of the node captions: column 1 as the user sees it once
// the grouped column is gone (hidden columns are not seen).
int CaptionColumn(const TExtGridCells &cells, int groupCol)
{
    // If the grouped column is real column 1, the captions go into real column 2 instead.
    const int real = cells.RealColIndex(1);
    return real == groupCol ? cells.RealColIndex(2) : real;
}

// A node's span counts real rows: the block of Count displayed rows from
// the header on also holds the hidden rows among them (an application's,
// or those a filter hides), which contracting and expanding the node must
// pass over, not cut off the block's last rows.
int RealSpan(const TExtGridCells &cells, int header, int count)
{
    if (count <= 0)
        return count;
    // If displayed rows 5 to 7 are real rows 5, 6 and 9, a count of 3 becomes a real span of 5. A
    // count of zero or less is returned unchanged.
    return cells.RealRowIndex(header + count - 1) - cells.RealRowIndex(header) + 1;
}

} // namespace

void TGridFiltering::Group(TExtGridCells &cells, IFilterGroupView &view, int col)
{
    // Fixed columns, column 0 and columns past AllColCount cannot be grouped. An existing grouping
    // is removed first, so only one column is grouped at a time.
    if (col < cells.FixedCols() || col < 1 || col >= cells.AllColCount())
        return;
    if (cells.GroupColumn() != -1)
        UnGroup(cells, view);
    const int first = cells.FixedRows();
    if (NormalEnd(cells) <= first)
        return;
    TGrouping &g = view.Grouping();
    TExtGridCells::TFilterGroupState &state = cells.FilterGroupState();
    TExtGridHost &host = cells.ExtHost();
    {
        const TGroupingRun run(cells);
        cells.SetGroupColumn(col);
        // UnGroup puts back this width, the header caption and the footer when the column returns.
        state.GroupWidth = cells.AllColWidths(col);
        state.GroupCaption = cells.FixedRows() > 0 ? cells.GetGridCell(col, 0) : QString();
        state.GroupFooter = cells.FixedFooters() > 0 ? cells.GetGridCell(col, cells.RowCount() - 1) : QString();
        if (cells.SortSettings().AutoSortForGrouping()) {
            cells.SortSettings().SetColumn(col);
            view.SortForGrouping();
        }

        // The new rows go in in one pass, then the headers get their values,
        // the summary rows their mark and the headers their nodes.
        std::vector<QString> values;
        // The values are read once, before rows are inserted; values[k] belongs to row first + k,
        // and runs[i].First indexes into it.
        values.reserve(static_cast<size_t>(NormalEnd(cells) - first));
        for (int r = first; r < NormalEnd(cells); ++r)
            values.push_back(cells.GetGridCell(col, r));
        const std::vector<TGroupRun> runs = GroupRuns(values);
        const TGroupedLayout layout = GroupedRowLayout(runs, first, g.Summary());
        cells.InsertRowSet(layout.NewRows);
        const int textCol = CaptionColumn(cells, col);
        for (size_t i = 0; i < runs.size(); ++i) {
            const int h = layout.Headers[i];
            // Each header takes the value of its run's first row. Row colours apply only when
            // headers are not merged; merged headers get cell colours further down.
            cells.SetCellEx(textCol, h, values[static_cast<size_t>(runs[i].First)]);
            if (!g.MergeHeader())
                HeaderRowColours(cells, g, h);
        }
        for (int s : layout.Summaries) {
            // Summary marks and nodes are keyed by real row index, so each displayed position is
            // converted first.
            cells.AddSummary(cells.RealRowIndex(s));
            if (!g.MergeSummary())
                SummaryRowColours(cells, g, s);
        }
        for (size_t i = 0; i < runs.size(); ++i)
            cells.AddNode(cells.RealRowIndex(layout.Headers[i]), RealSpan(cells, layout.Headers[i], layout.Spans[i]));

        view.RemoveColumns(col, 1);
        // Columns inserted, removed or moved while grouped carry the
        // captions with them; the ungrouping reads them where they went.
        state.GroupCaptionCol = textCol > col ? textCol - 1 : textCol;

        if (g.MergeHeader() || (g.MergeSummary() && g.Summary())) {
            // From shown column 1 to the last shown one, in real columns.
            const int from = cells.RealColIndex(1);
            // The merge runs from displayed column 1 to the last displayed column, measured in
            // real columns, so hidden columns in between are covered. If displayed 1 and 4 are
            // real 1 and 6, span is 6.
            const int span = cells.ColCount() > 1 ? cells.RealColIndex(cells.ColCount() - 1) - from + 1 : 0;
            for (int b = cells.FixedRows(); b < cells.RowCount() && span > 0; ++b) {
                if (g.MergeHeader() && cells.IsNode(b)) {
                    cells.MergeCells(from, b, span, 1);
                    CellColours(cells, from, b, g.HeaderColor(), g.HeaderColorTo(), g.HeaderTextColor());
                } else if (g.MergeSummary() && g.Summary() && cells.IsSummary(b)) {
                    cells.MergeCells(from, b, span, 1);
                    CellColours(cells, from, b, g.SummaryColor(), g.SummaryColorTo(), g.SummaryTextColor());
                }
            }
        }
        // With ExpandOne set, the first group is expanded.
        if (cells.CellNode().ExpandOne() && !layout.Headers.empty())
            cells.ExpandNode(cells.RealRowIndex(layout.Headers.front()));
        if (host.Row() >= cells.RowCount() || host.Col() >= cells.ColCount())
            host.MoveColRow(cells.FixedCols(), cells.FixedRows());
        host.SetRow(cells.FixedRows());
    }
    // Runs after the grouping run has ended, which is after EndUpdate.
    view.SearchFooterRelayout();
}

void TGridFiltering::UnGroup(TExtGridCells &cells, IFilterGroupView &view)
{
    const int col = cells.GroupColumn();
    // A GroupColumn of -1 (not grouped) or 0 does nothing.
    if (col <= 0)
        return;
    TExtGridCells::TFilterGroupState &state = cells.FilterGroupState();
    // ExpandOne is switched off while the nodes are expanded and removed, and its saved value is
    // restored once the run is over.
    const bool expandOne = cells.CellNode().ExpandOne();
    cells.CellNode().SetExpandOne(false);
    {
        const TGroupingRun run(cells);
        cells.ExpandAll();
        view.InsertColumns(col, 1);
        cells.SetAllColWidths(col, state.GroupWidth);
        if (cells.FixedRows() > 0)
            cells.SetCellEx(col, 0, state.GroupCaption);
        if (cells.FixedFooters() > 0)
            cells.SetCellEx(col, cells.RowCount() - 1, state.GroupFooter);
        // One pass: every member row gets its group's value back, headers
        // and summary rows leave together.
        const int caption = state.GroupCaptionCol;
        // This maps back past the re-inserted column: captions at or right of col move one place
        // right. A stored 1 with col 1 gives 2; -1 gives no caption column, and the value is
        // empty.
        const int textCol = caption < 0 ? -1 : caption >= col ? caption + 1 : caption;
        std::vector<int> gone;
        QString value;
        for (int r = cells.FixedRows(); r < NormalEnd(cells); ++r) {
            if (cells.IsNode(r)) {
                // A header's caption is carried into the grouped column of every plain row below
                // it until the next header. Rows above the first header get an empty text.
                value = textCol < 0 ? QString() : cells.GetGridCell(textCol, r);
                cells.RemoveNode(cells.RealRowIndex(r));
                gone.push_back(r);
            } else if (cells.IsSummary(r)) {
                gone.push_back(r);
            } else {
                cells.SetCellEx(col, r, value);
            }
        }
        // Headers and summaries are deleted together after the pass, so the rows the loop walks
        // stay in place while it runs.
        cells.DeleteRowList(gone);
        cells.SetGroupColumn(-1);
        state.GroupCaptionCol = -1;
    }
    cells.CellNode().SetExpandOne(expandOne);
    cells.ExtHost().Invalidate();
}

void TGridFiltering::SubGroup(TExtGridCells &cells, IFilterGroupView &view, int col)
{
    if (col < cells.FixedCols() || col < 1 || col >= cells.AllColCount())
        return;
    TGrouping &g = view.Grouping();
    const TGroupingRun run(cells);
    cells.ExpandAll();
    // Runs of neighbouring plain rows (neither header nor summary) with one
    // value in the column.
    struct TRun {
        int First;
        int Count;
        QString Value;
    };
    std::vector<TRun> runs;
    // Only adjacent plain rows with the same text join a run. A header or summary row between them
    // breaks the run because First + Count no longer equals r. So rows 3 and 4 "A", a node at 5
    // and "A" at 6 make two runs.
    for (int r = cells.FixedRows(); r < NormalEnd(cells); ++r) {
        if (cells.IsNode(r) || cells.IsSummary(r))
            continue;
        const QString text = cells.GetCellEx(col, r);
        if (!runs.empty() && runs.back().First + runs.back().Count == r && runs.back().Value == text)
            ++runs.back().Count;
        else
            runs.push_back(TRun{r, 1, text});
    }
    // From the bottom, so that the rows above keep their places.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        const int h = it->First;
        // The new header row takes position h, which moves the run's rows to h+1 through h+Count.
        // The header text goes in the column to the right of col.
        cells.InsertChildRow(cells.RealRowIndex(h), 0);
        if (col + 1 < cells.AllColCount())
            cells.SetCellEx(col + 1, h, it->Value);
        if (g.MergeHeader()) {
            const int span = cells.ColCount() - col - 1;
            if (span > 0) {
                cells.MergeCells(col + 1, h, span, 1);
                CellColours(cells, col + 1, h, g.HeaderColor(), g.HeaderColorTo(), g.HeaderTextColor());
            }
        } else {
            HeaderRowColours(cells, g, h);
        }
        const int real = cells.RealRowIndex(h);
        // The node spans the header and its members, counted in real rows.
        cells.AddNode(real, RealSpan(cells, h, it->Count + 1));
        // The column number is stored on the node, and SubUnGroup reads it back to recognise this
        // header.
        if (TCellGraphic *node = cells.NodeGraphicOf(real))
            node->SetCellVar(col);
        // The members' values now live on the header, so their cells in col are emptied.
        for (int k = 1; k <= it->Count; ++k)
            cells.SetCellEx(col, h + k, QString());
    }
    cells.ExtHost().SetRow(cells.FixedRows());
}

void TGridFiltering::SubUnGroup(TExtGridCells &cells, IFilterGroupView &view, int col)
{
    if (col < 0 || col >= cells.AllColCount())
        return;
    TGrouping &g = view.Grouping();
    const TGroupingRun run(cells);
    cells.ExpandAll();
    std::vector<int> subHeaders;
    QString value;
    for (int r = cells.FixedRows(); r < NormalEnd(cells); ++r) {
        if (cells.IsNode(r)) {
            const int real = cells.RealRowIndex(r);
            const TCellGraphic *node = cells.NodeGraphicOf(real);
            bool isSub = false;
            // Only a node whose stored value converts to col is treated as a sub-header. Its text
            // in col + 1 is carried down into col for the plain rows that follow.
            if (node && node->CellVar().isValid()) {
                bool ok = false;
                isSub = node->CellVar().toInt(&ok) == col && ok;
            }
            if (isSub) {
                value = cells.GetCellEx(col + 1, r);
                cells.RemoveNode(real);
                if (g.MergeHeader() && col + 1 < cells.AllColCount())
                    cells.SplitCells(col + 1, r);
                subHeaders.push_back(real);
            }
            continue;
        }
        if (cells.IsSummary(r))
            continue;
        cells.SetCellEx(col, r, value);
    }
    // Rows are removed by real index from the bottom up, so the indices collected above the
    // removed rows stay valid.
    for (auto it = subHeaders.rbegin(); it != subHeaders.rend(); ++it)
        cells.RemoveChildRow(*it);
}

void TGridFiltering::GroupCalc(TExtGridCells &cells, IFilterGroupView &view, int col, int method)
{
    // Only methods 1 to 8 are handled; any other number changes nothing.
    if (method < 1 || method > 8)
        return;
    const TColumnCalculator calc;
    const bool summary = view.Grouping().Summary();
    int r = cells.FixedRows();
    while (r < cells.RowCount()) {
        // Non-node rows, and nodes whose GetNodeState is true, are stepped over one at a time.
        if (!cells.IsNode(r) || cells.GetNodeState(r)) {
            ++r;
            continue;
        }
        const int span = std::max(cells.GetNodeSpan(r), 1);
        const int from = r + 1;
        // The span includes the header. A header at 4 with span 4 has members 5 to 7, and row 8
        // may be its summary.
        const int to = r + span - 1;
        // Into the group's summary row when it has one.
        const int target = summary && cells.IsSummary(r + span) ? r + span : r;
        switch (method) {
        case 1: cells.SetFloats(col, target, calc.ColumnSum(cells, col, from, to)); break;
        case 2: cells.SetFloats(col, target, calc.ColumnAvg(cells, col, from, to)); break;
        case 3: cells.SetFloats(col, target, calc.ColumnMin(cells, col, from, to)); break;
        case 4: cells.SetFloats(col, target, calc.ColumnMax(cells, col, from, to)); break;
        // Method 5 writes the number of member rows, which is span - 1.
        case 5: cells.SetInts(col, target, span - 1); break;
        case 6: {
            // If the event leaves res unchanged, 0 is written.
            double res = 0;
            view.GroupCalcEvent(col, from, to, res);
            cells.SetFloats(col, target, res);
            break;
        }
        case 7: cells.SetFloats(col, target, calc.ColumnDistinct(cells, col, from, to)); break;
        case 8: cells.SetFloats(col, target, calc.ColumnStdDev(cells, col, from, to)); break;
        default: break;
        }
        // The jump skips the members. A summary row at r + span is not a node, so it is stepped
        // over on the next pass.
        r += span;
    }
}

} // namespace grid
