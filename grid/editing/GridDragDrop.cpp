/*
 * Makes the grid a drag-and-drop target and source. As a target, DataDrag dispatches Qt drag
 * events: entry decides acceptance once from the data's formats (m_ok, m_formats), each move goes
 * through DragMouseMove to pick the target cell, scroll, consult OnOleDragOver and show arrow
 * marks, and Drop routes the data by format to the DropX methods. As a source, StartDrag builds
 * the content and picture, runs the drag through a replaceable runner and, after a move, clears or
 * removes the dragged cells. During the grid's own drag, m_dragging and m_dropTarget let a drop
 * back into it mark which cells to keep; the grid's FDropSelection holds the dragged rectangle.
 */
#include "grid/editing/GridDragDrop.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/core/GridServices.h"
#include "grid/core/satellite/ArrowWindow.h"
#include "grid/core/satellite/HeaderDragButton.h"

#include "platform/controls/StdCtrls.h"

#include <QBuffer>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

#include <algorithm>

namespace grid {

using platform::TGridRect;
using platform::TPoint;
using platform::TRect;

namespace {

TDragRunner &Runner()
{
    // Shared by every grid; it stays empty until SetDragRunner is called, and RunDrag then falls
    // back to ExecDrag.
    static TDragRunner runner;
    return runner;
}

// Move is offered as the default action.
Qt::DropAction ExecDrag(QDrag &drag, Qt::DropActions allowed) { return drag.exec(allowed, Qt::MoveAction); }

} // namespace

// An empty runner puts the default Qt drag back, since RunDrag tests whether the runner is set.
void SetDragRunner(TDragRunner runner) { Runner() = std::move(runner); }

TGridDragDrop::TGridDragDrop(TExtStringGrid &grid) : m_grid(grid) {}

// ---- drop target

bool TGridDragDrop::Accepts(const TDropReader &reader) const
{
    const TDragDropSettings &dd = m_grid.DragDropSettings();
    // Columns are taken too: a grid that could never take a dropped column
    // would make column drags between grids and from a column list useless.
    return (reader.HasText() && dd.OleAcceptText()) || (reader.HasFile() && dd.OleAcceptFiles()) ||
           (reader.HasRTF() && RTFDropEnabled() && dd.OleAcceptText()) || reader.HasCol() ||
           (reader.HasURL() && dd.OleAcceptURLs()) || reader.HasGridCells();
}

Qt::DropAction TGridDragDrop::Effect(const QDropEvent *event) const
{
    // The effect depends on the modifier keys held and the actions the source allows.
    return ChooseDropEffect(event->modifiers(), event->possibleActions());
}

bool TGridDragDrop::DataDrag(QEvent *event)
{
    // Returns true only for the four drag events handled here, so the caller can process any other
    // event itself.
    switch (event->type()) {
    case QEvent::DragEnter: DragEnterOrMove(static_cast<QDragMoveEvent *>(event), true); return true;
    case QEvent::DragMove: DragEnterOrMove(static_cast<QDragMoveEvent *>(event), false); return true;
    case QEvent::DragLeave:
        // Leaving only hides the marks; m_ok stays until the next entry or drop.
        HideMarks();
        return true;
    case QEvent::Drop: Drop(static_cast<QDropEvent *>(event)); return true;
    default: return false;
    }
}

void TGridDragDrop::DragEnterOrMove(QDragMoveEvent *event, bool enter)
{
    // Acceptance and formats are read only on entry and reused for every following move.
    if (enter) {
        const TDropReader reader(event->mimeData());
        m_ok = Accepts(reader);
        m_formats = reader.Formats();
    }
    bool allow = m_ok;
    // On entry with refused data no cell is placed and no mark shown; moves are always placed, and
    // the refusal then ignores them.
    if (!enter || m_ok)
        DragMouseMove(event->position().toPoint(), allow, m_formats);
    if (m_ok && allow) {
        event->setDropAction(Effect(event));
        event->accept();
        return;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    // The entry is taken either way, so the moves keep coming.
    if (enter)
        event->accept();
}

void TGridDragDrop::HideMarks()
{
    m_grid.HideMoveArrow(arrLeft);
    m_grid.HideMoveArrow(arrDown);
    m_grid.HideMoveArrow(arrUp);
}

bool TGridDragDrop::DropPlace(QPoint client, bool mayAppend, int &col, int &row)
{
    TExtStringGrid &g = m_grid;
    const TDragDropSettings &dd = g.DragDropSettings();
    // Returns true only for a point below the last row when appending is enabled: the place
    // becomes the last row in the first non-fixed column, meaning "after it"; for example, under a
    // 10-row grid the place is row 9.
    g.MouseToCell(client.x(), client.y(), col, row);
    if (row == -1 && mayAppend && dd.OleEntireRows() && dd.OleAppendRows() &&
        client.y() >= g.CellRect(g.LeftCol(), g.RowCount() - 1).Bottom) {
        col = g.FixedCols();
        row = g.RowCount() - 1;
        return true;
    }
    return false;
}

void TGridDragDrop::DragMouseMove(QPoint client, bool &allow, TDropFormats formats)
{
    TExtStringGrid &g = m_grid;
    const TDragDropSettings &dd = g.DragDropSettings();
    const bool col = formats & dfCol;
    int acol = -1;
    int arow = -1;
    // Column data never appends and never scrolls the grid.
    bool append = DropPlace(client, !col, acol, arow);
    allow = acol >= 0 && arow >= 0;
    if (allow && !col) {
        // Scrolls up a row when over row 0 with rows scrolled off, or within 8 pixels of the top
        // with no fixed rows; scrolls down over the row just past the visible ones.
        if ((arow == 0 && g.TopRow() > g.FixedRows()) || (client.y() < 8 && g.FixedRows() == 0 && g.TopRow() > 0))
            g.SetTopRow(g.TopRow() - 1);
        else if (arow == g.TopRow() + g.VisibleRowCount())
            g.SetTopRow(g.TopRow() + 1);
        // Horizontal scrolling happens on every second move only, since the tick count alternates
        // even and odd.
        if (m_scrollTicks++ % 2 == 0) {
            if (acol == 0 && g.LeftCol() > g.FixedCols())
                g.SetLeftCol(g.LeftCol() - 1);
            else if (acol == g.LeftCol() + g.VisibleColCount())
                g.SetLeftCol(g.LeftCol() + 1);
        }
    }
    if (!col) {
        // Fixed rows refuse non-column data, except a one-row grid whose fixed row is always kept.
        if (arow >= 0 && arow < g.FixedRows() && !(g.RowCount() == 1 && g.FixedRowAlways()))
            allow = false;
    } else if (acol < 0) {
        // A column dropped right of all columns goes to the end: column ColCount in row 0.
        acol = g.ColCount();
        arow = 0;
        allow = true;
    } else {
        // Over the grid, a column is taken only in a fixed row and on a non-fixed column.
        allow = arow >= 0 && arow < g.FixedRows() && acol >= g.FixedCols();
    }
    // Files and grid cells stay allowed wherever they are; after the handler, a place in a cell is
    // still required for all but files.
    allow = allow || (formats & dfFile) || (formats & dfGridCells);
    if (g.OnOleDragOver)
        g.OnOleDragOver(&g, arow, acol, allow);
    allow = allow && ((acol >= 0 && arow >= 0) || (formats & dfFile));

    QWidget *view = g.viewport();
    if (col && allow) {
        // The left border of the target column (right of the last one
        // beyond it).
        int x = 0;
        int top = 0;
        int bottom = 0;
        if (acol < g.ColCount()) {
            const TRect r = g.CellRect(acol, arow);
            x = r.Left;
            top = r.Top;
            bottom = r.Bottom;
        } else {
            const TRect r = g.CellRect(g.LeftCol() + g.VisibleColCount() - 1, 0);
            x = r.Right;
            top = r.Top;
            bottom = r.Bottom;
        }
        const QPoint tl = view->mapToGlobal(QPoint(x, top));
        const QPoint bl = view->mapToGlobal(QPoint(x, bottom));
        // The down arrow sits 8 pixels above the column border's top, the up arrow at its bottom.
        g.MoveArrow(arrDown)->ShowAtPoint(tl.x(), tl.y() - 8);
        g.MoveArrow(arrUp)->ShowAtPoint(bl.x(), bl.y());
        return;
    }
    if (allow && acol >= 0 && arow >= 0) {
        if (arow == 0 && g.FixedRowAlways()) {
            // With a fixed row always kept, row 0 becomes row 1 and is no longer an append.
            arow = 1;
            append = false;
        }
        const TRect r = dd.OleEntireRows() ? g.CellRect(g.FixedCols(), arow) : g.CellRect(acol, arow);
        const QPoint p = view->mapToGlobal(QPoint(r.Left, r.Top));
        // The arrow is 10 pixels left of the row's start; on append it is lowered by the row's
        // height to point below the last row.
        g.MoveArrow(arrLeft)->ShowAtPoint(p.x() - 10, p.y() + (append ? g.RowHeights(arow) : 0));
        return;
    }
    HideMarks();
}

void TGridDragDrop::Drop(QDropEvent *event)
{
    // Data refused on entry is refused here too.
    if (!m_ok) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    const TDropReader reader(event->mimeData());
    const QPoint p = event->position().toPoint();
    // A column excludes all other formats; otherwise grid cells come before RTF and RTF before
    // text, while files and a URL are handled on top of any of them.
    if (reader.HasCol()) {
        DropCol(p, reader.Col());
    } else {
        if (reader.HasGridCells())
            DropStream(p, reader.GridCells());
        else if (reader.HasRTF() && RTFDropEnabled())
            DropRTF(p, reader.RTF());
        else if (reader.HasText())
            DropText(p, reader.Text());
        if (reader.HasFile())
            DropFiles(p, reader.Files());
        if (reader.HasURL()) {
            // The URL itself, else the data's text.
            const QString url = reader.URL();
            DropURL(p, url.isEmpty() ? reader.Text() : url);
        }
    }
    event->setDropAction(Effect(event));
    event->accept();
    // Reset so the next drag decides acceptance again on entry.
    m_ok = false;
}

void TGridDragDrop::MoveColumnWithWidth(int from, int to)
{
    TExtStringGrid &g = m_grid;
    const bool enh = g.EnhRowColMove();
    // Enhanced moving is switched on only for this move, and the previous setting is restored
    // afterwards.
    g.SetEnhRowColMove(true);
    g.MoveColumn(from, to);
    g.SetEnhRowColMove(enh);
}

void TGridDragDrop::DropCol(QPoint client, int dropped)
{
    TExtStringGrid &g = m_grid;
    int acol = -1;
    int arow = -1;
    g.MouseToCell(client.x(), client.y(), acol, arow);
    if (acol < 0)
        acol = g.ColCount();
    m_grid.HideMoveArrow(arrDown);
    m_grid.HideMoveArrow(arrUp);
    g.HideMoveButton();
    // Right of the last column is the last column's place.
    const int target = std::min(acol, g.ColCount() - 1);
    // With the grid's FOleDragCol set, its list item is removed, its position in ColumnOrder is
    // found (0 if absent), that column is unhidden and moved to the target, and FOleDragCol is
    // cleared.
    if (g.FOleDragCol != -1) {
        if (g.FOleDragList && g.FOleDragIndex >= 0 && g.FOleDragIndex < g.FOleDragList->count())
            delete g.FOleDragList->takeItem(g.FOleDragIndex);
        const TIntList &order = g.ColumnOrder();
        int k = 0;
        for (int i = 0; i < order.Count(); ++i)
            if (order[i] == g.FOleDragCol) {
                k = i;
                break;
            }
        g.UnHideColumn(k);
        MoveColumnWithWidth(g.RealToDisplCol(k), target);
        g.FOleDragCol = -1;
    } else if (g.DragDropSettings().OleColumnReorder()) {
        const int from = g.RealToDisplCol(dropped);
        // Reordering needs a source column inside the grid that differs from the target.
        if (from >= 0 && from < g.ColCount() && from != target)
            MoveColumnWithWidth(from, target);
    }
    if (g.OnOleDropCol)
        g.OnOleDropCol(&g, arow, acol, dropped);
}

void TGridDragDrop::DropStream(QPoint client, const QByteArray &cells)
{
    TExtStringGrid &g = m_grid;
    int acol = -1;
    int arow = -1;
    g.MouseToCell(client.x(), client.y(), acol, arow);
    // During this grid's own drag, the loaded block's place is recorded, sized like
    // FDropSelection: for example, columns 2–4 of rows 5–6 dropped at column 1, row 10 give
    // columns 1–3 of rows 10–11.
    if (acol >= 0 && arow >= 0 && g.LoadCellBlockAt(TPoint(acol, arow), cells) && m_dragging) {
        const TGridRect &s = g.FDropSelection;
        m_dropTarget = TGridRect{acol, arow, acol + s.Right - s.Left, arow + s.Bottom - s.Top};
    }
    g.HideMoveArrow(arrLeft);
    g.HideMoveArrow(arrDown);
    g.HideMoveButton();
    if (g.OnOleDropped)
        g.OnOleDropped(&g, g.Selection());
}

void TGridDragDrop::DropText(QPoint client, const QString &text)
{
    TExtStringGrid &g = m_grid;
    const TDragDropSettings &dd = g.DragDropSettings();
    int acol = -1;
    int arow = -1;
    const bool append = DropPlace(client, true, acol, arow);
    QPoint size;
    g.GetTextBlockSize(text, size);
    const int w = size.x();
    const int h = size.y();
    const bool rowSelect = g.Options().Contains(platform::goRowSelect);
    // With row select, pasting starts at column 0 for entire rows, else at the first non-fixed
    // column.
    if (rowSelect)
        acol = dd.OleEntireRows() ? 0 : g.FixedCols();
    bool allow = true;
    if (g.OnOleDrop)
        g.OnOleDrop(&g, arow, acol, text, allow);
    if (allow && arow >= 0) {
        // A one-row grid with a fixed row always kept takes the text in row 1.
        if (arow == 0 && g.FixedRowAlways() && g.RowCount() == 1)
            arow = 1;
        if (dd.OleInsertRows()) {
            // Rows put in at or above the dragged rows push them down, so a
            // move within the grid removes the rows it dragged.
            if (!append && dd.OleRemoveRows() && g.FDropSelection.Top >= arow) {
                // For example, with rows 5–6 dragged and 3 rows (h = 2) put in at row 3,
                // FDropSelection becomes rows 8–9.
                g.FDropSelection.Top += h + 1;
                g.FDropSelection.Bottom += h + 1;
            }
            const int top = g.TopRow();
            if (append) {
                // Appending grows the grid by h + 1 rows and pastes just below the old last row.
                g.SetRowCount(g.RowCount() + h + 1);
                ++arow;
            } else {
                g.InsertRows(arow, h + 1);
            }
            // The view keeps its place by moving the top row one down when it is scrolled past the
            // fixed rows.
            g.SetTopRow(top > g.FixedRows() ? top + 1 : top);
        }
        int fields = 0;
        int lines = 0;
        g.PasteTextBlock(acol, arow, text, fields, lines);
        acol = std::max(acol, g.FixedCols());
        const int right = rowSelect ? acol + w - g.FixedCols() : acol + w - 1;
        // The pasted area becomes the selection, clamped to the grid's last column and last row.
        g.SetSelection(TGridRect{acol, arow, std::min(std::max(right, acol), g.ColCount() - 1),
                                 std::min(arow + std::max(h, 0), g.RowCount() - 1)});
        if (m_dragging)
            m_dropTarget = g.Selection();
    }
    g.HideMoveArrow(arrLeft);
    g.HideMoveArrow(arrDown);
    g.HideMoveButton();
    if (g.OnOleDropped)
        g.OnOleDropped(&g, g.Selection());
}

void TGridDragDrop::DropIntoCell(QPoint client, const QString &text, const TOleDropEvent &event, bool keepEmpty)
{
    TExtStringGrid &g = m_grid;
    int acol = -1;
    int arow = -1;
    g.MouseToCell(client.x(), client.y(), acol, arow);
    bool allow = true;
    if (event)
        event(&g, arow, acol, text, allow);
    // The handler may veto; the text goes to the real column behind the shown one, and empty text
    // is written only when keepEmpty is set.
    if (allow && acol >= 0 && arow >= 0 && (keepEmpty || !text.isEmpty()))
        g.SetCells(g.RealColIndex(acol), arow, text);
    g.HideMoveArrow(arrLeft);
    g.HideMoveArrow(arrDown);
}

// RTF is written even when empty, through the OnOleDrop handler.
void TGridDragDrop::DropRTF(QPoint client, const QString &text) { DropIntoCell(client, text, m_grid.OnOleDrop, true); }

// An empty URL (no URL and no text) writes nothing.
void TGridDragDrop::DropURL(QPoint client, const QString &url) { DropIntoCell(client, url, m_grid.OnOleDropURL, false); }

void TGridDragDrop::DropFiles(QPoint client, const QStringList &files)
{
    TExtStringGrid &g = m_grid;
    // Only a single dropped file is loaded; with several files only the arrows are hidden.
    if (files.size() == 1) {
        int acol = -1;
        int arow = -1;
        g.MouseToCell(client.x(), client.y(), acol, arow);
        const QString &name = files.front();
        bool allow = true;
        if (g.OnOleDropFile)
            g.OnOleDropFile(&g, arow, acol, name, allow);
        const TDroppedFileKind kind = DroppedFileKind(name);
        if (allow && kind != TDroppedFileKind::None) {
            // After the file handler, OnOleDrop hears the file name with row and column -1 and can
            // still veto.
            if (g.OnOleDrop)
                g.OnOleDrop(&g, -1, -1, name, allow);
            if (allow) {
                // A file that cannot be read leaves the grid as it was; the
                // drop is no place to report it.
                try {
                    // CSV files load directly; other kinds go through the workbook service, if the
                    // grid has one.
                    if (kind == TDroppedFileKind::Csv)
                        g.LoadFromCSV(name, -1);
                    else if (IGridWorkbooks *books = g.Services().Workbooks)
                        books->LoadFromXLS(g, name);
                } catch (const platform::Exception &) {
                }
            }
        }
    }
    g.HideMoveArrow(arrLeft);
    g.HideMoveArrow(arrDown);
}

// ---- drag source

Qt::DropAction TGridDragDrop::RunDrag(const TDragContent &content, const QPixmap &pixmap, int x, int y)
{
    // Parented to the viewport and released with deleteLater after the runner returns.
    auto *drag = new QDrag(m_grid.viewport());
    drag->setMimeData(MakeDragData(content).release());
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(x, y));
    }
    const TDragRunner &runner = Runner() ? Runner() : TDragRunner(ExecDrag);
    // Copy and move are the only actions offered to the runner.
    const Qt::DropAction action = runner(*drag, Qt::CopyAction | Qt::MoveAction);
    drag->deleteLater();
    return action;
}

