/*
 * A two-layer item selector. TExtCustomItemSelector is the scrolling, focusable control that owns
 * the items, the settings and the image list. TCustomItemSelector is an unfocusable panel inside
 * its client that lays out, paints and tracks the selected and hot item, reading every setting
 * back from its owner. A change to an item goes through Changed, DoChange and OnChange to
 * UpdateSelectorPanel and a full relayout. A selection made in the panel is reported through the
 * panel's OnItemSelect and then the outer OnItemSelect. The outer stepping methods forward to the
 * panel and then scroll the resulting item into view. The panel is deleted before the owner's
 * items go away.
 */
#include "grid/dropdown/ItemSelector.h"

#include "grid/markup/MarkupText.h"
#include "grid/markup/draw/Gradients.h"

#include "platform/controls/Forms.h"
#include "platform/core/TextCase.h"

namespace grid {

using platform::clNone;
using platform::TCanvas;

// ================================================================ items

TSelectorItem::TSelectorItem(platform::TCollection *collection) { SetCollection(collection); }

// Only an item held by a TSelectorItems collection reports changes. An item in any other
// collection tells no one.
void TSelectorItem::Changed()
{
    if (auto *items = dynamic_cast<TSelectorItems *>(Collection()))
        items->DoChange();
}

void TSelectorItem::SetCaption(const QString &value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    Changed();
}

void TSelectorItem::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    Changed();
}

void TSelectorItem::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Changed();
}

void TSelectorItem::Assign(const TPersistent *source)
{
    // A source of another type goes to the base Assign.
    const auto *o = dynamic_cast<const TSelectorItem *>(source);
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    // Each differing field goes through its setter, so a full assignment can relay out the panel
    // up to three times. The picture, enabled flag and hint are copied without a notice.
    SetCaption(o->FCaption);
    SetColor(o->FColor);
    SetImageIndex(o->FImageIndex);
    FImage.Assign(&o->FImage);
    FEnabled = o->FEnabled;
    FHint = o->FHint;
}

// The factory lambda makes Add create TSelectorItem objects.
TSelectorItems::TSelectorItems(TPersistent *owner)
    : TCollection([](TCollection *c) { return new TSelectorItem(c); }), FMyOwner(owner)
{
}

TSelectorItem *TSelectorItems::Insert(int index)
{
    // The item is appended and then moved. With 3 items, for example, Insert(1) adds the item at 3
    // and moves it to 1.
    TSelectorItem *item = Add();
    item->SetIndex(index);
    return item;
}

void TSelectorItems::DoChange()
{
    // The notice goes nowhere while OnChange is unset.
    if (OnChange)
        OnChange(this);
}

// ================================================================ the panel

TCustomItemSelector::TCustomItemSelector(platform::TComponent *owner)
    : platform::TCustomControl(nullptr), FExtItemSelector(dynamic_cast<TExtCustomItemSelector *>(owner))
{
    // The owner has to be a TExtCustomItemSelector. The panel is created without a parent and then
    // placed in that owner's client.
    if (!FExtItemSelector)
        throw platform::Exception(QStringLiteral("Invalid parent"));
    setParent(FExtItemSelector->Client());
    // Mouse tracking lets MouseMove see the pointer without a button held, which drives the hot
    // item and the hints.
    setMouseTracking(true);
    // The keyboard stays with the outer selector, which takes strong focus.
    setFocusPolicy(Qt::NoFocus);
}

int TCustomItemSelector::Columns() const { return FExtItemSelector->Columns(); }
TSelectorItems &TCustomItemSelector::Items() const { return FExtItemSelector->Items(); }
TSelectorType TCustomItemSelector::SelectorType() const { return FExtItemSelector->SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return FExtItemSelector->ItemLayout(); }
platform::TCustomImageList *TCustomItemSelector::Images() const { return FExtItemSelector->Images(); }
int TCustomItemSelector::ColorBoxWidth() const { return FExtItemSelector->ColorBoxWidth(); }
int TCustomItemSelector::ColorBoxHeight() const { return FExtItemSelector->ColorBoxHeight(); }
TItemAppearance &TCustomItemSelector::ItemAppearance() const { return FExtItemSelector->ItemAppearance(); }

