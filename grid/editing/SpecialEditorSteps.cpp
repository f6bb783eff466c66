// Showing and applying the special editors other than the combo: the
// steps of ShowCellEditor and ApplyCellEditor for each family.

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditDispatch.h"
#include "grid/editing/GridCheckBox.h"

namespace grid {

using platform::TRect;

namespace {

// The editor goes; the grid keeps the focus it had.
void HideEditor(TExtStringGrid &grid, QWidget *editor)
{
    if (!editor)
        return;
    if (editor->hasFocus())
        grid.setFocus(Qt::OtherFocusReason);
    editor->setEnabled(false);
    editor->hide();
}

} // namespace

void TGridEditDispatch::ShowSpecial(TEditorFamily family, int col, int row, const TRect &r, int w, int h,
                                    const QString &text)
{
    Q_UNUSED(row)
    Q_UNUSED(col)
    QWidget *control = Editor(family);
    if (!control)
        return;
    switch (family) {
    case efCheckBox: {
        auto *check = static_cast<TGridCheckBox *>(control);
        check->ReCreate();
        check->setGeometry(r.Left, r.Top, w, h);
        check->SetCaption(text);
        check->setEnabled(true);
        check->SetChecked(false);
        check->show();
        check->raise();
        check->setFocus(Qt::OtherFocusReason);
        // Its value never reaches the cell: it is no EditCtrl.
        return;
    }
    case efButton: {
        auto *button = static_cast<TGridButton *>(control);
        button->ReCreate();
        // One pixel outside the cell on every side: the button's frame
        // covers the grid lines.
        button->setGeometry(r.Left - 1, r.Top - 1, w + 2, h + 2);
        button->SetCaption(text);
        button->show();
        button->raise();
        button->setEnabled(true);
        button->setFocus(Qt::OtherFocusReason);
        m_session.SetEditCtrl(button);
        return;
    }
    default: return;
    }
}

void TGridEditDispatch::ApplySpecial(TEditorFamily family, int realCol, int row)
{
    Q_UNUSED(realCol)
    Q_UNUSED(row)
    QWidget *control = Editor(family, false);
    switch (family) {
    case efCheckBox:
    case efButton:
        // Nothing is written: the button wrote its action's text already.
        HideEditor(m_grid, control);
        return;
    default: HideEditor(m_grid, control); return;
    }
}

} // namespace grid
