#pragma once
// The detail picker: a drop-down edit for choosing one of a list of detail
// items, each with a caption, an optional picture or image-list image and
// optional notes in markup text. The popup is an item selector in one
// column whose items the picker draws itself (image, caption in
// CaptionFont, notes below in NotesFont). The edit shows and edits the
// selected item's caption; typing completes it from the items (type-ahead),
// and a key press also searches the popup's items incrementally.
//
// The picker owns its items, fonts, item appearance and selector (the
// selector lives in the popup window). Indexes outside the items are
// ignored; nothing raises.

#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/ItemPickers.h"
#include "grid/dropdown/KeySearch.h"
#include "grid/dropdown/PickerItems.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/Collections.h"

#include <memory>

namespace grid {

class TDetailItem : public TImageCaptionItem {
public:
    // Joins collection (see TCollectionItem).
    explicit TDetailItem(platform::TCollection *collection);

    // Markup text drawn under the caption.
    QString Notes() const { return FNotes; }
    void SetNotes(const QString &value) { FNotes = value; }
    // User data; not owned.
    TObject *ItemObject() const { return FItemObject; }
    void SetItemObject(TObject *value) { FItemObject = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    // From another detail item: caption and image index (through their
    // setters), picture, enabled flag, notes, tag and object.
    void Assign(const platform::TPersistent *source) override;

private:
    QString FNotes;
    TObject *FItemObject = nullptr;
    int FTag = 0;
};

class TDetailItems : public TPickerItems<TDetailItem> {
public:
    using TPickerItems::TPickerItems;
    // The first item whose caption equals value exactly (letter case
    // counts); -1 when none does.
    int IndexOf(const QString &value) const;
};

class TExtDetailDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtDetailDropDown(QWidget *parent = nullptr);
    ~TExtDetailDropDown() override;

    TDetailItems &Items() { return *FItems; }
    void SetItems(const TDetailItems &value) { FItems->Assign(&value); }
    int ItemIndex() const { return FItemIndex; }
    // Another item: its caption becomes the edit text, selected whole, and
    // OnSelect fires. -1 empties the edit (no event); the current index,
    // the count or more, and less than -1 change nothing.
    void SetItemIndex(int value);

    void SelectFirst() { Select(TItemStep::First); }
    void SelectLast() { Select(TItemStep::Last); }
    void SelectNext() { Select(TItemStep::Next); }
    void SelectPrevious() { Select(TItemStep::Previous); }

    // A written text is shown as it is (type-ahead completes only typing).
    void SetText(const QString &value) override;

    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value) { FItemHeight = value; }
    const platform::TFont &CaptionFont() const { return FCaptionFont; }
    void SetCaptionFont(const platform::TFont &value) { FCaptionFont = value; }
    const platform::TFont &NotesFont() const { return FNotesFont; }
    void SetNotesFont(const platform::TFont &value) { FNotesFont = value; }
    TItemAppearance &ItemAppearance() { return *FItemAppearance; }
    void SetItemAppearance(const TItemAppearance &value) { FItemAppearance->Assign(&value); }
    // Type-ahead compares letter case.
    bool MatchCase() const { return FMatchCase; }
    void SetMatchCase(bool value) { FMatchCase = value; }
    // Kept; matching is always at the start.
    bool MatchStart() const { return FMatchStart; }
    void SetMatchStart(bool value) { FMatchStart = value; }

    TExtCustomItemSelector *ItemSelector() const { return FItemSelector; }
    TKeySearch &KeySearch() { return FKeySearch; }

    TNotifyEvent OnSelect;
    // When set, draws the content of every popup item instead of the
    // picker's own drawing.
    TOnDrawSelectedItem OnDrawSelectedImage;

    // ---- the drop-down's operations
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoShowDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancel) override;
    void DropDownFormSizing() override;
    void HandleMouseWheelDown() override;
    void HandleMouseWheelUp() override;
    void SetSelectionColorStyle(TSelectionColorStyle value) override;
    void SetComponentStyle(TQLXStyle style) override;

    // ---- the grid's editor calls these
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyUp(quint16 &key, TShiftState shift) override;
    // Type-ahead: the text before the caret completed from the first
    // caption that starts with it.
    void Change() override;

    // Draws a popup item's content (the selector has painted its
    // background).
    void DrawSelectorItem(platform::TCanvas &canvas, TRect rect, int index);

protected:
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void WMSetFocus() override;

private:
    void Select(TItemStep step);
    void InitItemSelector();
    void SelectorItemSelect();
    void SelectorItemSize(TSize &size);
    // Moves the open selector by delta items (the wheel).
    void StepSelector(int delta);

    TExtCustomItemSelector *FItemSelector = nullptr;
    TItemLayout FLayout = ilCaptionRight;
    std::unique_ptr<TDetailItems> FItems;
    int FItemIndex = -1;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    bool FInternalCall = false;
    TKeySearch FKeySearch;
    int FOldItemIndex = -1;
    int FItemHeight = 22;
    platform::TFont FCaptionFont;
    platform::TFont FNotesFont;
    bool FWorkMode = true;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;
    QString FOldValue;
    bool FMatchCase = false;
    bool FMatchStart = false;
    // Set while type-ahead rewrites the text (its own change report runs
    // no type-ahead).
    bool FTyping = false;
};

} // namespace grid
