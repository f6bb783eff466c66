// Check boxes, tri-state check boxes, radio buttons and radio groups of the
// string grid: adding, reading, setting, toggling (with outline groups and
// undo), the precise hit test.

#include "grid/core/ExtStringGrid.h"

#include "platform/core/SysUtils.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// Maps the grid's vertical text alignment onto the placement a cell graphic uses; vtaBottom falls
// through to vaBottom, as does any value not listed.
TCellVAlign GridPlacement(TVAlignment align)
{
    switch (align) {
    case vtaTop: return vaTop;
    case vtaCenter: return vaCenter;
    case vtaBottom: break;
    }
    return vaBottom;
}

} // namespace

// The graphic behind a check box read or written by row: with hidden rows
// the row is real (a hidden one's graphic is in the hidden store), else it
// is displayed. A cell without properties answers the grid's own graphic
// for the cell (the shared row and virtual check boxes).
TCellGraphic *TExtStringGrid::CheckGraphicAt(int col, int row, int &displayRow)
{
    // displayRow starts out equal to row, so without hidden rows callers repaint at the index they
    // passed.
    displayRow = row;
    // With no hidden rows, real and displayed indices coincide, so the graphic is looked up
    // directly.
    if (NumHiddenRows() == 0)
        return GetCellGraphic(col, row);
    if (IsHiddenRow(row)) {
        // -1 tells the callers that the cell is not on screen, so the setters skip their repaint.
        displayRow = -1;
        if (TCellGraphic *g = Model().AllCellGraphic(col, row))
            return g;
        // A hidden row without a graphic of its own has only the row check
        // box: the graphic shown at this index belongs to another row.
        return col == 0 && MouseActions().HotmailRowSelect() ? GetCellGraphic(col, row) : nullptr;
    }
    // A visible row is looked up at its displayed index, which is where its graphic is kept.
    displayRow = DisplRowIndex(row);
    return GetCellGraphic(col, displayRow);
}

// Starts from the grid-wide text for checked or unchecked and lets GetCheckTrue or GetCheckFalse
// replace it for this cell; data check boxes compare cell text against this result.
QString TExtStringGrid::CheckText(int col, int row, bool checked)
{
    QString text = checked ? CheckTrue() : CheckFalse();
    if (checked)
        GetCheckTrue(col, row, text);
    else
        GetCheckFalse(col, row, text);
    return text;
}

// ---- adding and removing

void TExtStringGrid::AddCheckBox(int col, int row, bool state, bool data)
{
    // The bounds include hidden columns and rows, so a box can be put on a hidden cell as well as
    // a visible one; a negative or larger index raises an exception.
    if (col < 0 || row < 0 || col >= ColCount() + NumHiddenColumns() || row >= RowCount() + NumHiddenRows())
        throw platform::Exception(QStringLiteral("Invalid cell"));
    TCellGraphic *g = CreateCellGraphic(col, row);
    // When no graphic could be made for the cell, nothing is added and no error is reported.
    if (!g)
        return;
    g->SetCheckBox(state, data, true, haBeforeText, GridPlacement(FVAlignment));
    // A data box keeps its state in the cell text. Text that already reads as checked or unchecked
    // is kept and wins over state, and any other text is replaced: with state true, "abc" becomes
    // CheckText(col, row, true).
    if (data) {
        const QString text = Cells(col, row);
        if (text != CheckText(col, row, true) && text != CheckText(col, row, false))
            SetCells(col, row, CheckText(col, row, state));
    }
    RepaintCell(DisplColIndex(col), row);
}

