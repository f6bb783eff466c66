#pragma once
// The drop-down editors of the grid: the pickers of this folder made into
// cell editors. The protocol is written once, in TGridDropDownWrapper over
// the picker class, on the grid's wrapper steps (grid/editing/
// EditorWrapper.h, row wkDropDown); what differs between the nine members
// is data, two rows per editor kind:
//
// - TDropDownMember, the keys: which keys the wrapper claims beyond Tab,
//   which commit, which the wrapper handles with the popup shown and
//   hidden, the text writer (the picker's formatting Text or the raw one),
//   whether a click that started the edit places the caret, and whether
//   the picker's own key-down, key-press and change run (else the plain
//   edit's);
// - TDropDownKind, showing and applying: the steps that load the cell's
//   value (and the few that run before or after the common ones) and the
//   write back.
//
// Showing (ShowDropDownEditor), in this order: edit mode; the header and
// footer appearances copied from the grid's ControlLook; the grid's
// component style; the header and footer button clicks bound to the
// grid's OnDropDownHeaderButtonClick / OnDropDownFooterButtonClick (with
// the current column, row and the button's index); GetEditorProp; placed
// over the cell without a frame; the value loaded; the cell's colours;
// shown; focused; the start character typed; the popup opened with
// MouseActions.DirectComboDrop. Applying writes the row's value while the
// grid is in edit mode and the edit was not cancelled.
//
// Keys (TGridDropDownWrapper::KeyDown): a key the wrapper does not handle
// goes to the picker (Alt+Up and Alt+Down open and close the popup, also
// when the popup hands them on);
// Escape puts the cell's text back and closes; the commit keys validate
// (refused: the text the validation settled on, all selected, the key
// swallowed and no automatic advance); Tab takes the grid's Tab step when
// claimed; with the popup shown the editor closes and the page and arrow
// keys are swallowed; with it hidden End goes to the picker; the others
// leave the cell as the grid's keys would. While the popup is shown its
// keys reach the popup's control, not the wrapper.

#include "grid/dropdown/ExtDropDown.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/CellEditorSteps.h"
#include "grid/editing/EditSession.h"
#include "grid/editing/EditorFactory.h"
#include "grid/editing/EditorWrapper.h"

#include "platform/controls/InputState.h"

#include <QApplication>

