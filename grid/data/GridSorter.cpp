/*
 * Reorders the grid's rows in several ways: whole sorts of the normal rows by one column or by the
 * index list, sorts inside outline groups, and sorts of a row range. It also does a single two-row
 * exchange and a return to the order recorded in SortRowXRef. Each sort reads cells through a
 * TGridSortSource and gets an order from keys read once per cell or from a TSortComparer. It then
 * exchanges rows into place through the view. TSortRun and TRangeRun set SortDir and open the
 * update lock on construction; on destruction they add the comparison count to view.Compares() and
 * close the lock, so they must live across the exchanges.
 */
#include "grid/data/GridSorter.h"

#include "grid/data/GroupSort.h"
#include "grid/data/RowSort.h"
#include "grid/data/SortKeys.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace grid {

namespace {

// Rows are ordered from keys read once per cell unless a handler of the
// application takes part in comparing (it may answer differently from one
// call to the next, and is called as often as the comparison asks).
bool KeysApply(IGridView &view) { return !view.CompareHandlersAssigned(); }

// One sort's bookkeeping around the row exchanges: the update lock,
// column 0 kept in place (NormalCellsOnly with fixed columns), the
// scroll position (KeepScrollOnSort) and the comparison count, put back
// however the sort ends.
class TSortRun {
public:
    // TopRow is read before anything moves, for the destructor to restore under KeepScrollOnSort.
    TSortRun(TExtGridCells &cells, IGridView &view, int first, int last)
        : m_cells(cells), m_view(view), m_first(first), m_topRow(view.TopRow())
    {
        // An open edit's value is in its cell before any key is read.
        cells.EndEdit();
        const TSortSettings &sort = cells.SortSettings();
        // Column 0's texts and objects for rows first..last are saved here. The destructor writes
        // them back to the same indexes, so that column stays while the rest of each row moves.
        if (sort.NormalCellsOnly() && cells.FixedCols() > 0 && !sort.SingleColumn()) {
            for (int r = first; r <= last; ++r)
                m_column0.emplace_back(cells.GetGridCell(0, r), cells.GetGridObject(0, r));
        }
        // SortDir is -1 for descending and 1 otherwise; it is set before any comparison or
        // exchange reads it.
        view.SortDir() = sort.Direction() == sdDescending ? -1 : 1;
        cells.BeginUpdate();
    }
    ~TSortRun()
    {
        // The keys' count is added only when Keys was called, since m_keys is empty otherwise.
        m_view.Compares() += m_source.Compares() + (m_keys ? m_keys->Compares : 0);
        // Column 0 is written back while the update lock is still held.
        for (size_t i = 0; i < m_column0.size(); ++i) {
            const int r = m_first + static_cast<int>(i);
            m_cells.SetGridCell(0, r, m_column0[i].first);
            m_cells.SetGridObject(0, r, m_column0[i].second);
        }
        if (m_view.Navigation().KeepScrollOnSort())
            m_view.SetTopRow(m_topRow);
        m_cells.EndUpdate();
        // What shows rows outside the cells (the search bar's hits) follows.
        m_view.RowsReordered();
    }
    TSortRun(const TSortRun &) = delete;
    TSortRun &operator=(const TSortRun &) = delete;

    TSortComparer &Comparer() { return m_source.Comparer(); }
    TSortKeyOrder &Keys(int first, int last)
    {
        // The keys read each cell once: nothing to keep.
        m_source.source.KeepTexts(false);
        m_keys.emplace(m_source.source, m_cells.SortSettings(), first, last);
        return *m_keys;
    }

private:
    struct TCounted {
        TCounted(TExtGridCells &cells, IGridView &view) : source(cells, view), comparer(source, cells.SortSettings())
        {
        }
        // Declared before comparer, which is built from it; reversing the two would hand comparer
        // an unbuilt source.
        TGridSortSource source;
        TSortComparer comparer;
        int Compares() const { return comparer.Compares; }
        TSortComparer &Comparer() { return comparer; }
    };

