#include "Collections.h"

namespace platform {

void ListIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TCollectionItem::~TCollectionItem()
{
    // Only the TCollectionItem part is left here, so the removal notice
    // (which hands the item to Notify) is not sent: the collection's own
    // deletions announce the item before it is destroyed.
    if (m_collection)
        m_collection->RemoveItem(this, false);
}

void TCollectionItem::SetCollection(TCollection *value)
{
    if (value == m_collection)
        return;
    if (m_collection)
        m_collection->RemoveItem(this, true);
    if (value)
        value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    return m_collection ? static_cast<int>(m_collection->m_items.indexOf(this)) : -1;
}

void TCollectionItem::SetIndex(int value)
{
    const int current = Index();
    if (current < 0 || value < 0 || value >= m_collection->Count() || value == current)
        return;
    m_collection->MoveItem(current, value);
}

TPersistent *TCollectionItem::GetOwner() const
{
    return m_collection;
}

TCollection::TCollection(ItemFactory factory) : m_factory(std::move(factory)) {}

TCollection::~TCollection()
{
    // Items are deleted silently: the descendant that listened is gone.
    m_updateCount = 1;
    while (!m_items.isEmpty()) {
        TCollectionItem *item = m_items.takeLast();
        item->m_collection = nullptr;
        delete item;
    }
}

TCollectionItem *TCollection::Add()
{
    return m_factory(this);
}

void TCollection::Clear()
{
    if (m_items.isEmpty())
        return;
    BeginUpdate();
    try {
        while (!m_items.isEmpty())
            DeleteItem(m_items.last());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Delete(int index)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    TCollectionItem *item = m_items.at(index);
    Notify(item, cnDeleting);
    DeleteItem(item);
}

void TCollection::DeleteItem(TCollectionItem *item)
{
    // Out of the list, with its notice, while the item is still whole.
    RemoveItem(item, true);
    delete item;
}

TCollectionItem *TCollection::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return m_items.at(index);
}

void TCollection::Assign(const TPersistent *source)
{
    const auto *other = dynamic_cast<const TCollection *>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem *sourceItem : other->m_items)
            Add()->Assign(sourceItem);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate()
{
    ++m_updateCount;
}

void TCollection::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        Changed();
}

void TCollection::Notify(TCollectionItem *, TCollectionNotification) {}

void TCollection::Update(TCollectionItem *) {}

void TCollection::Changed()
{
    if (m_updateCount == 0)
        Update(nullptr);
}

void TCollection::MoveItem(int curIndex, int newIndex)
{
    m_items.move(curIndex, newIndex);
    Changed();
}

void TCollection::InsertItem(TCollectionItem *item)
{
    m_items.append(item);
    item->m_collection = this;
    item->m_id = m_nextId++;
    try {
        Notify(item, cnAdded);
    } catch (...) {
        // An item whose addition was refused must not stay in the list: its
        // constructor is failing and the object is about to disappear.
        m_items.removeOne(item);
        item->m_collection = nullptr;
        throw;
    }
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *item, bool notify)
{
    // Removal is not refusable: it runs on the way to a deletion, so a
    // listener's failure is not allowed to keep a dying item in the list.
    if (notify) {
        try {
            Notify(item, cnExtracting);
        } catch (...) {
        }
    }
    m_items.removeOne(item);
    item->m_collection = nullptr;
    if (m_updateCount == 0)
        Update(nullptr);
}

} // namespace platform
