/*
 * Extends the base grid cells with hidden rows and hidden columns, keeping each in a list sorted
 * by real (unhidden) index. The layout holds only shown rows and columns. A hidden column's cells
 * stay in the main store at its real index. A hidden row's cells move into m_hiddenStore, whose
 * row k belongs to entry k of m_hiddenRows. Binary searches over these lists convert between
 * displayed and real indexes, and TIndexRemap tells state kept by real index how to follow rows or
 * columns that shift. TExtGridHost's default methods reach back through m_cells, which the
 * constructor sets and the destructor clears. Per-cell attributes, row and column selection,
 * modified and disabled row flags, the update lock, change notifiers, footer calculation and a
 * consistency checker are built on those maps.
 */
#include "grid/core/ExtGridCells.h"

#include <QSet>

#include <algorithm>

namespace grid {

using platform::TColor;
using platform::TObject;
using platform::TPoint;
using platform::TRect;

// --- TIndexRemap ---

TIndexRemap TIndexRemap::Insert(int at, int count)
{
    // Describes count new indexes opening at position at: every old index at or past at moves up
    // by count. For example, Insert(3, 2) maps 5 to 7 and leaves 2 as it is.
    TIndexRemap r;
    r.m_kind = rkInsert;
    r.m_at = at;
    r.m_count = count;
    return r;
}

TIndexRemap TIndexRemap::InsertSet(std::vector<int> before)
{
    // Each entry is an old index before which one new item goes, so Map adds the number of entries
    // at or below the index. The vector must be sorted, because Map uses upper_bound. For example,
    // before = {2, 2, 5} maps 1 to 1, 2 to 4 and 5 to 8.
    TIndexRemap r;
    r.m_kind = rkInsertSet;
    r.m_removed = std::move(before);
    r.m_count = static_cast<int>(r.m_removed.size());
    return r;
}

TIndexRemap TIndexRemap::Remove(std::vector<int> removed)
{
    // The removed indexes must be sorted. Map gives -1 for a removed index and subtracts the
    // number of removed indexes below it for any other. For example, removed = {1, 4} maps 4 to
    // -1, 3 to 2 and 6 to 4.
    TIndexRemap r;
    r.m_kind = rkRemove;
    r.m_removed = std::move(removed);
    return r;
}

TIndexRemap TIndexRemap::Move(std::vector<int> moved, int to)
{
    // The sorted indexes in moved come out as one block. The block starts at to, which counts
    // positions after the moved items are taken out. For example, moved = {1, 5} and to = 3 turns
    // 0..6 into 0,2,3,1,5,4,6: Map(1) = 3, Map(5) = 4, Map(2) = 1 and Map(4) = 5.
    TIndexRemap r;
    r.m_kind = rkMove;
    r.m_removed = std::move(moved);
    r.m_at = to;
    r.m_count = static_cast<int>(r.m_removed.size());
    return r;
}

int TIndexRemap::Map(int index) const
{
    // Negative indexes pass through untouched, so a -1 meaning "no row" stays -1 whatever the
    // remap.
    if (index < 0)
        return index;
    switch (m_kind) {
    case rkInsert:
        return index >= m_at ? index + m_count : index;
    case rkInsertSet:
        return index + static_cast<int>(std::upper_bound(m_removed.begin(), m_removed.end(), index) - m_removed.begin());
    case rkRemove: {
        const auto it = std::lower_bound(m_removed.begin(), m_removed.end(), index);
        if (it != m_removed.end() && *it == index)
            return -1;
        return index - static_cast<int>(it - m_removed.begin());
    }
    case rkMove: {
        const auto it = std::lower_bound(m_removed.begin(), m_removed.end(), index);
        if (it != m_removed.end() && *it == index)
            return m_at + static_cast<int>(it - m_removed.begin());
        // closed is the index once the moved items are taken out; it moves up by count only when
        // it falls at or past the block's start.
        const int closed = index - static_cast<int>(it - m_removed.begin());
        return closed >= m_at ? closed + m_count : closed;
    }
    }
    // Reached only for a kind that the switch does not handle.
    return index;
}

// --- TExtGridHost defaults ---

int TExtGridHost::TopRow() const { return m_cells ? m_cells->Layout().TopRow : 0; }

void TExtGridHost::SetTopRow(int value)
{
    // Values outside FixedRows()..RowCount()-1 are ignored. FixedRows() here includes the one-row
    // minimum from FFixedRowAlways, so TopRow never sits on a fixed row.
    if (!m_cells || value < m_cells->FixedRows() || value > m_cells->RowCount() - 1)
        return;
    m_cells->MutableLayout().TopRow = value;
}

int TExtGridHost::LeftCol() const { return m_cells ? m_cells->Layout().LeftCol : 0; }

int TExtGridHost::VisibleRowCount() const { return m_cells ? m_cells->Layout().VisibleRowCount() : 0; }

int TExtGridHost::VisibleColCount() const { return m_cells ? m_cells->Layout().VisibleColCount() : 0; }

void TExtGridHost::SetPlatformFixedRows(int value)
{
    // Accepts 0 up to RowCount()-1, or only 0 when the grid has no rows. Leaves at least one
    // non-fixed row whenever there are rows.
    if (!m_cells || value < 0 || value > std::max(m_cells->RowCount() - 1, 0))
        return;
    platform::TGridLayout &layout = m_cells->MutableLayout();
    layout.FixedRows = value;
    // Keeps TopRow out of the fixed band. For example, with TopRow 1 and value 3, TopRow becomes
    // 3.
    layout.TopRow = std::max(layout.TopRow, value);
}

void TExtGridHost::SetPlatformFixedCols(int value)
{
    if (!m_cells || value < 0 || value > std::max(m_cells->ColCount() - 1, 0))
        return;
    platform::TGridLayout &layout = m_cells->MutableLayout();
    layout.FixedCols = value;
    layout.LeftCol = std::max(layout.LeftCol, value);
}

void TExtGridHost::NotifyCellsChanged(const TRect &R)
{
    // After the cells are destroyed m_cells is null, so a notification arriving later does
    // nothing.
    if (m_cells)
        m_cells->NotifyCellsChangedDefault(R);
}

void TExtGridHost::CalcFooter(int col)
{
    if (m_cells)
        m_cells->CalcFooterCells(col);
}

// With no cells attached every cell reads as ctEmpty.
TCellType TExtGridHost::GetCellType(int col, int row) { return m_cells ? m_cells->CellTypeOf(col, row) : ctEmpty; }

// --- Construction ---

TExtGridCells::TExtGridCells(platform::TCellStore &store, platform::TGridLayout &layout, TExtGridHost &host)
    : TBaseGridCells(store, layout, host),
      m_ext(host),
      m_layoutRw(layout),
      m_floatingFooter(this),
      m_sortSettings(this),
      m_columnOrder(0),
      m_columnHeaders(std::make_unique<platform::TStringList>()),
      m_rowHeaders(std::make_unique<platform::TStringList>())
{
    // Links the host back to these cells; every host default above reads through this pointer.
    m_ext.m_cells = this;
    // The hidden store keeps one row per hidden row. Its columns match the main store, hidden
    // columns included.
    m_hiddenStore.SetColCount(store.ColCount());
    // m_colHighWater only grows: it records the largest total column count the stores have had.
    m_colHighWater = store.ColCount();
    // The host hears of a header change before the headers are shown again.
    m_columnHeaders->OnChange = [this](auto *) {
        m_ext.ColumnHeadersChanged();
        ShowColumnHeaders();
    };
    m_rowHeaders->OnChange = [this](auto *) { ShowRowHeaders(); };
}

TExtGridCells::~TExtGridCells()
{
    // Marked first so that FreeCellGraphic, called while the objects are freed, skips its repaint.
    MarkDestroying();
    // The objects are collected before any is freed, so the store is not walked while its objects
    // are deleted.
    std::vector<TObject *> owned;
    m_hiddenStore.ForEachObject([&](int, int, TObject *object) { owned.push_back(object); });
    for (TObject *object : owned)
        FreePropsObject(object);
    // Unlinks the host, so its defaults fall back to their empty answers.
    m_ext.m_cells = nullptr;
}

void TExtGridCells::FreePropsObject(TObject *object)
{
    // Objects that are not TCellProperties are left alone. A graphic is deleted only when it is a
    // TCellGraphic.
    auto *props = dynamic_cast<TCellProperties *>(object);
    if (!props)
        return;
    if (auto *graphic = dynamic_cast<TCellGraphic *>(props->GraphicObject()))
        delete graphic;
    delete props;
}

// --- Counts ---

int TExtGridCells::FixedRows() const
{
    const int platformValue = Layout().FixedRows;
    // With FFixedRowAlways set, a layout of zero fixed rows still reports one, so callers always
    // see a fixed header row.
    return platformValue == 0 && FFixedRowAlways ? 1 : platformValue;
}

int TExtGridCells::FixedCols() const
{
    const int platformValue = Layout().FixedCols;
    return platformValue == 0 && FFixedColAlways ? 1 : platformValue;
}

void TExtGridCells::SetFixedRows(int value, bool loading)
{
    int platformValue = value;
    // With FFixedRowAlways set, a value at or above RowCount() is clamped to RowCount()-1 so the
    // host accepts it. Otherwise SetPlatformFixedRows ignores an out-of-range value.
    if (value >= RowCount() && FFixedRowAlways)
        platformValue = RowCount() - 1;
    m_ext.SetPlatformFixedRows(platformValue);
    // FFixedRowsMin keeps the value asked for, not the clamped one. SetRowCount restores it once
    // there are more rows than that. Loading leaves it as it was.
    if (!loading)
        FFixedRowsMin = value;
}

void TExtGridCells::SetFixedCols(int value, bool loading)
{
    int platformValue = value;
    // Same clamping as SetFixedRows, for columns.
    if (value >= ColCount() && FFixedColAlways)
        platformValue = ColCount() - 1;
    m_ext.SetPlatformFixedCols(platformValue);
    if (!loading)
        FFixedColsMin = value;
}

void TExtGridCells::SetRowCount(int value)
{
    // A negative count is treated as zero.
    value = std::max(value, 0);
    const int old = RowCount();
    // A grid holding nothing but fixed rows with its selection hidden gets the selection back
    // before the counts change.
    if (old == FixedRows() && FFixedRowAlways && FSelHidden)
        UnHideSelection();
    // Rows cut off leave the real rows (their flags go; hidden rows past
    // the cut move to the new end); their cells stay stored.
    std::vector<int> cut;
    // The real indexes of the displayed rows being cut are read now, while the hidden-row list
    // still matches the old count. For example, old 5, value 3 and a hidden row at real 1 give cut
    // = {4, 5}.
    if (value < old) {
        cut.reserve(static_cast<size_t>(old - value));
        for (int d = value; d < old; ++d)
            cut.push_back(RealRowIndex(d));
    }
    // The footer moves only when it is visible, the count changes, and both the old and the new
    // count are non-zero.
    const bool footerMove = m_floatingFooter.Visible() && value != old && old > 0 && value > 0;
    if (footerMove) {
        // The footer row goes from the old last row to the new one; the row
        // it lands on loses what it held.
        const int from = old - 1;
        const int to = value - 1;
        // When shrinking, the swap must come before the store is cut, or the footer row would be
        // lost. The splits keep merged blocks from reaching across the rows being exchanged. For
        // example, old 10 and value 6 give from 9 and to 5: row 5's properties are freed, the
        // footer swaps into 5, and row 9 is reset before it is cut.
        if (value < old) {
            SplitAcrossRow(to);
            SplitAcrossRow(to + 1);
            SplitAcrossRow(from);
            FreeRowProperties(to, 1);
            Store().SwapRows(from, to);
            Store().ResetRows(from, 1);
        }
        Store().SetRowCount(value);
        m_layoutRw.Rows.SetCount(value);
        // When growing, the swap can only happen after the store has grown, because row to does
        // not exist before. The old footer row is then reset to an ordinary empty row.
        if (value > old) {
            SplitAcrossRow(from);
            SplitAcrossRow(from + 1);
            SplitAcrossRow(to);
            SplitAcrossRow(to + 1);
            FreeRowProperties(to, 1);
            Store().SwapRows(from, to);
            Store().ResetRows(from, 1);
        }
    } else {
        Store().SetRowCount(value);
        m_layoutRw.Rows.SetCount(value);
    }
    // State kept by real row follows the cut; every removed real row maps to -1.
    if (!cut.empty())
        RemapRealRows(TIndexRemap::Remove(std::move(cut)));
    // The layout must keep fewer fixed rows than rows.
    if (Layout().FixedRows >= value)
        m_ext.SetPlatformFixedRows(std::max(value - 1, 0));
    // Puts back the requested minimum once the rows outnumber it.
    if (FFixedRowAlways && FFixedRowsMin < value)
        m_ext.SetPlatformFixedRows(FFixedRowsMin);
    // FMaxRowCount only grows.
    FMaxRowCount = std::max(FMaxRowCount, value);
    SetNormalRowCount(value);
    m_ext.CountsChanged();
    // The footer is recalculated after its row has moved and the counts are final.
    if (footerMove)
        m_ext.CalcFooter(-1);
}

void TExtGridCells::SetColCount(int value)
{
    value = std::max(value, 0);
    // Hidden columns stay stored after the shown ones are counted, so the stores hold value +
    // hidden columns.
    const int hidden = NumHiddenColumns();
    if (value < ColCount()) {
        // Hidden columns stay inside the grid: those the cut would pass move,
        // in order, to the new end. They move as one set, so a block lying
        // wholly among them stays whole.
        int first = -1;
        // Col - k is the number of shown columns before hidden column k. The first hidden column
        // with more than value of them would fall outside the shortened store. For example, value
        // 3 and hidden columns {1, 6}: 1-0 = 1 is kept, 6-1 = 5 is past the cut, so first = 1 and
        // to = 4.
        for (int k = 0; k < hidden && first < 0; ++k)
            if (m_hiddenCols[k].Col - k > value)
                first = k;
        if (first >= 0) {
            const int to = value + first;
            // Splits at the landing edge and at the outer edges of each run of adjacent hidden
            // columns. Moving them then tears no merged block, and a block lying inside a run
            // keeps its cells together.
            SplitAcrossCol(to);
            for (int k = first; k < hidden; ++k) {
                const int col = m_hiddenCols[k].Col;
                if (k == first || m_hiddenCols[k - 1].Col != col - 1)
                    SplitAcrossCol(col);
                if (k == hidden - 1 || m_hiddenCols[k + 1].Col != col + 1)
                    SplitAcrossCol(col + 1);
            }
            std::vector<int> moved;
            for (int k = first; k < hidden; ++k) {
                THiddenCol &h = m_hiddenCols[k];
                moved.push_back(h.Col);
                // Moved in ascending order, with the same move applied to both stores so that
                // their columns stay aligned; the hidden-column entry keeps its new real index.
                Store().MoveCol(h.Col, to + k - first);
                m_hiddenStore.MoveCol(h.Col, to + k - first);
                h.Col = to + k - first;
            }
            // The columns they passed moved one place on each: what is kept
            // by real column (controls, the undo history) follows.
            m_ext.RemapControlCols(TIndexRemap::Move(std::move(moved), to));
        }
    }
    // The stores keep the hidden columns beyond the shown count; the layout only counts shown
    // columns.
    Store().SetColCount(value + hidden);
    m_hiddenStore.SetColCount(value + hidden);
    m_colHighWater = std::max(m_colHighWater, value + hidden);
    m_layoutRw.Cols.SetCount(value);
    // Keeps fewer fixed columns than columns, then puts back the requested minimum once it fits.
    if (Layout().FixedCols >= value)
        m_ext.SetPlatformFixedCols(std::max(value - 1, 0));
    if (FFixedColAlways && FFixedColsMin < value)
        m_ext.SetPlatformFixedCols(FFixedColsMin);
    FMaxColCount = std::max(FMaxColCount, value);
    m_ext.CountsChanged();
}

void TExtGridCells::SyncCountsFromLayout()
{
    // The opposite direction to SetRowCount and SetColCount: the layout's counts are taken as
    // given, and the stores are sized from them plus the hidden columns.
    Store().SetRowCount(Layout().Rows.Count());
    Store().SetColCount(Layout().Cols.Count() + NumHiddenColumns());
    m_hiddenStore.SetColCount(TotalColCount());
    m_colHighWater = std::max(m_colHighWater, TotalColCount());
}

// --- Index maps ---

int TExtGridCells::HiddenRowsBelow(int realRow) const
{
    // The list is sorted by Idx. The result is both the number of hidden rows below realRow and
    // the slot where realRow would sit. For example, hidden {2, 5} gives 1 for 5 and 2 for 6.
    const auto it = std::lower_bound(m_hiddenRows.begin(), m_hiddenRows.end(), realRow,
                                     [](const THiddenRow &h, int r) { return h.Idx < r; });
    return static_cast<int>(it - m_hiddenRows.begin());
}

int TExtGridCells::HiddenColsBelow(int realCol) const
{
    // Same search over the hidden columns, by Col.
    const auto it = std::lower_bound(m_hiddenCols.begin(), m_hiddenCols.end(), realCol,
                                     [](const THiddenCol &h, int c) { return h.Col < c; });
    return static_cast<int>(it - m_hiddenCols.begin());
}

int TExtGridCells::RealRowIndex(int displRow) const
{
    if (displRow < 0 || m_hiddenRows.empty())
        return displRow;
    // Idx - k (the shown rows before hidden row k) never decreases.
    int lo = 0;
    int hi = NumHiddenRows();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_hiddenRows[mid].Idx - mid <= displRow)
            lo = mid + 1;
        else
            hi = mid;
    }
    return displRow + lo;
}

