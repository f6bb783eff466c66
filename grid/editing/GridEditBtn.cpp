/*
 * Implements the two edit-with-button cell editors on top of TEsgEditBtn and TEsgUnitEditBtn. Each
 * one owns a TEditorWrapper tied to the grid's shared TEditSession. Keys the grid acts on are
 * turned into cell work here: leaving keys store and validate the text, Escape cancels the
 * session, and the rest are handed to the grid's DoneInplaceEdit. Every other key goes to the base
 * edit. Typed characters pass a per-kind filter before the base edit sees them, and the button
 * runs the grid's ellipsis action. Losing the focus runs the wrapper's Exit before the base exit.
 */
#include "grid/editing/GridEditBtn.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditBtnRules.h"
#include "grid/editing/EditSession.h"

#include "platform/controls/Beeper.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/InputState.h"

namespace grid {

using namespace platform;

namespace {

bool IsGridKey(quint16 key)
{
    // These are the keys the grid acts on while the editor is open. KeyDown leaves every other key
    // to the base edit's own handling.
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: return true;
    default: return false;
    }
}

// A typed character through the kind's filter: refused ones are dropped,
// some with a beep.
bool FilterChar(TEditorType kind, QChar &ch, const QString &text, int selStart, int selLength)
{
    // EditBtnRules decides per editor kind from the character, the current text, the selection and
    // whether Ctrl is held. cvBeep beeps and then falls through to the drop. A cleared character
    // and a false result tell the caller to skip the base WMChar.
    switch (EditBtnCharVerdict(kind, ch, text, selStart, selLength,
                               InputState().KeyboardShift().Contains(ssCtrl))) {
    case cvAccept: return true;
    case cvBeep: MessageBeep(); [[fallthrough]];
    case cvDrop: ch = QChar(); return false;
    }
    return false;
}

// The button's action: the grid's ellipsis text replaces the edit's,
// all of it selected.
void EllipsisAction(TExtStringGrid *grid, TEsgEditBtn *edit)
{
    // EllipsClick is given the current text twice, once to read and once in text, which it may
    // replace. Whatever text holds afterwards is shown fully selected, so the next keystroke
    // overwrites it.
    QString text = edit->Text();
    grid->EllipsClick(edit->Text(), text);
    edit->SetText(text);
    edit->SelectAll();
    edit->update();
}

} // namespace

// ---- TGridEditBtn

TGridEditBtn::TGridEditBtn(TExtStringGrid *grid, TEditSession &session)
    : TEsgEditBtn(grid), m_wrapper(grid, session, wkEditBtn, this)
{
    // The editor starts hidden, so Change ignores text set before it shows. The button's click is
    // routed to EditBtnClick.
    hide();
    OnClickBtn = [this](TObject *sender) { EditBtnClick(sender); };
}

void TGridEditBtn::EditBtnClick(TObject *sender)
{
    Q_UNUSED(sender)
    TExtStringGrid *grid = Grid();
    EllipsisAction(grid, this);
    // With StopEditAfterClick the editor is hidden right after the action and the focus goes back
    // to the grid.
    if (m_stopEditAfterClick) {
        grid->HideInplaceEdit();
        grid->setFocus(Qt::OtherFocusReason);
    }
}

bool TGridEditBtn::ClaimsKey(quint16 key, TShiftState shift) const
{
    // The wrapper is asked first, so keys it wants are taken even when the base edit would not
    // claim them.
    return m_wrapper.Claim(key) || TEsgEditBtn::ClaimsKey(key, shift);
}

void TGridEditBtn::KeyDown(quint16 &key, TShiftState shift)
{
    TExtStringGrid *grid = Grid();
    // The grid's OnKeyDown sees only non-grid keys here. Grid keys reach the editor's own
    // OnKeyDown further down, and only when Ctrl is not held.
    const bool gridKey = IsGridKey(key);
    if (!gridKey && grid->OnKeyDown)
        grid->OnKeyDown(grid, key, shift);
    // Backspace and Delete switch work mode off, so DoLookup does not complete the text being
    // deleted. The caret at key down is kept for KeyUp's Left test.
    m_workMode = key != VK_BACK && key != VK_DELETE;
    m_selKeyDown = SelStart();
    // Ctrl combinations and non-grid keys are edited normally. Only plain grid keys steer or end
    // the edit.
    if (shift.Contains(ssCtrl) || !gridKey) {
        TEsgEditBtn::KeyDown(key, shift);
        return;
    }
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    const TEditorType kind = grid->CurrentEditor();
    // Leaving keys store the text in the cell and validate it, and the edit then shows NewCellText
    // either way. On refusal the key is zeroed, the text is selected for retyping, and the session
    // gets back the editor kind read before.
    if (key == VK_TAB || key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
        grid->SetCurrentCell(Text());
        const bool valid = grid->ValidateCell(Text());
        SetText(grid->NewCellText());
        if (!valid) {
            SelectAll();
            update();
            key = 0;
            m_wrapper.Session().SetKind(kind);
            return;
        }
    }
    // With EditorWantsTab the wrapper takes the Tab, and the grid's DoneInplaceEdit is skipped.
    if (key == VK_TAB && grid->EditorWantsTab()) {
        m_wrapper.Tab(key, shift);
        return;
    }
    // Escape cancels the session and puts back the grid's cached cell text before the grid ends
    // the edit.
    if (key == VK_ESCAPE) {
        // Nothing of the edit stays.
        m_wrapper.Session().Cancel();
        SetText(grid->CellCache());
    }
    // Paging keys and the leaving keys that passed validation end the edit through the grid.
    grid->DoneInplaceEdit(key, shift);
}

