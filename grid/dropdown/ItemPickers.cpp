/*
 * Helpers shared by the pickers whose popup is an item selector. They cover the image-and-caption
 * item's setters, the order in which a selector is readied for an opening, the sizing of its
 * popup, picture copying, and key handling. Any selector move the picker makes itself goes through
 * TInternalCall. TInternalCall holds the caller's flag true for the length of the call and then
 * restores the earlier value, so the selector's report can tell these moves from the user's.
 * ItemPickerNavigationKey splits on Open: with the popup open, keys move the selector, and with it
 * closed, they run the picker's own step callbacks.
 */
#include "grid/dropdown/ItemPickers.h"

#include "grid/dropdown/PickerItems.h"

#include "platform/controls/ScreenInfo.h"

#include <algorithm>

namespace grid {

void TImageCaptionItem::SetCaption(const QString &value)
{
    // An equal value returns early, so assigning the same caption again sends no change notice.
    if (value == FCaption)
        return;
    FCaption = value;
    NotifyItemChanged(*this);
}

void TImageCaptionItem::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    NotifyItemChanged(*this);
}

// Unlike the caption and index setters, replacing the picture sends no change notice.
void TImageCaptionItem::SetImage(const THTMLPicture &value) { CopyPicture(FImage, value); }

void TImageCaptionItem::AssignImageCaption(const TImageCaptionItem &source)
{
    // Going through the setters means each field that actually differs sends its own notice, so up
    // to two per assignment. The picture and the enabled flag are copied silently.
    SetCaption(source.FCaption);
    SetImageIndex(source.FImageIndex);
    CopyPicture(FImage, source.FImage);
    FEnabled = source.FEnabled;
}

void InitSelector(TExtCustomItemSelector &selector, const TSelectorSetup &setup)
{
    // The report is unbound first, so the fill and the initial selection below cannot reach the
    // old handler.
    selector.OnItemSelect = nullptr;
    selector.SetColumns(setup.Columns);
    selector.SetImages(setup.Images);
    selector.SetItemLayout(setup.Layout);
    selector.SetColor(setup.Color);
    // With a null Appearance, the selector keeps the item appearance it already has.
    if (setup.Appearance)
        selector.SetItemAppearance(*setup.Appearance);
    if (setup.Fill)
        setup.Fill();
    // The panel is laid out after Fill, so the items have their rectangles before SetItemIndex
    // selects and paints one.
    selector.UpdateSelectorPanel();
    selector.SetItemIndex(setup.ItemIndex);
    // Select is bound only now, so the initial selection at setup is never reported through it.
    selector.OnItemSelect = setup.Select;
}

TSelectorItem *AddSelectorItem(TSelectorItems &items, const TImageCaptionItem &source)
{
    TSelectorItem *item = items.Add();
    item->SetCaption(source.Caption());
    CopyPicture(item->Image(), source.Image());
    item->SetImageIndex(source.ImageIndex());
    return item;
}

void SizeSelectorPopup(TExtCustomDropDown &edit, TExtCustomItemSelector &selector)
{
    // With alNone, the explicit width and height set below are kept rather than overridden by
    // alignment.
    selector.SetAlign(platform::alNone);
    int panelWidth = 0, panelHeight = 0;
    selector.GetSelectorPanelSize(panelWidth, panelHeight);
    // A DropDownWidth or DropDownHeight below 1 counts as unset. The selector then takes the
    // panel's own size in that direction.
    if (edit.DropDownWidth() < 1)
        selector.SetWidth(panelWidth);
    if (edit.DropDownHeight() < 1)
        selector.SetHeight(panelHeight);
    // The qualified call runs the TExtCustomDropDown version, bypassing any override in the
    // picker.
    edit.TExtCustomDropDown::UpdateDropDownSize();
    TDropDownForm *form = edit.DropDownForm();
    // Without a popup form there is nothing to widen.
    if (!form)
        return;
    const int border = edit.DropDownBorderWidth();
    int width = form->width();
    // The selector fills the popup inside its border: without these pixels
    // the panel would not fit, and both scroll bars would show.
    if (edit.DropDownWidth() < 1)
        width += 2 * border;
    // Measured, not asked of the bar: a hidden scroll area has not laid out
    // its bars yet.
    int place = form->height() - 2 * border;
    // For example, a 200-pixel form with a border of 2 and a visible 20-pixel header leaves 176
    // pixels of place.
    if (edit.DropDownHeader().Visible())
        place -= edit.DropDownHeader().Height();
    if (edit.DropDownFooter().Visible())
        place -= edit.DropDownFooter().Height();
    // Continuing that example, a 300-pixel panel is taller than 176, so with the vertical bar
    // visible the form grows by one scroll bar width.
    if (selector.VertScrollBar().Visible() && panelHeight > place)
        width += platform::ScreenInfo().VerticalScrollBarWidth();
    // Only the width changes. The height set by UpdateDropDownSize stays.
    form->resize(width, form->height());
}

