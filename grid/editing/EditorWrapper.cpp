/*
 * Implements the key protocol shared by the grid's in-place editors. Each TEditorWrapper holds a
 * pointer to one row of the static WrapperTable, chosen by its kind, and every step reads that row
 * to decide which keys it claims, where Cancel takes the text back from and what a refused commit
 * shows. Commit, Tab and the cursor walk write the editor's text into the grid's current cell and
 * let the grid validate it. A refusal puts text back into the editor and sets the key to 0; an
 * accepted value ends the edit through DoneInplaceEdit or HideInplaceEdit. WalkToNeighbour needs
 * only the grid, so it can run without a wrapper.
 */
#include "grid/editing/EditorWrapper.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditSession.h"

#include <QApplication>

namespace grid {

using namespace platform;

namespace {

// The empty key list, used by rows that claim, handle or commit on no keys in that slot.
const TKeyList kNone;

} // namespace

const std::vector<TWrapperRules> &WrapperTable()
{
    // Each row lists the fields in TWrapperRules order: Kind, Claims, ClaimsTab, Handled,
    // ListKeys, CancelFrom, CancelThen, CommitKeys, FailToNewCellText, FailSelection,
    // RelaysKeyPress, MouseCaret, CursorWalk, ChangeEvent. Rows must stay in TWrapperKind order
    // because WrapperRules indexes by the enum value: wkSpin is 1, so it finds the second row. The
    // table is built once, on the first call.
    static const std::vector<TWrapperRules> table = {
        {wkCombo, {VK_RETURN, VK_ESCAPE}, 1,
         {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN},
         {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT}, csrCurrentCell, ctCloseAndFocus,
         {VK_RETURN, VK_UP, VK_DOWN}, true, fsAll, true, true, true, true},
        {wkSpin, {VK_RETURN, VK_ESCAPE}, 2, {VK_TAB, VK_RETURN, VK_ESCAPE}, kNone, csrCellCache, ctLeave,
         {VK_RETURN, VK_TAB}, false, fsCaretAtEnd, false, false, false, true},
        {wkDropDown, kNone, 1, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN}, kNone,
         csrCurrentCell, ctCloseAndFocus, {VK_RETURN, VK_UP, VK_DOWN}, true, fsAll, true, true, false, true},
        {wkEditBtn, {VK_RETURN, VK_ESCAPE}, 1, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN},
         kNone, csrCellCache, ctDoneOnly, {VK_TAB, VK_RETURN, VK_UP, VK_DOWN}, true, fsAll, true, false, true, true},
        {wkUnitEditBtn, {VK_RETURN, VK_ESCAPE}, 2, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN},
         kNone, csrCurrentCell, ctDoneOnly, {VK_TAB, VK_RETURN, VK_UP, VK_DOWN}, false, fsUnchanged, false, false,
         false, false},
        {wkCheckBox, kNone, 0, {VK_RETURN, VK_PRIOR, VK_NEXT, VK_END, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}, kNone,
         csrNone, ctDoneOnly, kNone, false, fsUnchanged, false, false, false, false},
        {wkButton, {VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}, 0, {VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN},
         kNone, csrRestoreEditCell, ctDoneOnly, kNone, false, fsUnchanged, false, false, false, false},
        {wkDatePicker, {VK_RETURN, VK_ESCAPE}, 1, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END}, kNone,
         csrCurrentCell, ctDoneOnly, {VK_RETURN}, true, fsUnchanged, true, false, false, false},
        {wkDateTimePicker, kNone, 0, {VK_TAB, VK_RETURN, VK_ESCAPE}, kNone, csrNone, ctCloseAndFocus, kNone, false,
         fsUnchanged, false, false, false, false},
    };
    return table;
}

// at() throws std::out_of_range for a kind that has no row, instead of reading past the end.
const TWrapperRules &WrapperRules(TWrapperKind kind) { return WrapperTable().at(kind); }