bool TCustomItemSelector::Valid(int index) const { return index >= 0 && index < Items().Count(); }

// An out-of-range index counts as not disabled, so -1 passes the setters and clears the selection.
bool TCustomItemSelector::Disabled(int index) const { return Valid(index) && !Items().Items(index)->Enabled(); }

TColor TCustomItemSelector::PanelColor() const
{
    // The panel takes its selector's colour.
    const TColor c = FExtItemSelector->Color();
    // clDefault is painted as clBtnFace. Any other colour is used as it is.
    return c == platform::clDefault ? platform::clBtnFace : c;
}

TRect TCustomItemSelector::GetItemRect(int index) const
{
    // An invalid index gives the rectangle (-1,-1,-1,-1), which DrawItem skips.
    return Valid(index) ? Items().Items(index)->FRect : TRect(-1, -1, -1, -1);
}

int TCustomItemSelector::ItemAtPos(int x, int y) const
{
    TSelectorItems &items = Items();
    // The first item whose rectangle holds the point wins. Right and Bottom are exclusive, so a
    // point on a shared edge belongs to the item to its right or below.
    for (int i = 0; i < items.Count(); ++i) {
        const TRect &r = items.Items(i)->FRect;
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return i;
    }
    return -1;
}

void TCustomItemSelector::InvalidateItem(int index)
{
    if (Valid(index))
        InvalidateRect(GetItemRect(index));
}

void TCustomItemSelector::PaintItemNow(int index)
{
    if (!Valid(index) || !isVisible())
        return;
    // repaint paints at once instead of waiting for the event loop, which is what the ordering in
    // SetItemIndex relies on.
    repaint(platform::ToQRect(GetItemRect(index)));
}

// The new item is painted before the old one is invalidated: painting at
// once also paints what is waiting, and the old cell waits for the event
// loop.
void TCustomItemSelector::SetItemIndex(int value)
{
    // A disabled index leaves the selection as it is and fires no report.
    if (Disabled(value))
        return;
    // The old item counts only if it differs. Selecting index 2 again while 2 is selected repaints
    // it and reports again, with no invalidation.
    const int old = FItemIndex >= 0 && FItemIndex != value ? FItemIndex : -1;
    FItemIndex = value;
    if (value >= 0)
        PaintItemNow(value);
    if (old >= 0)
        InvalidateItem(old);
    // Clearing the selection with -1 sends no report.
    if (value >= 0 && OnItemSelect)
        OnItemSelect(this);
}

void TCustomItemSelector::SetItemHot(int value)
{
    // Unlike SetItemIndex, setting the same hot item again returns early.
    if (value == FItemHot || Disabled(value))
        return;
    const int old = FItemHot;
    FItemHot = value;
    if (value >= 0)
        PaintItemNow(value);
    if (old >= 0)
        InvalidateItem(old);
}

void TCustomItemSelector::SelectFirst()
{
    if (Items().Count() > 0)
        SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (Items().Count() > 0)
        SetItemIndex(Items().Count() - 1);
}

void TCustomItemSelector::SelectNext()
{
    // NextItem gives no target when there is no next item, and the selection then stays.
    if (const std::optional<int> target = NextItem(FItemIndex, Items().Count()))
        SetItemIndex(*target);
}

void TCustomItemSelector::SelectPrevious()
{
    if (const std::optional<int> target = PreviousItem(FItemIndex, Items().Count()))
        SetItemIndex(*target);
}

void TCustomItemSelector::HotNext()
{
    if (const std::optional<int> target = NextItem(FItemHot, Items().Count()))
        SetItemHot(*target);
}