void CopyPicture(THTMLPicture &target, const THTMLPicture &source)
{
    // An empty source is not copied. Assigning null empties the target instead.
    if (source.Empty())
        target.Assign(nullptr);
    else
        target.Assign(&source);
}

void MoveSelectorSelection(TExtCustomItemSelector *selector, bool &internalCall, int target)
{
    // A null selector, or a target outside the items, does nothing. With 5 items, for example, a
    // target of 5 is ignored.
    if (!selector || target < 0 || target >= selector->Items().Count())
        return;
    TInternalCall internal(internalCall);
    selector->SetItemIndex(target);
}

bool ItemPickerNavigationKey(const TItemPickerKeys &k, quint16 key)
{
    TExtCustomItemSelector *s = k.Selector;
    // This runs one of the selector's own steps with the internal-call flag raised.
    const auto internally = [&](void (TExtCustomItemSelector::*step)()) {
        TInternalCall internal(*k.InternalCall);
        (s->*step)();
    };
    // This runs one of the picker's step callbacks and skips it when it is unset.
    const auto own = [](const std::function<void()> &step) {
        if (step)
            step();
    };
    switch (key) {
    case platform::VK_UP:
    case platform::VK_DOWN: {
        // With the popup closed, Up and Down step only the picker's own selection and leave the
        // selector alone.
        if (!k.Open) {
            own(key == platform::VK_UP ? k.SelectPrevious : k.SelectNext);
            return true;
        }
        const int current = s->ItemIndex();
        const int step = key == platform::VK_UP ? -k.Step : k.Step;
        // With no selection (-1), either arrow selects item 0. Otherwise the move is by Step: with
        // Step 4 at index 6, Down targets 10. A target past the items is dropped by
        // MoveSelectorSelection.
        MoveSelectorSelection(s, *k.InternalCall, current < 0 ? 0 : current + step);
        return true;
    }
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
        // Left and Right act only while the popup is open and the edit takes no typing. They are
        // reported as handled even when nothing moves.
        if (k.Open && !k.EditorEnabled)
            internally(key == platform::VK_LEFT ? &TExtCustomItemSelector::SelectPrevious
                                                : &TExtCustomItemSelector::SelectNext);
        return true;
    case platform::VK_HOME:
    case platform::VK_END:
        // With the popup open, Home and End move the selector. With it closed, they step the
        // picker unless its edit is enabled and HomeEndWhenEditable is false.
        if (k.Open)
            internally(key == platform::VK_HOME ? &TExtCustomItemSelector::SelectFirst
                                                : &TExtCustomItemSelector::SelectLast);
        else if (k.HomeEndWhenEditable || !k.EditorEnabled)
            own(key == platform::VK_HOME ? k.SelectFirst : k.SelectLast);
        return true;
    case platform::VK_PRIOR:
    case platform::VK_NEXT: {
        // The selector may not have seen the picker's items yet.
        if (s->Items().Count() != k.ItemCount && k.Refill)
            k.Refill();
        const int page = s->GetVisibleItemCount();
        // With no visible item count there is no page to move by. The key is still taken.
        if (page < 1)
            return true;
        const int index = s->ItemIndex();
        const int last = s->Items().Count() - 1;
        // The move is clamped to the items. With page 5, PgUp at index 2 lands on 0, and PgDn at
        // index 7 of 10 lands on 9. From no selection (-1), PgDn lands on 4.
        MoveSelectorSelection(s, *k.InternalCall,
                              key == platform::VK_PRIOR ? std::max(index - page, 0) : std::min(index + page, last));
        return true;
    }
    default: return false;
    }
}

void ItemPickerSearchKey(TExtCustomItemSelector *selector, bool &internalCall, TKeySearch &search, quint16 key,
                         TShiftState shift)
{
    // A Ctrl chord, or a key that AddKey rejects, leaves the search and the selection as they are.
    if (!selector || shift.Contains(platform::ssCtrl) || !search.AddKey(key))
        return;
    TInternalCall internal(internalCall);
    // LookupItem selects the first caption that starts with the accumulated text, under the
    // internal-call flag.
    selector->LookupItem(search.Text());
}

} // namespace grid
