/*
 * Carries the grid's keyboard handling around the platform grid's own key steps. WMKeyDown first
 * runs grid-specific steps, several of which consume the key and return. It then calls the
 * platform handler, followed by the clipboard, insert, delete, select-all and disjunct-selection
 * steps. WMChar and KeyPress decide whether a typed character opens the editor, steps on Enter or
 * feeds the type-ahead, and KeyUp reopens the always-on editor and keeps the disjunct cell list.
 * TabAdvance and EnterAdvance move the current cell and recurse past unsuitable cells within a
 * one-pass limit. m_enterStepped carries AfterKeyDown's Enter step over to the following KeyPress,
 * so one Enter steps once.
 */
#include "grid/editing/GridKeys.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditCharRules.h"
#include "grid/editing/EditSession.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/TextUtils.h"

#include "platform/controls/Forms.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StrUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace grid {

using platform::TGridRect;
using platform::TPoint;
using platform::TShiftState;

namespace {

bool IsVerticalKey(quint16 key)
{
    // These are Page Up, Page Down, Up and Down. After them WMKeyDown may put the horizontal
    // scroll back in row-select mode.
    return key == platform::VK_PRIOR || key == platform::VK_NEXT || key == platform::VK_UP || key == platform::VK_DOWN;
}

// Page Up .. Down: the keys whose step keeps the disjunct flags.
bool IsMoveKey(quint16 key) { return key >= platform::VK_PRIOR && key <= platform::VK_DOWN; }

bool SameRect(const TGridRect &a, const TGridRect &b)
{
    // Corners are compared one by one, so the same cells given with swapped corners count as
    // different; callers normalize first where that matters.
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

TGridRect Normalized(const TGridRect &r)
{
    // The corners are ordered so that Left <= Right and Top <= Bottom. For example, {5,3,2,1}
    // becomes {2,1,5,3}.
    return TGridRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                     std::max(r.Top, r.Bottom)};
}

// The cells of A outside B (both normalized) as at most four rectangles.
std::vector<TGridRect> Difference(const TGridRect &a, const TGridRect &b)
{
    // When A and B do not overlap, all of A remains. Otherwise the strips above and below B span
    // A's full width, and the side strips cover only the shared rows, so no cell is listed twice.
    // For A {0,0,4,4} and B {1,1,2,2} the result is {0,0,4,0}, {0,3,4,4}, {0,1,0,2} and {3,1,4,2}.
    if (b.Left > a.Right || b.Right < a.Left || b.Top > a.Bottom || b.Bottom < a.Top)
        return {a};
    std::vector<TGridRect> parts;
    if (a.Top < b.Top)
        parts.push_back(TGridRect{a.Left, a.Top, a.Right, b.Top - 1});
    if (a.Bottom > b.Bottom)
        parts.push_back(TGridRect{a.Left, b.Bottom + 1, a.Right, a.Bottom});
    const int top = std::max(a.Top, b.Top);
    const int bottom = std::min(a.Bottom, b.Bottom);
    if (a.Left < b.Left)
        parts.push_back(TGridRect{a.Left, top, b.Left - 1, bottom});
    if (a.Right > b.Right)
        parts.push_back(TGridRect{b.Right + 1, top, a.Right, bottom});
    return parts;
}

// Repaint requests for the cells of a rectangle that can show: the fixed
// ones and those in the scrolled view (RepaintCell passes over the rest).
void RepaintVisible(TExtStringGrid &g, const TGridRect &r)
{
    // Each index is visited once: first the fixed ones inside from..to, then from the first
    // scrolled index, never below fixed, through first + count. For columns 0..10 with 1 fixed,
    // LeftCol 4 and 3 visible, that gives 0, then 4..7.
    auto visible = [](int from, int to, int fixed, int first, int count, auto each) {
        for (int i = from; i <= std::min(to, fixed - 1); ++i)
            each(i);
        for (int i = std::max({from, first, fixed}); i <= std::min(to, first + count); ++i)
            each(i);
    };
    // Columns are the outer loop and rows the inner one. The base grid's fixed counts are called
    // by their qualified name here.
    visible(r.Left, r.Right, g.TBaseGrid::FixedCols(), g.LeftCol(), g.VisibleColCount(), [&](int c) {
        visible(r.Top, r.Bottom, g.TBaseGrid::FixedRows(), g.TopRow(), g.VisibleRowCount(),
                [&](int row) { g.RepaintCell(c, row); });
    });
}

platform::TForm *FirstFormUp(QWidget *widget)
{
    // The search starts at the parent and walks the ancestors. A null widget, or no TForm among
    // the ancestors, gives nullptr.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *form = dynamic_cast<platform::TForm *>(w))
            return form;
    return nullptr;
}

} // namespace

TGridKeys::TGridKeys(TExtStringGrid &grid, TEditSession &session) : m_grid(grid), m_session(session) {}

// Editability is asked for the real column of the current cell, not the displayed one.
bool TGridKeys::CurrentNotEditable() { return !m_grid.IsEditable(m_grid.RealCol(), m_grid.Row()); }

void TGridKeys::FireKeyDown(quint16 &key, TShiftState shift)
{
    if (m_grid.OnKeyDown)
        m_grid.OnKeyDown(&m_grid, key, shift);
}

void TGridKeys::SelectionChangedIfMoved()
{
    // SelectionChanged fires only when the selection differs from the one recorded at key down.
    // The new one is then recorded, so later calls for the same key stay quiet.
    const TGridRect s = m_grid.Selection();
    if (!SameRect(s, m_grid.MoveSelection())) {
        m_grid.SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
        m_grid.SetMoveSelection(s);
    }
}

void TGridKeys::GoTo(int col, int row)
{
    // Targets outside the normal area, fixed rows and columns included, are ignored without a move
    // or event.
    if (col < m_grid.FixedCols() || row < m_grid.FixedRows() || col >= m_grid.ColCount() || row >= m_grid.RowCount())
        return;
    // The steps pick their cell themselves (selectable, editable, the
    // editor's value validated before the step), and their "step again
    // past a read-only cell" needs the editing option as it stood: the
    // selection rule would switch it per cell. So the move is the plain
    // one, and the new row is reported here as the rule would.
    m_grid.MoveColRow(col, row, true, true);
    m_grid.ReportRowChanged(m_grid.Row());
}

// ---- WMKeyDown

bool TGridKeys::MoveScrollOnly(quint16 key)
{
    TExtStringGrid &g = m_grid;
    // The view scrolls without moving the current cell, and each handled key returns true so the
    // caller zeroes it. For Page Up with TopRow 12, 10 visible and 1 fixed row, 12 > 11 gives
    // TopRow 2. With TopRow 8 the view goes to row 1.
    const int visible = g.VisibleRowCount();
    const int top = g.TopRow();
    switch (key) {
    case platform::VK_PRIOR:
        g.SetTopRow(top > visible + g.FixedRows() ? top - visible : g.FixedRows());
        return true;
    case platform::VK_NEXT:
        // Page Down and Down stop once the last row is already in view, that is, when TopRow plus
        // the visible count reaches RowCount.
        if (top + visible < g.RowCount())
            g.SetTopRow(top + visible);
        return true;
    // End shows the last page, but the top never goes above the first scrollable row when all rows
    // fit.
    case platform::VK_END: g.SetTopRow(std::max(g.FixedRows(), g.RowCount() - visible)); return true;
    case platform::VK_HOME: g.SetTopRow(g.FixedRows()); return true;
    case platform::VK_UP:
        if (top > g.FixedRows())
            g.SetTopRow(top - 1);
        return true;
    case platform::VK_DOWN:
        if (top + visible < g.RowCount())
            g.SetTopRow(top + 1);
        return true;
    default: return false;
    }
}

bool TGridKeys::EnterF2OnDemand(quint16 &key, TShiftState shift)
{
    // True means the key was consumed because editing cannot start on this cell. False lets
    // WMKeyDown go on, possibly with editing just switched on.
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    // With EditOnDblClickOnly, goEditing stays off until Enter or F2 lands on an editable cell,
    // which switches it on for good.
    if (mouse.EditOnDblClickOnly() && !g.Options().Contains(platform::goEditing)) {
        // Asked as if range selection and editing were on, so that the
        // answer does not depend on the editing option being off.
        const bool saved = mouse.RangeSelectAndEdit();
        mouse.SetRangeSelectAndEdit(true);
        const bool editable = g.IsEditable(g.RealCol(), g.Row());
        mouse.SetRangeSelectAndEdit(saved);
        if (editable) {
            platform::TGridOptions options = g.Options();
            options.Include(platform::goEditing);
            g.SetOptions(options);
        }
    }
    // With RangeSelectAndEdit and editing off, the key either opens the editor right away or, on a
    // cell that cannot be edited, reaches only OnKeyDown and is swallowed.
    if (mouse.RangeSelectAndEdit() && !g.Options().Contains(platform::goEditing)) {
        if (CurrentNotEditable()) {
            FireKeyDown(key, shift);
            key = 0;
            return true;
        }
        platform::TGridOptions options = g.Options();
        options.Include(platform::goEditing);
        g.SetOptions(options);
        g.ShowInplaceEdit();
    }
    return false;
}

