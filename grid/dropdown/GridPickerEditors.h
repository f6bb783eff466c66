#pragma once
// The grid's editors made of the colour, image, detail and list pickers,
// each on the drop-down editors' protocol (GridDropDownWrapper.h) with its
// member row:
//
//   TGridColorDropDown        edColorPickerDropDown  TExtColorPickerDropDown
//   TGridImageDropDown        edImagePickerDropDown  TExtImagePickerDropDown
//   TGridDetailPickerDropDown edDetailDropDown       TExtDetailDropDown
//   TGridGridDropDown         edGridDropDown         TExtMultiColumnDropDown
//   TGridExtGridDropDown      edExtGridDropDown      TCustomExtGridDropDown
//
// What each is loaded with and how the colour and image choices go back:
// PickerEditorSteps.h.
//
// The grid's keys (Tab, Enter, Escape, the page keys, Home, End and the
// arrows, as the member's row has them for the popup shown or hidden) go to
// the editor's key handling before the picker's: the pickers step their
// items on these keys before their key-down hook runs (and those that take
// no typing, the colour and image pickers, hear only Enter and Escape
// there at all), which would change the value being committed, or the
// next cell's editor once this one has moved on. A key the editor leaves
// to the picker (End with the popup hidden, Down with the colour picker's
// popup shown, any key with Alt) gets the picker's whole handling.
//
// The character that started the edit is no text for the colour and image
// pickers: once they show, it chooses their first item whose caption starts
// with it (letter case aside), as their own search would.

#include "grid/dropdown/ExtColorPickerDropDown.h"
#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/dropdown/ExtDetailDropDown.h"
#include "grid/dropdown/ExtImagePickerDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"
#include "grid/dropdown/GridDropDownWrapper.h"

#include "grid/core/PickerChoice.h"

#include <QKeyEvent>

