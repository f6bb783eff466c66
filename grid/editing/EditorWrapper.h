#pragma once
// What every editor the grid hosts over a cell has in common: the named
// steps of its key protocol (claim, cancel, commit, Tab, leave, exit,
// change, key-press relay, mouse caret, cursor walk), run by a wrapper
// control from its own hooks. The differences between the wrappers are
// data: one TWrapperRules row each (WrapperTable()).
//
// The wrapper control supplies its text and caret through IWrapperEdit;
// the steps call the grid's ValidateCell, HideInplaceEdit and
// DoneInplaceEdit, and fire the grid's events.

#include "grid/core/GridTypes.h"

#include "platform/controls/Keys.h"
#include "platform/core/Component.h"

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace grid {

class TEditSession;
class TExtStringGrid;

enum TWrapperKind : std::uint8_t {
    wkCombo,
    wkSpin,
    wkDropDown,
    wkEditBtn,
    wkUnitEditBtn,
    wkCheckBox,
    wkButton,
    wkDatePicker,
    wkDateTimePicker,
};

// Where Cancel takes the text back from, and what follows it.
enum TCancelSource : std::uint8_t { csrNone, csrCurrentCell, csrCellCache, csrRestoreEditCell };
enum TCancelThen : std::uint8_t { ctCloseAndFocus, ctLeave, ctDoneOnly };
// The text a failed commit shows, and its selection.
enum TFailSelection : std::uint8_t { fsAll, fsCaretAtEnd, fsUnchanged };

using TKeyList = std::vector<quint16>;

struct TWrapperRules {
    TWrapperKind Kind;
    // Claimed keys; ClaimsTab: 0 never, 1 when the grid's editors want it,
    // 2 with goTabs only.
    TKeyList Claims;
    std::uint8_t ClaimsTab;
    // Keys KeyDown handles (for the combo: with the list closed and an
    // edit field; ListKeys otherwise).
    TKeyList Handled;
    TKeyList ListKeys;
    TCancelSource CancelFrom;
    TCancelThen CancelThen;
    TKeyList CommitKeys;
    bool FailToNewCellText; // else to CurrentCell
    TFailSelection FailSelection;
    bool RelaysKeyPress;
    bool MouseCaret;
    bool CursorWalk;
    bool ChangeEvent;
};

// One row per wrapper, in TWrapperKind order.
const std::vector<TWrapperRules> &WrapperTable();
const TWrapperRules &WrapperRules(TWrapperKind kind);
bool InKeys(const TKeyList &keys, quint16 key);

// The edit side of a wrapper control.
class IWrapperEdit {
public:
    virtual ~IWrapperEdit() = default;
    virtual QString WrapperText() const = 0;
    virtual void SetWrapperText(const QString &text) = 0;
    virtual void SelectAllText() = 0;
    virtual void CaretToEnd() = 0;
    virtual int CaretPos() const = 0;
    virtual bool HasSelection() const = 0;
    virtual QWidget *WrapperWidget() = 0;
};

// One step of a cursor walk out of an editor: the text is written to the
// cell and validated; a valid one closes the editor and the grid moves as
// the key (Left or Right) would, reopening the editor there with
// CursorWalkAlwaysEdit. False when the text was refused (the editor stays).
bool WalkToNeighbour(TExtStringGrid *grid, const QString &text, quint16 step);

class TEditorWrapper {
public:
    // The wrapper edits the grid's cells through the grid's edit session.
    TEditorWrapper(TExtStringGrid *grid, TEditSession &session, TWrapperKind kind, IWrapperEdit *edit)
        : m_grid(grid), m_session(session), m_rules(&WrapperRules(kind)), m_edit(edit)
    {
    }

    TExtStringGrid *Grid() const { return m_grid; }
    TEditSession &Session() const { return m_session; }
    const TWrapperRules &Rules() const { return *m_rules; }

    bool Claim(quint16 key) const;
    // Escape. The edit is cancelled (the cell as it was before the edit
    // began) and the text comes back from the grid; then close, leave or
    // only end the edit as the wrapper does.
    void Cancel(quint16 &key, platform::TShiftState shift);
    // Enter (Up, Down...): false when the validation refused the text (the
    // key is then 0 and the grid does not advance).
    bool Commit(quint16 &key);
    // Tab, claimed: validated, then the grid moves on (goTabs) or a Tab is
    // posted to it and the edit leaves.
    void Tab(quint16 &key, platform::TShiftState shift);
    // The grid closes the editor and moves as its keys would.
    void Leave(quint16 &key, platform::TShiftState shift);
    void Exit();
    void Change();
    // The grid's OnKeyPress first; Enter, Escape and Tab become #0.
    void KeyPressRelay(QChar &key, platform::TObject *sender);
    // After a click started the edit: whether the caret goes to the
    // character under the mouse (-1: none); the click is used up.
    bool MouseCaret(int charIndexUnderMouse);
    // Left at the start or Right at the end leaves the editor for the
    // neighbouring cell.
    bool CursorWalk(quint16 &key, platform::TShiftState shift);

private:
    TExtStringGrid *m_grid;
    TEditSession &m_session;
    const TWrapperRules *m_rules;
    IWrapperEdit *m_edit;
};

} // namespace grid