int TExtGridCells::DisplRowIndex(int realRow) const
{
    if (realRow < 0)
        return realRow;
    // For a hidden real row this gives the displayed index of the next shown row. For example,
    // with row 2 hidden, real 2 and real 3 both give 2.
    return realRow - HiddenRowsBelow(realRow);
}

int TExtGridCells::RealColIndex(int displCol) const
{
    if (displCol < 0 || m_hiddenCols.empty())
        return displCol;
    // Same search as RealRowIndex, over the hidden columns.
    int lo = 0;
    int hi = NumHiddenColumns();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_hiddenCols[mid].Col - mid <= displCol)
            lo = mid + 1;
        else
            hi = mid;
    }
    return displCol + lo;
}

int TExtGridCells::DisplColIndex(int realCol) const
{
    if (realCol < 0)
        return realCol;
    return realCol - HiddenColsBelow(realCol);
}

bool TExtGridCells::IsHiddenColumn(int realCol) const
{
    const int k = HiddenColsBelow(realCol);
    // A hidden column is found at the slot that HiddenColsBelow returns.
    return k < NumHiddenColumns() && m_hiddenCols[k].Col == realCol;
}

bool TExtGridCells::IsHiddenRow(int realRow) const
{
    const int k = HiddenRowsBelow(realRow);
    return k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow;
}