void TGridEditBtn::KeyPress(QChar &key)
{
    TExtStringGrid *grid = Grid();
    if (grid->OnKeyPress)
        grid->OnKeyPress(grid, key);
    // A Tab character is swallowed after the grid's OnKeyPress has seen it, so it never lands in
    // the text.
    if (key == QChar(9)) {
        key = QChar();
        return;
    }
    TEsgEditBtn::KeyPress(key);
}

void TGridEditBtn::WMChar(QChar &ch)
{
    if (!FilterChar(Grid()->CurrentEditor(), ch, Text(), SelStart(), SelLength()))
        return;
    TEsgEditBtn::WMChar(ch);
}

void TGridEditBtn::KeyUp(quint16 &key, TShiftState shift)
{
    TExtStringGrid *grid = Grid();
    if (grid->OnKeyUp)
        grid->OnKeyUp(grid, key, shift);
    const bool modifier = shift.Contains(ssShift) || shift.Contains(ssAlt) || shift.Contains(ssCtrl);
    // Walking needs no modifier and no selection. Right walks only with the caret at or past the
    // end. Left tests the caret saved at key down, because by key up a caret that started at 1
    // also reads 0. The key is zeroed so the base edit does not move the caret as well.
    if (grid->Navigation().CursorWalkEditor() && !modifier && SelLength() == 0) {
        const bool right = key == VK_RIGHT && SelStart() >= Text().size();
        const bool left = key == VK_LEFT && m_selKeyDown == 0;
        if (right || left) {
            const quint16 step = key;
            key = 0;
            WalkToNeighbour(grid, Text(), step);
            return;
        }
    }
    // Enter's key up is kept from the base edit. The lookup still runs after every key up.
    if (key != VK_RETURN)
        TEsgEditBtn::KeyUp(key, shift);
    DoLookup();
}

void TGridEditBtn::DoLookup()
{
    TExtStringGrid *grid = Grid();
    // Completion needs work mode, no selection and the grid's Lookup option. The prefix is the
    // text left of the caret, and the first item that starts with it wins, in list order.
    if (!m_workMode || SelLength() > 0 || !grid->Lookup())
        return;
    const QString typed = Text().left(SelStart());
    if (typed.isEmpty())
        return;
    const Qt::CaseSensitivity cs = grid->LookupCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const TStringList &items = grid->LookupItems();
    for (int i = 0; i < items.Count(); ++i) {
        const QString &item = items.Strings(i);
        if (!item.startsWith(typed, cs))
            continue;
        // The typed part keeps its own case. For example, typing "ap" with the item "Apple" gives
        // "apple", with "ple" selected (start 2, length 3), so the next character replaces the
        // suggestion. At most 255 characters are added.
        const QString text = typed + item.mid(typed.size(), 255);
        SetText(text);
        SetSelStart(static_cast<int>(typed.size()));
        SetSelLength(static_cast<int>(text.size() - typed.size()));
        return;
    }
}

void TGridEditBtn::PasteFromClipboard()
{
    if (!EditorEnabled() || ReadOnly())
        return;
    TExtStringGrid *grid = Grid();
    // A paste is allowed at first only when the clipboard holds text. OnClipboardPaste and then
    // OnClipboardBeforePasteCell may veto it, and the latter also receives the cell and the text.
    bool allow = Clipboard().HasText();
    QString s = Clipboard().AsText();
    if (grid->OnClipboardPaste)
        grid->OnClipboardPaste(this, allow);
    if (allow && grid->OnClipboardBeforePasteCell)
        grid->OnClipboardBeforePasteCell(this, grid->Col(), grid->Row(), s, allow);
    if (!allow)
        return;
    // A copied line brings its line break along; the cell takes the line.
    const qsizetype crlf = s.indexOf(QStringLiteral("\r\n"));
    // Only a break at the very end is removed. "abc\r\n" has its first break at 3, which equals 5
    // - 2, so it becomes "abc". In "a\r\nb\r\n" the first break is at 1, so the text is kept
    // whole.
    if (crlf >= 0 && crlf == s.size() - 2)
        s.chop(2);
    // Pasting over a selection leaves the pasted text selected; otherwise the caret goes after it.
    // The cell is written at once, not at the end of the edit.
    const int start = SelStart();
    const bool selected = SelLength() > 0;
    SetSelText(s);
    if (selected) {
        SetSelStart(start);
        SetSelLength(static_cast<int>(s.size()));
    } else {
        SetSelStart(start + static_cast<int>(s.size()));
    }
    grid->SetCurrentCellText(Text());
}

