// The string grid's editing members: the editor dispatch, opening,
// applying and closing the editors, the end-of-edit announcement, the
// combo notifications, validation and the selection rule.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/editing/EditCharRules.h"
#include "grid/editing/ExtInplaceEdit.h"
#include "grid/editing/GridCombo.h"

#include "grid/markup/MarkupText.h"

#include "platform/controls/EditBalloon.h"

#include <QApplication>

namespace grid {

using platform::TRect;
using platform::TShiftState;

namespace {

// The two combo kinds share the grid's single TGridCombo; the only difference is the style set in
// ShowCellEditor, drop-down for edComboEdit and drop-down list for edComboList.
bool IsComboKind(TEditorType kind) { return kind == edComboEdit || kind == edComboList; }

// A null graphic counts as not clickable. A clickable graphic keeps the text editor from opening,
// both in CanEditShow and in ShowInplaceEdit.
bool IsClickableGraphic(TCellGraphic *graphic) { return graphic && CellKind(graphic->CellType()).Clickable; }

} // namespace

// Makes one combo that every combo cell reuses. The Vista look needs both the Vista flag and
// common controls 6.
void TExtStringGrid::InitEditing()
{
    m_combo = new TGridCombo(this);
    m_combo->SetIsWinXP(FIsWinXP);
    m_combo->SetIsVista(FIsWinVista && FIsComCtl6);
}

// The cast holds because CreateEditor makes a TExtInplaceEdit. Callers still test for null, since
// the editor may not exist yet.
TExtInplaceEdit *TExtStringGrid::NormalEdit() const { return static_cast<TExtInplaceEdit *>(InplaceEditor()); }

platform::TInplaceEdit *TExtStringGrid::CreateEditor() { return new TExtInplaceEdit(this); }

// Tab belongs to the editor when goTabs is set or when either validation handler is assigned. That
// way Tab leaves the cell through validation.
bool TExtStringGrid::EditorWantsTab() const
{
    return Options().Contains(platform::goTabs) || OnCellValidate || OnCellValidateWide;
}

// Free notification moves from the old component to the new one. A checker that is not a
// TComponent is still handed to the model, but it is not watched.
void TExtStringGrid::SetCellChecker(ICellChecker *checker)
{
    if (m_checkerComponent)
        m_checkerComponent->RemoveFreeNotification(this);
    m_checkerComponent = dynamic_cast<platform::TComponent *>(checker);
    if (m_checkerComponent)
        m_checkerComponent->FreeNotification(this);
    Model().SetCellChecker(checker);
}

// ---- the edit-text hooks

QString TExtStringGrid::GetEditText(int col, int row)
{
    // Sets FNoEditChange, which EditorTextChanged checks, so loading this text is not reported as
    // a change. It is not cleared here.
    FNoEditChange = true;
    const int rc = RealColIndex(col);
    if (TExtInplaceEdit *edit = NormalEdit()) {
        platform::TAlignment align = platform::taLeftJustify;
        TVAlignment vAlign = vtaTop;
        CalcCellAlignment(rc, row, align, vAlign);
        // SetVAlign receives whether the cell is right-justified; it sets the editor's horizontal
        // alignment from that flag.
        edit->SetVAlign(align == platform::taRightJustify);
    }
    // In a merged area every cell edits the text of its base cell.
    const platform::TPoint base = IsBaseCell(rc, row) ? platform::TPoint(rc, row) : BaseCell(rc, row);
    const QString text = Cells(base.X, base.Y);
    // Markup tags are stripped for editing unless FEditWithTags is set.
    return FEditWithTags ? text : MarkupToPlainText(text);
}

// col is a display column. The base cell is found in real columns and then converted back with
// DisplColIndex, because the base grid works in display columns.
void TExtStringGrid::SetEditText(int col, int row, const QString &value)
{
    const int rc = RealColIndex(col);
    const platform::TPoint base = IsBaseCell(rc, row) ? platform::TPoint(rc, row) : BaseCell(rc, row);
    TBaseGrid::SetEditText(Model().DisplColIndex(base.X), base.Y, value);
}

void TExtStringGrid::EditorTextChanged(const QString &text)
{
    // While the editor is being loaded, changes are neither written nor announced.
    if (FNoEditChange)
        return;
    // The cell is updated live only for an open editor that is not edValidChars. OnEditChange
    // fires whether or not the cell was written.
    if (FShowEditProcess && EditMode && EditControl != edValidChars)
        SetEditText(Col(), Row(), text);
    if (OnEditChange)
        OnEditChange(this, Col(), Row(), text);
}

// Asks GetVisualProperties for the cell's brush and font. Only the background colour, text colour
// and font reach the editor; gradient and mirror colours are ignored.
void TExtStringGrid::EditorLook(int col, int row, QWidget *editor)
{
    platform::TGridDrawState state;
    platform::TBrush brush;
    brush.Color = Color();
    platform::TFont font = Font();
    platform::TColor colorTo = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
    platform::TAlignment hAlign = platform::taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = false;
    TCellGradientDirection gradient{};
    GetVisualProperties(col, row, state, false, false, true, brush, colorTo, mirror, mirrorTo, font, hAlign, vAlign,
                        wordWrap, gradient);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, platform::ColorToQColor(brush.Color));
    palette.setColor(QPalette::Text, platform::ColorToQColor(font.Color()));
    editor->setPalette(palette);
    editor->setFont(font.ToQFont());
}

