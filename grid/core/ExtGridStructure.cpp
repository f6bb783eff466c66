// The structure operations of the cell model: inserting, removing, moving,
// clearing, trimming, merging and splitting rows and columns with every
// store kept in step.

#include "grid/core/ExtGridCells.h"

#include <QSet>

#include <algorithm>

namespace grid {

using platform::TObject;
using platform::TPoint;
using platform::TRect;

namespace {

// Leading and trailing blanks and control characters.
QString TrimControls(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Any code of 32 or less counts as a blank: the space and the C0 controls. Other white space,
    // such as U+00A0, stays.
    while (from < to && text[from].unicode() <= 32)
        ++from;
    while (to > from && text[to - 1].unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

std::vector<int> Range(int from, int count)
{
    // A negative count gives an empty vector; Range(4, 3) gives {4, 5, 6}.
    std::vector<int> v(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        v[i] = from + i;
    return v;
}

} // namespace

// --- Blocks and bookkeeping ---

void TExtGridCells::DissolveStoredBlock(int col, int row)
{
    // A cell with both spans at or below zero is not part of a block, so there is nothing to
    // dissolve.
    const TCellProperties *p = CellPropertiesOrNull(col, row);
    if (!p || (p->CellSpanX() <= 0 && p->CellSpanY() <= 0))
        return;
    // A non-base cell stores its offset back to the base in its span fields: (5,7) with spans
    // (2,1) has its base at (3,6).
    const TPoint base = p->IsBaseCell() ? TPoint(col, row) : TPoint(col - p->CellSpanX(), row - p->CellSpanY());
    const TCellProperties *bp = CellPropertiesOrNull(base.X, base.Y);
    // The block is dissolved only if the cell found there also calls itself a base.
    if (!bp || !bp->IsBaseCell())
        return;
    // The base's spans give the block's far corner: base (3,6) with spans (2,1) covers columns 3
    // to 5 and rows 6 to 7. Each of these cells becomes a lone base with spans -1.
    const int lastCol = base.X + std::max(bp->CellSpanX(), 0);
    const int lastRow = base.Y + std::max(bp->CellSpanY(), 0);
    for (int j = base.Y; j <= lastRow; ++j) {
        for (int i = base.X; i <= lastCol; ++i) {
            if (TCellProperties *q = CellPropertiesOrNull(i, j)) {
                q->SetIsBaseCell(true);
                q->SetCellSpanX(-1);
                q->SetCellSpanY(-1);
            }
            // Stored columns are real indexes, so the repaint goes through DisplColIndex; cells
            // past the current counts are skipped.
            if (i < TotalColCount() && j < RowCount() && !Destroying())
                m_ext.RepaintCell(DisplColIndex(i), j);
        }
    }
}

// The hidden-row counterpart: blocks in a hidden row are followed along X only, within row k of
// m_hiddenStore.
void TExtGridCells::DissolveHiddenBlock(int col, int k)
{
    const auto *p = dynamic_cast<const TCellProperties *>(m_hiddenStore.Object(col, k));
    if (!p || p->CellSpanX() <= 0)
        return;
    const int baseCol = p->IsBaseCell() ? col : col - p->CellSpanX();
    const auto *bp = dynamic_cast<const TCellProperties *>(m_hiddenStore.Object(baseCol, k));
    if (!bp || !bp->IsBaseCell())
        return;
    const int lastCol = baseCol + std::max(bp->CellSpanX(), 0);
    for (int i = baseCol; i <= lastCol; ++i) {
        if (auto *q = dynamic_cast<TCellProperties *>(m_hiddenStore.Object(i, k))) {
            q->SetIsBaseCell(true);
            q->SetCellSpanX(-1);
            q->SetCellSpanY(-1);
        }
    }
}

void TExtGridCells::SplitAcrossRow(int at) { SplitAcrossRows({at}); }

void TExtGridCells::SplitAcrossRows(const std::vector<int> &edges)
{
    if (!HasCellProps() || !MayHoldRowBlocks())
        return;
    // One walk over the edges' rows collects the base cell of each block
    // that crosses any edge; each block is then dissolved once, however
    // many edges cut it. Only the slots a row holds are looked at (a row
    // without objects holds no part of a block), and a block found in a
    // row is stepped over as a whole.
    const int stored = Store().StoredRowCount();
    std::vector<TPoint> bases;
    int last = -1;
    for (int at : edges) {
        // Rows coming back as one run share their edge: look at it once.
        if (at <= 0 || at >= stored || at == last)
            continue;
        last = at;
        const std::span<TObject *const> objects = Store().RowObjects(at);
        // Columns past m_colHighWater are not read.
        const int width = std::min(static_cast<int>(objects.size()), m_colHighWater);
        for (int c = 0; c < width; ++c) {
            if (!objects[c])
                continue;
            const TCellProperties *p = AsCellProperties(objects[c]);
            // Only a non-base cell with a positive Y span has its base in an earlier row, so its
            // block crosses the edge above row at.
            if (!p || p->IsBaseCell() || p->CellSpanY() <= 0)
                continue;
            const TPoint base(c - p->CellSpanX(), at - p->CellSpanY());
            const TCellProperties *bp = CellPropertiesOrNull(base.X, base.Y);
            if (!bp || !bp->IsBaseCell())
                continue;
            bases.push_back(base);
            // The column index jumps to the block's last column, and the loop's increment steps
            // past the block.
            c = std::max(c, base.X + std::max(bp->CellSpanX(), 0));
        }
    }
    if (bases.empty())
        return;
    // Row-major order followed by std::unique drops blocks found from several edges, so each block
    // is dissolved once.
    const auto before = [](const TPoint &a, const TPoint &b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; };
    std::sort(bases.begin(), bases.end(), before);
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());
    for (const TPoint &base : bases)
        DissolveStoredBlock(base.X, base.Y);
}

void TExtGridCells::SplitAcrossCol(int at)
{
    // Column 0 has no edge before it. A non-base cell with a positive X span in column at belongs
    // to a block that starts to its left, in the stored rows as well as the hidden ones.
    if (!HasCellProps() || at <= 0)
        return;
    for (int r = 0; r < Store().StoredRowCount(); ++r) {
        const TCellProperties *p = CellPropertiesOrNull(at, r);
        if (p && !p->IsBaseCell() && p->CellSpanX() > 0)
            DissolveStoredBlock(at, r);
    }
    for (int k = 0; k < NumHiddenRows(); ++k) {
        const auto *p = dynamic_cast<const TCellProperties *>(m_hiddenStore.Object(at, k));
        if (p && !p->IsBaseCell() && p->CellSpanX() > 0)
            DissolveHiddenBlock(at, k);
    }
}

// Dissolves every block that touches the rectangle without lying wholly inside it. For columns 2
// to 4 and rows 1 to 3, a block based at (3,2) with X span 2 reaches column 5 and is dissolved. A
// block already dissolved has spans -1 and is then skipped.
void TExtGridCells::SplitAcrossRect(int col1, int row1, int col2, int row2)
{
    if (!HasCellProps())
        return;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            const TCellProperties *p = CellPropertiesOrNull(c, r);
            if (!p || (p->CellSpanX() <= 0 && p->CellSpanY() <= 0))
                continue;
            const TPoint base = p->IsBaseCell() ? TPoint(c, r) : TPoint(c - p->CellSpanX(), r - p->CellSpanY());
            const TCellProperties *bp = CellPropertiesOrNull(base.X, base.Y);
            if (!bp)
                continue;
            const bool inside = base.X >= col1 && base.Y >= row1 && base.X + std::max(bp->CellSpanX(), 0) <= col2
                && base.Y + std::max(bp->CellSpanY(), 0) <= row2;
            if (!inside)
                DissolveStoredBlock(c, r);
        }
    }
}

// Each object is forgotten by the store before it is freed, so the store never holds a freed
// pointer; columns are read up to m_colHighWater.
void TExtGridCells::FreeRowProperties(int fromRow, int count)
{
    if (!HasCellProps())
        return;
    for (int r = fromRow; r < fromRow + count; ++r) {
        for (int c = 0; c < m_colHighWater; ++c) {
            TObject *object = Store().Object(c, r);
            if (!object)
                continue;
            Store().ForgetObject(c, r);
            FreePropsObject(object);
        }
    }
}

// Covers the hidden-row store too, so a removed column leaves no properties object behind in
// either store.
void TExtGridCells::FreeColumnProperties(int colIndex, int count)
{
    if (!HasCellProps())
        return;
    for (int r = 0; r < Store().StoredRowCount(); ++r) {
        for (int c = colIndex; c < colIndex + count; ++c) {
            if (TObject *object = Store().Object(c, r)) {
                Store().ForgetObject(c, r);
                FreePropsObject(object);
            }
        }
    }
    for (int k = 0; k < NumHiddenRows(); ++k) {
        for (int c = colIndex; c < colIndex + count; ++c) {
            if (TObject *object = m_hiddenStore.Object(c, k)) {
                m_hiddenStore.ForgetObject(c, k);
                FreePropsObject(object);
            }
        }
    }
}

// oldCount is ignored; an empty flag vector is left empty rather than given entries.
void TExtGridCells::RemapFlags(std::vector<quint8> &flags, const TIndexRemap &remap, int oldCount)
{
    Q_UNUSED(oldCount)
    if (!flags.empty())
        remap.Apply(flags);
}

// Every store keyed by real row (hidden rows, modified, disabled and row-select flags, the
// selected-row list) takes the same remap. Selected rows that map below zero are dropped. Control
// rows are remapped only when controls is true.
void TExtGridCells::RemapRealRows(const TIndexRemap &remap, bool controls)
{
    for (THiddenRow &h : m_hiddenRows)
        h.Idx = remap.Map(h.Idx);
    RemapFlags(m_modifiedRows, remap, 0);
    RemapFlags(m_disabledRows, remap, 0);
    RemapFlags(m_rowSelect, remap, 0);
    std::vector<int> selected;
    selected.reserve(m_selectedRows.size());
    for (int r : m_selectedRows)
        if (const int m = remap.Map(r); m >= 0)
            selected.push_back(m);
    m_selectedRows = std::move(selected);
    if (controls)
        m_ext.RemapControlRows(remap);
}

// Gives the real index that displayed position at will have once the removed real rows are gone;
// removed must be sorted for lower_bound, and the hidden rows ascending for the break. With hidden
// rows at 2 and 6 and nothing removed, at 3 gives lo 1 and the result is 4.
int TExtGridCells::RealPositionAfterRemoval(const std::vector<int> &removed, int at) const
{
    int lo = 0;
    // The hidden rows with no more than At shown rows before them once the
    // removed rows are gone.
    for (int k = 0; k < NumHiddenRows(); ++k) {
        const int h = m_hiddenRows[k].Idx;
        const int gone = static_cast<int>(std::lower_bound(removed.begin(), removed.end(), h) - removed.begin());
        if (h - gone - k <= at)
            lo = k + 1;
        else
            break;
    }
    return at + lo;
}

// A negative start shortens the block: rowIndex -2 with count 5 becomes rowIndex 0 with count 3.
// The count is then capped at the last row; false means nothing is left to remove.
bool TExtGridCells::ClipRowBlock(int &rowIndex, int &count) const
{
    if (rowIndex >= RowCount() || count <= 0)
        return false;
    if (rowIndex < 0) {
        count += rowIndex;
        rowIndex = 0;
    }
    count = std::min(count, RowCount() - rowIndex);
    return count > 0;
}

// The old row is kept if it still exists; otherwise the last row is used when a normal row
// remains, and otherwise the selection is parked.
void TExtGridCells::RestoreCurrentRow(int row, int top)
{
    if (row < RowCount()) {
        m_ext.SetRow(row);
        m_ext.SetTopRow(top);
    } else if (FixedRows() < RowCount()) {
        m_ext.SetRow(RowCount() - 1);
    } else {
        HideSelection();
    }
    FSelHidden = false;
}

// rows must be ascending: RemoveRowSet builds its runs from them, and front and back bound the
// notified range. Row and TopRow are read before the removal so RestoreCurrentRow can put them
// back. FMaxRowCount is lowered but never below RowCount.
void TExtGridCells::DeleteCollectedRows(const std::vector<int> &rows, bool lowerMaxRowCount)
{
    if (rows.empty())
        return;
    BeginUpdate();
    const int top = m_ext.TopRow();
    const int row = m_ext.Row();
    RemoveRowSet(rows, true);
    if (lowerMaxRowCount)
        FMaxRowCount = std::max(FMaxRowCount - static_cast<int>(rows.size()), RowCount());
    RestoreCurrentRow(row, top);
    EndUpdate();
    NotifyCellsChanged(TRect(0, rows.front(), ColCount() - 1, rows.back() + 1));
}

// Rows are gathered as real indexes, footers included, and the first displayed position is taken
// before they are hidden, since hiding shifts it.
void TExtGridCells::HideFlaggedRows(bool selected)
{
    std::vector<int> reals;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (RowFlagSelected(r) == selected)
            reals.push_back(RealRowIndex(r));
    if (reals.empty())
        return;
    BeginUpdate();
    const int first = DisplRowIndex(reals.front());
    const int row = m_ext.Row();
    const int top = m_ext.TopRow();
    HideRealRows(reals, -1);
    RestoreCurrentRow(row, top);
    EndUpdate();
    NotifyCellsChanged(TRect(0, first, ColCount() - 1, first + static_cast<int>(reals.size())));
    m_ext.CellControlsUpdate();
}

// --- Rows ---

void TExtGridCells::InsertRows(int rowIndex, int count, bool updateCellControls)
{
    if (count <= 0)
        return;
    EndEdit();
    // The index is clamped to 0..RowCount, so an insert past the end appends.
    rowIndex = std::clamp(rowIndex, 0, RowCount());
    // The footer row stays the last row.
    if (m_floatingFooter.IsFixedLastRow() && RowCount() > 0)
        rowIndex = std::min(rowIndex, RowCount() - 1);
    // A parked selection, or a current cell past the counts, is restored before the rows shift.
    if (FSelHidden || m_ext.Col() >= ColCount() || m_ext.Row() >= RowCount())
        UnHideSelection();
    // A block crossing the insertion edge is dissolved first, so it does not stretch over the new
    // rows.
    SplitAcrossRow(rowIndex);
    // The real index is read before the store changes, since the remap is stated in pre-insert
    // indexes.
    const int real = RealRowIndex(rowIndex);
    Store().InsertRows(rowIndex, count);
    m_layoutRw.Rows.Insert(rowIndex, count);
    RemapRealRows(TIndexRemap::Insert(real, count), updateCellControls);
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    SetNormalRowCount(RowCount());
    m_ext.CountsChanged();
    if (updateCellControls)
        m_ext.CellControlsUpdate();
    if (!Destroying())
        NotifyCellsChanged(TRect(0, rowIndex, ColCount() - 1, rowIndex + count));
}

void TExtGridCells::InsertRowSet(const std::vector<int> &positions)
{
    const int count = static_cast<int>(positions.size());
    if (count == 0)
        return;
    EndEdit();
    // Old displayed row each new row goes before; the footer row stays last.
    const int limit = m_floatingFooter.IsFixedLastRow() && RowCount() > 0 ? RowCount() - 1 : RowCount();
    std::vector<int> before(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // positions are final places, strictly ascending; subtracting i gives the old row each one
        // goes before. {2, 3, 7} gives {2, 2, 5}. One bad entry rejects the whole set before
        // anything changes.
        const int at = positions[static_cast<size_t>(i)] - i;
        if (at < 0 || at > limit || (i > 0 && positions[static_cast<size_t>(i)] <= positions[static_cast<size_t>(i) - 1]))
            return;
        before[static_cast<size_t>(i)] = at;
    }
    if (FSelHidden || m_ext.Col() >= ColCount() || m_ext.Row() >= RowCount())
        UnHideSelection();
    if (HasCellProps())
        for (int i = 0; i < count; ++i)
            if (i == 0 || before[static_cast<size_t>(i)] != before[static_cast<size_t>(i) - 1])
                SplitAcrossRow(before[static_cast<size_t>(i)]);
    std::vector<int> reals(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        reals[static_cast<size_t>(i)] = RealRowIndex(before[static_cast<size_t>(i)]);
    // The new rows go in as empty row pointers at their final positions.
    Store().PutRowSet(positions, std::vector<platform::TCellStore::TRowPtr>(static_cast<size_t>(count)));
    for (int p : positions)
        m_layoutRw.Rows.Insert(p, 1);
    RemapRealRows(TIndexRemap::InsertSet(std::move(reals)));
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    SetNormalRowCount(RowCount());
    m_ext.CountsChanged();
    m_ext.CellControlsUpdate();
    if (!Destroying())
        NotifyCellsChanged(TRect(0, positions.front(), ColCount() - 1, positions.back()));
}

void TExtGridCells::DeleteRowList(std::vector<int> rows)
{
    // The list is taken by value, sorted, cleared of duplicates and of rows outside 0..RowCount-1,
    // as RemoveRowSet needs an ascending unique list.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= RowCount(); }),
               rows.end());
    if (rows.empty())
        return;
    const bool rowSelect = m_ext.RowSelectOption();
    // Row-select mode is switched off during the removal when more than one normal row exists, and
    // back on only if a normal row remains.
    if (rowSelect && FixedRows() < RowCount() - 1)
        m_ext.SetRowSelectOption(false);
    BeginUpdate();
    const int top = m_ext.TopRow();
    const int row = m_ext.Row();
    RemoveRowSet(rows, true);
    RestoreCurrentRow(row, top);
    EndUpdate();
    NotifyCellsChanged(TRect(0, rows.front(), ColCount() - 1, rows.back() + 1));
    if (m_ext.TopRow() >= RowCount() - 1)
        m_ext.SetTopRow(RowCount() - 1);
    if (rowSelect && FixedRows() < RowCount())
        m_ext.SetRowSelectOption(true);
    m_ext.CellControlsUpdate();
}

void TExtGridCells::AddRow()
{
    // A new row is empty already: no clearing needed after the insert.
    if (m_floatingFooter.Visible())
        InsertRows(RowCount() - 1, 1, true);
    else
        InsertRows(RowCount(), 1, true);
}

// rows must be ascending and unique; the runs are found from neighbours. {2, 3, 4, 8} gives runs
// (2,3) and (8,1).
void TExtGridCells::RemoveRowSet(const std::vector<int> &rows, bool freeProps)
{
    if (rows.empty())
        return;
    EndEdit();
    // Runs of neighbouring rows, for the splits, the freeing and the sizes.
    std::vector<std::pair<int, int>> runs;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] + 1)
            ++j;
        runs.emplace_back(rows[i], static_cast<int>(j - i));
        i = j;
    }
    if (HasCellProps()) {
        for (const auto &[at, n] : runs) {
            // Both edges of each run are cut, so no block keeps cells on both sides of a removed
            // run.
            SplitAcrossRow(at);
            SplitAcrossRow(at + n);
        }
        // Rows cut off by a lower count stay where they are stored.
        SplitAcrossRow(RowCount());
    }
    std::vector<int> reals;
    reals.reserve(rows.size());
    // Real indexes are read before the store loses the rows, since the remap is stated in them.
    for (int d : rows)
        reals.push_back(RealRowIndex(d));
    if (freeProps)
        for (const auto &[at, n] : runs)
            FreeRowProperties(at, n);
    if (runs.size() == 1)
        Store().TakeRows(runs.front().first, runs.front().second);
    else
        Store().TakeRowSet(rows);
    // Runs are removed from the last to the first, so the earlier runs' indexes stay valid.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        m_layoutRw.Rows.Remove(it->first, it->second);
    RemapRealRows(TIndexRemap::Remove(std::move(reals)));
    SetNormalRowCount(RowCount());
    m_ext.CountsChanged();
}