bool TGridDragDrop::StartDrag(int col, int row)
{
    TExtStringGrid &g = m_grid;
    TDragDropSettings &dd = g.DragDropSettings();
    const int shown = col;
    const int real = g.DisplToRealCol(col);
    bool allow = true;
    // With OleColumnsOnly, only fixed rows may start a drag, and OnOleDrag is not asked; otherwise
    // the handler may veto with the cell's text.
    if (dd.OleColumnsOnly() && row >= g.FixedRows())
        allow = false;
    else if (g.OnOleDrag)
        g.OnOleDrag(&g, row, real, g.Cells(real, row), allow);
    if (!allow)
        return false;
    if (g.OnOleDragStart)
        g.OnOleDragStart(&g, row, real);
    g.StartBlockFocus();
    // A column drag starts in a fixed row on an existing column with column drag-drop enabled.
    const bool columnDrag = row < g.FixedRows() && real >= 0 && dd.OleColumnDragDrop();
    QPixmap pixmap;
    QPoint hotSpot;
    if (dd.ShowCells()) {
        const TGridRect sel = g.Selection();
        TGridRect r;
        // With column drag-drop, the picture is the shown column from row 0 down to the visible
        // row count; otherwise it is the selection clipped to the visible cells.
        if (dd.OleColumnDragDrop())
            r = TGridRect{shown, 0, shown, std::min(g.VisibleRowCount(), g.RowCount() - 1)};
        else
            r = TGridRect{std::max(g.LeftCol(), sel.Left), std::max(g.TopRow(), sel.Top),
                          std::min(sel.Right, g.LeftCol() + g.VisibleColCount() - 1),
                          std::min(sel.Bottom, g.TopRow() + g.VisibleRowCount() - 1)};
        std::unique_ptr<platform::TOverlayWindow> form(g.SelectionToForm(r));
        pixmap = QPixmap::fromImage(form->Content());
        // The picture's top-left four pixels right of and below the mouse;
        // right to left its right edge a first column's width past that
        // point.
        hotSpot = QPoint(g.UseRightToLeftAlignment() ? pixmap.width() - g.ColWidths(0) - 4 : -4, -4);
    } else if (columnDrag) {
        THeaderDragButton *button = g.MoveButton();
        button->resize(g.ColWidths(shown), g.RowHeights(0));
        button->SetCaption(g.Cells(real, row));
        pixmap = button->grab();
        // The hot spot is the button picture's bottom-left corner.
        hotSpot = QPoint(0, pixmap.height());
    }
    // A column drag carries only the real column index and never removes cells afterwards.
    if (columnDrag) {
        TDragContent content;
        content.Column = real;
        const Qt::DropAction effect = RunDrag(content, pixmap, hotSpot.x(), hotSpot.y());
        if (effect != Qt::IgnoreAction && g.OnOleDragStop)
            g.OnOleDragStop(&g, int(effect));
        g.HideMoveButton();
        g.HideMoveArrow(arrDown);
        g.HideMoveArrow(arrUp);
        return true;
    }
    // Recorded now so that DropText can shift it when rows are put in above it during a drop back
    // into this grid.
    g.FDropSelection = g.Selection();
    TDragContent content;
    // The binary cell block is added only when formatted clipboard use is allowed; otherwise Cells
    // stays empty.
    if (g.Navigation().AllowFmtClipboard()) {
        QBuffer buffer(&content.Cells);
        buffer.open(QIODevice::WriteOnly);
        const TGridRect s = g.FDropSelection;
        g.SaveRectToBinStream(TRect(s.Left, s.Top, s.Right, s.Bottom), &buffer);
    }
    content.Text = g.SelectedText();
    // Text holds the whole selection, while RichText holds only the cell the drag started on.
    content.RichText = g.Cells(real, row);
    // -1 means no drop landed in this grid; DropStream and DropText overwrite it while m_dragging
    // is set.
    m_dropTarget = TGridRect{-1, -1, -1, -1};
    m_dragging = true;
    const Qt::DropAction effect = RunDrag(content, pixmap, hotSpot.x(), hotSpot.y());
    m_dragging = false;
    // A cancelled drag changes nothing and fires no OnOleDragStop.
    if (effect == Qt::IgnoreAction)
        return true;
    if (!dd.OleCopyAlways() && effect == Qt::MoveAction) {
        const TGridRect s = g.FDropSelection;
        if (dd.OleRemoveRows() && g.Options().Contains(platform::goRowSelect)) {
            if (g.MouseActions().DisjunctRowSelect())
                g.RemoveSelectedRows();
            else
                g.DeleteRows(s.Top, s.Bottom - s.Top + 1);
        } else if (g.MouseActions().DisjunctRowSelect()) {
            g.ClearSelection();
        } else if (m_dropTarget.Left < 0) {
            g.ClearRect(s.Left, s.Top, s.Right, s.Bottom);
        } else {
            // Moved within this grid: the dropped cells stay, the rest of
            // the dragged cells empty.
            const TGridRect &d = m_dropTarget;
            // For example, with columns 1–3 of row 2 dropped at columns 2–4 of row 2, cells 2 and
            // 3 lie in the target and stay, and cell 1 is cleared.
            for (int r = s.Top; r <= s.Bottom; ++r)
                for (int c = s.Left; c <= s.Right; ++c)
                    if (c < d.Left || c > d.Right || r < d.Top || r > d.Bottom)
                        g.ClearRect(c, r, c, r);
        }
    }
    if (g.OnOleDragStop)
        g.OnOleDragStop(&g, int(effect));
    return true;
}

} // namespace grid