void TGridKeys::ClickableKey(quint16 key)
{
    TExtStringGrid &g = m_grid;
    const int rc = g.RealCol();
    const int row = g.Row();
    const TPoint base = g.BaseCell(rc, row);
    if (!g.IsClickableCell(rc, row))
        return;
    // Controls follow the editing option or RangeSelectAndEdit, and then CanEditCell may veto.
    // CheckAlwaysActive and RadioAlwaysActive let Space work even when editing is refused. Only
    // Space toggles check boxes and radios, while a button also reacts to Enter. The control tests
    // use the merged area's base cell.
    bool canEdit = g.Options().Contains(platform::goEditing) || g.MouseActions().RangeSelectAndEdit();
    g.CanEditCell(rc, row, canEdit);
    const bool space = key == platform::VK_SPACE;
    if (space && g.HasCheckBox(base.X, base.Y) && (canEdit || g.ControlLook().CheckAlwaysActive())) {
        g.DoToggleCheckBox(rc, row, true);
        // With ShowModified the real row is flagged and column 0 of the row is repainted as well.
        if (g.ShowModified().Enabled()) {
            g.SetRowModified(g.RealRow(), true);
            g.RepaintCell(0, row);
        }
        // The state is read back after the toggle, so CheckBoxClick reports the new value.
        bool state = false;
        g.GetCheckBoxState(rc, g.RealRow(), state);
        g.CheckBoxClick(rc, row, state);
    } else if (space && g.IsRadio(base.X, base.Y) && (canEdit || g.ControlLook().RadioAlwaysActive())) {
        g.SelectNextRadio(rc, row, true);
        int index = -1;
        g.GetRadioIdx(rc, row, index);
        if (g.OnRadioClick)
            g.OnRadioClick(&g, rc, row, index);
    } else if (space && g.HasRadioButton(base.X, base.Y) && (canEdit || g.ControlLook().RadioAlwaysActive())) {
        g.SetRadioButtonColumnIndex(rc, row);
        if (g.OnRadioButtonClick)
            g.OnRadioButtonClick(&g, rc, row);
    } else if (g.HasButton(base.X, base.Y) && canEdit) {
        g.ButtonClick(rc, row);
    }
    // The current cell is repainted whether one branch ran or none.
    g.RepaintCell(g.Col(), row);
}

bool TGridKeys::HomeEnd(quint16 &key, TShiftState shift, int leftCol)
{
    TExtStringGrid &g = m_grid;
    const bool ctrl = shift.Contains(platform::ssCtrl);
    const bool sh = shift.Contains(platform::ssShift);
    const bool home = key == platform::VK_HOME;
    const THomeEndAction action = g.Navigation().HomeEndKey();
    auto finish = [&] {
        FireKeyDown(key, shift);
        key = 0;
        return true;
    };
    // True means the key was handled: OnKeyDown fired and the key zeroed. False leaves Home or End
    // to the platform grid. Ctrl is taken only for Ctrl+Home under heFirstLastColumn.
    if (ctrl && !(home && action == heFirstLastColumn))
        return false;
    switch (action) {
    // End goes to the grid's very last cell, footers and right fixed columns included. The cursor
    // then snaps to the base cell of a merged area.
    case heFirstLastCell:
        if (home)
            GoTo(g.FixedCols(), g.FixedRows());
        else
            GoTo(g.ColCount() - 1, g.RowCount() - 1);
        g.MoveToBaseCell();
        return finish();
    case heFirstLastRow: {
        // A grid that holds only its always-fixed row has nowhere to go, so the key goes to the
        // platform.
        if (g.FixedRowAlways() && g.RowCount() == 1)
            return false;
        const int startRow = g.Row();
        const bool floating = g.FloatingFooter().Visible();
        // End lands above the floating footer or the fixed footers. With RowCount 20 and a
        // floating footer the row is 18; with 2 fixed footers and no floating one it is 17, and
        // the view scrolls to the last page.
        if (home) {
            g.SetRow(g.FixedRows());
        } else {
            if (floating && g.RowCount() > 2)
                g.SetRow(g.RowCount() - 2);
            else
                g.SetRow(g.RowCount() - g.FixedFooters() - 1);
            if (g.FixedFooters() > 0 && !floating)
                g.SetTopRow(std::max(g.FixedRows(), g.RowCount() - g.VisibleRowCount()));
        }
        g.MoveToBaseCell();
        // Without Shift, disjunct row selection restarts from the new row. With Shift, whole rows
        // from the start row to the new one are selected and copied into the disjunct row set.
        const bool disjunct = g.MouseActions().DisjunctRowSelect();
        if (!sh && disjunct) {
            g.ClearRowSelect();
            g.SelectionToRowSelect(false);
        }
        if (sh) {
            g.SetSelection(TGridRect{0, std::min(startRow, g.Row()), g.ColCount() - 1, std::max(startRow, g.Row())});
            if (disjunct)
                g.SelectionToRowSelect(false);
        }
        if (!home && floating)
            g.SetTopRow(std::max(g.FixedRows(), g.RowCount() - g.VisibleRowCount()));
        // In row-select mode with KeepHorizScroll, the left column from key down is restored
        // between StartUpdate and ResetUpdate.
        if (g.Options().Contains(platform::goRowSelect) && g.Navigation().KeepHorizScroll()) {
            g.StartUpdate();
            g.SetLeftCol(leftCol);
            g.ResetUpdate();
        }
        return finish();
    }
    case heFirstLastColumn:
        if (ctrl) {
            // Ctrl+Home: the first cell of the grid.
            g.SetRow(g.FixedRows());
            const int first = g.FirstSelectableCol(g.Row());
            if (first >= 0)
                g.SetCol(first);
            g.MoveToBaseCell();
            g.SetLeftCol(g.FirstNormalCol());
            return finish();
        }
        // In row-select mode, or on a lone fixed row, column jumps are left to the platform.
        if (g.Options().Contains(platform::goRowSelect))
            return false;
        if (g.FixedRowAlways() && g.RowCount() == 1)
            return false;
        // Shift widens the selection within the current row, up to the first normal column or the
        // last column before the right fixed ones. The current cell stays where it is.
        if (sh) {
            const int to = home ? g.FixedCols() : g.ColCount() - g.FixedRightCols() - 1;
            g.SetSelection(TGridRect{std::min(g.Col(), to), g.Row(), std::max(g.Col(), to), g.Row()});
            g.RepaintRow(g.Row());
            return finish();
        }
        if (home) {
            const int first = g.FirstSelectableCol(g.Row());
            if (first >= 0)
                g.SetCol(first);
            g.MoveToBaseCell();
            g.SetLeftCol(g.FirstNormalCol());
        } else {
            g.SetCol(g.ColCount() - 1);
            g.MoveToBaseCell();
            g.SetLeftCol(std::max(g.FixedCols(), g.ColCount() - g.VisibleColCount()));
        }
        return finish();
    }
    return false;
}

bool TGridKeys::RowSelectLeftRight(quint16 &key, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    // In row-select mode Left and Right scroll by one column. Node rows, and grids whose columns
    // all fit, are left to the platform. With LeftRightRowSelect only Ctrl+arrow scrolls, and the
    // key still goes on. Without that option the key is consumed.
    if (g.IsNode(g.Row()) || g.VisibleColCount() >= g.ColCount())
        return false;
    const bool lrRowSelect = g.Navigation().LeftRightRowSelect();
    if (lrRowSelect && !shift.Contains(platform::ssCtrl))
        return false;
    if (key == platform::VK_LEFT && g.LeftCol() > g.FixedCols())
        g.SetLeftCol(g.LeftCol() - 1);
    else if (key == platform::VK_RIGHT && g.LeftCol() + g.VisibleColCount() < g.ColCount())
        g.SetLeftCol(g.LeftCol() + 1);
    if (lrRowSelect)
        return false;
    FireKeyDown(key, shift);
    key = 0;
    return true;
}

