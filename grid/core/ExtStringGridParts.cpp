// The string grid's rows, columns and footers, current cell and cell
// views, per-cell queries, flags and repaints, utilities, and the neutral
// answers of the operations that the editing and data parts give later.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/PickerChoice.h"

#include "grid/core/ExtColumnGrid.h"

#include "grid/markup/TextUtils.h"

#include "platform/controls/Controls.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

namespace grid {

using platform::TColor;
using platform::TGridRect;
using platform::TPoint;
using platform::TRect;

// ---- rows, columns, fixed rows and footers

void TExtStringGrid::SetRowCount(int value) { Model().SetRowCount(value); }

// The model applies the new count first, and then the unchanged bounds are set again so the grid
// re-runs its own sizing for the new column layout.
void TExtStringGrid::SetColCount(int value)
{
    Model().SetColCount(value);
    // An integral height follows the horizontal scroll bar.
    SetBounds(x(), y(), width(), height());
}

void TExtStringGrid::SetCol(int value)
{
    TBaseGrid::SetCol(value);
    if (m_syncGrid.SelectionColumn())
        if (auto *partner = dynamic_cast<TExtStringGrid *>(m_syncGrid.Grid()))
            if (value >= partner->FixedCols() && value < partner->ColCount())
                partner->SetCol(value);
}

// The model also gets the loading state. The same holds for SetFixedCols below.
void TExtStringGrid::SetFixedRows(int value) { Model().SetFixedRows(value, LoadingState()); }

void TExtStringGrid::SetFixedCols(int value) { Model().SetFixedCols(value, LoadingState()); }

// A changed footer count moves which rows paint as footers, so the whole grid is repainted, not a
// single row.
void TExtStringGrid::SetFixedFooters(int value)
{
    Model().SetFixedFooters(value);
    Invalidate();
}

void TExtStringGrid::SetFixedRightCols(int value)
{
    Model().SetFixedRightCols(value);
    Invalidate();
}

// At design time the fixed-row height follows the default height. The floating footer always takes
// the new height, but the satellites are only laid out again when that footer is shown.
void TExtStringGrid::SetDefaultRowHeight(int value)
{
    TBaseGrid::SetDefaultRowHeight(value);
    if (Designing())
        FFixedRowHeight = value;
    FloatingFooter().SetHeight(value);
    if (FloatingFooter().Visible())
        LayoutSatellites();
}

void TExtStringGrid::SetFixedRowHeight(int value)
{
    // The value is stored even while loading, when the return below skips applying it to any row.
    FFixedRowHeight = value;
    if (LoadingState())
        return;
    // If the height equals the default row height, the call goes to SetDefaultRowHeight instead of
    // sizing the fixed rows one by one. Otherwise, with FixedRows 2 and a value of 30, rows 0 and
    // 1 each get 30.
    if (value == DefaultRowHeight()) {
        SetDefaultRowHeight(value);
        return;
    }
    for (int r = 0; r < TBaseGrid::FixedRows(); ++r)
        SetRowHeights(r, value);
}

void TExtStringGrid::SetFixedColWidth(int value)
{
    // Unlike the row version, nothing is stored. While loading, or when the value equals
    // DefaultColWidth, the fixed columns keep whatever widths they had.
    if (LoadingState() || value == DefaultColWidth())
        return;
    for (int c = 0; c < TBaseGrid::FixedCols(); ++c)
        SetColWidths(c, value);
}

void TExtStringGrid::SetDefaultAlignment(platform::TAlignment value)
{
    // The repaint happens only when SetIfChanged reports that the alignment actually changed, so
    // setting the same value costs nothing.
    if (platform::SetIfChanged(FDefaultAlignment, value))
        Invalidate();
}

void TExtStringGrid::SetWordWrap(bool value)
{
    // FWordWrapEx is kept next to the base grid's own flag. The repaint is held back while updates
    // are locked.
    FWordWrapEx = value;
    TBaseGrid::SetWordWrap(value);
    if (!LockUpdate())
        Invalidate();
}

void TExtStringGrid::SetAllColWidths(int col, int width)
{
    Model().SetAllColWidths(col, width);
    // The model sets the widths itself, so SizesChanged is called afterwards to let the grid react
    // to the new sizes.
    SizesChanged();
}

void TExtStringGrid::StretchColumn(int index)
{
    if (LoadingState() || Model().Destroying() || QCoreApplication::closingDown())
        return;
    // An index of -1 means the last column. An index at or past ColCount throws, but this is
    // checked only after the loading and shutdown returns above.
    if (index == -1)
        index = ColCount() - 1;
    if (index >= ColCount())
        throw platform::Exception(QStringLiteral("Stretch column index out of range"));
    if (ColCount() == 0 || !m_columnSize.Stretch() || FIsColChanging || index < 0)
        return;
    // SetColWidths below calls ColWidthsChanged again, and that calls StretchColumn while
    // ColchgFlg is set. Clearing the flag and setting FIsColChanging keeps the stretch from
    // running into itself.
    FIsColChanging = true;
    ColchgFlg = false;
    const int client = Layout().ClientWidth;
    if (ColCount() == 1) {
        SetColWidths(index, client);
    } else {
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != index)
                others += ColWidths(c);
        // The stretched column takes the client width left over, minus one. For example, with a
        // client width of 500 and other columns of 120 and 80, it gets 299. When the others
        // already fill the client, it falls back to DefaultColWidth only if the view is scrolled
        // fully left; otherwise its width stays unchanged.
        if (others < client)
            SetColWidths(index, client - others - 1);
        else if (LeftCol() == TBaseGrid::FixedCols())
            SetColWidths(index, DefaultColWidth());
    }
    FIsColChanging = false;
    ColchgFlg = true;
}

void TExtStringGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    // The store holds hidden columns too (the model's own sync).
    StoreCountsChanged();
    // StoreCountsChanged above runs on every call. The stretch and the base handling only run once
    // the grid has a parent, is not loading and the application is not closing.
    if (!parentWidget() || LoadingState() || QCoreApplication::closingDown())
        return;
    if (m_columnSize.Stretch())
        StretchColumn(m_columnSize.StretchColumn());
    platform::TCustomDrawGrid::SizeChanged(oldColCount, oldRowCount);
}

void TExtStringGrid::ColWidthsChanged()
{
    // The stretch is reapplied first, before the base handling and before any proportional scaling
    // of a user resize.
    if (ColchgFlg)
        StretchColumn(m_columnSize.StretchColumn());
    TBaseGrid::ColWidthsChanged();
    // When all-column sizing is on, every other scrollable column scales by the ratio of the sized
    // column's new width to its width when clicked. For example, 100 dragged to 150 gives a factor
    // of 1.5, so an 80 column becomes 120. The check that Colclickedsize is above zero rules out
    // dividing by zero.
    if (ColSized && MouseActions().AllColumnSize() && Colclickedsize > 0 && Colclicked >= 0) {
        // Every other scrollable column scales with the one the user sized.
        const double factor = double(ColWidths(Colclicked)) / double(Colclickedsize);
        // Each SetColWidths in the loop calls this method again. With ColSized cleared, those
        // nested calls skip both the scaling and the end-of-size step.
        ColSized = false;
        for (int c = TBaseGrid::FixedCols(); c < ColCount(); ++c)
            if (c != Colclicked)
                SetColWidths(c, static_cast<int>(std::nearbyint(ColWidths(c) * factor)));
        ColSized = true;
    }
    if (ColSized) {
        if (OnEndColumnSize)
            OnEndColumnSize(this, Colclicked);
        // The width is passed by reference, so the update hook may change it. If it does, the new
        // width is applied with ColSized cleared, and the nested notification does not run the end
        // step again.
        int width = ColWidths(Colclicked);
        UpdateColSize(Colclicked, width);
        if (width != ColWidths(Colclicked)) {
            ColSized = false;
            SetColWidths(Colclicked, width);
        } else {
            // The clicked column and row are reset only when the hook left the width as it was.
            Colclicked = -1;
            Rowclicked = -1;
        }
    }
    ColSized = false;
    UpdateFooter();
    CellControlsUpdate();
}