void TExtGridCells::RemoveRows(int rowIndex, int count)
{
    if (!ClipRowBlock(rowIndex, count))
        return;
    // The selection is reduced to the current cell before the rows go.
    m_ext.SelectCell(m_ext.Col(), m_ext.Row());
    BeginUpdate();
    const int top = m_ext.TopRow();
    const int row = m_ext.Row();
    RemoveRowSet(Range(rowIndex, count), true);
    FMaxRowCount = std::max(FMaxRowCount - count, RowCount());
    // Footers count as gone rows here: a current row among them moves to the last normal row. In
    // disjunct row mode Row is not reset, and only TopRow is.
    if (row < RowCount() - FFixedFooters) {
        if (!m_mouseActions.DisjunctRowSelect())
            m_ext.SetRow(row);
        m_ext.SetTopRow(top);
    } else if (RowCount() - FFixedFooters - 1 >= FixedRows()) {
        m_ext.SetRow(RowCount() - FFixedFooters - 1);
    } else {
        HideSelection();
    }
    FSelHidden = false;
    EndUpdate();
    NotifyCellsChanged(TRect(0, rowIndex, ColCount() - 1, rowIndex + count));
    const int visible = m_ext.VisibleRowCount();
    // TopRow is pulled back so the last page stays filled: RowCount 50, FixedRows 1 and 20 visible
    // rows give a threshold of 29, so a TopRow of 29 or more becomes 29.
    if (m_ext.TopRow() >= RowCount() + FixedRows() - visible - 2 && RowCount() - visible - 1 > 0)
        m_ext.SetTopRow(RowCount() + FixedRows() - visible - 2);
    m_ext.CellControlsUpdate();
}