// ---- choosing and showing the editor

void TExtStringGrid::GetCellEditor(int col, int row, TEditorType &editor)
{
    // Without a handler, editor keeps whatever kind the caller passed in.
    if (OnGetEditorType)
        OnGetEditorType(this, col, row, editor);
}

bool TExtStringGrid::HasNoEditor(int col, int row)
{
    // The default editor is the starting kind; the handler may override it.
    TEditorType editor = FDefaultEditor;
    GetCellEditor(col, row, editor);
    return editor == edNone;
}

bool TExtStringGrid::CanEditShow()
{
    // While a special editor is over the cell, the text editor stays away.
    if (FValidating || FSpecialEditor)
        return false;
    // The base grid's answer is the starting point. In design mode it is returned unchanged.
    bool answer = TBaseGrid::CanEditShow();
    if (Designing())
        return answer;
    // The editor kind is asked for the merged area's base cell, not the clicked cell.
    const platform::TPoint base = BaseCell(RealCol(), Row());
    if (answer && !EditMode && IsClickableGraphic(GetCellGraphic(base.X, base.Y)))
        return false;
    if (answer && !EditMode) {
        // The value the edit is compared with is the one the cell holds
        // as the edit starts.
        if (!FEditing)
            StoreOldCellValue(Col(), Row());
        // The cell text is cached here so Escape (KeyDown) can put it back.
        FNoEditChange = true;
        FCellCache = Cells(RealCol(), Row());
        EditControl = FDefaultEditor;
        GetCellEditor(base.X, base.Y, EditControl);
        // An edNone cell never opens an editor, even though the base grid allowed one.
        if (EditControl == edNone)
            return false;
        // Text kinds fall through and return the base answer, so the base grid shows the inplace
        // edit.
        if (IsTextEditorKind(EditControl)) {
            EditMode = true;
            FShowEditProcess = true;
        } else if (IsComboKind(EditControl)) {
            EditMode = true;
            ShowCellEditor(Model().DisplColIndex(base.X), base.Y);
            FEntered = true;
            if (FocusHelper().Enabled())
                ShowFocusWindow();
            return false;
        } else if (EditControl == edDataCheckBox) {
            // Editing state, nothing shown: the cell toggles.
            EditMode = true;
            FEditing = true;
            return false;
        } else {
            // The editors of the other kinds are not part of this grid yet.
            return false;
        }
    }
    // Also reached while EditMode is already on, so the editing flags are refreshed on every
    // positive answer.
    if (answer) {
        FEntered = true;
        FEditing = true;
        if (FocusHelper().Enabled())
            ShowFocusWindow();
    }
    return answer;
}

