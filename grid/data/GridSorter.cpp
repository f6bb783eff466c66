#include "grid/data/GridSorter.h"

#include "grid/data/GroupSort.h"
#include "grid/data/RowSort.h"
#include "grid/data/SearchPanel.h"
#include "grid/data/SortKeys.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace grid {

namespace {

bool IsCheckBoxType(TCellType type) { return IsCheckKind(type); }

// Rows are ordered from keys read once per cell unless a handler of the
// application takes part in comparing (it may answer differently from one
// call to the next, and is called as often as the comparison asks).
bool KeysApply(const TExtStringGrid &grid)
{
    return !grid.OnGetFormat && !grid.OnCustomCompare && !grid.OnRawCompare;
}

// One sort's bookkeeping around the row exchanges: the update lock,
// column 0 kept in place (NormalCellsOnly with fixed columns), the
// scroll position (KeepScrollOnSort) and the comparison count, put back
// however the sort ends.
class TSortRun {
public:
    TSortRun(TExtStringGrid &grid, int first, int last) : m_grid(grid), m_first(first), m_topRow(grid.TopRow())
    {
        const TSortSettings &sort = grid.SortSettings();
        if (sort.NormalCellsOnly() && grid.FixedCols() > 0 && !sort.SingleColumn()) {
            for (int r = first; r <= last; ++r)
                m_column0.emplace_back(grid.GridCells(0, r), grid.GridObjects(0, r));
        }
        grid.SortDir = sort.Direction() == sdDescending ? -1 : 1;
        grid.BeginUpdate();
    }
    ~TSortRun()
    {
        m_grid.Compares += m_source.Compares() + (m_keys ? m_keys->Compares : 0);
        for (size_t i = 0; i < m_column0.size(); ++i) {
            const int r = m_first + static_cast<int>(i);
            m_grid.SetGridCells(0, r, m_column0[i].first);
            m_grid.SetGridObjects(0, r, m_column0[i].second);
        }
        if (m_grid.Navigation().KeepScrollOnSort())
            m_grid.SetTopRow(m_topRow);
        m_grid.EndUpdate();
        // The bar under the grid shows the hits of rows that moved.
        if (m_grid.SearchFooter().Visible() && m_grid.SearchPanel())
            m_grid.SearchPanel()->update();
    }
    TSortRun(const TSortRun &) = delete;
    TSortRun &operator=(const TSortRun &) = delete;

    TSortComparer &Comparer() { return m_source.Comparer(); }
    TSortKeyOrder &Keys(int first, int last)
    {
        m_keys.emplace(m_source.source, m_grid.SortSettings(), first, last);
        return *m_keys;
    }

private:
    struct TCounted {
        explicit TCounted(TExtStringGrid &grid) : source(grid), comparer(source, grid.SortSettings()) {}
        TGridSortSource source;
        TSortComparer comparer;
        int Compares() const { return comparer.Compares; }
        TSortComparer &Comparer() { return comparer; }
    };

    TExtStringGrid &m_grid;
    int m_first;
    int m_topRow;
    std::vector<std::pair<QString, platform::TObject *>> m_column0;
    TCounted m_source{m_grid};
    std::optional<TSortKeyOrder> m_keys;
};

int LastNormalRow(const TExtStringGrid &grid) { return grid.RowCount() - grid.FixedFooters() - 1; }

// Orders the normal rows (Order(run, first, last) answers the rows in
// order) and exchanges them into place; the current row follows its
// content with MoveRowOnSort and keeps its index otherwise.
template <typename Order> void SortNormalRows(TExtStringGrid &grid, bool plain, Order &&sortedRows)
{
    const int first = grid.FixedRows();
    const int last = LastNormalRow(grid);
    const int oldRow = grid.Row();
    {
        TSortRun run(grid, first, last);
        grid.SortRow = oldRow;
        const std::vector<int> order = sortedRows(run, first, last);
        ApplyRowOrder(first, order, [&grid](int a, int b) { grid.SortSwapRows(a, b); });
        const bool moveRow = grid.Navigation().MoveRowOnSort();
        if (!plain || !grid.MouseActions().DisjunctRowSelect())
            grid.SetRow(moveRow ? grid.SortRow : oldRow);
    }
    if (plain && !grid.Navigation().MoveRowOnSort() && grid.OnRowChanged)
        grid.OnRowChanged(&grid, oldRow, grid.Row());
}

} // namespace

