#pragma once
// Base of every option group and look-and-feel group of the tab strip.
//
// A group is created by its owner (the strip, or the group above it), which
// frees it; it is never replaced while its owner lives. Its properties are
// declared with Q_PROPERTY, in saving order, so the settings text can walk
// the tree. Groups define no copy of their own: assigning a whole group fails
// with "Cannot assign a <source> to a <target>" and changes nothing.

#include "controls/tabs/SleekTabsTypes.h"

#include "platform/core/Persistent.h"
#include "platform/core/Property.h"

#include <QObject>

#include <memory>

namespace sleektabs {

class TSleekTabsPersistent : public QObject, public platform::TPersistent {
    Q_OBJECT
public:
    explicit TSleekTabsPersistent(platform::TPersistent *owner) : FOwner(owner) {}

    platform::TPersistent *Owner() const { return FOwner; }
    platform::TPersistent *GetOwner() const override { return FOwner; }

    // Tells the strip that a setting changed: walks up the owners to the
    // first that offers ISleekTabs and reports tcPropertyUpdated (no tab) to
    // it. A group outside any strip reports to nobody.
    virtual void ReportChange();
    // Marks cached drawing objects stale.
    virtual void Invalidate() { FInvalidated = true; }
    bool Invalidated() const { return FInvalidated; }

protected:
    // For the writers of group properties: the existing group copies Source,
    // which fails; the group stays.
    static void AssignGroup(platform::TPersistent *group, const platform::TPersistent *source)
    {
        group->Assign(source);
    }

    platform::TPersistent *FOwner;
    bool FInvalidated = false;
};

} // namespace sleektabs

// A sub-group, created and freed by its owner; writing it fails (groups
// define no copy) and leaves the group in place.
#define SLEEKTABS_GROUP(Type, Name)                                                                                    \
public:                                                                                                                \
    Type *Name() const { return F##Name.get(); }                                                                       \
    void Set##Name(const Type *value) { AssignGroup(F##Name.get(), value); }                                           \
                                                                                                                       \
private:                                                                                                               \
    std::unique_ptr<Type> F##Name
