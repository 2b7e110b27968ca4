/*
 * Implements component ownership and teardown: each component lists the components it owns and the
 * partners of its free notifications. Teardown runs Destroying, BeforeDestruction and Detach,
 * while the destructor runs them itself only if Teardown has not. Detach notifies partners, leaves
 * the owner through RemoveComponent, then destroys owned components last-first.
 */
#include "platform/rtl/Component.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

namespace {

// ASCII only: "_x1" passes, "1x" and "a-b" fail.
bool IsValidIdent(std::string_view name) {
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || !alpha(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char c) { return alpha(c) || digit(c); });
}

}  // namespace

TComponent::TComponent(TComponent* owner) : FOwner(owner) {}

TComponent::~TComponent() {
    // Reached through Destroy() after Teardown(), or directly when an object is deleted outside
    // the protocol (then the rest of the protocol runs here, without the virtual hooks).
    if (!FTornDown) {
        // BeforeDestruction is not called on this path: inside a destructor a virtual call cannot
        // reach the derived class.
        Destroying();
        try {
            Detach();
        } catch (...) {
            // A destructor cannot report it; the links are gone either way.
        }
    }
}

void TComponent::Teardown() {
    Destroying();
    BeforeDestruction();
    Detach();
}

void TComponent::Detach() {
    // Set first, so the destructor that follows a Teardown does not run Detach again.
    FTornDown = true;
    NotifyFreeSubscribers();
    if (FOwner) {
        TComponent* owner = FOwner;
        // Checked first because the component may already have left its owner's list.
        if (std::find(owner->FComponents.begin(), owner->FComponents.end(), this) != owner->FComponents.end())
            owner->RemoveComponent(this);
        FOwner = nullptr;
    }
    DestroyComponents();
}

void TComponent::NotifyFreeSubscribers() {
    // Each partner is popped and its back link erased before its Notification runs, so a handler
    // sees lists already updated.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::SetName(const std::string& name) {
    // An exact match changes nothing. The uniqueness check ignores case: renaming "Button1" to
    // "button1" finds this component itself, and that is allowed.
    if (name == FName) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("\"" + name + "\" is not a valid component name");
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    FName = name;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component == this) return;
    if (TComponent* previous = component->FOwner; previous && previous != this) {
        if (std::find(previous->FComponents.begin(), previous->FComponents.end(), component) !=
            previous->FComponents.end())
            previous->RemoveComponent(component);
        component->FOwner = nullptr;
    }
    if (std::find(FComponents.begin(), FComponents.end(), component) == FComponents.end()) {
        // The name check runs only when the component is not yet listed, so inserting it a second
        // time does not raise.
        if (!component->FName.empty() && FindComponent(component->FName))
            throw EComponentError("A component named " + component->FName + " already exists");
        FComponents.push_back(component);
    }
    component->FOwner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component) return;
    // The guard's destructor removes the component after Notification returns or throws, so the
    // component stays listed while handlers run and leaves in both cases.
    struct TTakeOut {
        TComponent* Owner;
        TComponent* Item;
        ~TTakeOut() {
            Owner->RemoveFromList(Item);
            Item->FOwner = nullptr;
        }
    } takeOut{this, component};
    Notification(component, opRemove);
}

void TComponent::RemoveFromList(TComponent* component) { std::erase(FComponents, component); }

// Each Destroy takes the last component out of this list through its own Detach, so the loop ends
// when the list is empty.
void TComponent::DestroyComponents() {
    while (!FComponents.empty()) FComponents.back()->Destroy();
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Both directions are added, each only once, so whichever component goes first finds the
    // other.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
    FComponentState |= csFreeNotification;
    component->FComponentState |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    std::erase(FFreeNotifies, component);
    std::erase(component->FFreeNotifies, this);
}

void TComponent::Destroying() {
    if (FComponentState & csDestroying) return;
    FComponentState |= csDestroying;
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::Loaded() { FComponentState &= ~static_cast<unsigned>(csLoading); }

void TComponent::SetDesigning(bool designing) {
    if (designing)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~static_cast<unsigned>(csDesigning);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // For the loop below: with three components, if the handler at index 2 frees two of them, the
    // bound check skips index 1 and index 0 still runs.
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // Last first; a handler may free components, so re-check the bound each step.
    for (std::size_t i = FComponents.size(); i-- > 0;)
        if (i < FComponents.size()) FComponents[i]->Notification(component, operation);
}

TComponent* CreateComponent(TClass cls, TComponent* owner) {
    // Only RegisterClass<T> sets Factory, and only for non-abstract components that can be built
    // from an owner alone.
    if (!cls || !cls->Factory)
        throw EClassNotFound(std::string("Class ") + (cls ? cls->Name : "nil") + " cannot be created");
    return cls->Factory(owner);
}