bool TGridKeys::SkipFixedCells(quint16 &key, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    quint16 k = key;
    // Right-to-left layout swaps Left and Right, so the step follows the screen direction.
    if (g.UseRightToLeftAlignment()) {
        if (k == platform::VK_LEFT)
            k = platform::VK_RIGHT;
        else if (k == platform::VK_RIGHT)
            k = platform::VK_LEFT;
    }
    const int col = g.Col();
    const int row = g.Row();
    const bool rowSelect = g.Options().Contains(platform::goRowSelect);
    int target = -1;
    switch (k) {
    case platform::VK_LEFT:
    case platform::VK_RIGHT: {
        const int step = k == platform::VK_LEFT ? -1 : 1;
        const int first = col + step;
        // This acts only when the next cell in the step's direction is fixed, and then walks to
        // the first non-fixed one, never into the right fixed columns. If none is found the cell
        // stays, but the key is still consumed.
        if (first < g.FixedCols() || first >= g.ColCount() || !g.IsFixed(first, row))
            return false;
        for (int c = first; c >= g.FixedCols() && c < g.ColCount() - g.FixedRightCols(); c += step)
            if (!g.IsFixed(c, row)) {
                target = c;
                break;
            }
        if (target >= 0)
            g.SetCol(target);
        break;
    }
    case platform::VK_UP:
        if (row <= g.FixedRows() || !g.IsFixed(col, row - 1))
            return false;
        // In row-select mode the adjacent row is taken as it is. Otherwise the walk looks for the
        // first row whose cell in this column is not fixed, and Down stops before the footers.
        if (rowSelect) {
            target = row - 1;
        } else {
            for (int r = row - 1; r >= g.FixedRows(); --r)
                if (!g.IsFixed(col, r)) {
                    target = r;
                    break;
                }
        }
        if (target >= 0)
            g.SetRow(target);
        break;
    case platform::VK_DOWN:
        if (row >= g.RowCount() - g.FixedFooters() - 1 || !g.IsFixed(col, row + 1))
            return false;
        if (rowSelect) {
            target = row + 1;
        } else {
            for (int r = row + 1; r < g.RowCount() - g.FixedFooters(); ++r)
                if (!g.IsFixed(col, r)) {
                    target = r;
                    break;
                }
        }
        if (target >= 0)
            g.SetRow(target);
        break;
    default: return false;
    }
    FireKeyDown(key, shift);
    key = 0;
    return true;
}

bool TGridKeys::ClipboardKey(quint16 key, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    // Ctrl+X, Ctrl+V, Ctrl+C, Ctrl+Insert, Shift+Insert and Shift+Delete map to cut, paste and
    // copy. Each has an event that may veto it, and the action needs the grid's clipboard service.
    // Any recognised combination returns true, even when vetoed or without a service, so WMKeyDown
    // stops there.
    if (!g.Navigation().AllowClipboardShortCuts())
        return false;
    const bool ctrl = shift.Contains(platform::ssCtrl);
    const bool sh = shift.Contains(platform::ssShift);
    enum { none, cut, paste, copy } action = none;
    if (ctrl && key == 'X')
        action = cut;
    else if (ctrl && key == 'V')
        action = paste;
    else if (ctrl && (key == platform::VK_INSERT || key == 'C'))
        action = copy;
    else if (sh && key == platform::VK_INSERT)
        action = paste;
    else if (sh && key == platform::VK_DELETE)
        action = cut;
    if (action == none)
        return false;
    bool allow = true;
    IGridClipboard *clipboard = g.Services().Clipboard;
    switch (action) {
    case cut:
        if (g.OnClipboardCut)
            g.OnClipboardCut(&g, allow);
        if (allow && clipboard)
            clipboard->CutSelectionToClipboard(g);
        break;
    case paste:
        if (g.OnClipboardPaste)
            g.OnClipboardPaste(&g, allow);
        if (allow && clipboard)
            clipboard->PasteSelectionFromClipboard(g);
        break;
    case copy:
        if (g.OnClipboardCopy)
            g.OnClipboardCopy(&g, allow);
        if (allow && clipboard)
            clipboard->CopySelectionToClipboard(g);
        break;
    case none: break;
    }
    return true;
}

void TGridKeys::InsertRowKey()
{
    TExtStringGrid &g = m_grid;
    // CanInsertRow may veto before anything changes.
    bool canInsert = true;
    g.CanInsertRow(g.Row(), canInsert);
    if (!canInsert)
        return;
    const int real = g.RealRowIndex(g.Row());
    int n = g.Row();
    // The filter is switched off around the insert and back on afterwards. real is read first, so
    // it names the data row behind the displayed current row, and the cursor moves there once the
    // filter is off.
    const bool filter = g.FilterActive();
    if (filter)
        g.SetFilterActive(false);
    if (real < g.RowCount())
        g.SetRow(real);
    int at;
    // For insert-after on a grid that is only fixed rows, the row goes in at the current row and
    // the cursor ends on row 1. Otherwise the row below is inserted at once and at is stored as
    // -at-1, so the shared step below skips a second insert and decodes it. For example, 5 is
    // stored as -6 and decoded back to 5.
    if (g.Navigation().InsertPosition() == pInsertAfter) {
        if (g.FixedRowAlways() && g.FixedRows() == g.RowCount()) {
            at = g.RealRowIndex(g.Row());
            n = 1;
        } else {
            at = g.RealRowIndex(g.Row() + 1);
            g.AutoInsertRow(at);
            if (n + 1 < g.RowCount())
                ++n;
            at = -at - 1; // inserted already
        }
    } else {
        at = g.RealRowIndex(g.Row());
    }
    if (at >= 0)
        g.AutoInsertRow(at);
    else
        at = -at - 1;
    // OnAutoInsertRow receives the real index where the row went in.
    if (g.OnAutoInsertRow)
        g.OnAutoInsertRow(&g, at);
    g.SetGridModified(true);
    if (filter)
        g.SetFilterActive(true);
    // n is the displayed row to return to. For insert-after it is one below the old row, when that
    // is in range.
    if (n >= g.FixedRows() && n < g.RowCount())
        g.SetRow(n);
    g.CalcFooter(-1);
}

void TGridKeys::DeleteRowKey()
{
    TExtStringGrid &g = m_grid;
    // Nothing happens when no normal rows are left between the fixed rows and the fixed footers.
    if (g.RowCount() - g.FixedFooters() - g.FixedRows() < 1)
        return;
    // The real index is taken while the filter is still on, so OnCanDeleteRow and AutoDeleteRow
    // get the data row that was shown.
    const int real = g.RealRowIndex(g.Row());
    const bool filter = g.FilterActive();
    if (filter)
        g.SetFilterActive(false);
    bool canDelete = true;
    if (g.OnCanDeleteRow)
        g.OnCanDeleteRow(&g, real, canDelete);
    if (canDelete) {
        g.AutoDeleteRow(real);
        // With a floating footer, a cursor left on the footer row moves up to the last data row.
        if (g.FloatingFooter().Visible() && g.Row() == g.RowCount() - 1 && g.RowCount() - 2 >= g.FixedRows())
            g.SetRow(g.RowCount() - 2);
        // The stored old value is taken again for the cell now under the cursor.
        g.StoreOldCellValue(g.Col(), g.Row());
        g.SetGridModified(true);
        g.CalcFooter(-1);
    }
    if (filter)
        g.SetFilterActive(true);
}

void TGridKeys::SelectAllKey()
{
    TExtStringGrid &g = m_grid;
    const platform::TGridOptions options = g.Options();
    // Select-all needs row or range selection. A grid with no normal rows or columns is left
    // alone.
    if (!options.Contains(platform::goRowSelect) && !options.Contains(platform::goRangeSelect))
        return;
    const int lastCol = g.ColCount() - g.FixedRightCols() - 1;
    const int lastRow = g.RowCount() - g.FixedFooters() - 1;
    if (lastCol < g.FirstNormalCol() || lastRow < g.FixedRows())
        return;
    TGridRect rect{g.FirstNormalCol(), g.FixedRows(), lastCol, lastRow};
    // Disjunct row selection marks every normal row before the rectangle is set.
    if (g.MouseActions().DisjunctRowSelect())
        for (int r = g.FixedRows(); r <= lastRow; ++r)
            g.SetRowSelect(r, true);
    g.KeySelectAll();
    g.SetSelection(rect);
    g.FocusCell(rect.Right, rect.Bottom);
    // The press and release at the last cell make it the current cell as a
    // click would (anchor and all), then the whole rectangle is selected.
    const platform::TRect r = g.CellRect(rect.Right, rect.Bottom);
    // The click goes 2 pixels inside the cell's top-left corner, and only when the cell has a
    // non-empty rect on screen.
    if (!r.IsEmpty())
        g.SimulateClick(r.Left + 2, r.Top + 2);
    g.FocusCell(rect.Right, rect.Bottom);
    g.SetSelection(rect);
}

