/*
 * An image picker: a drop-down edit whose value is an index into its own list of image items,
 * painted as a centred picture in the edit rectangle. The popup hosts an image item selector that
 * is created once and refilled from the items at each opening (BeforeDropDown, InitItemSelector).
 * A click in the selector reaches SelectorItemSelect, which takes its index and closes the popup.
 * A cancelled close puts back the index the opening had. Keys and the wheel step the selection, or
 * the popup's hot item while the popup is open.
 */
#include "grid/dropdown/ExtImagePickerDropDown.h"

#include "platform/controls/ScreenInfo.h"
#include "platform/core/Files.h"

namespace grid {

using platform::TCanvas;

// ================================================================ items

TImageItem::TImageItem(platform::TCollection *collection) { SetCollection(collection); }

// Copies picture, caption and hint from another image item; any other source goes to the
// collection item's own Assign.
void TImageItem::Assign(const platform::TPersistent *source)
{
    if (const auto *item = dynamic_cast<const TImageItem *>(source)) {
        AssignImageCaption(*item);
        FHint = item->FHint;
        return;
    }
    platform::TCollectionItem::Assign(source);
}

// ================================================================ the picker

TExtImagePickerDropDown::TExtImagePickerDropDown(QWidget *parent)
    : TExtCustomDropDown(parent),
      FItems(std::make_unique<TImageItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)),
      FKeySearch(this)
{
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetCursor(platform::crArrow);
    // Item changes reach the popup when it next opens.
    FItems->OnChange = [](TObject *) {};
    // The base construction ran the base operations; these are the
    // picker's (the selector, the item appearance's colours).
    CreateDropDownForm();
    SetSelectionColorStyle(SelectionColorStyle());
    SetComponentStyle(GetComponentStyle());
}

TExtImagePickerDropDown::~TExtImagePickerDropDown() = default;

// ---------------------------------------------------------------- the value

void TExtImagePickerDropDown::SetItemIndex(int value)
{
    // Negative values pass, so -1 (or any negative) means no item. Setting the current index again
    // raises no events.
    if (value == FItemIndex || value >= FItems->Count())
        return;
    FItemIndex = value;
    Invalidate();
    if (OnChange)
        OnChange(this);
    if (OnSelect)
        OnSelect(this);
}

int TExtImagePickerDropDown::ImageIndex() const
{
    // -1 both for no selection and for an index that the item list no longer covers.
    if (FItemIndex < 0 || FItemIndex >= FItems->Count())
        return -1;
    return FItems->Items(FItemIndex)->ImageIndex();
}

void TExtImagePickerDropDown::SetImageIndex(int value)
{
    // The first item whose ImageIndex matches wins; with no match the selection is cleared (-1).
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->ImageIndex() == value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TExtImagePickerDropDown::AddImagesFromImageList()
{
    if (!Images())
        return;
    // Appends one item per image of the list, with image index i; existing items are kept.
    for (int i = 0; i < Images()->Count(); ++i)
        FItems->Add()->SetImageIndex(i);
}

void TExtImagePickerDropDown::AddImagesFromFolder(const QString &folder, bool setImageCaption)
{
    // File names come back without their folder, so the folder part of the mask is put in front of
    // each name.
    const QString path = platform::SplitFolderMask(folder).Folder;
    for (const QString &name : platform::ListFolderFiles(folder)) {
        TImageItem *item = FItems->Add();
        // A file that is no picture leaves the picture empty.
        item->FImage.LoadFromFile(path + name);
        if (item->FImage.Empty())
            item->FImage.Assign(nullptr);
        if (setImageCaption)
            item->FCaption = name;
    }
}

void TExtImagePickerDropDown::Select(TItemStep step)
{
    // A negative target means no step is possible (for example an empty list), and the selection
    // is left as it is.
    const int target = SteppedIndex(FItemIndex, FItems->Count(), step);
    if (target >= 0)
        SetItemIndex(target);
}

// ---------------------------------------------------------------- the popup

void TExtImagePickerDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    // Created only on the first call and parented to the popup; later calls only refresh its
    // colour and register it again as the hosted control.
    if (!FItemSelector) {
        FItemSelector = new TExtCustomItemSelector(form);
        FItemSelector->SetSelectorType(stImage);
        FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
    }
    FItemSelector->SetColor(DropDownColor());
    FItemSelector->UpdateSelectorPanel();
    SetDropDownControl(FItemSelector);
}

void TExtImagePickerDropDown::BeforeDropDown()
{
    // The draw hook is rebuilt at each opening, so setting or clearing OnDrawItem takes effect at
    // the next drop-down.
    TExtCustomDropDown::BeforeDropDown();
    InitItemSelector();
    if (OnDrawItem)
        FItemSelector->OnDrawItem = [this](TObject *, TCanvas &canvas, const TRect &r, int index) {
            OnDrawItem(this, canvas, r, index);
        };
    else
        FItemSelector->OnDrawItem = nullptr;
    // Remembered for DoHideDropDown, which restores it on cancel.
    FOldItemIndex = FItemIndex;
}

void TExtImagePickerDropDown::InitItemSelector()
{
    if (!FItemSelector)
        return;
    TSelectorSetup setup;
    setup.Columns = FColumns;
    setup.Images = Images();
    setup.Layout = FLayout;
    setup.Color = DropDownColor();
    setup.Appearance = FItemAppearance.get();
    // Clears the selector's items and rebuilds them from FItems, so item changes made while the
    // popup was closed show up here.
    setup.Fill = [this] {
        FItemSelector->Items().Clear();
        for (int i = 0; i < FItems->Count(); ++i)
            AddSelectorItem(FItemSelector->Items(), *FItems->Items(i))->SetHint(FItems->Items(i)->Hint());
    };
    setup.ItemIndex = FItemIndex;
    setup.Select = [this](TObject *) { SelectorItemSelect(); };
    InitSelector(*FItemSelector, setup);
}