bool InKeys(const TKeyList &keys, quint16 key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

bool TEditorWrapper::Claim(quint16 key) const
{
    // Tab is decided by ClaimsTab alone and never by the Claims list. The spin row (ClaimsTab 2),
    // for example, claims Tab only while the grid has goTabs set.
    if (key == VK_TAB) {
        switch (m_rules->ClaimsTab) {
        case 1: return m_grid->EditorWantsTab();
        case 2: return m_grid->Options().Contains(goTabs);
        default: return false;
        }
    }
    return InKeys(m_rules->Claims, key);
}

void TEditorWrapper::Cancel(quint16 &key, TShiftState shift)
{
    // Nothing of the edit stays, whoever wrote the cell meanwhile.
    if (m_rules->CancelFrom != csrRestoreEditCell)
        m_session.Cancel();
    // Only the button row uses csrRestoreEditCell. It is also the only row that skips the session
    // cancel above; the grid's RestoreEditCell restores the cell instead.
    switch (m_rules->CancelFrom) {
    case csrCurrentCell: m_edit->SetWrapperText(m_grid->GetCurrentCell()); break;
    case csrCellCache: m_edit->SetWrapperText(m_grid->CellCache()); break;
    case csrRestoreEditCell: m_grid->RestoreEditCell(); break;
    case csrNone: break;
    }
    // Combo, drop-down and date-time picker rows close without DoneInplaceEdit. The spin row
    // leaves through Leave, so the grid may move on. The others hand the key to DoneInplaceEdit.
    // In every branch the key is 0 on return.
    switch (m_rules->CancelThen) {
    case ctCloseAndFocus:
        // The value was never committed: nothing to validate.
        m_session.SetEditing(false);
        m_grid->HideInplaceEdit();
        m_grid->setFocus(Qt::OtherFocusReason);
        key = 0;
        break;
    case ctLeave: Leave(key, shift); break;
    case ctDoneOnly:
        m_grid->DoneInplaceEdit(key, shift);
        key = 0;
        break;
    }
}

bool TEditorWrapper::Commit(quint16 &key)
{
    // The text reaches the cell before validation. On a refusal the editor shows NewCellText or
    // the current cell, as FailToNewCellText says, and FNoAutoAdvance stops the grid from moving.
    // For example, the combo shows NewCellText with all text selected, and the spin shows the
    // current cell with the caret at the end.
    m_grid->SetCurrentCell(m_edit->WrapperText());
    if (!m_grid->ValidateCell(m_edit->WrapperText())) {
        m_edit->SetWrapperText(m_rules->FailToNewCellText ? m_grid->NewCellText() : m_grid->GetCurrentCell());
        if (m_rules->FailSelection == fsAll)
            m_edit->SelectAllText();
        else if (m_rules->FailSelection == fsCaretAtEnd)
            m_edit->CaretToEnd();
        m_edit->WrapperWidget()->update();
        key = 0;
        m_grid->FNoAutoAdvance = true;
        return false;
    }
    // On success the editor text is read back from the cell.
    m_edit->SetWrapperText(m_grid->GetCurrentCell());
    return true;
}

void TEditorWrapper::Tab(quint16 &key, TShiftState shift)
{
    m_grid->SetCurrentCell(m_edit->WrapperText());
    // Unlike Commit, a refused Tab always falls back to NewCellText with the caret at the end,
    // whatever the row says, and it leaves FNoAutoAdvance alone.
    if (!m_grid->ValidateCell(m_edit->WrapperText())) {
        m_edit->SetWrapperText(m_grid->NewCellText());
        m_edit->CaretToEnd();
        m_edit->WrapperWidget()->update();
        key = 0;
        return;
    }
    m_edit->SetWrapperText(m_grid->GetCurrentCell());
    if (m_grid->Options().Contains(goTabs)) {
        m_grid->DoneInplaceEdit(VK_TAB, shift);
        key = 0;
        return;
    }
    // Without goTabs the editor is hidden and the focus returned first, so the posted Tab key-down
    // reaches the grid and not the editor.
    m_grid->HideInplaceEdit();
    m_grid->setFocus(Qt::TabFocusReason);
    m_grid->PostKeyDown(VK_TAB, shift);
    key = 0;
}

void TEditorWrapper::Leave(quint16 &key, TShiftState shift)
{
    m_grid->DoneInplaceEdit(key, shift);
    // The editor reopens on the new cell only when both AdvanceOnEnter and AdvanceAutoEdit are on.
    if (m_grid->Navigation().AdvanceOnEnter() && m_grid->Navigation().AdvanceAutoEdit())
        m_grid->ShowInplaceEdit();
    key = 0;
}

void TEditorWrapper::Exit() { m_grid->HideInplaceEdit(); }

void TEditorWrapper::Change()
{
    // No event is fired while the session reports NoEditChange. The event gets the grid's current
    // column and row with the editor's live text.
    if (m_session.NoEditChange() || !m_grid->OnEditChange)
        return;
    m_grid->OnEditChange(m_grid, m_grid->Col(), m_grid->Row(), m_edit->WrapperText());
}

void TEditorWrapper::KeyPressRelay(QChar &key, TObject *sender)
{
    if (m_grid->OnKeyPress)
        m_grid->OnKeyPress(sender, key);
    // The test runs after the handler, so Escape, Enter and Tab are cleared even when a handler
    // produced them from another character.
    if (key == QChar(0x1B) || key == QChar(0x0D) || key == QChar(0x09))
        key = QChar();
}

bool TEditorWrapper::MouseCaret(int charIndexUnderMouse)
{
    // Only the first call after the grid sets LButFlg answers true, and it clears the flag. A
    // negative index answers false and leaves the flag set.
    if (!m_grid->LButFlg || charIndexUnderMouse < 0)
        return false;
    m_grid->LButFlg = false;
    return true;
}

bool TEditorWrapper::CursorWalk(quint16 &key, TShiftState shift)
{
    // A walk needs CursorWalkEditor, no Shift, Alt or Ctrl, and no selection.
    if (!m_grid->Navigation().CursorWalkEditor() || shift.Contains(ssShift) || shift.Contains(ssAlt) ||
        shift.Contains(ssCtrl) || m_edit->HasSelection())
        return false;
    const int len = static_cast<int>(m_edit->WrapperText().size());
    const bool left = key == VK_LEFT && m_edit->CaretPos() == 0;
    // With the text "abc" (length 3), Right walks only with the caret at 3, and Left only with the
    // caret at 0.
    const bool right = key == VK_RIGHT && m_edit->CaretPos() >= len;
    if (!left && !right)
        return false;
    // The arrow is kept before the key is cleared. The method answers true once the key qualifies,
    // whatever WalkToNeighbour returns.
    const quint16 step = key;
    key = 0;
    WalkToNeighbour(m_grid, m_edit->WrapperText(), step);
    return true;
}

bool WalkToNeighbour(TExtStringGrid *grid, const QString &text, quint16 step)
{
    grid->SetCurrentCell(text);
    if (!grid->ValidateCell(text))
        return false;
    // The arrow goes to DoneInplaceEdit with an empty shift state, so the grid moves as a plain
    // Left or Right would.
    grid->DoneInplaceEdit(step, {});
    if (grid->Navigation().CursorWalkAlwaysEdit())
        grid->ShowInplaceEdit();
    return true;
}

} // namespace grid
