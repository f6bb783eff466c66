#include "grid/editing/FixedCellEditors.h"

#include "grid/core/ExtStringGrid.h"

#include "platform/controls/Keys.h"

namespace grid {

namespace {

// The end of a fixed cell's edit: validated, then written, or refused and
// kept open on its cell.
bool StopFixedEdit(TExtStringGrid *grid, QWidget *editor, int col, int row, QString text)
{
    if (!grid) {
        editor->hide();
        return true;
    }
    bool valid = true;
    if (grid->OnCellValidate)
        grid->OnCellValidate(grid, col, row, text, valid);
    if (!valid) {
        // The grid's current cell goes to the editor's column (a fixed row or
        // column cannot be the current cell: the row stays, and so does the
        // column for the fixed column).
        const int displayed = grid->RealToDisplCol(col);
        if (displayed >= grid->FixedCols() && displayed < grid->ColCount())
            grid->MoveColRow(displayed, grid->Row(), true, true);
        // The editor keeps the focus: taken back once the focus change that
        // left it is over.
        QMetaObject::invokeMethod(
            editor, [editor] { editor->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return false;
    }
    if (grid->OnEditingDone)
        grid->OnEditingDone(grid);
    grid->SetCells(col, row, text);
    editor->hide();
    return true;
}

// The grid's editor of that class among its children. By C++ type: the
// editors share their bases' meta-objects, so a meta-object lookup would
// also find the grid's other combos and edits.
template <class T> T *OwnChild(QWidget &grid)
{
    for (QObject *child : grid.children())
        if (auto *found = dynamic_cast<T *>(child))
            return found;
    return nullptr;
}

} // namespace

template <class TBase>
TFixedCellEditorOf<TBase>::TFixedCellEditorOf(TExtStringGrid *grid, QWidget *parent) : TBase(parent), m_grid(grid)
{
    this->hide();
}

template <class TBase> bool TFixedCellEditorOf<TBase>::StopEdit()
{
    return StopFixedEdit(m_grid, this, m_col, m_row, this->Text());
}

template <class TBase> void TFixedCellEditorOf<TBase>::KeyPress(QChar &key)
{
    // Enter neither ends the edit nor reaches the control.
    if (key == QChar(u'\r')) {
        key = QChar();
        return;
    }
    TBase::KeyPress(key);
}

template <class TBase> void TFixedCellEditorOf<TBase>::DoExit()
{
    TBase::DoExit();
    if (this->isVisible())
        StopEdit();
}

template <class TBase> void TFixedCellEditorOf<TBase>::Change()
{
    TBase::Change();
    // The text of the editor that changed: the combo reports its own text.
    if (this->isVisible() && m_grid && m_grid->OnEditChange)
        m_grid->OnEditChange(m_grid, m_col, m_row, this->Text());
}

template class TFixedCellEditorOf<platform::TCustomMaskEdit>;
template class TFixedCellEditorOf<platform::TCustomComboBox>;

TGridTransEdit::TGridTransEdit(TExtStringGrid *grid) : TFixedCellEditorOf(grid, grid) { setFrame(false); }

TGridTransCombo::TGridTransCombo(TExtStringGrid *grid) : TFixedCellEditorOf(grid, grid) {}

// ---- the grid's side

TGridTransEdit *TExtStringGrid::EditTrans() const
{
    auto *self = const_cast<TExtStringGrid *>(this);
    auto *edit = OwnChild<TGridTransEdit>(*self);
    return edit ? edit : new TGridTransEdit(self);
}

TGridTransCombo *TExtStringGrid::ComboTrans() const
{
    auto *self = const_cast<TExtStringGrid *>(this);
    auto *combo = OwnChild<TGridTransCombo>(*self);
    return combo ? combo : new TGridTransCombo(self);
}

void TExtStringGrid::StartFixedEdit(int col, int row)
{
    TGridTransEdit *edit = EditTrans();
    TGridTransCombo *combo = ComboTrans();
    // An edit that cannot end keeps another from starting.
    if (edit->isVisible() && !edit->StopEdit())
        return;
    if (combo->isVisible() && !combo->StopEdit())
        return;
    bool canEdit = true;
    if (OnCanEditCell)
        OnCanEditCell(this, row, col, canEdit);
    if (!canEdit)
        return;
    TGridFixedCellEditor kind = col == 0 ? MouseActions().FixedColsEditor() : MouseActions().FixedRowsEditor();
    platform::TStringList values;
    if (const platform::TStringList *fixed = MouseActions().FixedComboValues())
        values.Assign(fixed);
    FixedEdit(col, row, kind, values);
    platform::TRect r = CellRect(col, row);
    r = platform::TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    const int rc = RealColIndex(col);
    const QString text = Cells(rc, row);
    if (kind == fceComboEdit || kind == fceComboList) {
        QStringList items;
        for (int i = 0; i < values.Count(); ++i)
            items << values[i];
        combo->SetItems(items);
        combo->SetStyle(kind == fceComboEdit ? platform::csDropDown : platform::csDropDownList);
        combo->setGeometry(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height());
        combo->SetText(text);
        combo->SetCol(rc);
        combo->SetRow(row);
        combo->setEnabled(true);
        combo->show();
        combo->raise();
        combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    edit->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    edit->SetText(text);
    edit->SetCol(rc);
    edit->SetRow(row);
    edit->setEnabled(true);
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
}

} // namespace grid