void TExtStringGrid::RowHeightsChanged()
{
    TBaseGrid::RowHeightsChanged();
    // The row version of the proportional resize follows the same pattern. The ratio uses
    // Rowclickedsize, and Rowsized is cleared while the other rows are set.
    if (Rowsized && MouseActions().AllRowSize() && Rowclickedsize > 0 && Rowclicked >= 0) {
        const double factor = double(RowHeights(Rowclicked)) / double(Rowclickedsize);
        Rowsized = false;
        for (int r = TBaseGrid::FixedRows(); r < RowCount(); ++r)
            if (r != Rowclicked)
                SetRowHeights(r, static_cast<int>(std::nearbyint(RowHeights(r) * factor)));
        Rowsized = true;
    }
    // Unlike columns, rows have no size-update hook, so both clicked indexes are reset as soon as
    // the end-of-size event has run.
    if (Rowsized) {
        if (OnEndRowSize)
            OnEndRowSize(this, Rowclicked);
        Colclicked = -1;
        Rowclicked = -1;
    }
    Rowsized = false;
    CellControlsUpdate();
}

void TExtStringGrid::InitOrigColSizes()
{
    // Takes a snapshot of each column's width in column order, so entry c holds column c's width.
    // It also stores the widget's current width.
    m_origColSizes.Clear();
    for (int c = 0; c < ColCount(); ++c)
        m_origColSizes.Add(ColWidths(c));
    FOldSize = width();
}

void TExtStringGrid::UpdateColSize(int col, int &width)
{
    // OnUpdateColumnSize receives the width by reference, so the handler can replace it.
    // UpdateAutoColSize below raises the same event.
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, col, width);
}

void TExtStringGrid::UpdateAutoColSize(int col, int &width)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, col, width);
}

// ---- hidden rows: the current and top row

void TExtStringGrid::SetRow(int value)
{
    // If the current column is out of range, the grid first moves to the first scrollable column
    // on the new row, so the base SetRow starts from a valid column.
    if (Col() < 0 || Col() >= ColCount())
        MoveColRow(TBaseGrid::FixedCols(), value, true, true);
    TBaseGrid::SetRow(value);
    // The last reported row is updated only inside this branch, so it stays unchanged while no
    // handler is assigned.
    if (Row() != FLastReportedRow && OnRowChanged) {
        OnRowChanged(this, FLastReportedRow, Row());
        FLastReportedRow = Row();
    }
    // The partner grid mirrors the row only when the row lies between the partner's fixed rows and
    // its row count.
    if (m_syncGrid.SelectionRow())
        if (auto *partner = dynamic_cast<TExtStringGrid *>(m_syncGrid.Grid()))
            if (value >= partner->FixedRows() && value < partner->RowCount())
                partner->SetRow(value);
}

void TExtStringGrid::SetTopRow(int value)
{
    // Values outside FixedRows to RowCount-1 are ignored without notice. For example, with 1 fixed
    // row and 10 rows, 0 and 10 are ignored.
    if (value < TBaseGrid::FixedRows() || value > RowCount() - 1)
        return;
    TBaseGrid::SetTopRow(value);
}

// ---- moves

void TExtStringGrid::RowMoved(int fromIndex, int toIndex) { Model().RowMoved(fromIndex, toIndex, true); }

void TExtStringGrid::ColumnMoved(int fromIndex, int toIndex) { Model().ColumnMoved(fromIndex, toIndex, true); }

void TExtStringGrid::RowMovedDone(int from, int to)
{
    // The order is the base move handling, then the event, then the partner.
    platform::TCustomDrawGrid::RowMoved(from, to);
    if (OnGridRowMoved)
        OnGridRowMoved(this, from, to);
    auto *partner = dynamic_cast<TExtStringGrid *>(m_syncGrid.Grid());
    // FSyncedMove is set on the partner while it moves, so the partner's own RowMovedDone does not
    // mirror the move back to this grid.
    if (partner && m_syncGrid.MoveRow() && !FSyncedMove) {
        partner->FSyncedMove = true;
        partner->MoveRow(from, to);
        partner->FSyncedMove = false;
    }
}

void TExtStringGrid::ColumnMovedDone(int from, int to)
{
    platform::TCustomDrawGrid::ColumnMoved(from, to);
    if (OnGridColumnMoved)
        OnGridColumnMoved(this, from, to);
    // The footer is updated before the partner mirrors the move. AfterColumnMove runs last, after
    // both grids have moved.
    UpdateFooter();
    auto *partner = dynamic_cast<TExtStringGrid *>(m_syncGrid.Grid());
    if (partner && m_syncGrid.MoveColumn() && !FSyncedMove) {
        partner->FSyncedMove = true;
        partner->MoveColumn(from, to);
        partner->FSyncedMove = false;
    }
    AfterColumnMove(from, to);
}

// ---- structure operations (the overridable entries)

void TExtStringGrid::InsertRows(int rowIndex, int count, bool updateCellControls)
{
    Model().InsertRows(rowIndex, count, updateCellControls);
}

void TExtStringGrid::RemoveRows(int rowIndex, int count) { Model().RemoveRows(rowIndex, count); }

void TExtStringGrid::RemoveRowsEx(int rowIndex, int count) { Model().RemoveRowsEx(rowIndex, count); }

void TExtStringGrid::DeleteRows(int rowIndex, int count) { Model().DeleteRows(rowIndex, count); }

void TExtStringGrid::InsertCols(int colIndex, int count) { Model().InsertCols(colIndex, count); }

void TExtStringGrid::RemoveCols(int colIndex, int count) { Model().RemoveCols(colIndex, count); }

void TExtStringGrid::ClearRect(int col1, int row1, int col2, int row2) { Model().ClearRect(col1, row1, col2, row2); }

void TExtStringGrid::TrimRect(int col1, int row1, int col2, int row2) { Model().TrimRect(col1, row1, col2, row2); }

void TExtStringGrid::CanAddRow(bool &canAdd)
{
    // canAdd is read and written in place. Without a handler it keeps the value the caller passed,
    // and CanInsertRow below works the same way.
    if (OnCanAddRow)
        OnCanAddRow(this, canAdd);
}

void TExtStringGrid::CanInsertRow(int row, bool &canInsert)
{
    if (OnCanInsertRow)
        OnCanInsertRow(this, row, canInsert);
}

