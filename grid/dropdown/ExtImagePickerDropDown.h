#pragma once
// The image picker: a drop-down edit for choosing an image. Its items carry
// a picture of their own or an index into the picker's image list; the
// popup is an item selector showing them in Columns columns, and the edit,
// which is not editable, paints the selected item's image centred over its
// content. The value is exchanged as ItemIndex or as ImageIndex (the
// image-list index of the selected item).
//
// The picker owns its items, item appearance and selector (the selector
// lives in the popup window). Indexes outside the items are ignored;
// nothing raises, and a file that is no picture leaves its item empty.

#include "grid/dropdown/ExtDropDown.h"
#include "grid/dropdown/ItemPickers.h"
#include "grid/dropdown/KeySearch.h"
#include "grid/dropdown/PickerItems.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/Collections.h"

#include <memory>

namespace grid {

class TImageItem : public TImageCaptionItem {
public:
    // Joins collection (see TCollectionItem).
    explicit TImageItem(platform::TCollection *collection);

    QString Hint() const { return FHint; }
    void SetHint(const QString &value) { FHint = value; }

    // From another image item: caption and image index (through their
    // setters), picture, enabled flag and hint.
    void Assign(const platform::TPersistent *source) override;

private:
    friend class TExtImagePickerDropDown;
    QString FHint;
};

using TImageItems = TPickerItems<TImageItem>;

class TExtImagePickerDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtImagePickerDropDown(QWidget *parent = nullptr);
    ~TExtImagePickerDropDown() override;

    TImageItems &Items() { return *FItems; }
    void SetItems(const TImageItems &value) { FItems->Assign(&value); }
    int ItemIndex() const { return FItemIndex; }
    // Another index below the count is stored (a negative one as given),
    // the edit repaints, then OnChange and OnSelect fire; the edit text
    // stays.
    void SetItemIndex(int value);
    // The selected item's image-list index, -1 without one.
    int ImageIndex() const;
    // Selects the first item of that image-list index, or none.
    void SetImageIndex(int value);

    // One item per image of Images (the items there stay).
    void AddImagesFromImageList();
    // One item per regular file the path's mask matches ("pictures/*.png"),
    // in name order, its picture loaded from the file (empty when the file
    // is no picture) and, with setImageCaption, the file's name as caption.
    void AddImagesFromFolder(const QString &folder, bool setImageCaption);

    void SelectFirst() { Select(TItemStep::First); }
    void SelectLast() { Select(TItemStep::Last); }
    void SelectNext() { Select(TItemStep::Next); }
    void SelectPrevious() { Select(TItemStep::Previous); }

    int Columns() const { return FColumns; }
    void SetColumns(int value) { FColumns = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    TItemAppearance &ItemAppearance() { return *FItemAppearance; }
    void SetItemAppearance(const TItemAppearance &value) { FItemAppearance->Assign(&value); }

    TExtCustomItemSelector *ItemSelector() const { return FItemSelector; }
    TKeySearch &KeySearch() { return FKeySearch; }

    // The selection changed, or Enter was pressed.
    TNotifyEvent OnSelect;
    // Replaces the painting of the selected image in the edit.
    TOnDrawSelectedItem OnDrawSelectedImage;
    // Replaces the content drawing of the popup's items.
    TDrawItemEvent OnDrawItem;

    // ---- the drop-down's operations
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancel) override;
    void HandleMouseWheelDown() override;
    void HandleMouseWheelUp() override;
    void DrawEditContent() override;
    void SetSelectionColorStyle(TSelectionColorStyle value) override;
    void SetComponentStyle(TQLXStyle style) override;

protected:
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void Paint() override;

private:
    void Select(TItemStep step);
    // A notch of the wheel over the edit or the popup.
    void Wheel(bool down);
    void InitItemSelector();
    void SelectorItemSelect();
    void PaintSelectedImage(platform::TCanvas &canvas);

    TExtCustomItemSelector *FItemSelector = nullptr;
    int FColumns = 1;
    TItemLayout FLayout = ilCaptionRight;
    std::unique_ptr<TImageItems> FItems;
    int FItemIndex = -1;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    bool FInternalCall = false;
    TKeySearch FKeySearch;
    int FOldItemIndex = -1;
};

} // namespace grid
