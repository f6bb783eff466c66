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
// The colour and image pickers' edits take no typing, and such an edit
// hears only Enter and Escape of the grid's keys on its own: the others
// (Tab, the page keys, Home, End and the arrows, as the member's row has
// them for the popup shown or hidden) are handed to the editor's key
// handling before the picker's, so that they leave the cell. A key the
// editor leaves to the picker (End with the popup hidden, Down with it
// shown in the colour picker) gets the picker's whole handling.

#include "grid/dropdown/ExtColorPickerDropDown.h"
#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/dropdown/ExtDetailDropDown.h"
#include "grid/dropdown/ExtImagePickerDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"
#include "grid/dropdown/GridDropDownWrapper.h"

#include "grid/core/PickerChoice.h"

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

// The edit of a picker that takes no typing: the grid's keys reach the
// editor's key handling (see above).
template <class TPicker> class TGridChoiceDropDown : public TGridDropDownWrapper<TPicker> {
public:
    using TGridDropDownWrapper<TPicker>::TGridDropDownWrapper;

    // The character that started the edit is no text for this edit: it
    // goes, once the editor shows, to the picker's key handling (which
    // looks the item up by it).
    void ShowOverCell(int col, int row, const platform::TRect &r, int w, int h, const QString &text) override
    {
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
                if (!this->isVisible())
                    return;
                quint16 key = start.toUpper().unicode();
                TPicker::WMKeyDown(key, {});
            },
            Qt::QueuedConnection);
    }

protected:
    void WMKeyDown(quint16 &key, platform::TShiftState shift) override
    {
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
};

class TGridColorDropDown : public TGridChoiceDropDown<TExtColorPickerDropDown>, public IColorChoice {
public:
    // With the sixteen basic colours; a choice runs the grid's ColorSelect.
    TGridColorDropDown(TExtStringGrid *grid, TEditSession &session);

    platform::TColor ChosenColor() const override { return SelectedColor(); }
    QString ChosenColorText() const override { return SelectedColorText(); }
};

class TGridImageDropDown : public TGridChoiceDropDown<TExtImagePickerDropDown>, public IImageChoice {
public:
    // A choice runs the grid's ImageSelect.
    TGridImageDropDown(TExtStringGrid *grid, TEditSession &session);

    int ChosenItemIndex() const override { return ItemIndex(); }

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

class TGridDetailPickerDropDown : public TGridDropDownWrapper<TExtDetailDropDown> {
public:
    TGridDetailPickerDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridGridDropDown : public TGridDropDownWrapper<multicolumn::TExtMultiColumnDropDown> {
public:
    TGridGridDropDown(TExtStringGrid *grid, TEditSession &session);
};

class TGridExtGridDropDown : public TGridDropDownWrapper<griddropdown::TCustomExtGridDropDown> {
public:
    TGridExtGridDropDown(TExtStringGrid *grid, TEditSession &session);

    // The popup's list grid (null until the popup is built).
    TExtStringGrid *Grid() const { return GetGrid(); }
};

} // namespace grid