// In the tri-state variant the state is held by the graphic, and the cell text is left as it is.
void TExtStringGrid::AddCheckBox(int col, int row, TCheckBoxState state)
{
    if (col < 0 || row < 0 || col >= ColCount() + NumHiddenColumns() || row >= RowCount() + NumHiddenRows())
        throw platform::Exception(QStringLiteral("Invalid cell"));
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    g->SetCheckBox(state, true, haBeforeText, GridPlacement(FVAlignment));
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::AddRadioButton(int col, int row, bool state)
{
    if (col < 0 || row < 0 || col >= ColCount() + NumHiddenColumns() || row >= RowCount() + NumHiddenRows())
        throw platform::Exception(QStringLiteral("Invalid cell"));
    TCellGraphic *g = CreateCellGraphic(col, row);
    if (!g)
        return;
    // Only this button is set; other checked radio buttons in the column are not cleared here,
    // unlike in DoCheckRadioButton.
    g->SetRadioButton(state, true, haBeforeText, GridPlacement(FVAlignment));
    RepaintCell(DisplColIndex(col), row);
}

void TExtStringGrid::AddCheckBoxColumn(int col, bool defaultState, bool dataCheckBox)
{
    // With CheckAllCheck the fixed rows get boxes too; otherwise the column starts below them.
    const int first = MouseActions().CheckAllCheck() ? 0 : FixedRows();
    for (int r = first; r < RowCount(); ++r) {
        if (IsSummary(r))
            continue;
        // Outline node rows get a tri-state box that starts unchecked, so that DoToggleCheckBox
        // can later set it to grayed when the node's children differ.
        if (IsNode(r))
            AddCheckBox(col, r, cbUnchecked);
        else
            AddCheckBox(col, r, defaultState, dataCheckBox);
    }
}

void TExtStringGrid::AddTriStateCheckBoxColumn(int col, TCheckBoxState state)
{
    const int first = MouseActions().CheckAllCheck() ? 0 : FixedRows();
    // Every row from the first one gets the same state, including node and summary rows.
    for (int r = first; r < RowCount(); ++r)
        AddCheckBox(col, r, state);
}

void TExtStringGrid::RemoveCheckBox(int col, int row)
{
    const TCellType type = GetCellType(col, row);
    // Only the three check box kinds are freed; a radio button or another graphic in the cell is
    // left alone.
    if (type != ctCheckBox && type != ctDataCheckBox && type != ctTriStateCheckBox)
        return;
    // The graphic frees a balloon list it holds; a data box's text stays.
    FreeCellGraphic(col, row);
}

void TExtStringGrid::RemoveCheckBoxColumn(int col)
{
    const int first = MouseActions().CheckAllCheck() ? 0 : FixedRows();
    for (int r = first; r < RowCount(); ++r)
        if (HasCheckBox(col, r))
            RemoveCheckBox(col, r);
}

bool TExtStringGrid::HasCheckBox(int col, int row)
{
    if (col < 0 || row < 0)
        return false;
    // A cell inside a merged range answers for the range's base cell.
    const TPoint base = BaseCell(col, row);
    return IsCheckKind(GetCellType(base.X, base.Y));
}

bool TExtStringGrid::HasDataCheckBox(int col, int row)
{
    if (col < 0 || row < 0)
        return false;
    const TPoint base = BaseCell(col, row);
    const TCheckStore store = CellKind(GetCellType(base.X, base.Y)).Check;
    // Data boxes are the ones whose state lives outside the graphic: in the cell text (ckText) or
    // in the row selection (ckRow).
    return store == ckText || store == ckRow;
}

// ---- reading and setting

bool TExtStringGrid::GetCheckBoxState(int col, int row, TCheckBoxState &state)
{
    if (col < 0 || row < 0)
        return false;
    int displayRow = row;
    const TCellGraphic *g = CheckGraphicAt(col, row, displayRow);
    if (!g)
        return false;
    // CellKind tells where the state is stored, and each branch reads it from that place.
    switch (CellKind(g->CellType()).Check) {
    case ckNone: return false;
    case ckGraphic:
    case ckRow: state = g->CellBoolean() ? cbChecked : cbUnchecked; return true;
    case ckTriState: state = g->CellCheckBoxState(); return true;
    case ckText: {
        // With hidden rows, row is a real index, so the text is read from the store that also
        // holds hidden cells.
        const QString text = NumHiddenRows() > 0 ? AllCells(col, row) : Cells(col, row);
        // Any text other than the checked text reads as unchecked, including an empty cell.
        state = text == CheckText(col, row, true) ? cbChecked : cbUnchecked;
        return true;
    }
    }
    return false;
}

bool TExtStringGrid::GetCheckBoxState(int col, int row, bool &state)
{
    // A tri-state box reads checked exactly when it is cbChecked, with or
    // without hidden rows.
    TCheckBoxState full = cbUnchecked;
    if (!GetCheckBoxState(col, row, full))
        return false;
    state = full == cbChecked;
    return true;
}

bool TExtStringGrid::IsChecked(int col, int row)
{
    bool state = false;
    // A cell without a box reads as unchecked.
    return GetCheckBoxState(col, row, state) && state;
}

bool TExtStringGrid::SetCheckBoxState(int col, int row, bool state)
{
    if (col < 0 || row < 0)
        return false;
    int displayRow = row;
    TCellGraphic *g = CheckGraphicAt(col, row, displayRow);
    if (!g)
        return false;
    // Writes the state where CellKind says it is stored, without calling CheckBoxChange; only
    // ChangeCheckBoxState and the toggles report changes.
    switch (CellKind(g->CellType()).Check) {
    case ckNone: return false;
    case ckGraphic:
        g->SetCellBoolean(state);
        break;
    case ckTriState:
        // A Boolean state on a tri-state box: checked or unchecked.
        g->SetCellCheckBoxState(state ? cbChecked : cbUnchecked);
        break;
    case ckText:
        // Mirrors the read in GetCheckBoxState: with hidden rows the row is real, so the store
        // that includes hidden cells is written.
        if (NumHiddenRows() > 0)
            SetAllCells(col, row, CheckText(col, row, state));
        else
            SetCells(col, row, CheckText(col, row, state));
        break;
    case ckRow:
        SetRowSelect(row, state);
        break;
    }
    // A hidden row (displayRow -1) is not repainted.
    if (displayRow >= 0)
        RepaintCell(DisplColIndex(col), displayRow);
    return true;
}

bool TExtStringGrid::SetCheckBoxState(int col, int row, TCheckBoxState state)
{
    if (col < 0 || row < 0)
        return false;
    int displayRow = row;
    TCellGraphic *g = CheckGraphicAt(col, row, displayRow);
    // Only a tri-state box accepts a three-valued state; every other kind returns false and is
    // left unchanged.
    if (!g || g->CellType() != ctTriStateCheckBox)
        return false;
    g->SetCellCheckBoxState(state);
    if (displayRow >= 0)
        RepaintCell(DisplColIndex(col), displayRow);
    return true;
}

bool TExtStringGrid::ChangeCheckBoxState(int col, int row, bool state)
{
    if (col < 0 || row < 0)
        return false;
    int displayRow = row;
    // Here row is a displayed index; with hidden rows it is converted to a real row before the
    // lookup.
    TCellGraphic *g =
        NumHiddenRows() > 0 ? CheckGraphicAt(col, RealRowIndex(row), displayRow) : CheckGraphicAt(col, row, displayRow);
    if (!g)
        return false;
    bool old = false;
    // Each branch calls CheckBoxChange only when the Boolean state changes, so handlers see only
    // real transitions.
    switch (CellKind(g->CellType()).Check) {
    case ckNone: return false;
    case ckGraphic:
        old = g->CellBoolean();
        if (old != state) {
            g->SetCellBoolean(state);
            CheckBoxChange(col, row, state);
            RepaintCell(DisplColIndex(col), row);
        }
        return true;
    case ckTriState:
        old = g->CellCheckBoxState() == cbChecked;
        // A grayed box is always rewritten and reported, even when state is false, because grayed
        // reads as not checked: a grayed box with state false becomes cbUnchecked and fires the
        // event.
        if (old != state || g->CellCheckBoxState() == cbGrayed) {
            g->SetCellCheckBoxState(state ? cbChecked : cbUnchecked);
            CheckBoxChange(col, row, state);
            RepaintCell(DisplColIndex(col), row);
        }
        return true;
    case ckText: {
        // The text is rewritten even when the state stays the same, which turns any other text
        // into the checked or unchecked text; the event fires only on a change.
        old = Cells(col, row) == CheckText(col, row, true);
        SetCells(col, row, CheckText(col, row, state));
        if (old != state)
            CheckBoxChange(col, row, state);
        return true;
    }
    case ckRow:
        if (GetRowSelect(row) != state) {
            SetRowSelect(row, state);
            CheckBoxChange(col, row, state);
        }
        return true;
    }
    return false;
}

void TExtStringGrid::CheckAll(int col)
{
    // Starts below the fixed rows, so a check-all box in a fixed row is not changed; every box
    // that changes fires CheckBoxChange.
    for (int r = FixedRows(); r < RowCount(); ++r)
        ChangeCheckBoxState(col, r, true);
    if (NumHiddenColumns() > 0)
        RepaintCol(DisplColIndex(col));
}

void TExtStringGrid::UnCheckAll(int col)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        ChangeCheckBoxState(col, r, false);
}

