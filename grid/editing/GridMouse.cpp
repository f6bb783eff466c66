/*
 * Turns the grid's mouse events into the string grid's own behaviour. Presses, releases, moves,
 * double clicks and leaving each run through step methods, and a step may take the event before or
 * instead of the platform grid's handling, which arrives as a callback. A press records where it
 * happened (m_clickX/Y, the clicked border cell, offsets inside the cell) and which gesture it
 * began: a kept drag, a held cell button, fixed-border sizing or an enhanced move. Later moves
 * feed that gesture, and the release finishes it, resets the flags and then handles clicks,
 * disjunct selection and header sorting. Hover state for anchors, fixed cells and rows carries
 * over between moves and is cleared when the mouse leaves.
 */
#include "grid/editing/GridMouse.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/ArrowWindow.h"
#include "grid/core/satellite/HeaderDragButton.h"
#include "grid/editing/EditSession.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/controls/Cursors.h"
#include "platform/process/UrlOpener.h"

#include <QUrl>

#include <algorithm>
#include <utility>
#include <cmath>

namespace grid {

using platform::TGridRect;
using platform::TPoint;
using platform::TRect;
using platform::TShiftState;

namespace {

// A half-open test: a point on r.Right or r.Bottom lies outside, so neighbouring rectangles never
// both claim a pixel.
bool Inside(const TRect &r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The anchors a click opens by itself: web and mail addresses only, never
// a local file, another program's scheme or text that merely looks like
// an address.
bool OpensItself(const QString &anchor)
{
    // StrictMode makes malformed text invalid rather than repairing it, so only well-formed
    // anchors reach the scheme checks below.
    const QUrl url(anchor.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto anchor also needs its address part: "mailto:" alone is refused.
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    // Any other scheme is refused, and http, https or ftp are refused without a host, so
    // "http:foo" or a file URL never opens.
    return (scheme == u"http" || scheme == u"https" || scheme == u"ftp") && !url.host().isEmpty();
}

} // namespace

// Holds references only, so the grid and the session must outlive this object.
TGridMouse::TGridMouse(TExtStringGrid &grid, TEditSession &session) : m_grid(grid), m_session(session) {}

void TGridMouse::ClickCell(int col, int row)
{
    // Row comes before column in this event's arguments.
    if (m_grid.OnClickCell)
        m_grid.OnClickCell(&m_grid, row, col);
}

void TGridMouse::AnchorClick(int col, int row, const QString &anchor)
{
    // autoHandle starts true; a handler that sets it false takes the click over, and then neither
    // the cell jump nor the opening below runs.
    bool autoHandle = true;
    if (m_grid.OnAnchorClick)
        m_grid.OnAnchorClick(&m_grid, row, col, anchor, autoHandle);
    if (!autoHandle)
        return;
    if (anchor.toUpper().contains(QStringLiteral("CELL://"))) {
        // "CELL://R<row>C<col>" moves the current cell there.
        const QString address = anchor.mid(anchor.toUpper().indexOf(QStringLiteral("CELL://")) + 7).toUpper();
        const int c = address.indexOf(u'C');
        // The address must start with R and have at least one character before C, so "RC3" (C at
        // 1), "5C3" or an address with no C are ignored.
        if (!address.startsWith(u'R') || c < 2)
            return;
        bool okRow = false;
        bool okCol = false;
        const int r = address.mid(1, c - 1).toInt(&okRow);
        const int cc = address.mid(c + 1).toInt(&okCol);
        // Only a normal cell inside the grid is a target; fixed rows, fixed columns and numbers
        // out of range do nothing.
        if (okRow && okCol && r >= m_grid.FixedRows() && r < m_grid.RowCount() && cc >= m_grid.FixedCols() &&
            cc < m_grid.ColCount()) {
            // The cell is scrolled into view only when the move to it was accepted.
            if (m_grid.SelectAndMoveTo(cc, r))
                m_grid.ScrollInView(cc, r);
        }
        // A cell anchor never falls through to being opened, even when its address is malformed.
        return;
    }
    // Any other anchor opens outside only when OpensItself accepts it; anything else is dropped
    // without a message.
    if (OpensItself(anchor))
        platform::OpenURL(anchor.trimmed());
}

// ---- press

bool TGridMouse::LinkPress(int col, int row, int x, int y)
{
    // Takes a press on a link or on a markup control and returns true when it did, which ends
    // LeftDown. Plain text counts only with URLShow and only when the whole cell is URL text,
    // while markup is hit-tested at the pixel. Cell text, editing rights and controls use the real
    // column; selection and events keep the displayed one.
    TExtStringGrid &g = m_grid;
    const int rc = g.RealColIndex(col);
    QString text = g.Cells(rc, row);
    const bool markup = ClassifyCellText(text, g.EnableHTML()) == ctkMarkup;
    if (!g.URLShow() && !markup)
        return false;
    QString anchor;
    TMarkupDrawOutput hit;
    if (!markup) {
        if (IsUrlText(text))
            anchor = text.trimmed();
    } else if (g.MarkupHitTest(col, row, x, y, hit)) {
        anchor = hit.AnchorVal;
    }
    if (anchor.isEmpty()) {
        // A markup cell with controls still takes a press that hits no anchor, so clicking beside
        // a control selects the cell without opening an editor.
        if (!markup || !text.toUpper().contains(QStringLiteral("<CONTROL")))
            return false;
        // Beside the controls of a cell: the cell is selected, nothing
        // is edited.
        ClickCell(col, row);
        g.HideInplaceEdit();
        g.SetSelection(TGridRect{col, row, col, row});
        return true;
    }
    // A hit that carries a control ID is a control; any other anchor is a link.
    const bool control = markup && !hit.ControlID.isEmpty();
    // Editing counts with goEditing or EditDisable, and never on a read-only cell; DoCanEditCell
    // gets a say only for controls.
    bool canEdit = (g.Options().Contains(platform::goEditing) || g.EditDisable()) && !g.ReadOnly(rc, row);
    if (control)
        g.DoCanEditCell(rc, row, canEdit);
    // A control that may not be edited behaves as a plain link and fires its anchor.
    if (!control || !canEdit) {
        AnchorClick(col, row, anchor);
        return true;
    }
    // The open control editor keeps its value first; the text is read again.
    g.EndControlEdit();
    text = g.Cells(rc, row);
    const QString type = hit.ControlType.toUpper();
    QString value = hit.ControlValue;
    if (type == u"BUTTON") {
        // A button is only marked as pressed here; MouseUp clears that mark on the next left
        // release.
        g.SetMarkupButtonDown(TPoint(rc, row));
    } else if (type == u"CHECK" || type == u"RADIO") {
        if (type == u"CHECK") {
            // The check toggles on its stored value: "TRUE" in any case becomes "FALSE", and
            // anything else, empty included, becomes "TRUE".
            value = value.toUpper() == u"TRUE" ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        } else {
            // For a radio, the text first goes through UncheckMarkupRadios, and only then is this
            // radio set to TRUE.
            text = UncheckMarkupRadios(text);
            value = QStringLiteral("TRUE");
        }
        // The cell is written only when SetMarkupControlValue reports success, so an ID it cannot
        // find leaves the cell unchanged.
        if (SetMarkupControlValue(text, hit.ControlID, value))
            g.SetCells(rc, row, text);
    }
    // The event gets the value after the toggle, not before it.
    if (g.OnControlClick)
        g.OnControlClick(&g, row, col, hit.ControlID, type, value);
    // The control editor starts for buttons too, with the text as it stands after any change
    // above.
    g.StartControlEdit(text, type, row, rc, col, hit.ControlRect, value, hit.ControlID);
    return true;
}

// Selects whole rows, whole columns or the whole grid from a press in the fixed header, and
// returns true when it selected. LeftDown ignores the result and goes on to its later steps either
// way.
bool TGridMouse::HeaderSelect(int col, int row, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    const TGridRect old = g.Selection();
    const bool range = g.Options().Contains(platform::goRangeSelect);
    const bool sh = shift.Contains(platform::ssShift);
    const int lastCol = g.ColCount() - 1;
    const int lastRow = g.RowCount() - 1;
    // A grid with no normal cell (every column or every row fixed) selects nothing.
    if (g.FixedCols() > lastCol || g.FixedRows() > lastRow)
        return false;
    // The top-left corner selects every normal cell, but only with both AllSelect and
    // goRangeSelect.
    if (col < g.FixedCols() && row < g.FixedRows() && mouse.AllSelect() && range) {
        g.setFocus(Qt::OtherFocusReason);
        TGridRect all{g.FixedCols(), g.FixedRows(), lastCol, lastRow};
        g.ClickSelectAll();
        g.SetSelection(all);
        return true;
    }
    // A fixed column beside a normal row selects whole rows; unlike the column case, this does not
    // need goRangeSelect.
    if (col < g.FixedCols() && row >= g.FixedRows() && mouse.RowSelect()) {
        if (g.EditorMode())
            g.setFocus(Qt::OtherFocusReason);
        if (mouse.DisjunctCellSelect())
            g.SelectedCells().Clear();
        // With Shift the rows run from the old selection's top: old top 4 and pressed row 9 give
        // rows 4 to 9, and pressed row 2 gives rows 2 to 4.
        const int from = sh ? old.Top : row;
        g.SetSelection(TGridRect{g.FixedCols(), std::min(from, row), lastCol, std::max(from, row)});
        // The start is kept so that MouseMove can stretch the row or column selection while the
        // button stays down; MouseUp resets it to -1.
        g.SetMouseSelectStart(row);
        return true;
    }
    if (col >= g.FixedCols() && row < g.FixedRows() && mouse.ColSelect() && range) {
        g.setFocus(Qt::OtherFocusReason);
        if (mouse.DisjunctCellSelect())
            g.SelectedCells().Clear();
        int from = col;
        // With Shift the span keeps the old selection's far edge: old columns 3 to 5 and a press
        // at 1 give 1 to 5, while a press at 8 gives 3 to 8.
        if (sh)
            from = col < old.Left ? old.Right : old.Left;
        g.SetSelection(TGridRect{std::min(from, col), g.FixedRows(), std::max(from, col), lastRow});
        g.SetMouseSelectStart(col);
        return true;
    }
    return false;
}

// Toggles the check box or sets the radio button under the press, and returns true when it did,
// which ends LeftDown.
bool TGridMouse::CheckBoxPress(int col, int row, int x, int y, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    const int rc = g.RealColIndex(col);
    // Unlike LinkPress, RangeSelectAndEdit also grants editing here, and CanEditCell may still
    // change the answer.
    bool canEdit = g.Options().Contains(platform::goEditing) || g.MouseActions().RangeSelectAndEdit();
    g.CanEditCell(rc, row, canEdit);
    // In a fixed row a box acts only with CheckAllCheck, and it then copies its state down the
    // whole column below.
    const bool fixedRowCheckAll = row < g.FixedRows() && g.MouseActions().CheckAllCheck();
    if (!(canEdit || g.ControlLook().CheckAlwaysActive()))
        return false;
    if (!(row >= g.FixedRows() || fixedRowCheckAll))
        return false;
    const bool check = g.HasCheckBox(rc, row);
    const bool radio = g.HasRadioButton(rc, row);
    // Only the box itself counts; a press elsewhere in the cell falls through to the later steps.
    if ((!check && !radio) || !g.IsInCheckBox(rc, row, x, y))
        return false;
    g.HideInplaceEdit();
    g.setFocus(Qt::OtherFocusReason);
    if (radio) {
        g.DoCheckRadioButton(rc, row, true);
        if (g.OnRadioButtonClick)
            g.OnRadioButtonClick(&g, rc, row);
    } else {
        g.DoToggleCheckBox(rc, row, true);
    }
    // The modified mark is stored by real row but repainted at column 0 of the displayed row.
    if (g.ShowModified().Enabled()) {
        g.SetRowModified(g.RealRowIndex(row), true);
        g.RepaintCell(0, row);
    }
    bool state = false;
    // The state is read by real row after the toggle, so CheckBoxClick and the check-all loop get
    // the new state.
    g.GetCheckBoxState(rc, g.RealRowIndex(row), state);
    // Without AlwaysEdit, a press on a normal cell's box also makes that cell current.
    if (!g.Navigation().AlwaysEdit() && row >= g.FixedRows() && col >= g.FixedCols())
        g.SelectAndMoveTo(col, row);
    g.CheckBoxClick(rc, row, state);
    // A check-all box in a fixed row copies its state to each row that has a box, from the first
    // normal row up to the footers.
    if (check && fixedRowCheckAll) {
        for (int r = g.FixedRows(); r < g.RowCount() - g.FixedFooters(); ++r)
            if (g.HasCheckBox(rc, r))
                g.SetCheckBoxState(rc, g.RealRowIndex(r), state); // a real row, as the box is read
        g.Invalidate();
    }
    if (g.OnMouseDown)
        g.OnMouseDown(&g, platform::mbLeft, shift, x, y);
    return true;
}

// Keeps a press on a selected cell for a possible drag out: the selection stays as it is and
// m_selectionClick is set. MouseMove then starts the drag after more than 3 pixels, or MouseUp
// collapses the selection to the released cell.
bool TGridMouse::KeepForDrag(int col, int row, int x, int y, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    const TMouseActions &mouse = g.MouseActions();
    const bool fixedRow = row < g.FixedRows();
    const int rc = g.RealColIndex(col);
    // This applies only when the grid is a drag source, never while goEditing is on, and never in
    // fixed columns.
    if (!g.DragDropSettings().OleDropSource() || g.Options().Contains(platform::goEditing) || col < g.FixedCols())
        return false;
    // A fixed row qualifies only while enhanced row and column moves are off.
    if (!(g.IsSelected(col, row) || (fixedRow && !g.EnhRowColMove())))
        return false;
    if (g.HasButton(rc, row) || g.HasCheckBox(rc, row))
        return false;
    if (fixedRow && (mouse.ColSelect() || mouse.AllSelect()))
        return false;
    // The borders stay free for sizing.
    const TRect r = g.CellRect(col, row);
    // With column sizing, a press within 4 pixels of either side edge is left to the sizing.
    if (g.Options().Contains(platform::goColSizing) && (x < r.Left + 4 || x > r.Right - 4))
        return false;
    g.setFocus(Qt::OtherFocusReason);
    if (g.OnMouseDown)
        g.OnMouseDown(&g, platform::mbLeft, shift, x, y);
    m_selectionClick = true;
    ClickCell(col, row);
    return true;
}

// Runs the left press through its steps in order; each step that takes the press returns, and only
// the late steps, the outside-cell case or the Shift row range hand it to the platform.
void TGridMouse::LeftDown(TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    // The selection before any step runs; DisjunctPress builds Shift ranges from it.
    const TGridRect s0 = g.Selection();
    m_doOnClick = true;
    m_buttonDown = true;
    m_sized = false;
    // While the button is down with KeepHorizScroll, MouseMove restores this left column.
    m_keepLeftCol = g.LeftCol();
    g.SetSpinClick(false, false);
    m_mouseResize = false;
    // ResizePress comes first and ends the press when it takes it; m_mouseResize is cleared just
    // before, so an earlier gesture does not carry over.
    if (ResizePress(x, y, shift, platform))
        return;
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    // With RangeSelectAndEdit, a press outside the current selection removes goEditing, so the
    // press selects instead of editing.
    if (g.Options().Contains(platform::goEditing) && mouse.RangeSelectAndEdit()) {
        const TGridRect s = g.Selection();
        if (!(col >= s.Left && col < s.Right && row >= s.Top && row < s.Bottom)) {
            platform::TGridOptions o = g.Options();
            o.Exclude(platform::goEditing);
            g.SetOptions(o);
        }
    }
    // OnCanClickCell can veto the whole press, before even the disjunct cell set is touched.
    if (g.OnCanClickCell) {
        bool allow = true;
        g.OnCanClickCell(&g, row, col, allow);
        if (!allow)
            return;
    }
    // A program picking cells for a formula takes the press alone.
    if (g.CellSelectorMode()) {
        g.CellSelectorClick(col, row);
        return;
    }
    // Without Ctrl, a press on a normal cell empties the disjunct cell set; a press outside the
    // cells or on a fixed cell keeps it.
    if (mouse.DisjunctCellSelect() && !shift.Contains(platform::ssCtrl) && col >= 0 && row >= 0 &&
        !g.IsFixed(col, row)) {
        g.SelectedCells().Clear();
        g.Invalidate();
    }
    g.ClearTypeAhead();
    g.SetPushedCellButton(TPoint(-1, -1));
    // The cell a few pixels up and left of the press is the one whose
    // border a sizing drag moves.
    const int probeX = row == 0 ? x - 5 : (col == 0 ? x : x - 5);
    const int probeY = row == 0 ? y : y - 4;
    // m_colClicked and m_rowClicked name the cell whose right or bottom border a sizing drag
    // moves; SizingFeedback measures from that cell.
    g.MouseToCell(probeX, probeY, m_colClicked, m_rowClicked);
    m_clickX = x;
    m_clickY = y;
    // Every press starts with no kept drag, no drag selection and no enhanced move, and with any
    // move allowed.
    m_selectionClick = false;
    m_dragSelecting = false;
    m_moving = false;
    m_moveAllowed = true;
    m_moveColInd = -1;
    m_moveRowInd = -1;
    RepaintHotFixedCell();
    // Outside the cells the editor closes, and the platform gets the press only when
    // FixedRowAlways is off.
    if (col < 0 || row < 0) {
        g.HideInplaceEdit();
        if (!g.FixedRowAlways())
            platform(platform::mbLeft, shift, x, y);
        return;
    }
    // A press inside a merged block acts on its base cell: from here on, col and row are the
    // base's displayed column and row.
    const int rc = g.RealColIndex(col);
    const TPoint base = g.BaseCell(rc, row);
    col = g.RealToDisplCol(base.X);
    row = base.Y;
    // An editor this press opens puts its caret under the mouse.
    if (mouse.CaretPositioning())
        g.LButFlg = true;
    const TRect r = g.CellRect(col, row);
    // These are the press's offsets inside the cell; MoveFeedback places the drag picture with
    // them, so the picture keeps the same spot under the mouse.
    m_moveOfsX = x - r.Left;
    m_moveOfsY = y - r.Top;
    // A press on a fixed border marked by FixedBorderHover starts sizing it and does nothing else.
    if (FixedSizingPress(x, y))
        return;
    const bool fixedArea = row < g.FixedRows() || col < g.FixedCols();
    const bool fixedCell = g.IsFixed(col, row);
    // A press in the fixed area closes the editor and may push a fixed button, but it still goes
    // on to the later steps.
    if (fixedArea || fixedCell) {
        g.HideInplaceEdit();
        FixedButtonPress(col, row, x);
    }
    const int realCol = base.X;
    // Spin buttons, node toggles and radio groups do nothing in design state.
    if (!g.ComponentState().Contains(platform::csDesigning)) {
        SpinButtonPress(col, row, x, y);
        // A node toggle is reached only in displayed column 0, and only when IsInNode places the
        // press on it.
        if (col == 0 && row >= g.FixedRows() && g.IsNode(row) && g.IsInNode(row, x)) {
            if (g.OnMouseDown)
                g.OnMouseDown(&g, platform::mbLeft, shift, x, y);
            ClickCell(col, row);
            const int real = g.DisplToRealRow(row);
            bool allow = true;
            // A node for which GetNodeState is true is expanded, otherwise it is contracted; each
            // way can be vetoed by its Before event, and every event gets both the displayed and
            // the real row.
            if (g.GetNodeState(row)) {
                if (g.OnBeforeExpandNode)
                    g.OnBeforeExpandNode(&g, row, real, allow);
                if (allow) {
                    g.ExpandNode(real);
                    if (g.OnExpandNode)
                        g.OnExpandNode(&g, row, real);
                }
            } else {
                if (g.OnBeforeContractNode)
                    g.OnBeforeContractNode(&g, row, real, allow);
                if (allow) {
                    g.ContractNode(real);
                    if (g.OnContractNode)
                        g.OnContractNode(&g, row, real);
                }
            }
            // With MoveRowOnNodeClick, the node's row also becomes current.
            if (mouse.MoveRowOnNodeClick() && row < g.RowCount())
                g.SetRow(row);
            return;
        }
    }
    // The same rights as in CheckBoxPress; CanEditCell takes the real column.
    bool canEdit = g.Options().Contains(platform::goEditing) || mouse.RangeSelectAndEdit();
    g.CanEditCell(realCol, row, canEdit);
    // A radio group acts when editable or with RadioAlwaysActive; ClickRadioItem gets the press
    // relative to the cell's top-left.
    if (!g.ComponentState().Contains(platform::csDesigning) && g.IsRadio(realCol, row) &&
        (canEdit || g.ControlLook().RadioAlwaysActive())) {
        g.HideInplaceEdit();
        g.ClickRadioItem(realCol, row, x - r.Left, y - r.Top);
        g.setFocus(Qt::OtherFocusReason);
        return;
    }
    if (g.HasRating(realCol, row) && canEdit) {
        g.HideInplaceEdit();
        // Half steps of 9 pixels: 0-8 px 0, 9-17 px 0.5, 18-26 px 1.
        int halfSteps = (x - r.Left) / 9;
        // RatingChange may refuse the new step count; otherwise the stored value is half of it, so
        // a press 20 px in gives 2 steps and the value 1.0.
        if (g.RatingChange(realCol, row, halfSteps)) {
            g.SetFloats(realCol, row, halfSteps / 2.0);
            g.RepaintCell(col, row);
        }
        return;
    }
    // Two passes, buttons first and then expand boxes. A cell with either one closes the editor
    // and, when normal, becomes current. Only a press on the drawn rectangle holds the cell and
    // captures the mouse for MouseUp; a press beside it goes on to the next steps.
    for (bool expand : {false, true}) {
        const bool has = expand ? g.HasExpand(realCol, row) : g.HasButton(realCol, row);
        if (!has)
            continue;
        g.HideInplaceEdit();
        if (!fixedCell && !fixedArea)
            g.SelectAndMoveTo(col, row);
        const TRect button = expand ? g.GetExpandRect(col, row) : g.GetCellButtonRect(col, row);
        if (Inside(button, x, y)) {
            // An expand box is never drawn pushed; it only becomes the held cell.
            if (!expand)
                g.PushButton(col, row, true);
            g.SetPushedCellButton(TPoint(col, row));
            g.SetMouseCapture(true);
            ClickCell(col, row);
            return;
        }
    }
    // The distance from the press to the clicked cell's right and bottom edges (measured from 0
    // when the probe missed); SizingFeedback subtracts it so the border does not jump to the
    // mouse. A press at x 203 with the border at 200 gives 3.
    m_clickDX = x - (m_colClicked >= 0 && m_rowClicked >= 0 ? g.CellRect(m_colClicked, m_rowClicked).Right : 0);
    m_clickDY = y - (m_colClicked >= 0 && m_rowClicked >= 0 ? g.CellRect(m_colClicked, m_rowClicked).Bottom : 0);
    // Disjunct selection, links and kept drags come in this order, and each ends the press when it
    // takes it. Header selection runs next without ending it, and the check box step after that
    // may end it.
    if (DisjunctPress(col, row, x, y, shift, s0, platform))
        return;
    if (LinkPress(col, row, x, y))
        return;
    if (KeepForDrag(col, row, x, y, shift))
        return;
    HeaderSelect(col, row, shift);
    if (CheckBoxPress(col, row, x, y, shift))
        return;
    // A fixed cell among normal rows and columns only reports the click.
    if (fixedCell && !fixedArea) {
        ClickCell(col, row);
        return;
    }
    // A press inside a merged block selects its base cell.
    int px = x;
    int py = y;
    // Only without an OnMouseDown handler, a press anywhere in a merged block is moved to 2 px
    // inside its base cell, so the platform selects the base; with a handler, the real point goes
    // through.
    if (!fixedCell && !g.OnMouseDown && (base.X != rc || base.Y != row || g.IsMergedCell(base.X, base.Y))) {
        px = r.Left + 2;
        py = r.Top + 2;
    }
    // HeaderButtonPress takes presses on a header button; otherwise BasePress gets both the real
    // point and the point to select at.
    if (!HeaderButtonPress(col, row, x, y))
        BasePress(shift, x, y, px, py, platform);
    // A press in a fixed row within 4 px of a column border, with column sizing on, is a sizing
    // grab and reports no cell click.
    const bool sizingGrab = row < g.FixedRows() && g.Options().Contains(platform::goColSizing) &&
                            (std::abs(x - r.Left) <= 4 || std::abs(r.Right - x) <= 4);
    if (!sizingGrab)
        ClickCell(col, row);
    // The old value is stored for the cell that is current after the platform's press, not for the
    // pressed cell.
    if (g.OnCellValidate)
        g.StoreOldCellValue(g.Col(), g.Row());
    // DirectEdit opens the editor on the first press, but only when the press made this very cell
    // current, the cell is editable and it is not a clickable cell.
    if (mouse.DirectEdit() && !fixedArea && !fixedCell && canEdit && !g.IsClickableCell(realCol, row) &&
        g.Col() == col && g.Row() == row) {
        bool allow = true;
        if (allow && !g.EditorMode())
            g.ShowInplaceEdit();
    }
}

void TGridMouse::RightDown(TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    // The platform gets the right press first; the selection and link editing below follow it.
    platform(platform::mbRight, shift, x, y);
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    const bool valid = col >= 0 && row >= 0;
    // With SelectOnRightClick a normal cell becomes current, but a cell already in a disjunct cell
    // selection is left alone, so that selection survives the right click.
    if (mouse.SelectOnRightClick() && valid && !g.IsFixed(col, row) && col >= g.FixedCols() &&
        row >= g.FixedRows() && !(mouse.DisjunctCellSelect() && g.IsSelected(col, row))) {
        const TPoint base = g.BaseCell(g.RealColIndex(col), row);
        const int bcol = g.RealToDisplCol(base.X);
        const bool selected = g.IsSelected(col, row);
        // An already selected cell is not moved to, so a range selection also survives.
        if (selected) {
            bool canSelect = true;
            if (g.OnSelectCell)
                g.OnSelectCell(&g, col, row, canSelect);
        } else {
            const int leftCol = g.LeftCol();
            // KeepHorizScroll puts the left column back after the move, inside one update so the
            // scroll does not show.
            const bool keep = g.Navigation().KeepHorizScroll();
            if (keep)
                g.BeginUpdate();
            g.SelectAndMoveTo(bcol, base.Y);
            if (keep) {
                g.SetLeftCol(leftCol);
                g.EndUpdate();
            }
        }
        // With disjunct row selection, Ctrl or the NoCtrl mode toggles the row's flag. Otherwise
        // the flags become this row alone, unless several rows are flagged and the cell was
        // already selected.
        if (mouse.DisjunctRowSelect()) {
            if (shift.Contains(platform::ssCtrl) || mouse.DisjunctRowSelectNoCtrl()) {
                g.SetRowSelect(row, !g.GetRowSelect(row));
            } else if (!(g.RowSelectCount() > 1 && selected)) {
                g.ClearRowSelect();
                g.SetRowSelect(row, true);
            }
        }
    }
    // Fired for presses outside the cells too, with -1 for both row and column.
    if (g.OnRightClickCell)
        g.OnRightClickCell(&g, valid ? row : -1, valid ? col : -1);
    // A link is followed by the left button; the right one edits its text.
    if (g.URLShow() && g.URLEdit() && valid && col >= g.FixedCols() && row >= g.FixedRows() &&
        IsUrlText(g.Cells(g.RealColIndex(col), row))) {
        const TPoint base = g.BaseCell(g.RealColIndex(col), row);
        // The link's text editor opens only when the move to its base cell was accepted.
        if (g.SelectAndMoveTo(g.RealToDisplCol(base.X), base.Y))
            g.SetEditorMode(true);
    }
}

// Decides from FixedRowsEdit and FixedColsEdit whether a click edits a fixed cell; true makes
// MouseDown do nothing more, so the platform never sees that press.
bool TGridMouse::FixedCellClick(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    TExtStringGrid &g = m_grid;
    const TMouseActions &mouse = g.MouseActions();
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    if (col < 0 || row < 0)
        return false;
    // The press of a double click that opened a fixed cell's editor leaves
    // the editor its focus.
    if (shift.Contains(platform::ssDouble) && button == platform::mbLeft &&
        ((row < g.FixedRows() && mouse.FixedRowsEdit() == fceDblClick) ||
         (col < g.FixedCols() && mouse.FixedColsEdit() == fceDblClick)))
        return true;
    // The left button maps to fceLeftClick and the right to fceRightClick; any other button never
    // edits.
    const TGridFixedCellEdit wanted = button == platform::mbLeft    ? fceLeftClick
                                      : button == platform::mbRight ? fceRightClick
                                                                    : fceNone;
    if (wanted == fceNone)
        return false;
    const bool inRow = row < g.FixedRows() && mouse.FixedRowsEdit() == wanted;
    const bool inCol = col < g.FixedCols() && mouse.FixedColsEdit() == wanted;
    if (!inRow && !inCol)
        return false;
    // A left click keeps the borders free for sizing.
    const platform::TGridOption sizing = inRow ? platform::goColSizing : platform::goRowSizing;
    // A fixed row guards its column borders and a fixed column its row borders. In a cell from x 0
    // to 100, presses at 5 to 95 (and more than 4 px from top and bottom) start editing; a press
    // closer to an edge returns true without editing.
    if (button == platform::mbLeft && g.Options().Contains(sizing)) {
        const TRect r = g.CellRect(col, row);
        if (!(x > r.Left + 4 && x < r.Right - 4 && y > r.Top + 4 && y < r.Bottom - 4))
            return true;
    }
    g.StartFixedEdit(col, row);
    return true;
}

void TGridMouse::MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y,
                           const IGridEditing::TMouseHandling &platform)
{
    // A click that edits a fixed cell does nothing else.
    if (FixedCellClick(button, shift, x, y))
        return;
    if (button == platform::mbLeft)
        LeftDown(shift, x, y, platform);
    else if (button == platform::mbRight)
        RightDown(shift, x, y, platform);
    else
        platform(button, shift, x, y);
    // After every press, a synced grid's current column and row follow this one.
    FollowSyncGrid();
}

void TGridMouse::FollowSyncGrid()
{
    TExtStringGrid &g = m_grid;
    TSyncGrid &sync = g.SyncGrid();
    // Only another string grid follows; no grid, or this grid itself, does nothing.
    auto *other = dynamic_cast<TExtStringGrid *>(sync.Grid());
    if (!other || other == &g)
        return;
    // The other grid follows only within its own normal columns and rows; an index it lacks is
    // skipped.
    if (sync.SelectionColumn() && g.Col() < other->ColCount() && g.Col() >= other->FixedCols())
        other->SetCol(g.Col());
    if (sync.SelectionRow() && g.Row() < other->RowCount() && g.Row() >= other->FixedRows())
        other->SetRow(g.Row());
}

// Prepares the disjunct row and column flags at the press. It returns true only for Shift in row
// mode, where it has already handed the press to the platform and set the range itself.
bool TGridMouse::DisjunctPress(int col, int row, int x, int y, TShiftState shift, const TGridRect &s0,
                               const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    m_deselect = false;
    const bool ctrl = shift.Contains(platform::ssCtrl);
    // Fixed rows and footer rows are never flagged here.
    const bool normalRow = row >= g.FixedRows() && row < g.RowCount() - g.FixedFooters();
    // With HotmailRowSelect, a press in column 0 is left to the later steps.
    if (mouse.DisjunctRowSelect() && normalRow && !(col == 0 && mouse.HotmailRowSelect())) {
        if (shift.Contains(platform::ssShift)) {
            // Shift: from the pressed cell to where the selection began.
            platform(platform::mbLeft, shift, x, y);
            // The range spans the pressed cell and the old selection's top-left corner: old
            // top-left (3,4) and a press at (6,10) give columns 3 to 6 and rows 4 to 10.
            g.SetSelection(TGridRect{std::min(col, s0.Left), std::min(row, s0.Top), std::max(col, s0.Left),
                                     std::max(row, s0.Top)});
            return true;
        }
        // Persistent flags are indexed by real row, the others by displayed row.
        const int flagRow = mouse.RowSelectPersistent() ? g.DisplToRealRow(row) : row;
        if (ctrl || mouse.DisjunctRowSelectNoCtrl()) {
            // A flagged row pressed again goes at the release.
            m_deselect = g.GetRowSelect(flagRow);
        } else if (!shift.Contains(platform::ssAlt)) {
            // With neither Ctrl nor the NoCtrl mode, all row flags clear unless Alt is held, in
            // which case they stay.
            g.ClearRowSelect();
            g.Invalidate();
        }
    }
    // Columns work the same way, but without a Shift case or a NoCtrl mode.
    if (mouse.DisjunctColSelect() && col >= g.FixedCols()) {
        if (ctrl) {
            m_deselect = g.GetColSelect(col);
        } else {
            g.ClearColSelect();
            g.Invalidate();
        }
    }
    return false;
}

// Finishes at the release what DisjunctPress prepared: the selection the press made becomes flags,
// and then a row or column that was already flagged when pressed is unflagged.
void TGridMouse::DisjunctRelease(int col, int row, bool valid)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    // The mark is taken and cleared on every release, even outside the cells, so it never carries
    // over to the next click.
    const bool deselect = m_deselect;
    m_deselect = false;
    if (!valid)
        return;
    // A press in column 0 of a node row leaves the row flags alone.
    if (mouse.DisjunctRowSelect() && !(col == 0 && g.IsNode(row))) {
        if (!(col == 0 && mouse.HotmailRowSelect()))
            g.SelectionToRowSelect(false);
        // Only normal rows are unflagged, indexed the same way DisjunctPress read them.
        if (deselect && row >= g.FixedRows() && row < g.RowCount() - g.FixedFooters())
            g.SetRowSelect(mouse.RowSelectPersistent() ? g.DisplToRealRow(row) : row, false);
        if (mouse.HotmailRowSelect())
            g.RepaintCell(0, 0);
        g.RepaintRow(row);
    }
    if (mouse.DisjunctColSelect()) {
        g.SelectionToColSelect(false);
        // Fixed columns and right fixed columns are never unflagged.
        if (deselect && col >= g.FixedCols() && col < g.ColCount() - g.FixedRightCols())
            g.SetColSelect(col, false);
        g.RepaintCol(col);
    }
}

// ---- release

void TGridMouse::DisjunctCellRelease(int col, int row, TShiftState shift)
{
    // Updates the disjunct cell set at the release. Shift adds the pressed cell, Ctrl toggles its
    // base cell, and a plain click makes the base cell the only member. Then every cell of a
    // multi-cell range the platform selected is added as well.
    TExtStringGrid &g = m_grid;
    TCellSet &cells = g.SelectedCells();
    const TPoint base = g.BaseCell(g.RealColIndex(col), row);
    const int bcol = g.RealToDisplCol(base.X);
    if (!g.IsFixed(bcol, base.Y) && bcol >= g.FixedCols() && base.Y >= g.FixedRows()) {
        bool canSelect = true;
        // OnSelectCell can veto, which leaves the set and its repaint exactly as they were.
        if (g.OnSelectCell)
            g.OnSelectCell(&g, bcol, base.Y, canSelect);
        if (!canSelect)
            return;
        if (shift.Contains(platform::ssShift)) {
            // Shift adds the pressed cell itself, not its base.
            g.SetSelectedCells(col, row, true);
        } else if (shift.Contains(platform::ssCtrl)) {
            g.SetSelectedCells(bcol, base.Y, !cells.Contains(bcol, base.Y));
        } else {
            // Old members are repainted before the set is emptied, so their marks disappear.
            for (const auto &[c, r] : cells.Cells())
                g.RepaintCell(c, r);
            cells.Clear();
            g.SetSelectedCells(bcol, base.Y, true);
        }
    } else if (!shift.Contains(platform::ssCtrl) && !g.IsFixed(col, row)) {
        // A press whose base lies in the fixed area empties the set, unless Ctrl is held or the
        // pressed cell itself is fixed.
        cells.Clear();
        g.Invalidate();
    }
    const TGridRect s = g.Selection();
    // In a range, each cell except the base and those IsSelected already reports is added; a
    // single cell adds nothing here.
    if (s.Left != s.Right || s.Top != s.Bottom) {
        for (int c = s.Left; c <= s.Right; ++c)
            for (int r = s.Top; r <= s.Bottom; ++r)
                if ((c != bcol || r != base.Y) && !g.IsSelected(c, r))
                    cells.Include(c, r);
        for (const auto &[c, r] : cells.Cells())
            g.RepaintCell(c, r);
    }
    g.RepaintCell(col, row);
}

// Finishes what the press began: filter drop-down, fixed sizing, fixed and header buttons, then
// enhanced moves, kept drags, held cell buttons and disjunct selection. The platform's release
// comes after these, and the header sort last.
void TGridMouse::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y,
                         const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    {
        int col = -1;
        int row = -1;
        g.MouseToCell(x, y, col, row);
        // The filter drop-down opens or closes on the release of any button.
        FilterButtonRelease(col, row, x, y);
    }
    // Only the left button ends gestures; the other buttons go straight to the platform.
    if (button != platform::mbLeft) {
        platform(button, shift, x, y);
        return;
    }
    m_buttonDown = false;
    m_dragSelecting = false;
    if (g.MarkupButtonDown().X >= 0)
        g.SetMarkupButtonDown(TPoint(-1, -1));
    FixedSizingRelease(x, y);
    FixedButtonRelease();
    {
        int col = -1;
        int row = -1;
        g.MouseToCell(x, y, col, row);
        HeaderButtonRelease(col, row);
    }
    // Dragged header selection ends here.
    g.SetMouseSelectMode(msNormal);
    g.SetMouseSelectStart(-1);
    g.HideGridHint();
    const bool dropped = EnhancedDrop(x, y);
    // After an enhanced move (dropped, refused or ended) the release
    // neither moves again nor sorts.
    const bool moved = std::exchange(g.ColMoveFlg, false);
    // Either way the platform still sees the release, but none of the click or sort handling below
    // runs.
    if (dropped || moved) {
        platform(button, shift, x, y);
        return;
    }
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    const bool valid = col >= 0 && row >= 0;
    if (m_selectionClick) {
        // A press kept for a drag that never became one: the selection
        // collapses to the released cell.
        m_selectionClick = false;
        // Only a normal cell collapses the selection; a release elsewhere leaves it as it was.
        if (valid && col >= g.FixedCols() && row >= g.FixedRows()) {
            // With row select the released row becomes the whole selection; otherwise MoveColRow
            // goes to the released cell.
            if (g.Options().Contains(platform::goRowSelect))
                g.SetSelection(TGridRect{g.FixedCols(), row, g.ColCount() - 1, row});
            else
                g.MoveColRow(col, row, true, true);
        }
    }
    // The cell held by a press on a cell button or expand box, or -1.
    const TPoint held = g.PushedCellButton();
    if (held.X >= 0 && held.Y >= 0) {
        const int heldReal = g.RealColIndex(held.X);
        // The drawn press is released even when the mouse has left the cell.
        if (g.HasButton(heldReal, held.Y))
            g.PushButton(held.X, held.Y, false);
        if (valid) {
            const TPoint base = g.BaseCell(g.RealColIndex(col), row);
            const int bcol = g.RealToDisplCol(base.X);
            // The release must land on the same base cell; a button left by the mouse does not
            // click.
            const bool sameCell = bcol == held.X && base.Y == held.Y;
            // A fixed cell held as a button (and any button in a fixed
            // row) clicks when let go over itself, wherever in the cell.
            const bool fixedButton = (g.FixedAsButtons() && held.X < g.FixedCols()) || held.Y < g.FixedRows();
            if (sameCell && (fixedButton || (g.HasButton(heldReal, held.Y) &&
                                             Inside(g.GetCellButtonRect(held.X, held.Y), x, y))))
                g.ButtonClick(heldReal, held.Y);
            // The expand box toggles only when released inside it, and the click event gets the
            // state after the toggle.
            if (sameCell && g.HasExpand(heldReal, held.Y) && Inside(g.GetExpandRect(held.X, held.Y), x, y)) {
                const bool expanded = g.ToggleExpand(heldReal, held.Y);
                g.ExpandClick(heldReal, held.Y, expanded);
            }
        }
        // Once a held cell is handled, the capture taken at the press is given back here.
        g.SetPushedCellButton(TPoint(-1, -1));
        g.SetMouseCapture(false);
    }
    // (The selection's handle dropped on a button still drops.)
    if (valid && !m_mouseResize) {
        const int rc = g.RealColIndex(col);
        if ((g.HasButton(rc, row) && Inside(g.GetCellButtonRect(col, row), x, y)) ||
            (g.HasExpand(rc, row) && Inside(g.GetExpandRect(col, row), x, y)))
            return;
    }
    // A column sizing drag released outside the grid changes nothing.
    const platform::TGridState state = g.GridState();
    // Compared with the viewport's width and height, so only a release past the right or bottom
    // edge cancels the sizing.
    if ((state == platform::gsColSizing && x > g.viewport()->width()) ||
        (state == platform::gsRowSizing && y > g.viewport()->height())) {
        g.CancelMouseMode();
        return;
    }
    // Besides the platform's sizing states, m_sized counts a fixed border sized here and any move
    // that reached SizingFeedback.
    const bool sizing = state == platform::gsColSizing || state == platform::gsRowSizing || m_sized;
    // SelectionChanged gets this rectangle on every release that gets this far, and again the
    // rectangle after the platform's release only when that one differs.
    const TGridRect s0 = g.Selection();
    if (mouse.DisjunctCellSelect() && valid)
        DisjunctCellRelease(col, row, shift);
    DisjunctRelease(col, row, valid);
    if (valid)
        GroupSelectRelease(col, row);
    g.SelectionChanged(s0.Left, s0.Top, s0.Right, s0.Bottom);
    platform(button, shift, x, y);
    const TGridRect s1 = g.Selection();
    if (s1.Left != s0.Left || s1.Top != s0.Top || s1.Right != s0.Right || s1.Bottom != s0.Bottom)
        g.SelectionChanged(s1.Left, s1.Top, s1.Right, s1.Bottom);
    // A dropped resize handle ends the release here.
    if (ResizeDrop())
        return;
    // Sizing, and releases outside the cells, clear the double-click sizing mark and end here.
    if (!valid || sizing) {
        m_dblClickSized = false;
        return;
    }
    TSortSettings &sortSettings = g.SortSettings();
    // In fixed columns these release events fire only when the sort settings' FixedCols is set.
    if (col >= g.FixedCols() || sortSettings.FixedCols()) {
        const int rc = g.RealColIndex(col);
        if (g.HasCheckBox(rc, row) && g.OnCheckBoxMouseUp) {
            bool state = false;
            g.GetCheckBoxState(rc, g.RealRowIndex(row), state);
            g.OnCheckBoxMouseUp(&g, rc, row, state);
        } else if (g.IsRadio(rc, row) && g.OnRadioMouseUp) {
            int index = -1;
            g.GetRadioIdx(rc, row, index);
            g.OnRadioMouseUp(&g, rc, row, index);
        }
    }
    // The release that follows a double-click autosize clears the mark and does not sort.
    if (m_dblClickSized) {
        m_dblClickSized = false;
        return;
    }
    // The header click that sorts: pressed and released in the sort row,
    // not on a column border.
    TSortSettings &sort = g.SortSettings();
    const TRect r = g.CellRect(col, row);
    // In row 0 with column sizing, a release within 4 px of a border is a sizing grab, not a sort.
    if (row == 0 && g.Options().Contains(platform::goColSizing) &&
        (std::abs(x - r.Left) <= 4 || std::abs(r.Right - x) <= 4))
        return;
    // The filter button's and the drop-down button's place never sorts.
    if (x >= r.Right - 16 && (g.GetColumnFilter(g.RealColIndex(col)) ||
                              (g.ControlLook().FixedDropDownButton() && g.CanShowFixedDropDown(g.RealColIndex(col), row))))
        return;
    // The press point and the release must both lie in the sort row: a press in row 0 released in
    // row 1 sorts nothing, and a grid without fixed rows never sorts.
    int pressCol = -1;
    int pressRow = -1;
    g.MouseToCell(m_clickX, m_clickY, pressCol, pressRow);
    if (pressRow != sort.Row() || row != sort.Row() || g.FixedRows() == 0)
        return;
    if (col < g.FixedCols() && !sort.FixedCols())
        return;
    const int rc = g.RealColIndex(col);
    if (g.HasCheckBox(rc, row) && g.IsInCheckBox(rc, row, x, y))
        return;
    // IndexSortKey picks the modifier that asks HeaderClickSort for an index sort: Ctrl for
    // ikCtrl, Shift otherwise.
    const bool indexKey = sort.IndexSortKey() == ikCtrl ? shift.Contains(platform::ssCtrl)
                                                        : shift.Contains(platform::ssShift);
    g.HideInplaceEdit();
    g.HeaderClickSort(rc, row, indexKey);
}