// Unlike RemoveRows, FMaxRowCount is left as it is, and freeProps decides whether the rows'
// property objects are freed.
void TExtGridCells::DeleteRowsEx(int rowIndex, int count, bool freeProps)
{
    if (!ClipRowBlock(rowIndex, count))
        return;
    const bool rowSelect = m_ext.RowSelectOption();
    if (rowSelect && FixedRows() < RowCount() - 1)
        m_ext.SetRowSelectOption(false);
    BeginUpdate();
    const int top = m_ext.TopRow();
    const int row = m_ext.Row();
    RemoveRowSet(Range(rowIndex, count), freeProps);
    RestoreCurrentRow(row, top);
    EndUpdate();
    NotifyCellsChanged(TRect(0, rowIndex, ColCount() - 1, rowIndex + count));
    if (m_ext.TopRow() >= RowCount() - 1)
        m_ext.SetTopRow(RowCount() - 1);
    if (rowSelect && FixedRows() < RowCount())
        m_ext.SetRowSelectOption(true);
    m_ext.CellControlsUpdate();
}

void TExtGridCells::DeleteRows(int rowIndex, int count) { DeleteRowsEx(rowIndex, count, true); }

// The rows' property objects are not freed. When the old row is gone the grid goes to the first
// normal row, not the last.
void TExtGridCells::RemoveRowsEx(int rowIndex, int count)
{
    if (!ClipRowBlock(rowIndex, count))
        return;
    BeginUpdate();
    const int top = m_ext.TopRow();
    const int row = m_ext.Row();
    RemoveRowSet(Range(rowIndex, count), false);
    FMaxRowCount = std::max(FMaxRowCount - count, RowCount());
    if (row < RowCount()) {
        m_ext.SetRow(row);
        m_ext.SetTopRow(top);
    } else if (FixedRows() < RowCount()) {
        m_ext.SetRow(FixedRows());
        m_ext.SetTopRow(FixedRows());
    }
    EndUpdate();
    NotifyCellsChanged(TRect(0, rowIndex, ColCount() - 1, rowIndex + count));
}

