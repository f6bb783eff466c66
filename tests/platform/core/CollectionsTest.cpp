/*
 * Tests the collection's item bookkeeping through a recording subclass whose Notify override logs
 * each notice with the item's name and the count at that moment. Items join by calling
 * SetCollection from their constructor. The tests then read the log and the order of names to
 * check several things: when notices arrive, which removals are announced, how bad indexes fail,
 * how items move within and between collections, and what happens when Notify throws on an
 * addition or when Assign fails.
 */
#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Name is a member, so it is set before the constructor body runs SetCollection, and the "added"
// notice already sees the item's name.
class TItem : public platform::TCollectionItem {
public:
    explicit TItem(platform::TCollection *collection, QString name = {}) : Name(std::move(name))
    {
        SetCollection(collection);
    }
    QString Name;
};

// Records every notification as "<action> <item name> <count at the time>".
class TRecordingCollection : public platform::TCollection {
public:
    // The base takes an item factory, and items made through it are named "new".
    TRecordingCollection()
        : platform::TCollection([](platform::TCollection *c) { return new TItem(c, QStringLiteral("new")); })
    {
    }
    QStringList Log;
    bool RefuseAdd = false;

protected:
    // Logs first and only then throws, so a refused addition still leaves its "added" line in the
    // log.
    void Notify(platform::TCollectionItem *item, platform::TCollectionNotification action) override
    {
        // The array is indexed by the notification value, so it depends on added, extracting and
        // deleting being 0, 1 and 2 in that order.
        static const char *names[] = {"added", "extracting", "deleting"};
        // The cast holds because only TItem objects are ever put in these collections.
        Log << QStringLiteral("%1 %2 %3").arg(QLatin1String(names[action]), static_cast<TItem *>(item)->Name).arg(Count());
        if (RefuseAdd && action == platform::cnAdded)
            throw platform::Exception(QStringLiteral("refused"));
    }
};

// Lists item names in index order, which is how the tests check joining, removal and moves.
QStringList names(const platform::TCollection &c)
{
    QStringList result;
    for (int i = 0; i < c.Count(); ++i)
        result << static_cast<TItem *>(c.GetItem(i))->Name;
    return result;
}

} // namespace

TEST(CollectionsTest, ItemsJoinAtTheEndAndAreAnnouncedAfterJoining)
{
    TRecordingCollection list;
    auto *a = new TItem(&list, QStringLiteral("a"));
    new TItem(&list, QStringLiteral("b"));
    // The count in each entry already includes the new item: "added a 1" shows that a is counted
    // when it is announced.
    EXPECT_EQ(list.Log, QStringList({"added a 1", "added b 2"}));
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(a->Collection(), &list);
    EXPECT_EQ(a->GetOwner(), &list);
}

TEST(CollectionsTest, DeleteAnnouncesDeletingThenExtracting)
{
    TRecordingCollection list;
    new TItem(&list, QStringLiteral("a"));
    new TItem(&list, QStringLiteral("b"));
    list.Log.clear();
    list.Delete(0);
    // Both notices carry count 2, so the item is still in the list while it is announced as
    // deleting and then as extracting.
    EXPECT_EQ(list.Log, QStringList({"deleting a 2", "extracting a 2"}));
    EXPECT_EQ(names(list), QStringList({"b"}));
}

TEST(CollectionsTest, DestroyingAnItemRemovesItFromItsCollection)
{
    TRecordingCollection list;
    auto *a = new TItem(&list, QStringLiteral("a"));
    new TItem(&list, QStringLiteral("b"));
    // Deleting an item directly takes it out of its collection, and b's index is then held by what
    // was the next item.
    delete a;
    EXPECT_EQ(names(list), QStringList({"b"}));
}

