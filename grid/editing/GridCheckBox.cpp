#include "grid/editing/GridCheckBox.h"

#include "grid/core/ExtStringGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace grid {

using namespace platform;

namespace {

bool IsArrow(quint16 key) { return key >= VK_LEFT && key <= VK_DOWN; }

} // namespace

// ---- TGridCheckBox

TGridCheckBox::TGridCheckBox(TExtStringGrid *grid, TEditSession &session)
    : TCheckBox(grid), m_wrapper(grid, session, wkCheckBox, this)
{
    hide();
}

void TGridCheckBox::keyPressEvent(QKeyEvent *event)
{
    quint16 key = VirtualKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    const TShiftState shift = ShiftState(event->modifiers());
    if (key == VK_SPACE) {
        // Once, as the key goes down; Qt's own toggle at the release is
        // not wanted.
        if (!event->isAutoRepeat())
            Dispatch([this] { toggle(); });
        event->accept();
        return;
    }
    if (InKeys(m_wrapper.Rules().Handled, key)) {
        Dispatch([&] { KeyDown(key, shift); });
        event->accept();
        return;
    }
    TCheckBox::keyPressEvent(event);
}

void TGridCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    TCheckBox::keyReleaseEvent(event);
}

void TGridCheckBox::KeyDown(quint16 &key, TShiftState shift)
{
    TExtStringGrid *grid = Grid();
    grid->HideInplaceEdit();
    grid->setFocus(Qt::OtherFocusReason);
    if (key == VK_RETURN) {
        if (grid->Navigation().AdvanceOnEnter())
            grid->EnterAdvance(grid->Col(), grid->Row(), false, true, true, true);
    } else if (key == VK_UP || key == VK_DOWN) {
        grid->GridKeyDown(key, shift);
    }
    key = 0;
}

void TGridCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        TCheckBox::mousePressEvent(event);
        return;
    }
    // One toggle per click, at the press.
    Dispatch([this] { toggle(); });
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TGridCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    TCheckBox::mouseReleaseEvent(event);
}

void TGridCheckBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void TGridCheckBox::focusOutEvent(QFocusEvent *event)
{
    TCheckBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Dispatch([this] { m_wrapper.Exit(); });
}

// ---- TGridButton

TGridButton::TGridButton(TExtStringGrid *grid, TEditSession &session)
    : TButton(grid), m_wrapper(grid, session, wkButton, this)
{
    hide();
    setAutoDefault(false);
}

bool TGridButton::event(QEvent *event)
{
    // Escape and the arrows are the button's own: no shortcut of the
    // window takes them first.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const quint16 vk = VirtualKey(key->key());
        if (m_wrapper.Claim(vk)) {
            event->accept();
            return true;
        }
    }
    return TButton::event(event);
}

void TGridButton::keyPressEvent(QKeyEvent *event)
{
    quint16 key = VirtualKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    const TShiftState shift = ShiftState(event->modifiers());
    if (InKeys(m_wrapper.Rules().Handled, key)) {
        Dispatch([&] { KeyDown(key, shift); });
        event->accept();
        return;
    }
    TButton::keyPressEvent(event);
}

void TGridButton::KeyDown(quint16 &key, TShiftState shift)
{
    if (key == VK_ESCAPE) {
        m_wrapper.Cancel(key, shift);
        return;
    }
    if (!IsArrow(key))
        return;
    // The button goes, then the grid moves as the arrow says.
    TExtStringGrid *grid = Grid();
    grid->HideInplaceEdit();
    hide();
    setEnabled(false);
    grid->setFocus(Qt::OtherFocusReason);
    grid->GridKeyDown(key, shift);
    key = 0;
}

void TGridButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        // The action only; the button's own OnKeyUp and click stay out.
        setDown(false);
        Dispatch([this] {
            ButtonAction();
            setFocus(Qt::OtherFocusReason);
            update();
        });
        event->accept();
        return;
    }
    event->accept();
}

void TGridButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isDown() && rect().contains(event->position().toPoint()))
        Dispatch([this] { ButtonAction(); });
    TButton::mouseReleaseEvent(event);
}

void TGridButton::ButtonAction()
{
    TExtStringGrid *grid = Grid();
    if (!grid)
        return;
    QString caption = Caption();
    grid->EllipsClick(Caption(), caption);
    SetCaption(caption);
    grid->SetCurrentCell(caption);
}

void TGridButton::focusOutEvent(QFocusEvent *event)
{
    TButton::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Dispatch([this] { m_wrapper.Exit(); });
}

} // namespace grid
