#pragma once
// The item selector the detail, image and colour pickers show in their
// popups: a scrolling container (TExtCustomItemSelector) that owns the
// items, the settings and the appearance, and its one inner panel
// (TCustomItemSelector) that lays the items out in equal cells, Columns to
// a row, paints them and finds them under the pointer.
//
// An item shows a markup caption left, right, above or below an image: a
// picture, else an image of the selector's image list (stImage), or a
// colour box (stColor). The pointer makes an enabled item hot and shows its
// hint; a press selects it. The pickers move the selection or the hot item
// with the navigation operations (no wrapping; a disabled target leaves
// things as they are) and find an item by the start of its caption
// (LookupItem). Selecting or hot-tracking paints the new item at once and
// invalidates only the old one.
//
// Layout: the numbers come from ItemSelectorLayout.h; a cell's size is the
// largest image and caption (OnItemSize may answer it instead). Adding an
// item does not lay out again; changing an item's caption, colour or image
// index does, as do the selector's type, columns, colour box size and image
// list. Out-of-range indexes are ignored everywhere.

#include "grid/dropdown/DropDownAppearance.h"
#include "grid/dropdown/ItemSelectorLayout.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/controls/ScrollingWinControl.h"
#include "platform/core/Collections.h"
#include "platform/graphics/ImageList.h"

#include <functional>
#include <memory>

namespace grid {

class TCustomItemSelector;
class TExtCustomItemSelector;

using TDrawItemEvent =
    std::function<void(platform::TObject *Sender, platform::TCanvas &Canvas, const TRect &R, int Index)>;
using TItemSizeEvent = std::function<void(platform::TObject *Sender, TSize &ASize)>;

class TSelectorItem : public platform::TCollectionItem {
public:
    // Joins collection (see TCollectionItem).
    explicit TSelectorItem(platform::TCollection *collection);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // A disabled item is neither hot nor selected.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    // Comes before the image list's image; copying one in lays out nothing.
    THTMLPicture &Image() { return FImage; }
    const THTMLPicture &Image() const { return FImage; }
    void SetImage(const THTMLPicture &value) { FImage.Assign(&value); }
    QString Hint() const { return FHint; }
    void SetHint(const QString &value) { FHint = value; }
    // The cell, in panel coordinates, of the last layout.
    TRect Rect() const { return FRect; }

    // From another TSelectorItem: caption, colour, image index, picture,
    // enabled flag and hint.
    void Assign(const TPersistent *source) override;

private:
    friend class TCustomItemSelector;
    void Changed();

    QString FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    TColor FColor = platform::clNone;
    THTMLPicture FImage;
    TRect FRect;
    QString FHint;
};

class TSelectorItems : public platform::TCollection {
public:
    explicit TSelectorItems(TPersistent *owner);
    TSelectorItem *Add() { return static_cast<TSelectorItem *>(TCollection::Add()); }
    TSelectorItem *Insert(int index);
    TSelectorItem *Items(int index) const { return static_cast<TSelectorItem *>(GetItem(index)); }
    void SetItem(int index, const TSelectorItem *value) { Items(index)->Assign(value); }
    TPersistent *GetOwner() const override { return FMyOwner; }

    // An item's caption, colour or image index changed.
    platform::TNotifyEvent OnChange;

private:
    friend class TSelectorItem;
    void DoChange();
    TPersistent *FMyOwner;
};

// The inner panel: made by its selector, once, as the selector's only
// scrolled control. Made for any other owner it raises "Invalid parent".
class TCustomItemSelector : public platform::TCustomControl {
public:
    explicit TCustomItemSelector(platform::TComponent *owner);

    TExtCustomItemSelector *ExtItemSelector() const { return FExtItemSelector; }
    int ItemIndex() const { return FItemIndex; }
    // A disabled item is refused; the old item is invalidated, the new one
    // painted at once and OnItemSelect fired (also for the selected item
    // again, and for an index past the end, which is kept as given).
    void SetItemIndex(int value);
    int ItemHot() const { return FItemHot; }
    // As SetItemIndex, without the event; the same value does nothing.
    void SetItemHot(int value);

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // Selects the first item whose caption, without markup, trimmed and in
    // upper case, starts with text (given in upper case); false when none
    // does.
    bool LookupItem(const QString &text);

