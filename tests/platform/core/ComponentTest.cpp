/*
 * Tests ownership and free notification between components: an owner lists what it owns in order
 * of joining, frees it when it is deleted, and a component tells everyone who asked when it goes.
 * TWatcher writes each notification and its own freeing into a log shared by the test, so each
 * test can compare the exact order of events.
 */
#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace platform;

namespace {

// Logs every notification it receives and keeps one reference that it drops
// when the referenced component goes.
class TWatcher : public TComponent {
public:
    // The owner is handed to TComponent, which tells that owner with opInsert, as the second
    // test's log shows.
    TWatcher(QStringList &log, QString name, TComponent *owner = nullptr)
        : TComponent(owner), m_log(log), m_name(std::move(name))
    {
    }
    // The log line is written in this body, which runs before TComponent's destructor frees the
    // owned components, so the owner's line comes before theirs.
    ~TWatcher() override { m_log << m_name + QStringLiteral(" freed"); }

    void Watch(TComponent *other)
    {
        // The reference is stored before registering; asking twice for the same component still
        // brings one notification.
        Watched = other;
        if (other)
            other->FreeNotification(this);
    }
    TComponent *Watched = nullptr;

protected:
    void Notification(TComponent *aComponent, TOperation operation) override
    {
        // The base class is called first so its own handling of the notification still runs.
        TComponent::Notification(aComponent, operation);
        m_log << QStringLiteral("%1 told %2").arg(m_name, operation == opInsert ? "insert" : "remove");
        // Only the removal of the watched component clears the reference, so Watched never points
        // at a freed component.
        if (operation == opRemove && aComponent == Watched)
            Watched = nullptr;
    }

private:
    // Held by reference: the log must outlive every watcher that writes to it.
    QStringList &m_log;
    QString m_name;
};

} // namespace

TEST(ComponentTest, AnOwnerFreesWhatItOwnsLastJoinedFirst)
{
    QStringList log;
    auto *owner = new TWatcher(log, "owner");
    auto *a = new TWatcher(log, "a", owner);
    new TWatcher(log, "b", owner);
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(a->Owner(), owner);
    EXPECT_EQ(a->GetOwner(), owner);
    EXPECT_THROW(owner->Components(2), EListError);
    log.clear();
    // Owned components are freed in reverse order of joining: b joined after a, so b goes first.
    delete owner;
    // The owner's own part is gone when its list is freed: it is told nothing.
    EXPECT_EQ(log, QStringList({"owner freed", "b freed", "a freed"}));
}

TEST(ComponentTest, AnOwnedComponentFreedAloneLeavesItsOwner)
{
    QStringList log;
    TWatcher owner(log, "owner");
    auto *a = new TWatcher(log, "a", &owner);
    // Joining an owner tells that owner exactly once, with opInsert.
    EXPECT_EQ(log, QStringList({"owner told insert"}));
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 0);
    // mid(1) skips the insert line; a's own line comes first because its owner is told from
    // TComponent's destructor, after ~TWatcher's body has run.
    EXPECT_EQ(log.mid(1), QStringList({"a freed", "owner told remove"}));
}

TEST(ComponentTest, AWatcherDropsItsReferenceWhenTheWatchedComponentIsFreed)
{
    QStringList log;
    TWatcher watcher(log, "watcher");
    auto *images = new TComponent;
    watcher.Watch(images);
    watcher.Watch(images); // asked twice, told once
    delete images;
    EXPECT_EQ(watcher.Watched, nullptr);
    EXPECT_EQ(log, QStringList({"watcher told remove"}));
}

TEST(ComponentTest, TheRequestIsMutualSoEitherSideMayGoFirst)
{
    QStringList log;
    TComponent images;
    {
        TWatcher watcher(log, "watcher");
        watcher.Watch(&images);
    }
    // The watcher went first and withdrew: freeing the list later tells no
    // one (a stale entry would be a use after free here).
    auto *second = new TWatcher(log, "second");
    second->Watch(&images);
    // The watcher withdraws its request, so neither freeing the watcher nor freeing images later
    // tells anyone.
    second->RemoveFreeNotification(&images);
    log.clear();
    delete second;
    EXPECT_EQ(log, QStringList({"second freed"}));
}

TEST(ComponentTest, DestroyingIsSetWhileTheDestructorRuns)
{
    struct TProbe : TComponent {
        explicit TProbe(TComponentState &seen) : m_seen(seen) {}
        ~TProbe() override
        {
            // Destroying() sets the state, which is read straight afterwards, inside the
            // destructor.
            Destroying();
            m_seen = ComponentState();
        }
        TComponentState &m_seen;
    };
    TComponentState seen;
    {
        TProbe probe(seen);
        // A live component has no state flags set.
        EXPECT_TRUE(probe.ComponentState().IsEmpty());
    }
    EXPECT_EQ(seen, TComponentState({csDestroying}));
}