// ---- toggling

bool TExtStringGrid::DoToggleCheckBox(int col, int row, bool fromUser)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g || CellKind(g->CellType()).Check == ckNone)
        return false;
    // The outline group around the row, noted before anything changes.
    const bool autoCheck = m_grouping.AutoCheckGroup();
    bool nodeRow = false;
    int nodeSpan = 0;
    bool contracted = false;
    int parent = -1;
    int parentSpan = 0;
    // Only with AutoCheckGroup is the outline read: a node row notes its span and whether it is
    // contracted, and any other row notes its parent and the parent's span.
    if (autoCheck) {
        nodeRow = IsNode(row);
        if (nodeRow) {
            nodeSpan = GetNodeSpan(row);
            contracted = GetNodeState(row);
        } else {
            parent = GetParentRow(row);
            parentSpan = parent >= 0 ? GetNodeSpan(parent) : 0;
        }
    }
    // A toggle by the user can be vetoed through CanEditCell unless CheckAlwaysActive is set; a
    // toggle made by code is never vetoed.
    if (fromUser && !m_controlLook.CheckAlwaysActive()) {
        bool allowed = true;
        CanEditCell(col, row, allowed);
        if (!allowed)
            return false;
    }
    // The text from before the toggle serves both the ckText branch and the undo record.
    const QString before = Cells(col, row);
    bool state = false;
    switch (CellKind(g->CellType()).Check) {
    case ckNone: return false;
    case ckGraphic:
        g->SetCellBoolean(!g->CellBoolean());
        state = g->CellBoolean();
        break;
    case ckText:
        // Any text other than the checked text counts as unchecked, so the toggle makes it
        // checked.
        state = before != CheckText(col, row, true);
        SetCells(col, row, CheckText(col, row, state));
        break;
    case ckRow: {
        // The row check box's state is the row's selection.
        const int flagRow = MouseActions().RowSelectPersistent() ? RealRowIndex(row) : row;
        state = !GetRowSelect(flagRow);
        SetRowSelect(flagRow, state);
        break;
    }
    case ckTriState: {
        const TCheckBoxState now = g->CellCheckBoxState();
        TCheckBoxState next = cbChecked;
        // Node rows switch only between checked and unchecked; other rows cycle from unchecked to
        // grayed to checked and back to unchecked.
        if (nodeRow)
            next = now == cbChecked ? cbUnchecked : cbChecked;
        else
            next = now == cbUnchecked ? cbGrayed : now == cbChecked ? cbUnchecked : cbChecked;
        g->SetCellCheckBoxState(next);
        // The Boolean passed to CheckBoxChange and to the children is true only when a node row
        // became checked.
        state = nodeRow && next == cbChecked;
        break;
    }
    }
    RepaintCell(DisplColIndex(col), row);
    CheckBoxChange(col, row, state);
    if (autoCheck) {
        if (nodeRow) {
            const int real = RealRowIndex(row);
            // Each child (k from 1 to span-1) takes the node's new Boolean state. A contracted
            // node's children follow its real index directly, e.g. a node at real row 10 with span
            // 4 sets rows 11, 12 and 13; otherwise each displayed row below is converted to a real
            // row.
            for (int k = 1; k < nodeSpan; ++k)
                SetCheckBoxState(col, contracted ? real + k : RealRowIndex(row + k), state);
        } else if (parent >= 0) {
            // A child row sets its parent from all the children: if they are all equal the parent
            // is checked or unchecked, and any difference makes it grayed; the loop stops at the
            // first mismatch.
            bool first = false;
            GetCheckBoxState(col, RealRowIndex(parent + 1), first);
            bool same = true;
            for (int k = 1; k < parentSpan && same; ++k) {
                bool child = false;
                GetCheckBoxState(col, RealRowIndex(parent + k), child);
                same = child == first;
            }
            // The three-valued SetCheckBoxState acts only when the parent has a tri-state box.
            SetCheckBoxState(col, RealRowIndex(parent), same ? (first ? cbChecked : cbUnchecked) : cbGrayed);
        }
    }
    // Undo knows cell texts: a box whose state is its text records the text
    // before and after the toggle.
    if (UndoRedo() && CellKind(g->CellType()).Check == ckText)
        UndoRedo()->RegisterChange(col, row, before, Cells(col, row));
    return true;
}