// Opens a column's filter drop-down when the release hits its button in the filter row; any other
// release closes it.
void TGridMouse::FilterButtonRelease(int col, int row, int x, int y)
{
    TExtStringGrid &g = m_grid;
    if (col >= 0 && row >= 0 && row == g.FilterDropDownRow() && g.FixedRows() > 0) {
        const int rc = g.RealColIndex(col);
        // For a cell whose Right is 100, x from 85 to 96 and up to 18 px below the top hit the
        // button; the column equal to FilterCol does not open it again.
        const TRect r = g.CellRect(col, row);
        // The button: the 13 pixels left of the cell's last 3, in its top 19.
        if (rc != g.FilterCol() && x > r.Right - 16 && x < r.Right - 3 && y < r.Top + 19 && g.GetColumnFilter(rc)) {
            // Opening returns before the close at the end.
            g.ShowFilterDropDown(rc);
            return;
        }
    }
    g.CloseFilterDropDown();
}

// ---- double click

void TGridMouse::DblClick(int x, int y, const std::function<void(int, int)> &platform)
{
    // Handles a double click: column autosizing at header borders first, then buttons and
    // clickable cells, then the platform, the cell event and editing.
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    // Outside the columns, FixedRowAlways leaves the platform alone to handle it; otherwise the
    // click counts as row 0 of the last column, so a double click just past its right border can
    // still autosize it.
    if (col < 0) {
        if (g.FixedRowAlways()) {
            platform(x, y);
            return;
        }
        col = g.ColCount() - 1;
        row = 0;
    }
    // Within 3 px of a header border the column on the left of that border is autosized: the
    // previous normal column on a left edge, this column on a right edge.
    if (row >= 0 && row < g.FixedRows() && g.Options().Contains(platform::goColSizing) && mouse.AutoSizeColOnDblClick()) {
        const TRect r = g.CellRect(col, row);
        int sized = -1;
        // The mark is set on a left edge even when no normal column lies before it, so MouseUp
        // still skips the sort for that release.
        if (std::abs(x - r.Left) <= 3) {
            m_dblClickSized = true;
            if (col - 1 >= g.FixedCols())
                sized = col - 1;
        }
        if (sized < 0 && std::abs(r.Right - x) <= 3 && col >= g.FixedCols())
            sized = col;
        // OnColumnSize can veto the autosize; the platform gets the double click either way.
        if (sized >= 0) {
            m_dblClickSized = true;
            bool allow = true;
            if (g.OnColumnSize)
                g.OnColumnSize(&g, sized, allow);
            if (allow) {
                g.AutoSizeCol(g.RealColIndex(sized), 0);
                if (g.OnEndColumnSize)
                    g.OnEndColumnSize(&g, sized);
            }
            platform(x, y);
            return;
        }
    }
    if (row >= 0) {
        const int rc = g.RealColIndex(col);
        // Double clicks on cell buttons or expand boxes are swallowed entirely, the platform
        // included.
        if ((g.HasButton(rc, row) && Inside(g.GetCellButtonRect(col, row), x, y)) ||
            (g.HasExpand(rc, row) && Inside(g.GetExpandRect(col, row), x, y)))
            return;
        // Clickable cells get the platform's handling, but no cell event and no editing.
        if (g.IsClickableCell(rc, row)) {
            platform(x, y);
            return;
        }
    }
    platform(x, y);
    int c = -1;
    int r = -1;
    // The cell is looked up again after the platform's handling, and OnDblClickCell fires whatever
    // it is.
    g.MouseToCell(x, y, c, r);
    if (g.OnDblClickCell)
        g.OnDblClickCell(&g, r, c);
    // A double click in a fixed row or column set to fceDblClick edits that fixed cell instead of
    // anything below.
    if (c >= 0 && r >= 0 &&
        ((r < g.FixedRows() && mouse.FixedRowsEdit() == fceDblClick) ||
         (c < g.FixedCols() && mouse.FixedColsEdit() == fceDblClick))) {
        g.StartFixedEdit(c, r);
        return;
    }
    // Editability is tested as if RangeSelectAndEdit were on, and the setting is then restored; an
    // editable cell turns goEditing on, stores its old value and opens the editor.
    if (mouse.EditOnDblClickOnly() && c >= 0 && r >= 0) {
        const bool saved = mouse.RangeSelectAndEdit();
        mouse.SetRangeSelectAndEdit(true);
        const bool editable = g.IsEditable(g.RealColIndex(c), r);
        mouse.SetRangeSelectAndEdit(saved);
        if (editable) {
            platform::TGridOptions o = g.Options();
            o.Include(platform::goEditing);
            g.SetOptions(o);
            g.StoreOldCellValue(c, r);
            g.ShowInplaceEdit();
        }
    }
}

