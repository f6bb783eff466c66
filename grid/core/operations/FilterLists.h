#pragma once
// The lists a header cell's filter button opens, and a form that never
// takes the activation.
//
// TDropList offers a column's filter entries to pick one; TDropCheckList
// offers them with check boxes to tick several. Each is a popup window (see
// platform/controls/PopupWindow.h) holding its list, so it shows over the
// grid's edges and closes when the user presses outside it, activates
// another window or presses Esc: it then hides and fires OnCancel.
//
// TNoActiveForm: a borderless top-level form with a one-pixel border that
// shows above its owner's window without taking the activation or the
// keyboard focus and without taking mouse input (the selection display
// shows through it).

#include "platform/controls/Forms.h"
#include "platform/controls/PopupWindow.h"
#include "platform/controls/StdCtrls.h"

#include <QStringList>

#include <functional>

namespace grid {

// OnSelect of the drop lists: the entry picked (TDropList), or -1 when a
// box was ticked or cleared (TDropCheckList).
using TDropSelectEvent = std::function<void(platform::TObject *Sender, int ItemIndex)>;

class TDropList : public platform::TPopupWindow {
public:
    // Owner: the control that opens the list (the grid).
    explicit TDropList(QWidget *owner);

    platform::TListBox &List() { return *m_list; }
    void SetItems(const QStringList &items);
    int ItemIndex() const { return m_list->currentRow(); }
    void SetItemIndex(int index) { m_list->setCurrentRow(index); }
    // Shows the list with its bounds (screen coordinates) and the keyboard.
    void Popup(const QRect &bounds);

    // Enter, or a mouse button released over the entries: the list hides,
    // then OnSelect fires with the current entry.
    TDropSelectEvent OnSelect;
    // Closed from outside (see the file comment).
    platform::TNotifyEvent OnCancel;

protected:
    void Deactivated(QWidget *activated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Select();

    // Made in the constructor's body: the events of its making reach the
    // event filter, which must find no list yet.
    platform::TListBox *m_list = nullptr;
};

class TDropCheckList : public platform::TPopupWindow {
public:
    explicit TDropCheckList(QWidget *owner);

    platform::TListBox &List() { return *m_list; }
    // Entries with their boxes; the program's ticks report nothing.
    void SetItems(const QStringList &items, const std::vector<bool> &checked);
    bool Checked(int index) const;
    void SetChecked(int index, bool value);
    int Count() const { return m_list->count(); }
    void Popup(const QRect &bounds);

    // A box ticked or cleared by the user (mouse or space): OnSelect (-1).
    TDropSelectEvent OnSelect;
    platform::TNotifyEvent OnCancel;

protected:
    void Deactivated(QWidget *activated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::TListBox *m_list = nullptr;
    bool m_filling = false;
};

class TNoActiveForm : public platform::TForm {
public:
    explicit TNoActiveForm(QWidget *parent = nullptr);
    // Shows at the form's bounds without taking the activation or focus.
    void Show();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace grid
