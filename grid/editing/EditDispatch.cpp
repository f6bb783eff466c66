/*
 * Connects the grid to its cell editors. It picks an editor for each cell's kind through an editor
 * factory, shows it over the cell, writes its value back, and routes keys and cell selection
 * through the edit session. The dispatch holds the grid, the factory, one combo made up front, a
 * lazily made editor per other family, and m_session, which is built on the dispatch and reaches
 * the grid through the forwarding methods at the end. CanEditShow runs as a cell is entered and
 * either lets the platform's text editor show or has a special editor placed. ApplyCellEditor
 * later writes that editor's value back and hides it.
 */
#include "grid/editing/EditDispatch.h"

#include "grid/core/CellKinds.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditCharRules.h"
#include "grid/editing/ExtInplaceEdit.h"
#include "grid/editing/GridCombo.h"

#include "grid/markup/MarkupText.h"

#include "platform/controls/EditBalloon.h"

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::TShiftState;

namespace {

// Both combo kinds share the one combo; ShowCombo sets its style from the kind.
bool IsComboKind(TEditorType kind) { return kind == edComboEdit || kind == edComboList; }

// A cell whose graphic kind is clickable takes clicks itself, so CanEditShow and ShowInplaceEdit
// open no editor on it.
bool IsClickableGraphic(TCellGraphic *graphic) { return graphic && CellKind(graphic->CellType()).Clickable; }

} // namespace

std::unique_ptr<IGridEditing> MakeGridEditDispatch(TExtStringGrid &grid)
{
    return std::make_unique<TGridEditDispatch>(grid, TEditorFactory::Standard());
}

TGridEditDispatch::TGridEditDispatch(TExtStringGrid &grid, const TEditorFactory &factory)
    : m_grid(grid), m_factory(factory), m_session(*this)
{
    // The combo is made with the grid, hidden; the other special editors
    // on first use.
    if (m_factory.Family(edComboList) == efCombo)
        m_combo = dynamic_cast<TGridCombo *>(m_factory.Create(edComboList, grid, m_session));
    // The cast leaves m_combo null when the factory makes no TGridCombo. CanEditShow then refuses
    // the combo kinds, and ShowCellEditor places nothing for them.
    if (m_combo) {
        m_combo->SetIsWinXP(grid.IsWinXP());
        m_combo->SetIsVista(grid.IsVistaLook());
    }
}

// When the grid has already run GridDestroying, the QPointer slots read null and nothing is
// deleted twice.
TGridEditDispatch::~TGridEditDispatch() { GridDestroying(); }

void TGridEditDispatch::GridDestroying()
{
    // Set before the deletions, so Editor makes no new editor and ApplyCellEditor returns at once
    // while the editors go.
    m_destroying = true;
    delete m_combo.data();
    for (QPointer<QWidget> &editor : m_editors)
        delete editor.data();
}

// Returns the family's editor, making it on first request when Make is set and the grid is not
// being destroyed. The text family has none here, because the platform's in-place editor serves
// it.
QWidget *TGridEditDispatch::Editor(TEditorFamily family, bool make)
{
    if (family == efCombo)
        return m_combo;
    if (family == efNone || family == efText || family >= efFamilyCount)
        return nullptr;
    // A reference to the slot, so a created editor stays in m_editors for later calls.
    QPointer<QWidget> &slot = m_editors[family];
    if (!slot && make && !m_destroying) {
        slot = m_factory.CreateFamily(family, m_grid, m_session);
        // A spin editor loads its column settings only once, when it is made.
        if (family == efSpin)
            LoadColumnSpin(slot);
    }
    return slot;
}

TExtInplaceEdit *TGridEditDispatch::NormalEdit() const
{
    // Null when the platform editor is not a TExtInplaceEdit, as with the plain editor that
    // CreateEditor falls back to.
    return dynamic_cast<TExtInplaceEdit *>(m_grid.InplaceEditor());
}

TGridCombo *TGridEditDispatch::Combo() const { return m_combo; }