// ---- fixed sizing

namespace {

// The fixed column (row) whose right (bottom) border lies less than 3
// pixels from Pos, or -1; the borders are summed from the first with one
// pixel of line after each.
int FixedBorderAt(TExtStringGrid &g, bool column, int pos)
{
    // Each border is the start plus the size, and the next start lies one pixel further: widths 20
    // and 30 put borders at 20 and 51, so pos 50 gives 1 and pos 23 gives -1. When two borders are
    // in range, the later one wins.
    const int count = column ? g.FixedCols() : g.FixedRows();
    int found = -1;
    for (int i = 0, start = 0; i < count; ++i) {
        const int size = column ? g.ColWidths(i) : g.RowHeights(i);
        if (std::abs(start + size - pos) < 3)
            found = i;
        start += size + 1;
    }
    return found;
}

} // namespace

// Records whether the mouse is over a fixed column or row border (m_sizeFixed, m_sizeFixedR),
// which the next press turns into sizing, and moves the line while sizing goes on.
void TGridMouse::FixedBorderHover(int col, int row, int x, int y)
{
    TExtStringGrid &g = m_grid;
    const bool inCell = col >= 0 && row >= 0 && !g.ComponentState().Contains(platform::csDesigning);
    TMouseActions &mouse = g.MouseActions();
    // A border is found by x alone, at any row of the cells; rows likewise by y alone.
    m_sizeFixed = inCell && mouse.SizeFixedCol() && FixedBorderAt(g, true, x) >= 0;
    m_sizeFixedR = inCell && mouse.SizeFixedRow() && FixedBorderAt(g, false, y) >= 0;
    // The line follows the mouse: drawn again where it was removes it.
    if (m_sizingFixed) {
        g.DrawColSizingLine(m_sizeFixedX);
        m_sizeFixedX = x;
        g.DrawColSizingLine(x);
    }
    if (m_sizingFixedR) {
        g.DrawRowSizingLine(m_sizeFixedY);
        m_sizeFixedY = y;
        g.DrawRowSizingLine(y);
    }
}

