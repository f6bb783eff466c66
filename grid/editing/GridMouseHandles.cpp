// The mouse on the grid's smaller handles: the selection's resize handle
// and its drop, fixed cells pressed as buttons, the header's drop-down
// button and its pressed look, the always-visible spin buttons, and the
// group a release on a node row selects.

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/GridMouse.h"

#include "platform/controls/Menus.h"

#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace grid {

using platform::TGridRect;
using platform::TPoint;
using platform::TRect;
using platform::TShiftState;

// ---- the pressed states painting reads

void TExtStringGrid::SetFixedCellPushed(bool pushed, const TRect &cell)
{
    if (!FPushedFixedCell.IsEmpty())
        InvalidateRect(FPushedFixedCell);
    FFixedCellPushed = pushed;
    FPushedFixedCell = pushed ? cell : TRect();
    if (!FPushedFixedCell.IsEmpty())
        InvalidateRect(FPushedFixedCell);
}

// ---- the selection's resize handle

bool TGridMouse::OnResizer(int x, int y) const
{
    TExtStringGrid &g = m_grid;
    if (!g.SelectionResizer() || !g.SelectionRectangle())
        return false;
    const TGridRect s = g.Selection();
    TRect r = g.CellRect(s.Right, s.Bottom);
    if (r.IsEmpty())
        return false;
    r.Top = r.Bottom - 6;
    if (g.UseRightToLeftAlignment())
        r.Right = r.Left + 6;
    else
        r.Left = r.Right - 6;
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

bool TGridMouse::ResizePress(int x, int y, TShiftState shift, const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    if (!g.SelectionResizer() || !g.SelectionRectangle())
        return false;
    if (!OnResizer(x, y) && g.MouseSelectMode() != msResize)
        return false;
    m_dropSelection = g.Selection();
    // The block as it is now fills the grown selection at the drop.
    if (IGridClipboard *clipboard = g.Services().Clipboard)
        clipboard->CopySelectionToClipboard(g);
    m_mouseResize = true;
    if (!g.Options().Contains(platform::goEditing) && !g.MouseActions().RangeSelectAndEdit()) {
        // The platform's press gives the focus and reports the press; the
        // cell under the handle must not become the selection.
        const TGridRect s = m_dropSelection;
        const int col = g.Col();
        const int row = g.Row();
        platform(platform::mbLeft, shift, x, y);
        // The drag follows the mouse here, not in the platform's tracking.
        g.CancelMouseMode();
        const int anchorCol = col == s.Left ? s.Right : s.Left;
        const int anchorRow = row == s.Top ? s.Bottom : s.Top;
        g.MoveColRow(anchorCol, anchorRow, true, false);
        g.MoveColRow(col, row, false, false);
    }
    ResizeFollow(x, y);
    return true;
}

void TGridMouse::ResizeFollow(int x, int y)
{
    TExtStringGrid &g = m_grid;
    QWidget *view = g.viewport();
    // Past the cells in view the view scrolls on, a row (column) per move,
    // as the selecting grid does while a range is dragged.
    const bool rtl = g.UseRightToLeftAlignment();
    const int lx = rtl ? view->width() - 1 - x : x;
    const TRect lastInView = g.Layout().CellBounds(g.LeftCol() + g.VisibleColCount() - 1, g.TopRow() + g.VisibleRowCount() - 1);
    const int lastRight = rtl ? view->width() - lastInView.Left : lastInView.Right;
    if (y >= lastInView.Bottom && g.TopRow() + g.VisibleRowCount() < g.RowCount() - g.FixedFooters())
        g.SetTopRow(g.TopRow() + 1);
    else if (y < g.Layout().FixedHeight() && g.TopRow() > g.FixedRows())
        g.SetTopRow(g.TopRow() - 1);
    if (lx >= lastRight && g.LeftCol() + g.VisibleColCount() < g.ColCount())
        g.SetLeftCol(g.LeftCol() + 1);
    else if (lx < g.Layout().FixedWidth() && g.LeftCol() > g.FixedCols())
        g.SetLeftCol(g.LeftCol() - 1);
    int col = -1;
    int row = -1;
    g.MouseToCell(std::clamp(x, 0, std::max(0, view->width() - 1)), std::clamp(y, 0, std::max(0, view->height() - 1)),
                  col, row);
    // Beyond the last cell in view the selection stops at it.
    const int lastCol = std::min(g.LeftCol() + g.VisibleColCount() - 1, g.ColCount() - 1);
    const int lastRow = std::min(g.TopRow() + g.VisibleRowCount() - 1, g.RowCount() - g.FixedFooters() - 1);
    if (col < 0 || col > lastCol)
        col = lastCol;
    if (row < 0 || row > lastRow)
        row = lastRow;
    col = std::max(col, col < g.FixedCols() ? g.LeftCol() : g.FixedCols());
    row = std::max(row, row < g.FixedRows() ? g.TopRow() : g.FixedRows());
    const TGridRect s{std::min(m_dropSelection.Left, col), std::min(m_dropSelection.Top, row),
                      std::max(m_dropSelection.Left, col), std::max(m_dropSelection.Top, row)};
    if (!(s == g.Selection()))
        g.SetSelection(s);
}

bool TGridMouse::ResizeDrop()
{
    TExtStringGrid &g = m_grid;
    if (!m_mouseResize)
        return false;
    m_mouseResize = false;
    const TGridRect now = g.Selection();
    if (g.OnSelectionResize)
        g.OnSelectionResize(&g, m_dropSelection, now);
    // Only where the selection rule switched editing off for the range is
    // the grown selection filled from the block taken at the press.
    if (g.EditDisable())
        if (IGridClipboard *clipboard = g.Services().Clipboard)
            clipboard->PasteSelectionFromClipboard(g);
    g.SetEditDisable(false);
    if (g.OnSelectionResized)
        g.OnSelectionResized(&g, m_dropSelection, now);
    return true;
}

// ---- fixed cells pressed as buttons

void TGridMouse::FixedButtonPress(int col, int row, int x)
{
    TExtStringGrid &g = m_grid;
    const platform::TGridOptions o = g.Options();
    // Cells drawn as buttons need their lines on both sides; a press on a
    // node's glyph stays a node press.
    const bool asButton = g.FixedAsButtons() && o.Contains(platform::goFixedVertLine) &&
                          o.Contains(platform::goFixedHorzLine) && !(g.IsNode(row) && g.IsInNode(row, x));
    g.SetFixedCellPushed(true, asButton ? g.CellRect(col, row) : TRect());
    if (asButton)
        g.SetPushedCellButton(TPoint(col, row));
}

void TGridMouse::FixedButtonRelease()
{
    TExtStringGrid &g = m_grid;
    if (g.FixedCellPushed()) {
        g.SetFixedCellPushed(false);
        // The list-view header drew the hot cell pressed; it goes back to hot.
        RepaintHotFixedCell();
    }
}

// ---- always-visible spin buttons

void TGridMouse::SpinButtonPress(int col, int row, int x, int y)
{
    TExtStringGrid &g = m_grid;
    if (!g.ControlLook().SpinButtonsAlwaysVisible() || !g.HasSpinEdit(g.RealColIndex(col), row))
        return;
    const TRect r = g.CellRect(col, row);
    if (x <= r.Right - 18)
        return;
    // The lower half is the down button.
    const bool down = y > (r.Top + r.Bottom) / 2;
    g.SetSpinClick(!down, down);
}

// ---- the header's drop-down button and pressed look

bool TGridMouse::HeaderButtonPress(int col, int row, int x, int y)
{
    Q_UNUSED(y)
    TExtStringGrid &g = m_grid;
    if (col < 0 || row < 0 || !g.IsHoverFixedCell(col, row))
        return false;
    const TRect r = g.CellRect(col, row);
    const int margin = g.Options().Contains(platform::goColSizing) ? 2 : 0;
    // Only where the button is drawn.
    if (g.ControlLook().FixedDropDownButton() && x > r.Right - 16 && x < r.Right - margin &&
        g.CanShowFixedDropDown(g.RealColIndex(col), row)) {
        g.SetDropDownDown(true);
        g.RepaintCell(col, row);
        if (g.FixedDropDownMenu() || g.OnFixedDropDownClick) {
            bool keep = false;
            g.SetNoMouseLeave(true);
            platform::TPopupMenu *menu = g.FixedDropDownMenu();
            if (menu)
                menu->SetTag(col);
            if (g.OnFixedDropDownClick)
                g.OnFixedDropDownClick(&g, col, row, menu, keep);
            if (!menu) {
                g.SetNoMouseLeave(keep);
                return true;
            }
            m_buttonDown = false;
            g.SetHoverFixedCell(TPoint(col, row));
            g.RepaintCell(col, row);
            // The menu shows without waiting and takes the release: the
            // header lets go when the menu closes.
            auto closed = std::make_shared<QMetaObject::Connection>();
            QPointer<TExtStringGrid> grid(&g);
            *closed = QObject::connect(menu, &QMenu::aboutToHide, &g, [grid, closed, col, row, keep] {
                QObject::disconnect(*closed);
                if (!grid)
                    return;
                grid->SetDropDownDown(false);
                grid->SetHoverFixedCell(TPoint(-1, -1));
                grid->RepaintCell(col, row);
                grid->SetNoMouseLeave(keep);
            });
            const QPoint p = g.viewport()->mapToGlobal(QPoint(r.Right - 16, r.Bottom));
            menu->Popup(p.x(), p.y());
            return true;
        }
    }
    if (g.ControlLook().FixedGradientDownTo() != platform::clNone && row == g.FixedRows() - 1)
        g.RepaintCell(col, row);
    return false;
}

void TGridMouse::HeaderButtonRelease(int col, int row)
{
    TExtStringGrid &g = m_grid;
    if (g.DropDownDown()) {
        g.SetDropDownDown(false);
        const TPoint hover = g.HoverFixedCell();
        if (hover.X >= 0 && hover.Y >= 0)
            g.RepaintCell(hover.X, hover.Y);
    }
    if (col >= 0 && row >= 0 && g.IsHoverFixedCell(col, row) &&
        g.ControlLook().FixedGradientDownTo() != platform::clNone && row == g.FixedRows() - 1)
        g.RepaintCell(col, row);
}

// ---- group selection

void TGridMouse::GroupSelectRelease(int col, int row)
{
    TExtStringGrid &g = m_grid;
    if (!g.Grouping().AutoSelectGroup() || col <= 0 || row < g.FixedRows() || row >= g.RowCount() || !g.IsNode(row) ||
        g.GetNodeState(row))
        return;
    const int last = std::min(row + g.GetNodeSpan(row) - 1, g.RowCount() - 1);
    TMouseActions &mouse = g.MouseActions();
    if (mouse.DisjunctRowSelect()) {
        // The flags follow the rows' flag convention (real rows only when
        // they persist through hiding).
        for (int r = row + 1; r <= last; ++r)
            g.SetRowSelect(mouse.RowSelectPersistent() ? g.DisplToRealRow(r) : r, true);
        return;
    }
    g.SetSelection(TGridRect{g.FixedCols(), row, g.ColCount() - 1, last});
}

} // namespace grid