bool TExtGridCells::RowFlagSelected(int row)
{
    // Outside disjunct mode the rectangle answers; inside it the flag is read by real row, and a
    // row past the flag vector counts as unselected.
    if (!m_mouseActions.DisjunctRowSelect()) {
        const TRect sel = m_ext.Selection();
        return row >= std::min(sel.Top, sel.Bottom) && row <= std::max(sel.Top, sel.Bottom);
    }
    const int real = RealRowIndex(row);
    return real >= 0 && real < static_cast<int>(m_rowSelect.size()) && m_rowSelect[real];
}

QString TExtGridCells::CheckTrueOf(int col, int row)
{
    QString value = FCheckTrue;
    // FCheckTrue is the default, and GetCheckTrue may replace it through the reference.
    m_ext.GetCheckTrue(col, row, value);
    return value;
}

bool TExtGridCells::IsCheckedCell(int col, int row)
{
    // A merged cell answers for its block's base cell. Only data and virtual check boxes read text
    // and a true value; other graphics get empty strings.
    const TPoint base = BaseCell(col, row);
    const TCellGraphic *g = CellGraphicOf(base.X, base.Y);
    if (!g)
        return false;
    const bool textState = g->CellType() == ctDataCheckBox || g->CellType() == ctVirtCheckBox;
    return IsCheckedGraphic(*g, textState ? GetCellEx(base.X, base.Y) : QString(), textState ? CheckTrueOf(base.X, base.Y) : QString());
}


void TExtGridCells::RemoveCheckedRows(int checkBoxColumn, bool removeChecked)
{
    std::vector<int> rows;
    // The loop runs to RowCount, so footer rows are tested too.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsCheckedCell(checkBoxColumn, r) == removeChecked)
            rows.push_back(r);
    DeleteCollectedRows(rows, true);
}

// The first occurrence stays and each later copy is removed. Without doCase both sides are
// upper-cased, so "a", "A", "b" loses the "A" row. Text is read from the real column, and footers
// are left out.
void TExtGridCells::RemoveDuplicates(int col, bool doCase)
{
    const int real = RealColIndex(col);
    QSet<QString> seen;
    std::vector<int> rows;
    const int end = RowCount() - FFixedFooters;
    seen.reserve(std::max(end - FixedRows(), 0));
    for (int r = FixedRows(); r < end; ++r) {
        const QString text = GetCellEx(real, r);
        const QString key = doCase ? text : text.toUpper();
        if (seen.contains(key))
            rows.push_back(r);
        else
            seen.insert(key);
    }
    DeleteCollectedRows(rows, false);
}

