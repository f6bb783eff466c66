/*
 * Keeps the controls placed in cells as owned items in the order they were added; every lookup
 * scans the list from the start.
 */
#include "grid/core/ControlList.h"

#include "platform/controls/Controls.h"
#include "platform/core/Collections.h"

namespace grid {

void TControlList::AddControl(int x, int y, platform::TControl *control)
{
    m_items.push_back(std::make_unique<TControlItem>(x, y, control));
}

int TControlList::ControlIndex(int x, int y) const
{
    // AddControl does not check for an existing item for the cell, so with duplicates the first
    // added wins.
    for (int i = 0; i < Count(); ++i)
        if (m_items[i]->X == x && m_items[i]->Y == y)
            return i;
    return -1;
}

TControlItem *TControlList::GetControl(int index) const
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    return m_items[index].get();
}

void TControlList::RemoveControl(int index)
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    // Erasing destroys the item; the control it points to is left alone.
    m_items.erase(m_items.begin() + index);
}

bool TControlList::HasHandle(const QObject *handle) const
{
    // A null handle answers false at once, so it never matches an item whose control has no
    // widget.
    if (!handle)
        return false;
    for (const auto &item : m_items)
        if (item->Control && item->Control->Widget() == handle)
            return true;
    return false;
}

} // namespace grid
