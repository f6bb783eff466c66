#include "Component.h"

#include <algorithm>

namespace platform {

namespace {

void Erase(std::vector<TComponent *> &list, TComponent *component)
{
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

} // namespace

TComponent::TComponent(TComponent *owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // What this component owns goes first, last joined first.
    while (!m_components.empty()) {
        TComponent *owned = m_components.back();
        delete owned; // leaves m_components through RemoveComponent
    }
    // Everyone who watches this component drops it; this one stops
    // watching them.
    while (!m_freeNotifies.empty()) {
        TComponent *other = m_freeNotifies.back();
        m_freeNotifies.pop_back();
        Erase(other->m_freeNotifies, this);
        other->Notification(this, opRemove);
    }
    if (m_owner)
        m_owner->RemoveComponent(this);
}

TComponent *TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        ListIndexError(index);
    return m_components[static_cast<std::size_t>(index)];
}

void TComponent::FreeNotification(TComponent *aComponent)
{
    if (!aComponent || aComponent == this)
        return;
    if (std::find(m_freeNotifies.begin(), m_freeNotifies.end(), aComponent) == m_freeNotifies.end())
        m_freeNotifies.push_back(aComponent);
    if (std::find(aComponent->m_freeNotifies.begin(), aComponent->m_freeNotifies.end(), this) ==
        aComponent->m_freeNotifies.end())
        aComponent->m_freeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent *aComponent)
{
    if (!aComponent)
        return;
    Erase(m_freeNotifies, aComponent);
    Erase(aComponent->m_freeNotifies, this);
}

void TComponent::Notification(TComponent *, TOperation) {}

void TComponent::Destroying()
{
    m_state.Include(csDestroying);
}

void TComponent::InsertComponent(TComponent *component)
{
    m_components.push_back(component);
    component->m_owner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent *component)
{
    // Told before it leaves, so an owner can drop its reference (it is
    // being freed whenever this runs from its destructor).
    if (!m_state.Contains(csDestroying))
        Notification(component, opRemove);
    Erase(m_components, component);
    component->m_owner = nullptr;
}

} // namespace platform