void TExtGridCells::RemoveSelectedRows()
{
    std::vector<int> rows;
    // In disjunct mode the flagged non-footer rows go; otherwise the rectangle's rows, clipped to
    // the grid, go. Flags are cleared afterwards only in disjunct mode.
    if (m_mouseActions.DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
            if (RowFlagSelected(r))
                rows.push_back(r);
    } else {
        const TRect sel = m_ext.Selection();
        const int from = std::max(std::min(sel.Top, sel.Bottom), 0);
        const int to = std::min(std::max(sel.Top, sel.Bottom), RowCount() - 1);
        rows = Range(from, to - from + 1);
    }
    DeleteCollectedRows(rows, false);
    if (m_mouseActions.DisjunctRowSelect())
        ClearRowSelect();
}

void TExtGridCells::RemoveUnSelectedRows()
{
    std::vector<int> rows;
    for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
        if (!RowFlagSelected(r))
            rows.push_back(r);
    DeleteCollectedRows(rows, false);
    // The rows left are the selected ones, so in persistent mode all of them are flagged again;
    // otherwise every flag is cleared.
    if (m_mouseActions.RowSelectPersistent())
        SelectRows(FixedRows(), RowCount() - FixedRows());
    else
        ClearRowSelect();
}

void TExtGridCells::RemoveSelectedCols()
{
    int first = -1;
    int last = -1;
    {
        // TQuiet covers the removals, and a single notification follows once its scope ends.
        TQuiet quiet(*this);
        if (m_mouseActions.DisjunctColSelect()) {
            // Columns are walked from right to left, so a removal never shifts a column still to
            // be visited. The flag vector loses the same index, so it stays aligned.
            for (int c = ColCount() - 1; c >= FixedCols(); --c) {
                if (!GetColSelect(c))
                    continue;
                RemoveCols(c, 1);
                if (c < static_cast<int>(m_colSelect.size()))
                    m_colSelect.erase(m_colSelect.begin() + c);
                first = c;
                last = last < 0 ? c : last;
            }
        } else {
            const TRect sel = m_ext.Selection();
            first = sel.Left;
            last = sel.Right;
            RemoveCols(sel.Left, sel.Right - sel.Left + 1);
        }
    }
    if (first >= 0)
        NotifyCellsChanged(TRect(first, 0, last + 1, RowCount() - 1));
}

void TExtGridCells::RemoveUnSelectedCols()
{
    {
        TQuiet quiet(*this);
        if (m_mouseActions.DisjunctColSelect()) {
            for (int c = ColCount() - 1; c >= FixedCols(); --c) {
                if (GetColSelect(c))
                    continue;
                RemoveCols(c, 1);
                if (c < static_cast<int>(m_colSelect.size()))
                    m_colSelect.erase(m_colSelect.begin() + c);
            }
        } else {
            const TRect sel = m_ext.Selection();
            // The right part goes first, so the left removal's indexes still hold. RemoveCols
            // clips the overlong count.
            RemoveCols(sel.Right + 1, ColCount() - sel.Right);
            RemoveCols(FixedCols(), sel.Left - FixedCols());
        }
    }
    NotifyCellsChanged(TRect(FixedCols(), 0, ColCount(), RowCount() - 1));
    ClearColSelect();
}

void TExtGridCells::HideSelectedRows() { HideFlaggedRows(true); }

void TExtGridCells::HideUnSelectedRows() { HideFlaggedRows(false); }

// --- Columns ---

void TExtGridCells::InsertCols(int colIndex, int count)
{
    if (count <= 0)
        return;
    EndEdit();
    // Clamped to TotalColCount, which counts hidden columns as well.
    colIndex = std::clamp(colIndex, 0, TotalColCount());
    SplitAcrossCol(colIndex);
    // The displayed index is read before the store shifts.
    const int displ = DisplColIndex(colIndex);
    Store().InsertCols(colIndex, count);
    m_hiddenStore.InsertCols(colIndex, count);
    for (THiddenCol &h : m_hiddenCols)
        if (h.Col >= colIndex)
            h.Col += count;
    // The grouped column is out of the grid, kept as the real index it
    // goes back to: columns inserted before that place push it on. Those
    // inserted right at it come after it (the ungrouping's own insert is
    // one of them).
    if (FGroupColumn > colIndex && !m_filterGroupState.IsGrouping)
        FGroupColumn += count;
    if (int &caption = m_filterGroupState.GroupCaptionCol; caption >= colIndex && !m_filterGroupState.IsGrouping)
        caption += count;
    m_layoutRw.Cols.Insert(displ, count);
    // The high-water mark grows by count but never falls below TotalColCount.
    m_colHighWater = std::max(m_colHighWater + count, TotalColCount());
    m_ext.RemapControlCols(TIndexRemap::Insert(colIndex, count));
    FMaxColCount = std::max(FMaxColCount, ColCount());
    m_ext.CountsChanged();
}

void TExtGridCells::RemoveCols(int colIndex, int count)
{
    // Columns outside the storage are rejected, and the count is clipped: TotalColCount 10 with
    // colIndex 8 and count 5 removes 2.
    if (count <= 0 || colIndex < 0 || colIndex >= TotalColCount())
        return;
    count = std::min(count, TotalColCount() - colIndex);
    EndEdit();
    // Blocks crossing either edge, and the old end, are dissolved before the columns go.
    SplitAcrossCol(colIndex);
    SplitAcrossCol(colIndex + count);
    SplitAcrossCol(TotalColCount());
    FreeColumnProperties(colIndex, count);
    // Texts are emptied through SetGridCell before the store drops the columns.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = colIndex; c < colIndex + count; ++c)
            SetGridCell(c, r, QString());
    const int displ = DisplColIndex(colIndex);
    int hiddenInside = 0;
    std::vector<THiddenCol> kept;
    // Hidden columns inside the range are dropped and counted, and later ones move left by count.
    for (const THiddenCol &h : m_hiddenCols) {
        if (h.Col >= colIndex && h.Col < colIndex + count)
            ++hiddenInside;
        else
            kept.push_back(THiddenCol{h.Col >= colIndex + count ? h.Col - count : h.Col, h.Width});
    }
    m_hiddenCols = std::move(kept);
    // The place the grouped column goes back to loses the columns removed
    // before it (the grouping's own removal of the column is none of them).
    if (FGroupColumn > colIndex && !m_filterGroupState.IsGrouping)
        FGroupColumn -= std::min(count, FGroupColumn - colIndex);
    if (int &caption = m_filterGroupState.GroupCaptionCol; caption >= colIndex && !m_filterGroupState.IsGrouping)
        caption = caption < colIndex + count ? -1 : caption - count;
    Store().RemoveCols(colIndex, count);
    m_hiddenStore.RemoveCols(colIndex, count);
    // The layout holds only shown columns: removing 3 columns of which 1 is hidden removes 2
    // layout entries.
    m_layoutRw.Cols.Remove(displ, count - hiddenInside);
    m_ext.RemapControlCols(TIndexRemap::Remove(Range(colIndex, count)));
    m_ext.CountsChanged();
    NotifyCellsChanged(TRect(colIndex, 0, colIndex + count, RowCount() - 1));
}