bool TGridEditDispatch::SpecialEditorShown() const
{
    // Outside edit mode, a visible editor does not count as shown.
    if (!m_session.EditMode())
        return false;
    if (m_combo && !m_combo->isHidden())
        return true;
    for (const QPointer<QWidget> &editor : m_editors)
        if (editor && !editor->isHidden())
            return true;
    return false;
}

bool TGridEditDispatch::BlockKill() const { return m_session.BlockKill(); }

bool TGridEditDispatch::Designing() const { return m_grid.ComponentState().Contains(platform::csDesigning); }

// ---- the edit-text hooks

platform::TInplaceEdit *TGridEditDispatch::CreateEditor()
{
    // The factory's text editor is used when it is a platform TInplaceEdit; otherwise a plain one
    // is made with the grid as parent.
    if (m_factory.Family(edNormal) == efText)
        if (auto *edit = dynamic_cast<platform::TInplaceEdit *>(m_factory.Create(edNormal, m_grid, m_session)))
            return edit;
    return new platform::TInplaceEdit(&m_grid);
}

QString TGridEditDispatch::GetEditText(int col, int row)
{
    m_session.SetNoEditChange(true);
    const int rc = m_grid.RealColIndex(col);
    if (TExtInplaceEdit *edit = NormalEdit()) {
        platform::TAlignment align = platform::taLeftJustify;
        TVAlignment vAlign = vtaTop;
        // Only the horizontal alignment is passed on: SetVAlign gets whether the cell is
        // right-justified.
        m_grid.CalcCellAlignment(rc, row, align, vAlign);
        edit->SetVAlign(align == platform::taRightJustify);
    }
    // A merged cell edits its base cell's text.
    const TPoint base = m_grid.IsBaseCell(rc, row) ? TPoint(rc, row) : m_grid.BaseCell(rc, row);
    const QString text = m_grid.Cells(base.X, base.Y);
    // Without EditWithTags, the editor gets the cell's markup reduced to plain text.
    return m_grid.EditWithTags() ? text : MarkupToPlainText(text);
}

void TGridEditDispatch::SetEditText(int col, int row, const QString &value)
{
    // The platform editor closed with its text: into the cell the user
    // sees, by its real column.
    m_session.Apply(m_grid.RealColIndex(col), row, value);
}

// ---- choosing and showing the editor