// Column borders win over row borders, and the border found at the press is the one the release
// sizes.
bool TGridMouse::FixedSizingPress(int x, int y)
{
    TExtStringGrid &g = m_grid;
    if (m_sizeFixed) {
        m_sizingFixed = true;
        m_sizeFixedX = x;
        g.DrawColSizingLine(x);
        m_sizingFixedCol = FixedBorderAt(g, true, x);
        return true;
    }
    if (m_sizeFixedR) {
        m_sizingFixedR = true;
        m_sizeFixedY = y;
        g.DrawRowSizingLine(y);
        m_sizingFixedRow = FixedBorderAt(g, false, y);
        return true;
    }
    return false;
}

// Ends either fixed sizing: it removes the line, sets m_sized so MouseUp treats the release as
// sizing, and gives the column or row the size from its start to the release point.
void TGridMouse::FixedSizingRelease(int x, int y)
{
    TExtStringGrid &g = m_grid;
    for (const bool column : {true, false}) {
        bool &sizing = column ? m_sizingFixed : m_sizingFixedR;
        if (!sizing)
            continue;
        sizing = false;
        (column ? m_sizeFixed : m_sizeFixedR) = false;
        if (column)
            g.DrawColSizingLine(m_sizeFixedX);
        else
            g.DrawRowSizingLine(m_sizeFixedY);
        g.HideGridHint();
        m_sized = true;
        const int index = column ? m_sizingFixedCol : m_sizingFixedRow;
        // When the press found no border (-1), the sizing ends with no new size.
        if (index < 0 || index >= (column ? g.ColCount() : g.RowCount()))
            continue;
        // The start sums the sizes without the one-pixel lines FixedBorderAt counts: widths 20 and
        // 30 with a release at x 80 on column 1 give 80 - 20 = 60.
        int before = 0;
        for (int i = 0; i < index; ++i)
            before += column ? g.ColWidths(i) : g.RowHeights(i);
        // A release before the column's (row's) start leaves it no size
        // rather than a negative one.
        int size = std::max(0, (column ? x : y) - before);
        if (!column) {
            g.SetRowHeights(index, size);
            if (g.OnEndRowSize)
                g.OnEndRowSize(&g, index);
            continue;
        }
        g.SetColWidths(index, size);
        if (g.OnEndColumnSize)
            g.OnEndColumnSize(&g, index);
        // OnUpdateColumnSize sees the new width, and the width is then set again, never below 0.
        if (g.OnUpdateColumnSize) {
            g.OnUpdateColumnSize(&g, index, size);
            g.SetColWidths(index, std::max(0, size));
        }
    }
}