std::vector<int> TExtGridCells::HiddenRowIndexes() const
{
    std::vector<int> result;
    result.reserve(m_hiddenRows.size());
    for (const THiddenRow &h : m_hiddenRows)
        result.push_back(h.Idx);
    return result;
}

int TExtGridCells::AllColWidths(int realCol) const
{
    const int k = HiddenColsBelow(realCol);
    // A hidden column has left the layout, so its width is kept in its list entry.
    if (k < NumHiddenColumns() && m_hiddenCols[k].Col == realCol)
        return m_hiddenCols[k].Width;
    return Layout().Cols.Size(DisplColIndex(realCol));
}

void TExtGridCells::SetAllColWidths(int realCol, int width)
{
    const int k = HiddenColsBelow(realCol);
    if (k < NumHiddenColumns() && m_hiddenCols[k].Col == realCol)
        m_hiddenCols[k].Width = width;
    else
        m_layoutRw.Cols.SetSize(DisplColIndex(realCol), width);
}

// --- Hidden columns ---

void TExtGridCells::HideColumns(int fromCol, int toCol)
{
    // Any edit ends before columns leave the layout.
    EndEdit();
    bool changed = false;
    for (int col = std::max(fromCol, 0); col <= toCol && col < TotalColCount(); ++col) {
        // Already hidden columns are skipped. The last shown column is never hidden.
        if (IsHiddenColumn(col) || ColCount() <= 1)
            continue;
        const int displ = DisplColIndex(col);
        const int width = Layout().Cols.Size(displ);
        // Read before the removal: if the current column is the last shown one, it is stepped back
        // one so that it stays within the shortened layout.
        const bool wasLast = m_ext.Col() == ColCount() - 1;
        m_layoutRw.Cols.Remove(displ, 1);
        // Inserted at its sorted slot so the list stays ascending by Col. The column's cells stay
        // in the main store at their real index.
        m_hiddenCols.insert(m_hiddenCols.begin() + HiddenColsBelow(col), THiddenCol{col, width});
        if (wasLast)
            m_ext.SetCol(m_ext.Col() - 1);
        changed = true;
    }
    if (changed) {
        m_ext.CountsChanged();
        m_ext.Invalidate();
    }
}

void TExtGridCells::UnHideColumns(int fromCol, int toCol)
{
    EndEdit();
    bool changed = false;
    // Walks from the highest hidden column down. Each entry is erased before its displayed index
    // is computed, and the entries above it have already been shown, so displ counts only the
    // columns still hidden.
    for (int k = NumHiddenColumns() - 1; k >= 0; --k) {
        const THiddenCol h = m_hiddenCols[k];
        if (h.Col < fromCol || h.Col > toCol)
            continue;
        m_hiddenCols.erase(m_hiddenCols.begin() + k);
        const int displ = DisplColIndex(h.Col);
        m_layoutRw.Cols.Insert(displ, 1);
        m_layoutRw.Cols.SetSize(displ, h.Width);
        changed = true;
    }
    if (changed) {
        m_ext.CountsChanged();
        m_ext.Invalidate();
    }
}

// TotalColCount() is an upper bound past every hidden column, so every hidden column comes back.
void TExtGridCells::UnHideColumnsAll() { UnHideColumns(0, TotalColCount()); }

// --- Hidden rows ---

void TExtGridCells::HideRealRows(std::vector<int> realRows, int level, bool node)
{
    // The whole set at once: one walk beside the hidden rows, one pass over
    // the store and one over the row heights, however many rows leave.
    if (!std::is_sorted(realRows.begin(), realRows.end()))
        std::sort(realRows.begin(), realRows.end());
    // Duplicates are dropped so that a row cannot be taken twice.
    realRows.erase(std::unique(realRows.begin(), realRows.end()), realRows.end());
    std::vector<int> displayed;
    std::vector<int> reals;
    displayed.reserve(realRows.size());
    reals.reserve(realRows.size());
    // Because realRows is ascending, this counter only moves forward: one walk over the hidden
    // list for the whole set.
    size_t hiddenBelow = 0; // hidden rows with a lower real index
    for (int r : realRows) {
        if (r < 0)
            continue;
        while (hiddenBelow < m_hiddenRows.size() && m_hiddenRows[hiddenBelow].Idx < r)
            ++hiddenBelow;
        if (hiddenBelow < m_hiddenRows.size() && m_hiddenRows[hiddenBelow].Idx == r)
            continue; // hidden already
        // d is the row's current displayed index; rows past the displayed count are skipped.
        const int d = r - static_cast<int>(hiddenBelow);
        if (d >= RowCount())
            continue;
        displayed.push_back(d);
        reals.push_back(r);
    }
    if (displayed.empty())
        return;
    // Any edit ends only once some row is certain to leave.
    EndEdit();
    // Vertical blocks cannot stay whole around a row that leaves the grid.
    if (HasCellProps() && MayHoldRowBlocks()) {
        // Each leaving row adds its top and bottom edge, and a shared edge is written once. For
        // example, displayed {2, 3, 7} with 10 rows gives edges {2, 3, 4, 7, 8, 10}.
        std::vector<int> edges;
        edges.reserve(2 * displayed.size() + 1);
        for (int d : displayed) {
            if (edges.empty() || edges.back() != d)
                edges.push_back(d);
            edges.push_back(d + 1);
        }
        // Rows cut off by a lower count keep their place.
        edges.push_back(RowCount());
        SplitAcrossRows(edges);
    }
    // Heights are read while the rows are still in the layout, so that the hidden entries can keep
    // them.
    const std::vector<int> heights = Layout().Rows.Sizes(displayed);
    m_ext.SetRowsControlsVisible(reals, false);
    // Without properties the store holds no object, nor do the rows leaving.
    if (HasCellProps())
        m_hiddenObjects = true;

    // The rows keep their real indexes: a list of node rows that held
    // before still does after.
    const bool nodeRowsKept = NodeRowsKept();
    Store().TakeRowSetInto(displayed, m_movingRows);
    // Merge the new items into the ordered hidden rows, in place from the
    // back: the hidden rows below the first one leaving stay where they are.
    const auto oldHidden = static_cast<std::ptrdiff_t>(m_hiddenRows.size());
    // Merges from the back into the grown list. For example, hidden {1, 6} plus reals {3, 8} gives
    // {1, 3, 6, 8}, and positions {1, 3} record where the new entries went. The loop stops once
    // every new entry is placed; the older entries left below are already in place.
    m_hiddenRows.resize(m_hiddenRows.size() + reals.size());
    std::vector<int> positions(reals.size());
    std::ptrdiff_t a = oldHidden - 1;
    auto w = static_cast<std::ptrdiff_t>(m_hiddenRows.size()) - 1;
    for (auto b = static_cast<std::ptrdiff_t>(reals.size()) - 1; b >= 0; --w) {
        if (a >= 0 && m_hiddenRows[a].Idx > reals[b]) {
            m_hiddenRows[w] = m_hiddenRows[a--];
        } else {
            positions[b] = static_cast<int>(w);
            // A node-hidden row gets level -1. A non-node row hidden with a negative level gets
            // the last flag set, the one UnHideRowList reads as User.
            m_hiddenRows[w] = THiddenRow{reals[b], heights[b], node ? -1 : level, node, !node && level < 0};
            --b;
        }
    }
    // The hidden store is sized to the full column count before the rows are put in.
    m_hiddenStore.SetColCount(TotalColCount());
    // Each taken row lands at its entry's index in the merged list, so hidden-store row k matches
    // m_hiddenRows[k].
    m_hiddenStore.PutRowSetFrom(positions, m_movingRows);
    if (nodeRowsKept)
        m_nodeRowsStamp = NodeRowsStamp();

    // The layout loses the rows last, after the store and the hidden list agree.
    m_layoutRw.Rows.RemoveSet(displayed);
    m_ext.CountsChanged();
}

