// The string grid's selection operations beside the platform's rectangle:
// row and column flags taken from the selection, selecting rows, columns
// and ranges, moving to and editing a cell, the modified-rows reset.

#include "grid/core/ExtStringGrid.h"

#include "platform/core/Collections.h"

#include <algorithm>

namespace grid {

using platform::TGridRect;

// Writes the current rectangle's rows into the row flags. Rows inside it are flagged and, when all
// is true, every other non-fixed row is unflagged; when all is false, rows outside keep the flag
// they had. In persistent mode the flag is stored under the real row from DisplToRealRow rather
// than the displayed position.
void TExtStringGrid::SelectionToRowSelect(bool all)
{
    const TGridRect s = Selection();
    // Top may lie below Bottom after a drag upwards, so both ends are ordered first; for example,
    // RowCount 10 with one footer caps bottom at 8.
    const int top = std::min(s.Top, s.Bottom);
    // The footer rows never take a flag.
    const int bottom = std::min(std::max(s.Top, s.Bottom), RowCount() - FixedFooters() - 1);
    const bool persistent = MouseActions().RowSelectPersistent();
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= top && r <= bottom;
        if (all || inside)
            SetRowSelect(persistent ? DisplToRealRow(r) : r, inside);
    }
    // With hidden rows the flags were set under real indexes, so the whole grid is repainted
    // rather than single rows.
    if (NumHiddenRows() > 0)
        Invalidate();
}

// Same as the row version, without a footer limit or a real-index mapping: each flag is keyed by
// the displayed column.
void TExtStringGrid::SelectionToColSelect(bool all)
{
    const TGridRect s = Selection();
    const int left = std::min(s.Left, s.Right);
    const int right = std::max(s.Left, s.Right);
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= left && c <= right;
        if (all || inside)
            SetColSelect(c, inside);
    }
}

// For example, colIndex 3, count 10 and ColCount 8 leave 5 columns, 3 to 7. Without disjunct
// column selection the columns become one rectangle over all non-fixed rows; with it each column's
// flag is set and the rectangle is untouched.
void TExtStringGrid::SelectCols(int colIndex, int count)
{
    // Cut to the columns there are, as SelectRows cuts to the rows.
    count = std::min(count, ColCount() - colIndex);
    if (count <= 0 || colIndex < 0)
        return;
    if (!MouseActions().DisjunctColSelect()) {
        SetSelection(TGridRect{colIndex, FixedRows(), colIndex + count - 1, RowCount() - 1});
        return;
    }
    for (int c = colIndex; c < colIndex + count; ++c)
        SetColSelect(c, true);
}

// Acts only in disjunct column mode, where flags exist; the loop also stops at ColCount, so an
// overlong count is harmless.
void TExtStringGrid::UnSelectCols(int colIndex, int count)
{
    if (!MouseActions().DisjunctColSelect() || colIndex < 0)
        return;
    for (int c = colIndex; c < colIndex + count && c < ColCount(); ++c)
        SetColSelect(c, false);
}

void TExtStringGrid::SelectRows(int rowIndex, int count)
{
    Model().SelectRows(rowIndex, count);
    // Column 0 carries the row indicator, so it is repainted to show the new flags.
    if (!m_rowIndicator.Empty())
        RepaintCol(0);
}

void TExtStringGrid::UnSelectRows(int rowIndex, int count) { Model().UnSelectRows(rowIndex, count); }

// The current cell is moved to the (toCol, toRow) corner first and the rectangle is set last, so
// the rectangle is the final state whatever the moves did to the selection.
void TExtStringGrid::SelectRange(int fromCol, int toCol, int fromRow, int toRow)
{
    SetRow(toRow);
    SetCol(toCol);
    SetSelection(TGridRect{fromCol, fromRow, toCol, toRow});
}

void TExtStringGrid::GotoCell(int col, int row)
{
    SetRow(row);
    SetCol(col);
}

void TExtStringGrid::SwapCells(const platform::TGridCoord &fromCell, const platform::TGridCoord &toCell)
{
    const TExtGridCells &m = Model();
    // Bounds come from the model's TotalColCount and RowCount, which are storage counts rather
    // than displayed ones.
    const auto stored = [&m](const platform::TGridCoord &c) {
        return c.X >= 0 && c.X < m.TotalColCount() && c.Y >= 0 && c.Y < m.RowCount();
    };
    // One cell outside would swap its empty text in and lose the other's.
    if (!stored(fromCell) || !stored(toCell))
        return;
    Model().ExchangeCells(fromCell.X, fromCell.Y, toCell.X, toCell.Y);
}

// Focus comes first so the inplace editor opens in a focused grid on the target cell.
void TExtStringGrid::EditCell(int col, int row)
{
    setFocus(Qt::OtherFocusReason);
    GotoCell(col, row);
    ShowInplaceEdit();
}

// Only the selection rectangle is set to the single cell; Row and Col are not called directly.
void TExtStringGrid::FocusCell(int col, int row) { SetSelection(TGridRect{col, row, col, row}); }

