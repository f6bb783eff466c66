#pragma once
// Owned collections of items and the list-index error.
//
// A TCollection owns its items: deleting an item removes it from its
// collection, and destroying or clearing the collection deletes the items.
// Each addition and removal is announced through the virtual `Notify` after
// the list has changed (cnAdded), or before the item goes (cnDeleting for a
// deletion, cnExtracting when the item leaves), so descendants can report it.
// A removal is announced while the item is still whole: Delete and Clear
// take the item out of the list before destroying it. An item destroyed
// directly (delete item) leaves its list with only the change report
// (Update), without a notice: by then its derived part is gone, and Notify
// would meet a half-destroyed item.
//
// Items join their collection at the end of their own construction: a
// derived item's constructor calls `SetCollection(collection)` last, once its
// fields hold their start values, so that the addition notice meets a
// complete item.

#include "platform/core/Persistent.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {

// An index outside a list's bounds; the message is the platform's text.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Raises EListError "List index out of bounds (<index>)".
[[noreturn]] void ListIndexError(int index);

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection;

class TCollectionItem : public TPersistent {
public:
    TCollectionItem() = default;
    // Leaves the collection when still in one (without a notice, see above).
    ~TCollectionItem() override;

    TCollection *Collection() const { return m_collection; }
    // Leaves the current collection, then joins Value as its last item.
    virtual void SetCollection(TCollection *value);

    // Position in the collection, -1 when in none.
    int Index() const;
    // Moves the item within its collection; out-of-range values are ignored.
    virtual void SetIndex(int value);

    // Identity number unique within the collection, given when joining.
    int ID() const { return m_id; }

    // Name under which tools list the item; the class name by default.
    virtual QString GetDisplayName() const { return ClassName(); }

    TPersistent *GetOwner() const override;

private:
    friend class TCollection;
    TCollection *m_collection = nullptr;
    int m_id = 0;
};

class TCollection : public TPersistent {
public:
    // Creates one new item that has already joined the given collection.
    using ItemFactory = std::function<TCollectionItem *(TCollection *)>;

    explicit TCollection(ItemFactory factory);
    ~TCollection() override;

    // A new item at the end (created through the factory).
    TCollectionItem *Add();
    // Deletes every item.
    void Clear();
    // Deletes the item at Index (cnDeleting, then its removal).
    void Delete(int index);

    int Count() const { return static_cast<int>(m_items.size()); }
    // The item at Index; EListError when out of range.
    TCollectionItem *GetItem(int index) const;

    // From another collection: empties this one, then adds one item per
    // source item and assigns the source item onto it.
    void Assign(const TPersistent *source) override;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

protected:
    // Called after an item joined (cnAdded) and before it leaves (cnExtracting)
    // or is deleted (cnDeleting).
    virtual void Notify(TCollectionItem *item, TCollectionNotification action);
    // Called after a change while no update is running (item null: many items).
    virtual void Update(TCollectionItem *item);
    void Changed();

    // Moves the item at CurIndex to NewIndex; both must be in range.
    void MoveItem(int curIndex, int newIndex);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem *item);
    // Takes the item out of the list; Notify (cnExtracting) only when asked,
    // as it needs the whole item.
    void RemoveItem(TCollectionItem *item, bool notify);
    void DeleteItem(TCollectionItem *item);

    ItemFactory m_factory;
    QList<TCollectionItem *> m_items;
    int m_nextId = 0;
    int m_updateCount = 0;
};

// A collection that answers its owner in the ownership tree.
class TOwnedCollection : public TCollection {
public:
    TOwnedCollection(TPersistent *owner, ItemFactory factory)
        : TCollection(std::move(factory)), m_owner(owner) {}
    TPersistent *GetOwner() const override { return m_owner; }

private:
    TPersistent *m_owner;
};

} // namespace platform