    TExtGridCells &m_cells;
    IGridView &m_view;
    int m_first;
    int m_topRow;
    std::vector<std::pair<QString, platform::TObject *>> m_column0;
    // Its initializer uses m_cells and m_view, so it must stay declared after them.
    TCounted m_source{m_cells, m_view};
    std::optional<TSortKeyOrder> m_keys;
};

// A sorted order into place: in one pass where the view can, else one
// SortSwapRows exchange per displaced row, for a grid that hooks them.
void PutRowsInOrder(IGridView &view, int first, const std::vector<int> &order)
{
    // Entry k of Order names the row that ends at First + k, as QUnSort builds it.
    if (!view.PermuteSortedRows(first, order))
        ApplyRowOrder(first, order, [&view](int a, int b) { view.SortSwapRows(a, b); });
}

// Example: 10 rows with 1 fixed footer give 8, so footers never take part.
int LastNormalRow(const TExtGridCells &cells) { return cells.RowCount() - cells.FixedFooters() - 1; }

// Orders the normal rows (Order(run, first, last) answers the rows in
// order) and exchanges them into place; the current row follows its
// content with MoveRowOnSort and keeps its index otherwise.
template <typename Order>
void SortNormalRows(TExtGridCells &cells, IGridView &view, bool plain, Order &&sortedRows)
{
    const int first = cells.FixedRows();
    const int last = LastNormalRow(cells);
    const int oldRow = view.Row();
    {
        TSortRun run(cells, view, first, last);
        // SortRow starts as the current row; after the exchanges it is read as the row to select
        // under MoveRowOnSort.
        view.SortRow() = oldRow;
        const std::vector<int> order = sortedRows(run, first, last);
        PutRowsInOrder(view, first, order);
        const bool moveRow = view.Navigation().MoveRowOnSort();
        // A plain sort with disjunct row selection leaves the current row alone; the indexed sort
        // always sets it.
        if (!plain || !cells.MouseActions().DisjunctRowSelect())
            view.SetRow(moveRow ? view.SortRow() : oldRow);
    }
    // The inner scope ends the TSortRun first, so EndUpdate, the column 0 restore and the scroll
    // reset are done before RowChanged is sent.
    if (plain && !view.Navigation().MoveRowOnSort())
        view.RowChanged(oldRow, view.Row());
}

} // namespace

// ---- the grid as the comparison reads it

TGridSortSource::TGridSortSource(TExtGridCells &cells, IGridView &view)
    : m_cells(cells), m_view(view), m_virtual(cells.SortSettings().SortOnVirtualCells()),
      m_cols(cells.ColCount() + cells.NumHiddenColumns()), m_rows(cells.RowCount())
{
}

// Reads a cell through the given per-column cache. The outer vector is sized to all columns on
// first use, and a column's vectors to all rows on that column's first read. Read marks a fetched
// cell, so an empty text is not fetched again.
const QString &TGridSortSource::Text(std::vector<TColumnTexts> &cache, bool display, int col, int row)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows) {
        // The static empty string is needed because the result is a reference that outlives the
        // call.
        static const QString none;
        return none;
    }
    if (cache.empty())
        cache.resize(static_cast<size_t>(m_cols));
    TColumnTexts &column = cache[static_cast<size_t>(col)];
    if (column.Texts.empty()) {
        column.Texts.resize(static_cast<size_t>(m_rows));
        column.Read.resize(static_cast<size_t>(m_rows));
    }
    const size_t r = static_cast<size_t>(row);
    if (!column.Read[r]) {
        // Display texts come from GetCellEx; the sort's own texts come from GetGridCell.
        column.Texts[r] = display ? m_cells.GetCellEx(col, row) : m_cells.GetGridCell(col, row);
        column.Read[r] = true;
    }
    return column.Texts[r];
}

QString TGridSortSource::SortText(int col, int row)
{
    // Without kept texts, each call reads the cell again.
    if (!m_keep) {
        if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
            return QString();
        return m_virtual ? m_cells.GetCellEx(col, row) : m_cells.GetGridCell(col, row);
    }
    // Virtual cells share the display cache with DisplayText, so a cell asked for both ways is
    // read once.
    return m_virtual ? Text(m_displayTexts, true, col, row) : Text(m_sortTexts, false, col, row);
}

QString TGridSortSource::DisplayText(int col, int row)
{
    if (!m_keep)
        return col < 0 || row < 0 || col >= m_cols || row >= m_rows ? QString() : m_cells.GetCellEx(col, row);
    return Text(m_displayTexts, true, col, row);
}

bool TGridSortSource::IsCheckBoxCell(int col, int row) { return m_view.IsCheckBoxCell(col, row); }