void TGridKeys::DisjunctKeys(quint16 key, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    // With persistent disjunct rows, the set is keyed by the real row index instead of the
    // displayed one.
    const int disjunctRow =
        mouse.DisjunctRowSelect() && mouse.RowSelectPersistent() ? g.DisplToRealRow(g.Row()) : g.Row();
    const bool sh = shift.Contains(platform::ssShift);
    const bool ctrl = shift.Contains(platform::ssCtrl);
    // After a move key with no modifier, the set restarts from the current row or column. Shift
    // adds the selection's range, and Ctrl adds only the current one. Space toggles the marks of
    // the current row and column.
    if (IsMoveKey(key)) {
        if (mouse.DisjunctRowSelect()) {
            if (!sh && !ctrl)
                g.ClearRowSelect();
            if (sh)
                g.SelectionToRowSelect(true);
            else
                g.SetRowSelect(disjunctRow, true);
        }
        if (mouse.DisjunctColSelect()) {
            if (!sh && !ctrl)
                g.ClearColSelect();
            if (sh)
                g.SelectionToColSelect(true);
            else
                g.SetColSelect(g.Col(), true);
        }
    } else if (key == platform::VK_SPACE) {
        if (mouse.DisjunctRowSelect())
            g.SetRowSelect(disjunctRow, !g.GetRowSelect(disjunctRow));
        if (mouse.DisjunctColSelect())
            g.SetColSelect(g.Col(), !g.GetColSelect(g.Col()));
    }
}

void TGridKeys::WMKeyDown(quint16 &key, TShiftState shift, const IGridEditing::TKeyHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TNavigation &nav = g.Navigation();
    // Reset here, so only an Enter stepped by this key's own AfterKeyDown can swallow the
    // following character.
    m_enterStepped = false;
    // MoveSelection records the selection at key down. SelectionChangedIfMoved and
    // DisjunctCellKeys compare against it later.
    g.SetMoveSelection(g.Selection());
    const int leftCol = g.LeftCol();
    const bool ctrl = shift.Contains(platform::ssCtrl);
    const bool sh = shift.Contains(platform::ssShift);
    const bool alt = shift.Contains(platform::ssAlt);
    const quint16 pressed = key;
    // The flag is set for a vertical key in row-select mode with the view scrolled right; then the
    // left column is put back after the platform handler.
    const bool keepHoriz = IsVerticalKey(key) && g.Options().Contains(platform::goRowSelect) &&
                           g.LeftCol() != g.FixedCols() && nav.KeepHorizScroll();

    if (nav.MoveScrollOnly() && MoveScrollOnly(key)) {
        key = 0;
        return;
    }
    const bool enterOrF2 = key == platform::VK_RETURN || key == platform::VK_F2;
    if (enterOrF2 && EnterF2OnDemand(key, shift))
        return;
    // Ctrl+F focuses the search footer, and the key still goes on to the later steps.
    if (key == 'F' && ctrl)
        g.FocusSearchFooter();
    // With editing already on, Enter or F2 on a cell that cannot be edited reaches OnKeyDown and
    // nothing else.
    if (enterOrF2 && g.Options().Contains(platform::goEditing) && CurrentNotEditable()) {
        FireKeyDown(key, shift);
        key = 0;
        return;
    }
    if (enterOrF2) {
        const QString text = g.Cells(g.RealCol(), g.Row());
        if (ClassifyCellText(text, g.EnableHTML()) == ctkMarkup && text.toUpper().contains(QStringLiteral("<CONTROL"))) {
            // The cell's own controls take the typing, not the cell editor:
            // the key opens the first of them that does.
            key = 0;
            g.StoreOldCellValue(g.Col(), g.Row());
            g.FocusNextCellControl(g.Col(), g.Row(), QString());
            return;
        }
    }
    // Enter on a cell that cannot be edited goes, unzeroed, to the platform handler when a parent
    // form previews keys. Otherwise it only fires OnKeyDown.
    if (key == platform::VK_RETURN && CurrentNotEditable()) {
        if (platform::TForm *form = FirstFormUp(&g); form && form->KeyPreview()) {
            platform(key, shift);
            return;
        }
        FireKeyDown(key, shift);
        key = 0;
        return;
    }
    // Enter and Space operate the cell's check box, radio or button first, and the key stays for
    // the later steps.
    if (key == platform::VK_RETURN || key == platform::VK_SPACE)
        ClickableKey(key);
    if ((key == platform::VK_HOME || key == platform::VK_END) && HomeEnd(key, shift, leftCol))
        return;
    // On a node row whose cell is merged, Right expands and Left contracts the node, and the key
    // then goes on.
    if ((key == platform::VK_RIGHT || key == platform::VK_LEFT) && g.IsNode(g.Row()) &&
        g.IsMergedCell(g.RealCol(), g.Row())) {
        if (key == platform::VK_RIGHT)
            g.ExpandNode(g.RealRowIndex(g.Row()));
        else
            g.ContractNode(g.RealRowIndex(g.Row()));
    }
    if ((key == platform::VK_LEFT || key == platform::VK_RIGHT) && g.Options().Contains(platform::goRowSelect) &&
        RowSelectLeftRight(key, shift))
        return;
    // With goTabs, Tab is done by TabAdvance instead of the platform, and the key is zeroed so no
    // later step sees it.
    if (key == platform::VK_TAB && g.Options().Contains(platform::goTabs)) {
        key = 0;
        TabAdvance(sh);
        SelectionChangedIfMoved();
        return;
    }
    if (nav.SkipFixedCells() && !ctrl && !alt && SkipFixedCells(key, shift)) {
        SelectionChangedIfMoved();
        return;
    }
    // Down on the last normal row appends a row before the platform handler, so the Down that
    // follows can move onto it.
    if (key == platform::VK_DOWN && !ctrl && g.IsOnLastNormalRow() && nav.AppendOnArrowDown())
        AutoAppendRow();
    // If the steps before changed the selection, its area is invalidated and the new selection
    // recorded.
    if (g.SelectionRectangle() && !SameRect(g.Selection(), g.MoveSelection())) {
        g.InvalidateGridRect(g.Selection());
        g.SetMoveSelection(g.Selection());
    }
    if (keepHoriz)
        g.BeginUpdate();
    platform(key, shift);
    if (keepHoriz) {
        g.SetLeftCol(leftCol);
        g.EndUpdate();
    }
    // Only a key that the platform left unconsumed is tried as a clipboard shortcut.
    if (key != 0 && ClipboardKey(key, shift))
        return;
    // A plain Insert inserts a row when AllowInsertRow is on.
    if (key == platform::VK_INSERT && !ctrl && !sh && !alt && nav.AllowInsertRow())
        InsertRowKey();
    // Ctrl+A (without Alt) selects all and ends the key.
    if (key == 'A' && ctrl && !alt) {
        SelectAllKey();
        return;
    }
    if (key != 0 && (IsMoveKey(pressed) || pressed == platform::VK_SPACE))
        DisjunctKeys(pressed, shift);
    else if (IsMoveKey(pressed))
        DisjunctKeys(pressed, shift);
    // Delete without Alt removes the current row when AllowDeleteRow is on. With clipboard
    // shortcuts on, Shift+Delete has already returned as a cut.
    if (key == platform::VK_DELETE && !alt && nav.AllowDeleteRow())
        DeleteRowKey();
    // These tests use the original key, since the platform may have zeroed it. Enter and F2 store
    // the cell's old value, and F2 also runs F2KeyDown.
    if (pressed == platform::VK_RETURN || pressed == platform::VK_F2) {
        g.StoreOldCellValue(g.Col(), g.Row());
        if (pressed == platform::VK_F2)
            g.F2KeyDown();
    }
    SelectionChangedIfMoved();
}

// ---- WMChar and KeyPress