void TExtStringGrid::SortSwapRows(int row1, int row2)
{
    // Swaps counts every call, including calls whose indexes lie outside the cross-reference list.
    ++Swaps;
    TIntList &xref = Model().SortRowXRef();
    // Cross-reference entries are traded only when both rows lie inside the list. The cells are
    // exchanged either way.
    if (row1 >= 0 && row2 >= 0 && row1 < xref.Count() && row2 < xref.Count()) {
        const int entry = xref[row1];
        xref.SetInteger(row1, xref[row2]);
        xref.SetInteger(row2, entry);
    }
    const TSortSettings &sort = SortSettings();
    // A single-column sort moves only that column's cells. Heights, selection, modified marks and
    // SortRow stay where they are.
    if (sort.SingleColumn()) {
        // Only the sort column's cells trade places.
        Model().ExchangeCells(sort.Column(), row1, sort.Column(), row2);
    } else {
        Model().ExchangeRows(row1, row2);
        const int height1 = RowHeights(row1);
        const int height2 = RowHeights(row2);
        // Heights are only set when they differ, which avoids two SetRowHeights calls and their
        // RowHeightsChanged handling.
        if (height1 != height2) {
            SetRowHeights(row1, height2);
            SetRowHeights(row2, height1);
        }
        // Row selection travels with the row only when disjunct row selection and MoveRowOnSort
        // are both on.
        if (MouseActions().DisjunctRowSelect() && Navigation().MoveRowOnSort()) {
            const bool selected = GetRowSelect(row1);
            SetRowSelect(row1, GetRowSelect(row2));
            SetRowSelect(row2, selected);
        }
        if (ShowModified().Enabled()) {
            // The marks are kept by real row.
            const int real1 = RealRowIndex(row1);
            const int real2 = RealRowIndex(row2);
            const bool modified = GetRowModified(real1);
            SetRowModified(real1, GetRowModified(real2));
            SetRowModified(real2, modified);
        }
        // SortRow follows its content, so it becomes whichever of the two rows received it.
        if (row1 == SortRow)
            SortRow = row2;
        else if (row2 == SortRow)
            SortRow = row1;
    }
    RepaintRow(row1);
    RepaintRow(row2);
}