bool TExtStringGrid::DoCheckRadioButton(int col, int row, bool fromUser)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g || g->CellType() != ctRadioButton)
        return false;
    if (fromUser && !m_controlLook.CheckAlwaysActive()) {
        bool allowed = true;
        CanEditCell(col, row, allowed);
        if (!allowed)
            return false;
    }
    // Clicking a button that is already checked changes nothing and still reports success.
    if (g->CellBoolean())
        return true;
    g->SetCellBoolean(true);
    RepaintCell(DisplColIndex(col), row);
    // Clears every other checked radio button in the same column, fixed rows included, so the
    // column acts as one group; only the cells that change are repainted.
    for (int r = 0; r < RowCount(); ++r) {
        TCellGraphic *other = r == row ? nullptr : GetCellGraphic(col, r);
        if (other && other->CellType() == ctRadioButton && other->CellBoolean()) {
            other->SetCellBoolean(false);
            RepaintCell(DisplColIndex(col), r);
        }
    }
    return true;
}

bool TExtStringGrid::HasRadioButton(int col, int row)
{
    if (col < 0 || row < 0)
        return false;
    const TPoint base = BaseCell(col, row);
    return GetCellType(base.X, base.Y) == ctRadioButton;
}

bool TExtStringGrid::IsRadioButtonChecked(int col, int row)
{
    if (!HasRadioButton(col, row))
        return false;
    const TPoint base = BaseCell(col, row);
    // HasRadioButton found a radio button at the base cell, so a graphic exists there.
    return GetCellGraphic(base.X, base.Y)->CellBoolean();
}

