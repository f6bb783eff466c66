#pragma once
// What the pickers' item lists share: a collection of one item class that
// answers its owner and reports a change of an item's notified fields
// (caption, colour, image index) through OnChange; and the stepping of a
// picker's selection (first, last, next, previous: item 0 when none is
// selected, nothing past either end, nothing without items).

#include "platform/core/Collections.h"
#include "platform/core/Events.h"

#include <utility>

namespace grid {

class TPickerItemsBase : public platform::TCollection {
public:
    TPickerItemsBase(platform::TPersistent *owner, ItemFactory factory)
        : platform::TCollection(std::move(factory)), FMyOwner(owner)
    {
    }
    platform::TPersistent *GetOwner() const override { return FMyOwner; }

    // Called by an item whose caption, colour or image index changed.
    void ItemChanged()
    {
        if (OnChange)
            OnChange(this);
    }

    platform::TNotifyEvent OnChange;

private:
    platform::TPersistent *FMyOwner;
};

template <class Item> class TPickerItems : public TPickerItemsBase {
public:
    explicit TPickerItems(platform::TPersistent *owner)
        : TPickerItemsBase(owner, [](platform::TCollection *c) { return new Item(c); })
    {
    }

    Item *Add() { return static_cast<Item *>(TCollection::Add()); }
    // A new item at index (at the end when index is past it).
    Item *Insert(int index)
    {
        Item *item = Add();
        item->SetIndex(index);
        return item;
    }
    Item *Items(int index) const { return static_cast<Item *>(GetItem(index)); }
    void SetItem(int index, const Item *value) { Items(index)->Assign(value); }
};

// Reports a change of an item's notified fields to its collection, when it
// is in a picker's list.
inline void NotifyItemChanged(platform::TCollectionItem &item)
{
    if (auto *items = dynamic_cast<TPickerItemsBase *>(item.Collection()))
        items->ItemChanged();
}

enum class TItemStep { First, Last, Next, Previous };

// The index a step leads to from current among count items; -1 where it
// leads nowhere.
inline int SteppedIndex(int current, int count, TItemStep step)
{
    if (count <= 0)
        return -1;
    int target = 0;
    switch (step) {
    case TItemStep::First: target = 0; break;
    case TItemStep::Last: target = count - 1; break;
    case TItemStep::Next: target = current < 0 ? 0 : current + 1; break;
    case TItemStep::Previous: target = current < 0 ? 0 : current - 1; break;
    }
    return target >= 0 && target < count ? target : -1;
}

} // namespace grid