bool TExtStringGrid::PermuteSortedRows(int first, const std::vector<int> &order)
{
    // Only where nobody can watch the exchanges: a class of the suite whose
    // SortSwapRows and RowHeightsChanged are the grid's own (the column grid
    // declaring its own would stop this from compiling). Any other
    // descendant, an application's or a test's, keeps the exchanges.
    static_assert(std::is_same_v<decltype(&TExtColumnGrid::SortSwapRows), void (TExtStringGrid::*)(int, int)>);
    static_assert(std::is_same_v<decltype(&TExtColumnGrid::RowHeightsChanged), void (TExtStringGrid::*)()>);
    // The check uses the exact dynamic type, so even a class derived from one of the two listed
    // types returns false here.
    const std::type_info &type = typeid(*this);
    if (type != typeid(TExtStringGrid) && type != typeid(TExtColumnGrid))
        return false;
    // Each of these cases has per-exchange effects that this path does not reproduce. A
    // single-column sort exchanges only cells, selection moves row by row, and while Rowsized is
    // set each SetRowHeights would run the end-of-size step in RowHeightsChanged.
    if (SortSettings().SingleColumn() || (MouseActions().DisjunctRowSelect() && Navigation().MoveRowOnSort()) ||
        Rowsized)
        return false;
    const int n = static_cast<int>(order.size());
    TIntList &xref = Model().SortRowXRef();
    // The exchanges trade cross-reference entries only of rows inside the
    // list; a range the list ends within is left to them.
    const bool inXRef = xref.Count() >= first + n;
    // A false return leaves the grid untouched. For example, with first 1, n 5 and a list of 4
    // entries, the list ends inside the range and the call returns false. With a list of 1 entry,
    // the call goes ahead without touching the list.
    if (first < 0 || n > RowCount() - first || (!inXRef && xref.Count() > first))
        return false;
    // Heights are read by offset before the model moves any content, because the move below is
    // applied to them by offset.
    std::vector<int> heights(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        heights[static_cast<size_t>(i)] = RowHeights(first + i);
    // order[i] names the row whose content ends at first+i. All later steps read it that way.
    if (!Model().PermuteRows(first, order))
        return false; // not a permutation of the range

    // The one-by-one road makes one exchange fewer than the rows of each
    // cycle of the order.
    std::vector<int> at(static_cast<size_t>(n)); // where each row's content ends, by offset
    // at is the inverse of order. at[j] is the offset where the row that was at offset j ends.
    for (int i = 0; i < n; ++i)
        at[static_cast<size_t>(order[static_cast<size_t>(i)] - first)] = i;
    std::vector<char> visited(static_cast<size_t>(n), 0);
    int cycles = 0;
    for (int i = 0; i < n; ++i) {
        if (visited[static_cast<size_t>(i)])
            continue;
        ++cycles;
        // Each unvisited offset starts one cycle, and the cycle is followed through at. For
        // example, with first 0 and order {1,2,0}, there is one cycle of 3, so Swaps grows by 2;
        // with the identity order it grows by 0.
        for (int k = i; !visited[static_cast<size_t>(k)]; k = at[static_cast<size_t>(k)])
            visited[static_cast<size_t>(k)] = 1;
    }
    Swaps += n - cycles;

    if (inXRef) {
        std::vector<int> entries(static_cast<size_t>(n));
        // The entries are gathered first and then written. Writing in place would read entries
        // that this same loop had already overwritten.
        for (int i = 0; i < n; ++i)
            entries[static_cast<size_t>(i)] = xref[order[static_cast<size_t>(i)]];
        for (int i = 0; i < n; ++i)
            xref.SetInteger(first + i, entries[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < n; ++i) {
        const int height = heights[static_cast<size_t>(order[static_cast<size_t>(i)] - first)];
        if (height != heights[static_cast<size_t>(i)])
            SetRowHeights(first + i, height);
    }
    if (ShowModified().Enabled())
        Model().PermuteRowModified(first, order);
    // For example, if SortRow is first+2 and at[2] is 1, SortRow becomes first+1.
    if (SortRow >= first && SortRow < first + n)
        SortRow = first + at[static_cast<size_t>(SortRow - first)];
    // Under the sort's update lock the whole grid is repainted at its end.
    if (!Model().LockUpdate())
        for (int i = 0; i < n; ++i)
            if (order[static_cast<size_t>(i)] != first + i)
                RepaintRow(first + i);
    return true;
}

// ---- current cell and cell views

QString TExtStringGrid::GetCurrentCell()
{
    // A merged cell is read through its base cell. This getter reads through GridCells, while
    // GetCurrentCellText reads through Cells.
    const TPoint base = BaseCell(RealCol(), Row());
    return GridCells(base.X, base.Y);
}

void TExtStringGrid::SetCurrentCell(const QString &value)
{
    const TPoint base = BaseCell(RealCol(), Row());
    SetCells(base.X, base.Y, value);
}

QString TExtStringGrid::GetCurrentCellText()
{
    const TPoint base = BaseCell(RealCol(), Row());
    return Cells(base.X, base.Y);
}

void TExtStringGrid::SetCurrentCellText(const QString &value)
{
    // The current cell by its real column (a merged cell writes its base
    // cell): through the model, as every write of a cell's text.
    SetCells(RealCol(), Row(), value);
}

void TExtStringGrid::SetCellEditValue(int col, int row, const QString &value) { SetCells(col, row, value); }

const platform::TFont &TExtStringGrid::Fonts(int col, int row)
{
    // Without properties, the grid's own font is returned.
    const TCellProperties *p = HasCellProperties(col, row) ? Model().CellPropertiesOrNull(col, row) : nullptr;
    if (!p)
        return Font();
    // The font is built in the member m_cellFont. A reference returned earlier therefore changes
    // on the next call for a cell that has properties.
    m_cellFont = Font();
    // An empty name, a size of 0 and clNone each keep the grid font's value. The style is always
    // taken from the properties.
    if (!p->FontName().isEmpty())
        m_cellFont.SetName(p->FontName());
    if (p->FontSize() != 0)
        m_cellFont.SetSize(p->FontSize());
    m_cellFont.SetStyle(p->FontStyle());
    if (p->FontColor() != platform::clNone)
        m_cellFont.SetColor(p->FontColor());
    return m_cellFont;
}

void TExtStringGrid::SetFonts(int col, int row, const platform::TFont &font)
{
    // If no properties object comes back, the call does nothing.
    TCellProperties *p = CellProperties(col, row);
    if (!p)
        return;
    p->SetFontName(font.Name());
    p->SetFontSize(font.Size());
    p->SetFontStyle(font.Style());
    p->SetFontColor(font.Color());
    // col is a real column index, so the repaint converts it to the displayed column.
    if (!LockUpdate())
        RepaintCell(Model().DisplColIndex(col), row);
}

platform::TControl *TExtStringGrid::CellControls(int col, int row) const
{
    const TCellProperties *p = HasCellProperties(col, row) ? Model().CellPropertiesOrNull(col, row) : nullptr;
    return p ? p->Control() : nullptr;
}

void TExtStringGrid::SetCellControls(int col, int row, platform::TControl *control)
{
    TCellProperties *p = CellProperties(col, row);
    if (!p)
        return;
    const int realRow = RealRowIndex(row);
    // Controls are listed by column and real row index, while the cell rect below uses the
    // displayed row passed in.
    const int index = m_controlList.ControlIndex(col, realRow);
    if (!control) {
        if (p->Control() && index >= 0)
            m_controlList.RemoveControl(index);
        p->SetControl(nullptr);
        if (FNumCellControls > 0)
            --FNumCellControls;
        return;
    }
    // A control already listed for the cell is replaced. The count grows only when the cell had no
    // control before.
    if (index >= 0)
        m_controlList.RemoveControl(index);
    if (!p->Control())
        ++FNumCellControls;
    m_controlList.AddControl(col, realRow, control);
    p->SetControl(control);
    if (QWidget *widget = control->Widget()) {
        widget->setParent(viewport());
        const TRect r = CellRect(Model().DisplColIndex(col), row);
        // The widget sits one pixel up and left of the cell and is one pixel larger, so it covers
        // the cell's grid line. For example, a 50x20 cell at (10,20) gives geometry (9,19) with a
        // size of 51x21.
        widget->setGeometry(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
        widget->show();
    }
}

void TExtStringGrid::RemapControls(const TIndexRemap &remap, bool rows)
{
    // The list is walked backwards so that RemoveControl(i) does not shift entries still to be
    // visited.
    for (int i = m_controlList.Count() - 1; i >= 0; --i) {
        TControlItem *item = m_controlList.GetControl(i);
        int &index = rows ? item->Y : item->X;
        const int mapped = remap.Map(index);
        // A negative result means the row or column is gone. Its control is hidden and its entry
        // dropped, and a mapped index is rewritten in place.
        if (mapped >= 0) {
            index = mapped;
            continue;
        }
        if (item->Control)
            item->Control->SetVisible(false);
        m_controlList.RemoveControl(i);
        if (FNumCellControls > 0)
            --FNumCellControls;
    }
}

bool TExtStringGrid::RemoveComboString(const QString &s)
{
    const int index = m_comboItems.IndexOf(s);
    if (index < 0)
        return false;
    m_comboItems.Delete(index);
    return true;
}

bool TExtStringGrid::SetComboSelectionString(const QString &s)
{
    const int index = m_comboItems.IndexOf(s);
    if (index < 0)
        return false;
    // Only the index is stored. No cell text is written here.
    FComboIdx = index;
    return true;
}

int TExtStringGrid::ComboIndex(int col, int row)
{
    // GetEditorProp runs first so the handlers can fill the combo items for this cell. The result
    // is -1 when the cell's text is not among them.
    GetEditorProp(col, row, nullptr);
    return m_comboItems.IndexOf(Cells(col, row));
}

void TExtStringGrid::SetComboIndex(int col, int row, int index)
{
    GetEditorProp(col, row, nullptr);
    // An index outside the items is ignored and leaves the cell as it was.
    if (index >= 0 && index < m_comboItems.Count())
        SetCells(col, row, m_comboItems[index]);
}

bool TExtStringGrid::IsEditable(int col, int row)
{
    // Editing passes this first gate if the editing option, range-select-and-edit or FEditDisable
    // is on.
    if (!(Options().Contains(platform::goEditing) || MouseActions().RangeSelectAndEdit() || FEditDisable))
        return false;
    // A merged cell is judged by its base cell. That cell's column is converted to a real index
    // for the fixed test.
    const TPoint base = BaseCell(col, row);
    bool canEdit = true;
    CanEditCell(base.X, base.Y, canEdit);
    bool fixed = false;
    IsFixedCell(RealColIndex(base.X), base.Y, fixed);
    return canEdit && !fixed;
}

bool TExtStringGrid::IsFixed(int col, int row)
{
    const TPoint base = BaseCell(RealColIndex(col), row);
    const int displCol = Model().DisplColIndex(base.X);
    // The footer rows are the last FixedFooters rows. For example, with 20 rows and 2 footers,
    // rows 18 and 19 count as fixed.
    if (base.Y >= RowCount() - FixedFooters() && FixedFooters() > 0)
        return true;
    if (FixedRightCols() > 0 && displCol >= ColCount() - FixedRightCols() && displCol < ColCount())
        return true;
    bool fixed = false;
    // Here IsFixedCell gets the original col and row, not the base cell.
    IsFixedCell(col, row, fixed);
    return fixed;
}

bool TExtStringGrid::IsPassword(int col, int row)
{
    bool password = false;
    IsPasswordCell(col, row, password);
    return password;
}

// ---- cell graphics and types

TCellType TExtStringGrid::GetCellType(int col, int row)
{
    if (col < 0 || row < 0)
        return ctEmpty;
    // With Hotmail-style row selection, column 0 is always a row check box, whatever type is
    // stored for it.
    if (col == 0 && MouseActions().HotmailRowSelect())
        return ctRowCheckBox;
    return Model().CellTypeOf(col, row);
}

TCellGraphic *TExtStringGrid::GetCellGraphic(int col, int row)
{
    if (col != 0 || !MouseActions().HotmailRowSelect())
        return Model().CellGraphicOf(col, row);
    // The row check boxes share one graphic, prepared for the row asked.
    m_rowCheckGraphic.SetCellType(ctRowCheckBox);
    const int normal = RowCount() - FixedRows();
    // Row 0 shows the state for all rows. For example, with 10 normal rows, 3 selected gives angle
    // 1 and an unchecked box, while 10 selected gives angle 0 and a checked box.
    if (row == 0) {
        const int selected = RowSelectCount();
        m_rowCheckGraphic.SetCellAngle(selected > 0 && selected < normal ? 1 : 0);
        m_rowCheckGraphic.SetCellBoolean(selected >= normal);
    } else {
        m_rowCheckGraphic.SetCellAngle(0);
    }
    m_rowCheckGraphic.SetCellTransparent(m_controlLook.ControlStyle() == csFlat);
    if (row != 0) {
        const int real = RealRowIndex(row);
        // With persistent row selection, the selection is looked up by real row index; otherwise
        // by the displayed row.
        m_rowCheckGraphic.SetCellBoolean(MouseActions().RowSelectPersistent() ? GetRowSelect(real) : GetRowSelect(row));
    }
    return &m_rowCheckGraphic;
}

TPoint TExtStringGrid::GetCellGraphicSize(int col, int row)
{
    TPoint size;
    CalcCellGraphicSize(col, row, size, 0);
    return size;
}

platform::TObject *TExtStringGrid::GetCellImageList(int col, int row)
{
    // Every cell gets the same image list.
    Q_UNUSED(col) Q_UNUSED(row)
    return FGridImages;
}

int TExtStringGrid::GetRowIndent(int row)
{
    // The indent is the node level of column 0 times the node indent. For example, level 2 with an
    // indent of 12 gives 24.
    if (!HasNodes() || row < 0)
        return 0;
    const TCellProperties *p = HasCellProperties(0, row) ? Model().CellPropertiesOrNull(0, row) : nullptr;
    return p ? p->NodeLevel() * Model().CellNode().NodeIndent() : 0;
}

// ---- per-cell queries

void TExtStringGrid::DoCanEditCell(int col, int row, bool &canEdit)
{
    // The handler receives the row before the column. Several other events in this file do the
    // same, so watch the argument order.
    if (OnCanEditCell)
        OnCanEditCell(this, row, col, canEdit);
}

void TExtStringGrid::SearchFooterAction(const QString &value, int col, int row, TSearchFooterAction action)
{
    if (OnSearchFooterAction)
        OnSearchFooterAction(this, value, col, row, action);
}

void TExtStringGrid::ButtonClick(int col, int row)
{
    if (OnButtonClick)
        OnButtonClick(this, col, row);
}

void TExtStringGrid::ExpandClick(int col, int row, bool expanded)
{
    if (OnExpandClick)
        OnExpandClick(this, col, row, expanded);
    // An expand graphic holds two heights: CellAngle is the row height when expanded, CellIndex
    // the height when collapsed.
    const TCellGraphic *g = Model().CellGraphicOf(col, row);
    if (g && g->CellType() == ctExpand)
        SetRowHeights(row, expanded ? g->CellAngle() : g->CellIndex());
}

void TExtStringGrid::ComboCloseUp(int row, int col)
{
    // The parameters here are row first, then column, in this method's own signature as well.
    if (OnComboCloseUp)
        OnComboCloseUp(this, row, col);
}

void TExtStringGrid::ComboDropDown(int row, int col)
{
    if (OnComboDropDown)
        OnComboDropDown(this, row, col);
}

void TExtStringGrid::GetCellCursor(int col, int row, int x, int y)
{
    if (!OnGetCellCursor)
        return;
    // The handler starts from the grid's current cursor and may change it.
    int cursor = Cursor();
    OnGetCellCursor(this, col, row, x, y, cursor);
    // Shown for this place only; the grid's Cursor stays as it was set.
    SetShownCursor(platform::CursorOf(platform::TCursor(cursor)));
}

void TExtStringGrid::GridHint(int row, int col, QString &hint, QString &wideHint)
{
    if (OnGridHint)
        OnGridHint(this, row, col, hint);
    if (OnGridWideHint)
        OnGridWideHint(this, row, col, wideHint);
    // A non-empty wide hint replaces the plain hint with its encoded form, so the wide text wins.
    if (!wideHint.isEmpty())
        hint = EncodeWideCellText(wideHint);
}

void TExtStringGrid::GetCellColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                                  platform::TFont &font)
{
    // The active cell's headers are highlighted. The row header is the last fixed column on the
    // current row, and the column header is the last fixed row in the current column.
    if (FActiveCellShow) {
        const int displCol = Model().DisplColIndex(col);
        const bool rowHeader = row == Row() && TBaseGrid::FixedCols() > 0 && displCol == TBaseGrid::FixedCols() - 1;
        const bool colHeader = displCol == Col() && TBaseGrid::FixedRows() > 0 && row == TBaseGrid::FixedRows() - 1;
        if (rowHeader || colHeader) {
            font = m_activeCellFont;
            brush.Color = FActiveCellColor;
        }
    }
    if (HasCellProperties(col, row)) {
        const TCellProperties *p = Model().CellPropertiesOrNull(col, row);
        // Properties change the brush only for the listed cell types. Check boxes, buttons and
        // other graphic types keep the brush they have.
        switch (GetCellType(col, row)) {
        case ctIcon:
        case ctNone:
        case ctImageList:
        case ctEmpty:
        case ctImages:
        case ctComment:
            if (p->BrushColor() != platform::clNone)
                brush.Color = p->BrushColor();
            break;
        default:
            break;
        }
        if (!m_keepFixedFont)
            ApplyCellFont(*p, font);
    }
    // The handler runs last, so it can override both the header highlight and the property colors.
    if (OnGetCellColor)
        OnGetCellColor(this, row, col, state, brush, font);
}

void TExtStringGrid::GetCellPrintColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                                       platform::TFont &font)
{
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, row, col, state, brush, font);
}

void TExtStringGrid::GetCellBorder(int col, int row, platform::TPen &pen, TCellBorders &borders)
{
    if (OnGetCellBorder)
        OnGetCellBorder(this, row, col, pen, borders);
}

void TExtStringGrid::GetCellPrintBorder(int col, int row, platform::TPen &pen, TCellBorders &borders)
{
    if (OnGetCellPrintBorder)
        OnGetCellPrintBorder(this, row, col, pen, borders);
}

void TExtStringGrid::GetCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign)
{
    if (col == 0 && MouseActions().HotmailRowSelect())
        hAlign = platform::taCenter;
    if (OnGetAlignment)
        OnGetAlignment(this, row, col, hAlign, vAlign);
}