// --- Moves ---

void TExtGridCells::MoveRow(int from, int to) { RowMoved(from, to); }

// A block over several rows keeps its cells' offsets to the base cell: a
// row that leaves the others (or comes before them) would count from where
// it no longer is, and show another cell's text in place of its own.
void TExtGridCells::ExchangeRows(int row1, int row2)
{
    EndEdit();
    if (row1 != row2 && HasCellProps() && MayHoldRowBlocks())
        SplitAcrossRows({row1, row1 + 1, row2, row2 + 1});
    Store().SwapRows(row1, row2);
}

bool TExtGridCells::PermuteRows(int first, const std::vector<int> &order)
{
    EndEdit();
    // Only the rows whose content moves cut their blocks, and an order that
    // is no permutation changes nothing, blocks included. A grid that never
    // held a block over rows has nothing to look for.
    if (HasCellProps() && MayHoldRowBlocks() && Store().IsRowOrder(first, order)) {
        const int n = static_cast<int>(order.size());
        std::vector<int> edges;
        for (int i = 0; i < n; ++i)
            if (order[static_cast<size_t>(i)] != first + i) {
                if (edges.empty() || edges.back() != first + i)
                    edges.push_back(first + i);
                edges.push_back(first + i + 1);
            }
        SplitAcrossRows(edges);
    }
    // The result is the store's answer, so an order that is not a permutation returns what
    // PermuteRows reports.
    return Store().PermuteRows(first, order);
}

void TExtGridCells::RowMoved(int from, int to, bool sizesMoved)
{
    if (from == to || from < 0 || to < 0 || from >= RowCount() || to >= RowCount())
        return;
    // The footer row cannot be replaced.
    if (m_floatingFooter.IsFixedLastRow() && to == RowCount() - 1)
        return;
    EndEdit();
    SplitAcrossRow(from);
    SplitAcrossRow(from + 1);
    // Cuts the edges around the moving row and at its landing place: below it when moving down,
    // above it when moving up.
    SplitAcrossRow(to < from ? to : to + 1);
    // Both real indexes are taken before the store moves the row.
    const int realFrom = RealRowIndex(from);
    const int position = RealPositionAfterRemoval({realFrom}, to);
    Store().MoveRow(from, to);
    // sizesMoved means the caller has already moved the row heights.
    if (FEnhRowColMove && !sizesMoved)
        m_layoutRw.Rows.Move(from, to);
    RemapRealRows(TIndexRemap::Move({realFrom}, position));
    m_ext.RowMoved(from, to);
    m_ext.CellControlsUpdate();
}

void TExtGridCells::MoveRows(int from, int to, int count)
{
    if (from == to || count <= 0 || from < 0 || from >= RowCount())
        return;
    count = std::min(count, RowCount() - from);
    to = std::clamp(to, 0, RowCount());
    // Already just above row To: nothing moves.
    if (to >= from && to <= from + count)
        return;
    EndEdit();
    // to is a position before the move; dest is the block's first row after it. from 2, count 3
    // and to 8 give dest 5, so rows 2 to 4 end at 5 to 7, just above the old row 8.
    const int dest = to > from ? to - count : to;
    SplitAcrossRow(from);
    SplitAcrossRow(from + count);
    SplitAcrossRow(to);
    std::vector<int> moved;
    moved.reserve(static_cast<size_t>(count));
    for (int d = from; d < from + count; ++d)
        moved.push_back(RealRowIndex(d));
    const int position = RealPositionAfterRemoval(moved, dest);
    Store().MoveRows(from, dest, count);
    // The block takes the default height; the other rows keep theirs.
    m_layoutRw.Rows.Remove(from, count);
    m_layoutRw.Rows.Insert(dest, count);
    RemapRealRows(TIndexRemap::Move(std::move(moved), position));
    m_ext.CellControlsUpdate();
    NotifyCellsChanged(TRect(0, std::min(from, dest), ColCount() - 1, std::max(from, dest) + count));
}

void TExtGridCells::MoveColumn(int from, int to)
{
    // An empty column order is first filled with 0..TotalColCount-1, so ColumnMoved has an entry
    // to move.
    if (m_columnOrder.Count() == 0)
        for (int c = 0; c < TotalColCount(); ++c)
            m_columnOrder.Add(c);
    ColumnMoved(from, to);
}

namespace {

// Where column C lands when the column at From moves to To: a column the
// move passes steps one place towards From.
int FollowMove(int c, int from, int to)
{
    // From 1 to 4: column 1 becomes 4, column 3 becomes 2, and column 5 stays 5.
    if (c == from)
        return to;
    if (from < to && c > from && c <= to)
        return c - 1;
    if (to < from && c >= to && c < from)
        return c + 1;
    return c;
}

// Where the place before column G (the grouped column's way back) lands when
// the column at From moves to To: it counts the columns left before it. A
// column moved right up to the place stays on its own side of it.
int FollowGap(int g, int from, int to)
{
    // With g 3, a move from 1 to 3 gives 2, and a move from 4 to 0 gives 4.
    if (from < g && to >= g)
        return g - 1;
    if (from >= g && to < g)
        return g + 1;
    return g;
}

} // namespace