namespace grid {

// The cell a drop-down editor is loaded from or written to.
struct TDropDownCell {
    TExtStringGrid &Grid;
    TEditSession &Session;
    int Col = -1; // displayed (-1 when applying)
    int RealCol = -1;
    int Row = -1;
    QString Text; // the cell's edit text (showing)
};

struct TDropDownMember {
    TEditorType Kind;
    TEditorFamily Family;
    // Enter and Escape claimed before the form's dialog keys (Tab: when the
    // grid's editors want it, for every member).
    bool ClaimsEnterEsc;
    TKeyList CommitKeys;
    // The keys the wrapper handles, with the popup shown and hidden (Down
    // with Alt held is the picker's in both).
    TKeyList KeysShown;
    TKeyList KeysHidden;
    // Texts go back through the picker's formatting Text (else as they
    // stand).
    bool FormattingWriter;
    bool MouseCaret;
    // The picker's own key-down, key-press and change run (else those of
    // the plain drop-down edit).
    bool PickerKeyDown;
    bool PickerKeyPress;
    bool PickerChange;
};

using TDropDownStep = void (*)(TExtCustomDropDown &editor, const TDropDownCell &cell);

struct TDropDownKind {
    TEditorType Kind;
    // Before and after GetEditorProp (null: nothing).
    TDropDownStep BeforeEditorProp;
    TDropDownStep AfterEditorProp;
    // The cell's value into the editor.
    TDropDownStep Load;
    // The edit part accepts typing before the editor is shown.
    bool EditorEnabledBeforeShow;
    TDropDownStep AfterFocus;
    // After the popup opened with DirectComboDrop.
    TDropDownStep AfterDrop;
    // The editor's value into the cell (RealCol, Row).
    TDropDownStep Apply;
};

// One row of each per kind, edTrackbarDropDown to edExtGridDropDown.
const std::vector<TDropDownMember> &DropDownMembers();
const std::vector<TDropDownKind> &DropDownKinds();
// The rows of a drop-down kind; the first row for any other kind.
const TDropDownMember &DropDownMember(TEditorType kind);
const TDropDownKind &DropDownKind(TEditorType kind);

// The common steps of showing and applying, with the kind's row.
void ShowDropDownEditor(TExtCustomDropDown &editor, const TDropDownKind &kind, TDropDownCell cell,
                        const platform::TRect &r, int w, int h);
void ApplyDropDownEditor(TExtCustomDropDown &editor, const TDropDownKind &kind, const TDropDownCell &cell);
// The steps most kinds share: the text loaded as it stands, the editor's
// text written back.
void LoadEditorText(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ApplyEditorText(TExtCustomDropDown &editor, const TDropDownCell &cell);

// The wrapper over a picker class. A member derives from it with its kind;
// a member with a step of its own overrides BeforeCommit.
template <class TPicker>
class TGridDropDownWrapper : public TPicker, protected IWrapperEdit, public ICellEditorSteps {
public:
    TGridDropDownWrapper(TExtStringGrid *grid, TEditSession &session, TEditorType kind)
        : TPicker(grid), m_member(&DropDownMember(kind)), m_wrapper(grid, session, wkDropDown, this)
    {
        this->hide();
    }

    // The grid the editor edits (FGrid).
    TExtStringGrid *OwningGrid() const { return m_wrapper.Grid(); }
    const TDropDownMember &Member() const { return *m_member; }
    // Auto-completion allowed for the current keystroke (not after
    // Backspace or Delete).
    bool WorkMode() const { return m_workMode; }

    // ---- ICellEditorSteps
    void ShowOverCell(int col, int row, const platform::TRect &r, int w, int h, const QString &text) override
    {
        TExtStringGrid &grid = *OwningGrid();
        ShowDropDownEditor(*this, DropDownKind(m_member->Kind),
                           TDropDownCell{grid, m_wrapper.Session(), col, grid.RealColIndex(col), row, text}, r, w, h);
    }
    void ApplyToCell(int realCol, int row, bool write) override
    {
        // The popup goes with the editor: kept (its value is the editor's)
        // unless the edit was cancelled.
        if (this->DroppedDown())
            this->HideDropDown(!write);
        if (write)
            ApplyDropDownEditor(*this, DropDownKind(m_member->Kind),
                                TDropDownCell{*OwningGrid(), m_wrapper.Session(), -1, realCol, row, QString()});
    }

    // ---- the picker's entry points the protocol takes over
    void KeyDown(quint16 &key, platform::TShiftState shift) override
    {
        const bool shown = this->DroppedDown();
        bool handled = InKeys(shown ? m_member->KeysShown : m_member->KeysHidden, key);
        // Alt with Up or Down opens and closes the popup. A key the popup
        // hands on comes without Alt: the keyboard says whether it is held.
        const bool alt =
            shift.Contains(platform::ssAlt) || platform::InputState().KeyboardShift().Contains(platform::ssAlt);
        if ((key == platform::VK_DOWN || key == platform::VK_UP) && alt)
            handled = false;
        m_workMode = key != platform::VK_BACK && key != platform::VK_DELETE;
        if (!handled) {
            PickerKeyDown(key, shift);
            return;
        }
        if (key == platform::VK_ESCAPE) {
            m_wrapper.Cancel(key, shift);
            return;
        }
        if (InKeys(m_member->CommitKeys, key)) {
            BeforeCommit(key);
            if (!m_wrapper.Commit(key))
                return;
        }
        if (key == platform::VK_TAB) {
            if (OwningGrid()->EditorWantsTab())
                m_wrapper.Tab(key, shift);
            return;
        }
        if (shown) {
            OwningGrid()->HideInplaceEdit();
            if (key == platform::VK_PRIOR || key == platform::VK_NEXT || key == platform::VK_LEFT ||
                key == platform::VK_UP || key == platform::VK_RIGHT || key == platform::VK_DOWN)
                key = 0;
        } else if (key == platform::VK_END) {
            PickerKeyDown(key, shift);
            return;
        }
        m_wrapper.Leave(key, shift);
        PickerKeyDown(key, shift);
    }

    void KeyPress(QChar &key) override
    {
        m_wrapper.KeyPressRelay(key, this);
        if (m_member->PickerKeyPress)
            TPicker::KeyPress(key);
        else
            TExtCustomDropDown::KeyPress(key);
    }

    void WMSetFocus() override
    {
        TPicker::WMSetFocus();
        if (!m_member->MouseCaret)
            return;
        // After a click that started the edit: the caret under the mouse.
        const platform::TPoint at = platform::InputState().CursorPos();
        const QPoint p = this->mapFromGlobal(QPoint(at.X, at.Y));
        const int index = this->rect().contains(p) ? this->CharFromPos(platform::TPoint(p.x(), p.y())) : -1;
        if (m_wrapper.MouseCaret(index)) {
            this->SetSelStart(index);
            this->SetSelLength(0);
        }
    }

    // Claim: 1 when the wrapper takes Key before the window's dialog keys.
    // The picker's own rule first (Escape while the popup shows), then the
    // member's Enter and Escape, and Tab when the grid's editors want it;
    // the arrows are the edit's.
    int CMWantSpecialKey(quint16 &key, platform::TShiftState shift)
    {
        const quint16 asked = key;
        if (TPicker::CMWantSpecialKey(key, shift) != 0)
            return 1;
        switch (asked) {
        case platform::VK_RETURN:
        case platform::VK_ESCAPE: return m_member->ClaimsEnterEsc ? 1 : 0;
        case platform::VK_TAB: return m_wrapper.Claim(platform::VK_TAB) ? 1 : 0;
        default: return 1;
        }
    }

protected:
    bool WantSpecialKey(quint16 key, platform::TShiftState shift) override
    {
        quint16 asked = key;
        return CMWantSpecialKey(asked, shift) != 0;
    }

    void Change() override
    {
        if (m_member->PickerChange)
            TPicker::Change();
        else
            TExtCustomDropDown::Change();
        m_wrapper.Change();
    }

    void DoExit() override
    {
        // A grid being destroyed frees its editors, and a grid applying the
        // editor takes the focus from it as it hides it: nothing is applied
        // (again).
        if (!OwningGrid()->ComponentState().Contains(platform::csDestroying) && !OwnPopupHasFocus() &&
            !m_wrapper.Session().BlockKill())
            m_wrapper.Exit();
        TPicker::DoExit();
    }

    // Runs before a commit key validates the text (the calculator completes
    // its pending calculation).
    virtual void BeforeCommit(quint16 key) { Q_UNUSED(key) }

    void PickerKeyDown(quint16 &key, platform::TShiftState shift)
    {
        if (m_member->PickerKeyDown)
            TPicker::KeyDown(key, shift);
        else
            TExtCustomDropDown::KeyDown(key, shift);
    }

    TEditorWrapper &Wrapper() { return m_wrapper; }

    // ---- IWrapperEdit
    QString WrapperText() const override { return this->Text(); }
    void SetWrapperText(const QString &text) override
    {
        if (m_member->FormattingWriter)
            this->SetText(text);
        else
            this->SetRawText(text);
    }
    void SelectAllText() override { this->SelectAll(); }
    void CaretToEnd() override { this->SetSelStart(static_cast<int>(this->text().size())); }
    int CaretPos() const override { return this->SelStart(); }
    bool HasSelection() const override { return this->SelLength() > 0; }
    QWidget *WrapperWidget() override { return this; }

private:
    // The focus went into the editor's own popup: the edit goes on.
    bool OwnPopupHasFocus() const
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *popup = this->DropDownForm();
        return focus && popup && (focus == popup || popup->isAncestorOf(focus));
    }

    const TDropDownMember *m_member;
    TEditorWrapper m_wrapper;
    bool m_workMode = true;
};

} // namespace grid