TEST(CollectionsTest, RemovalNoticesMeetWholeItemsOrNone)
{
    // The log reads each item's name (its derived part): Clear announces
    // every item before destroying it, and an item destroyed directly is
    // past announcing.
    TRecordingCollection list;
    new TItem(&list, QStringLiteral("a"));
    auto *b = new TItem(&list, QStringLiteral("b"));
    new TItem(&list, QStringLiteral("c"));
    list.Log.clear();
    // The empty log below shows that this direct destruction sends no notice at all, so Notify
    // never casts an item whose TItem part is already gone.
    delete b;
    EXPECT_EQ(list.Log, QStringList());
    list.Clear();
    // Clear announces from the last item to the first, each while it is still counted (c at 2,
    // then a at 1), and it sends only "extracting" notices.
    EXPECT_EQ(list.Log, QStringList({"extracting c 2", "extracting a 1"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(CollectionsTest, IndexOutOfRangeRaisesTheListIndexError)
{
    TRecordingCollection list;
    new TItem(&list, QStringLiteral("a"));
    // With one item, only index 0 is valid: -1, 1 and 7 fall on both sides of it, and the message
    // quotes the bad index.
    for (int index : {-1, 1, 7}) {
        try {
            list.GetItem(index);
            FAIL() << "index " << index;
        } catch (const platform::EListError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
        EXPECT_THROW(list.Delete(index), platform::EListError) << index;
    }
    // Failed GetItem and Delete calls leave the single item in place.
    EXPECT_EQ(list.Count(), 1);
}

TEST(CollectionsTest, SetIndexMovesWithinTheCollection)
{
    TRecordingCollection list;
    new TItem(&list, QStringLiteral("a"));
    new TItem(&list, QStringLiteral("b"));
    auto *c = new TItem(&list, QStringLiteral("c"));
    // Moving c from index 2 to 0 shifts a and b up by one.
    c->SetIndex(0);
    EXPECT_EQ(names(list), QStringList({"c", "a", "b"}));
    c->SetIndex(5); // out of range: ignored
    EXPECT_EQ(names(list), QStringList({"c", "a", "b"}));
}

TEST(CollectionsTest, ARefusedAdditionLeavesNoItemBehind)
{
    TRecordingCollection list;
    list.RefuseAdd = true;
    // The throw from Notify leaves the TItem constructor, so the language destroys the finished
    // base part and frees the memory. The count of 0 then shows the item was taken back out of the
    // collection.
    EXPECT_THROW(new TItem(&list, QStringLiteral("x")), platform::Exception);
    EXPECT_EQ(list.Count(), 0);
}

TEST(CollectionsTest, MovingAnItemToAnotherCollection)
{
    TRecordingCollection first;
    TRecordingCollection second;
    auto *a = new TItem(&first, QStringLiteral("a"));
    // The item leaves first and joins second: each collection's last log entry shows its own side
    // of the move.
    a->SetCollection(&second);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(names(second), QStringList({"a"}));
    EXPECT_EQ(first.Log.last(), QStringLiteral("extracting a 1"));
    EXPECT_EQ(second.Log.last(), QStringLiteral("added a 1"));
}

TEST(CollectionsTest, AssignFromAnotherCollectionCopiesEachItem)
{
    TRecordingCollection source;
    new TItem(&source, QStringLiteral("a"));
    new TItem(&source, QStringLiteral("b"));
    TRecordingCollection target;
    new TItem(&target, QStringLiteral("old"));
    // Plain items define no copy: the first copy fails.
    try {
        // TItem defines no copy, so copying the first source item raises EConvertError, and the
        // message names both classes.
        target.Assign(&source);
        FAIL() << "Assign should fail";
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TItem to a TItem"));
    }
    // The update count is back to 0 after the throw, so a failed Assign does not leave the
    // collection stuck inside an update.
    EXPECT_EQ(target.UpdateCount(), 0);
    TRecordingCollection empty;
    // Assigning from an empty collection leaves the target empty, whatever it held before.
    target.Assign(&empty);
    EXPECT_EQ(target.Count(), 0);
}