namespace grid {

// The steps of the five members' kind rows (TDropDownKind).
void LoadColorCell(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ApplyColorCell(TExtCustomDropDown &editor, const TDropDownCell &cell);
void LoadImageCell(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ApplyImageCell(TExtCustomDropDown &editor, const TDropDownCell &cell);
void LoadDetailCell(TExtCustomDropDown &editor, const TDropDownCell &cell);
void DetailAfterFocus(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ListBeforeEditorProp(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ListAfterEditorProp(TExtCustomDropDown &editor, const TDropDownCell &cell);
void LoadGridDropDownCell(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ExtGridBeforeEditorProp(TExtCustomDropDown &editor, const TDropDownCell &cell);
void LoadExtGridDropDownCell(TExtCustomDropDown &editor, const TDropDownCell &cell);

// A picker as the grid's editor: the grid's keys reach the editor's key
// handling first (see above).
// Typing: the picker's edit takes typed text (else the start character
// goes to its key handling).
template <class TPicker, bool Typing = true> class TGridPickerDropDown : public TGridDropDownWrapper<TPicker> {
public:
    using TGridDropDownWrapper<TPicker>::TGridDropDownWrapper;

    void ShowOverCell(int col, int row, const platform::TRect &r, int w, int h, const QString &text) override
    {
        if constexpr (Typing) {
            TGridDropDownWrapper<TPicker>::ShowOverCell(col, row, r, w, h, text);
            return;
        }
        TEditSession &session = this->Wrapper().Session();
        const QChar start = session.StartEditChar();
        session.SetStartEditChar(QChar());
        TGridDropDownWrapper<TPicker>::ShowOverCell(col, row, r, w, h, text);
        session.SetStartEditChar(start);
        if (start.isNull() || !start.isPrint())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, start] {
                if (this->isVisible())
                    StartCharacter(start);
            },
            Qt::QueuedConnection);
    }

    // A key the popup's control hands on (it has the keyboard while the
    // popup is shown) is the picker's, but Enter, Escape and Tab, which end
    // the edit.
    void ControlKeyDown(quint16 &key, platform::TShiftState shift) override
    {
        const TFromPopup from(m_fromPopup);
        TPicker::ControlKeyDown(key, shift);
    }
    void DropDownFormKeyDown(quint16 &key, platform::TShiftState shift) override
    {
        const TFromPopup from(m_fromPopup);
        TPicker::DropDownFormKeyDown(key, shift);
    }
    void KeyDown(quint16 &key, platform::TShiftState shift) override
    {
        if (m_fromPopup && key != platform::VK_RETURN && key != platform::VK_ESCAPE && key != platform::VK_TAB) {
            this->PickerKeyDown(key, shift);
            return;
        }
        TGridDropDownWrapper<TPicker>::KeyDown(key, shift);
    }

    // The popup's own controls (the list pickers' lists, the detail
    // picker's selector) keep the arrows to themselves: Alt+Up and Alt+Down
    // in them close the popup all the same.
    void DoShowDropDown() override
    {
        TPicker::DoShowDropDown();
        if (QWidget *popup = this->DropDownForm())
            for (QWidget *inside : popup->template findChildren<QWidget *>())
                inside->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && this->DroppedDown() && watched != this) {
            const auto *press = static_cast<QKeyEvent *>(event);
            const bool arrow = press->key() == Qt::Key_Up || press->key() == Qt::Key_Down;
            if ((press->modifiers() & Qt::AltModifier) && arrow) {
                this->HideDropDown(false);
                return true;
            }
        }
        return TPicker::eventFilter(watched, event);
    }

protected:
    // The character that started the edit, for a picker that takes no
    // typing.
    virtual void StartCharacter(QChar ch) { Q_UNUSED(ch) }

    void WMKeyDown(quint16 &key, platform::TShiftState shift) override
    {
        if (m_fromPopup) {
            // A key handed on comes without Alt: the keyboard says whether
            // it is held (Alt with Up or Down opens and closes the popup).
            if (platform::InputState().KeyboardShift().Contains(platform::ssAlt))
                shift.Include(platform::ssAlt);
            TPicker::WMKeyDown(key, shift);
            return;
        }
        const TDropDownMember &member = this->Member();
        const bool shown = this->DroppedDown();
        const bool alt = shift.Contains(platform::ssAlt);
        const bool editors = InKeys(shown ? member.KeysShown : member.KeysHidden, key) && !alt &&
                             !(key == platform::VK_END && !shown);
        if (editors && this->isEnabled()) {
            // The picker's own handling of the key would follow the
            // editor's closing (and act on the next cell's editor).
            this->DoKeyDown(key, shift);
            return;
        }
        TPicker::WMKeyDown(key, shift);
    }

private:
    class TFromPopup {
    public:
        explicit TFromPopup(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~TFromPopup() { m_flag = m_was; }
        TFromPopup(const TFromPopup &) = delete;
        TFromPopup &operator=(const TFromPopup &) = delete;

    private:
        bool &m_flag;
        bool m_was;
    };

    bool m_fromPopup = false;
};

class TGridColorDropDown : public TGridPickerDropDown<TExtColorPickerDropDown, false>, public IColorChoice {
public:
    // With the sixteen basic colours; a choice runs the grid's ColorSelect.
    TGridColorDropDown(TExtStringGrid *grid, TEditSession &session);

    platform::TColor ChosenColor() const override { return SelectedColor(); }
    QString ChosenColorText() const override { return SelectedColorText(); }

protected:
    void StartCharacter(QChar ch) override;
};

class TGridImageDropDown : public TGridPickerDropDown<TExtImagePickerDropDown, false>, public IImageChoice {
public:
    // A choice runs the grid's ImageSelect.
    TGridImageDropDown(TExtStringGrid *grid, TEditSession &session);

    int ChosenItemIndex() const override { return ItemIndex(); }

protected:
    void StartCharacter(QChar ch) override;

public:

    // The cell's image index (-1: none) and text when the editor opened:
    // what a close without a choice leaves.
    int LoadedIndex() const { return m_loadedIndex; }
    const QString &LoadedText() const { return m_loadedText; }
    void SetLoaded(int index, const QString &text)
    {
        m_loadedIndex = index;
        m_loadedText = text;
    }

private:
    int m_loadedIndex = -1;
    QString m_loadedText;
};

class TGridDetailPickerDropDown : public TGridPickerDropDown<TExtDetailDropDown> {
public:
    TGridDetailPickerDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridGridDropDown : public TGridPickerDropDown<multicolumn::TExtMultiColumnDropDown> {
public:
    TGridGridDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridExtGridDropDown : public TGridPickerDropDown<griddropdown::TCustomExtGridDropDown> {
public:
    TGridExtGridDropDown(TExtStringGrid *grid, TEditSession &session);

    // The popup's list grid (null until the popup is built).
    TExtStringGrid *Grid() const { return GetGrid(); }
};

} // namespace grid