void TExtStringGrid::GetColumnFormat(int col, int &style, QString &prefix, QString &suffix)
{
    if (OnGetFormat)
        OnGetFormat(this, col, style, prefix, suffix);
}

// editor comes in already holding the caller's default. Without a handler it is left as it was.
void TExtStringGrid::GetCellEditorType(int col, int row, TEditorType &editor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, col, row, editor);
}



void TExtStringGrid::IsFixedCell(int col, int row, bool &isFixed)
{
    // A cell the caller has already marked as fixed returns at once. This method and its handler
    // can only turn false into true.
    if (isFixed)
        return;
    const int fixedRowsMin = Model().FixedRowsMin();
    const int fixedColsMin = Model().FixedColsMin();
    // With FixedRowAlways or FixedColAlways set, rows or columns below the model's minimum also
    // count as fixed, but only while the count equals that minimum.
    if (col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows()
        || (FixedRowAlways() && RowCount() == fixedRowsMin && row < fixedRowsMin)
        || (FixedColAlways() && ColCount() == fixedColsMin && col < fixedColsMin))
        isFixed = true;
    if (!isFixed && OnIsFixedCell)
        OnIsFixedCell(this, row, col, isFixed);
}

void TExtStringGrid::CanEditCell(int col, int row, bool &canEdit)
{
    const TPoint base = BaseCell(col, row);
    const TCellProperties *p =
        HasCellProperties(base.X, base.Y) ? Model().CellPropertiesOrNull(base.X, base.Y) : nullptr;
    // A read-only property can only lower canEdit. It never raises a false that came in.
    if (p && canEdit)
        canEdit = !p->ReadOnly();
    if (!(Options().Contains(platform::goEditing) || FEditDisable || MouseActions().RangeSelectAndEdit()))
        canEdit = false;
    // Columns beyond the visible and hidden ones get canEdit set to true, replacing any earlier
    // false. Only columns inside that range reach the handler.
    if (base.X < ColCount() + NumHiddenColumns())
        DoCanEditCell(base.X, base.Y, canEdit);
    else
        canEdit = true;
}

