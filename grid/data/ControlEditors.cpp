#include "grid/data/ControlEditors.h"

#include <QAbstractItemView>
#include <QFocusEvent>

namespace grid {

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
