#pragma once
// The combo box base of the program's own combo controls: a combo box on
// the input dispatcher (a native widget: after the hooks it types, selects
// and opens its list itself).
//
// - Style: csDropDown (an edit field with a list) or csDropDownList (the
//   list only). Items hold a text and an optional object (not owned).
// - A letter typed into a closed list-style combo selects the next item
//   after the selected one that starts with it (any letter case), going on
//   from the top after the last: the same letter typed again moves on to
//   the next such item.
// - Changes by the program (SetItemIndex, SetText, item operations) report
//   nothing. Changes by the user do: Select after the selection changed
//   (keys, wheel, the list, a typed letter), EditChange after the text of
//   the edit field changed, each followed by Change (which fires OnChange).
// - DropDown runs just before the list opens, CloseUp just after it
//   closed (whatever closed it).
// - While the list is open its keys go to ListKeyDown first (by default
//   the control's KeyDown); a key set to 0 there does not reach the list.
// - DropWidth: the least width of the open list (0: the combo's own).
//   SetFieldHeight sizes the control for an edit field of that height.
// - MaxLength limits the user's typing in the edit field (csDropDown).

#include "platform/controls/CustomControl.h"
#include "platform/controls/StdCtrls.h"

#include <QComboBox>

namespace platform {

class TCustomComboBox : public TInputWidget<QComboBox> {
public:
    explicit TCustomComboBox(QWidget *parent = nullptr);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle value);

    int ItemCount() const { return count(); }
    QString Item(int index) const { return itemText(index); }
    TObject *ItemObject(int index) const;
    QStringList Items() const;
    void SetItems(const QStringList &items);
    void AddItem(const QString &text, TObject *object = nullptr);
    void ClearItems();
    // The first item equal to text (case-sensitive), -1 for none.
    int IndexOf(const QString &text) const;

    // -1 when nothing is selected; out of range selects nothing.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // The edit field's text, or the selected item's text.
    QString Text() const { return currentText(); }
    // Editable: the edit field's text; list only: selects the item equal to
    // value (nothing when there is none).
    void SetText(const QString &value);
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);

    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int value) { setMaxVisibleItems(std::max(1, value)); }
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    int DropWidth() const { return m_dropWidth; }
    void SetDropWidth(int value);
    void SetFieldHeight(int value);
    // The longest text the user may type or paste into the edit field (0:
    // none). Text set by the program is taken whole, as in an edit box.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);

    TNotifyEvent OnChange;

protected:
    virtual void DropDown() {}
    virtual void CloseUp() {}
    virtual void Select() {}
    virtual void EditChange() {}
    virtual void Change();
    virtual void ListKeyDown(quint16 &key, TShiftState shift) { KeyDown(key, shift); }

    // The list opens through here (DropDown first).
    void showPopup() override;
    // The widget's own typing: a list-style combo selects by first letter.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Program changes in between report nothing.
    class TProgramChange;
    void UserSelected();
    void UserEdited();
    void WatchList();
    void ApplyMaxLength();

    // The list's key offered as a shortcut, whose key press follows.
    struct TListKey {
        int Key = 0;
        bool Swallowed = false;
        bool Pending = false;
    } m_listKey;
    TComboBoxStyle m_style = csDropDown;
    int m_dropWidth = 0;
    int m_maxLength = 0;
    int m_programChanges = 0;
    bool m_watching = false;
};

} // namespace platform