bool TGridSortSource::IsChecked(int col, int row)
{
    // Other kinds than the check boxes are never checked.
    const TCellGraphic *graphic = m_view.CellGraphic(col, row);
    return graphic && IsCheckedGraphic(*graphic, m_cells.GetCellEx(col, row), m_view.CheckTrue(col, row));
}

int TGridSortSource::CustomCompare(const QString &s1, const QString &s2) { return m_view.CustomCompare(s1, s2); }

int TGridSortSource::RawCompare(int col, int row1, int row2) { return m_view.RawCompare(col, row1, row2); }

// ---- the sorts

void TGridSorter::InitSortXRef(TExtGridCells &cells)
{
    TIntList &xref = cells.SortRowXRef();
    xref.Clear();
    // This is the identity: row r holds entry r, which the exchanges carry with the rows for
    // QUnSort.
    for (int r = 0; r < cells.RowCount(); ++r)
        xref.Add(r);
}

void TGridSorter::QSort(TExtGridCells &cells, IGridView &view)
{
    const int col = cells.SortSettings().Column();
    if (col < 0 || col >= cells.ColCount() + cells.NumHiddenColumns())
        return;
    // A list that no longer matches the row count starts over from the identity.
    if (cells.SortRowXRef().Count() != cells.RowCount())
        InitSortXRef(cells);
    cells.SortIndexes().Clear();
    // Comparer results are multiplied by Dir, so a 1 (row a after b) becomes -1 when descending,
    // putting a first.
    const int dir = cells.SortSettings().Direction() == sdDescending ? -1 : 1;
    // The keys path gets no Dir; its order comes from the key order built with the grid's sort
    // settings.
    SortNormalRows(cells, view, true, [&view, col, dir](TSortRun &run, int first, int last) {
        if (KeysApply(view))
            return run.Keys(first, last).PlainOrder(col);
        return SortedRowOrder(first, last,
                              [&](int a, int b) { return run.Comparer().CompareSortRows(col, a, b) * dir; });
    });
}

void TGridSorter::QSortIndexed(TExtGridCells &cells, IGridView &view)
{
    if (cells.SortRowXRef().Count() != cells.RowCount())
        InitSortXRef(cells);
    if (cells.SortIndexes().Count() == 0)
        throw EExtGridError(QStringLiteral("No indexes specified for indexed sort"));
    const TSortIndexList &indexes = cells.SortIndexes();
    const int cols = cells.ColCount() + cells.NumHiddenColumns();
    for (int i = 0; i < indexes.Count(); ++i)
        if ((static_cast<unsigned>(indexes[i]) & 0x7FFFFFFFu) >= static_cast<unsigned>(cols))
            return; // an entry names no column of the grid: nothing to sort by
    // Plain is false here, so the current row is always set and no RowChanged is sent.
    SortNormalRows(cells, view, false, [&view, &indexes](TSortRun &run, int first, int last) {
        if (KeysApply(view))
            return run.Keys(first, last).IndexedOrder(indexes);
        return SortedRowOrder(first, last, [&](int a, int b) {
            return run.Comparer().CompareIndexedRows(indexes, 0, a, b);
        });
    });
}

