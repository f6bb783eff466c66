#pragma once
// The string grid's drag and drop: the drop target that takes text, rich
// text, cells, columns, files and URLs dropped on the grid's cells from
// anywhere, and the drag of the selection's cells or of a header's column
// out of the grid.
//
// The mouse (GridMouse) decides when a drag starts and hands it here; the
// grid's viewport hands the drag events here while OleDropTarget is on.
// A drag runs through the drag runner: Qt's QDrag::exec by default; tests
// put a fake in its place that answers as a drop target would.

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/DropData.h"

#include "platform/grid/Grid.h"

#include <QPoint>

#include <functional>

class QDrag;
class QPixmap;
class QDragMoveEvent;
class QDropEvent;
class QEvent;

namespace grid {

class TExtStringGrid;

// Runs one drag offering Allowed and answers how it ended: the action the
// drop took, or Qt::IgnoreAction when it was cancelled or refused.
using TDragRunner = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions allowed)>;
// An empty runner restores QDrag::exec.
void SetDragRunner(TDragRunner runner);

class TGridDragDrop {
public:
    explicit TGridDragDrop(TExtStringGrid &grid);

    // ---- drop target: one of Qt's drag events over the viewport.
    bool DataDrag(QEvent *event);

    // ---- drag source: a drag from the cell (Col, Row: displayed) under
    // the mouse. False when OnOleDrag (or OleColumnsOnly) refused it.
    bool StartDrag(int col, int row);

private:
    // Target.
    void DragEnterOrMove(QDragMoveEvent *event, bool enter);
    void Drop(QDropEvent *event);
    void DragMouseMove(QPoint client, bool &allow, TDropFormats formats);
    void HideMarks();
    void DropCol(QPoint client, int col);
    void DropStream(QPoint client, const QByteArray &cells);
    void DropText(QPoint client, const QString &text);
    // The cell under a client point; below the last row, with
    // OleEntireRows and OleAppendRows (and MayAppend), the last row's first
    // normal cell and true: the drop appends.
    bool DropPlace(QPoint client, bool mayAppend, int &col, int &row);
    void DropIntoCell(QPoint client, const QString &text, const TOleDropEvent &event, bool keepEmpty);
    void DropRTF(QPoint client, const QString &text);
    void DropURL(QPoint client, const QString &url);
    void DropFiles(QPoint client, const QStringList &files);
    Qt::DropAction Effect(const QDropEvent *event) const;
    bool Accepts(const TDropReader &reader) const;
    // The column with EnhRowColMove on for the call (its width moves too).
    void MoveColumnWithWidth(int from, int to);

    // Source.
    Qt::DropAction RunDrag(const TDragContent &content, const QPixmap &pixmap, int x, int y);

    TExtStringGrid &m_grid;
    bool m_ok = false;
    TDropFormats m_formats = 0;
    // Horizontal auto-scroll steps on every second move over an edge.
    int m_scrollTicks = 0;
    // While this grid's own drag runs: the cells a drop on this same grid
    // filled (Left -1: none yet), which a move must not empty afterwards.
    bool m_dragging = false;
    platform::TGridRect m_dropTarget{-1, -1, -1, -1};
};

} // namespace grid