bool TExtStringGrid::SetRadioButtonState(int col, int row, bool state)
{
    if (!HasRadioButton(col, row))
        return false;
    const TPoint base = BaseCell(col, row);
    TCellGraphic *g = GetCellGraphic(base.X, base.Y);
    // Repaints only when the state actually changes; no event fires.
    if (g->CellBoolean() != state) {
        g->SetCellBoolean(state);
        RepaintCell(DisplColIndex(base.X), base.Y);
    }
    return true;
}

void TExtStringGrid::AddRadioButtonColumn(int col)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        AddRadioButton(col, r, false);
}

void TExtStringGrid::RemoveRadioButtonColumn(int col)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (HasRadioButton(col, r))
            RemoveRadioButton(col, r);
}

void TExtStringGrid::SetRadioButtonColumnIndex(int col, int index)
{
    // An index outside the non-fixed rows, such as -1, clears every button in the column.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetRadioButtonState(col, r, r == index);
}

int TExtStringGrid::GetRadioButtonColumnIndex(int col)
{
    // Returns the first checked row, or -1 when no row is checked.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(col, r))
            return r;
    return -1;
}

bool TExtStringGrid::SelectNextRadio(int col, int row, bool fromUser)
{
    TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    // A ctRadio cell holds its choices as a string list stored in the graphic's bitmap slot.
    if (!g || g->CellType() != ctRadio)
        return false;
    if (fromUser && !m_controlLook.RadioAlwaysActive()) {
        bool allowed = true;
        CanEditCell(col, row, allowed);
        if (!allowed)
            return false;
    }
    const auto *items = dynamic_cast<const platform::TStringList *>(g->CellBitmap());
    const int count = items ? items->Count() : 0;
    // A group without a list, or with an empty list, cannot move on.
    if (count == 0)
        return false;
    // A negative stored index means the current item is found by the cell text; text that is not
    // in the list gives -1, so the first item comes next.
    const int current = g->CellIndex() >= 0 ? g->CellIndex() : items->IndexOf(Cells(col, row));
    int next = current + 1;
    // Wraps around: with three items, current 2 gives next 0.
    if (next >= count)
        next = 0;
    // A group below -1 keeps its selection in the text only.
    if (g->CellIndex() >= -1)
        g->SetCellIndex(next);
    g->SetCellVar(next);
    SetCells(col, row, items->Strings(next));
    RepaintCell(DisplColIndex(col), row);
    return true;
}