void TExtImagePickerDropDown::UpdateDropDownSize()
{
    if (!FItemSelector) {
        TExtCustomDropDown::UpdateDropDownSize();
        return;
    }
    SizeSelectorPopup(*this, *FItemSelector);
}

void TExtImagePickerDropDown::DoHideDropDown(bool cancel)
{
    TExtCustomDropDown::DoHideDropDown(cancel);
    // Also back to no selection when that is what the opening had.
    if (cancel && FItemSelector)
        SetItemIndex(FOldItemIndex);
}

void TExtImagePickerDropDown::SelectorItemSelect()
{
    // FInternalCall is raised while the key helpers move the selector, which takes the item
    // without closing the popup.
    SetItemIndex(FItemSelector->ItemIndex());
    if (!FInternalCall)
        DoHideDropDown(false);
}

// ---------------------------------------------------------------- keys and wheel

void TExtImagePickerDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // Kept before the base handling, because key is passed by reference and may be changed there.
    const quint16 pressed = key;
    // Enter in the open popup takes the item under the pointer; its
    // selection closes the popup.
    bool tookHot = false;
    if (isEnabled() && DroppedDown() && pressed == platform::VK_RETURN && FItemSelector &&
        FItemSelector->ItemHot() >= 0) {
        tookHot = true;
        // The selector's new index reaches SelectorItemSelect, which closes the popup; so OnSelect
        // is not raised a second time below.
        FItemSelector->SetItemIndex(FItemSelector->ItemHot());
    }
    TExtCustomDropDown::WMKeyDown(key, shift);
    // Alt combinations and a disabled edit get only the base handling.
    if (!isEnabled() || shift.Contains(platform::ssAlt))
        return;
    if (pressed == platform::VK_RETURN) {
        if (!tookHot && OnSelect)
            OnSelect(this);
        return;
    }
    TItemPickerKeys keys;
    keys.Selector = FItemSelector;
    keys.InternalCall = &FInternalCall;
    keys.Open = DroppedDown() && FItemSelector;
    keys.EditorEnabled = EditorEnabled();
    keys.Step = FColumns;
    keys.ItemCount = FItems->Count();
    keys.SelectFirst = [this] { SelectFirst(); };
    keys.SelectLast = [this] { SelectLast(); };
    keys.SelectNext = [this] { SelectNext(); };
    keys.SelectPrevious = [this] { SelectPrevious(); };
    keys.Refill = [this] { InitItemSelector(); };
    // Navigation keys are tried first; any other key goes to the incremental search.
    if (FItemSelector && ItemPickerNavigationKey(keys, pressed))
        return;
    ItemPickerSearchKey(FItemSelector, FInternalCall, FKeySearch, pressed, shift);
}

void TExtImagePickerDropDown::HandleMouseWheelDown()
{
    TExtCustomDropDown::HandleMouseWheelDown();
    Wheel(true);
}

void TExtImagePickerDropDown::HandleMouseWheelUp()
{
    TExtCustomDropDown::HandleMouseWheelUp();
    Wheel(false);
}

void TExtImagePickerDropDown::Wheel(bool down)
{
    if (!isEnabled() || ReadOnly() || !FItemSelector)
        return;
    // Closed, the wheel steps from the picker's own selection: the popup's
    // selector keeps the one of its last opening.
    if (DroppedDown())
        down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
    else
        down ? SelectNext() : SelectPrevious();
}

// ---------------------------------------------------------------- painting and styles

void TExtImagePickerDropDown::DrawEditContent()
{
    TExtCustomDropDown::DrawEditContent();
    // Schedules a Paint, which draws the selected image over the edit.
    Invalidate();
}

void TExtImagePickerDropDown::Paint()
{
    TExtCustomDropDown::Paint();
    PaintSelectedImage(Canvas());
}

void TExtImagePickerDropDown::PaintSelectedImage(TCanvas &canvas)
{
    const TRect r = EditRect();
    // A handler replaces the default drawing entirely, even when nothing is selected.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, canvas, r);
        return;
    }
    if (FItemIndex < 0 || FItemIndex >= FItems->Count())
        return;
    TImageItem *item = FItems->Items(FItemIndex);
    // The item's own picture comes before the image list. Example: edit rectangle 100×20 and a
    // 16×16 picture give x = Left + 42 and y = Top + 2.
    if (!item->Image().Empty()) {
        const int w = item->Image().Width();
        const int h = item->Image().Height();
        canvas.Draw(r.Left + (r.Width() - w) / 2, r.Top + (r.Height() - h) / 2, item->Image());
    } else if (Images() && item->ImageIndex() >= 0) {
        const int w = Images()->Width();
        const int h = Images()->Height();
        Images()->Draw(canvas, r.Left + (r.Width() - w) / 2, r.Top + (r.Height() - h) / 2, item->ImageIndex());
    }
}

void TExtImagePickerDropDown::SetSelectionColorStyle(TSelectionColorStyle value)
{
    TExtCustomDropDown::SetSelectionColorStyle(value);
    // The selector exists only after CreateDropDownForm. Calls made during the base construction
    // therefore miss it, and the picker's constructor repeats this call.
    if (FItemSelector)
        FItemSelector->ItemAppearance().SetColorStyle(value);
}

void TExtImagePickerDropDown::SetComponentStyle(TQLXStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    // Also loads the style's item colours into the picker's own item appearance, which the
    // selector receives at each opening.
    SetItemAppearanceStyle(FItemAppearance.get(), style);
}

} // namespace grid