// Items are indexes into m_hiddenRows, not row numbers, and must lie within the list.
void TExtGridCells::ShowHiddenItems(std::vector<int> items)
{
    // The whole set at once, as HideRealRows.
    if (!std::is_sorted(items.begin(), items.end()))
        std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    if (items.empty())
        return;
    EndEdit();
    std::vector<THiddenRow> returning;
    returning.reserve(items.size());
    // The entries are copied before the list closes up over them.
    for (int k : items)
        returning.push_back(m_hiddenRows[k]);
    // Properties coming back make the grid hold properties again (a clear
    // of the whole grid may have reset the flag meanwhile).
    if (!HasCellProps() && m_hiddenObjects &&
        std::any_of(items.begin(), items.end(), [this](int k) { return m_hiddenStore.RowHasObject(k); }))
        NoteCellPropsCreated();
    // As in HideRealRows, the real indexes stay: a list of node rows that
    // held before still does after (unless the splits below write objects).
    const bool nodeRowsKept = NodeRowsKept();
    // The rows leave the hidden store before the list is compacted; both remove the same sorted
    // set, so they stay aligned.
    m_hiddenStore.TakeRowSetInto(items, m_movingRows);
    if (nodeRowsKept)
        m_nodeRowsStamp = NodeRowsStamp();
    // The rows still hidden close up in place from the first one leaving.
    size_t kept = static_cast<size_t>(items.front());
    for (size_t k = kept, i = 0; k < m_hiddenRows.size(); ++k) {
        if (i < items.size() && items[i] == static_cast<int>(k))
            ++i;
        else
            m_hiddenRows[kept++] = m_hiddenRows[k];
    }
    m_hiddenRows.resize(kept);
    // With no hidden rows left, no hidden objects remain either.
    if (m_hiddenRows.empty())
        m_hiddenObjects = false;

    // Final displayed positions, ascending with the real indexes: each real
    // index less the rows still hidden below it. The heights and the real
    // rows in the same pass.
    const size_t count = returning.size();
    std::vector<int> positions(count);
    std::vector<int> heights(count);
    std::vector<int> realRows(count);
    size_t stillHidden = 0;
    for (size_t i = 0; i < count; ++i) {
        const THiddenRow &h = returning[i];
        while (stillHidden < m_hiddenRows.size() && m_hiddenRows[stillHidden].Idx < h.Idx)
            ++stillHidden;
        // A returning row goes at its real index less the rows still hidden below it. It is
        // clamped to RowCount()+i so that a row whose real index lies beyond the current rows is
        // appended at the end. For example, hidden {2, 5, 6} with items {0, 2} (real 2 and 6)
        // leaves {5} hidden, giving positions 2 and 5.
        int p = std::min(h.Idx - static_cast<int>(stillHidden), RowCount() + static_cast<int>(i));
        // Clamping could make two rows equal, so each position is kept strictly above the one
        // before.
        if (i > 0)
            p = std::max(p, positions[i - 1] + 1);
        positions[i] = p;
        heights[i] = h.Height;
        realRows[i] = h.Idx;
    }
    if (HasCellProps() && MayHoldRowBlocks()) {
        std::vector<int> edges;
        edges.reserve(positions.size());
        // positions[i] - i is where row i enters the grid as it is before any insert. For example,
        // positions {2, 5} split at 2 and 4.
        for (size_t i = 0; i < positions.size(); ++i)
            edges.push_back(positions[i] - static_cast<int>(i));
        SplitAcrossRows(edges);
    }
    // Checked again because the splits above may have written objects into the store.
    const bool splitsKept = NodeRowsKept();
    Store().PutRowSetFrom(positions, m_movingRows);
    if (splitsKept)
        m_nodeRowsStamp = NodeRowsStamp();
    // The layout gets the rows back with their stored heights, in ascending order.
    m_layoutRw.Rows.InsertSet(positions, heights);
    m_ext.SetRowsControlsVisible(realRows, true);
    m_ext.CountsChanged();
}

void TExtGridCells::HideRows(int fromRow, int toRow)
{
    std::vector<int> rows;
    // Walks real rows from fromRow to toRow, skipping those already hidden.
    for (int r = std::max(fromRow, 0); r <= toRow && r < AllRowCount(); ++r)
        if (!IsHiddenRow(r))
            rows.push_back(r);
    if (rows.empty())
        return;
    // Read before hiding: the first row's displayed index, and the current row and top row for
    // RestoreCurrentRow.
    const int first = DisplRowIndex(rows.front());
    const int count = static_cast<int>(rows.size());
    const int row = m_ext.Row();
    const int top = m_ext.TopRow();
    HideRealRows(rows, -1);
    RestoreCurrentRow(row, top);
    // Covers from the first hidden row through count rows after it, in the displayed rows after
    // hiding.
    NotifyCellsChanged(TRect(0, first, ColCount() - 1, first + count));
    m_ext.CellControlsUpdate();
}

void TExtGridCells::HideRowsEx(int fromRow, int toRow)
{
    // Does nothing when the first row is hidden already, even if later rows in the range are not.
    if (IsHiddenRow(fromRow))
        return;
    HideRows(fromRow, toRow);
}

void TExtGridCells::HideRowList(const TIntList &rows)
{
    std::vector<int> reals;
    reals.reserve(static_cast<size_t>(rows.Count()));
    // Rows listed ascending (what a filter hands in) map to real rows in
    // one walk beside the hidden rows; from the first one out of order on,
    // each is looked up on its own.
    size_t hiddenBelow = 0;
    int previous = -1;
    bool ascending = true;
    for (int i = 0; i < rows.Count(); ++i) {
        // Rows are displayed indexes; those outside the displayed rows are skipped.
        const int d = rows[i];
        if (d < 0 || d >= RowCount())
            continue;
        ascending = ascending && d > previous;
        previous = d;
        if (!ascending) {
            reals.push_back(RealRowIndex(d));
            continue;
        }
        // While the input ascends, this counter only moves forward and gives the same answer as
        // RealRowIndex. For example, hidden {2, 3, 7} and rows {0, 2} map to real rows {0, 4}.
        while (hiddenBelow < m_hiddenRows.size() &&
               m_hiddenRows[hiddenBelow].Idx - static_cast<int>(hiddenBelow) <= d)
            ++hiddenBelow;
        reals.push_back(d + static_cast<int>(hiddenBelow));
    }
    // Each list is hidden at the current filter level, and the level then goes up by one.
    // UnHideRowList undoes the latest level, FFilterLevel-1.
    const int level = FFilterLevel;
    ++FFilterLevel;
    HideRealRows(reals, level);
    m_ext.CellControlsUpdate();
}

void TExtGridCells::UnHideRowList()
{
    // If the current row or column is past the shown area, the current cell goes to the first
    // non-fixed cell.
    if (m_ext.Row() >= RowCount() || m_ext.Col() >= ColCount())
        m_ext.MoveColRow(FixedCols(), FixedRows());
    // Rows of the level that a contracted node hides as well stay hidden,
    // by the node now.
    std::vector<int> items;
    for (int k = 0; k < NumHiddenRows(); ++k) {
        THiddenRow &h = m_hiddenRows[k];
        // Only entries of the latest filter level are touched.
        if (h.Level < 0 || h.Level != FFilterLevel - 1)
            continue;
        h.Level = -1;
        // An entry that is also a node row or user-hidden loses its filter level but stays hidden.
        if (!h.Node && !h.User)
            items.push_back(k);
    }
    ShowHiddenItems(items);
    m_ext.CellControlsUpdate();
}