// ---- hit test and hooks

bool TExtStringGrid::IsInCheckBox(int col, int row, int x, int y)
{
    const TCellGraphic *g = col >= 0 && row >= 0 ? GetCellGraphic(col, row) : nullptr;
    if (!g || !CellKind(g->CellType()).CheckHit)
        return false;
    // Only points of the cell itself: a wide right-aligned text pushes the
    // square past the cell's left edge, and without precision the whole
    // cell counts, not its neighbours.
    const TRect r = TBaseGrid::CellRect(DisplColIndex(col), row);
    if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom)
        return false;
    // Without precise checking, any point inside the cell counts as a hit.
    if (!MouseActions().PreciseCheckBoxCheck())
        return true;
    // The square's top follows the graphic's vertical placement: 2 pixels below the top, 2 pixels
    // above the bottom, or centred.
    const int side = m_controlLook.CheckSize();
    int top = r.Top + 2;
    if (g->CellVAlign() == vaBottom)
        top = r.Bottom - side - 2;
    else if (g->CellVAlign() == vaCenter)
        top = r.Top + (r.Height() - side) / 2;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    // The horizontal position follows the cell's text alignment.
    CalcCellAlignment(col, row, hAlign, vAlign);
    int left = r.Left + 2;
    if (hAlign == platform::taRightJustify) {
        // When right-aligned, the square sits before the text, so it moves left by the text width:
        // with the cell's right edge at 200, side 13 and text 40 wide, left is 145.
        left = r.Right - side - 2;
        const QString text = Cells(col, row);
        if (!text.isEmpty())
            left -= Canvas().TextWidth(text);
    } else if (hAlign == platform::taCenter) {
        // When centred, the square alone is centred and the text is not taken into account.
        left = r.Left + (r.Width() - side) / 2;
    }
    return x >= left && x < left + side && y >= top && y < top + side;
}

void TExtStringGrid::CheckBoxChange(int col, int row, bool state)
{
    // Without a handler the change goes unreported.
    if (OnCheckBoxChange)
        OnCheckBoxChange(this, col, row, state);
}

bool TExtStringGrid::RatingChange(int col, int row, int &newRate)
{
    // Without a handler the rating change is allowed; a handler can veto it or change newRate.
    bool allow = true;
    if (OnRatingChange)
        OnRatingChange(this, col, row, newRate, allow);
    return allow;
}

} // namespace grid
