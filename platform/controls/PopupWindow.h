#pragma once
// A popup window: borderless, above the other windows of the program, at
// an explicit position and size, with the keyboard while it is shown, and
// without taking the active look from the window of the control that
// opened it (a Qt popup whose transient parent is that window).
//
// The popup closes only when it decides to. Everything that would end it
// from outside -- a press outside it, another window being shown or
// activated, the program losing the activation -- becomes one call,
// Deactivated(activated), naming the window that takes the activation
// (null for none of the program's windows, or one not known). By default
// it hides the popup unless that window is owned by it.
//
// Owned windows: the popup, a window whose parent or transient-parent
// chain reaches it (a dialog or a floating list opened from it), and a
// modal window (a message box or dialog opened from a handler while the
// popup is shown: the popup stays behind it). While the popup is shown the
// mouse goes to an owned window under it, and the keys to an owned modal
// window, as if the popup were not there.
//
// A control inside the popup keeps the focus in the popup's owner control
// as far as DoEnter and DoExit go (see CustomControl.h).

#include "platform/controls/CustomControl.h"

#include <QPointer>

namespace platform {

class TPopupWindow : public TCustomControl {
public:
    // OwnerControl: the control that opens the popup (not owned; may be
    // null). Starts hidden.
    explicit TPopupWindow(QWidget *ownerControl);
    ~TPopupWindow() override;

    QWidget *OwnerControl() const { return m_owner; }
    void SetOwnerControl(QWidget *ownerControl);

    // Shows the popup at its bounds (screen coordinates); hiding it is the
    // program's decision only.
    void Show();
    void Hide();

    bool Owns(const QWidget *window) const;

protected:
    // The popup lost the activation to Activated (see above). The base
    // hides it unless Activated is owned by it.
    virtual void Deactivated(QWidget *activated);
    // The popup was hidden (by the program, or by Deactivated).
    virtual void Hidden() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool MouseFilter(QEvent *event);
    bool KeyFilter(QEvent *event);
    // The window taking the activation when Qt asks the popup to close;
    // null when none of the program's is.
    QWidget *ActivatedWindow() const;

    QPointer<QWidget> m_owner;
    // The widget of an owned window that a press went to: the moves and
    // the release follow it.
    QPointer<QWidget> m_mouseTarget;
    bool m_hiding = false;
    bool m_deactivating = false;
};

} // namespace platform