void TExtGridCells::UnHideRows(int fromRow, int toRow)
{
    // Does nothing unless fromRow is itself hidden.
    if (!IsHiddenRow(fromRow))
        return;
    std::vector<int> items;
    // Takes every hidden entry from fromRow up to real row toRow, hidden rows only.
    for (int k = HiddenRowsBelow(fromRow); k < NumHiddenRows() && m_hiddenRows[k].Idx <= toRow; ++k)
        items.push_back(k);
    // Taken before the rows come back, as the displayed index where they reappear.
    const int first = DisplRowIndex(fromRow);
    ShowHiddenItems(items);
    NotifyCellsChanged(TRect(0, first, ColCount() - 1, first + static_cast<int>(items.size())));
    m_ext.CellControlsUpdate();
}

void TExtGridCells::UnHideRowsAll()
{
    if (m_hiddenRows.empty())
        return;
    std::vector<int> items(m_hiddenRows.size());
    for (int k = 0; k < NumHiddenRows(); ++k)
        items[k] = k;
    // The first hidden row is where the displayed rows start to change.
    const int first = DisplRowIndex(m_hiddenRows.front().Idx);
    ShowHiddenItems(items);
    NotifyCellsChanged(TRect(0, first, ColCount() - 1, RowCount() - 1));
    m_ext.CellControlsUpdate();
}

// --- Cell views ---

QString TExtGridCells::AllCells(int col, int realRow) const
{
    if (col < 0 || realRow < 0)
        return QString();
    // A hidden row's text comes from the hidden store at its list slot, and the host may rewrite
    // it for display. A shown row goes through GetCellEx at its displayed index.
    const int k = HiddenRowsBelow(realRow);
    if (k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow) {
        QString text = m_hiddenStore.Text(col, k);
        m_ext.GetHiddenRowDisplText(col, realRow, text);
        return text;
    }
    return GetCellEx(col, DisplRowIndex(realRow));
}

void TExtGridCells::SetAllCells(int col, int realRow, const QString &value)
{
    if (col < 0 || realRow < 0)
        return;
    const int k = HiddenRowsBelow(realRow);
    if (k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow) {
        // Writes to a hidden row go straight into the hidden store.
        m_hiddenStore.SetText(col, k, value);
        return;
    }
    SetCellEx(col, DisplRowIndex(realRow), value);
}

QString TExtGridCells::AllGridCells(int col, int realRow) const
{
    if (col < 0 || realRow < 0)
        return QString();
    const int k = HiddenRowsBelow(realRow);
    // The raw text, without the host's display hook that AllCells applies.
    if (k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow)
        return m_hiddenStore.Text(col, k);
    return GetGridCell(col, DisplRowIndex(realRow));
}

void TExtGridCells::SetAllGridCells(int col, int realRow, const QString &value)
{
    if (col < 0 || realRow < 0)
        return;
    const int k = HiddenRowsBelow(realRow);
    if (k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow)
        m_hiddenStore.SetText(col, k, value);
    else
        SetGridCell(col, DisplRowIndex(realRow), value);
}

TCellProperties *TExtGridCells::AllCellProperties(int col, int realRow) const
{
    if (col < 0 || realRow < 0)
        return nullptr;
    const int k = HiddenRowsBelow(realRow);
    if (k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow)
        return AsCellProperties(m_hiddenStore.Object(col, k));
    return CellPropertiesOrNull(col, DisplRowIndex(realRow));
}

TCellProperties *TExtGridCells::EnsureAllProps(int col, int realRow)
{
    if (TCellProperties *props = AllCellProperties(col, realRow))
        return props;
    const int k = HiddenRowsBelow(realRow);
    if (k < NumHiddenRows() && m_hiddenRows[k].Idx == realRow) {
        // No properties are made for a column past the total, or for a hidden cell that already
        // holds an object that is not a TCellProperties.
        if (col >= TotalColCount() || m_hiddenStore.Object(col, k))
            return nullptr;
        // New properties for a hidden row record its real row.
        auto *props = new TCellProperties(this, col, realRow);
        m_hiddenStore.SetObject(col, k, props);
        // Marks that the hidden store now holds an object, which ShowHiddenItems checks.
        m_hiddenObjects = true;
        return props;
    }
    return GetCellProperties(col, DisplRowIndex(realRow));
}

quintptr TExtGridCells::AllObjects(int col, int realRow) const
{
    if (IsHiddenRow(realRow)) {
        const TCellProperties *props = AllCellProperties(col, realRow);
        // A hidden row without properties reads as object 0.
        return props ? props->CellObject() : 0;
    }
    return GetObjectEx(col, DisplRowIndex(realRow));
}

void TExtGridCells::SetAllObjects(int col, int realRow, quintptr object)
{
    if (col < 0 || realRow < 0)
        return;
    if (IsHiddenRow(realRow)) {
        // Properties are created on demand for a hidden cell; if none can be made, the value is
        // dropped.
        if (TCellProperties *props = EnsureAllProps(col, realRow))
            props->SetCellObject(object);
        return;
    }
    SetObjectEx(col, DisplRowIndex(realRow), object);
}

// --- Attributes ---

void TExtGridCells::RepaintDisplayed(int col, int row)
{
    // Nothing is painted while updates are locked. The column is turned into its displayed index;
    // the row is passed as given.
    if (!LockUpdate())
        m_ext.RepaintCell(DisplColIndex(col), row);
}

template <typename T>
void TExtGridCells::SetAttribute(int col, int row, void (TCellProperties::*setter)(T), T value)
{
    // GetCellProperties may create the properties; when it gives none, nothing is set or painted.
    TCellProperties *props = GetCellProperties(col, row);
    if (!props)
        return;
    (props->*setter)(value);
    RepaintDisplayed(col, row);
}

TColor TExtGridCells::Colors(int col, int row) const
{
    const TCellProperties *p = CellPropertiesOrNull(col, row);
    // Without properties the brush colour reads as clNone.
    return p && HasCellProperties(col, row) ? p->BrushColor() : platform::clNone;
}

void TExtGridCells::SetColors(int col, int row, TColor value) { SetAttribute<TColor>(col, row, &TCellProperties::SetBrushColor, value); }

TColor TExtGridCells::ColorsTo(int col, int row) const
{
    // The getters below share one pattern: a cell without properties reads as the default (clNone,
    // GradientVertical, not read-only, size 0, empty name, left aligned).
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->BrushColorTo() : platform::clNone;
}

void TExtGridCells::SetColorsTo(int col, int row, TColor value) { SetAttribute<TColor>(col, row, &TCellProperties::SetBrushColorTo, value); }

TCellGradientDirection TExtGridCells::Gradients(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->GradientDirection() : GradientVertical;
}

void TExtGridCells::SetGradients(int col, int row, TCellGradientDirection value)
{
    SetAttribute<TCellGradientDirection>(col, row, &TCellProperties::SetGradientDirection, value);
}

bool TExtGridCells::ReadOnly(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p && p->ReadOnly();
}

void TExtGridCells::SetReadOnly(int col, int row, bool value) { SetAttribute<bool>(col, row, &TCellProperties::SetReadOnly, value); }

bool TExtGridCells::WordWraps(int col, int row)
{
    // Unlike the other getters this one uses GetCellProperties, which may create properties.
    // Without properties it falls back to the grid-wide WordWrap.
    const TCellProperties *p = GetCellProperties(col, row);
    return p ? p->WordWrap() : WordWrap();
}

void TExtGridCells::SetWordWraps(int col, int row, bool value) { SetAttribute<bool>(col, row, &TCellProperties::SetWordWrap, value); }

TColor TExtGridCells::FontColors(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->FontColor() : platform::clNone;
}

void TExtGridCells::SetFontColors(int col, int row, TColor value) { SetAttribute<TColor>(col, row, &TCellProperties::SetFontColor, value); }

platform::TFontStyles TExtGridCells::FontStyles(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->FontStyle() : 0;
}

void TExtGridCells::SetFontStyles(int col, int row, platform::TFontStyles value)
{
    SetAttribute<platform::TFontStyles>(col, row, &TCellProperties::SetFontStyle, value);
}

int TExtGridCells::FontSizes(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->FontSize() : 0;
}

void TExtGridCells::SetFontSizes(int col, int row, int value) { SetAttribute<int>(col, row, &TCellProperties::SetFontSize, value); }

QString TExtGridCells::FontNames(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->FontName() : QString();
}

void TExtGridCells::SetFontNames(int col, int row, const QString &value)
{
    TCellProperties *props = GetCellProperties(col, row);
    if (!props)
        return;
    props->SetFontName(value);
    RepaintDisplayed(col, row);
}