// ---- move

void TGridMouse::SizingFeedback(int x, int y)
{
    // Reports the size being dragged through OnColumnSizing or OnRowSizing and, with
    // HintShowSizing, as a markup hint; a fixed border reports the line's position with index 0.
    TExtStringGrid &g = m_grid;
    if (m_sizingFixed || m_sizingFixedR) {
        // A fixed border reports where the line is.
        const bool column = m_sizingFixed;
        const int at = column ? m_sizeFixedX : m_sizeFixedY;
        if (column && g.OnColumnSizing)
            g.OnColumnSizing(&g, 0, at);
        if (!column && g.OnRowSizing)
            g.OnRowSizing(&g, 0, at);
        // The hint sits at cell (0,0)'s top-left in screen coordinates, at most 200 px wide, with
        // the value in bold markup.
        if (g.HintShowSizing()) {
            TExtStringGrid::THintRecord hint;
            hint.Text = (column ? QStringLiteral("cw=<b>%1</b>") : QStringLiteral("rh=<b>%1</b>")).arg(at);
            const TRect rect = g.CellRect(0, 0);
            const QPoint p = g.viewport()->mapToGlobal(QPoint(rect.Left, rect.Top));
            hint.Place = TPoint(p.x(), p.y());
            hint.MaxWidth = 200;
            hint.Color = g.HintColor();
            hint.Markup = true;
            g.ShowGridHint(hint);
        }
        return;
    }
    const platform::TGridState state = g.GridState();
    if (state != platform::gsColSizing && state != platform::gsRowSizing)
        return;
    // Any move in a platform sizing state marks the gesture as sizing for MouseUp.
    m_sized = true;
    const bool column = state == platform::gsColSizing;
    int c = m_colClicked;
    int r = m_rowClicked;
    // A press past the last column (no clicked cell) sizes the last column; a press past the last
    // row sizes the last row.
    if (column && c == -1) {
        c = g.ColCount() - 1;
        r = 0;
    }
    if (!column && r == -1) {
        r = g.RowCount() - 1;
        c = 0;
    }
    // Size = mouse minus the cell's left minus the press's distance from the border: cell left
    // 100, a press at 203 by the border at 200 (dx 3) and the mouse at 253 give 150.
    const TRect rect = g.CellRect(std::max(c, 0), std::max(r, 0));
    // The pressed border plus how far the mouse went since the press.
    const int size = column ? x - rect.Left - m_clickDX : y - rect.Top - m_clickDY;
    if (column && g.OnColumnSizing)
        g.OnColumnSizing(&g, m_colClicked, size);
    if (!column && g.OnRowSizing)
        g.OnRowSizing(&g, m_rowClicked, size);
    if (g.HintShowSizing()) {
        TExtStringGrid::THintRecord hint;
        hint.Text = (column ? QStringLiteral("cw=<b>%1</b>") : QStringLiteral("rh=<b>%1</b>")).arg(size);
        const QPoint p = g.viewport()->mapToGlobal(QPoint(rect.Left, rect.Top));
        hint.Place = TPoint(p.x(), p.y());
        hint.MaxWidth = 200;
        hint.Color = g.HintColor();
        hint.Markup = true;
        g.ShowGridHint(hint);
    }
}

