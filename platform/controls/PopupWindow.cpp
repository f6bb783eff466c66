/*
 * Implements a Qt popup that closes only through Hide. Qt's close requests land in closeEvent and
 * are ignored, and presses outside the popup are caught in its own event filter; both become one
 * Deactivated call naming the window that takes over. MouseFilter passes presses and drags over
 * owned windows to the widget beneath them, and KeyFilter passes keys to an owned modal window.
 * m_deactivating stops Deactivated from nesting, and m_hiding lets Hide through.
 */
#include "platform/controls/PopupWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace platform {

TPopupWindow::TPopupWindow(QWidget *ownerControl) : TCustomControl(nullptr), m_owner(ownerControl)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setProperty(PopupOwnerProperty, QVariant::fromValue<QObject *>(ownerControl));
    installEventFilter(this);
}

TPopupWindow::~TPopupWindow() { removeEventFilter(this); }

void TPopupWindow::SetOwnerControl(QWidget *ownerControl)
{
    m_owner = ownerControl;
    setProperty(PopupOwnerProperty, QVariant::fromValue<QObject *>(ownerControl));
}

void TPopupWindow::Show()
{
    if (isVisible())
        return;
    // Creating the native window first makes windowHandle() non-null, so the transient parent is
    // set before the window is shown.
    winId();
    if (QWindow *handle = windowHandle()) {
        QWidget *ownerWindow = m_owner ? m_owner->window() : nullptr;
        // The transient parent is the owner's top-level window, unless the owner sits inside the
        // popup itself.
        handle->setTransientParent(ownerWindow && ownerWindow != this ? ownerWindow->windowHandle() : nullptr);
    }
    show();
}

void TPopupWindow::Hide()
{
    // While this is set, closeEvent accepts a close request instead of passing it to Deactivated.
    m_hiding = true;
    hide();
    m_hiding = false;
    m_mouseTarget = nullptr;
}

bool TPopupWindow::Owns(const QWidget *window) const
{
    if (!window)
        return false;
    // Any modal top-level window other than the popup counts as owned, even without a parent link
    // to it.
    if (window->isWindow() && window != this && window->isModal())
        return true;
    const QWidget *w = window;
    while (w) {
        if (w == this)
            return true;
        // Parents are climbed first, and only a top-level widget follows its transient parent, so
        // a list whose transient parent is the popup's window reaches the popup.
        if (const QWidget *parent = w->parentWidget()) {
            w = parent;
            continue;
        }
        // A window without a parent: its transient parent's widget.
        const QWindow *handle = w->windowHandle();
        const QWindow *transient = handle ? handle->transientParent() : nullptr;
        w = nullptr;
        if (transient)
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == transient) {
                    w = top;
                    break;
                }
    }
    return false;
}

void TPopupWindow::Deactivated(QWidget *activated)
{
    if (!Owns(activated))
        Hide();
}

QWidget *TPopupWindow::ActivatedWindow() const
{
    // Qt asks the close while a new window opens: the one that is to be
    // visible while its platform window is not shown yet.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible() && !(top->windowHandle() && top->windowHandle()->isVisible()))
            return top;
    // Else the window that has the focus now, when it is not the popup.
    if (const QWindow *focus = QGuiApplication::focusWindow())
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != this && top->windowHandle() == focus)
                return top;
    QWidget *modal = QApplication::activeModalWidget();
    return modal != this ? modal : nullptr;
}

void TPopupWindow::closeEvent(QCloseEvent *event)
{
    if (m_hiding) {
        event->accept();
        return;
    }
    // Qt closes popups when another window opens or the program loses the
    // activation: the popup decides.
    event->ignore();
    // A second request while Deactivated is still running, or one for a popup already hidden, is
    // dropped.
    if (m_deactivating || !isVisible())
        return;
    m_deactivating = true;
    QPointer<TPopupWindow> self(this);
    QWidget *activated = ActivatedWindow();
    Dispatch([&] { Deactivated(activated); });
    // The handler may delete the popup, so the flag is reset only while the QPointer still holds
    // it.
    if (self)
        m_deactivating = false;
}

bool TPopupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        // Only hides from the program's code report Hidden; hides sent by the window system are
        // skipped.
        if (!event->spontaneous())
            Dispatch([this] { Hidden(); });
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return MouseFilter(event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: return KeyFilter(event);
    default: return false;
    }
}

bool TPopupWindow::MouseFilter(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    auto forward = [&](QWidget *target) {
        QMouseEvent moved(event->type(), target->mapFromGlobal(mouse->globalPosition()), mouse->scenePosition(),
                          mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        QCoreApplication::sendEvent(target, &moved);
    };
    // Once a press went to an owned window, moves and releases follow that widget until a release
    // leaves no button down, even over the popup.
    if (m_mouseTarget && !press) {
        QPointer<QWidget> target = m_mouseTarget;
        if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            m_mouseTarget = nullptr;
        forward(target);
        return true;
    }
    if (rect().contains(mapFromGlobal(global)))
        return false;
    if (!press)
        return true; // nothing outside the popup hears the mouse meanwhile
    QWidget *window = QApplication::topLevelAt(global);
    // A press over an owned window goes to the child under the pointer, or to the window itself,
    // and starts the drag that later events follow.
    if (window && window != this && Owns(window)) {
        QWidget *target = window->childAt(window->mapFromGlobal(global));
        m_mouseTarget = target ? target : window;
        forward(m_mouseTarget);
        return true;
    }
    // A press anywhere else, over a foreign window or over no window, is swallowed and reported as
    // Deactivated with that window, which is null when there is none.
    m_mouseTarget = nullptr;
    if (!m_deactivating) {
        m_deactivating = true;
        QPointer<TPopupWindow> self(this);
        Dispatch([&] { Deactivated(window); });
        if (self)
            m_deactivating = false;
    }
    return true;
}

bool TPopupWindow::KeyFilter(QEvent *event)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == this || !modal->isVisible() || !Owns(modal))
        return false;
    QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
    auto *key = static_cast<QKeyEvent *>(event);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(target, &copy);
    event->setAccepted(copy.isAccepted());
    return true;
}

} // namespace platform