bool TGridEditDispatch::CanEditShow(const std::function<bool()> &platform)
{
    // While a special editor is over the cell, the text editor stays away.
    if (m_session.Validating() || m_session.SpecialEditor())
        return false;
    // The platform's own answer is asked only after the session checks pass; at design time it
    // stands unchanged.
    const bool answer = platform();
    if (Designing())
        return answer;
    const TPoint base = m_grid.BaseCell(m_grid.RealCol(), m_grid.Row());
    const bool editMode = m_session.EditMode();
    if (answer && !editMode && IsClickableGraphic(m_grid.GetCellGraphic(base.X, base.Y)))
        return false;
    // Paths below: a text kind served by the text family begins the session and falls through to
    // return the platform's answer, so the platform shows its editor. Combo, custom and special
    // kinds show their own editor through ShowCellEditor and return false, so the platform editor
    // stays hidden.
    if (answer && !editMode) {
        // The value the edit is compared with is the one the cell holds
        // as the edit starts.
        if (!m_session.Editing())
            m_grid.StoreOldCellValue(m_grid.Col(), m_grid.Row());
        m_session.SetNoEditChange(true);
        // The text cached here is what RestoreEditCell and Escape put back.
        m_session.SetCellCache(m_grid.Cells(m_grid.RealCol(), m_grid.Row()));
        TEditorType kind = m_grid.DefaultEditor();
        // GetCellEditor may change the default kind for this cell; edNone refuses the edit.
        m_grid.GetCellEditor(base.X, base.Y, kind);
        m_session.SetKind(kind);
        if (kind == edNone)
            return false;
        const TEditorFamily family = m_factory.Family(kind);
        if (IsTextEditorKind(kind) && family == efText) {
            m_session.SetEditMode(true);
            m_session.SetShowEditProcess(true);
            m_session.Begin();
        } else if (IsComboKind(kind) && family == efCombo && m_combo) {
            m_session.SetEditMode(true);
            m_session.Begin();
            m_grid.ShowCellEditor(m_grid.Model().DisplColIndex(base.X), base.Y);
            m_session.SetEntered(true);
            if (m_grid.FocusHelper().Enabled())
                m_grid.ShowFocusWindow();
            return false;
        } else if ((kind == edCustom && m_grid.EditLink()) ||
                   (family != efNone && family != efText && family != efCombo && Editor(family))) {
            // edCustom needs an edit link. A special family needs an editor that Editor can make,
            // and Editor makes it here on first use.
            m_session.SetEditMode(true);
            m_session.Begin();
            m_grid.ShowCellEditor(m_grid.Model().DisplColIndex(base.X), base.Y);
            m_session.SetEntered(true);
            if (m_grid.FocusHelper().Enabled())
                m_grid.ShowFocusWindow();
            return false;
        } else if (kind == edDataCheckBox) {
            // Editing state, nothing shown: the cell toggles.
            m_session.SetEditMode(true);
            m_session.SetEditing(true);
            return false;
        } else {
            // No editor serves the kind (yet): it is refused.
            return false;
        }
    }
    // Reached with edit mode already on, or after a text kind began: the edit is marked entered
    // and running.
    if (answer) {
        m_session.SetEntered(true);
        m_session.SetEditing(true);
        if (m_grid.FocusHelper().Enabled())
            m_grid.ShowFocusWindow();
    }
    return answer;
}

// Places the special editor for the session's kind over the cell. A text kind gets nothing here,
// because no branch below serves it.
void TGridEditDispatch::ShowCellEditor(int col, int row)
{
    m_session.SetEditing(true);
    m_session.SetSpecialEditor(true);
    m_session.SetEditActive(true);
    TRect r = m_grid.CellRect(col, row);
    if (m_grid.UseRightToLeftAlignment())
        r.Left += 1;
    // The editor is one pixel narrower and shorter than the cell rectangle: Left 100 and Right 180
    // give w 79.
    const int w = r.Right - r.Left - 1;
    const int h = r.Bottom - r.Top - 1;
    // Stays null until the chosen editor sets itself as the edit control.
    m_session.SetEditCtrl(nullptr);
    // A link's refusal stays known until the link has handled it.
    if (m_session.Kind() != edCustom)
        m_session.SetLastValidation(true);
    const QString t = GetEditText(col, row);
    const TEditorFamily family = m_factory.Family(m_session.Kind());
    if (IsComboKind(m_session.Kind()) && m_combo)
        ShowCombo(col, row, r, w, h, t);
    else if (m_session.Kind() == edCustom)
        ShowLink(col, row, r, t);
    else if (family != efNone && family != efText && family != efCombo)
        ShowSpecial(family, col, row, r, w, h, t);
    // Cleared once the editor is shown, so the character that started this edit reaches no later
    // one.
    m_session.SetStartEditChar(QChar());
}