// Handles a move in order: editing switch, resize handle, hover row and cells, header drag
// selection, kept drag start, range drag, enhanced move, next select mode, fixed borders, anchors,
// then the platform, the cursors, the scroll hold and the sizing report. A changed selection is
// reported once at the end.
void TGridMouse::MouseMove(TShiftState shift, int x, int y,
                           const std::function<void(TShiftState, int, int)> &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    // A drag with RangeSelectAndEdit and no open editor turns goEditing off, so dragging selects.
    if (m_buttonDown && mouse.RangeSelectAndEdit() && g.Options().Contains(platform::goEditing) && !g.EditorMode()) {
        platform::TGridOptions o = g.Options();
        o.Exclude(platform::goEditing);
        g.SetOptions(o);
    }
    const TGridRect s0 = g.Selection();
    // Only while the button is really down: a release elsewhere (the
    // capture lost) must not leave the handle following the mouse.
    if (m_mouseResize && m_buttonDown && shift.Contains(platform::ssLeft))
        ResizeFollow(x, y);
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    // The hover row moves: the new row and the old one, if still in the grid, are repainted.
    if (col >= 0 && row >= 0 && !g.ComponentState().Contains(platform::csDesigning) && g.HoverRow && g.HoverRowIndex() != row) {
        const int old = g.HoverRowIndex();
        g.SetHoverRowIndex(row);
        g.RepaintHoverRow(row);
        if (old >= 0 && old < g.RowCount())
            g.RepaintHoverRow(old);
    }
    // A changed hover cell is stored, and the old and new cells are repainted when inFixed accepts
    // them.
    if (g.HoverFixedCells() != hfNone && !g.NoMouseLeave()) {
        const TPoint old = g.HoverFixedCell();
        const TPoint now(col, row);
        if (old.X != now.X || old.Y != now.Y) {
            g.SetHoverFixedCell(now);
            auto inFixed = [&](const TPoint &p) {
                return (p.Y >= 0 && p.Y <= g.FixedRows()) || (p.X >= 0 && p.X <= g.FixedCols());
            };
            if (old.X >= 0 && old.Y >= 0 && inFixed(old))
                g.RepaintCell(old.X, old.Y);
            if (now.X >= 0 && now.Y >= 0 && inFixed(now))
                g.RepaintCell(now.X, now.Y);
        }
    }
    HotFixedCellHover(col, row);
    ButtonHover(col, row, x, y);
    bool scrolledUp = false;
    // Row drag selection runs from the start HeaderSelect recorded, in the msRow mode chosen by an
    // earlier button-up move. Within 4 px of the bottom each move scrolls down one row; above the
    // first row's height it scrolls up one row while rows are hidden.
    if (m_buttonDown && g.MouseSelectStart() != -1 && mouse.RowSelect() && g.MouseSelectMode() == msRow) {
        if (row >= g.FixedRows() && row <= g.RowCount() - g.FixedFooters()) {
            const int to = std::max(g.FixedRows(), std::min(row, g.RowCount() - 1));
            const int from = g.MouseSelectStart();
            g.SetSelection(TGridRect{g.FixedCols(), std::min(from, to), g.ColCount() - 1, std::max(from, to)});
        }
        if (y > g.viewport()->height() - 4)
            g.SetTopRow(g.TopRow() + 1);
        if (g.FixedRows() > 0 && g.RowCount() > 0 && y < g.RowHeights(0) && g.TopRow() > g.FixedRows()) {
            g.SetTopRow(g.TopRow() - 1);
            scrolledUp = true;
        }
    }
    if (m_buttonDown && g.MouseSelectStart() != -1 && mouse.ColSelect() && g.MouseSelectMode() == msColumn &&
        col >= 0) {
        const int to = std::max(g.FixedCols(), col);
        const int from = g.MouseSelectStart();
        g.SetSelection(TGridRect{std::min(from, to), g.FixedRows(), std::max(from, to), g.RowCount() - 1});
    }
    // A kept press becomes a drag after more than 3 px in either direction, outside column sizing;
    // when StartDrag refuses, the same gesture selects a range instead.
    if (m_selectionClick && m_buttonDown && col >= 0 && row >= 0 &&
        (std::abs(x - m_clickX) > 3 || std::abs(y - m_clickY) > 3) && g.DragDropSettings().OleDropSource() &&
        g.GridState() != platform::gsColSizing) {
        m_selectionClick = false;
        if (!m_dragDrop.StartDrag(col, row))
            // Refused: the gesture selects a range instead.
            m_dragSelecting = true;
    }
    // The range runs from the press cell to the current cell, normal cells only.
    if (m_dragSelecting && m_buttonDown && col >= g.FixedCols() && row >= g.FixedRows()) {
        int pressCol = -1;
        int pressRow = -1;
        g.MouseToCell(m_clickX, m_clickY, pressCol, pressRow);
        if (pressCol >= 0 && pressRow >= 0)
            g.SetSelection(TGridRect{std::min(pressCol, col), std::min(pressRow, row), std::max(pressCol, col),
                                     std::max(pressRow, row)});
    }
    if (!g.ComponentState().Contains(platform::csDesigning))
        MoveFeedback(x, y, col, row);
    // With the button up, the mode for the next press is chosen: the resize handle, select all,
    // column or row. Column and row modes are not used inside a sizing area or on a node toggle.
    if (!g.ComponentState().Contains(platform::csDesigning) && !m_buttonDown) {
        TMouseSelectMode mode = OnResizer(x, y) ? msResize : msNormal;
        const bool inSizing = g.IsInSizingArea(x, y);
        if (row >= 0 && row < g.FixedRows() && col >= 0 && col < g.FixedCols() && mouse.AllSelect())
            mode = msAll;
        else if (row >= 0 && row < g.FixedRows() && col >= g.FixedCols() && mouse.ColSelect() && !inSizing)
            mode = msColumn;
        else if (col >= 0 && col < g.FixedCols() && row >= 0 && row <= g.RowCount() - 1 &&
                 (row >= g.FixedRows() || scrolledUp) && mouse.RowSelect() && !inSizing && !g.IsInNode(row, x))
            mode = msRow;
        g.SetMouseSelectMode(mode);
    }
    FixedBorderHover(col, row, x, y);
    // Anchors are tracked only with the button up; AnchorHover also fires the anchor enter and
    // exit events.
    const bool hand = !m_buttonDown && AnchorHover(col, row, x, y);
    platform(shift, x, y);
    // The cursors are set after the platform's handling, so they override its choice.
    if (m_sizeFixed || m_sizingFixed)
        g.SetCursor(platform::crHSplit);
    else if (m_sizeFixedR || m_sizingFixedR)
        g.SetCursor(platform::crVSplit);
    // The platform chose the arrow or a sizing cursor; a link shows the
    // hand instead.
    if (hand && g.GridState() == platform::gsNormal)
        g.SetCursor(platform::crHandPoint);
    // The columns stay where the press found them while the button is down.
    if (g.Navigation().KeepHorizScroll() && m_buttonDown && g.GridState() != platform::gsColMoving &&
        m_keepLeftCol >= 0 && g.LeftCol() != m_keepLeftCol) {
        // Set back inside one update so the scroll never shows.
        g.BeginUpdate();
        g.SetLeftCol(m_keepLeftCol);
        g.EndUpdate();
    }
    SizingFeedback(x, y);
    const TGridRect s1 = g.Selection();
    // Only a selection that changed during this move is reported.
    if (s1.Left != s0.Left || s1.Top != s0.Top || s1.Right != s0.Right || s1.Bottom != s0.Bottom)
        g.SelectionChanged(s1.Left, s1.Top, s1.Right, s1.Bottom);
}