void TExtStringGrid::IsPasswordCell(int col, int row, bool &isPassword)
{
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, row, col, isPassword);
}

void TExtStringGrid::GetCellWordWrap(int col, int row, bool &wordWrap)
{
    if (OnGetWordWrap)
        OnGetWordWrap(this, col, row, wordWrap);
}

bool TExtStringGrid::HasComboBox(int col, int row)
{
    // An assigned handler decides the answer alone, and the drop-down setting is not consulted.
    if (OnHasComboBox) {
        bool has = false;
        OnHasComboBox(this, col, row, has);
        return has;
    }
    if (m_controlLook.DropDownAlwaysVisible()) {
        TEditorType editor = FDefaultEditor;
        // The editor type starts from FDefaultEditor and is refined by GetCellEditor. Only the two
        // combo kinds count.
        GetCellEditor(col, row, editor);
        return editor == edComboEdit || editor == edComboList;
    }
    return false;
}

bool TExtStringGrid::HasSpinEdit(int col, int row)
{
    // Fixed rows and columns never show spin buttons.
    if (col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows())
        return false;
    if (OnHasSpinEdit) {
        bool has = false;
        OnHasSpinEdit(this, col, row, has);
        return has;
    }
    if (m_controlLook.SpinButtonsAlwaysVisible()) {
        TEditorType editor = FDefaultEditor;
        GetCellEditorType(col, row, editor);
        return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit || editor == edDateSpinEdit;
    }
    return false;
}

void TExtStringGrid::GetCheckTrue(int col, int row, QString &value)
{
    // The grid-wide value comes first. The handler may then replace it for this cell, and
    // GetCheckFalse below works the same way.
    value = CheckTrue();
    if (OnGetCheckTrue)
        OnGetCheckTrue(this, col, row, value);
}

void TExtStringGrid::GetCheckFalse(int col, int row, QString &value)
{
    value = CheckFalse();
    if (OnGetCheckFalse)
        OnGetCheckFalse(this, col, row, value);
}

void TExtStringGrid::GetCellFloatFormat(int col, int row, QString &format)
{
    Q_UNUSED(col) Q_UNUSED(row)
    format = FloatFormat();
}

QString TExtStringGrid::GetEditMask(int col, int row)
{
    // The mask starts from the grid-wide FEditMask before the handler may change it.
    QString mask = FEditMask;
    if (OnGetEditMask)
        OnGetEditMask(this, col, row, mask);
    return mask;
}

void TExtStringGrid::GetEditorProp(int col, int row, TEditLink *link)
{
    Q_UNUSED(link)
    if (OnGetEditorProp)
        OnGetEditorProp(this, col, row);
    // Both handlers may run, and the second receives the row before the column.
    if (OnGetEditorPropInt)
        OnGetEditorPropInt(this, row, col);
}

// ---- flags, repaints, editor

void TExtStringGrid::RepaintCell(int col, int row)
{
    // Scrollable cells out of view need nothing.
    const int top = TopRow();
    const int left = LeftCol();
    // The test uses >, so the row just past the last visible one is still repainted. For example,
    // with TopRow 5 and 10 visible rows, rows 5 to 15 repaint.
    if (row >= TBaseGrid::FixedRows() && (row < top || row > top + VisibleRowCount()))
        return;
    if (col >= TBaseGrid::FixedCols() && (col < left || col > left + VisibleColCount()))
        return;
    TBaseGrid::RepaintCell(col, row);
}

void TExtStringGrid::RepaintRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The rect runs from column 0 through the last visible column, so it includes the fixed
    // columns.
    const TRect first = Model().CalcCellRect(0, row);
    const int lastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
    const TRect last = Model().CalcCellRect(lastCol, row);
    InvalidateRect(TRect(first.Left, first.Top, last.Right, first.Bottom));
}

void TExtStringGrid::RepaintHoverRow(int row)
{
    // If hcFixed is included, the whole row is repainted. Otherwise the rect starts at LeftCol and
    // leaves out the fixed columns.
    if (HoverRowCells.Contains(hcFixed)) {
        RepaintRow(row);
        return;
    }
    if (row < 0 || row >= RowCount() || LeftCol() >= ColCount())
        return;
    const TRect first = Model().CalcCellRect(LeftCol(), row);
    const int lastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
    const TRect last = Model().CalcCellRect(lastCol, row);
    InvalidateRect(TRect(first.Left, first.Top, last.Right, first.Bottom));
}

void TExtStringGrid::RepaintCol(int col)
{
    if (col < 0 || col >= ColCount())
        return;
    // The rect starts at TopRow, so fixed header rows are not included.
    const TRect first = Model().CalcCellRect(col, TopRow());
    const int lastRow = std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
    const TRect last = Model().CalcCellRect(col, lastRow);
    InvalidateRect(TRect(first.Left, first.Top, first.Right, last.Bottom));
}

void TExtStringGrid::RepaintRect(const TRect &cells)
{
    // cells holds column and row indexes, not pixels. A negative index anywhere makes the call do
    // nothing.
    if (cells.Left < 0 || cells.Top < 0 || cells.Right < 0 || cells.Bottom < 0)
        return;
    const TRect a = CellRect(cells.Left, cells.Top);
    const TRect b = CellRect(std::min(cells.Right, TBaseGrid::FixedCols() + VisibleColCount()), cells.Bottom);
    // The right column is capped at the last visible column. If either corner's rect is empty, the
    // whole grid is repainted instead.
    if (a.IsEmpty() || b.IsEmpty()) {
        Repaint();
        return;
    }
    InvalidateRect(TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                         std::max(a.Bottom, b.Bottom)));
}