void TExtGridCells::ColumnMoved(int from, int to, bool sizesMoved)
{
    if (from == to || from < 0 || to < 0 || from >= ColCount() || to >= ColCount())
        return;
    EndEdit();
    // from and to are displayed columns; the stores, the hidden list, the group and sort settings
    // work in real ones.
    const int rf = RealColIndex(from);
    const int rt = RealColIndex(to);
    SplitAcrossCol(rf);
    SplitAcrossCol(rf + 1);
    SplitAcrossCol(rt < rf ? rt : rt + 1);
    // The order list moves its entry only when both real indexes lie within it.
    if (rf < m_columnOrder.Count() && rt < m_columnOrder.Count()) {
        const int entry = m_columnOrder[rf];
        m_columnOrder.Delete(rf);
        m_columnOrder.Insert(rt, entry);
    }
    if (FEnhRowColMove && !sizesMoved)
        m_layoutRw.Cols.Move(from, to);
    Store().MoveCol(rf, rt);
    m_hiddenStore.MoveCol(rf, rt);
    for (THiddenCol &h : m_hiddenCols)
        h.Col = FollowMove(h.Col, rf, rt);
    // Hidden columns are sorted again, since moves can change their order.
    std::sort(m_hiddenCols.begin(), m_hiddenCols.end(), [](const THiddenCol &a, const THiddenCol &b) { return a.Col < b.Col; });
    if (FGroupColumn != -1) {
        FGroupColumn = FollowGap(FGroupColumn, rf, rt);
        if (int &caption = m_filterGroupState.GroupCaptionCol; caption >= 0)
            caption = FollowMove(caption, rf, rt);
    }
    m_sortSettings.SetColumn(FollowMove(m_sortSettings.Column(), rf, rt));
    if (m_sortSettings.IndexShow()) {
        for (int i = 0; i < m_sortIndexes.Count(); ++i) {
            // Each sort entry keeps its column in the low 16 bits; the high bits are carried over
            // as they are.
            const unsigned entry = static_cast<unsigned>(m_sortIndexes[i]);
            const int column = static_cast<int>(entry & 0xFFFF);
            const unsigned moved = (entry & 0xFFFF0000u) | static_cast<unsigned>(FollowMove(column, rf, rt) & 0xFFFF);
            if (moved != entry)
                m_sortIndexes.SetInteger(i, static_cast<int>(moved));
        }
    }
    const int col = m_ext.Col();
    // The current column is followed in displayed indexes.
    const int followed = FollowMove(col, from, to);
    if (followed != col)
        m_ext.SetCol(followed);
    m_ext.RemapControlCols(TIndexRemap::Move({rf}, rt));
    // The grid is told in real indexes when columns are hidden, since displayed ones differ from
    // them.
    if (NumHiddenColumns() > 0)
        m_ext.ColumnMoved(rf, rt);
    else
        m_ext.ColumnMoved(from, to);
}

// --- Clearing ---

void TExtGridCells::ClearRect(int col1, int row1, int col2, int row2)
{
    const int firstRow = std::max(row1, 0);
    const int lastRow = std::min(row2, RowCount() - 1);
    // With FSaveHiddenCells, displayed columns are mapped to their storage through RealColIndex.
    auto storage = [&](int c) { return FSaveHiddenCells ? RealColIndex(c) : c; };
    if (!FClearTextOnly && HasCellProps() && firstRow <= lastRow) {
        if (FSaveHiddenCells) {
            // Real columns need not be neighbours here, so each one is split on its own.
            for (int c = col1; c <= col2; ++c)
                if (const int sc = storage(c); sc >= 0 && sc < TotalColCount())
                    SplitAcrossRect(sc, firstRow, sc, lastRow);
        } else {
            SplitAcrossRect(std::max(col1, 0), firstRow, std::min(col2, TotalColCount() - 1), lastRow);
        }
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = col1; c <= col2; ++c) {
            const int sc = storage(c);
            if (sc < 0 || sc >= TotalColCount())
                continue;
            if (!FClearTextOnly && HasCellProps()) {
                if (TObject *object = Store().Object(sc, r)) {
                    // With FNilObjects the object is only forgotten, not freed.
                    if (FNilObjects) {
                        Store().ForgetObject(sc, r);
                    } else {
                        FreeCellGraphic(sc, r);
                        Store().ForgetObject(sc, r);
                        FreePropsObject(object);
                    }
                }
            }
            // Only non-empty texts are written. A mapped column is repainted at its displayed
            // place.
            if (!Destroying() && !GetGridCell(sc, r).isEmpty()) {
                SetGridCell(sc, r, QString());
                if (sc != c)
                    m_ext.RepaintCell(c, r);
            }
        }
    }
    // A clear of the whole grid resets the properties flag, and it is set again if the hidden-row
    // store still holds objects.
    if (col1 <= 0 && row1 <= 0 && col2 >= TotalColCount() - 1 && row2 >= RowCount() - 1 && !FClearTextOnly) {
        ClearHasCellProps();
        // Hidden rows keep theirs.
        bool hiddenProps = false;
        m_hiddenStore.ForEachObject([&](int, int, TObject *) { hiddenProps = true; });
        if (hiddenProps)
            NoteCellPropsCreated();
    }
    if (!Destroying() && !FBlockCellChange)
        NotifyCellsChanged(TRect(RealColIndex(col1), row1, RealColIndex(col2), row2));
}

void TExtGridCells::ClearRows(int rowIndex, int count)
{
    // These wrappers only build rectangles: the Normal variants leave out fixed columns, right
    // fixed columns, fixed rows or footers.
    if (RowCount() > 0 && ColCount() > 0 && count > 0)
        ClearRect(0, rowIndex, TotalColCount() - 1, rowIndex + count - 1);
}

void TExtGridCells::ClearCols(int colIndex, int count)
{
    if (RowCount() > 0 && ColCount() > 0 && count > 0)
        ClearRect(colIndex, 0, colIndex + count - 1, RowCount() - 1);
}

void TExtGridCells::ClearNormalRows(int rowIndex, int count)
{
    if (RowCount() > 0 && ColCount() > 0 && count > 0)
        ClearRect(FixedCols(), rowIndex, TotalColCount() - FFixedRightCols - 1, rowIndex + count - 1);
}

void TExtGridCells::ClearNormalCols(int colIndex, int count)
{
    if (RowCount() > 0 && ColCount() > 0 && count > 0)
        ClearRect(colIndex, FixedRows(), colIndex + count - 1, RowCount() - FFixedFooters - 1);
}