// ---- column and row moves

void TGridMouse::MoveFeedback(int x, int y, int col, int row)
{
    // Drives an enhanced column or row move. The handler may refuse the move outright; otherwise
    // the header button or cell picture follows the mouse, arrows mark the border where it would
    // land, and the cursor shows whether that target is allowed.
    TExtStringGrid &g = m_grid;
    platform::TGridState state = g.GridState();
    const int movecell = g.MoveIndex();
    if (state == platform::gsColMoving || state == platform::gsRowMoving) {
        bool allow = true;
        if (state == platform::gsColMoving && g.OnColumnMove)
            g.OnColumnMove(&g, movecell, allow);
        if (state == platform::gsRowMoving && g.OnRowMove)
            g.OnRowMove(&g, movecell, allow);
        if (!allow) {
            // The move ends here, its feedback with it; the release that
            // follows does not sort.
            g.ColMoveFlg = true;
            m_moveAllowed = false;
            EnhancedDrop(x, y);
            g.CancelMouseMode();
            return;
        }
    }
    state = g.GridState();
    // Feedback needs more than one row, a move away from the press point, and EnhRowColMove.
    if ((state != platform::gsColMoving && state != platform::gsRowMoving) || g.RowCount() <= 1 ||
        (x == m_clickX && y == m_clickY) || !g.EnhRowColMove())
        return;
    const TDragDropSettings &dd = g.DragDropSettings();
    const bool columns = state == platform::gsColMoving;
    bool allow = true;
    // The first feedback sets ColMoveFlg, which makes MouseUp skip clicks and sorting, and blocks
    // focus until EnhancedDrop.
    if (!m_moving) {
        m_moving = true;
        g.ColMoveFlg = true;
        g.StartBlockFocus();
    }
    THeaderDragButton *button = g.MoveButton();
    if (columns && movecell >= g.FixedCols() && row >= 0) {
        if (dd.ShowCells() && !g.MoveForm()) {
            // The picture covers the moving column from row 0 down to the last visible row, and
            // never past the last row.
            const int bottom = std::min(g.TopRow() + g.VisibleRowCount() - g.FixedRows(), g.RowCount() - 1);
            g.SetMoveForm(g.SelectionToForm(TGridRect{movecell, 0, movecell, bottom}));
        }
        // The header button shows the column's row 0 text and is sized to its width and the
        // hovered row's height.
        button->SetCaption(g.Cells(g.DisplToRealCol(movecell), 0));
        button->resize(g.ColWidths(movecell), g.RowHeights(row));
        button->update();
    } else if (!columns && movecell >= g.FixedRows() && col >= 0) {
        if (dd.ShowCells() && !g.MoveForm()) {
            const int right = std::min(g.LeftCol() + g.VisibleColCount() - g.FixedCols(), g.ColCount() - 1);
            g.SetMoveForm(g.SelectionToForm(TGridRect{0, movecell, right, movecell}));
        }
        // For rows, the caption is the moving row's text in column 0.
        button->SetCaption(g.Cells(g.DisplToRealCol(0), movecell));
        button->resize(g.ColWidths(col), g.RowHeights(movecell));
        button->update();
    }
    QWidget *view = g.viewport();
    // Placed by the press offsets, so the picture keeps the spot of the cell that was under the
    // mouse.
    const QPoint p = view->mapToGlobal(QPoint(x - m_moveOfsX, y - m_moveOfsY));
    if (dd.ShowCells() && g.MoveForm()) {
        platform::TOverlayWindow *form = g.MoveForm();
        // Right to left the picture hangs to the left of the mouse, its
        // right edge a first column's width past it.
        const int left = g.UseRightToLeftAlignment() ? p.x() + g.ColWidths(0) - form->width() : p.x();
        form->ShowAt(platform::Bounds(left, p.y(), form->width(), form->height()));
    } else if (!dd.ShowCells()) {
        button->setEnabled(true);
        button->ShowAt(platform::Bounds(p.x(), p.y(), button->width(), button->height()));
    }
    if (columns) {
        // The arrows mark the target found on the previous move, and the current column becomes
        // the next target.
        const int t = m_moveColInd;
        TArrowWindow *up = g.MoveArrow(arrUp);
        TArrowWindow *down = g.MoveArrow(arrDown);
        if (t >= g.FixedCols() && col >= 0) {
            // Shown only while that target lies among the visible columns, hidden otherwise.
            if (t - g.LeftCol() < g.VisibleColCount()) {
                const TRect r = g.CellRect(t, 0);
                const QPoint tl = view->mapToGlobal(QPoint(r.Left, r.Top));
                const QPoint br = view->mapToGlobal(QPoint(r.Right, r.Bottom));
                // The border the column would land at: left of the target
                // when moving left, right of it when moving right.
                const int ax = t < movecell ? tl.x() - 5 : tl.x() + g.ColWidths(t) - 5;
                // Moving right onto a 100 px column whose left edge is at screen x 400 puts both
                // arrows at x 495.
                up->ShowAtPoint(ax, br.y());
                down->ShowAtPoint(ax, tl.y() - 8);
            } else {
                up->hide();
                down->hide();
            }
        }
        m_moveColInd = col;
        m_moveRowInd = 0;
        if (g.OnColumnMoving)
            g.OnColumnMoving(&g, col, allow);
    } else {
        const int t = m_moveRowInd;
        TArrowWindow *left = g.MoveArrow(arrLeft);
        TArrowWindow *right = g.MoveArrow(arrRight);
        // A floating footer fixed as the last row is never a row target.
        const bool footerRow = g.FloatingFooter().Visible() && g.FloatingFooter().FooterStyle() == fsFixedLastRow &&
                               t == g.RowCount() - 1;
        if (!footerRow && t >= g.FixedRows() && row >= 0) {
            if (t - g.TopRow() < g.VisibleRowCount()) {
                const TRect r = g.CellRect(0, t);
                const QPoint tl = view->mapToGlobal(QPoint(r.Left, r.Top));
                const QPoint br = view->mapToGlobal(QPoint(r.Right, r.Bottom));
                const int ay = t < movecell ? tl.y() - 5 : tl.y() + g.RowHeights(t) - 5;
                left->ShowAtPoint(tl.x() - 10, ay);
                right->ShowAtPoint(br.x(), ay);
            } else {
                left->hide();
                right->hide();
            }
        }
        m_moveColInd = 0;
        m_moveRowInd = row;
        if (g.OnRowMoving)
            g.OnRowMoving(&g, row, allow);
    }
    // The last OnColumnMoving or OnRowMoving answer decides whether EnhancedDrop moves anything.
    m_moveAllowed = allow;
    platform::SetScreenCursor(allow ? platform::crDrag : platform::crNoDrop);
}