void TGridKeys::WMChar(QChar &ch, const std::function<void(QChar &)> &platform)
{
    TExtStringGrid &g = m_grid;
    const QString text = g.Cells(g.RealCol(), g.Row());
    // A markup cell that holds CONTROL tags takes no typed characters, because its controls take
    // the typing.
    if (ClassifyCellText(text, g.EnableHTML()) == ctkMarkup && text.toUpper().contains(QStringLiteral("<CONTROL"))) {
        ch = QChar();
        return;
    }
    TMouseActions &mouse = g.MouseActions();
    // With EditOnDblClickOnly, a typed character switches editing on when CanEditCell agrees.
    if (mouse.EditOnDblClickOnly()) {
        bool canEdit = true;
        g.CanEditCell(g.RealCol(), g.Row(), canEdit);
        if (canEdit) {
            platform::TGridOptions options = g.Options();
            options.Include(platform::goEditing);
            g.SetOptions(options);
        }
    }
    const ushort code = ch.unicode();
    // With clipboard shortcuts on, these three control codes are dropped instead of being typed.
    if (g.Navigation().AllowClipboardShortCuts() && (code == 3 || code == 22 || code == 24)) {
        ch = QChar();
        return;
    }
    const bool clickable = g.IsClickableCell(g.RealCol(), g.Row());
    // With RangeSelectAndEdit, a character at or above 0x20 typed on an editable cell that is not
    // clickable starts the editor. The character goes through OnKeyPress and is stored as the
    // start character. Editing is switched on, the cell scrolled into view, and the editor shown
    // with it. If OnKeyPress clears it, the editor is not shown.
    if (mouse.RangeSelectAndEdit() && !clickable && g.IsEditable(g.RealCol(), g.Row()) && code != 9 && code != 27 &&
        code >= 0x20) {
        if (g.OnKeyPress)
            g.OnKeyPress(&g, ch);
        m_session.SetStartEditChar(ch);
        platform::TGridOptions options = g.Options();
        options.Include(platform::goEditing);
        g.SetOptions(options);
        if (g.Col() < g.LeftCol() || g.Col() > g.LeftCol() + g.VisibleColCount() || g.Row() < g.TopRow() ||
            g.Row() > g.TopRow() + g.VisibleRowCount())
            g.ScrollInView(g.Col(), g.Row());
        if (!ch.isNull())
            g.ShowEditorChar(ch);
        ch = QChar();
        return;
    }
    // A '.' from the number pad becomes the locale's decimal separator when
    // ExcelStyleDecimalSeparator is on.
    if (code == '.' && g.ExcelStyleDecimalSeparator() && TExtStringGrid::CharFromNumPad())
        ch = platform::FormatSettings().DecimalSeparator;
    platform(ch);
}

bool TGridKeys::KeyPress(QChar &key)
{
    TExtStringGrid &g = m_grid;
    TNavigation &nav = g.Navigation();
    const ushort code = key.unicode();
    // True means the character was dealt with here; false lets the platform's handling go on. Code
    // 27 restores the edited cell if editing is under way, then always reaches OnKeyPress and
    // stops.
    if (code == 27) {
        if (g.Options().Contains(platform::goEditing) && m_session.Editing())
            g.RestoreEditCell();
        if (g.OnKeyPress)
            g.OnKeyPress(&g, key);
        return true;
    }
    // An Enter already stepped by AfterKeyDown is swallowed once, and the flag is cleared.
    if (code == 13 && m_enterStepped) {
        m_enterStepped = false;
        key = QChar();
        return true;
    }
    if (code == 13) {
        const int rc = g.RealCol();
        // Without AdvanceOnEnter, Enter on a cell that cannot be edited only reaches OnKeyPress
        // and is swallowed.
        if (!nav.AdvanceOnEnter() && !g.IsEditable(rc, g.Row())) {
            if (g.OnKeyPress)
                g.OnKeyPress(&g, key);
            key = QChar();
            return true;
        }
        // An editor's Enter reaches the grid's key step first, which closes
        // the editor and steps on (AfterKeyDown); here only a clickable
        // cell steps on.
        if (g.IsClickableCell(rc, g.Row())) {
            const bool inEditMode = g.EditModeOn() || g.EditorMode();
            EnterAdvance(g.Col(), g.Row(), false, false, true, inEditMode);
            // Without AdvanceAutoEdit the step ends the key. With it, the second test uses rc, the
            // column read before the step, on the new row; if that cell is clickable, the editor
            // is shown when AdvanceOnEnter is on.
            if (!nav.AdvanceAutoEdit()) {
                if (g.OnKeyPress)
                    g.OnKeyPress(&g, key);
                key = QChar();
                return true;
            }
            if (g.IsClickableCell(rc, g.Row())) {
                if (g.OnKeyPress)
                    g.OnKeyPress(&g, key);
                if (nav.AdvanceOnEnter())
                    g.ShowInplaceEdit();
                return true;
            }
        }
    }
    // With editing off and AutoGotoWhenSorted on, code 8 or a character from 0x20 up feeds the
    // type-ahead search. The character still goes on, since the method returns false.
    if (!g.Options().Contains(platform::goEditing) && nav.AutoGotoWhenSorted() && (code == 8 || code >= 0x20)) {
        g.TypeAheadKey(key);
    }
    return false;
}

void TGridKeys::KeyUp(quint16 &key, TShiftState shift, const IGridEditing::TKeyHandling &platform)
{
    TExtStringGrid &g = m_grid;
    // Navigation keys clear the type-ahead buffer, so a later character starts a new search. Home
    // is not among them.
    switch (key) {
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
    case platform::VK_END:
    case platform::VK_LEFT:
    case platform::VK_UP:
    case platform::VK_RIGHT:
    case platform::VK_DOWN:
    case platform::VK_INSERT:
    case platform::VK_DELETE: g.ClearTypeAhead(); break;
    default: break;
    }
    const quint16 pressed = key;
    platform(key, shift);
    // Arrows are taken as the range from Left to Down.
    const bool arrow = pressed >= platform::VK_LEFT && pressed <= platform::VK_DOWN;
    const bool tab = pressed == platform::VK_TAB && g.Options().Contains(platform::goTabs);
    // With AlwaysEdit the editor reopens after an arrow or Tab step, unless the cell is clickable
    // or an editor is already shown.
    if (g.Navigation().AlwaysEdit() && (arrow || tab) && !g.EditorMode() &&
        !g.IsClickableCell(g.RealCol(), g.Row()))
        g.ShowInplaceEdit();
    if (arrow || tab)
        SelectionChangedIfMoved();
    // The disjunct cell list is kept with the original key, even if the platform zeroed it.
    DisjunctCellKeys(pressed, shift);
}

void TGridKeys::DisjunctCellKeys(quint16 key, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    // This runs only with disjunct cell selection on and editing off.
    if (!g.MouseActions().DisjunctCellSelect() || g.Options().Contains(platform::goEditing))
        return;
    TCellSet &cells = g.SelectedCells();
    auto each = [](const TGridRect &s, const std::function<void(int, int)> &f) {
        for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
            for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
                f(c, r);
    };
    auto repaintListed = [&] {
        for (const auto &[c, r] : cells.Cells())
            g.RepaintCell(c, r);
    };
    if (shift.Contains(platform::ssShift) && key != platform::VK_SPACE && key != platform::VK_SHIFT) {
        // The cells of the former selection leave the list and those of
        // the new one join it after the rest, column by column, all but
        // the current cell. The list keeps the new selection as one
        // rectangle, so a step costs the cells whose mark changes.
        const TGridRect was = Normalized(g.MoveSelection());
        const TGridRect now = Normalized(g.Selection());
        // KeptRange reports whether the list still holds exactly one rectangle, and which cell it
        // left out. kept is true when that rectangle is the old selection.
        int kl = 0, kt = 0, kr = 0, kb = 0, skipCol = 0, skipRow = 0;
        const bool kept = cells.KeptRange(kl, kt, kr, kb, skipCol, skipRow) &&
                          SameRect(TGridRect{kl, kt, kr, kb}, was);
        cells.ExcludeRange(was.Left, was.Top, was.Right, was.Bottom);
        cells.IncludeRange(now.Left, now.Top, now.Right, now.Bottom, g.Col(), g.Row());
        // Only cells that lie in one rectangle but not the other change. For example, widening
        // {1,1,2,2} to {1,1,3,2} repaints column 3, rows 1 to 2.
        for (const TGridRect &part : Difference(was, now))
            RepaintVisible(g, part);
        for (const TGridRect &part : Difference(now, was))
            RepaintVisible(g, part);
        // Inside both, a kept rectangle listed every cell but the one it
        // left out; anything else may have changed anywhere there.
        const TGridRect both{std::max(was.Left, now.Left), std::max(was.Top, now.Top),
                             std::min(was.Right, now.Right), std::min(was.Bottom, now.Bottom)};
        // In the kept case only two cells change there: the old skipped cell, now listed, and the
        // new current cell, now left out.
        if (both.Left <= both.Right && both.Top <= both.Bottom) {
            if (kept) {
                g.RepaintCell(skipCol, skipRow);
                g.RepaintCell(g.Col(), g.Row());
            } else {
                RepaintVisible(g, both);
            }
        }
        return;
    }
    if (key != platform::VK_SPACE)
        return;
    // Space works on the base cell of a merged area, in its displayed column. Fixed cells, and
    // cells that OnSelectCell refuses, are ignored.
    const TPoint base = g.BaseCell(g.RealCol(), g.Row());
    const int col = g.RealToDisplCol(base.X);
    if (g.IsFixed(col, base.Y))
        return;
    bool canSelect = true;
    if (g.OnSelectCell)
        g.OnSelectCell(&g, col, base.Y, canSelect);
    if (!canSelect)
        return;
    // Ctrl+Space toggles one cell. Plain Space repaints and clears the listed cells, marks this
    // one, and adds the selection's other cells when it spans more than one.
    if (shift.Contains(platform::ssCtrl)) {
        g.SetSelectedCells(col, base.Y, !cells.Contains(col, base.Y));
    } else {
        repaintListed();
        cells.Clear();
        g.SetSelectedCells(col, base.Y, true);
        const TGridRect s = g.Selection();
        if (s.Left != s.Right || s.Top != s.Bottom) {
            each(s, [&](int c, int r) {
                if (c != col || r != base.Y)
                    cells.Include(c, r);
            });
            repaintListed();
        }
    }
    g.RepaintCell(g.Col(), g.Row());
}