platform::TAlignment TExtGridCells::Alignments(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->Alignment() : platform::taLeftJustify;
}

void TExtGridCells::SetAlignments(int col, int row, platform::TAlignment value)
{
    SetAttribute<platform::TAlignment>(col, row, &TCellProperties::SetAlignment, value);
}

bool TExtGridCells::PropertiesHoldNothing(const TCellProperties &p) const
{
    // True only when every field equals its default; an empty cell reads the same with or without
    // these properties. Word wrap is compared with the grid's own setting.
    return !p.GraphicObject() && p.CellObject() == 0 && !p.Control() && p.IsBaseCell() && p.CellSpanX() == -1
        && p.CellSpanY() == -1 && p.NodeLevel() == 0 && p.CalcType() == acNONE && !p.CalcObject()
        && p.BrushColor() == platform::clNone && p.BrushColorTo() == platform::clNone && p.FontColor() == platform::clNone
        && p.FontSize() == 0 && p.FontName().isEmpty() && p.FontStyle() == 0 && !p.ReadOnly()
        && p.Alignment() == platform::taLeftJustify && p.VAlignment() == vtaTop && p.Editor() == edNormal
        && p.BorderWidth() == 0 && p.BorderColor() == 0 && p.GradientDirection() == GradientVertical
        && p.BrushStyle() == platform::bsSolid && p.WordWrap() == WordWrap();
}

void TExtGridCells::SetRowColour(int row, TColor value, void (TCellProperties::*setter)(TColor))
{
    // Starts after the fixed columns. A colour other than clNone creates properties where needed;
    // clNone never creates any, it only clears.
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (value != platform::clNone) {
            if (TCellProperties *p = GetCellProperties(c, row))
                (p->*setter)(value);
            continue;
        }
        TCellProperties *p = HasCellProperties(c, row) ? CellPropertiesOrNull(c, row) : nullptr;
        if (!p)
            continue;
        (p->*setter)(platform::clNone);
        // Properties that now hold nothing else go; anything else they hold
        // (objects, check boxes, merge data) keeps them.
        if (PropertiesHoldNothing(*p))
            FreeCellProperties(c, row);
    }
    m_ext.RepaintRow(row);
}

void TExtGridCells::SetRowColor(int row, TColor value) { SetRowColour(row, value, &TCellProperties::SetBrushColor); }

void TExtGridCells::SetRowColorTo(int row, TColor value) { SetRowColour(row, value, &TCellProperties::SetBrushColorTo); }

void TExtGridCells::SetRowFontColor(int row, TColor value) { SetRowColour(row, value, &TCellProperties::SetFontColor); }

// --- Cell graphics ---

TCellGraphic *TExtGridCells::CellGraphicOf(int col, int row) const
{
    // Yields null when the cell has no properties or when its graphic object is not a
    // TCellGraphic.
    if (!HasCellProperties(col, row))
        return nullptr;
    return dynamic_cast<TCellGraphic *>(CellPropertiesOrNull(col, row)->GraphicObject());
}

TCellType TExtGridCells::CellTypeOf(int col, int row) const
{
    if (col < 0 || row < 0)
        return ctEmpty;
    // Negative indexes read as ctEmpty without a lookup.
    const TCellGraphic *graphic = CellGraphicOf(col, row);
    return graphic ? graphic->CellType() : ctEmpty;
}

TCellGraphic *TExtGridCells::CreateCellGraphic(int col, int row)
{
    // Any existing graphic is freed first, so a cell holds at most one.
    FreeCellGraphic(col, row);
    TCellProperties *props = GetCellProperties(col, row);
    if (!props)
        return nullptr;
    auto *graphic = new TCellGraphic;
    props->SetGraphicObject(graphic);
    if (DisplColIndex(col) != col)
        m_ext.RepaintCell(DisplColIndex(col), row);
    return graphic;
}

bool TExtGridCells::FreeCellGraphic(int col, int row)
{
    TCellGraphic *graphic = CellGraphicOf(col, row);
    if (!graphic)
        return false;
    // The graphic is detached before it can be deleted.
    CellPropertiesOrNull(col, row)->SetGraphicObject(nullptr);
    // The shared row and virtual check boxes belong to the grid.
    if (graphic->CellType() != ctVirtCheckBox && graphic->CellType() != ctRowCheckBox)
        delete graphic;
    // Skipped during destruction, when the host may be gone.
    if (!Destroying())
        m_ext.RepaintCell(DisplColIndex(col), row);
    return true;
}

bool TExtGridCells::RemoveCellGraphicOfType(int col, int row, TCellType type)
{
    // The type is read through the host, so a host override of GetCellType decides.
    if (m_ext.GetCellType(col, row) != type)
        return false;
    return FreeCellGraphic(col, row);
}

// --- Flags ---

bool TExtGridCells::GetRowSelect(int row)
{
    // In persistent mode row is a real index; otherwise it is displayed and is mapped to real
    // below. Out-of-range rows throw only outside persistent mode.
    const bool persistent = m_mouseActions.RowSelectPersistent();
    if (!persistent && (row < 0 || row >= AllRowCount()))
        throw EExtGridError(QStringLiteral("Invalid row %1 accessed").arg(row));
    if (m_mouseActions.DisjunctRowSelect()) {
        const int real = persistent ? row : RealRowIndex(row);
        if (real < 0)
            return false;
        // The flags grow on demand, so an index never touched reads false.
        if (static_cast<int>(m_rowSelect.size()) <= real)
            m_rowSelect.resize(static_cast<size_t>(real) + 1, 0);
        return m_rowSelect[real] != 0;
    }
    const TRect sel = m_ext.Selection();
    // Without disjunct selection a row is selected when it lies within the selection's row span,
    // in either order of Top and Bottom.
    return row >= std::min(sel.Top, sel.Bottom) && row <= std::max(sel.Top, sel.Bottom);
}

void TExtGridCells::SetRowSelect(int row, bool value)
{
    // Negative rows always throw. Rows at or past AllRowCount() throw only when the grid has
    // non-fixed rows.
    if (row < 0 || (row >= AllRowCount() && RowCount() > FixedRows()))
        throw EExtGridError(QStringLiteral("Invalid row accessed"));
    const bool persistent = m_mouseActions.RowSelectPersistent();
    const int real = persistent ? row : RealRowIndex(row);
    const bool stored = real < static_cast<int>(m_rowSelect.size()) && m_rowSelect[real];
    bool allow = true;
    // The handler is asked only when the flag would change or has never been stored; it may veto
    // by clearing allow.
    if (real >= static_cast<int>(m_rowSelect.size()) || stored != value)
        m_ext.OnRowDisjunctSelect(row, value, allow);
    if (!allow)
        return;
    if (static_cast<int>(m_rowSelect.size()) <= real)
        m_rowSelect.resize(static_cast<size_t>(real) + 1, 0);
    // Repaints need the displayed index: persistent rows are mapped to it, other rows already are
    // displayed.
    const int displayed = persistent ? DisplRowIndex(row) : row;
    if (value) {
        if (!stored)
            m_ext.RepaintRow(displayed);
        m_rowSelect[real] = 1;
        // m_selectedRows keeps real rows in the order they were selected, with no duplicates and
        // no fixed rows.
        if (row >= FixedRows() && std::find(m_selectedRows.begin(), m_selectedRows.end(), real) == m_selectedRows.end())
            m_selectedRows.push_back(real);
    } else {
        if (stored)
            m_ext.RepaintRow(displayed);
        m_rowSelect[real] = 0;
        m_selectedRows.erase(std::remove(m_selectedRows.begin(), m_selectedRows.end(), real), m_selectedRows.end());
    }
    m_ext.OnRowDisjunctSelected(row);
}

bool TExtGridCells::GetColSelect(int col)
{
    // Only shown columns are accepted, and the flag array grows on demand.
    if (col < 0 || col >= ColCount())
        throw EExtGridError(QStringLiteral("Invalid column accessed"));
    if (static_cast<int>(m_colSelect.size()) <= col)
        m_colSelect.resize(static_cast<size_t>(col) + 1, 0);
    return m_colSelect[col] != 0;
}

void TExtGridCells::SetColSelect(int col, bool value)
{
    if (col < 0 || col >= ColCount())
        throw EExtGridError(QStringLiteral("Invalid column accessed"));
    if (static_cast<int>(m_colSelect.size()) <= col)
        m_colSelect.resize(static_cast<size_t>(col) + 1, 0);
    // Repaints only when the flag actually changes.
    if ((m_colSelect[col] != 0) != value)
        m_ext.RepaintCol(col);
    m_colSelect[col] = value ? 1 : 0;
}