void TExtStringGrid::RegisterNotifier(TGridChangeNotifier *notifier)
{
    if (!notifier)
        return;
    Model().RegisterNotifier(notifier);
    // The grid asks to be notified when the notifier is freed. A null notifier is ignored here,
    // while UnRegisterNotifier still hands null to the model.
    notifier->FreeNotification(this);
}

void TExtStringGrid::UnRegisterNotifier(TGridChangeNotifier *notifier)
{
    Model().UnRegisterNotifier(notifier);
    if (notifier)
        notifier->RemoveFreeNotification(this);
}

void TExtStringGrid::NotifyCellsChanged(const TRect &R) { Model().NotifyCellsChangedDefault(R); }

// The footers are recalculated with -1 rather than a single column. UpdateCellCalc below passes
// only the changed cell's column.
void TExtStringGrid::CellsLoaded() { CalcFooter(-1); }

void TExtStringGrid::UpdateCellCalc(int col, int row)
{
    Q_UNUSED(row)
    CalcFooter(col);
}



// ---- utilities

void TExtStringGrid::ScrollInView(int col, int row)
{
    // Only the upper bounds are checked. Moving into view also moves the current cell, kept at or
    // after the fixed rows and columns.
    if (col >= ColCount() || row >= RowCount())
        return;
    int left = LeftCol();
    int top = TopRow();
    if (col < left || col >= left + VisibleColCount()) {
        SetCol(std::max(col, TBaseGrid::FixedCols()));
        // The target is centred and then capped so the view does not scroll past the end. For
        // example, with 10 visible columns, column 40 gives left 35; with 42 columns it is capped
        // to 33.
        left = std::max(col - VisibleColCount() / 2, TBaseGrid::FixedCols());
    }
    if (row < top || row >= top + VisibleRowCount()) {
        SetRow(std::max(row, TBaseGrid::FixedRows()));
        top = std::max(row - VisibleRowCount() / 2, TBaseGrid::FixedRows());
    }
    left = std::min(left, ColCount() - VisibleColCount() + 1);
    top = std::min(top, RowCount() - VisibleRowCount() + 1);
    // LeftCol and TopRow are only set when there are more columns or rows than fit on screen.
    if (TBaseGrid::FixedCols() + VisibleColCount() < ColCount())
        SetLeftCol(left);
    if (TBaseGrid::FixedRows() + VisibleRowCount() < RowCount())
        SetTopRow(top);
}

TRect TExtStringGrid::GetUsedCells() { return Model().UsedCells(); }

void TExtStringGrid::ScreenToCell(const TPoint &pt, int &col, int &row) const
{
    // The screen point is mapped into the viewport's coordinates before it is hit-tested.
    const QPoint client = viewport()->mapFromGlobal(platform::ToQPoint(pt));
    MouseToCell(client.x(), client.y(), col, row);
}

bool TExtStringGrid::IsInSizingArea(int x, int y) const
{
    int col = -1;
    int row = -1;
    MouseToCell(x, y, col, row);
    if (col < 0 || row < 0)
        return false;
    const TRect r = Layout().CellBounds(col, row);
    bool result = false;
    // An edge counts when it is within 4 pixels. For example, x 103 against a right edge at 105
    // qualifies. When both tests apply, the row test's answer replaces the column test's.
    if (row <= TBaseGrid::FixedRows() && Options().Contains(platform::goColSizing))
        result = std::abs(x - r.Left) < 4 || std::abs(x - r.Right) < 4;
    if (col <= TBaseGrid::FixedCols() && Options().Contains(platform::goRowSizing))
        result = std::abs(y - r.Top) < 4 || std::abs(y - r.Bottom) < 4;
    return result;
}

// Selecting the current cell again lets the grid update its edit mode.
void TExtStringGrid::UpdateEditMode() { SelectCell(Col(), Row()); }

quint32 TExtStringGrid::GetVersionNr() { return 0x06020103u; }