// col is a display column; rc is its real index, used for the cell's text and properties.
void TExtStringGrid::ShowCellEditor(int col, int row)
{
    FEditing = true;
    FSpecialEditor = true;
    FEditActive = true;
    TRect r = CellRect(col, row);
    if (UseRightToLeftAlignment())
        r.Left += 1;
    const int rc = RealColIndex(col);
    // The minus one leaves the right and bottom grid lines visible. A cell spanning x 100 to 180
    // gives a combo 79 pixels wide.
    const int w = r.Right - r.Left - 1;
    const int h = r.Bottom - r.Top - 1;
    // EditCtrl stays null unless a combo is actually shown. Other kinds leave no control.
    EditCtrl = nullptr;
    FLastValidation = true;
    const QString t = GetEditText(col, row);
    if (IsComboKind(EditControl)) {
        TGridCombo *combo = m_combo;
        EditMode = true;
        combo->SetDropDownCount(ControlLook().DropDownCount());
        // ComboItems is read only after GetEditorProp has run for this cell.
        GetEditorProp(rc, row, nullptr);
        combo->SetStyle(EditControl == edComboEdit ? platform::csDropDown : platform::csDropDownList);
        // The list is cleared and refilled for every cell, because one combo serves all of them.
        combo->SetItems(QStringList());
        for (int i = 0; i < ComboItems().Count(); ++i)
            combo->AddItem(ComboItems().Strings(i), ComboItems().Objects(i));
        bool reset = false;
        if (EditControl == edComboEdit) {
            // An editable combo shows the cell text as is. FComboIdx is used only if the combo
            // then reports no selected item.
            combo->SetText(t);
            if (FComboIdx != -1 && combo->ItemIndex() < 0)
                combo->SetItemIndex(FComboIdx);
        } else {
            // A list combo tries the cell's raw text, then the tag-free text, then item 0, then
            // FComboIdx. Example: items {A, B}, cell "C", FComboIdx -1 gives index 0, and reset is
            // set.
            combo->SetItemIndex(combo->IndexOf(Cells(rc, row)));
            if (FComboIdx == -1 && combo->ItemIndex() < 0)
                combo->SetItemIndex(combo->IndexOf(t));
            if (combo->ItemIndex() < 0 && FComboIdx == -1 && combo->ItemCount() > 0) {
                combo->SetItemIndex(0);
                reset = true;
            } else if (combo->ItemIndex() < 0) {
                combo->SetItemIndex(FComboIdx);
            }
        }
        combo->setGeometry(r.Left, r.Top, w, h);
        combo->SetFieldHeight(h);
        combo->setGeometry(r.Left, r.Top, w, h);
        // The soft look covers glSoft and every look from glQLX to glOffice2007 inclusive, so it
        // depends on the enum order.
        const bool soft = FLook == glSoft || (FLook >= glQLX && FLook <= glOffice2007);
        combo->SetFlat(soft);
        combo->SetEtched(soft);
        if (Navigation().AutoComboDropSize())
            combo->SizeDropDownWidth();
        EditorLook(col, row, combo);
        combo->setEnabled(true);
        combo->show();
        combo->raise();
        combo->setFocus(Qt::OtherFocusReason);
        if (MouseActions().DirectComboDrop() || ControlLook().DropDownAlwaysVisible())
            combo->SetDroppedDown(true);
        // A forced choice of item 0 changed the value without the user picking it, so the change
        // handlers hear of it.
        if (reset) {
            if (OnComboChange)
                OnComboChange(this, rc, row, 0, combo->Item(0));
            if (OnComboObjectChange)
                OnComboObjectChange(this, rc, row, 0, combo->Item(0), combo->ItemObject(0));
        }
        // The character that started the edit (see KeyPress) is passed on to the combo. It is
        // cleared below in every case.
        if (!FStartEditChar.isNull())
            combo->PostChar(FStartEditChar);
        EditCtrl = combo;
    }
    FStartEditChar = QChar();
}

// Closes whatever editor is open. Only a combo's text is written back here; the text editor's
// value reaches the cell through validation.
void TExtStringGrid::ApplyCellEditor(int col, int row)
{
    // A grid being destroyed writes nothing back.
    if (FDestroying)
        return;
    FSpecialEditor = false;
    FBlockKill = true;
    const int rc = RealColIndex(col);
    FStartEditChar = QChar();
    if (IsComboKind(EditControl)) {
        // The combo text is stored only while still in edit mode, so a combo already closed does
        // not overwrite the cell.
        if (EditMode)
            SetCellEditValue(rc, row, m_combo->Text());
        // The grid keeps the focus as the combo goes.
        if (m_combo->hasFocus())
            setFocus(Qt::OtherFocusReason);
        m_combo->hide();
        m_combo->setEnabled(false);
    }
    EditMode = false;
    // FEditActive is set only by ShowCellEditor, so only special editors are announced here.
    if (EditControl != edNormal && FEditActive)
        PostEditDone(rc, row);
    FBlockKill = false;
    FEditActive = false;
    EditCtrl = nullptr;
}

void TExtStringGrid::HideCellEdit() { ApplyCellEditor(Col(), Row()); }

