#pragma once
// The string grid's mouse: what a press, a release, a double click, a
// right click and a move mean on a cell (header selection, in-cell
// controls, links, disjunct cells, sorting from the header, column
// auto-size, sizing events and hints, hover feedback), around the
// platform grid's own handling (selection, sizing and moving starts).
//
// The grid's editing part owns one and hands it the grid's mouse hooks
// (GridEditing.h). Coordinates are client ones; cells are displayed ones
// unless called real.

#include "grid/core/GridEditing.h"
#include "grid/editing/GridDragDrop.h"

#include "platform/grid/Grid.h"

#include <QString>

namespace grid {

class TEditSession;
class TExtStringGrid;

class TGridMouse {
public:
    TGridMouse(TExtStringGrid &grid, TEditSession &session);

    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y,
                   const IGridEditing::TMouseHandling &platform);
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y,
                 const IGridEditing::TMouseHandling &platform);
    void MouseMove(platform::TShiftState shift, int x, int y,
                   const std::function<void(platform::TShiftState shift, int x, int y)> &platform);
    void DblClick(int x, int y, const std::function<void(int x, int y)> &platform);
    void MouseLeave(const std::function<void()> &platform);

    // The grid set in SyncGrid takes this grid's column and row, as its
    // SelectionColumn and SelectionRow say (after a press or a key).
    void FollowSyncGrid();

    // A link's anchor the user clicked: the URL opener opens it only for
    // the schemes http, https, ftp and mailto, after OnAnchorClick let it.
    void AnchorClick(int col, int row, const QString &anchor);

    // Drags from anywhere over the grid (the drop target).
    bool DataDrag(QEvent *event) { return m_dragDrop.DataDrag(event); }

