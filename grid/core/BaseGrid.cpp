/*
 * Implements the base grid widget as a front over a TBaseGridCells data side, which a factory
 * builds in the constructor with the grid as its host. Setters store a value and repaint, and they
 * pin the platform grid's own line width and default drawing off each time. Text, objects and
 * whole lines written through the platform store are bounds-checked and mapped from displayed to
 * real columns before they reach the data side. Keys and wheel notches first step to the edge of a
 * merged block, let the platform grid move, then pull the current cell back onto the block's base
 * cell. Scrolling repaints the merged cells of the fixed area.
 */
#include "grid/core/BaseGrid.h"

#include "platform/core/Property.h"

#include <algorithm>

namespace grid {

using platform::TPoint;
using platform::TShiftState;

TBaseGrid::TBaseGrid(QWidget *parent)
    : TBaseGrid(parent, [](platform::TCellStore &store, platform::TGridLayout &layout, TBaseGridHost &host) {
          return std::make_unique<TBaseGridCells>(store, layout, host);
      })
{
}

TBaseGrid::TBaseGrid(QWidget *parent, const TCellsFactory &makeCells) : platform::TObjStringGrid(parent)
{
    // The data side is made first, because every forwarding member dereferences m_cells; a factory
    // that returns null leaves the grid unusable.
    m_cells = makeCells(Store(), MutableLayout(), *this);
    // This grid draws its lines and cells itself.
    TObjStringGrid::SetGridLineWidth(0);
    // The platform setters are called by name, so m_defaultDrawing and m_gridLineWidth keep their
    // initial false and 1.
    TObjStringGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid()
{
    // From here on no graphic object is taken, and no hook of this grid is
    // called from a focus change. The properties go while the cells are
    // whole: what their graphics do when freed may still reach the grid.
    m_cells->MarkDestroying();
    Destroying();
    m_cells->FreeAllCellProperties();
}

// ---- settings

void TBaseGrid::SetDefaultDrawing(bool value)
{
    m_defaultDrawing = value;
    // Whatever the value, the platform flag is set back to false, so the stored flag never reaches
    // the platform grid.
    TObjStringGrid::SetDefaultDrawing(false);
}

void TBaseGrid::SetGridLineWidth(int value)
{
    m_gridLineWidth = value;
    // Unlike the colour setters, this repaints even when the width is unchanged.
    TObjStringGrid::SetGridLineWidth(0);
    Invalidate();
}

void TBaseGrid::SetGridLineColor(platform::TColor value)
{
    if (platform::SetIfChanged(m_gridLineColor, value))
        Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(platform::TColor value)
{
    if (platform::SetIfChanged(m_gridFixedLineColor, value))
        Invalidate();
}

template <typename T> void TBaseGrid::SetAndRepaint(T &field, T value)
{
    // Equal values return early, so setting the same colour twice causes no repaint.
    if (field == value)
        return;
    field = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowShow(bool value) { SetAndRepaint(m_activeRowShow, value); }
void TBaseGrid::SetActiveRowColor(platform::TColor value) { SetAndRepaint(m_activeRowColor, value); }
void TBaseGrid::SetActiveRowColorTo(platform::TColor value) { SetAndRepaint(m_activeRowColorTo, value); }
void TBaseGrid::SetActiveRowMirrorColor(platform::TColor value) { SetAndRepaint(m_activeRowMirrorColor, value); }
void TBaseGrid::SetActiveRowMirrorColorTo(platform::TColor value) { SetAndRepaint(m_activeRowMirrorColorTo, value); }
void TBaseGrid::SetSelectionStyle(TGridSelectionStyle value) { SetAndRepaint(m_selectionStyle, value); }

void TBaseGrid::SetUndoRedo(TExtGridUndoRedo *value)
{
    // Only the new recorder is told about this grid; passing nullptr just drops the link here.
    m_undoRedo = value;
    if (value)
        value->SetGrid(this);
}

void TBaseGrid::Notification(platform::TComponent *component, platform::TOperation operation)
{
    TObjStringGrid::Notification(component, operation);
    // Clearing the pointer when the recorder is removed keeps m_undoRedo from pointing at a freed
    // object.
    if (operation == platform::opRemove && component && component == m_undoRedo)
        m_undoRedo = nullptr;
}

// ---- the virtual operations

bool TBaseGrid::IsFixed(int, int) { return false; }
int TBaseGrid::GetRowIndent(int) { return 0; }
bool TBaseGrid::HasNodes() { return false; }
bool TBaseGrid::HasCellBorders() { return false; }
bool TBaseGrid::IsStyled() { return false; }

void TBaseGrid::GetDisplText(int col, int row, QString &value)
{
    if (OnGetDisplText)
        OnGetDisplText(this, col, row, value);
}

void TBaseGrid::GetDisplWideText(int col, int row, QString &value)
{
    if (OnGetDisplWideText)
        OnGetDisplWideText(this, col, row, value);
}

void TBaseGrid::GetCellDefaults(int, int, TCellDefaults &defaults)
{
    const platform::TFont &font = Font();
    defaults.FontName = font.Name();
    defaults.FontSize = font.Size();
    defaults.FontStyle = font.Style();
    defaults.FontColor = font.Color();
    defaults.BrushColor = Color();
    defaults.ColorTo = platform::clNone;
    defaults.MirrorColor = platform::clNone;
    defaults.MirrorColorTo = platform::clNone;
    defaults.HAlign = platform::taLeftJustify;
    defaults.VAlign = vtaTop;
    defaults.WordWrap = WordWrap();
    defaults.Gradient = GradientVertical;
}

void TBaseGrid::GetVisualProperties(int, int, platform::TGridDrawState &, bool, bool, bool, platform::TBrush &,
                                    platform::TColor &, platform::TColor &, platform::TColor &, platform::TFont &,
                                    platform::TAlignment &, TVAlignment &, bool &, TCellGradientDirection &)
{
}

void TBaseGrid::MergeCells(int col, int row, int spanX, int spanY) { m_cells->MergeCells(col, row, spanX, spanY); }

void TBaseGrid::SplitCells(int col, int row) { m_cells->SplitCells(col, row); }

void TBaseGrid::RepaintCell(int col, int row) { InvalidateRect(CellRect(col, row)); }

// ---- the platform store's paths

void TBaseGrid::StoreText(int col, int row, const QString &value)
{
    // The check uses the displayed counts, before the column is mapped to the store's real column;
    // cells outside are dropped without notice.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    m_cells->SetCellEx(RealColIndex(col), row, value);
}

void TBaseGrid::StoreObject(int col, int row, platform::TObject *value)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    const int realCol = RealColIndex(col);
    // No properties are made to hold nothing.
    if (!value && !m_cells->HasCellProperties(realCol, row))
        return;
    // The pointer is kept as an integer in the cell's object slot.
    m_cells->SetObjectEx(realCol, row, reinterpret_cast<quintptr>(value));
}

void TBaseGrid::StoreLine(bool isRow, int index, const platform::TStringList &value)
{
    // Only as many cells as both the line and the grid hold are written: on a 5-column row, a
    // 3-item list fills columns 0 to 2 and a 7-item list stops at column 4.
    const int count = std::min(isRow ? ColCount() : RowCount(), value.Count());
    for (int i = 0; i < count; ++i) {
        const int col = isRow ? i : index;
        const int row = isRow ? index : i;
        StoreText(col, row, value.Strings(i));
        StoreObject(col, row, value.Objects(i));
    }
}

std::unique_ptr<platform::TStringList> TBaseGrid::Line(bool isRow, int index) const
{
    auto list = std::make_unique<platform::TStringList>();
    const int count = isRow ? ColCount() : RowCount();
    for (int i = 0; i < count; ++i) {
        // Read by real column, with the stored integer cast back to an object pointer.
        const int col = RealColIndex(isRow ? i : index);
        const int row = isRow ? index : i;
        list->AddObject(Cells(col, row), reinterpret_cast<platform::TObject *>(Objects(col, row)));
    }
    return list;
}

// ---- navigation

void TBaseGrid::MoveToBaseCell()
{
    // The data side counts real columns; the current cell is displayed.
    const int realCol = RealColIndex(Col());
    // Only a cell with properties is looked up for a base cell.
    if (!HasCellProperties(realCol, Row()))
        return;
    const TPoint base = BaseCell(realCol, Row());
    const int baseCol = DisplColIndex(base.X);
    // A block reaching into the fixed cells keeps the current cell in its
    // normal part: a fixed cell is never current.
    if (baseCol != Col() && baseCol >= FixedCols())
        SetCol(baseCol);
    if (base.Y != Row() && base.Y >= FixedRows())
        SetRow(base.Y);
}

void TBaseGrid::StepToBlockEdge(quint16 key)
{
    const int realCol = RealColIndex(Col());
    if (!HasCellProperties(realCol, Row()))
        return;
    // Left and Right swap so that the edge chosen matches the direction on screen.
    if (UseRightToLeftAlignment()) {
        if (key == platform::VK_LEFT)
            key = platform::VK_RIGHT;
        else if (key == platform::VK_RIGHT)
            key = platform::VK_LEFT;
    }
    const TPoint b = BaseCell(realCol, Row());
    const TCellProperties *base = m_cells->CellPropertiesOrNull(b.X, b.Y);
    if (!base)
        return;
    // The block's first and last displayed columns (a hidden column inside
    // it shows nothing).
    const int first = DisplColIndex(b.X);
    // Found from the column just past the block, so a hidden last column is skipped; in the base
    // grid a block at column 3 with span 2 gives last = 6 - 1 = 5.
    const int last = DisplColIndex(b.X + base->CellSpanX() + 1) - 1;
    switch (key) {
    case platform::VK_LEFT:
        // To the block's first column, so that the step lands left of it.
        if (first < Col() && Col() > FixedCols() && first >= FixedCols())
            SetCol(first);
        break;
    case platform::VK_UP:
        if (b.Y < Row() && Row() > FixedRows() && b.Y >= FixedRows())
            SetRow(b.Y);
        break;
    case platform::VK_RIGHT:
        // The current column goes to the block's last column, so that the platform step lands just
        // past it, but only when a column exists to its right.
        if (last >= Col() && Col() < ColCount() - 1 && first < ColCount() - 1 && last < ColCount())
            SetCol(last);
        break;
    case platform::VK_DOWN: {
        // The block's last row, its base row plus its vertical span.
        const int e = b.Y + base->CellSpanY();
        if (e >= Row() && Row() < RowCount() - 1 && b.Y < RowCount() - 1 && e < RowCount())
            SetRow(e);
        break;
    }
    default: break;
    }
}

void TBaseGrid::KeyDown(quint16 &key, TShiftState shift)
{
    // Page Down with a hidden last row, when the view already reaches the bottom, lands on the
    // second-to-last row: RowCount 20, 15 visible, TopRow 5 and 1 fixed give 15 + 5 - 1 + 1 = 20,
    // so the row becomes 18.
    if (key == platform::VK_NEXT && HasCellProperties(RealColIndex(Col()), Row()) && m_cells->HideLastRow() && RowCount() > 1 &&
        RowCount() == VisibleRowCount() + TopRow() - FixedRows() + 1 && RowCount() - 2 >= FixedRows())
        SetRow(RowCount() - 2);
    // With Ctrl held, the platform grid moves without the step to the block edge.
    if (!shift.Contains(platform::ssCtrl))
        StepToBlockEdge(key);
    TObjStringGrid::KeyDown(key, shift);
    // Whatever the platform move did, the current cell ends on its block's base cell.
    MoveToBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState shift, const TPoint &mousePos)
{
    // A notch steps over a merged block as the Down key does.
    StepToBlockEdge(platform::VK_DOWN);
    const bool result = TObjStringGrid::DoMouseWheelDown(shift, mousePos);
    // With a hidden last row, a current row that falls more than a page below the top scrolls one
    // row further: top 5, 10 visible and row 16 give top 6.
    if (m_cells->HideLastRow() && VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1)
        SetTopRow(TopRow() + 1);
    MoveToBaseCell();
    return result;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState shift, const TPoint &mousePos)
{
    const bool result = TObjStringGrid::DoMouseWheelUp(shift, mousePos);
    MoveToBaseCell();
    return result;
}

bool TBaseGrid::SelectCell(int col, int row)
{
    if (UseRightToLeftAlignment()) {
        // Right-to-left repaints the whole grid rather than the two cells.
        const bool answer = TObjStringGrid::SelectCell(col, row);
        Invalidate();
        return answer;
    }
    const int oldCol = Col();
    const int oldRow = Row();
    // The old cell is repainted before the move and the new one after it; RepaintCell covers a
    // merged block whole.
    RepaintCell(oldCol, oldRow);
    const bool answer = TObjStringGrid::SelectCell(col, row);
    RepaintCell(col, row);
    // The active row is painted across the whole row.
    if (answer && m_activeRowShow && row != oldRow) {
        InvalidateRow(oldRow);
        InvalidateRow(row);
    }
    return answer;
}

void TBaseGrid::RepaintFixedMergedCells()
{
    // A merged block in the fixed area may reach into the scrolled part.
    const int lastRow = std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
    const int lastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
    for (int c = 0; c < FixedCols(); ++c)
        for (int r = TopRow(); r <= lastRow; ++r)
            if (IsMergedCell(c, r))
                RepaintCell(c, r);
    for (int r = 0; r < FixedRows(); ++r)
        for (int c = LeftCol(); c <= lastCol; ++c)
            if (IsMergedCell(c, r))
                RepaintCell(c, r);
}

void TBaseGrid::TopLeftChanged()
{
    TObjStringGrid::TopLeftChanged();
    // Needed after every scroll, because the fixed cells are not redrawn by the platform scroll.
    RepaintFixedMergedCells();
}

} // namespace grid