void TGridEditDispatch::ShowCombo(int col, int row, const TRect &r, int w, int h, const QString &t)
{
    TGridCombo *combo = m_combo;
    const int rc = m_grid.RealColIndex(col);
    const TEditorType kind = m_session.Kind();
    // The tests below read -1 as no forced index.
    const int forced = m_grid.ComboSelection();
    m_session.SetEditMode(true);
    combo->SetDropDownCount(m_grid.ControlLook().DropDownCount());
    // Called with no editor before ComboItems is read.
    m_grid.GetEditorProp(rc, row, nullptr);
    combo->SetStyle(kind == edComboEdit ? platform::csDropDown : platform::csDropDownList);
    // The list is cleared and refilled, objects included, on every show, so no previous cell's
    // items remain.
    combo->SetItems(QStringList());
    const platform::TStringList &items = m_grid.ComboItems();
    for (int i = 0; i < items.Count(); ++i)
        combo->AddItem(items.Strings(i), items.Objects(i));
    bool reset = false;
    if (kind == edComboEdit) {
        combo->SetText(t);
        // The edit kind keeps its free text; the forced index applies only when that text matches
        // no item.
        if (forced != -1 && combo->ItemIndex() < 0)
            combo->SetItemIndex(forced);
        combo->SetMaxLength(m_grid.MaxComboLength());
    } else {
        // Example for the list kind: items "A" and "B", cell text "C", no forced index. Neither
        // the cell text nor the edit text matches, so item 0 is selected and reset set, which
        // fires the change events once the combo shows.
        combo->SetItemIndex(combo->IndexOf(m_grid.Cells(rc, row)));
        if (forced == -1 && combo->ItemIndex() < 0)
            combo->SetItemIndex(combo->IndexOf(t));
        if (combo->ItemIndex() < 0 && forced == -1 && combo->ItemCount() > 0) {
            combo->SetItemIndex(0);
            reset = true;
        } else if (combo->ItemIndex() < 0) {
            combo->SetItemIndex(forced);
        }
    }
    combo->setGeometry(r.Left, r.Top, w, h);
    // The geometry is set again after SetFieldHeight, so the final size is w by h.
    combo->SetFieldHeight(h);
    combo->setGeometry(r.Left, r.Top, w, h);
    const TGridLook look = m_grid.Look();
    // The soft looks are glSoft plus the range glQLX to glOffice2007, in the enum's order.
    const bool soft = look == glSoft || (look >= glQLX && look <= glOffice2007);
    combo->SetFlat(soft);
    combo->SetEtched(soft);
    if (m_grid.Navigation().AutoComboDropSize())
        combo->SizeDropDownWidth();
    m_grid.EditorLook(col, row, combo);
    combo->setEnabled(true);
    combo->show();
    combo->raise();
    combo->setFocus(Qt::OtherFocusReason);
    if (m_grid.MouseActions().DirectComboDrop() || m_grid.ControlLook().DropDownAlwaysVisible())
        combo->SetDroppedDown(true);
    if (reset) {
        if (m_grid.OnComboChange)
            m_grid.OnComboChange(&m_grid, rc, row, 0, combo->Item(0));
        if (m_grid.OnComboObjectChange)
            m_grid.OnComboObjectChange(&m_grid, rc, row, 0, combo->Item(0), combo->ItemObject(0));
    }
    const QChar start = m_session.StartEditChar();
    // The character that started the edit is posted to the combo so that it is not lost.
    if (!start.isNull())
        combo->PostChar(start);
    m_session.SetEditCtrl(combo);
}

// Writes a special editor's value back into its cell by real column and hides the editor. The text
// editor's value comes through SetEditText instead.
void TGridEditDispatch::ApplyCellEditor(int col, int row)
{
    if (m_destroying)
        return;
    m_session.SetSpecialEditor(false);
    // BlockKill is held while the editor is applied and released at the end.
    m_session.SetBlockKill(true);
    const int rc = m_grid.RealColIndex(col);
    m_session.SetStartEditChar(QChar());
    if (IsComboKind(m_session.Kind()) && m_combo) {
        // A cancelled edit has put the cell back already.
        if (m_session.EditMode() && !m_session.Cancelled())
            m_grid.SetCellEditValue(rc, row, m_combo->Text());
        // The grid keeps the focus as the combo goes.
        if (m_combo->hasFocus())
            m_grid.setFocus(Qt::OtherFocusReason);
        m_combo->hide();
        m_combo->setEnabled(false);
    } else if (m_session.Kind() == edCustom) {
        ApplyLink(rc, row);
    } else {
        const TEditorFamily family = m_factory.Family(m_session.Kind());
        if (family != efNone && family != efText && family != efCombo)
            ApplySpecial(family, rc, row);
    }
    m_session.SetEditMode(false);
    // The done notice goes out only for non-normal kinds whose editor ShowCellEditor made active.
    if (m_session.Kind() != edNormal && m_session.EditActive())
        m_grid.PostEditDone(rc, row);
    m_session.SetBlockKill(false);
    m_session.SetEditActive(false);
    m_session.SetEditCtrl(nullptr);
}