namespace {

// The grid's outline nodes as the group sort reads them (displayed rows).
class TGridNodeRows : public INodeRows {
public:
    explicit TGridNodeRows(const TExtGridCells &cells) : m_cells(cells) {}
    bool IsNode(int row) const override { return m_cells.IsNode(row); }
    bool IsContracted(int row) const override { return m_cells.GetNodeState(row); }
    int NodeLevel(int row) const override { return std::max(0, m_cells.GetNodeLevel(row)); }
    int NodeSpan(int row) const override { return m_cells.GetNodeSpan(row); }

private:
    const TExtGridCells &m_cells;
};

// Sorts the member rows of every group, as the plain or the indexed sort
// orders rows; the current row follows its content with MoveRowOnSort.
template <typename Compare> void SortGroupRows(TExtGridCells &cells, IGridView &view, Compare &&compare)
{
    const int first = cells.FixedRows();
    const int last = LastNormalRow(cells);
    const int oldRow = view.Row();
    TSortRun run(cells, view, first, last);
    view.SortRow() = oldRow;
    TGridNodeRows nodes(cells);
    // Group sorts always go through the comparer and exchange with SortSwapRows one pair at a
    // time, never through PermuteSortedRows or keys.
    SortGroups(nodes, first, last, [&](int a, int b) { return compare(run.Comparer(), a, b); },
               [&view](int a, int b) { view.SortSwapRows(a, b); });
    // Unlike in SortNormalRows, the row is set while the run still holds the update lock.
    view.SetRow(view.Navigation().MoveRowOnSort() ? view.SortRow() : oldRow);
}

// The bookkeeping of QuickSort and QuickSortIndexed: only the update lock
// and SortDir.
class TRangeRun {
public:
    TRangeRun(TExtGridCells &cells, IGridView &view)
        : m_cells(cells), m_view(view), m_source(cells, view), m_comparer(m_source, cells.SortSettings())
    {
        view.SortDir() = cells.SortSettings().Direction() == sdDescending ? -1 : 1;
        cells.BeginUpdate();
    }
    ~TRangeRun()
    {
        m_view.Compares() += m_comparer.Compares + (m_keys ? m_keys->Compares : 0);
        m_cells.EndUpdate();
    }
    TRangeRun(const TRangeRun &) = delete;
    TRangeRun &operator=(const TRangeRun &) = delete;
    TSortComparer &Comparer() { return m_comparer; }
    TSortKeyOrder &Keys(int first, int last)
    {
        m_source.KeepTexts(false);
        m_keys.emplace(m_source, m_cells.SortSettings(), first, last);
        return *m_keys;
    }

private:
    TExtGridCells &m_cells;
    IGridView &m_view;
    // Declared before m_comparer, which is built from it.
    TGridSortSource m_source;
    TSortComparer m_comparer;
    std::optional<TSortKeyOrder> m_keys;
};

bool ClampRange(const TExtGridCells &cells, int &left, int &right)
{
    // Example: -3 .. 100 on 50 rows becomes 0 .. 49. A range of fewer than two rows is nothing to
    // sort.
    left = std::max(left, 0);
    right = std::min(right, cells.RowCount() - 1);
    return left < right;
}

} // namespace

void TGridSorter::QSortGroup(TExtGridCells &cells, IGridView &view)
{
    const int col = cells.SortSettings().Column();
    if (col < 0 || col >= cells.ColCount() + cells.NumHiddenColumns())
        return;
    if (cells.SortRowXRef().Count() != cells.RowCount())
        InitSortXRef(cells);
    const int dir = cells.SortSettings().Direction() == sdDescending ? -1 : 1;
    SortGroupRows(cells, view,
                  [col, dir](TSortComparer &c, int a, int b) { return c.CompareSortRows(col, a, b) * dir; });
}

void TGridSorter::QSortGroupIndexed(TExtGridCells &cells, IGridView &view)
{
    if (cells.SortRowXRef().Count() != cells.RowCount())
        InitSortXRef(cells);
    if (cells.SortIndexes().Count() == 0)
        throw EExtGridError(QStringLiteral("No indexes specified for indexed sort"));
    const TSortIndexList &indexes = cells.SortIndexes();
    SortGroupRows(cells, view,
                  [&indexes](TSortComparer &c, int a, int b) { return c.CompareIndexedRows(indexes, 0, a, b); });
}

void TGridSorter::QuickSort(TExtGridCells &cells, IGridView &view, int col, int left, int right)
{
    if (col < 0 || col >= cells.ColCount() + cells.NumHiddenColumns() || !ClampRange(cells, left, right))
        return;
    TRangeRun run(cells, view);
    // Dir is read after TRangeRun has set SortDir from the settings, so it follows them.
    const int dir = view.SortDir();
    const std::vector<int> order =
        KeysApply(view) ? run.Keys(left, right).PlainOrder(col)
                        : SortedRowOrder(left, right,
                                         [&](int a, int b) { return run.Comparer().CompareSortRows(col, a, b) * dir; });
    // Left is the first position the order fills.
    PutRowsInOrder(view, left, order);
}

void TGridSorter::QuickSortIndexed(TExtGridCells &cells, IGridView &view, int left, int right)
{
    if (!ClampRange(cells, left, right))
        return;
    TRangeRun run(cells, view);
    const TSortIndexList &indexes = cells.SortIndexes();
    const std::vector<int> order =
        KeysApply(view) ? run.Keys(left, right).IndexedOrder(indexes)
                        : SortedRowOrder(left, right, [&](int a, int b) {
                              return run.Comparer().CompareIndexedRows(indexes, 0, a, b);
                          });
    PutRowsInOrder(view, left, order);
}