private:
    void LeftDown(platform::TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform);
    void RightDown(platform::TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform);
    bool HeaderSelect(int col, int row, platform::TShiftState shift);
    bool CheckBoxPress(int col, int row, int x, int y, platform::TShiftState shift);
    void DisjunctCellRelease(int col, int row, platform::TShiftState shift);
    // Disjunct rows and columns: the press decides whether the release
    // takes a flagged row or column away (Ctrl on a flagged one) or starts
    // afresh (a plain press clears the flags); the release flags the
    // selection.
    bool DisjunctPress(int col, int row, int x, int y, platform::TShiftState shift, const platform::TGridRect &s0,
                       const IGridEditing::TMouseHandling &platform);
    void DisjunctRelease(int col, int row, bool valid);
    void SizingFeedback(int x, int y);
    void ClickCell(int col, int row);
    // A press inside the selection that keeps it for a drag.
    bool KeepForDrag(int col, int row, int x, int y, platform::TShiftState shift);
    // The feedback of a column or row move (EnhRowColMove) and its drop.
    void MoveFeedback(int x, int y, int col, int row);
    bool EnhancedDrop(int x, int y);
    // A press on a link or on a control in a cell's markup; true when the
    // press ends there.
    bool LinkPress(int col, int row, int x, int y);
    // The release on a header's filter button opens that column's list;
    // any other release closes the single list.
    void FilterButtonRelease(int col, int row, int x, int y);
    // The anchor under the mouse: enter and exit events, the hovered link;
    // true when the mouse is over a link (the hand cursor).
    bool AnchorHover(int col, int row, int x, int y);
    void SetAnchor(int col, int row, const QString &anchor);
    // The borders of the fixed columns and rows under the mouse
    // (SizeFixedCol, SizeFixedRow), their sizing line while dragged, and
    // the new size at the release.
    void FixedBorderHover(int col, int row, int x, int y);
    bool FixedSizingPress(int x, int y);
    void FixedSizingRelease(int x, int y);
    // A left or right click that MouseActions make the start of a fixed
    // cell's edit (FixedRowsEdit, FixedColsEdit): true when the click was
    // such a one, whether or not the editor opened.
    bool FixedCellClick(platform::TMouseButton button, platform::TShiftState shift, int x, int y);

    // ---- hover feedback and edge presses (GridMouseHover.cpp)
    // The list-view look's hot fixed cell follows the mouse (Look
    // glListView): the old and the new one repainted when fixed.
    void HotFixedCellHover(int col, int row);
    // An in-cell or expand button under the mouse is drawn hot; leaving it
    // draws it normal again.
    void ButtonHover(int col, int row, int x, int y);
    // The mouse left the grid: no hot fixed cell, no hot button.
    void HoverLeave();
    // The press repaints the hot fixed cell so that it shows pressed.
    void RepaintHotFixedCell();
    // The cell is the partly shown one after the last whole row (column),
    // or the first scrolled column while the columns are scrolled.
    bool IsEdgeCell(int col, int row) const;
    // The platform's press on a normal cell, with the edge-cell rules:
    // KeepHorizScroll keeps the columns of a row-select grid,
    // NoAutoRangeScroll ends the drag the press began, NoScrollOnPartialRow
    // keeps the rows where they were and ends the press at once.
    void BasePress(platform::TShiftState shift, int x, int y, int px, int py,
                   const IGridEditing::TMouseHandling &platform);
    // ---- end of hover feedback and edge presses

    // ---- the selection's resize handle, fixed cells pressed as buttons,
    // the header drop-down button, always-visible spin buttons and group
    // selection (GridMouseHandles.cpp)
    // The handle: the 6 x 6 pixel square in the bottom-right corner
    // (right to left: bottom-left) of the selection's last cell, with
    // SelectionResizer and SelectionRectangle.
    bool OnResizer(int x, int y) const;
    // A press on the handle starts dragging it; true when it did.
    bool ResizePress(int x, int y, platform::TShiftState shift, const IGridEditing::TMouseHandling &platform);
    // While dragged, the selection runs from its top-left cell at the
    // press to the cell under the mouse.
    void ResizeFollow(int x, int y);
    // The drop: OnSelectionResize, the block copied at the press filled
    // into the new selection when the selection rule had switched editing
    // off, OnSelectionResized. True when a drag ended.
    bool ResizeDrop();
    // FixedAsButtons: a press draws a fixed cell sunken and holds it as
    // a button until the release.
    void FixedButtonPress(int col, int row, int x);
    void FixedButtonRelease();
    // A press on an always-visible spin button tells the spin editor
    // which way to step when it opens.
    void SpinButtonPress(int col, int row, int x, int y);
    // A press on a header's drop-down button opens its menu (true: the
    // press ends there); any other press on a hovered header of the last
    // fixed row draws it pressed until the release.
    bool HeaderButtonPress(int col, int row, int x, int y);
    void HeaderButtonRelease(int col, int row);
    // Grouping.AutoSelectGroup: a release on an expanded node row selects
    // the group's rows.
    void GroupSelectRelease(int col, int row);

    TExtStringGrid &m_grid;
    TEditSession &m_session;
    // The press: position, the cell near it for sizing (a few pixels up
    // and left), the press minus that cell's bottom-right corner.
    int m_clickX = -1;
    int m_clickY = -1;
    int m_colClicked = -1;
    int m_rowClicked = -1;
    int m_clickDX = 0;
    int m_clickDY = 0;
    bool m_doOnClick = false;
    bool m_buttonDown = false;
    // The last double click sized a column: the release that follows does
    // not sort.
    bool m_dblClickSized = false;
    bool m_sized = false;
    // A press inside the selection kept it for a drag: the first move more
    // than 3 pixels away starts the drag, a release collapses it.
    bool m_selectionClick = false;
    // A refused drag became a range selection from the press.
    bool m_dragSelecting = false;
    // The press inside its header cell (a column or row move).
    int m_moveOfsX = 0;
    int m_moveOfsY = 0;
    // The target of the previous move of a column (row) move.
    int m_moveColInd = -1;
    int m_moveRowInd = -1;
    // The last move allowed the drop under the mouse.
    bool m_moveAllowed = true;
    bool m_moving = false;
    TGridDragDrop m_dragDrop{m_grid};
    // The left column at the press, kept while the button is down with
    // KeepHorizScroll.
    int m_keepLeftCol = -1;
    // The press was on a flagged row or column: the release clears it.
    bool m_deselect = false;
    // Fixed sizing: the mouse on a fixed column's right or a fixed row's
    // bottom border; a press there drags it (the column or row and the
    // line's place).
    bool m_sizeFixed = false;
    bool m_sizeFixedR = false;
    bool m_sizingFixed = false;
    bool m_sizingFixedR = false;
    int m_sizingFixedCol = -1;
    int m_sizingFixedRow = -1;
    int m_sizeFixedX = 0;
    int m_sizeFixedY = 0;
    // The markup anchor under the mouse (empty: none).
    QString m_anchor;
    // The selection's resize handle is dragged; the selection at the
    // press.
    bool m_mouseResize = false;
    platform::TGridRect m_dropSelection;
};

} // namespace grid