void TGridEditDispatch::ShowInplaceEdit()
{
    // The view scrolls only back: a current cell above the top row, or left of the left column,
    // becomes the first one shown.
    if (IsClickableGraphic(m_grid.GetCellGraphic(m_grid.RealCol(), m_grid.Row())))
        return;
    if (m_grid.Row() < m_grid.TopRow())
        m_grid.SetTopRow(m_grid.Row());
    if (m_grid.Col() < m_grid.LeftCol())
        m_grid.SetLeftCol(m_grid.Col());
    m_grid.ShowEditor();
}

void TGridEditDispatch::HideInplaceEdit()
{
    if (!m_session.EditMode())
        return;
    // The platform editor is hidden first; any special editor is then applied through the grid.
    m_grid.HideEditor();
    m_grid.ApplyCellEditor(m_grid.Col(), m_grid.Row());
    m_session.SetEditMode(false);
    m_grid.Select();
}

void TGridEditDispatch::DoneInplaceEdit(quint16 key, TShiftState shift)
{
    m_session.SetEditing(false);
    m_grid.HideInplaceEdit();
    // A Down arrow on the last normal row appends a row, when AppendOnArrowDown is set, before the
    // key moves on.
    if (key == platform::VK_DOWN && m_grid.Navigation().AppendOnArrowDown() && m_grid.IsOnLastNormalRow())
        m_keys.AutoAppendRow();
    if (key == platform::VK_RETURN) {
        m_grid.setFocus(Qt::OtherFocusReason);
        // Enter advances from the current cell; the fifth argument is false while Shift is held.
        m_keys.EnterAdvance(m_grid.Col(), m_grid.Row(), false, true, !shift.Contains(platform::ssShift), true);
        return;
    }
    // The arrow codes run left, up, right, down in a row, so this range covers all four.
    if (key == platform::VK_TAB || (key >= platform::VK_LEFT && key <= platform::VK_DOWN)) {
        TNavigation &navigation = m_grid.Navigation();
        const bool alwaysEdit = navigation.AlwaysEdit();
        // AlwaysEdit is off while the grid takes focus and is restored afterwards, so the focus
        // change itself opens no editor. The key is then replayed to the grid, which moves.
        navigation.SetAlwaysEdit(false);
        m_grid.setFocus(Qt::OtherFocusReason);
        navigation.SetAlwaysEdit(alwaysEdit);
        quint16 k = key;
        m_grid.GridKeyDown(k, shift);
    } else {
        m_grid.setFocus(Qt::OtherFocusReason);
    }
}

void TGridEditDispatch::EndEdit()
{
    // A running validation finishes its edit itself (its handler may be
    // what moves the rows); with no edit there is nothing to end.
    if (m_session.Validating() || (!m_session.Editing() && !m_session.EditMode()))
        return;
    // The editor's value into its cell, then validated there, as when the
    // cell is left. A refused value leaves the cell with its old text (or
    // the handler's correction) and opens the editor again: it closes.
    HideInplaceEdit();
    if (m_session.Editing() && !m_grid.ValidateCell(m_grid.GetCurrentCell()))
        HideInplaceEdit();
    // The edit flags clear whether or not validation passed.
    m_session.SetEditing(false);
    m_session.SetEditMode(false);
}

void TGridEditDispatch::RestoreEditCell()
{
    // An edit in progress is undone whole; otherwise the cell gets back
    // the text it had when it was entered.
    if (m_session.Begun()) {
        m_session.Cancel();
        return;
    }
    // The cell is written by its real column and repainted by its displayed column.
    m_grid.SetCells(m_grid.RealCol(), m_grid.Row(), m_session.CellCache());
    m_grid.RepaintCell(m_grid.Col(), m_grid.Row());
}

