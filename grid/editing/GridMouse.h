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

    // A link's anchor the user clicked: the URL opener opens it only for
    // the schemes http, https, ftp and mailto, after OnAnchorClick let it.
    void AnchorClick(int col, int row, const QString &anchor);

private:
    void LeftDown(platform::TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform);
    void RightDown(platform::TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform);
    bool HeaderSelect(int col, int row, platform::TShiftState shift);
    bool CheckBoxPress(int col, int row, int x, int y, platform::TShiftState shift);
    void DisjunctCellRelease(int col, int row, platform::TShiftState shift);
    void SizingFeedback(int x, int y);
    void ClickCell(int col, int row);
    // A left or right click that MouseActions make the start of a fixed
    // cell's edit (FixedRowsEdit, FixedColsEdit): true when the click was
    // such a one, whether or not the editor opened.
    bool FixedCellClick(platform::TMouseButton button, platform::TShiftState shift, int x, int y);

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
};

} // namespace grid