// ---- the grid as the comparison reads it

TGridSortSource::TGridSortSource(TExtStringGrid &grid)
    : m_grid(grid), m_virtual(grid.SortSettings().SortOnVirtualCells()),
      m_cols(grid.ColCount() + grid.NumHiddenColumns()), m_rows(grid.RowCount())
{
}

const QString &TGridSortSource::Text(std::vector<TColumnTexts> &cache, bool display, int col, int row)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows) {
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
        column.Texts[r] = display ? m_grid.Cells(col, row) : m_grid.GridCells(col, row);
        column.Read[r] = true;
    }
    return column.Texts[r];
}

QString TGridSortSource::SortText(int col, int row)
{
    return m_virtual ? Text(m_displayTexts, true, col, row) : Text(m_sortTexts, false, col, row);
}

QString TGridSortSource::DisplayText(int col, int row) { return Text(m_displayTexts, true, col, row); }

bool TGridSortSource::IsCheckBoxCell(int col, int row) { return IsCheckBoxType(m_grid.GetCellType(col, row)); }

bool TGridSortSource::IsChecked(int col, int row)
{
    const TCellGraphic *graphic = m_grid.GetCellGraphic(col, row);
    if (!graphic || !IsCheckBoxType(graphic->CellType()))
        return false;
    QString checked = m_grid.CheckTrue();
    m_grid.GetCheckTrue(col, row, checked);
    return IsCheckedGraphic(*graphic, m_grid.Cells(col, row), checked);
}

int TGridSortSource::CustomCompare(const QString &s1, const QString &s2)
{
    int result = 0;
    if (m_grid.OnCustomCompare)
        m_grid.OnCustomCompare(&m_grid, s1, s2, result);
    return result;
}

int TGridSortSource::RawCompare(int col, int row1, int row2)
{
    int result = 0;
    if (m_grid.OnRawCompare)
        m_grid.OnRawCompare(&m_grid, col, row1, row2, result);
    return result;
}

// ---- the sorts

void TGridSorter::AutoSizeColumns(TExtStringGrid &grid, bool doFixedCols, int padding)
{
    Q_UNUSED(grid)
    Q_UNUSED(doFixedCols)
    Q_UNUSED(padding)
}

void TGridSorter::InitSortXRef(TExtStringGrid &grid)
{
    TIntList &xref = grid.Model().SortRowXRef();
    xref.Clear();
    for (int r = 0; r < grid.RowCount(); ++r)
        xref.Add(r);
}

void TGridSorter::QSort(TExtStringGrid &grid)
{
    const int col = grid.SortSettings().Column();
    if (col < 0 || col >= grid.ColCount() + grid.NumHiddenColumns())
        return;
    if (grid.Model().SortRowXRef().Count() != grid.RowCount())
        InitSortXRef(grid);
    grid.SortIndexes().Clear();
    const int dir = grid.SortSettings().Direction() == sdDescending ? -1 : 1;
    SortNormalRows(grid, true, [&grid, col, dir](TSortRun &run, int first, int last) {
        if (KeysApply(grid))
            return run.Keys(first, last).PlainOrder(col);
        return SortedRowOrder(first, last,
                              [&](int a, int b) { return run.Comparer().CompareSortRows(col, a, b) * dir; });
    });
}

