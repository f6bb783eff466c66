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
    // The left column at the press, kept while the button is down with
    // KeepHorizScroll.
    int m_keepLeftCol = -1;
    // The column (row) of a header press, which a move would move.
    int m_moveCell = -1;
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
};

} // namespace grid