    // (-1, -1, -1, -1) outside the items.
    TRect GetItemRect(int index) const;
    int ItemAtPos(int x, int y) const;
    // The items that meet the canvas's clip rectangle.
    void DrawItems(platform::TCanvas &canvas);
    // The hint shown while the pointer is over the current item.
    QString CurrentHint() const { return FHint; }

    // Read from the owner.
    int Columns() const;
    TSelectorItems &Items() const;
    TSelectorType SelectorType() const;
    TItemLayout ItemLayout() const;
    platform::TCustomImageList *Images() const;
    int ColorBoxWidth() const;
    int ColorBoxHeight() const;
    TItemAppearance &ItemAppearance() const;

    platform::TNotifyEvent OnItemSelect;

    virtual void DrawItem(int index, platform::TCanvas &canvas);
    virtual void GetItemArea(TRect &rect) const;
    virtual void GetItemSize(TSize &size);
    virtual void InvalidateItem(int index);
    virtual void LayoutItems();

protected:
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool HintShow(platform::THintInfo &info) override;

private:
    bool Valid(int index) const;
    bool Disabled(int index) const;
    // Paints the item's cell now (what "draw at once" is on Qt).
    void PaintItemNow(int index);
    TColor PanelColor() const;

    int FItemIndex = -1;
    int FItemHot = -1;
    int FOffSetX = 2;
    int FOffSetY = 2;
    int FItemOffSetX = 4;
    int FItemOffSetY = 4;
    int FCaptionGap = 4;
    TExtCustomItemSelector *FExtItemSelector = nullptr;
    // The item under the pointer and the hint it gave.
    int FPointerItem = -1;
    QString FHint;
};

class TExtCustomItemSelector : public platform::TScrollingWinControl {
public:
    explicit TExtCustomItemSelector(QWidget *parent = nullptr);
    ~TExtCustomItemSelector() override;

    TSelectorItems &Items() { return *FItems; }
    void SetItems(const TSelectorItems &value) { FItems->Assign(&value); }
    TItemAppearance &ItemAppearance() { return *FItemAppearance; }
    void SetItemAppearance(const TItemAppearance &value) { FItemAppearance->Assign(&value); }
    TSelectorType SelectorType() const { return FSelectorType; }
    void SetSelectorType(TSelectorType value);
    TItemLayout ItemLayout() const { return FItemLayout; }
    // Takes effect at the next layout.
    void SetItemLayout(TItemLayout value) { FItemLayout = value; }
    int Columns() const { return FColumns; }
    // Values of 0 or less are ignored.
    void SetColumns(int value);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int value);
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int value);
    // Not owned; dropped when it goes.
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value);
    TCustomItemSelector *SelectorPanel() const { return FItemSelectorPanel; }

    int ItemIndex() const;
    // Selects through the panel and scrolls the item into view.
    void SetItemIndex(int value);
    int ItemHot() const;
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // Does not scroll.
    bool LookupItem(const QString &text);
    // Scrolls vertically (only when the vertical bar shows) so that the
    // item and the bar's Margin around it show.
    void ScrollItemInView(int index);
    // Whole rows that fit the selector's height, times the columns.
    int GetVisibleItemCount() const;
    // The panel's size (the pickers size their popups with it).
    void GetSelectorPanelSize(int &width, int &height) const;

    // Lays the panel out again.
    void UpdateSelectorPanel();

    platform::TNotifyEvent OnItemSelect;
    TDrawItemEvent OnDrawItem;
    TItemSizeEvent OnItemSize;

protected:
    virtual void CreateSelectorPanel();
    void Notification(platform::TComponent *component, platform::TOperation operation) override;
    platform::TWantedKeys WantedKeys() const override;

private:
    std::unique_ptr<TSelectorItems> FItems;
    TSelectorType FSelectorType = stImage;
    TItemLayout FItemLayout = ilCaptionRight;
    int FColumns = 1;
    int FColorBoxWidth = 14;
    int FColorBoxHeight = 14;
    platform::TCustomImageList *FImages = nullptr;
    TCustomItemSelector *FItemSelectorPanel = nullptr;
    std::unique_ptr<TItemAppearance> FItemAppearance;
};

} // namespace grid