void TGridSorter::QSortIndexed(TExtStringGrid &grid)
{
    if (grid.Model().SortRowXRef().Count() != grid.RowCount())
        InitSortXRef(grid);
    if (grid.SortIndexes().Count() == 0)
        throw EExtGridError(QStringLiteral("No indexes specified for indexed sort"));
    const TSortIndexList &indexes = grid.SortIndexes();
    const int cols = grid.ColCount() + grid.NumHiddenColumns();
    for (int i = 0; i < indexes.Count(); ++i)
        if ((static_cast<unsigned>(indexes[i]) & 0x7FFFFFFFu) >= static_cast<unsigned>(cols))
            return; // an entry names no column of the grid: nothing to sort by
    SortNormalRows(grid, false, [&grid, &indexes](TSortRun &run, int first, int last) {
        if (KeysApply(grid))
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
    explicit TGridNodeRows(TExtStringGrid &grid) : m_grid(grid) {}
    bool IsNode(int row) const override { return m_grid.IsNode(row); }
    bool IsContracted(int row) const override { return m_grid.GetNodeState(row); }
    int NodeLevel(int row) const override { return std::max(0, m_grid.GetNodeLevel(row)); }
    int NodeSpan(int row) const override { return m_grid.GetNodeSpan(row); }

private:
    TExtStringGrid &m_grid;
};

// Sorts the member rows of every group, as the plain or the indexed sort
// orders rows; the current row follows its content with MoveRowOnSort.
template <typename Compare> void SortGroupRows(TExtStringGrid &grid, Compare &&compare)
{
    const int first = grid.FixedRows();
    const int last = LastNormalRow(grid);
    const int oldRow = grid.Row();
    TSortRun run(grid, first, last);
    grid.SortRow = oldRow;
    TGridNodeRows nodes(grid);
    SortGroups(nodes, first, last, [&](int a, int b) { return compare(run.Comparer(), a, b); },
               [&grid](int a, int b) { grid.SortSwapRows(a, b); });
    grid.SetRow(grid.Navigation().MoveRowOnSort() ? grid.SortRow : oldRow);
}

// The bookkeeping of QuickSort and QuickSortIndexed: only the update lock
// and SortDir.
class TRangeRun {
public:
    explicit TRangeRun(TExtStringGrid &grid) : m_grid(grid), m_source(grid), m_comparer(m_source, grid.SortSettings())
    {
        grid.SortDir = grid.SortSettings().Direction() == sdDescending ? -1 : 1;
        grid.BeginUpdate();
    }
    ~TRangeRun()
    {
        m_grid.Compares += m_comparer.Compares + (m_keys ? m_keys->Compares : 0);
        m_grid.EndUpdate();
    }
    TRangeRun(const TRangeRun &) = delete;
    TRangeRun &operator=(const TRangeRun &) = delete;
    TSortComparer &Comparer() { return m_comparer; }
    TSortKeyOrder &Keys(int first, int last)
    {
        m_keys.emplace(m_source, m_grid.SortSettings(), first, last);
        return *m_keys;
    }

private:
    TExtStringGrid &m_grid;
    TGridSortSource m_source;
    TSortComparer m_comparer;
    std::optional<TSortKeyOrder> m_keys;
};

bool ClampRange(const TExtStringGrid &grid, int &left, int &right)
{
    left = std::max(left, 0);
    right = std::min(right, grid.RowCount() - 1);
    return left < right;
}

} // namespace

void TGridSorter::QSortGroup(TExtStringGrid &grid)
{
    const int col = grid.SortSettings().Column();
    if (col < 0 || col >= grid.ColCount() + grid.NumHiddenColumns())
        return;
    if (grid.Model().SortRowXRef().Count() != grid.RowCount())
        InitSortXRef(grid);
    const int dir = grid.SortSettings().Direction() == sdDescending ? -1 : 1;
    SortGroupRows(grid, [col, dir](TSortComparer &c, int a, int b) { return c.CompareSortRows(col, a, b) * dir; });
}

void TGridSorter::QSortGroupIndexed(TExtStringGrid &grid)
{
    if (grid.Model().SortRowXRef().Count() != grid.RowCount())
        InitSortXRef(grid);
    if (grid.SortIndexes().Count() == 0)
        throw EExtGridError(QStringLiteral("No indexes specified for indexed sort"));
    const TSortIndexList &indexes = grid.SortIndexes();
    SortGroupRows(grid,
                  [&indexes](TSortComparer &c, int a, int b) { return c.CompareIndexedRows(indexes, 0, a, b); });
}

void TGridSorter::QuickSort(TExtStringGrid &grid, int col, int left, int right)
{
    if (col < 0 || col >= grid.ColCount() + grid.NumHiddenColumns() || !ClampRange(grid, left, right))
        return;
    TRangeRun run(grid);
    const int dir = grid.SortDir;
    const std::vector<int> order =
        KeysApply(grid) ? run.Keys(left, right).PlainOrder(col)
                        : SortedRowOrder(left, right,
                                         [&](int a, int b) { return run.Comparer().CompareSortRows(col, a, b) * dir; });
    ApplyRowOrder(left, order, [&grid](int a, int b) { grid.SortSwapRows(a, b); });
}

void TGridSorter::QuickSortIndexed(TExtStringGrid &grid, int left, int right)
{
    if (!ClampRange(grid, left, right))
        return;
    TRangeRun run(grid);
    const TSortIndexList &indexes = grid.SortIndexes();
    const std::vector<int> order =
        KeysApply(grid) ? run.Keys(left, right).IndexedOrder(indexes)
                        : SortedRowOrder(left, right, [&](int a, int b) {
                              return run.Comparer().CompareIndexedRows(indexes, 0, a, b);
                          });
    ApplyRowOrder(left, order, [&grid](int a, int b) { grid.SortSwapRows(a, b); });
}

bool TGridSorter::SortLine(TExtStringGrid &grid, int col, int row1, int row2)
{
    const int last = grid.ColCount() + grid.NumHiddenColumns() - 1;
    if (row1 < 0 || row2 < 0 || row1 >= grid.RowCount() || row2 >= grid.RowCount())
        return false;
    TGridSortSource source(grid);
    TSortComparer comparer(source, grid.SortSettings());
    const TSortDirection direction = grid.SortSettings().Direction();
    for (; col >= 0 && col <= last; ++col) {
        const int result = comparer.CompareSortCells(col, row1, direction, row2);
        if (result == grid.SortDir && result != 0) {
            grid.Compares += comparer.Compares;
            grid.SortSwapRows(row1, row2);
            return true;
        }
        if (result != 0)
            break;
    }
    grid.Compares += comparer.Compares;
    return false;
}

void TGridSorter::QUnSort(TExtStringGrid &grid)
{
    const TIntList &xref = grid.Model().SortRowXRef();
    if (xref.Count() != grid.RowCount())
        return;
    std::vector<int> original(static_cast<size_t>(xref.Count()));
    for (int i = 0; i < xref.Count(); ++i)
        original[static_cast<size_t>(i)] = xref[i];
    TSortRun run(grid, 0, grid.RowCount() - 1);
    // The entries are the rows 0 .. n - 1 in some order (every exchange
    // swaps two of them), so the row with entry v goes back to v.
    const size_t n = original.size();
    std::vector<int> order(n, -1);
    bool permutation = true;
    for (size_t r = 0; r < n && permutation; ++r) {
        const int v = original[r];
        permutation = v >= 0 && static_cast<size_t>(v) < n && order[static_cast<size_t>(v)] < 0;
        if (permutation)
            order[static_cast<size_t>(v)] = static_cast<int>(r);
    }
    if (!permutation)
        order = SortedRowOrder(0, grid.RowCount() - 1, [&original](int a, int b) {
            return (original[a] > original[b]) - (original[a] < original[b]);
        });
    ApplyRowOrder(0, order, [&grid](int a, int b) { grid.SortSwapRows(a, b); });
}

int TGridSorter::CompareSortCells(TExtStringGrid &grid, int col, int row1, TSortDirection direction, int row2)
{
    TGridSortSource source(grid);
    TSortComparer comparer(source, grid.SortSettings());
    const int result = comparer.CompareSortCells(col, row1, direction, row2);
    grid.Compares += comparer.Compares;
    return result;
}

int TGridSorter::CompareSortRows(TExtStringGrid &grid, int col, int row1, int row2)
{
    TGridSortSource source(grid);
    TSortComparer comparer(source, grid.SortSettings());
    const int result = comparer.CompareSortRows(col, row1, row2);
    grid.Compares += comparer.Compares;
    return result;
}

int TGridSorter::CompareIndexedRows(TExtStringGrid &grid, int index, int row1, int row2)
{
    TGridSortSource source(grid);
    TSortComparer comparer(source, grid.SortSettings());
    const int result = comparer.CompareIndexedRows(grid.SortIndexes(), index, row1, row2);
    grid.Compares += comparer.Compares;
    return result;
}

} // namespace grid