// ---- the KeyDown post-steps

void TGridKeys::AfterKeyDown(quint16 key, TShiftState shift, int oldCol, int oldRow, bool editorWasOpen)
{
    TExtStringGrid &g = m_grid;
    TNavigation &nav = g.Navigation();
    // The editor handed its Enter to the grid and closed with its value
    // accepted: the step after Enter runs from the cell it was on, and the
    // editor opens again where it lands (AdvanceAutoEdit).
    m_enterStepped = false;
    if (key == platform::VK_RETURN && editorWasOpen && !g.EditorMode() && !shift.Contains(platform::ssCtrl)) {
        // forward is false with Shift, so Shift+Enter steps backwards from the cell the editor was
        // on.
        EnterAdvance(oldCol, oldRow, false, true, !shift.Contains(platform::ssShift), true);
        // The character phase of this Enter (reaching the editor opened
        // on the new cell) must not step again.
        m_enterStepped = true;
        return;
    }
    const TGridRect s = g.Selection();
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    const bool ctrl = shift.Contains(platform::ssCtrl);
    int r0 = oldRow;
    // With CursorMoveRows, Ctrl+Down moves the selected rows down by one. A single row takes the
    // cursor along, and a block keeps its selection shifted. For rows 3..5 that is MoveRows(3, 4,
    // 3), and the selection becomes rows 4..6. Ctrl+Up does the same upwards, never into the fixed
    // rows.
    if (ctrl && nav.CursorMoveRows() && key == platform::VK_DOWN && bottom < g.RowCount() - 1) {
        r0 = g.Row();
        if (top == bottom) {
            g.MoveRow(top, top + 1);
            g.SetRow(r0 + 1);
        } else {
            g.MoveRows(top, top + 1, bottom - top + 1);
            g.SetSelection(TGridRect{g.FixedCols(), top + 1, g.ColCount() - 1, bottom + 1});
        }
        return;
    }
    if (ctrl && nav.CursorMoveRows() && key == platform::VK_UP && top > g.FixedRows()) {
        r0 = g.Row();
        if (top == bottom) {
            g.MoveRow(top, top - 1);
            g.SetRow(r0 - 1);
        } else {
            g.MoveRows(top, top - 1, bottom - top + 1);
            g.SetSelection(TGridRect{g.FixedCols(), top - 1, g.ColCount() - 1, bottom - 1});
        }
        return;
    }
    // A non-default CursorAdvance wraps arrows at the grid's edges, judged from the cell before
    // the platform move. Left on the first column goes to the last normal column, and in snake
    // mode also up one row. Up, Right and Down wrap the same way.
    const TCursorAdvance advance = nav.CursorAdvance();
    if (advance != caDefault && !ctrl) {
        const bool snake = advance == caSnake;
        const int lastNormalRow = g.RowCount() - g.FixedFooters() - 1;
        const int lastNormalCol = g.ColCount() - g.FixedRightCols() - 1;
        if (key == platform::VK_LEFT && oldCol == g.FixedCols()) {
            g.SetCol(lastNormalCol);
            if (snake && g.Row() > g.FixedRows())
                g.SetRow(g.Row() - 1);
        } else if (key == platform::VK_UP && oldRow == g.FixedRows()) {
            g.SetRow(lastNormalRow);
            if (snake && g.Col() > g.FixedCols())
                g.SetCol(g.Col() - 1);
        } else if (key == platform::VK_RIGHT && oldCol == g.ColCount() - 1) {
            g.SetCol(g.FixedCols());
            if (snake && g.Row() < lastNormalRow)
                g.SetRow(g.Row() + 1);
        } else if (key == platform::VK_DOWN && oldRow == g.RowCount() - 1) {
            g.SetRow(g.FixedRows());
            if (snake && g.Col() < lastNormalCol)
                g.SetCol(g.Col() + 1);
        }
    }
    // Skipping disabled rows applies only when the row did not change during the key. It then
    // looks for the nearest enabled row in the key's direction, and none found leaves the cell.
    if (g.Model().UseEnabledRows() && nav.SkipDisabledRows() && r0 == g.Row()) {
        if (key == platform::VK_UP && r0 > g.FixedRows()) {
            for (int r = r0 - 1; r >= g.FixedRows(); --r)
                if (g.GetRowEnabled(r)) {
                    g.MoveColRow(g.Col(), r, true, true);
                    break;
                }
        } else if (key == platform::VK_DOWN && r0 < g.RowCount() - 1) {
            for (int r = r0 + 1; r < g.RowCount(); ++r)
                if (g.GetRowEnabled(r)) {
                    g.MoveColRow(g.Col(), r, true, true);
                    break;
                }
        }
    }
}

// ---- TabAdvance