void TCustomItemSelector::HotPrevious()
{
    if (const std::optional<int> target = PreviousItem(FItemHot, Items().Count()))
        SetItemHot(*target);
}

bool TCustomItemSelector::LookupItem(const QString &text)
{
    if (text.isEmpty())
        return false;
    TSelectorItems &items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        // Each caption has its markup stripped, is trimmed and upper-cased, but text is compared
        // as given. Only upper-case text can match a caption's letters.
        const QString plain = platform::AnsiUpperCase(MarkupToPlainText(items.Items(i)->Caption()).trimmed());
        if (plain.startsWith(text)) {
            SetItemIndex(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- layout

void TCustomItemSelector::GetItemArea(TRect &rect) const
{
    // For example, offsets of 4 and 2 on a 100 by 60 panel give the area (4,2)-(96,58).
    rect = TRect(FOffSetX, FOffSetY, width() - FOffSetX, height() - FOffSetY);
}

void TCustomItemSelector::GetItemSize(TSize &size)
{
    // When OnItemSize is set, it alone gives the cell size and nothing is measured.
    if (FExtItemSelector->OnItemSize) {
        FExtItemSelector->OnItemSize(this, size);
        return;
    }
    size = TSize(0, 0);
    int w = 0;
    int h = 0;
    // A colour selector's items start at the colour box size. The image loop below adds nothing
    // for them.
    if (SelectorType() == stColor) {
        w = ColorBoxWidth();
        h = ColorBoxHeight();
    }
    // An off-screen canvas with the items' font measures the captions without painting.
    TCanvas measure;
    measure.Font = ItemAppearance().Font();
    platform::TCustomImageList *images = Images();
    int tw = 0;
    int th = 0;
    TSelectorItems &items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        const TSelectorItem *item = items.Items(i);
        // Pictures and image-list images count only for stImage. The largest among the items sets
        // the image part of every cell.
        if (SelectorType() == stImage) {
            if (!item->Image().Empty()) {
                h = std::max(h, item->Image().Height());
                w = std::max(w, item->Image().Width());
            } else if (images && item->ImageIndex() >= 0) {
                h = std::max(h, images->Height());
                w = std::max(w, images->Width());
            }
        }
        TPoint text;
        // Passing false only measures the caption inside a fixed bound and returns its extent in
        // text.
        DrawMarkupCaption(measure, item->Caption(), TRect(0, 0, 1000, 500), images, false, this, text);
        tw = std::max(tw, text.X);
        th = std::max(th, text.Y);
    }
    // All cells share one size, made from the largest image and caption and the layout's offsets
    // and gap.
    size = ItemCellSize(ItemLayout(), w, h, tw, th, FItemOffSetX, FItemOffSetY, FCaptionGap);
}

void TCustomItemSelector::LayoutItems()
{
    TSelectorItems &items = Items();
    // An empty list gives the panel a fixed size, the same one GetSelectorPanelSize reports when
    // there is no panel. The old rectangles are not touched.
    if (items.Count() == 0) {
        resize(100, 50);
        return;
    }
    // The hot item is dropped because the rectangles it was found by are about to change.
    FItemHot = -1;
    TSize size;
    GetItemSize(size);
    TRect area;
    GetItemArea(area);
    const TItemCells cells = LayoutItemCells(items.Count(), size, Columns(), area.Left, area.Top);
    for (int i = 0; i < items.Count(); ++i)
        items.Items(i)->FRect = cells.Rects[std::size_t(i)];
    // The panel takes the size of the laid-out cells, which the scrolling owner then scrolls over.
    resize(cells.Width, cells.Height);
    Invalidate();
}

// ---------------------------------------------------------------- painting

void TCustomItemSelector::Paint()
{
    TCanvas &c = Canvas();
    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = PanelColor();
    // Only the clip is filled, so a single-item repaint leaves the rest of the panel alone.
    c.FillRect(c.ClipRect());
    DrawItems(c);
}

void TCustomItemSelector::DrawItems(TCanvas &canvas)
{
    const TRect clip = canvas.ClipRect();
    for (int i = 0; i < Items().Count(); ++i) {
        const TRect r = GetItemRect(i);
        // An empty clip draws every item. Otherwise only items that overlap the clip are drawn.
        if (clip.IsEmpty() || (r.Left < clip.Right && clip.Left < r.Right && r.Top < clip.Bottom && clip.Top < r.Bottom))
            DrawItem(i, canvas);
    }
}

void TCustomItemSelector::DrawItem(int index, TCanvas &c)
{
    if (!Valid(index))
        return;
    const TSelectorItem *item = Items().Items(index);
    const TRect r = item->FRect;
    // This skips the (-1,-1,-1,-1) rectangle that stands for no item.
    if (r.Left < 0 && r.Right < 0)
        return;
    const TItemAppearance &a = ItemAppearance();
    TColor border = a.BorderColor();
    TColor top = a.BorderColorTop();
    TColor bottom = a.BorderColorBottom();
    TColor edge = a.EdgeColor();
    TColor fill = clNone, fillTo = clNone, mirror = clNone, mirrorTo = clNone;
    bool filled = false;
    const bool hot = index == FItemHot;
    const bool selected = index == FItemIndex;
    if (hot) {
        fill = a.ColorHot();
        fillTo = a.ColorHotTo();
        mirror = a.ColorMirrorHot();
        mirrorTo = a.ColorMirrorHotTo();
        if (a.BorderColorHot() != clNone) {
            border = a.BorderColorHot();
            top = bottom = edge = clNone;
        }
        filled = true;
    }
    // Selected is applied after hot, so an item that is both is drawn as selected.
    if (selected) {
        fill = a.ColorSelected();
        fillTo = a.ColorSelectedTo();
        mirror = a.ColorMirrorSelected();
        mirrorTo = a.ColorMirrorSelectedTo();
        if (a.BorderColorSelected() != clNone) {
            border = a.BorderColorSelected();
            top = bottom = edge = clNone;
        }
        filled = true;
    }
    c.Pen.Width = 1;
    c.Brush.Style = platform::bsSolid;
    if (!filled) {
        c.Brush.Color = PanelColor();
        c.FillRect(r);
    } else if (top == clNone) {
        DrawGradientFrame(&c, r, fill, fillTo, border, 1, gdVertical);
    } else {
        DrawStyledSelection(c, fill, fillTo, 0, r, PanelColor(), edge, border, bottom, top, mirrorTo, mirror);
    }
    // OnDrawItem draws over the background already filled, in place of the content drawn below.
    if (FExtItemSelector->OnDrawItem) {
        FExtItemSelector->OnDrawItem(this, c, r, index);
        return;
    }
    platform::TCustomImageList *images = Images();
    const bool colorBox = SelectorType() == stColor;
    // The image is chosen in order: a colour box, then the item's own picture, then the image-list
    // image.
    const bool picture = !colorBox && !item->Image().Empty();
    const bool listImage = !colorBox && !picture && images && item->ImageIndex() >= 0;
    int w = 0;
    int h = 0;
    if (colorBox) {
        w = ColorBoxWidth();
        h = ColorBoxHeight();
    } else if (picture) {
        w = item->Image().Width();
        h = item->Image().Height();
    } else if (listImage) {
        w = images->Width();
        h = images->Height();
    }
    TRect t(r.Left + FItemOffSetX, r.Top + FItemOffSetY, r.Right - FItemOffSetX, r.Bottom - FItemOffSetY);
    TRect p = t;
    platform::TFont font = a.Font();
    if (hot)
        font.SetColor(a.ColorHotText());
    if (selected)
        font.SetColor(a.ColorSelectedText());
    c.Font = font;
    const auto drawColorBox = [&](int x, int y) {
        c.Pen.Color = platform::clBlack;
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = item->Color();
        c.Rectangle(TRect(x, y, x + w, y + h));
    };
    // The image of the item (picture or image-list image) at (x, y).
    const auto drawImage = [&](int x, int y) {
        if (picture)
            c.Draw(x, y, const_cast<THTMLPicture &>(item->Image()));
        else if (listImage)
            images->Draw(c, x, y, item->ImageIndex(), item->Enabled());
    };
    // The caption is measured first and then drawn. When centred and shorter than in, it moves
    // down by half the spare height: in 30 pixels, a 14-pixel caption starts 8 lower.
    const auto caption = [&](TRect &in, bool centre) {
        c.Brush.Style = platform::bsClear;
        TPoint size;
        DrawMarkupCaption(c, item->Caption(), in, images, false, this, size);
        if (centre && size.Y < in.Height())
            in.Top += (in.Height() - size.Y) / 2;
        DrawMarkupCaption(c, item->Caption(), in, images, true, this, size);
        c.Brush.Style = platform::bsSolid;
        return size;
    };
    const bool hasCaption = !item->Caption().isEmpty();
    switch (ItemLayout()) {
    case ilCaptionLeft:
        // The caption's place is narrowed by the image width. The image then sits after the
        // caption and the gap, or at the left when there is no caption.
        if (hasCaption) {
            t.Right -= w;
            const TPoint size = caption(t, true);
            p.Left = t.Left + size.X + FCaptionGap;
        }
        if (colorBox)
            drawColorBox(p.Left, p.Top);
        else
            drawImage(p.Left, p.Top + (p.Bottom - p.Top - h) / 2);
        break;
    case ilCaptionRight:
        // For example, a 16-pixel image with a gap of 4 starts the caption 20 pixels right of the
        // image.
        if (colorBox) {
            drawColorBox(p.Left, p.Top);
            t.Left = p.Left + w + FCaptionGap;
        } else if (picture || listImage) {
            drawImage(p.Left, p.Top + (p.Bottom - p.Top - h) / 2);
            t.Left = p.Left + w + FCaptionGap;
        }
        if (hasCaption)
            caption(t, true);
        break;
    case ilCaptionTop:
        // The caption is placed above with the image height kept free. Without a caption, the
        // image is centred vertically.
        if (hasCaption) {
            t.Bottom -= h;
            const TPoint size = caption(t, false);
            p.Top = t.Top + size.Y + FCaptionGap;
        } else {
            p.Top += (p.Bottom - p.Top - h) / 2;
        }
        p.Left += (p.Right - p.Left - w) / 2;
        if (colorBox)
            drawColorBox(p.Left, p.Top);
        else
            drawImage(p.Left, p.Top);
        break;
    case ilCaptionBottom:
        // The image is drawn first. The caption then starts below it by the gap, or at the top
        // when there is no image.
        if (!hasCaption)
            p.Top += (p.Bottom - p.Top - h) / 2;
        p.Left += (p.Right - p.Left - w) / 2;
        if (colorBox)
            drawColorBox(p.Left, p.Top);
        else
            drawImage(p.Left, p.Top);
        if (colorBox || picture || listImage)
            t.Top = p.Top + h + FCaptionGap;
        if (hasCaption)
            caption(t, false);
        break;
    }
}

// ---------------------------------------------------------------- pointer

void TCustomItemSelector::MouseDown(platform::TMouseButton, platform::TShiftState, int x, int y)
{
    const int i = ItemAtPos(x, y);
    // A click on a disabled item, or on no item, leaves the selection as it is.
    if (i >= 0 && !Disabled(i))
        SetItemIndex(i);
}

void TCustomItemSelector::MouseMove(platform::TShiftState, int x, int y)
{
    const int i = ItemAtPos(x, y);
    // Leaving all items clears the hot item and forgets the last item under the pointer.
    if (i < 0) {
        FPointerItem = -1;
        if (FItemHot >= 0)
            SetItemHot(-1);
        return;
    }
    // Only a move onto another item changes the hint: the one showing
    // stays while the pointer moves over its item (a disabled item, which
    // never turns hot, too).
    if (i == FItemHot || i == FPointerItem)
        return;
    FPointerItem = i;
    // A disabled item never turns hot, but its hint is still taken.
    SetItemHot(Disabled(i) ? -1 : i);
    FHint = Items().Items(i)->Hint();
    // The showing hint is cancelled, so the new item's hint can show.
    platform::Application().CancelHint();
}

void TCustomItemSelector::MouseLeave()
{
    platform::TCustomControl::MouseLeave();
    FPointerItem = -1;
    if (FItemHot >= 0)
        SetItemHot(-1);
}

bool TCustomItemSelector::HintShow(platform::THintInfo &info)
{
    info.HintStr = FHint;
    const int i = ItemAtPos(info.CursorPos.X, info.CursorPos.Y);
    // The item's rectangle becomes the hint area, so the hint is asked again once the pointer
    // leaves that item.
    if (i >= 0)
        info.CursorRect = GetItemRect(i);
    return true;
}

// ================================================================ the selector

TExtCustomItemSelector::TExtCustomItemSelector(QWidget *parent)
    : platform::TScrollingWinControl(parent),
      FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    // Any change to an item relays out the panel at once.
    FItems->OnChange = [this](platform::TObject *) { UpdateSelectorPanel(); };
    FItemAppearance->OnChange = [](platform::TObject *) {};
    // Auto-scroll gives the owner scroll bars when the laid-out panel is larger than its client.
    SetAutoScroll(true);
    // The position follows the thumb while it is dragged.
    VertScrollBar().SetTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The panel exists from construction onwards. The null checks elsewhere cover the time after
    // the destructor has deleted it.
    CreateSelectorPanel();
    UpdateSelectorPanel();
}

TExtCustomItemSelector::~TExtCustomItemSelector()
{
    Destroying();
    // Removing the free notice means the image list no longer reports its removal to a selector
    // that is going away.
    if (FImages)
        FImages->RemoveFreeNotification(this);
    // The panel reads the items: it goes first.
    delete FItemSelectorPanel;
    FItemSelectorPanel = nullptr;
}

void TExtCustomItemSelector::CreateSelectorPanel()
{
    // A second call keeps the panel that already exists.
    if (FItemSelectorPanel)
        return;
    FItemSelectorPanel = new TCustomItemSelector(this);
    // The panel's report is passed on as the outer selector's own, with this as the sender.
    FItemSelectorPanel->OnItemSelect = [this](platform::TObject *) {
        if (OnItemSelect)
            OnItemSelect(this);
    };
    FItemSelectorPanel->show();
}

void TExtCustomItemSelector::UpdateSelectorPanel()
{
    if (FItemSelectorPanel)
        FItemSelectorPanel->LayoutItems();
}

platform::TWantedKeys TExtCustomItemSelector::WantedKeys() const
{
    // The arrows and every other key but Tab reach the selector and its host.
    return {platform::wkArrows, platform::wkEnter, platform::wkEscape, platform::wkChars};
}

void TExtCustomItemSelector::SetSelectorType(TSelectorType value)
{
    if (value == FSelectorType)
        return;
    FSelectorType = value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetColumns(int value)
{
    // A value of zero or below is ignored, so the layout always has at least one column.
    if (value <= 0 || value == FColumns)
        return;
    FColumns = value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetColorBoxWidth(int value)
{
    if (value == FColorBoxWidth)
        return;
    FColorBoxWidth = value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetColorBoxHeight(int value)
{
    if (value == FColorBoxHeight)
        return;
    FColorBoxHeight = value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetImages(platform::TCustomImageList *value)
{
    // The panel is relaid out only when ReplaceWatched reports that the image list changed.
    if (platform::ReplaceWatched(*this, FImages, value))
        UpdateSelectorPanel();
}

void TExtCustomItemSelector::Notification(platform::TComponent *component, platform::TOperation operation)
{
    platform::TScrollingWinControl::Notification(component, operation);
    // If the image list is removed while the selector itself is not being destroyed, the reference
    // is dropped and the items are laid out without images.
    if (operation == platform::opRemove && component == FImages &&
        !ComponentState().Contains(platform::csDestroying)) {
        FImages = nullptr;
        UpdateSelectorPanel();
    }
}

int TExtCustomItemSelector::ItemIndex() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1; }

void TExtCustomItemSelector::SetItemIndex(int value)
{
    if (!FItemSelectorPanel)
        return;
    FItemSelectorPanel->SetItemIndex(value);
    // The scroll follows the panel's resulting index, which stays the old one when the new index
    // was refused.
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

int TExtCustomItemSelector::ItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

// Each generated method forwards one step to the panel and then scrolls the selected or hot item
// it lands on into view.
#define GRID_SELECTOR_STEP(Name, Index)                                                                                \
    void TExtCustomItemSelector::Name()                                                                                \
    {                                                                                                                  \
        if (!FItemSelectorPanel)                                                                                       \
            return;                                                                                                    \
        FItemSelectorPanel->Name();                                                                                    \
        ScrollItemInView(FItemSelectorPanel->Index());                                                                 \
    }
GRID_SELECTOR_STEP(SelectFirst, ItemIndex)
GRID_SELECTOR_STEP(SelectLast, ItemIndex)
GRID_SELECTOR_STEP(SelectNext, ItemIndex)
GRID_SELECTOR_STEP(SelectPrevious, ItemIndex)
GRID_SELECTOR_STEP(HotNext, ItemHot)
GRID_SELECTOR_STEP(HotPrevious, ItemHot)
#undef GRID_SELECTOR_STEP

bool TExtCustomItemSelector::LookupItem(const QString &text)
{
    return FItemSelectorPanel && FItemSelectorPanel->LookupItem(text);
}

void TExtCustomItemSelector::ScrollItemInView(int index)
{
    // Scrolling happens only for a valid index and a visible vertical bar.
    if (!FItemSelectorPanel || index < 0 || index >= FItems->Count() || !VertScrollBar().IsScrollBarVisible())
        return;
    const TRect r = FItemSelectorPanel->GetItemRect(index);
    // The item's corners are mapped from panel coordinates to the owner's client before the
    // visible range is compared.
    const TPoint top = ClientPointOf(FItemSelectorPanel, TPoint(r.Left, r.Top));
    const TPoint bottom = ClientPointOf(FItemSelectorPanel, TPoint(r.Right, r.Bottom));
    // No position is returned when the item is already in view, and then the bar stays where it
    // is.
    if (const std::optional<int> position = ScrollIntoViewPosition(top.Y, bottom.Y, VertScrollBar().Margin(),
                                                                   ClientHeight(), VertScrollBar().Position()))
        VertScrollBar().SetPosition(*position);
}

int TExtCustomItemSelector::GetVisibleItemCount() const
{
    if (!FItemSelectorPanel || FItems->Count() == 0)
        return 0;
    auto &self = const_cast<TExtCustomItemSelector &>(*this);
    // The count comes from the height, less any horizontal bar, the first item's height and the
    // column count. Every cell shares that height.
    return VisibleItemCount(height(), self.HorzScrollBar().IsScrollBarVisible(),
                            FItemSelectorPanel->GetItemRect(0).Height(), FColumns);
}

void TExtCustomItemSelector::GetSelectorPanelSize(int &width, int &height) const
{
    if (!FItemSelectorPanel) {
        // Without a panel, the size is the same one LayoutItems gives an empty panel.
        width = 100;
        height = 50;
        return;
    }
    width = FItemSelectorPanel->width();
    height = FItemSelectorPanel->height();
}

} // namespace grid
