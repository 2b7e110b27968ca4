// TComponent: owned, named objects with notifications, state flags and one creation/teardown
// protocol.
//
// Writing a component class
// -------------------------
//     class TMyEngine : public TComponent {
//         VEL_CLASS(TMyEngine, TComponent)
//     public:
//         explicit TMyEngine(TComponent* owner, int extra = 0);   // Owner comes first
//         ~TMyEngine() override;                                   // plain C++ cleanup only
//     protected:
//         void Notification(TComponent* c, TOperation op) override {
//             inherited::Notification(c, op);                      // inherited first
//             if (op == opRemove && c == FMenu) FMenu = nullptr;
//         }
//         void BeforeDestruction() override {
//             inherited::BeforeDestruction();                     // csDestroying is already set
//             ...                                                  // e.g. destroy the window
//         }
//     };
//
//     auto* engine = New<TMyEngine>(form, 3);        // owned by form: form frees it
//     TOwned<TMyEngine> loose = MakeOwned<TMyEngine>();  // no owner: the holder frees it
//
// Rules:
// - Never `new` a component directly and never create one on the stack or as a member: always
//   New<T>(owner, args...). New constructs the object completely, then inserts it in owner's
//   Components (so `Is<TMenu>(c)` inside Notification sees the real class), then calls
//   AfterConstruction(). If the constructor throws, nothing was inserted. If a notification
//   during insertion (or AfterConstruction) throws, the object is torn down (removed from its
//   owner, deleted) and the exception propagates to the caller of New.
// - Free a component with Free(c) / c->Destroy() (or let its owner or TOwned holder do it). The
//   teardown protocol, while the object is still whole:
//     1. Destroying(): csDestroying on it and, recursively, on every component it owns;
//     2. BeforeDestruction() (virtual; windowed controls destroy their window here);
//     3. opRemove to its free-notification subscribers, then removal from its owner (the owner's
//        Notification(c, opRemove), which by default reaches every component of the owner);
//     4. its owned components freed last-created-first, each through this same protocol;
//   then the C++ destructors run. A destructor must not call virtual functions expecting the
//   real class, nor touch other components.
// - Constructors take the owner as their first parameter and pass it to their parent's
//   constructor; Owner() already answers it inside constructors, although the component is only
//   in Owner->Components once New inserts it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Persistent.h"

enum TOperation { opInsert, opRemove };

// ComponentState flags (bits of TComponentState).
enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,     // being loaded from a form file: properties may be incomplete
    csReading = 1u << 1,     // its properties are being read
    csWriting = 1u << 2,     // its properties are being written
    csDestroying = 1u << 3,  // in its teardown (set on it and on everything it owns)
    csDesigning = 1u << 4,   // in a designer (never at run time)
    csAncestor = 1u << 5,
    csUpdating = 1u << 6,
    csFixups = 1u << 7,
    csFreeNotification = 1u << 8,  // it has free-notification subscribers or subscriptions
};
using TComponentState = unsigned;

// Raised for invalid or duplicate component names.
class EComponentError : public Exception {
    using Exception::Exception;
};

class TComponent : public TPersistent {
    VEL_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    // Position in the owner's Components, or -1 without an owner.
    int ComponentIndex() const;
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return FName; }
    // An empty name or an identifier (letter or '_', then letters, digits, '_'); unique among
    // the owner's components (case-insensitive). Raises EComponentError otherwise.
    virtual void SetName(const std::string& name);

    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    bool HasState(TComponentState flags) const { return (FComponentState & flags) != 0; }

    // Takes component into Components (at the end), removing it from a previous owner first,
    // then sends Notification(component, opInsert) to this component (exceptions propagate; the
    // component stays inserted).
    void InsertComponent(TComponent* component);
    // Sends Notification(component, opRemove) to this component, then takes it out of
    // Components (it stays in the list while the notification runs; it leaves even if a
    // notification throws, and the exception then propagates).
    void RemoveComponent(TComponent* component);
    // Tears down every owned component, last-created-first.
    void DestroyComponents();

    // Asks to be told (Notification(component, opRemove)) when component is torn down. The link
    // is mutual: whichever of the two goes first notifies the other. Ignored for null and self.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Sets csDestroying on this component and every component it owns (recursively).
    void Destroying();

    // Loading protocol (driven by the form loader): BeginLoading sets csLoading|csReading,
    // EndReading clears csReading, Loaded() clears csLoading.
    void BeginLoading() { FComponentState |= csLoading | csReading; }
    void EndReading() { FComponentState &= ~static_cast<unsigned>(csReading); }
    // Called once after the component and its siblings are loaded; overrides call the inherited
    // one first.
    virtual void Loaded();

    void SetDesigning(bool designing);

    // Default: forwards (component, operation) to every owned component (last first, so the
    // list may shrink while it runs). opRemove also drops a free-notification link with it.
    virtual void Notification(TComponent* component, TOperation operation);

protected:
    // csDestroying is set when this runs. Overrides call the inherited one first.
    void BeforeDestruction() override {}
    void Teardown() override;

private:
    void Detach();                        // the non-virtual rest, shared by Teardown and ~TComponent
    void NotifyFreeSubscribers();
    void RemoveFromList(TComponent* component);

    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    std::intptr_t FTag = 0;
    TComponentState FComponentState = 0;
    bool FTornDown = false;
};

// Creates a component (see the header comment). Returns the object, owned by owner (when owner is
// null the caller owns it: wrap it in TOwned or use MakeOwned).
template <class T, class... Args>
T* New(TComponent* owner, Args&&... args) {
    static_assert(std::is_base_of_v<TComponent, T>, "New<T> creates components");
    T* obj = new T(owner, std::forward<Args>(args)...);
    try {
        if (owner) owner->InsertComponent(obj);
        obj->AfterConstruction();
    } catch (...) {
        // The teardown removes it from its owner again; an exception from that clean-up must
        // not replace the one being reported.
        try {
            obj->Destroy();
        } catch (...) {
        }
        throw;
    }
    return obj;
}

struct TFreeDeleter {
    void operator()(TObject* obj) const { Free(obj); }
};
// Sole owner of an object without an owner component: frees it through the teardown protocol.
template <class T>
using TOwned = std::unique_ptr<T, TFreeDeleter>;

template <class T, class... Args>
TOwned<T> MakeOwned(Args&&... args) {
    return TOwned<T>(New<T>(nullptr, std::forward<Args>(args)...));
}

// Registers a component class with a factory creating it through New<T>(owner); needs a public
// constructor T(TComponent* owner).
template <class T>
void RegisterClass() {
    static_assert(DeclaresClassInfo<T>, "register classes that declare VEL_CLASS");
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                  !std::is_abstract_v<T>)
        T::StaticClass()->Factory = [](TComponent* owner) -> TComponent* { return New<T>(owner); };
    (RegisterClass)(T::StaticClass());
}
template <class... T>
void RegisterClasses() {
    (RegisterClass<T>(), ...);
}

// Creates an instance of a registered component class through its factory; raises
// EClassNotFound when the class has no factory.
TComponent* CreateComponent(TClass cls, TComponent* owner);