void TExtGridCells::ClearRowSelect()
{
    for (int r = 0; r < static_cast<int>(m_rowSelect.size()); ++r) {
        if (!m_rowSelect[r])
            continue;
        m_rowSelect[r] = 0;
        // Flags of hidden rows are cleared without a repaint.
        if (!IsHiddenRow(r))
            m_ext.RepaintRow(DisplRowIndex(r));
    }
    m_selectedRows.clear();
}

void TExtGridCells::ClearColSelect()
{
    for (int c = 0; c < static_cast<int>(m_colSelect.size()); ++c) {
        if (!m_colSelect[c])
            continue;
        m_colSelect[c] = 0;
        m_ext.RepaintCol(c);
    }
}

int TExtGridCells::RowSelectCount() const
{
    if (m_mouseActions.DisjunctRowSelect()) {
        // Flags past AllRowCount(), left over after the row count fell, are not counted.
        const int n = std::min(AllRowCount(), static_cast<int>(m_rowSelect.size()));
        return static_cast<int>(std::count_if(m_rowSelect.begin(), m_rowSelect.begin() + n, [](quint8 f) { return f != 0; }));
    }
    const TRect sel = m_ext.Selection();
    // Without disjunct selection the count is the selection's row span; Top and Bottom may come in
    // either order.
    return std::abs(sel.Bottom - sel.Top) + 1;
}

int TExtGridCells::ColSelectCount() const
{
    if (m_mouseActions.DisjunctColSelect())
        return static_cast<int>(std::count_if(m_colSelect.begin(), m_colSelect.end(), [](quint8 f) { return f != 0; }));
    const TRect sel = m_ext.Selection();
    return sel.Right - sel.Left + 1;
}

void TExtGridCells::SelectRows(int rowIndex, int count)
{
    // The count is cut to the rows from rowIndex to the end.
    count = std::min(count, RowCount() - rowIndex);
    if (!m_mouseActions.DisjunctRowSelect()) {
        m_ext.SetSelection(TRect(FixedCols(), rowIndex, ColCount() - 1, rowIndex + count - 1));
    } else {
        for (int r = rowIndex; r < rowIndex + count; ++r) {
            // In persistent mode SetRowSelect takes real rows, so the displayed row is mapped
            // first.
            const int row = m_mouseActions.RowSelectPersistent() ? RealRowIndex(r) : r;
            if (row < RowCount())
                SetRowSelect(row, true);
        }
    }
    // Cleared after the selection change.
    FSelChange = false;
}

void TExtGridCells::UnSelectRows(int rowIndex, int count)
{
    if (m_mouseActions.DisjunctRowSelect()) {
        count = std::min(count, RowCount() - rowIndex);
        for (int r = rowIndex; r < rowIndex + count; ++r) {
            const int row = m_mouseActions.RowSelectPersistent() ? RealRowIndex(r) : r;
            if (row < RowCount())
                SetRowSelect(row, false);
        }
    }
    FSelChange = false;
}

bool TExtGridCells::GetRowModified(int row) const
{
    // Flags are kept by real row; rows never set read false.
    return row >= 0 && row < static_cast<int>(m_modifiedRows.size()) && m_modifiedRows[row] != 0;
}

void TExtGridCells::SetRowModified(int row, bool value)
{
    if (row < 0)
        return;
    if (static_cast<int>(m_modifiedRows.size()) <= row)
        m_modifiedRows.resize(static_cast<size_t>(row) + 1, 0);
    m_modifiedRows[row] = value ? 1 : 0;
    // Only a shown row is repainted, at its displayed index, in column 0.
    if (!IsHiddenRow(row))
        m_ext.RepaintCell(0, DisplRowIndex(row));
}

void TExtGridCells::PermuteRowModified(int first, const std::vector<int> &order)
{
    // order[i] is the displayed row whose flag moves to displayed row first + i.
    const int n = static_cast<int>(order.size());
    // When no flag exists at or past first, there is nothing to move.
    if (first < 0 || RealRowIndex(first) >= static_cast<int>(m_modifiedRows.size()))
        return; // no flag set at or past First: nothing moves
    std::vector<quint8> moved(static_cast<size_t>(n));
    // With nothing hidden, displayed and real rows are the same. Every flag is read before any is
    // written, so an overlapping permutation reads no overwritten value. For example, first 2 and
    // order {3, 2} swap the flags of rows 2 and 3.
    if (m_hiddenRows.empty()) {
        for (int i = 0; i < n; ++i)
            moved[static_cast<size_t>(i)] = GetRowModified(order[static_cast<size_t>(i)]) ? 1 : 0;
        if (static_cast<int>(m_modifiedRows.size()) < first + n)
            m_modifiedRows.resize(static_cast<size_t>(first + n), 0);
        std::copy(moved.begin(), moved.end(), m_modifiedRows.begin() + first);
        return;
    }
    // The flags are kept by real row, the order is by displayed row: the
    // hidden rows between keep theirs.
    for (int i = 0; i < n; ++i)
        moved[static_cast<size_t>(i)] = GetRowModified(RealRowIndex(order[static_cast<size_t>(i)])) ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const int real = RealRowIndex(first + i);
        // Writes only when the new or the old flag is set, so clear flags never grow the array.
        if (moved[static_cast<size_t>(i)] || GetRowModified(real)) {
            if (static_cast<int>(m_modifiedRows.size()) <= real)
                m_modifiedRows.resize(static_cast<size_t>(real) + 1, 0);
            m_modifiedRows[static_cast<size_t>(real)] = moved[static_cast<size_t>(i)];
        }
    }
}

int TExtGridCells::ModifiedRowCount() const
{
    return static_cast<int>(std::count_if(m_modifiedRows.begin(), m_modifiedRows.end(), [](quint8 f) { return f != 0; }));
}

bool TExtGridCells::GetRowEnabled(int row) const
{
    // Takes a displayed row; rows with no stored flag are enabled.
    const int real = RealRowIndex(row);
    return real < 0 || real >= static_cast<int>(m_disabledRows.size()) || m_disabledRows[real] == 0;
}

void TExtGridCells::SetRowEnabled(int row, bool value)
{
    if (row < 0)
        return;
    // If the current row is the one changed, the cursor first moves to the first other enabled
    // non-fixed row. This happens whether the row is being enabled or disabled.
    if (row == m_ext.Row()) {
        for (int r = FixedRows(); r < RowCount(); ++r) {
            if (r != row && GetRowEnabled(r)) {
                m_ext.SetRow(r);
                break;
            }
        }
    }
    // Turned on at the first use, so row enabling is only honoured once a row has been set.
    FUseEnabledRows = true;
    const int real = RealRowIndex(row);
    if (static_cast<int>(m_disabledRows.size()) <= real)
        m_disabledRows.resize(static_cast<size_t>(real) + 1, 0);
    m_disabledRows[real] = value ? 0 : 1;
    m_ext.RepaintRow(row);
}

// --- Update lock ---

void TExtGridCells::BeginUpdate()
{
    ++FUpdateCount;
    // Only the first call while visible turns redraw off; m_redrawOff keeps later calls from doing
    // it again.
    if (m_ext.IsVisible() && !m_redrawOff) {
        m_ext.SetRedraw(false);
        m_redrawOff = true;
    }
}

void TExtGridCells::EndUpdate()
{
    // The count never goes below zero, so an extra EndUpdate does no harm.
    if (FUpdateCount > 0)
        --FUpdateCount;
    // Nested calls return here; only the outermost call repaints, and not during destruction.
    if (FUpdateCount != 0 || Destroying())
        return;
    FSelChange = false;
    if (m_redrawOff) {
        m_ext.SetRedraw(true);
        m_redrawOff = false;
    }
    if (m_ext.IsVisible()) {
        m_ext.Invalidate();
        m_ext.DrawBorder();
    }
}

// --- Notification ---

void TExtGridCells::NotifyCellsChangedDefault(const TRect &R)
{
    // The host is told before the notifiers.
    m_ext.CellsChanged(R);
    // A notifier may unregister itself (or another) while being told.
    const std::vector<TGridChangeNotifier *> notifiers = m_notifiers;
    for (TGridChangeNotifier *n : notifiers)
        if (std::find(m_notifiers.begin(), m_notifiers.end(), n) != m_notifiers.end())
            n->CellsChanged(R);
    // The footer is recalculated after every notifier has been told.
    m_ext.CalcFooter(-1);
}

void TExtGridCells::RegisterNotifier(TGridChangeNotifier *notifier)
{
    // Null and already registered notifiers are ignored.
    if (notifier && std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end())
        m_notifiers.push_back(notifier);
}