void TGridKeys::HandOverAtEnd(bool &result)
{
    TExtStringGrid &g = m_grid;
    // With TabToNextAtEnd, a Tab is posted to the parent so the focus leaves the grid, and result
    // false tells the caller it was handed on. A TInputControl parent gets it through PostKeyDown;
    // any other widget gets a queued Qt key event.
    if (!g.parentWidget() || !g.Navigation().TabToNextAtEnd())
        return;
    // The parent moves the focus on, as a Tab on the last control would.
    auto *parent = dynamic_cast<platform::TInputControl *>(g.parentWidget());
    if (parent)
        parent->PostKeyDown(platform::VK_TAB);
    else
        QCoreApplication::postEvent(g.parentWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    result = false;
}

bool TGridKeys::TabAdvance(bool backward)
{
    const int startCol = m_grid.Col();
    const int startRow = m_grid.Row();
    // TabStep sets m_tabExhausted when its recursion gave up. It is reset before and after, so no
    // stale value reaches the next Tab.
    m_tabExhausted = false;
    const bool result = TabStep(backward, 0);
    // No cell qualified in one pass: the current cell stays where it was.
    if (m_tabExhausted)
        GoTo(startCol, startRow);
    m_tabExhausted = false;
    return result;
}

bool TGridKeys::TabStep(bool backward, int depth)
{
    TExtStringGrid &g = m_grid;
    TNavigation &nav = g.Navigation();
    bool result = true;
    // OnKeyDown sees the Tab first, with Shift for a backward step, and changing the key cancels
    // the step.
    if (g.OnKeyDown) {
        quint16 key = platform::VK_TAB;
        g.OnKeyDown(&g, key, backward ? TShiftState{platform::ssShift} : TShiftState{});
        if (key != platform::VK_TAB)
            return result;
    }
    // m_lastTabCol and m_lastTabRow hold the cell this step started from, so a nested call from
    // the same cell returns at once. They are cleared to -1 before a deliberate recursion and at
    // the end.
    if (g.Col() == m_lastTabCol && g.Row() == m_lastTabRow)
        return result;
    m_lastTabCol = g.Col();
    m_lastTabRow = g.Row();
    // lastCol leaves out only the visible right fixed columns, and lastNormalRow leaves out the
    // fixed footers. span is the merged extent beyond the current cell, so a step leaves the whole
    // merged area.
    const int lastCol = g.ColCount() - g.VisibleFixedRightCols() - 1;
    const int lastNormalRow = g.RowCount() - g.FixedFooters() - 1;
    const TPoint span = g.CellSpan(g.RealCol(), g.Row());
    auto moveForce = [&](int col, int row) {
        m_forceSel = true;
        GoTo(col, row);
        m_forceSel = false;
    };
    bool again = false;
    // A column-wise Tab goes down past the merged rows. At the bottom it goes to the top of the
    // next column, and after lastCol back to the first normal column, with a hand-over.
    if (!backward && nav.TabAdvanceDirection() != adLeftRight) {
        if (g.Row() + span.Y + 1 < g.RowCount() - g.FixedFooters()) {
            GoTo(g.Col(), g.Row() + span.Y + 1);
        } else {
            g.AdvanceToFirstRow();
            if (g.Col() < lastCol) {
                GoTo(g.Col() + 1, g.FixedRows());
            } else {
                GoTo(g.FirstNormalCol(), g.FixedRows());
                HandOverAtEnd(result);
            }
        }
    } else if (backward && nav.TabAdvanceDirection() != adLeftRight) {
        // Backwards it goes up the column. From the top it goes to the last normal row of the
        // previous column, wrapping from the first normal column to lastCol.
        if (g.Row() > g.FixedRows())
            GoTo(g.Col(), g.Row() - 1);
        else
            GoTo(g.Col() > g.FirstNormalCol() ? g.Col() - 1 : lastCol, lastNormalRow);
    } else if (!backward) {
        // A row-wise Tab looks for the first selectable cell right of the merged area. From column
        // 2 with span.X 1, the search starts at column 4.
        if (g.Col() + span.X + 1 < lastCol + 1) {
            int c = 1;
            while (g.Col() + span.X + c < lastCol + 1 && !g.IsSelectableCell(g.Col() + span.X + c, g.Row()))
                ++c;
            const int target = g.Col() + span.X + c;
            // With nothing selectable left in the row, the row, cell and column change events may
            // veto the move to the next row's first selectable column. On the last row the cursor
            // goes to the first row, and the focus may be handed on.
            if (target >= lastCol + 1) {
                if (g.Row() < lastNormalRow) {
                    const int v = g.FirstSelectableCol(g.Row() + 1);
                    bool allow = true;
                    if (g.OnRowChanging)
                        g.OnRowChanging(&g, g.Row(), g.Row() + 1, allow);
                    if (g.OnCellChanging)
                        g.OnCellChanging(&g, g.Row(), g.Col(), g.Row() + 1, v, allow);
                    if (g.OnColChanging)
                        g.OnColChanging(&g, g.Col(), v, allow);
                    if (allow)
                        moveForce(v < 0 ? g.FixedCols() : v, g.Row() + 1);
                } else {
                    const int v = g.FirstSelectableCol(g.FixedRows());
                    if (v >= 0)
                        GoTo(v, g.FixedRows());
                    HandOverAtEnd(result);
                }
            } else {
                // Landing on a non-base part of a merged area asks for one more step.
                GoTo(target, g.Row());
                if (!g.IsBaseCell(g.RealCol(), g.Row()))
                    again = true;
            }
        } else if (g.Row() < lastNormalRow) {
            // Already past the row's end, the cursor goes to the next row's first base cell that
            // is selectable. Failing that, it goes to the first later row with any selectable
            // column; none found leaves the cell.
            int e = -1;
            for (int c = g.FirstNormalCol(); c < g.ColCount(); ++c)
                if (g.IsBaseCell(g.RealColIndex(c), g.Row() + 1) && g.IsSelectableCell(c, g.Row() + 1)) {
                    e = c;
                    break;
                }
            if (e >= 0) {
                moveForce(e, g.Row() + 1);
            } else {
                int found = -1;
                for (int r = g.Row() + 2; r <= lastNormalRow; ++r)
                    if (g.FirstSelectableCol(r) >= 0) {
                        found = r;
                        break;
                    }
                if (found >= 0)
                    moveForce(g.FirstSelectableCol(found), found);
            }
        } else {
            // On the last row, AdvanceInsert without TabToNextAtEnd appends a row, above a
            // floating footer if there is one, and moves onto it. Otherwise Tab wraps to the first
            // row and hands over.
            bool appended = false;
            if (!nav.TabToNextAtEnd() && nav.AdvanceInsert()) {
                bool canAdd = true;
                g.CanAddRow(canAdd);
                if (canAdd) {
                    if (g.FloatingFooter().Visible()) {
                        g.InsertRows(g.RowCount() - 1, 1);
                        moveForce(g.Col(), g.RowCount() - 2);
                    } else {
                        g.SetRowCount(g.RowCount() + 1);
                        moveForce(g.Col(), g.RowCount() - 1);
                    }
                    if (g.OnAutoAddRow)
                        g.OnAutoAddRow(&g, g.RowCount() - g.FixedFooters() - 1);
                    appended = true;
                }
            }
            if (!appended) {
                g.AdvanceToFirstRow();
                GoTo(g.Col(), g.FixedRows());
            }
            const int first = g.FirstSelectableCol(g.Row());
            if (first >= 0)
                GoTo(first, g.Row());
            if (!appended)
                HandOverAtEnd(result);
        }
    } else {
        // Backwards it takes the nearest selectable base cell to the left. From a row's start it
        // takes the previous row's last selectable column, wrapping from the first row to the last
        // normal row.
        if (g.Col() > g.FirstNormalCol()) {
            int b = 1;
            while (g.Col() - b >= g.FirstNormalCol() &&
                   !(g.IsSelectableCell(g.Col() - b, g.Row()) && g.IsBaseCell(g.RealColIndex(g.Col() - b), g.Row())))
                ++b;
            if (g.Col() - b >= g.FirstNormalCol()) {
                GoTo(g.Col() - b, g.Row());
            } else {
                const int row = g.Row() > g.FixedRows() ? g.Row() - 1 : lastNormalRow;
                const int c = g.LastSelectableCol(row);
                if (c >= 0)
                    GoTo(c, row);
                g.MoveToBaseCell();
            }
        } else {
            // From the first normal column, selectability is tested in the current row and the
            // cursor goes to that column of the previous row, never below FixedCols.
            int b = 1;
            while (lastCol + 1 - b >= g.FixedCols() && !g.IsSelectableCell(lastCol + 1 - b, g.Row()))
                ++b;
            const int col = std::max(g.FixedCols(), lastCol + 1 - b);
            GoTo(col, g.Row() > g.FixedRows() ? g.Row() - 1 : lastNormalRow);
        }
    }
    // One pass at most over cells that may not be edited: the steps stop
    // when they come back to where they started or stand still.
    const int passLimit = std::max(1, g.ColCount() * std::max(1, g.RowCount()));
    // The limit is one step per cell; 5 columns by 10 rows allow 50 nested steps. moved compares
    // against the cell this step started from.
    const bool moved = g.Col() != m_lastTabCol || g.Row() != m_lastTabRow;
    // A landing that needs another step, because it is a merged part or cannot be edited while
    // editing is on, recurses from the new cell. A step that did not move, or that hit the limit,
    // sets m_tabExhausted so TabAdvance puts the cell back. A handed-over Tab never recurses.
    if (result && (again || (g.Options().Contains(platform::goEditing) && !g.IsEditable(g.RealCol(), g.Row())))) {
        if (!moved || depth >= passLimit) {
            m_tabExhausted = true;
        } else {
            m_lastTabCol = -1;
            m_lastTabRow = -1;
            return TabStep(backward, depth + 1);
        }
    }
    // With AdvanceAutoEdit, the editor opens on an editable landing cell that is not clickable,
    // through a simulated cell click.
    if (nav.AdvanceAutoEdit() && g.Options().Contains(platform::goEditing) &&
        !g.IsClickableCell(g.RealCol(), g.Row()) && g.IsEditable(g.RealCol(), g.Row()))
        g.SimulateCellClick(g.Col(), g.Row());
    m_lastTabCol = -1;
    m_lastTabRow = -1;
    // With AlwaysEdit the focus is pulled back to the grid.
    if (nav.AlwaysEdit())
        g.setFocus(Qt::OtherFocusReason);
    return result;
}

// ---- AutoAppendRow

void TGridKeys::AutoAppendRow()
{
    TExtStringGrid &g = m_grid;
    // CanAddRow may veto the append.
    bool canAdd = true;
    g.CanAddRow(canAdd);
    if (!canAdd)
        return;
    const bool floating = g.FloatingFooter().Visible();
    // With a floating footer, its cells are saved and a row is appended. The old footer row is
    // then blanked and the footer rewritten one row lower, so the new empty row sits just above
    // it.
    if (floating) {
        QStringList saved;
        const int last = g.RowCount() - 1;
        for (int c = 0; c < g.AllColCount(); ++c)
            saved << g.Cells(c, last);
        g.AppendRow();
        for (int c = 0; c < g.AllColCount(); ++c) {
            g.SetCells(c, g.RowCount() - 2, QString());
            g.SetCells(c, g.RowCount() - 1, saved.value(c));
        }
    } else {
        g.AppendRow();
        for (int c = 0; c < g.AllColCount(); ++c)
            g.SetCells(c, g.RowCount() - 1, QString());
    }
    // With footers the cursor moves onto the new row here. Otherwise the Down key that WMKeyDown
    // passes on next moves there.
    if ((floating || g.FixedFooters() > 0) && g.Row() + 1 < g.RowCount())
        g.SetRow(g.Row() + 1);
    if (floating)
        g.CalcFooter(-1);
    if (g.OnAutoAddRow)
        g.OnAutoAddRow(&g, g.RowCount() - g.FixedFooters() - 1);
}

// ---- EnterAdvance

void TGridKeys::EnterAdvance(int col, int row, bool force, bool autoEdit, bool forward, bool inEditMode)
{
    // This is the outer call: not recursive and at depth 0, so the start cell is recorded.
    EnterAdvanceStep(col, row, force, autoEdit, forward, false, inEditMode, 0);
}

void TGridKeys::EnterAdvanceStep(int col, int row, bool force, bool autoEdit, bool forward, bool recursive,
                                 bool inEditMode, int depth)
{
    TExtStringGrid &g = m_grid;
    TNavigation &nav = g.Navigation();
    // Nothing happens unless AdvanceOnEnter or force is set. With RangeSelectAndEdit, editing is
    // switched on first.
    if (!nav.AdvanceOnEnter() && !force)
        return;
    if (g.MouseActions().RangeSelectAndEdit() && !g.Options().Contains(platform::goEditing)) {
        platform::TGridOptions options = g.Options();
        options.Include(platform::goEditing);
        g.SetOptions(options);
    }
    if (!recursive) {
        // m_aeCol and m_aeRow keep the cell the whole advance started from across the recursion.
        // The events report it as the old cell, and the skip stops on coming back to it.
        m_aeCol = col;
        m_aeRow = row;
    }
    const int c0 = col;
    const int r0 = row;
    m_session.SetStartEditChar(QChar());
    const TPoint span = g.CellSpan(g.RealColIndex(col), row);
    const TAdvanceDirection direction = nav.AdvanceDirection();
    const int lastNormalRow = g.RowCount() - g.FixedFooters() - 1;
    const int lastNormalCol = g.ColCount() - g.FixedRightCols() - 1;
    // Left-to-right, the step moves past the merged area while before the last non-right-fixed
    // column. With ColCount 6 and col 4 (span 0), 4 < 5 gives col 5, and from col 5 the step goes
    // to the row's end handling. There, InRow wraps only with AdvanceOnEnterLoop; otherwise the
    // next row, then a new row with AdvanceInsert, then a loop to the first cell.
    if (forward && (direction == adLeftRight || direction == adLeftRightInRow)) {
        if (col + span.X < g.ColCount() - g.VisibleFixedRightCols() - 1) {
            col += span.X + 1;
        } else if (direction == adLeftRightInRow) {
            if (nav.AdvanceOnEnterLoop())
                col = g.FirstNormalCol();
        } else if (row < lastNormalRow) {
            ++row;
            col = g.FirstNormalCol();
        } else if (nav.AdvanceInsert()) {
            bool canAdd = true;
            g.CanAddRow(canAdd);
            col = g.FirstNormalCol();
            if (canAdd) {
                g.AddRow();
                ++row;
                if (g.OnAutoAddRow)
                    g.OnAutoAddRow(&g, g.RowCount() - g.FixedFooters() - 1);
                // After the append, if no column of the new row is editable, the advance stops
                // without moving.
                bool any = false;
                for (int c = g.FixedCols(); c < g.ColCount() && !any; ++c)
                    any = g.IsEditable(g.RealColIndex(c), row);
                if (!any)
                    return;
            }
        } else if (nav.AdvanceOnEnterLoop()) {
            col = g.FirstNormalCol();
            row = g.FixedRows();
        }
    } else if (forward) {
        // Top-to-bottom, the step goes down the column. At the bottom, InCol wraps to the top;
        // otherwise the next column's top is used, or a new column with AdvanceInsert, or the
        // first cell. A step to the top invalidates the grid.
        if (row < lastNormalRow) {
            ++row;
        } else if (direction == adTopBottomInCol) {
            row = g.FixedRows();
        } else if (col != lastNormalCol) {
            row = g.FixedRows();
            col = col + 1 <= g.ColCount() - 1 ? col + 1 : g.FirstNormalCol();
        } else if (nav.AdvanceInsert()) {
            g.SetColCount(g.ColCount() + 1);
            col += span.X + 1;
            row = g.FixedRows();
            if (g.OnAutoInsertCol)
                g.OnAutoInsertCol(&g, g.ColCount() - g.FixedRightCols() - 1);
        } else {
            col = g.FirstNormalCol();
            row = g.FixedRows();
        }
        if (row == g.FixedRows())
            g.Invalidate();
    } else if (direction == adLeftRight) {
        if (col > g.FirstNormalCol()) {
            --col;
        } else {
            row = row > g.FixedRows() ? row - 1 : lastNormalRow;
            col = lastNormalCol;
        }
    } else if (direction == adTopBottom) {
        if (row > g.FixedRows()) {
            --row;
        } else {
            col = col > g.FirstNormalCol() ? col - 1 : lastNormalCol;
            row = lastNormalRow;
        }
    }
    // The target is clamped into the grid, never onto fixed rows or columns.
    col = std::clamp(col, g.FixedCols(), g.ColCount() - 1);
    row = std::clamp(row, g.FixedRows(), g.RowCount() - 1);
    bool canEdit = true;
    g.CanEditCell(g.RealColIndex(col), row, canEdit);
    // An editable target goes through OnAutoAdvance and then OnCellChanging, both taking the row
    // before the column, and either may veto. A veto only reselects the current cell.
    // m_disableChange is raised around the move.
    if (canEdit) {
        bool allow = true;
        if (g.OnAutoAdvance)
            g.OnAutoAdvance(&g, m_aeRow, m_aeCol, row, col, allow);
        if (allow && g.OnCellChanging)
            g.OnCellChanging(&g, m_aeRow, m_aeCol, row, col, allow);
        m_disableChange = true;
        if (allow)
            GoTo(col, row);
        else
            g.Select();
        m_disableChange = false;
    } else if (nav.AdvanceSkipReadOnlyCells()) {
        // One pass over the grid at most: a grid whose every reachable
        // cell is read-only stays where the step left it.
        const int passLimit = std::max(1, g.ColCount() * std::max(1, g.RowCount()));
        // stands means the step did not move. That, a return to the start cell, or the pass limit
        // ends the skip.
        const bool stands = col == c0 && row == r0;
        if (depth < passLimit && !stands && !(col == m_aeCol && row == m_aeRow)) {
            EnterAdvanceStep(col, row, force, autoEdit, forward, true, inEditMode, depth + 1);
            return;
        }
        // Back where the step started, standing still or a whole pass
        // without an editable cell: the current cell stays.
        return;
    } else {
        // Without AdvanceSkipReadOnlyCells, a target that cannot be edited is moved to anyway.
        GoTo(col, row);
    }
    // Outside edit mode the advance ends with the move.
    if (!inEditMode)
        return;
    const int rc = g.RealCol();
    const bool clickable = g.IsClickableCell(rc, g.Row());
    // The editor opens on the reached cell when that cell is editable and either auto edit applies
    // or the cell is clickable.
    if (((autoEdit && nav.AdvanceAutoEdit()) || clickable) && g.IsEditable(rc, g.Row()))
        g.ShowEditor();
    // For a clickable landing cell, the cursor goes back to the start and forward again under
    // m_disableChange. If the start cell was not clickable, a click inside the new cell's top-left
    // operates it, and the editor is then hidden unless the direction is adLeftRight.
    if (clickable) {
        m_disableChange = true;
        GoTo(c0, r0);
        GoTo(col, row);
        if (!g.IsClickableCell(g.RealColIndex(c0), r0)) {
            const platform::TRect r = g.CellRect(g.Col(), g.Row());
            if (!r.IsEmpty())
                g.SimulateClick(r.Left + 2, r.Top + 2);
            if (direction != adLeftRight)
                g.HideInplaceEdit();
        }
        m_disableChange = false;
        bool allow = true;
        if (g.OnCellChanging)
            g.OnCellChanging(&g, r0, c0, g.Row(), g.Col(), allow);
        TEditorType kind = g.DefaultEditor();
        g.GetCellEditor(g.RealColIndex(c0), r0, kind);
        // The text editor stays open on the reached cell; any other kind
        // of the start cell closes.
        if (!IsTextEditorKind(kind) || kind == edValidChars)
            g.HideInplaceEdit();
    }
    // Disjunct row selection is reset to the new row alone.
    if (g.MouseActions().DisjunctRowSelect()) {
        g.ClearRowSelect();
        g.SetRowSelect(g.Row(), true);
    }
}

} // namespace grid
