#include "grid/editing/GridMouse.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditSession.h"
#include "grid/markup/TextUtils.h"

#include "platform/process/UrlOpener.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::TGridRect;
using platform::TPoint;
using platform::TRect;
using platform::TShiftState;

namespace {

bool Inside(const TRect &r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The anchors a click opens by itself: web and mail addresses only, never
// a local file, another program's scheme or text that merely looks like
// an address.
bool OpensItself(const QString &anchor)
{
    const QUrl url(anchor.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return (scheme == u"http" || scheme == u"https" || scheme == u"ftp") && !url.host().isEmpty();
}

} // namespace

TGridMouse::TGridMouse(TExtStringGrid &grid, TEditSession &session) : m_grid(grid), m_session(session) {}

void TGridMouse::ClickCell(int col, int row)
{
    if (m_grid.OnClickCell)
        m_grid.OnClickCell(&m_grid, row, col);
}

void TGridMouse::AnchorClick(int col, int row, const QString &anchor)
{
    bool autoHandle = true;
    if (m_grid.OnAnchorClick)
        m_grid.OnAnchorClick(&m_grid, row, col, anchor, autoHandle);
    if (!autoHandle)
        return;
    if (anchor.toUpper().contains(QStringLiteral("CELL://"))) {
        // "CELL://R<row>C<col>" moves the current cell there.
        const QString address = anchor.mid(anchor.toUpper().indexOf(QStringLiteral("CELL://")) + 7).toUpper();
        const int c = address.indexOf(u'C');
        if (!address.startsWith(u'R') || c < 2)
            return;
        bool okRow = false;
        bool okCol = false;
        const int r = address.mid(1, c - 1).toInt(&okRow);
        const int cc = address.mid(c + 1).toInt(&okCol);
        if (okRow && okCol && r >= m_grid.FixedRows() && r < m_grid.RowCount() && cc >= m_grid.FixedCols() &&
            cc < m_grid.ColCount()) {
            m_grid.MoveColRow(cc, r, true, true);
            m_grid.ScrollInView(cc, r);
        }
        return;
    }
    if (OpensItself(anchor))
        platform::OpenURL(anchor.trimmed());
}

// ---- press

bool TGridMouse::HeaderSelect(int col, int row, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    const TGridRect old = g.Selection();
    const bool range = g.Options().Contains(platform::goRangeSelect);
    const bool sh = shift.Contains(platform::ssShift);
    const int lastCol = g.ColCount() - 1;
    const int lastRow = g.RowCount() - 1;
    if (g.FixedCols() > lastCol || g.FixedRows() > lastRow)
        return false;
    if (col < g.FixedCols() && row < g.FixedRows() && mouse.AllSelect() && range) {
        g.setFocus(Qt::OtherFocusReason);
        TGridRect all{g.FixedCols(), g.FixedRows(), lastCol, lastRow};
        g.ClickSelectAll();
        g.SetSelection(all);
        return true;
    }
    if (col < g.FixedCols() && row >= g.FixedRows() && mouse.RowSelect()) {
        if (g.EditorMode())
            g.setFocus(Qt::OtherFocusReason);
        if (mouse.DisjunctCellSelect())
            g.SelectedCells().Clear();
        const int from = sh ? old.Top : row;
        g.SetSelection(TGridRect{g.FixedCols(), std::min(from, row), lastCol, std::max(from, row)});
        g.SetMouseSelectStart(row);
        return true;
    }
    if (col >= g.FixedCols() && row < g.FixedRows() && mouse.ColSelect() && range) {
        g.setFocus(Qt::OtherFocusReason);
        if (mouse.DisjunctCellSelect())
            g.SelectedCells().Clear();
        int from = col;
        if (sh)
            from = col < old.Left ? old.Right : old.Left;
        g.SetSelection(TGridRect{std::min(from, col), g.FixedRows(), std::max(from, col), lastRow});
        g.SetMouseSelectStart(col);
        return true;
    }
    return false;
}

bool TGridMouse::CheckBoxPress(int col, int row, int x, int y, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    const int rc = g.RealColIndex(col);
    bool canEdit = g.Options().Contains(platform::goEditing) || g.MouseActions().RangeSelectAndEdit();
    g.CanEditCell(rc, row, canEdit);
    const bool fixedRowCheckAll = row < g.FixedRows() && g.MouseActions().CheckAllCheck();
    if (!(canEdit || g.ControlLook().CheckAlwaysActive()))
        return false;
    if (!(row >= g.FixedRows() || fixedRowCheckAll))
        return false;
    const bool check = g.HasCheckBox(rc, row);
    const bool radio = g.HasRadioButton(rc, row);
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
    if (g.ShowModified().Enabled()) {
        g.SetRowModified(g.RealRowIndex(row), true);
        g.RepaintCell(0, row);
    }
    bool state = false;
    g.GetCheckBoxState(rc, g.RealRowIndex(row), state);
    if (!g.Navigation().AlwaysEdit() && row >= g.FixedRows() && col >= g.FixedCols())
        g.MoveColRow(col, row, true, true);
    g.CheckBoxClick(rc, row, state);
    if (check && fixedRowCheckAll) {
        for (int r = g.FixedRows(); r < g.RowCount() - g.FixedFooters(); ++r)
            if (g.HasCheckBox(rc, r))
                g.SetCheckBoxState(rc, r, state);
        g.Invalidate();
    }
    if (g.OnMouseDown)
        g.OnMouseDown(&g, platform::mbLeft, shift, x, y);
    return true;
}

void TGridMouse::LeftDown(TShiftState shift, int x, int y, const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    m_doOnClick = true;
    m_buttonDown = true;
    m_sized = false;
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    if (g.Options().Contains(platform::goEditing) && mouse.RangeSelectAndEdit()) {
        const TGridRect s = g.Selection();
        if (!(col >= s.Left && col < s.Right && row >= s.Top && row < s.Bottom)) {
            platform::TGridOptions o = g.Options();
            o.Exclude(platform::goEditing);
            g.SetOptions(o);
        }
    }
    if (g.OnCanClickCell) {
        bool allow = true;
        g.OnCanClickCell(&g, row, col, allow);
        if (!allow)
            return;
    }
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
    g.MouseToCell(probeX, probeY, m_colClicked, m_rowClicked);
    m_clickX = x;
    m_clickY = y;
    if (col < 0 || row < 0) {
        g.HideInplaceEdit();
        if (!g.FixedRowAlways())
            platform(platform::mbLeft, shift, x, y);
        return;
    }
    const int rc = g.RealColIndex(col);
    const TPoint base = g.BaseCell(rc, row);
    col = g.RealToDisplCol(base.X);
    row = base.Y;
    const TRect r = g.CellRect(col, row);
    const bool fixedArea = row < g.FixedRows() || col < g.FixedCols();
    const bool fixedCell = g.IsFixed(col, row);
    if (fixedArea || fixedCell)
        g.HideInplaceEdit();
    const int realCol = base.X;
    if (!g.ComponentState().Contains(platform::csDesigning)) {
        if (col == 0 && row >= g.FixedRows() && g.IsNode(row) && g.IsInNode(row, x)) {
            if (g.OnMouseDown)
                g.OnMouseDown(&g, platform::mbLeft, shift, x, y);
            ClickCell(col, row);
            const int real = g.DisplToRealRow(row);
            bool allow = true;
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
            if (mouse.MoveRowOnNodeClick() && row < g.RowCount())
                g.SetRow(row);
            return;
        }
    }
    bool canEdit = g.Options().Contains(platform::goEditing) || mouse.RangeSelectAndEdit();
    g.CanEditCell(realCol, row, canEdit);
    if (g.HasRating(realCol, row) && canEdit) {
        g.HideInplaceEdit();
        // Half steps of 9 pixels: 0-8 px 0, 9-17 px 0.5, 18-26 px 1.
        int halfSteps = (x - r.Left) / 9;
        if (g.RatingChange(realCol, row, halfSteps)) {
            g.SetFloats(realCol, row, halfSteps / 2.0);
            g.RepaintCell(col, row);
        }
        return;
    }
    for (bool expand : {false, true}) {
        const bool has = expand ? g.HasExpand(realCol, row) : g.HasButton(realCol, row);
        if (!has)
            continue;
        g.HideInplaceEdit();
        if (!fixedCell && !fixedArea && (col != g.Col() || row != g.Row()))
            g.MoveColRow(col, row, true, true);
        const TRect button = expand ? g.GetExpandRect(col, row) : g.GetCellButtonRect(col, row);
        if (Inside(button, x, y)) {
            if (!expand)
                g.PushButton(col, row, true);
            g.SetPushedCellButton(TPoint(col, row));
            g.SetMouseCapture(true);
            ClickCell(col, row);
            return;
        }
    }
    m_clickDX = x - (m_colClicked >= 0 && m_rowClicked >= 0 ? g.CellRect(m_colClicked, m_rowClicked).Right : 0);
    m_clickDY = y - (m_colClicked >= 0 && m_rowClicked >= 0 ? g.CellRect(m_colClicked, m_rowClicked).Bottom : 0);
    const QString text = g.Cells(realCol, row);
    if (g.URLShow() && ClassifyCellText(text, g.EnableHTML()) != ctkMarkup && IsUrlText(text)) {
        AnchorClick(col, row, text.trimmed());
        return;
    }
    HeaderSelect(col, row, shift);
    if (CheckBoxPress(col, row, x, y, shift))
        return;
    if (fixedCell && !fixedArea) {
        ClickCell(col, row);
        return;
    }
    // A press inside a merged block selects its base cell.
    int px = x;
    int py = y;
    if (!fixedCell && !g.OnMouseDown && (base.X != rc || base.Y != row || g.IsMergedCell(base.X, base.Y))) {
        px = r.Left + 2;
        py = r.Top + 2;
    }
    platform(platform::mbLeft, shift, px, py);
    const bool sizingGrab = row < g.FixedRows() && g.Options().Contains(platform::goColSizing) &&
                            (std::abs(x - r.Left) <= 4 || std::abs(r.Right - x) <= 4);
    if (!sizingGrab)
        ClickCell(col, row);
    if (g.OnCellValidate)
        g.StoreOldCellValue(g.Col(), g.Row());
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
    platform(platform::mbRight, shift, x, y);
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    const bool valid = col >= 0 && row >= 0;
    if (mouse.SelectOnRightClick() && valid && !g.IsFixed(col, row) && col >= g.FixedCols() &&
        row >= g.FixedRows() && !(mouse.DisjunctCellSelect() && g.IsSelected(col, row))) {
        const TPoint base = g.BaseCell(g.RealColIndex(col), row);
        const int bcol = g.RealToDisplCol(base.X);
        const bool selected = g.IsSelected(col, row);
        if (selected) {
            bool canSelect = true;
            if (g.OnSelectCell)
                g.OnSelectCell(&g, col, row, canSelect);
        } else {
            const int leftCol = g.LeftCol();
            const bool keep = g.Navigation().KeepHorizScroll();
            if (keep)
                g.BeginUpdate();
            g.MoveColRow(bcol, base.Y, true, true);
            if (keep) {
                g.SetLeftCol(leftCol);
                g.EndUpdate();
            }
        }
        if (mouse.DisjunctRowSelect()) {
            if (shift.Contains(platform::ssCtrl) || mouse.DisjunctRowSelectNoCtrl()) {
                g.SetRowSelect(row, !g.GetRowSelect(row));
            } else if (!(g.RowSelectCount() > 1 && selected)) {
                g.ClearRowSelect();
                g.SetRowSelect(row, true);
            }
        }
    }
    if (g.OnRightClickCell)
        g.OnRightClickCell(&g, valid ? row : -1, valid ? col : -1);
}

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
}

// ---- release

void TGridMouse::DisjunctCellRelease(int col, int row, TShiftState shift)
{
    TExtStringGrid &g = m_grid;
    TCellSet &cells = g.SelectedCells();
    const TPoint base = g.BaseCell(g.RealColIndex(col), row);
    const int bcol = g.RealToDisplCol(base.X);
    if (!g.IsFixed(bcol, base.Y) && bcol >= g.FixedCols() && base.Y >= g.FixedRows()) {
        bool canSelect = true;
        if (g.OnSelectCell)
            g.OnSelectCell(&g, bcol, base.Y, canSelect);
        if (!canSelect)
            return;
        if (shift.Contains(platform::ssShift)) {
            g.SetSelectedCells(col, row, true);
        } else if (shift.Contains(platform::ssCtrl)) {
            g.SetSelectedCells(bcol, base.Y, !cells.Contains(bcol, base.Y));
        } else {
            for (const auto &[c, r] : cells.Cells())
                g.RepaintCell(c, r);
            cells.Clear();
            g.SetSelectedCells(bcol, base.Y, true);
        }
    } else if (!shift.Contains(platform::ssCtrl) && !g.IsFixed(col, row)) {
        cells.Clear();
        g.Invalidate();
    }
    const TGridRect s = g.Selection();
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

void TGridMouse::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y,
                         const IGridEditing::TMouseHandling &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    if (button != platform::mbLeft) {
        platform(button, shift, x, y);
        return;
    }
    m_buttonDown = false;
    g.SetMouseSelectMode(msNormal);
    g.SetMouseSelectStart(-1);
    g.HideGridHint();
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    const bool valid = col >= 0 && row >= 0;
    const TPoint held = g.PushedCellButton();
    if (held.X >= 0 && held.Y >= 0) {
        const int heldReal = g.RealColIndex(held.X);
        g.PushButton(held.X, held.Y, false);
        if (valid) {
            const TPoint base = g.BaseCell(g.RealColIndex(col), row);
            const int bcol = g.RealToDisplCol(base.X);
            const bool sameCell = bcol == held.X && base.Y == held.Y;
            if (sameCell && g.HasButton(heldReal, held.Y) && Inside(g.GetCellButtonRect(held.X, held.Y), x, y))
                g.ButtonClick(heldReal, held.Y);
            if (sameCell && g.HasExpand(heldReal, held.Y) && Inside(g.GetExpandRect(held.X, held.Y), x, y)) {
                const bool expanded = g.ToggleExpand(heldReal, held.Y);
                g.ExpandClick(heldReal, held.Y, expanded);
            }
        }
        g.SetPushedCellButton(TPoint(-1, -1));
        g.SetMouseCapture(false);
    }
    if (valid) {
        const int rc = g.RealColIndex(col);
        if ((g.HasButton(rc, row) && Inside(g.GetCellButtonRect(col, row), x, y)) ||
            (g.HasExpand(rc, row) && Inside(g.GetExpandRect(col, row), x, y)))
            return;
    }
    // A column sizing drag released outside the grid changes nothing.
    const platform::TGridState state = g.GridState();
    if ((state == platform::gsColSizing && x > g.viewport()->width()) ||
        (state == platform::gsRowSizing && y > g.viewport()->height())) {
        g.CancelMouseMode();
        return;
    }
    const bool sizing = state == platform::gsColSizing || state == platform::gsRowSizing || m_sized;
    const TGridRect s0 = g.Selection();
    if (mouse.DisjunctCellSelect() && valid)
        DisjunctCellRelease(col, row, shift);
    g.SelectionChanged(s0.Left, s0.Top, s0.Right, s0.Bottom);
    platform(button, shift, x, y);
    const TGridRect s1 = g.Selection();
    if (s1.Left != s0.Left || s1.Top != s0.Top || s1.Right != s0.Right || s1.Bottom != s0.Bottom)
        g.SelectionChanged(s1.Left, s1.Top, s1.Right, s1.Bottom);
    if (!valid || sizing) {
        m_dblClickSized = false;
        return;
    }
    if (m_dblClickSized) {
        m_dblClickSized = false;
        return;
    }
    // The header click that sorts: pressed and released in the sort row,
    // not on a column border.
    TSortSettings &sort = g.SortSettings();
    const TRect r = g.CellRect(col, row);
    if (row == 0 && g.Options().Contains(platform::goColSizing) &&
        (std::abs(x - r.Left) <= 4 || std::abs(r.Right - x) <= 4))
        return;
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
    const bool indexKey = sort.IndexSortKey() == ikCtrl ? shift.Contains(platform::ssCtrl)
                                                        : shift.Contains(platform::ssShift);
    g.HideInplaceEdit();
    g.HeaderClickSort(rc, row, indexKey);
}

// ---- double click

void TGridMouse::DblClick(int x, int y, const std::function<void(int, int)> &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    if (col < 0) {
        if (g.FixedRowAlways()) {
            platform(x, y);
            return;
        }
        col = g.ColCount() - 1;
        row = 0;
    }
    if (row >= 0 && row < g.FixedRows() && g.Options().Contains(platform::goColSizing) && mouse.AutoSizeColOnDblClick()) {
        const TRect r = g.CellRect(col, row);
        int sized = -1;
        if (std::abs(x - r.Left) <= 3) {
            m_dblClickSized = true;
            if (col - 1 >= g.FixedCols())
                sized = col - 1;
        }
        if (sized < 0 && std::abs(r.Right - x) <= 3 && col >= g.FixedCols())
            sized = col;
        if (sized >= 0) {
            m_dblClickSized = true;
            g.AutoSizeCol(g.RealColIndex(sized), 0);
            if (g.OnEndColumnSize)
                g.OnEndColumnSize(&g, sized);
            platform(x, y);
            return;
        }
    }
    if (row >= 0) {
        const int rc = g.RealColIndex(col);
        if ((g.HasButton(rc, row) && Inside(g.GetCellButtonRect(col, row), x, y)) ||
            (g.HasExpand(rc, row) && Inside(g.GetExpandRect(col, row), x, y)))
            return;
        if (g.IsClickableCell(rc, row)) {
            platform(x, y);
            return;
        }
    }
    platform(x, y);
    int c = -1;
    int r = -1;
    g.MouseToCell(x, y, c, r);
    if (g.OnDblClickCell)
        g.OnDblClickCell(&g, r, c);
    if (c >= 0 && r >= 0 &&
        ((r < g.FixedRows() && mouse.FixedRowsEdit() == fceDblClick) ||
         (c < g.FixedCols() && mouse.FixedColsEdit() == fceDblClick))) {
        g.StartFixedEdit(c, r);
        return;
    }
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

// ---- move

void TGridMouse::SizingFeedback(int x, int y)
{
    TExtStringGrid &g = m_grid;
    const platform::TGridState state = g.GridState();
    if (state != platform::gsColSizing && state != platform::gsRowSizing)
        return;
    m_sized = true;
    const bool column = state == platform::gsColSizing;
    int c = m_colClicked;
    int r = m_rowClicked;
    if (column && c == -1) {
        c = g.ColCount() - 1;
        r = 0;
    }
    if (!column && r == -1) {
        r = g.RowCount() - 1;
        c = 0;
    }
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

void TGridMouse::MouseMove(TShiftState shift, int x, int y,
                           const std::function<void(TShiftState, int, int)> &platform)
{
    TExtStringGrid &g = m_grid;
    TMouseActions &mouse = g.MouseActions();
    if (m_buttonDown && mouse.RangeSelectAndEdit() && g.Options().Contains(platform::goEditing) && !g.EditorMode()) {
        platform::TGridOptions o = g.Options();
        o.Exclude(platform::goEditing);
        g.SetOptions(o);
    }
    const TGridRect s0 = g.Selection();
    int col = -1;
    int row = -1;
    g.MouseToCell(x, y, col, row);
    if (col >= 0 && row >= 0 && !g.ComponentState().Contains(platform::csDesigning) && g.HoverRow && g.HoverRowIndex() != row) {
        const int old = g.HoverRowIndex();
        g.SetHoverRowIndex(row);
        g.RepaintRow(row);
        if (old >= 0 && old < g.RowCount())
            g.RepaintRow(old);
    }
    if (g.HoverFixedCells() != hfNone) {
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
    bool scrolledUp = false;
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
    if (!g.ComponentState().Contains(platform::csDesigning) && !m_buttonDown) {
        TMouseSelectMode mode = msNormal;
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
    platform(shift, x, y);
    SizingFeedback(x, y);
    const TGridRect s1 = g.Selection();
    if (s1.Left != s0.Left || s1.Top != s0.Top || s1.Right != s0.Right || s1.Bottom != s0.Bottom)
        g.SelectionChanged(s1.Left, s1.Top, s1.Right, s1.Bottom);
}

void TGridMouse::MouseLeave(const std::function<void()> &platform)
{
    TExtStringGrid &g = m_grid;
    platform();
    g.SetMouseSelectMode(msNormal);
    const TPoint hover = g.HoverFixedCell();
    if (g.HoverFixedCells() != hfNone && (hover.X != -1 || hover.Y != -1)) {
        g.SetHoverFixedCell(TPoint(-1, -1));
        if (hover.X >= 0 && hover.Y >= 0)
            g.RepaintCell(hover.X, hover.Y);
    }
    if (g.HoverRow && g.HoverRowIndex() != -1) {
        const int old = g.HoverRowIndex();
        g.SetHoverRowIndex(-1);
        if (old < g.RowCount())
            g.RepaintRow(old);
    }
}

} // namespace grid