// An empty cell rectangle ends the call without a click. The click lands 2 pixels inside the
// cell's top-left corner.
void TExtStringGrid::SimulateCellClick(int col, int row)
{
    const platform::TRect r = CellRect(col, row);
    if (r.IsEmpty())
        return;
    // The click is the grid's own: the application hears nothing of it.
    const platform::TMouseEvent down = std::move(OnMouseDown);
    const platform::TMouseEvent up = std::move(OnMouseUp);
    OnMouseDown = nullptr;
    OnMouseUp = nullptr;
    SimulateClick(r.Left + 2, r.Top + 2);
    OnMouseDown = down;
    OnMouseUp = up;
}

void TExtStringGrid::ClearModifiedRows()
{
    Model().ClearModifiedRows();
    Invalidate();
}

// ---- the disjunct cell selection

bool TExtStringGrid::GetSelectedCells(int col, int row) const
{
    // MouseActions is reached through a non-const this. In disjunct mode the stored set answers;
    // otherwise the ordered rectangle does.
    if (const_cast<TExtStringGrid *>(this)->MouseActions().DisjunctCellSelect())
        return m_disjunctCells.Contains(col, row);
    const TGridRect s = Selection();
    return col >= std::min(s.Left, s.Right) && col <= std::max(s.Left, s.Right) && row >= std::min(s.Top, s.Bottom) &&
           row <= std::max(s.Top, s.Bottom);
}

void TExtStringGrid::SetSelectedCells(int col, int row, bool value)
{
    // Include and Exclude report whether the set changed, so a repeated value causes no repaint.
    const bool changed = value ? m_disjunctCells.Include(col, row) : m_disjunctCells.Exclude(col, row);
    if (changed)
        RepaintCell(col, row);
}

platform::TGridCoord TExtStringGrid::SelectedCell(int index) const
{
    // Any index outside 0 to Count-1 goes to platform::ListIndexError.
    if (index < 0 || index >= m_disjunctCells.Count())
        platform::ListIndexError(index);
    const auto [col, row] = m_disjunctCells.At(index);
    return platform::TGridCoord{col, row};
}

// Outside disjunct mode the set is rebuilt from the rectangle, so SelectedCell can be used
// afterwards in either mode. A 2x2 rectangle gives 4 cells; a one-cell rectangle stores Col() and
// Row().
int TExtStringGrid::SelectedCellsCount()
{
    if (MouseActions().DisjunctCellSelect())
        return m_disjunctCells.Count();
    m_disjunctCells.Clear();
    const TGridRect s = Selection();
    if (s.Left == s.Right && s.Top == s.Bottom) {
        m_disjunctCells.Include(Col(), Row());
        return 1;
    }
    for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
        for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
            m_disjunctCells.Include(c, r);
    return m_disjunctCells.Count();
}

void TExtStringGrid::ClearSelectedCells()
{
    // The focus moves to the first non-fixed cell only when one exists.
    if (FixedCols() < ColCount() && FixedRows() < RowCount())
        FocusCell(FixedCols(), FixedRows());
    m_disjunctCells.Clear();
    Invalidate();
}

// A merged block at the left corner counts whole: Left 2 with a span of 2 (columns 2 to 4) and
// Right 3 gives 3. If only the right corner is merged, its span is added: Left 1, Right 3, span 2
// gives 5. Only the top row of the rectangle is checked.
int TExtStringGrid::SelectedColCount()
{
    if (MouseActions().DisjunctColSelect())
        return Model().ColSelectLength();
    const TGridRect s = Selection();
    const int rc = RealColIndex(s.Left);
    if (IsMergedCell(rc, s.Top) && s.Right < s.Left + CellSpan(rc, s.Top).X)
        return CellSpan(rc, s.Top).X + 1;
    const int rr = RealColIndex(s.Right);
    if (!IsMergedCell(rc, s.Top) && IsMergedCell(rr, s.Top))
        return std::abs(s.Left - s.Right) + 1 + CellSpan(rr, s.Top).X;
    return std::abs(s.Left - s.Right) + 1;
}

// The bottom is capped above the footers. If the block at the top-left corner spans 2 rows from
// top 4, bottom 5 gives 3. Only column s.Left is checked for merges.
int TExtStringGrid::SelectedRowCount()
{
    if (MouseActions().DisjunctRowSelect())
        return static_cast<int>(Model().SelectedRows().size());
    const TGridRect s = Selection();
    const int bottom = std::min(s.Bottom, RowCount() - FixedFooters() - 1);
    const int rc = RealColIndex(s.Left);
    if (IsMergedCell(rc, s.Top)) {
        const int span = CellSpan(rc, s.Top).Y;
        return bottom < s.Top + span ? span + 1 : std::abs(s.Top - bottom) + 1;
    }
    if (IsMergedCell(rc, bottom))
        return std::abs(s.Top - bottom) + CellSpan(rc, bottom).Y + 1;
    return std::abs(s.Top - bottom) + 1;
}

// Out-of-range indexes give -1. In rectangle mode, top 3 and bottom 5 give 5 for index 2 and -1
// for index 3.
int TExtStringGrid::SelectedRow(int index)
{
    if (MouseActions().DisjunctRowSelect()) {
        const std::vector<int> &rows = Model().SelectedRows();
        return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : -1;
    }
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    return index >= 0 && top + index <= bottom ? top + index : -1;
}

} // namespace grid
