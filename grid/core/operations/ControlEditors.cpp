#include "grid/core/operations/ControlEditors.h"

#include "grid/core/ExtStringGrid.h"

#include "platform/controls/Keys.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

namespace grid {

namespace {

// Enter or Tab in a markup control's editor over a grid: the edit ends;
// Enter gives the grid the focus, Tab moves on to the next cell (with
// AdvanceAuto) or to the cell's next control. False for other keys, or
// without a grid.
bool EndByKey(QWidget *editor, QChar key, const std::function<void()> &exit)
{
    auto *grid = dynamic_cast<TExtStringGrid *>(editor->parentWidget());
    if (!grid || (key != QChar(u'\r') && key != QChar(u'\t')))
        return false;
    if (exit)
        exit();
    if (key == QChar(u'\t') && !grid->Navigation().AdvanceAuto()) {
        const platform::TPoint cell = grid->ControlEditCell();
        const int col = grid->DisplColIndex(cell.X);
        if (col >= 0) {
            grid->FocusNextCellControl(col, cell.Y, grid->ControlEditID());
            return true;
        }
    }
    grid->setFocus(Qt::OtherFocusReason);
    if (key == QChar(u'\t') && grid->Navigation().AdvanceAuto())
        grid->EnterAdvance(grid->Col(), grid->Row(), false, false, true, false);
    return true;
}

} // namespace

bool TControlEdit::ClaimsKey(quint16 key, platform::TShiftState shift) const
{
    if (key == platform::VK_TAB)
        return true;
    if (key == platform::VK_RETURN)
        return false;
    return platform::TCustomMaskEdit::ClaimsKey(key, shift);
}

void TControlEdit::KeyPress(QChar &key)
{
    if (EndByKey(this, key, OnExit)) {
        key = QChar();
        return;
    }
    platform::TCustomMaskEdit::KeyPress(key);
}

void TControlEdit::focusOutEvent(QFocusEvent *event)
{
    platform::TCustomMaskEdit::focusOutEvent(event);
    if (OnExit)
        OnExit();
}

TControlCombo::TControlCombo(QWidget *parent) : platform::TComboBox(parent)
{
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (OnSelect)
            OnSelect();
    });
}

bool TControlCombo::event(QEvent *event)
{
    // Tab is the combo's (it ends the edit), not the window's focus step.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if ((tab || enter) && !(view() && view()->isVisible())) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (EndByKey(this, tab ? QChar(u'\t') : QChar(u'\r'), OnExit))
                return true;
        }
    }
    return platform::TComboBox::event(event);
}

void TControlCombo::focusOutEvent(QFocusEvent *event)
{
    platform::TComboBox::focusOutEvent(event);
    // The open list takes the focus for a while; that is no leaving.
    if (event->reason() == Qt::PopupFocusReason || (view() && view()->isVisible()))
        return;
    if (OnExit)
        OnExit();
}

} // namespace grid