// ---- keys that start and cancel an edit

void TGridEditDispatch::KeyDown(quint16 &key, TShiftState shift)
{
    // On a drop-down cell Alt+Down and F4 open the cell's list, as they do
    // on any drop-down, instead of moving on.
    const bool listKey = (key == platform::VK_DOWN && shift == TShiftState{platform::ssAlt}) ||
                         (key == platform::VK_F4 && shift.IsEmpty());
    // The list keys act only on a grid that allows editing and has no editor open. Example:
    // Alt+Down on an edComboList cell opens the editor with F2 and drops its list.
    if (listKey && !m_grid.EditorMode() && m_grid.Options().Contains(platform::goEditing)) {
        TEditorType kind = m_grid.DefaultEditor();
        const TPoint base = m_grid.BaseCell(m_grid.RealCol(), m_grid.Row());
        m_grid.GetCellEditor(base.X, base.Y, kind);
        if (IsComboKind(kind)) {
            quint16 open = platform::VK_F2;
            m_grid.GridKeyDown(open, {});
            if (m_session.SpecialEditor() && m_combo && m_combo->isVisible())
                m_combo->SetDroppedDown(true);
            // Zeroing the key keeps the grid from also acting on it.
            key = 0;
            return;
        }
    }
    // Enter and F2 open the editor, so the cell's value is stored before it can change.
    if ((key == platform::VK_RETURN || key == platform::VK_F2) && !m_grid.EditorMode())
        m_grid.StoreOldCellValue(m_grid.Col(), m_grid.Row());
    if (key == platform::VK_ESCAPE && m_grid.EditorMode()) {
        // Nothing of the edit stays: the cell, its row's flag and the undo
        // history go back to what they were; the platform then closes the
        // editor without writing.
        m_grid.RestoreEditCell();
        m_session.SetEditing(false);
        if (TExtInplaceEdit *edit = NormalEdit()) {
            // The editor gets the cached text back, with NoEditChange set only around that write.
            m_session.SetNoEditChange(true);
            edit->SetText(m_session.CellCache());
            m_session.SetNoEditChange(false);
        }
    }
}

void TGridEditDispatch::KeyPress(QChar &key, const std::function<void(QChar &)> &platform)
{
    // The key handler gets the character first and consumes it when it returns true.
    if (m_keys.KeyPress(key))
        return;
    // A printable character typed outside editor mode is kept as the start character, so a special
    // editor shown during the platform's handling receives it. It is cleared afterwards.
    if (!m_grid.EditorMode() && key.unicode() >= 0x20)
        m_session.SetStartEditChar(key);
    platform(key);
    m_session.SetStartEditChar(QChar());
}

// ---- the selection rule

