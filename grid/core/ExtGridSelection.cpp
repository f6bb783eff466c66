// The string grid's selection operations beside the platform's rectangle:
// row and column flags taken from the selection, selecting rows, columns
// and ranges, moving to and editing a cell, the modified-rows reset.

#include "grid/core/ExtStringGrid.h"

#include <algorithm>

namespace grid {

using platform::TGridRect;

void TExtStringGrid::SelectionToRowSelect(bool all)
{
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom);
    // The footer rows never take a flag.
    const int bottom = std::min(std::max(s.Top, s.Bottom), RowCount() - FixedFooters() - 1);
    const bool persistent = MouseActions().RowSelectPersistent();
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= top && r <= bottom;
        if (all || inside)
            SetRowSelect(persistent ? DisplToRealRow(r) : r, inside);
    }
    if (NumHiddenRows() > 0)
        Invalidate();
}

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
    if (!m_rowIndicator.Empty())
        RepaintCol(0);
}

void TExtStringGrid::UnSelectRows(int rowIndex, int count) { Model().UnSelectRows(rowIndex, count); }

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

void TExtStringGrid::EditCell(int col, int row)
{
    setFocus(Qt::OtherFocusReason);
    GotoCell(col, row);
    ShowInplaceEdit();
}

void TExtStringGrid::FocusCell(int col, int row) { SetSelection(TGridRect{col, row, col, row}); }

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

} // namespace grid