void TExtGridCells::UnRegisterNotifier(TGridChangeNotifier *notifier)
{
    // Removes every copy; a notifier that is not registered is ignored.
    m_notifiers.erase(std::remove(m_notifiers.begin(), m_notifiers.end(), notifier), m_notifiers.end());
}

void TExtGridCells::CalcFooterCells(int col)
{
    // Works only for a visible footer in fixed-last-row style with calculation on, on a grid that
    // has rows.
    if (!m_floatingFooter.Visible() || m_floatingFooter.FooterStyle() != fsFixedLastRow
        || !m_floatingFooter.EnableCalculation() || RowCount() == 0)
        return;
    const int last = RowCount() - 1;
    // With hidden rows included, the range grows by their count. For example, 12 rows, 1 fixed and
    // 3 hidden give fromRow 1 and toRow 13, and acCOUNT writes 12-1-1+3 = 13.
    const int hidden = m_floatingFooter.CalculateHiddenRows() ? NumHiddenRows() : 0;
    const int fromRow = FixedRows();
    const int toRow = RowCount() - 2 + hidden;
    // A negative col recalculates every column, otherwise just that one.
    const int firstCol = col < 0 ? 0 : col;
    const int lastCol = col < 0 ? AllColCount() - 1 : col;
    for (int c = firstCol; c <= lastCol; ++c) {
        const TCellProperties *props = HasCellProperties(c, last) ? CellPropertiesOrNull(c, last) : nullptr;
        if (!props)
            continue;
        // Without a statistics object, the calculated types leave their footer cell unchanged.
        IColumnStatistics *stats = m_statistics;
        switch (props->CalcType()) {
        case acNONE:
        case acSPREAD:
            break;
        case acCOUNT:
            SetInts(c, last, RowCount() - FixedRows() - 1 + hidden);
            break;
        case acCUSTOM: {
            QString value;
            bool assigned = false;
            // The host's handler goes first; the footer's own handler runs only if the host
            // assigned nothing. The value is written even if it stays empty.
            m_ext.OnCalcFooter(c, RowCount() - 1 + hidden, value, assigned);
            if (!assigned && m_floatingFooter.OnCalcFooter)
                m_floatingFooter.OnCalcFooter(&m_floatingFooter, c, RowCount() - 1 + hidden, value);
            SetCellEx(c, last, value);
            break;
        }
        case acSUM:
            if (stats)
                SetFloats(c, last, stats->ColumnSum(*this, c, fromRow, toRow));
            break;
        case acAVG:
            if (stats)
                SetFloats(c, last, stats->ColumnAvg(*this, c, fromRow, toRow));
            break;
        case acMIN:
            if (stats)
                SetFloats(c, last, stats->ColumnMin(*this, c, fromRow, toRow));
            break;
        case acMAX:
            if (stats)
                SetFloats(c, last, stats->ColumnMax(*this, c, fromRow, toRow));
            break;
        case acDISTINCT:
            if (stats)
                SetInts(c, last, qRound(stats->ColumnDistinct(*this, c, fromRow, toRow)));
            break;
        case acSTDDEV:
            if (stats)
                SetFloats(c, last, stats->ColumnStdDev(*this, c, fromRow, toRow));
            break;
        }
    }
}

// --- Checkers ---

int TExtGridCells::ReachableCellProperties() const
{
    int count = 0;
    auto visit = [&](int, int, TObject *object) {
        // Counts properties owned by this grid in both stores; a shared object is counted once for
        // each place it is stored.
        if (auto *p = dynamic_cast<TCellProperties *>(object); p && p->OwnerGrid() == this)
            ++count;
    };
    Store().ForEachObject(visit);
    m_hiddenStore.ForEachObject(visit);
    return count;
}

int TExtGridCells::ReachableCellGraphics() const
{
    int count = 0;
    auto visit = [&](int, int, TObject *object) {
        // Counts properties whose graphic object is a TCellGraphic, in both stores.
        if (auto *p = dynamic_cast<TCellProperties *>(object); p && dynamic_cast<TCellGraphic *>(p->GraphicObject()))
            ++count;
    };
    Store().ForEachObject(visit);
    m_hiddenStore.ForEachObject(visit);
    return count;
}

bool TExtGridCells::isConsistent() const { return ConsistencyError().isEmpty(); }

QString TExtGridCells::ConsistencyError() const
{
    // Returns the first failed check as a short description; an empty string means every check
    // passed.
    if (!TBaseGridCells::isConsistent())
        return QStringLiteral("cells or merged blocks");
    if (!m_hiddenStore.isConsistent())
        return QStringLiteral("hidden-row store");
    if (Layout().Rows.Count() != RowCount() || Layout().Cols.Count() != ColCount())
        return QStringLiteral("layout counts %1x%2 against %3x%4").arg(Layout().Cols.Count()).arg(Layout().Rows.Count()).arg(ColCount()).arg(RowCount());
    if (m_hiddenStore.RowCount() != NumHiddenRows() || m_hiddenStore.ColCount() != TotalColCount())
        return QStringLiteral("hidden-row store counts");
    for (int k = 0; k < NumHiddenRows(); ++k) {
        const THiddenRow &h = m_hiddenRows[k];
        // Hidden rows must be real rows within range, in strictly ascending order; the same holds
        // for hidden columns below.
        if (h.Idx < 0 || h.Idx >= AllRowCount() || (k > 0 && h.Idx <= m_hiddenRows[k - 1].Idx))
            return QStringLiteral("hidden row %1 at real row %2").arg(k).arg(h.Idx);
    }
    for (int k = 0; k < NumHiddenColumns(); ++k) {
        const THiddenCol &h = m_hiddenCols[k];
        if (h.Col < 0 || h.Col >= TotalColCount() || (k > 0 && h.Col <= m_hiddenCols[k - 1].Col))
            return QStringLiteral("hidden column %1 at real column %2").arg(k).arg(h.Col);
    }
    // Hidden rows: properties of this grid, each held once (here or in the
    // grid), horizontal blocks only and whole.
    QSet<const TObject *> inGrid;
    Store().ForEachObject([&](int, int, TObject *object) { inGrid.insert(object); });
    QString error;
    m_hiddenStore.ForEachObject([&](int c, int k, TObject *object) {
        if (!error.isEmpty())
            return;
        const auto *p = dynamic_cast<const TCellProperties *>(object);
        if (!p || p->OwnerGrid() != this || inGrid.contains(object)) {
            error = QStringLiteral("hidden cell %1,%2 holds a foreign or shared object").arg(c).arg(k);
            return;
        }
        // An unmerged cell needs no block checks.
        if (p->CellSpanX() == -1 && p->CellSpanY() == -1)
            return;
        if (!p->IsBaseCell()) {
            // A member cell's base lies CellSpanX columns to its left in the same hidden row; it
            // must be a base that reaches at least that far.
            const auto *base = dynamic_cast<const TCellProperties *>(m_hiddenStore.Object(c - p->CellSpanX(), k));
            if (p->CellSpanY() != 0 || p->CellSpanX() <= 0 || !base || !base->IsBaseCell() || base->CellSpanX() < p->CellSpanX())
                error = QStringLiteral("hidden cell %1,%2 in a broken block").arg(c).arg(k);
            return;
        }
        if (p->CellSpanY() != 0 || p->CellSpanX() < 0) {
            error = QStringLiteral("hidden cell %1,%2 bases a vertical block").arg(c).arg(k);
            return;
        }
        // The base must be followed by a member at each offset i up to its span, with span i.
        for (int i = 1; i <= p->CellSpanX(); ++i) {
            const auto *m = dynamic_cast<const TCellProperties *>(m_hiddenStore.Object(c + i, k));
            if (!m || m->IsBaseCell() || m->CellSpanX() != i || m->CellSpanY() != 0)
                error = QStringLiteral("hidden block at %1,%2 lacks a member").arg(c).arg(k);
        }
    });
    // Checked only when nothing else has failed.
    if (error.isEmpty() && FUpdateCount < 0)
        error = QStringLiteral("negative update count");
    return error;
}

void TExtGridCells::ExchangeCells(int col1, int row1, int col2, int row2)
{
    // The store never owns the objects: exchanging them frees nothing.
    const QString text = GetGridCell(col1, row1);
    platform::TObject *object = GetGridObject(col1, row1);
    SetGridCell(col1, row1, GetGridCell(col2, row2));
    SetGridObject(col1, row1, GetGridObject(col2, row2));
    SetGridCell(col2, row2, text);
    SetGridObject(col2, row2, object);
}

} // namespace grid