void TExtGridCells::ClearNormalCells()
{
    // Without fixed columns the node glyphs are among the normal cells.
    if (FixedCols() == 0 && FNumNodes > 0)
        RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(FixedCols(), FixedRows(), TotalColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

void TExtGridCells::ClearSelection()
{
    if (m_mouseActions.DisjunctRowSelect()) {
        int first = -1;
        int last = -1;
        {
            // Each row is cleared under TQuiet, and one notification covers first to last.
            TQuiet quiet(*this);
            for (int r = FixedRows(); r < RowCount(); ++r) {
                if (!RowFlagSelected(r))
                    continue;
                ClearRows(r, 1);
                first = first < 0 ? r : first;
                last = r;
            }
        }
        if (first >= 0 && !FBlockCellChange)
            NotifyCellsChanged(TRect(0, first, ColCount() - 1, last));
    } else if (m_mouseActions.DisjunctColSelect()) {
        int first = -1;
        int last = -1;
        {
            TQuiet quiet(*this);
            for (int c = FixedCols(); c < ColCount(); ++c) {
                if (!GetColSelect(c))
                    continue;
                ClearCols(c, 1);
                first = first < 0 ? c : first;
                last = c;
            }
        }
        if (first >= 0 && !FBlockCellChange)
            NotifyCellsChanged(TRect(first, 0, last, RowCount() - 1));
    } else {
        const TRect sel = m_ext.Selection();
        ClearRect(sel.Left, sel.Top, sel.Right, sel.Bottom);
    }
}

void TExtGridCells::Clear()
{
    // Node glyphs are not removed while the grid is being destroyed.
    if (FNumNodes > 0 && !Destroying())
        RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
    if (NumHiddenColumns() > 0)
        m_ext.Invalidate();
}

void TExtGridCells::ClearAll()
{
    Clear();
    // The objects are gathered and the rows reset before freeing, so the hidden store holds no
    // freed pointer.
    std::vector<TObject *> owned;
    m_hiddenStore.ForEachObject([&](int, int, TObject *object) { owned.push_back(object); });
    m_hiddenStore.ResetRows(0, NumHiddenRows());
    for (TObject *object : owned)
        FreePropsObject(object);
}

// --- Texts ---

void TExtGridCells::TrimRect(int col1, int row1, int col2, int row2)
{
    for (int r = std::max(row1, 0); r <= row2 && r < RowCount(); ++r) {
        for (int c = col1; c <= col2; ++c) {
            const int sc = FSaveHiddenCells ? RealColIndex(c) : c;
            if (sc < 0 || sc >= TotalColCount())
                continue;
            const QString text = GetCellEx(sc, r);
            const QString trimmed = TrimControls(text);
            // Only texts that change are written back.
            if (trimmed != text)
                SetCellEx(sc, r, trimmed);
        }
    }
}

void TExtGridCells::TrimRow(int row) { TrimRect(0, row, ColCount() - 1, row); }

void TExtGridCells::TrimColumn(int col) { TrimRect(col, 0, col, RowCount() - 1); }

void TExtGridCells::TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }

void TExtGridCells::ColorRect(int col1, int row1, int col2, int row2, platform::TColor color)
{
    // The rectangle is not clipped: each index goes to SetColors as it is.
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            SetColors(c, r, color);
}

void TExtGridCells::MergeCols(int col1, int col2, const QString &separator)
{
    // Rows from FixedRows to the end, footers included, get the trimmed join before col2 is
    // removed.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCellEx(col1, r, TrimControls(GetCellEx(col1, r) + separator + GetCellEx(col2, r)));
    RemoveCols(col2, 1);
}

// --- Merging by content ---

namespace {

// Runs of neighbours from First to Last that continue (Continues(i): entry
// i goes on the run of i - 1); every run of two or more is merged.
void MergeRuns(int first, int last, const std::function<bool(int)> &continues, const std::function<void(int, int)> &merge)
{
    int runStart = first;
    // i runs to last + 1 so the final run is closed too. first 1 and last 5, with continues true
    // for 2 and 3 only, merge rows 1 to 3 and leave 4 and 5 alone.
    for (int i = first + 1; i <= last + 1; ++i) {
        if (i <= last && continues(i))
            continue;
        if (i - runStart >= 2)
            merge(runStart, i - runStart);
        runStart = i;
    }
}

} // namespace

void TExtGridCells::MergeColumnCells(int col, bool mainMerge)
{
    // With mainMerge equal texts are enough; otherwise RowSpanIdentical must also hold for the two
    // rows.
    MergeRuns(
        FixedRows(), RowCount() - FFixedFooters - 1,
        [&](int r) { return GetCellEx(col, r) == GetCellEx(col, r - 1) && (mainMerge || RowSpanIdentical(r, r - 1)); },
        [&](int start, int length) { MergeCells(col, start, 1, length); });
}

void TExtGridCells::MergeRowCells(int row, bool mainMerge)
{
    MergeRuns(
        FixedCols(), ColCount() - FFixedRightCols - 1,
        [&](int c) { return GetCellEx(c, row) == GetCellEx(c - 1, row) && (mainMerge || ColSpanIdentical(c, c - 1)); },
        [&](int start, int length) { MergeCells(start, row, length, 1); });
}

void TExtGridCells::SplitColumnCells(int col)
{
    int r = 0;
    while (r < RowCount() - FFixedFooters - 1) {
        if (IsYMergedCell(col, r)) {
            const TPoint base = BaseCell(col, r);
            // The block's last row is read before SplitCells resets the spans, and the scan
            // resumes past it.
            const int lastRow = base.Y + CellSpan(col, r).Y;
            SplitCells(col, r);
            r = std::max(lastRow + 1, r + 1);
        } else {
            ++r;
        }
    }
}

void TExtGridCells::SplitRowCells(int row)
{
    int c = 0;
    while (c < ColCount() - FFixedRightCols - 1) {
        if (IsXMergedCell(c, row)) {
            const TPoint base = BaseCell(c, row);
            const int lastCol = base.X + CellSpan(c, row).X;
            SplitCells(c, row);
            c = std::max(lastCol + 1, c + 1);
        } else {
            ++c;
        }
    }
}

void TExtGridCells::SplitAllCells()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (IsMergedCell(c, r) && IsBaseCell(c, r))
                SplitCells(c, r);
}

void TExtGridCells::ApplyMergedColumns(const TIntList &columns)
{
    // Every column is split first. The first listed column then merges freely, and later ones also
    // need matching spans.
    for (int c = 0; c < ColCount(); ++c)
        SplitColumnCells(c);
    for (int i = 0; i < columns.Count(); ++i)
        MergeColumnCells(columns[i], i == 0);
}

// --- Selection parking and queries ---

void TExtGridCells::HideSelection()
{
    FOldSelection = m_ext.Selection();
    // The rectangle is parked at (ColCount, RowCount), just past the last cell; FOldSelection
    // keeps the old one for UnHideSelection.
    m_ext.SetSelection(TRect(ColCount(), RowCount(), ColCount(), RowCount()));
    FSelHidden = true;
}

void TExtGridCells::UnHideSelection()
{
    FSelHidden = false;
    // The old rectangle comes back if its top-left still exists; otherwise the first normal cell
    // is used, or 0 when FFixedColAlways or FFixedRowAlways is set and no normal cell remains on
    // that axis.
    if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
        m_ext.SetSelection(FOldSelection);
        return;
    }
    const int col = FFixedColAlways && FixedCols() >= ColCount() ? 0 : FixedCols();
    const int row = FFixedRowAlways && FixedRows() >= RowCount() ? 0 : FixedRows();
    m_ext.SetSelection(TRect(col, row, col, row));
}

bool TExtGridCells::IsCell(const QString &subStr, int &col, int &row) const
{
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColCount(); ++c) {
            // Whole texts are compared for equality; the first match in row-major order is
            // returned.
            if (GetGridCell(c, r) == subStr) {
                col = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

// A cell is wide when its text begins with a vertical bar followed by a backslash.
bool TExtGridCells::IsWideCell(int col, int row) const { return GetGridCell(col, row).startsWith(QLatin1String("|\\")); }

} // namespace grid