QString TExtStringGrid::GetVersionString()
{
    const quint32 v = GetVersionNr();
    // Each byte of the number gives one part, highest byte first. For example, 0x01020304 would
    // read 1.2.3.4.
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

QString TExtStringGrid::Version() { return GetVersionString(); }

void TExtStringGrid::SetURLShow(bool value)
{
    if (platform::SetIfChanged(FURLShow, value))
        Invalidate();
}

void TExtStringGrid::SetURLShowInText(bool value)
{
    if (platform::SetIfChanged(FURLShowInText, value))
        Invalidate();
}

void TExtStringGrid::SetURLFull(bool value)
{
    // The value is always stored, but the grid repaints only while URLs are shown. SetURLColor
    // below does the same.
    FURLFull = value;
    if (FURLShow)
        Invalidate();
}

void TExtStringGrid::SetURLColor(TColor value)
{
    FURLColor = value;
    if (FURLShow)
        Invalidate();
}

void TExtStringGrid::SetIntegralHeight(bool value)
{
    FIntegralHeight = value;
    // Setting the same bounds again makes the grid apply integral height right away.
    SetBounds(x(), y(), width(), height());
}

void TExtStringGrid::SetAutoSize(bool value)
{
    FAutoSize = value;
    // Turning the setting off leaves the column widths as they are. Turning it on sizes the
    // columns at once unless the grid is loading.
    if (value && !LoadingState())
        AutoSizeColumns(false, 10);
}

void TExtStringGrid::SetShowSelection(bool value)
{
    if (!platform::SetIfChanged(FShowSelection, value))
        return;
    // FShowSel mirrors the new value, and is only updated when the value actually changed.
    FShowSel = value;
    Invalidate();
}

void TExtStringGrid::SetSelectionColorMixerFactor(int value)
{
    // The factor is clamped before the comparison. For example, 150 is stored as 100.
    if (platform::SetIfChanged(FSelectionColorMixerFactor, std::clamp(value, 0, 100)))
        Invalidate();
}

void TExtStringGrid::SetSelectionColor(TColor value)
{
    if (platform::SetIfChanged(FSelectionColor, value))
        Invalidate();
}

void TExtStringGrid::SetSelection(const TGridRect &value)
{
    TBaseGrid::SetSelection(value);
    // When the active cell is shown, row 0 and column 0 are repainted so the header highlight
    // follows the new selection.
    if (FActiveCellShow) {
        RepaintRow(0);
        RepaintCol(0);
    }
    if (ActiveRowShow())
        RepaintRow(Selection().Bottom);
}

void TExtStringGrid::SetSpreadSheet(bool value)
{
    // Only FSpreadSheet takes the passed value. Everything below is switched on whatever value is
    // passed.
    FSpreadSheet = value;
    FSelectionRectangle = true;
    FSelectionResizer = true;
    m_navigation.SetAllowSmartClipboard(true);
    platform::TGridOptions options = Options();
    options.Include(platform::goRangeSelect);
    options.Include(platform::goEditing);
    SetOptions(options);
    MouseActions().SetRangeSelectAndEdit(true);
}

void TExtStringGrid::SetVAlignment(TVAlignment value)
{
    FVAlignment = value;
    // The repaint is skipped while updates are locked.
    if (!LockUpdate())
        Invalidate();
}

void TExtStringGrid::SetFlat(bool value)
{
    FFlat = value;
    // The repaint is skipped while loading.
    if (!LoadingState())
        Invalidate();
}

void TExtStringGrid::SetHighlightColor(TColor value)
{
    if (platform::SetIfChanged(FHighlightColor, value))
        Invalidate();
}

void TExtStringGrid::SetHighlightTextColor(TColor value)
{
    if (platform::SetIfChanged(FHighLightTextColor, value))
        Invalidate();
}

void TExtStringGrid::SetAutoThemeAdapt(bool value)
{
    if (!platform::SetIfChanged(FAutoThemeAdapt, value))
        return;
    // The search footer follows the setting either way. The theme is applied only when the setting
    // is turned on at run time.
    m_searchFooter.SetAutoThemeAdapt(value);
    if (value && !Designing()) {
        ThemeAdapt();
        Invalidate();
    }
}

void TExtStringGrid::SetActiveCellShow(bool value)
{
    if (platform::SetIfChanged(FActiveCellShow, value))
        Invalidate();
}

void TExtStringGrid::SetActiveCellColor(TColor value)
{
    if (platform::SetIfChanged(FActiveCellColor, value))
        Invalidate();
}

void TExtStringGrid::SetActiveCellColorTo(TColor value)
{
    if (platform::SetIfChanged(FActiveCellColorTo, value))
        Invalidate();
}

void TExtStringGrid::SetBackGround(const TBackGround &value)
{
    // The background is copied from value by Assign, then the grid repaints.
    m_backGround.Assign(&value);
    Invalidate();
}

void TExtStringGrid::SetXYOffset(const TPoint &value)
{
    if (platform::SetIfChanged(FXYOffset, value))
        Invalidate();
}

void TExtStringGrid::SetShowDesignHelper(bool value)
{
    if (platform::SetIfChanged(FShowDesignHelper, value))
        Invalidate();
}

void TExtStringGrid::SetBorderColor(TColor value)
{
    if (platform::SetIfChanged(FBorderColor, value))
        update();
}

void TExtStringGrid::SetLookupItems(const platform::TStringList *list)
{
    // A null list leaves the lookup items unchanged.
    if (list)
        m_lookupItems.Assign(list);
}

void TExtStringGrid::SetFixedFont(const platform::TFont &font)
{
    m_fixedFont = font;
    Invalidate();
}

void TExtStringGrid::SetActiveCellFont(const platform::TFont &font)
{
    m_activeCellFont = font;
    Invalidate();
}

bool TExtStringGrid::FilterActive() const
{
    // Without a filtering service, no filter counts as active.
    return m_services.Filtering && m_services.Filtering->FilterActive(Model());
}

void TExtStringGrid::SetFilterActive(bool value)
{
    if (m_services.Filtering)
        m_services.Filtering->SetFilterActive(Model(), FilterView(), value);
}

bool TExtStringGrid::IsDesignTime(bool &isDesigning)
{
    // The return value always equals the output argument.
    isDesigning = Designing();
    return isDesigning;
}

void TExtStringGrid::DisableEditing()
{
    platform::TGridOptions options = Options();
    // Only the editing option is removed. Range-select-and-edit or FEditDisable can still let
    // IsEditable pass.
    options.Exclude(platform::goEditing);
    SetOptions(options);
}

namespace {

// The grid's editor of that kind, once made.
template <class TChoice> const TChoice *ChoiceEditor(const QObject &grid)
{
    // Returns the first direct child that has the asked interface, or null when there is none.
    for (const QObject *child : grid.children())
        if (const auto *choice = dynamic_cast<const TChoice *>(child))
            return choice;
    return nullptr;
}

} // namespace

void TExtStringGrid::ColorSelect()
{
    if (!OnColorSelect)
        return;
    const IColorChoice *editor = ChoiceEditor<IColorChoice>(*this);
    // Without an editor the handler gets clNone and an empty text. ImageSelect below passes -1
    // instead.
    OnColorSelect(this, Col(), Row(), editor ? editor->ChosenColor() : platform::clNone,
                  editor ? editor->ChosenColorText() : QString());
}

void TExtStringGrid::ImageSelect()
{
    if (!OnImageSelect)
        return;
    const IImageChoice *editor = ChoiceEditor<IImageChoice>(*this);
    OnImageSelect(this, Col(), Row(), editor ? editor->ChosenItemIndex() : -1);
}

// ---- what the data services answer (nothing without them)

void TExtStringGrid::SubGroup(int col)
{
    // Each of these calls does nothing when its service is missing.
    if (m_services.Filtering)
        m_services.Filtering->SubGroup(Model(), FilterView(), col);
}

void TExtStringGrid::SubUnGroup(int col)
{
    if (m_services.Filtering)
        m_services.Filtering->SubUnGroup(Model(), FilterView(), col);
}

void TExtStringGrid::Group(int col)
{
    if (m_services.Filtering)
        m_services.Filtering->Group(Model(), FilterView(), col);
}

void TExtStringGrid::UnGroup()
{
    if (m_services.Filtering)
        m_services.Filtering->UnGroup(Model(), FilterView());
}

void TExtStringGrid::SaveColPositions()
{
    if (m_services.ColumnSizes)
        m_services.ColumnSizes->SaveColPositions(Model(), View());
}

void TExtStringGrid::LoadColPositions()
{
    if (m_services.ColumnSizes)
        m_services.ColumnSizes->LoadColPositions(Model(), View());
}

void TExtStringGrid::QSort()
{
    if (m_services.Sorting)
        m_services.Sorting->QSort(Model(), View());
}

void TExtStringGrid::QSortIndexed()
{
    if (m_services.Sorting)
        m_services.Sorting->QSortIndexed(Model(), View());
}

void TExtStringGrid::QSortGroup()
{
    if (m_services.Sorting)
        m_services.Sorting->QSortGroup(Model(), View());
}

void TExtStringGrid::QSortGroupIndexed()
{
    if (m_services.Sorting)
        m_services.Sorting->QSortGroupIndexed(Model(), View());
}

void TExtStringGrid::Sort(int column, TSortDirection direction)
{
    // The column and direction are stored even when there is no sorting service to use them.
    SortSettings().SetColumn(column);
    SortSettings().SetDirection(direction);
    QSort();
}

void TExtStringGrid::SortByColumn(int col)
{
    // With fewer than two rows the call returns before the sort column is changed.
    if (RowCount() < 2)
        return;
    SortSettings().SetColumn(col);
    QSort();
}

void TExtStringGrid::InitSortXRef()
{
    if (m_services.Sorting)
        m_services.Sorting->InitSortXRef(Model());
}

void TExtStringGrid::QUnSort()
{
    if (m_services.Sorting)
        m_services.Sorting->QUnSort(Model(), View());
}

void TExtStringGrid::QuickSort(int col, int left, int right)
{
    if (m_services.Sorting)
        m_services.Sorting->QuickSort(Model(), View(), col, left, right);
}

void TExtStringGrid::QuickSortIndexed(int left, int right)
{
    if (m_services.Sorting)
        m_services.Sorting->QuickSortIndexed(Model(), View(), left, right);
}

bool TExtStringGrid::SortLine(int col, int row1, int row2)
{
    // Without a sorting service the answer is false.
    return m_services.Sorting && m_services.Sorting->SortLine(Model(), View(), col, row1, row2);
}

} // namespace grid