bool TGridMouse::EnhancedDrop(int x, int y)
{
    // Ends an enhanced move at the release or at a refusal: it hides all feedback, cancels the
    // platform's mode and, when allowed, moves the column or row; true tells MouseUp the release
    // is taken.
    TExtStringGrid &g = m_grid;
    const platform::TGridState state = g.GridState();
    if (!m_moving || (state != platform::gsColMoving && state != platform::gsRowMoving))
        return false;
    m_moving = false;
    const int movecell = g.MoveIndex();
    THeaderDragButton *button = g.MoveButton();
    button->setEnabled(false);
    button->hide();
    g.SetMoveForm(nullptr);
    g.HideMoveArrows();
    g.EndBlockFocus();
    platform::SetScreenCursor(platform::crDefault);
    // The platform's own move must not run as well.
    g.CancelMouseMode();
    // The drop target is the cell under the release point.
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    const bool columns = state == platform::gsColMoving;
    // A refused move only repaints row 0 for columns or column 0 for rows.
    if (!m_moveAllowed) {
        if (movecell >= 0) {
            if (columns)
                g.RepaintRow(0);
            else
                g.RepaintCol(0);
        }
    } else if (columns && movecell >= 0 && col >= g.FixedCols() && col != movecell) {
        g.MoveColumn(movecell, col);
    } else if (!columns && movecell >= 0 && row >= g.FixedRows() && row != movecell) {
        g.MoveRow(movecell, row);
    }
    // Reset so the next move starts allowed.
    m_moveAllowed = true;
    return true;
}

// Tracks the anchor under the mouse: a change fires exit for the old anchor and then enter for the
// new one, and the same anchor again fires nothing. Both events get the cell passed in, so exit
// reports where the mouse is now, not the cell it left.
void TGridMouse::SetAnchor(int col, int row, const QString &anchor)
{
    TExtStringGrid &g = m_grid;
    if (anchor == m_anchor)
        return;
    const QString left = m_anchor;
    m_anchor = anchor;
    if (!left.isEmpty() && g.OnAnchorExit)
        g.OnAnchorExit(&g, row, col, left);
    if (!anchor.isEmpty() && g.OnAnchorEnter)
        g.OnAnchorEnter(&g, row, col, anchor);
}

// Finds the anchor under the mouse and whether to show the hand. A plain cell shows the hand for
// URL text with URLShow but sets no anchor, while markup is hit-tested at the pixel.
bool TGridMouse::AnchorHover(int col, int row, int x, int y)
{
    TExtStringGrid &g = m_grid;
    bool hand = false;
    QString anchor;
    if (col >= 0 && row >= 0) {
        const int rc = g.RealColIndex(col);
        const QString text = g.Cells(rc, row);
        if (ClassifyCellText(text, g.EnableHTML()) != ctkMarkup) {
            hand = g.URLShow() && IsUrlText(text);
            // Over a plain cell, any underlined hover link is cleared.
            if (g.URLUnderlineOnHover() && g.HoverLink() != -1)
                g.SetHoverLink(TPoint(-1, -1), -1);
        } else {
            TMarkupDrawOutput hit;
            if (g.MarkupHitTest(col, row, x, y, hit))
                anchor = hit.AnchorVal;
            // A link index counts only over an anchor.
            const int link = anchor.isEmpty() ? -1 : hit.MouseLink;
            // Updated when there is a link to show or one to clear.
            if (g.URLUnderlineOnHover() && (link != -1 || g.HoverLink() != -1))
                g.SetHoverLink(TPoint(rc, row), link);
            if (!anchor.isEmpty()) {
                hand = true;
                QString title = hit.AnchorHint;
                if (title.isEmpty() && g.OnAnchorHint)
                    g.OnAnchorHint(&g, row, col, title);
                // Another anchor's hint shown goes as this anchor is reached.
                g.AnchorHintReached(title, anchor != m_anchor);
            }
        }
    }
    // Leaving an anchor anywhere ends it, so every enter has its exit.
    SetAnchor(col, row, anchor);
    return hand;
}

// The platform's handling comes first; then the anchor exit fires and the hover state, fixed
// border marks and select mode are cleared, so no gesture hint outlives the mouse leaving.
void TGridMouse::MouseLeave(const std::function<void()> &platform)
{
    TExtStringGrid &g = m_grid;
    platform();
    SetAnchor(-1, -1, QString());
    HoverLeave();
    m_sizeFixed = false;
    m_sizeFixedR = false;
    g.SetMouseSelectMode(msNormal);
    const TPoint hover = g.HoverFixedCell();
    // The old hover cell is repainted only when it was a real cell.
    if (!g.NoMouseLeave() && g.HoverFixedCells() != hfNone && (hover.X != -1 || hover.Y != -1)) {
        g.SetHoverFixedCell(TPoint(-1, -1));
        if (hover.X >= 0 && hover.Y >= 0)
            g.RepaintCell(hover.X, hover.Y);
    }
    if (g.HoverRow && g.HoverRowIndex() != -1) {
        const int old = g.HoverRowIndex();
        g.SetHoverRowIndex(-1);
        // The old hover row is repainted only when it still exists.
        if (old < g.RowCount())
            g.RepaintHoverRow(old);
    }
}

} // namespace grid
