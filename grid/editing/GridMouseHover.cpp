// The string grid's hover feedback that is drawn in cells (the hot in-cell
// button, the list-view look's hot header cell), the press on a partly
// shown edge cell, and the move the user's gestures make through the
// selection rule.

#include "grid/editing/GridMouse.h"

#include "grid/core/ExtStringGrid.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace grid {

using platform::TPoint;
using platform::TShiftState;

namespace {

bool IsFixedAreaCell(const TExtStringGrid &g, const TPoint &p)
{
    return p.X >= 0 && p.Y >= 0 && (p.X < g.FixedCols() || p.Y < g.FixedRows());
}

} // namespace

bool TExtStringGrid::SelectAndMoveTo(int col, int row)
{
    if (col == Col() && row == Row())
        return true;
    if (!SelectCell(col, row))
        return false;
    MoveColRow(col, row, true, true);
    return true;
}

void TGridMouse::HotFixedCellHover(int col, int row)
{
    TExtStringGrid &g = m_grid;
    if (g.Look() != glListView)
        return;
    const TPoint old = g.HotFixedCell();
    const TPoint now(col, row);
    if (old == now)
        return;
    g.SetHotFixedCell(now);
    if (IsFixedAreaCell(g, old))
        g.RepaintCell(old.X, old.Y);
    if (IsFixedAreaCell(g, now))
        g.RepaintCell(now.X, now.Y);
}

void TGridMouse::ButtonHover(int col, int row, int x, int y)
{
    TExtStringGrid &g = m_grid;
    bool over = false;
    if (col >= 0 && row >= 0 && col < g.ColCount() && row < g.RowCount()) {
        const int rc = g.RealColIndex(col);
        const platform::TRect button = g.HasButton(rc, row)   ? g.GetCellButtonRect(col, row)
                                       : g.HasExpand(rc, row) ? g.GetExpandRect(col, row)
                                                              : platform::TRect();
        over = button.Contains(TPoint(x, y));
    }
    const TPoint old = g.HoverButton();
    const TPoint now = over ? TPoint(col, row) : TPoint(-1, -1);
    if (old == now)
        return;
    g.SetHoverButton(now);
    if (old.X >= 0 && old.Y >= 0 && old.Y < g.RowCount() && old.X < g.ColCount())
        g.RepaintCell(old.X, old.Y);
    if (over)
        g.RepaintCell(col, row);
}

void TGridMouse::HoverLeave()
{
    TExtStringGrid &g = m_grid;
    // The list-view header is drawn hot where the mouse is: once it is
    // gone, no cell is.
    const TPoint hot = g.HotFixedCell();
    if (hot.X != -1 || hot.Y != -1) {
        g.SetHotFixedCell(TPoint(-1, -1));
        if (g.Look() == glListView && IsFixedAreaCell(g, hot))
            g.RepaintCell(hot.X, hot.Y);
    }
    ButtonHover(-1, -1, -1, -1);
}

void TGridMouse::RepaintHotFixedCell()
{
    TExtStringGrid &g = m_grid;
    const TPoint hot = g.HotFixedCell();
    if (g.Look() == glListView && IsFixedAreaCell(g, hot))
        g.RepaintCell(hot.X, hot.Y);
}

bool TGridMouse::IsEdgeCell(int col, int row) const
{
    const TExtStringGrid &g = m_grid;
    return row == g.TopRow() + g.VisibleRowCount() || col == g.LeftCol() + g.VisibleColCount() ||
           (col == g.LeftCol() && g.LeftCol() > g.FixedCols());
}

void TGridMouse::BasePress(TShiftState shift, int x, int y, int px, int py,
                           const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    const TMouseActions &mouse = g.MouseActions();
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    const bool edge = IsEdgeCell(col, row);
    const int topRow = g.TopRow();
    const int leftCol = g.LeftCol();
    // A row-select grid keeps its columns where they were: the press on a
    // partly shown column selects the row without scrolling sideways.
    const bool keepColumns =
        edge && g.Options().Contains(platform::goRowSelect) && g.Navigation().KeepHorizScroll();
    if (keepColumns)
        g.BeginUpdate();
    // A parked selection stays parked: the press does not move it back in.
    // The focus this press gives must not open the editor on the cell being
    // left: it would flash up there just before the current cell moves.
    if (!g.Model().SelectionHidden()) {
        TNavigation &nav = g.Navigation();
        const bool alwaysEdit = nav.AlwaysEdit();
        nav.SetAlwaysEdit(false);
        platform(platform::mbLeft, shift, px, py);
        nav.SetAlwaysEdit(alwaysEdit);
    }
    if (keepColumns) {
        g.SetLeftCol(leftCol);
        g.EndUpdate();
    }
    if (!edge)
        return;
    // The press made the edge cell current; dragging on would scroll the
    // range on by itself.
    if (mouse.NoAutoRangeScroll())
        g.CancelMouseMode();
    if (g.TopRow() != topRow && mouse.NoScrollOnPartialRow()) {
        // The partly shown row becomes current where it stands; the press
        // ends here, so that holding the button scrolls nothing either.
        g.SetTopRow(topRow);
        Qt::KeyboardModifiers modifiers;
        if (shift.Contains(platform::ssShift))
            modifiers |= Qt::ShiftModifier;
        if (shift.Contains(platform::ssCtrl))
            modifiers |= Qt::ControlModifier;
        if (shift.Contains(platform::ssAlt))
            modifiers |= Qt::AltModifier;
        QWidget *view = g.viewport();
        const QPointF at(x, y);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            modifiers);
        QCoreApplication::sendEvent(view, &release);
    }
}

} // namespace grid