// Scrolls so the current cell is in view before the editor opens. A clickable graphic keeps it
// closed.
void TExtStringGrid::ShowInplaceEdit()
{
    if (IsClickableGraphic(GetCellGraphic(RealCol(), Row())))
        return;
    if (Row() < TopRow())
        SetTopRow(Row());
    if (Col() < LeftCol())
        SetLeftCol(Col());
    ShowEditor();
}

void TExtStringGrid::HideInplaceEdit()
{
    if (!EditMode)
        return;
    // The text editor is hidden first, then any special editor is applied. SelectCell is then
    // re-run on the same cell to set editing on or off again.
    HideEditor();
    ApplyCellEditor(Col(), Row());
    EditMode = false;
    SelectCell(Col(), Row());
}

void TExtStringGrid::DoneInplaceEdit(quint16 key, TShiftState shift)
{
    FEditing = false;
    HideInplaceEdit();
    // VK_LEFT to VK_DOWN are the four arrow keys. Tab and arrows are replayed to the grid's
    // KeyDown so the key still moves the selection once the edit has ended.
    if (key == platform::VK_TAB || (key >= platform::VK_LEFT && key <= platform::VK_DOWN)) {
        const bool alwaysEdit = Navigation().AlwaysEdit();
        // AlwaysEdit is off only while the grid takes the focus, and it is restored before the key
        // is replayed.
        Navigation().SetAlwaysEdit(false);
        setFocus(Qt::OtherFocusReason);
        Navigation().SetAlwaysEdit(alwaysEdit);
        quint16 k = key;
        KeyDown(k, shift);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

// Opens the editor exactly as a typed F2 would.
void TExtStringGrid::ShowCellEdit() { SendKeyDown(platform::VK_F2); }

// OnEditingDone fires at once. OnEditCellDone follows later through a posted message that carries
// col and row in its two parameters.
void TExtStringGrid::PostEditDone(int col, int row)
{
    if (OnEditingDone)
        OnEditingDone(this);
    EditMode = false;
    PostMessage(GridEditDoneEvent(), col, row);
}

void TExtStringGrid::WndProc(platform::TMessage &message)
{
    // The edit-done message is consumed here and never passed to the base grid.
    if (message.Msg == static_cast<unsigned>(GridEditDoneEvent())) {
        if (OnEditCellDone)
            OnEditCellDone(this, static_cast<int>(message.WParam), static_cast<int>(message.LParam));
        // In double-click-only mode, editing is switched off again after each edit.
        if (MouseActions().EditOnDblClickOnly()) {
            HideInplaceEdit();
            EditMode = false;
            DisableEditing();
        }
        return;
    }
    TBaseGrid::WndProc(message);
}

// ---- operations that only fire their event

void TExtStringGrid::ClickSort(int col)
{
    if (OnClickSort)
        OnClickSort(this, col);
}

void TExtStringGrid::CheckBoxClick(int col, int row, bool state)
{
    if (OnCheckBoxClick)
        OnCheckBoxClick(this, col, row, state);
}

void TExtStringGrid::EllipsClick(const QString &text, QString &newText)
{
    // With no handler, newText is just the original text. The handler is given the real column.
    newText = text;
    if (OnEllipsClick)
        OnEllipsClick(this, RealCol(), Row(), newText);
}

void TExtStringGrid::ScrollCell(int col, int row, int position, int min, int max)
{
    if (OnScrollCell)
        OnScrollCell(this, col, row, position, min, max);
}

void TExtStringGrid::StartBlockFocus()
{
    if (OnStartBlockFocus)
        OnStartBlockFocus(this);
}

void TExtStringGrid::EndBlockFocus()
{
    if (OnEndBlockFocus)
        OnEndBlockFocus(this);
}

// ---- keys that start and cancel an edit

void TExtStringGrid::KeyDown(quint16 &key, TShiftState shift)
{
    // On a drop-down cell Alt+Down and F4 open the cell's list, as they do
    // on any drop-down, instead of moving on.
    const bool listKey = (key == platform::VK_DOWN && shift == TShiftState{platform::ssAlt}) ||
                         (key == platform::VK_F4 && shift.IsEmpty());
    // Only an unopened editor on an editable grid is affected. Otherwise the key goes on as usual.
    if (listKey && !EditorMode() && Options().Contains(platform::goEditing)) {
        TEditorType kind = FDefaultEditor;
        const platform::TPoint base = BaseCell(RealCol(), Row());
        GetCellEditor(base.X, base.Y, kind);
        if (IsComboKind(kind)) {
            // The recursive F2 opens the combo through the normal path. The list drops only if the
            // combo really appeared, and the key is consumed either way.
            quint16 open = platform::VK_F2;
            KeyDown(open, {});
            if (FSpecialEditor && m_combo->isVisible())
                m_combo->SetDroppedDown(true);
            key = 0;
            return;
        }
    }
    // The value is recorded before the base grid opens the editor, so validation compares against
    // the cell as it was.
    if ((key == platform::VK_RETURN || key == platform::VK_F2) && !EditorMode())
        StoreOldCellValue(Col(), Row());
    if (key == platform::VK_ESCAPE && EditorMode()) {
        // The cell gets back the text it had when it was entered, silently.
        FEditing = false;
        if (TExtInplaceEdit *edit = NormalEdit()) {
            // FNoEditChange is raised around SetText so restoring the cached text is not reported
            // as a user change.
            FNoEditChange = true;
            edit->SetText(FCellCache);
            FNoEditChange = false;
        }
        RestoreEditCell();
    }
    TBaseGrid::KeyDown(key, shift);
}

void TExtStringGrid::KeyPress(QChar &key)
{
    // A printable character (0x20 or above) that starts an edit is kept only while the base grid
    // handles it, so ShowCellEditor can post it to a combo.
    if (!EditorMode() && key.unicode() >= 0x20)
        FStartEditChar = key;
    TBaseGrid::KeyPress(key);
    FStartEditChar = QChar();
}

// ---- validation

void TExtStringGrid::StoreOldCellValue(int col, int row)
{
    // Records the position, the text read through the real column, and the modified flag.
    // Validation compares against this snapshot, and a refusal restores the flag.
    FOldCol = col;
    FOldRow = row;
    FOldCellText = GridCells(RealColIndex(col), row);
    FOldCellTextWide = FOldCellText;
    FOldModifiedValue = FModified;
}

void TExtStringGrid::RestoreEditCell()
{
    // FCellCache was filled when the cell was entered or selected.
    SetCells(RealCol(), Row(), FCellCache);
    RepaintCell(Col(), Row());
}

// Puts the refused text back, moves back to the edited column if the cursor has moved, and reopens
// the text editor unless a special editor is up.
void TExtStringGrid::ReopenRefusedEdit(int col, int row, const QString &text)
{
    SetCells(col, row, text);
    if (Col() != FOldCol || RealRowIndex(Row()) != row)
        MoveColRow(FOldCol, Row(), true, true);
    FValidating = false;
    FEditing = true;
    if (!FSpecialEditor) {
        EditMode = false;
        ShowInplaceEdit();
    }
    FModified = FOldModifiedValue;
}

bool TExtStringGrid::ValidateCell(const QString &newValue)
{
    // Re-entry and calls with no edit open report valid without doing anything.
    if (!FEditing || FValidating)
        return true;
    FEditing = false;
    FValidating = true;
    bool valid = true;
    const int c = RealColIndex(FOldCol);
    const int r = FOldRow;
    FNewCellText = newValue;
    // The handler runs only for a changed text, or for every edit when FAlwaysValidate is set.
    if (newValue != FOldCellText || FAlwaysValidate) {
        const bool advance = Navigation().AdvanceOnEnter();
        // AdvanceOnEnter is off while the handler runs and is restored afterwards.
        Navigation().SetAdvanceOnEnter(false);
        QString v = newValue;
        ICellChecker *checker = CellChecker();
        // Auto-correction runs before the handler, so the handler sees the corrected text.
        if (checker && checker->AutoCorrect())
            v = checker->Correct(c, r, v);
        if (OnCellValidate)
            OnCellValidate(this, c, r, v, valid);
        // What the cell gets counts, also a handler's change of an
        // unchanged text.
        const bool changed = v != FOldCellText;
        if (changed) {
            FGridModified = true;
            // Row modified marks are kept only when there are fixed columns to show them.
            if (TBaseGrid::FixedCols() > 0) {
                SetRowModified(RealRowIndex(Row()), true);
                if (ShowModified().Enabled())
                    RepaintCell(0, Row());
            }
        }
        if (valid)
            UpdateCellCalc(c, r);
        // Error marking comes after the calculation update, so the undo record and the stored cell
        // both hold the marked text.
        if (checker && checker->AutoMarkError())
            v = checker->MarkError(c, r, v);
        if (valid && UndoRedo())
            UndoRedo()->RegisterChange(c, r, FOldCellText, v);
        FNewCellText = v;
        Navigation().SetAdvanceOnEnter(advance);
        if (valid) {
            // Stored before the listeners hear of it, so they read it.
            SetCells(c, r, v);
            // A merged cell's base cell gets the same value.
            if (!IsBaseCell(c, r)) {
                const platform::TPoint base = BaseCell(c, r);
                SetCells(base.X, base.Y, v);
            }
            if (changed)
                NotifyCellsChanged(TRect(c, r, c, r));
        } else {
            FLastValidation = false;
            // Captured before HideEditor changes the editor state.
            const bool textEditor = !FSpecialEditor && EditMode;
            if (EditorMode())
                HideEditor();
            // The editor reopens with what the cell holds again: the old
            // text, or the handler's correction.
            FNewCellText = v != newValue ? v : FOldCellText;
            ReopenRefusedEdit(c, r, FNewCellText);
            if (!FInvalidEntryTitle.isEmpty() || !FInvalidEntryText.isEmpty()) {
                // The balloon points at the text editor unless a special editor was active.
                QWidget *anchor = textEditor || !FSpecialEditor ? static_cast<QWidget *>(NormalEdit()) : EditCtrl;
                if (anchor && anchor->isVisible())
                    platform::TEditBalloon::Show(anchor, FInvalidEntryTitle, FInvalidEntryText,
                                                 static_cast<platform::TBalloonIcon>(FInvalidEntryIcon));
            }
        }
        FOldCellText = GridCells(c, r);
    }
    StoreOldCellValue(Col(), Row());
    // A refused edit stays open, so the next attempt to leave the cell validates again.
    if (!valid)
        FEditing = true;
    FValidating = false;
    if (valid)
        HideFocusWindow();
    return valid;
}

bool TExtStringGrid::ValidateCellWide(const QString &newValue)
{
    if (!FEditing || FValidating)
        return true;
    FEditing = false;
    FValidating = true;
    bool valid = true;
    const int c = RealColIndex(FOldCol);
    const int r = FOldRow;
    // Same flow as ValidateCell, but without checker, undo, balloon or merged-base writes. The
    // calculation updates before the handler whatever the outcome, and modified is judged on the
    // typed text.
    if (newValue != FOldCellTextWide || FAlwaysValidate) {
        QString v = newValue;
        UpdateCellCalc(c, r);
        if (OnCellValidateWide)
            OnCellValidateWide(this, c, r, v, valid);
        const bool changed = v != FOldCellTextWide;
        if (newValue != FOldCellTextWide) {
            FGridModified = true;
            if (ShowModified().Enabled() && TBaseGrid::FixedCols() > 0) {
                SetRowModified(r, true);
                RepaintCell(0, r);
            }
        }
        if (valid) {
            SetCells(c, r, v);
            if (changed)
                NotifyCellsChanged(TRect(c, r, c, r));
        } else {
            // As with the plain text: the editor reopens on the cell with
            // the handler's correction or the old text.
            if (EditorMode())
                HideEditor();
            ReopenRefusedEdit(c, r, v != newValue ? v : FOldCellTextWide);
        }
        FOldCellTextWide = GridCells(c, r);
    }
    StoreOldCellValue(Col(), Row());
    if (!valid)
        FEditing = true;
    FValidating = false;
    return valid;
}

// ---- the selection rule

bool TExtStringGrid::SelectCell(int col, int row)
{
    // A grid not yet placed in a parent accepts any selection.
    if (!parentWidget() && !isWindow())
        return true;
    if (col < 0 || row < 0)
        return TBaseGrid::SelectCell(col, row);
    const int rc = RealColIndex(col);
    const platform::TGridRect oldSelection = Selection();
    // A merged cell is selected through its base cell.
    if (!IsBaseCell(rc, row) && !Options().Contains(platform::goRangeSelect)) {
        const platform::TPoint base = BaseCell(rc, row);
        MoveColRow(Model().DisplColIndex(base.X), base.Y, true, true);
        RepaintCell(Model().DisplColIndex(base.X), base.Y);
        return false;
    }
    // Column 0 of a node grid is not selectable unless whole rows are selected.
    if (HasNodes() && col == 0 && !Options().Contains(platform::goRowSelect))
        return false;
    if (Model().UseEnabledRows() && Navigation().SkipDisabledRows() && !GetRowEnabled(row))
        return false;
    // Editing is switched on or off per target cell, so that read-only
    // cells and cells without an editor never open one.
    bool canEdit = Options().Contains(platform::goEditing) || FEditDisable;
    CanEditCell(rc, row, canEdit);
    if (MouseActions().DirectEdit()) {
        // EditControl is reset to the default before the target cell's editor kind is checked.
        EditControl = FDefaultEditor;
        if (HasNoEditor(rc, row))
            canEdit = false;
    }
    if (MouseActions().EditOnDblClickOnly())
        canEdit = false;
    const bool moving = col != Col() || row != Row();
    // The cell being left is validated first (its editor's value is in it).
    if (moving && FEditing && !FValidating) {
        // A refused value keeps the cursor on the cell being left.
        const bool valid = ValidateCell(GetCurrentCell());
        if (!valid)
            return false;
    }
    platform::TGridOptions options = Options();
    if (canEdit) {
        FEditDisable = false;
        // goEditing is turned on only when it is off, to avoid needless SetOptions calls.
        if (!options.Contains(platform::goEditing)) {
            FEditChange = true;
            if (!FEditing)
                StoreOldCellValue(col, row);
            if (MouseActions().RangeSelectAndEdit())
                options.Exclude(platform::goRowSelect);
            options.Include(platform::goEditing);
            SetOptions(options);
        }
    } else {
        HideInplaceEdit();
        if (options.Contains(platform::goEditing)) {
            EditMode = false;
            FEditDisable = true;
            FEditChange = true;
            options.Exclude(platform::goEditing);
            SetOptions(options);
        }
    }
    bool allow = true;
    // Note the order: rows come before columns in CellChanging's arguments.
    if (moving)
        CellChanging(Row(), Col(), row, col, allow);
    if (!allow)
        return false;
    const int oldCol = Col();
    const int oldRow = Row();
    const bool answer = TBaseGrid::SelectCell(col, row);
    if (!answer)
        return false;
    // The row indicator leaves the old row for the new one.
    if (!m_rowIndicator.Empty() && TBaseGrid::FixedCols() > 0 && row != oldRow) {
        RepaintCell(0, oldRow);
        RepaintCell(0, row);
    }
    if (FActiveCellShow)
        RepaintActiveHeaders(oldCol, oldRow, col, row);
    // OnRowChanged is held back while loading. It reports the row last reported, not necessarily
    // the previous cursor row.
    if (!LoadingState() && row != FLastReportedRow) {
        const int reported = FLastReportedRow;
        FLastReportedRow = row;
        if (OnRowChanged)
            OnRowChanged(this, reported, row);
    }
    // With cell borders, every row of the old selection is repainted so its border is cleared.
    if (HasCellBorders())
        for (int r = oldSelection.Top; r <= oldSelection.Bottom; ++r)
            RepaintRow(r);
    // The cache now holds the new cell's text, ready for Escape.
    FCellCache = Cells(rc, row);
    return true;
}

void TExtStringGrid::CellChanging(int oldRow, int oldCol, int newRow, int newCol, bool &allow)
{
    // allow passes through the three handlers in order. A later handler sees an earlier one's
    // answer and may change it.
    if (oldRow != newRow && OnRowChanging)
        OnRowChanging(this, oldRow, newRow, allow);
    if (oldCol != newCol && OnColChanging)
        OnColChanging(this, oldCol, newCol, allow);
    if ((oldRow != newRow || oldCol != newCol) && OnCellChanging)
        OnCellChanging(this, oldRow, oldCol, newRow, newCol, allow);
}

// For the old and the new cell, repaints the header cell in the last fixed row above the column
// and in the last fixed column beside the row. With one fixed row, that is row 0.
void TExtStringGrid::RepaintActiveHeaders(int col1, int row1, int col2, int row2)
{
    const int fixedRows = TBaseGrid::FixedRows();
    const int fixedCols = TBaseGrid::FixedCols();
    for (const platform::TPoint cell : {platform::TPoint(col1, row1), platform::TPoint(col2, row2)}) {
        if (fixedRows > 0)
            RepaintCell(cell.X, fixedRows - 1);
        if (fixedCols > 0)
            RepaintCell(fixedCols - 1, cell.Y);
    }
}

} // namespace grid