bool TGridEditDispatch::SelectCell(int col, int row, const std::function<bool(int, int)> &platform)
{
    // A grid that has no parent and is not a window accepts any selection unchecked.
    if (!m_grid.parentWidget() && !m_grid.isWindow())
        return true;
    // Negative coordinates go straight to the platform.
    if (col < 0 || row < 0)
        return platform(col, row);
    const int rc = m_grid.RealColIndex(col);
    const platform::TGridRect oldSelection = m_grid.Selection();
    // A merged cell is selected through its base cell.
    if (!m_grid.IsBaseCell(rc, row) && !m_grid.Options().Contains(platform::goRangeSelect)) {
        const TPoint base = m_grid.BaseCell(rc, row);
        const int displayed = m_grid.Model().DisplColIndex(base.X);
        // The current cell moves to the base cell instead, and this request is refused.
        m_grid.MoveColRow(displayed, base.Y, true, true);
        m_grid.RepaintCell(displayed, base.Y);
        return false;
    }
    // With nodes, column 0 cannot be selected unless whole rows are selected.
    if (m_grid.HasNodes() && col == 0 && !m_grid.Options().Contains(platform::goRowSelect))
        return false;
    if (m_grid.Model().UseEnabledRows() && m_grid.Navigation().SkipDisabledRows() && !m_grid.GetRowEnabled(row))
        return false;
    // Editing is switched on or off per target cell, so that read-only
    // cells and cells without an editor never open one.
    bool canEdit = m_grid.Options().Contains(platform::goEditing) || m_grid.EditDisable();
    // EditDisable is set below when this rule took goEditing away, so it counts as editing allowed
    // for the next cell. The CanEditCell handler may then change the answer for this one.
    m_grid.CanEditCell(rc, row, canEdit);
    if (m_grid.MouseActions().DirectEdit()) {
        m_session.SetKind(m_grid.DefaultEditor());
        // With direct editing, a cell without an editor is not editable.
        if (m_grid.HasNoEditor(rc, row))
            canEdit = false;
    }
    if (m_grid.MouseActions().EditOnDblClickOnly())
        canEdit = false;
    const bool moving = col != m_grid.Col() || row != m_grid.Row();
    // The cell being left is validated first (its editor's value is in it).
    if (moving && m_session.Editing() && !m_session.Validating()) {
        // A refused value keeps the current cell where it is.
        if (!m_grid.ValidateCell(m_grid.GetCurrentCell()))
            return false;
    }
    platform::TGridOptions options = m_grid.Options();
    if (canEdit) {
        m_grid.SetEditDisable(false);
        if (!options.Contains(platform::goEditing)) {
            m_grid.SetEditChange(true);
            if (!m_session.Editing())
                m_grid.StoreOldCellValue(col, row);
            // With RangeSelectAndEdit, row selection is dropped as editing is switched on.
            if (m_grid.MouseActions().RangeSelectAndEdit())
                options.Exclude(platform::goRowSelect);
            options.Include(platform::goEditing);
            m_grid.SetOptions(options);
            // The switch's own repaint is the one to spare: a later request
            // (a cell written, a colour changed) must still paint.
            m_grid.SetEditChange(false);
        }
    } else {
        m_grid.HideInplaceEdit();
        if (options.Contains(platform::goEditing)) {
            m_session.SetEditMode(false);
            // Records that goEditing was removed here rather than by the grid's own options.
            m_grid.SetEditDisable(true);
            m_grid.SetEditChange(true);
            options.Exclude(platform::goEditing);
            m_grid.SetOptions(options);
            m_grid.SetEditChange(false);
        }
    }
    bool allow = true;
    if (moving)
        m_grid.CellChanging(m_grid.Row(), m_grid.Col(), row, col, allow);
    if (!allow)
        return false;
    const int oldCol = m_grid.Col();
    const int oldRow = m_grid.Row();
    // The platform may still refuse, and then nothing below runs.
    if (!platform(col, row))
        return false;
    // The row indicator leaves the old row for the new one.
    if (!m_grid.RowIndicator().Empty() && m_grid.Layout().FixedCols > 0 && row != oldRow) {
        // The row indicator in column 0 is repainted on the old row and on the new one.
        m_grid.RepaintCell(0, oldRow);
        m_grid.RepaintCell(0, row);
    }
    if (ITExtStringGridSelect *listener = m_grid.SelListener())
        listener->CellSelected(col, row);
    if (m_grid.ActiveCellShow())
        m_grid.RepaintActiveHeaders(oldCol, oldRow, col, row);
    m_grid.ReportRowChanged(row);
    // With cell borders, each row of the selection held before the move is repainted.
    if (m_grid.HasCellBorders())
        for (int r = oldSelection.Top; r <= oldSelection.Bottom; ++r)
            m_grid.RepaintRow(r);
    // The new cell's text becomes the cache that RestoreEditCell and Escape restore.
    m_session.SetCellCache(m_grid.Cells(rc, row));
    return true;
}

// ---- the grid as the edit session sees it

TExtGridCells &TGridEditDispatch::Cells() { return m_grid.Model(); }

// These methods are the grid as the session sees it; most forward one call to the grid.
int TGridEditDispatch::Col() const { return m_grid.Col(); }

