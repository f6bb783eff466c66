#pragma once
// What the pickers whose popup is an item selector (the detail, the image
// and the colour list picker) share: the drawing event that replaces their
// own, the flag of their own selector moves, copying an item's picture, and
// their keys.
//
// The keys: With the popup open the arrows, Home,
// End and the page keys move the selector's selection, which the picker
// follows without closing; with it closed Up, Down, Home and End step the
// picker's own selection, and the page keys still go through the selector.
// The pickers differ only in the step of Up and Down (one item, or a row of
// Columns) and in whether Home and End step a closed, editable edit. Every
// other key without Ctrl feeds the incremental search.

#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/KeySearch.h"
#include "grid/markup/draw/PictureContainer.h"

#include <functional>

namespace grid {

// Draws in place of a picker's own painting (of the edit's value or of a
// popup item's content) in the rectangle given.
using TOnDrawSelectedItem = std::function<void(TObject *Sender, platform::TCanvas &Canvas, const TRect &R)>;

// Sets a flag while the picker moves its selector's selection itself (the
// selector reports it, and the picker keeps its popup open), and puts it
// back afterwards.
class TInternalCall {
public:
    explicit TInternalCall(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~TInternalCall() { m_flag = m_was; }
    TInternalCall(const TInternalCall &) = delete;
    TInternalCall &operator=(const TInternalCall &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

// Sizes the popup of a picker that shows its selector's panel whole: the
// selector as large as its panel (unless DropDownWidth or DropDownHeight
// give the size), the popup around it with its border on both sides, and
// wider by a scroll bar when the panel is taller than the selector's place.
void SizeSelectorPopup(TExtCustomDropDown &edit, TExtCustomItemSelector &selector);

// An item with a caption and an image: a picture of its own, or else an
// index into the picker's image list (the detail and image pickers' items).
// Changing the caption or the image index reports to the collection.
class TImageCaptionItem : public platform::TCollectionItem {
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // A disabled item is neither hot nor selected in the popup.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    // Shown in place of the image-list image when not empty.
    THTMLPicture &Image() { return FImage; }
    const THTMLPicture &Image() const { return FImage; }
    void SetImage(const THTMLPicture &value);

protected:
    // Caption and image index (through their setters), picture and
    // enabled flag.
    void AssignImageCaption(const TImageCaptionItem &source);

    QString FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    THTMLPicture FImage;
    TRect FRect;
};

// Readies a picker's selector for an opening: its report unbound while the
// picker's settings, appearance and items go in (Fill adds the items), the
// picker's selection selected, then Select bound as its report.
struct TSelectorSetup {
    int Columns = 1;
    platform::TCustomImageList *Images = nullptr;
    TItemLayout Layout = ilCaptionRight;
    TColor Color = platform::clWhite;
    const TItemAppearance *Appearance = nullptr;
    std::function<void()> Fill;
    int ItemIndex = -1;
    platform::TNotifyEvent Select;
};
void InitSelector(TExtCustomItemSelector &selector, const TSelectorSetup &setup);
// A selector item with the caption, picture and image index of a picker's
// item.
TSelectorItem *AddSelectorItem(TSelectorItems &items, const TImageCaptionItem &source);

// Copies a picture; an empty one (also one whose file was no picture)
// empties the target, bytes and all.
void CopyPicture(THTMLPicture &target, const THTMLPicture &source);

struct TItemPickerKeys {
    TExtCustomItemSelector *Selector = nullptr;
    bool *InternalCall = nullptr;
    bool Open = false;
    bool EditorEnabled = false;
    // Up and Down move the open selector by this many items.
    int Step = 1;
    // Home and End step a closed picker also while its edit is editable.
    bool HomeEndWhenEditable = true;
    // The picker's own items and stepping.
    int ItemCount = 0;
    std::function<void()> SelectFirst, SelectLast, SelectNext, SelectPrevious;
    // Fills the selector from the picker's items.
    std::function<void()> Refill;
};

// Selects target in the selector as the picker's own move (nothing for an
// index outside its items).
void MoveSelectorSelection(TExtCustomItemSelector *selector, bool &internalCall, int target);
// A navigation key (arrows, Home, End, PgUp, PgDn): true when key is one,
// handled or not.
bool ItemPickerNavigationKey(const TItemPickerKeys &keys, quint16 key);
// Any other key without Ctrl: its character joins the search, which selects
// the first item whose caption starts with the text.
void ItemPickerSearchKey(TExtCustomItemSelector *selector, bool &internalCall, TKeySearch &search, quint16 key,
                         TShiftState shift);

} // namespace grid
