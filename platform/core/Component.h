#pragma once
// Components: objects with an owner that frees them, free notification and
// a state.
//
// A component created with an owner joins the owner's list and is freed
// when the owner is (last joined first). Freeing a component first frees
// what it owns, then tells every component that asked for it
// (FreeNotification) through Notification(this, opRemove), so that they drop
// their references, and finally leaves its owner's list. An owner is told
// the same about the components it owns, and when one joins (opInsert).
//
// Notification runs from the destructor of the component being freed: by
// then only its TComponent part is left, so a receiver compares the pointer
// and must not call into it. A receiver that is itself being destroyed has
// already withdrawn from every notification list (its TComponent destructor
// does so), unless the component it watches goes away during its own
// derived destructor; such a receiver sees the base Notification only.
//
// State: csDestroying is set by Destroying(), which a derived destructor
// calls first when its own teardown must be told apart; csLoading and
// csDesigning are never set by this layer (no streaming, no designer) and
// read as off, unless a designer marks a component with SetDesigning or a
// reader of stored settings brackets its reading with SetLoading (tests
// stand in for both).

#include "platform/core/Collections.h"
#include "platform/core/Persistent.h"
#include "platform/core/Sets.h"

#include <cstdint>
#include <vector>

namespace platform {

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag : std::uint8_t { csLoading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateFlag, std::uint8_t>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent *owner = nullptr);
    ~TComponent() override;

    TComponent *Owner() const { return m_owner; }
    TPersistent *GetOwner() const override { return m_owner; }

    // The components this one owns, in the order they joined.
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    // EListError outside 0 .. ComponentCount - 1.
    TComponent *Components(int index) const;

    TComponentState ComponentState() const { return m_state; }
    // Marks the component as being edited in a form designer (csDesigning).
    void SetDesigning(bool value)
    {
        if (value)
            m_state.Include(csDesigning);
        else
            m_state.Exclude(csDesigning);
    }

    // Marks the component as being read from stored settings (csLoading):
    // setters that would act at once only store while it is set; the
    // reader clears it and then calls the component's Loaded.
    void SetLoading(bool value)
    {
        if (value)
            m_state.Include(csLoading);
        else
            m_state.Exclude(csLoading);
    }

    // Asks to be told (Notification(this, opRemove) on AComponent) when this
    // component is freed; the request is mutual, so whichever of the two
    // goes first tells the other. Null or this is ignored; asking twice
    // records once.
    void FreeNotification(TComponent *aComponent);
    // Withdraws a request made by either side.
    void RemoveFreeNotification(TComponent *aComponent);

protected:
    // AComponent joined (opInsert) this owner, or is being freed (opRemove):
    // a component that keeps a reference to it drops the reference here.
    // The default does nothing; overrides call it.
    virtual void Notification(TComponent *aComponent, TOperation operation);

    // Sets csDestroying (see above).
    void Destroying();

private:
    void InsertComponent(TComponent *component);
    void RemoveComponent(TComponent *component);

    TComponent *m_owner = nullptr;
    std::vector<TComponent *> m_components;
    // Components that are told when this one goes, and that tell this one
    // when they go (kept mutual).
    std::vector<TComponent *> m_freeNotifies;
    TComponentState m_state;
};

// Points field at value, moving watcher's free notification from the
// component it pointed at to the new one (either may be null); false when
// it pointed there already.
template <class T> bool ReplaceWatched(TComponent &watcher, T *&field, T *value)
{
    if (field == value)
        return false;
    if (field)
        field->RemoveFreeNotification(&watcher);
    field = value;
    if (field)
        field->FreeNotification(&watcher);
    return true;
}

} // namespace platform