int TGridEditDispatch::Row() const { return m_grid.Row(); }

TNavigation &TGridEditDispatch::Navigation() { return m_grid.Navigation(); }

TExtGridUndoRedo *TGridEditDispatch::UndoRedo() const { return m_grid.UndoRedo(); }

bool TGridEditDispatch::AlwaysValidate() const { return m_grid.AlwaysValidate(); }

void TGridEditDispatch::ValidateEvent(int col, int row, QString &value, bool &valid, bool wide)
{
    // Wide picks OnCellValidateWide; with no handler, Value and Valid stay as they are.
    const TCellValidateEvent &event = wide ? m_grid.OnCellValidateWide : m_grid.OnCellValidate;
    if (event)
        event(&m_grid, col, row, value, valid);
}

void TGridEditDispatch::UpdateCellCalc(int col, int row) { m_grid.UpdateCellCalc(col, row); }

bool TGridEditDispatch::Modified() const { return m_grid.Modified(); }

void TGridEditDispatch::SetModified(bool value) { m_grid.SetModified(value); }

bool TGridEditDispatch::GridModified() const { return m_grid.GridModified(); }

void TGridEditDispatch::SetGridModified(bool value) { m_grid.SetGridModified(value); }

void TGridEditDispatch::NotifyCellsChanged(const TRect &cells) { m_grid.NotifyCellsChanged(cells); }

void TGridEditDispatch::RepaintCell(int col, int row) { m_grid.RepaintCell(col, row); }

void TGridEditDispatch::EditChanged(const QString &text)
{
    // Reported with the grid's current displayed column and row.
    if (m_grid.OnEditChange)
        m_grid.OnEditChange(&m_grid, m_grid.Col(), m_grid.Row(), text);
}

void TGridEditDispatch::CloseEditorUnwritten()
{
    if (m_grid.EditorMode())
        m_grid.CloseInplaceEditor(false);
}

void TGridEditDispatch::ReopenEditor(int col)
{
    // The grid returns to column Col when it has moved elsewhere. The text editor is reopened only
    // while no special editor is up, with edit mode cleared first so that CanEditShow prepares the
    // edit again.
    if (m_grid.Col() != col)
        m_grid.MoveColRow(col, m_grid.Row(), true, true);
    if (!m_session.SpecialEditor()) {
        m_session.SetEditMode(false);
        m_grid.ShowInplaceEdit();
    }
}

void TGridEditDispatch::ShowRefusalBalloon(bool textEditor)
{
    // No balloon shows when both the title and the text are empty.
    if (m_grid.InvalidEntryTitle().isEmpty() && m_grid.InvalidEntryText().isEmpty())
        return;
    // The balloon sits on the text editor unless a special editor is up and the refusal is not the
    // text editor's. A hidden anchor shows nothing.
    QWidget *anchor = textEditor || !m_session.SpecialEditor() ? static_cast<QWidget *>(NormalEdit())
                                                                : m_session.EditCtrl();
    if (anchor && anchor->isVisible())
        platform::TEditBalloon::Show(anchor, m_grid.InvalidEntryTitle(), m_grid.InvalidEntryText(),
                                     static_cast<platform::TBalloonIcon>(m_grid.InvalidEntryIcon()));
}

void TGridEditDispatch::ValidEnded() { m_grid.HideFocusWindow(); }

void TGridEditDispatch::GridStoreOldCellValue(int col, int row) { m_grid.StoreOldCellValue(col, row); }

// ---- the grid's editors, as its surface offers them

TExtInplaceEdit *TExtStringGrid::NormalEdit() const
{
    // The same lookup that the dispatch's NormalEdit makes.
    return dynamic_cast<TExtInplaceEdit *>(InplaceEditor());
}

TGridCombo *TExtStringGrid::Combobox() const
{
    // Null when the grid's editing part is another implementation.
    auto *dispatch = dynamic_cast<TGridEditDispatch *>(&EditingPart());
    return dispatch ? dispatch->Combo() : nullptr;
}

} // namespace grid