bool TGridSorter::SortLine(TExtGridCells &cells, IGridView &view, int col, int row1, int row2)
{
    // Hidden columns count, so Last is the final column of all.
    const int last = cells.ColCount() + cells.NumHiddenColumns() - 1;
    if (row1 < 0 || row2 < 0 || row1 >= cells.RowCount() || row2 >= cells.RowCount())
        return false;
    TGridSortSource source(cells, view);
    TSortComparer comparer(source, cells.SortSettings());
    const TSortDirection direction = cells.SortSettings().Direction();
    // Columns from Col on decide in turn: equal cells go on to the next column, and the first
    // difference ends the walk. For example, with SortDir 1, a 1 in column 3 exchanges the rows
    // and answers true, while a -1 answers false without exchanging. An out-of-range Col runs no
    // column and answers false.
    for (; col >= 0 && col <= last; ++col) {
        const int result = comparer.CompareSortCells(col, row1, direction, row2);
        if (result == view.SortDir() && result != 0) {
            view.Compares() += comparer.Compares;
            view.SortSwapRows(row1, row2);
            return true;
        }
        if (result != 0)
            break;
    }
    view.Compares() += comparer.Compares;
    return false;
}

void TGridSorter::QUnSort(TExtGridCells &cells, IGridView &view)
{
    const TIntList &xref = cells.SortRowXRef();
    // A list whose length differs from the row count leaves the rows as they are.
    if (xref.Count() != cells.RowCount())
        return;
    // The entries are copied before the run starts, so the order is computed from entries no
    // exchange has yet moved.
    std::vector<int> original(static_cast<size_t>(xref.Count()));
    for (int i = 0; i < xref.Count(); ++i)
        original[static_cast<size_t>(i)] = xref[i];
    // The run covers every row, fixed and footer rows included.
    TSortRun run(cells, view, 0, cells.RowCount() - 1);
    // The entries are the rows 0 .. n - 1 in some order (every exchange
    // swaps two of them), so the row with entry v goes back to v.
    const size_t n = original.size();
    std::vector<int> order(n, -1);
    bool permutation = true;
    // Example: entries {2, 0, 1} give order {1, 2, 0}, so row 1, holding entry 0, goes first.
    for (size_t r = 0; r < n && permutation; ++r) {
        const int v = original[r];
        permutation = v >= 0 && static_cast<size_t>(v) < n && order[static_cast<size_t>(v)] < 0;
        if (permutation)
            order[static_cast<size_t>(v)] = static_cast<int>(r);
    }
    // Duplicate or out-of-range entries fall back to sorting the rows by entry, ascending.
    if (!permutation)
        order = SortedRowOrder(0, cells.RowCount() - 1, [&original](int a, int b) {
            // Yields -1, 0 or 1 without the overflow that subtracting entries could bring.
            return (original[a] > original[b]) - (original[a] < original[b]);
        });
    PutRowsInOrder(view, 0, order);
}

int TGridSorter::CompareSortCells(TExtGridCells &cells, IGridView &view, int col, int row1, TSortDirection direction,
                                  int row2)
{
    // Each call builds a fresh source and comparer, so nothing read is kept between calls; only
    // their count reaches view.Compares().
    TGridSortSource source(cells, view);
    TSortComparer comparer(source, cells.SortSettings());
    const int result = comparer.CompareSortCells(col, row1, direction, row2);
    view.Compares() += comparer.Compares;
    return result;
}

int TGridSorter::CompareSortRows(TExtGridCells &cells, IGridView &view, int col, int row1, int row2)
{
    TGridSortSource source(cells, view);
    TSortComparer comparer(source, cells.SortSettings());
    const int result = comparer.CompareSortRows(col, row1, row2);
    view.Compares() += comparer.Compares;
    return result;
}

int TGridSorter::CompareIndexedRows(TExtGridCells &cells, IGridView &view, int index, int row1, int row2)
{
    TGridSortSource source(cells, view);
    TSortComparer comparer(source, cells.SortSettings());
    const int result = comparer.CompareIndexedRows(cells.SortIndexes(), index, row1, row2);
    view.Compares() += comparer.Compares;
    return result;
}

} // namespace grid