void TGridEditBtn::DblClick(int x, int y)
{
    // The base double click runs first. OnDblClickCell then receives the row before the column.
    TEsgEditBtn::DblClick(x, y);
    TExtStringGrid *grid = Grid();
    if (grid->OnDblClickCell)
        grid->OnDblClickCell(grid, grid->Row(), grid->Col());
}

void TGridEditBtn::Change()
{
    TEsgEditBtn::Change();
    // A program setting up the hidden editor changes no cell.
    if (!isVisible())
        return;
    // Only changes made while the editor is visible reach the session.
    m_wrapper.Session().TextChanged(Text());
}

void TGridEditBtn::DoExit()
{
    // The wrapper exits before the base edit's own exit handling.
    m_wrapper.Exit();
    TEsgEditBtn::DoExit();
}

// ---- TGridUnitEditBtn

TGridUnitEditBtn::TGridUnitEditBtn(TExtStringGrid *grid, TEditSession &session)
    : TEsgUnitEditBtn(grid), m_wrapper(grid, session, wkUnitEditBtn, this)
{
    hide();
    OnClickBtn = [this](TObject *sender) { EditBtnClick(sender); };
}

void TGridUnitEditBtn::EditBtnClick(TObject *sender)
{
    Q_UNUSED(sender)
    EllipsisAction(Grid(), this);
}

bool TGridUnitEditBtn::ClaimsKey(quint16 key, TShiftState shift) const
{
    return m_wrapper.Claim(key) || TEsgUnitEditBtn::ClaimsKey(key, shift);
}

void TGridUnitEditBtn::KeyDown(quint16 &key, TShiftState shift)
{
    // Non-grid keys go straight to the base edit. Unlike TGridEditBtn, the grid's OnKeyDown is not
    // fired here.
    if (!IsGridKey(key)) {
        TEsgUnitEditBtn::KeyDown(key, shift);
        return;
    }
    TExtStringGrid *grid = Grid();
    if (key == VK_TAB || key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
        // Number and unit are stored and validated as one text, and the edit then reloads from the
        // cell's text. On refusal the key is left unchanged and DoneInplaceEdit is not called.
        grid->SetCurrentCell(TextAndUnit());
        const bool valid = grid->ValidateCell(TextAndUnit());
        SetTextAndUnit(grid->GetCurrentCell());
        // Refused: the cell's text is back, split; the key goes on.
        if (!valid)
            return;
    }
    // With AdvanceOnEnter, Enter closes the editor, gives the focus back and advances from the
    // current cell. The zeroed key is not handled again.
    if (key == VK_RETURN && grid->Navigation().AdvanceOnEnter()) {
        grid->HideInplaceEdit();
        grid->setFocus(Qt::OtherFocusReason);
        key = 0;
        grid->EnterAdvance(grid->Col(), grid->Row(), false, true, true, true);
        return;
    }
    // Tab ends the edit only with goTabs; without it Tab goes to DoneInplaceEdit as an ordinary
    // grid key.
    if (key == VK_TAB && grid->Options().Contains(goTabs)) {
        grid->DoneInplaceEdit(VK_TAB, shift);
        key = 0;
        return;
    }
    // The unit is cleared before the cell's text is put back into the number part.
    if (key == VK_ESCAPE) {
        m_wrapper.Session().Cancel();
        SetUnitID(QString());
        SetText(grid->GetCurrentCell());
    }
    grid->DoneInplaceEdit(key, shift);
}

void TGridUnitEditBtn::WMChar(QChar &ch)
{
    // This is the same per-kind character filter as TGridEditBtn uses.
    if (!FilterChar(Grid()->CurrentEditor(), ch, Text(), SelStart(), SelLength()))
        return;
    TEsgUnitEditBtn::WMChar(ch);
}

void TGridUnitEditBtn::DoExit()
{
    m_wrapper.Exit();
    TEsgUnitEditBtn::DoExit();
}

} // namespace grid
