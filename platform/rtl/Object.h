// Root of the framework's class tree and its object model.
//
// Every class that wants an identity of its own declares it with VEL_CLASS in its class body:
//
//     class TMyThing : public TPersistent {
//         VEL_CLASS(TMyThing, TPersistent)
//     public:
//         ...
//     };
//
// The macro gives the class one static class-info object (TClassInfo: name, parent, optional
// factory, published-property hook), `StaticClass()`, an overriding `ClassType()` and the alias
// `inherited` for the parent. It ends with `private:`, the default access of a class body, so it
// is best written first. A class that does not declare its info reports the info of its nearest
// declaring ancestor (ClassName() answers that ancestor's name).
//
// Class references (TClass) are pointers to the class-info objects and compare by identity, so
// they can be keys of tables. `Is<T>(obj)` / `obj->Is(T::StaticClass())` test the class chain;
// `As<T>(obj)` is the checked cast (EInvalidCast on a wrong class).
//
// Teardown: heap objects are released through the free function `Free(obj)` (null-safe) or
// `obj->Destroy()`: the virtual BeforeDestruction() hook runs while the object is still whole
// (its most-derived class is intact), then the C++ destructors run. Components extend that
// protocol (see Component.h).
//
// Streaming finds classes by name in the class registry: RegisterClass / FindClass / GetClass.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/rtl/Exception.h"

class TObject;
class TComponent;
class TPropertyList;
struct TClassInfo;

// Run-time class reference: the address of a class's one class-info object.
using TClass = const TClassInfo*;

// Creates an instance of a component class with the given owner through its factory (New<T>).
using TComponentFactory = TComponent* (*)(TComponent* owner);
// Adds a class's own published properties to its list (see TypInfo.h).
using TDeclarePropertiesProc = void (*)(TPropertyList& list);

struct TClassInfo {
    TClassInfo(const char* name, TClass parent, TDeclarePropertiesProc declareProperties) noexcept
        : Name(name), Parent(parent), DeclareProperties(declareProperties) {}
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const char* const Name;
    const TClass Parent;  // nullptr only for TObject
    // The class's own published properties (nullptr when it publishes nothing of its own).
    const TDeclarePropertiesProc DeclareProperties;
    // Set when the class is registered with RegisterClass<T>() (component classes only); the
    // loader creates instances through it.
    mutable TComponentFactory Factory = nullptr;

    // True when this class is cls or derives from it. Null-safe for cls (answers false).
    bool InheritsFrom(TClass cls) const noexcept {
        for (TClass c = this; c; c = c->Parent)
            if (c == cls) return true;
        return false;
    }
};

// Raised by As<T> and checked casts of published object properties.
class EInvalidCast : public Exception {
    using Exception::Exception;
};
// Raised by FindClass for an unregistered name and by RegisterClass for a clash of names.
class EClassNotFound : public Exception {
    using Exception::Exception;
};

#define VEL_CLASS(Self, Parent)                                                                    \
public:                                                                                            \
    using VelSelf [[maybe_unused]] = Self;                                                         \
    using inherited [[maybe_unused]] = Parent;                                                     \
    static TClass StaticClass() {                                                                  \
        static_assert(std::is_base_of_v<Parent, Self>, #Self " must derive from " #Parent);        \
        static const TClassInfo info(                                                              \
            #Self, Parent::StaticClass(),                                                          \
            &Self::DeclareProperties == &Parent::DeclareProperties ? nullptr                       \
                                                                   : &Self::DeclareProperties);    \
        return &info;                                                                              \
    }                                                                                              \
    TClass ClassType() const override { return StaticClass(); }                                    \
                                                                                                   \
private:

template <class T>
bool Is(const TObject* obj);

class TObject {
public:
    using VelSelf = TObject;
    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }

    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    const char* ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
    bool Is(TClass cls) const { return ClassType()->InheritsFrom(cls); }
    // So that `Is<T>(obj)` also works inside member functions, where the member above would
    // hide the free function.
    template <class T>
    static bool Is(const TObject* obj) {
        return ::Is<T>(obj);
    }

    // Teardown of a heap object: Teardown() (BeforeDestruction and, for components, the rest of
    // their protocol) while the object is whole, then delete. Use Free(obj) when obj may be null.
    void Destroy();

    // Hook run once by Destroy() before any destructor, while virtual calls still reach the
    // most-derived class. Overrides call the inherited one.
    virtual void BeforeDestruction() {}
    // Hook run by component factories once the object is constructed and inserted in its owner.
    virtual void AfterConstruction() {}

    // Published-property hook: a class that publishes properties declares its own
    //     static void DeclareProperties(TPropertyList& list);
    // (see TypInfo.h). TObject publishes nothing.
    static void DeclareProperties(TPropertyList&) {}

protected:
    // The framework's part of the teardown protocol; TObject's runs BeforeDestruction().
    virtual void Teardown() { BeforeDestruction(); }
};

// Null-safe teardown (see TObject::Destroy).
inline void Free(TObject* obj) {
    if (obj) obj->Destroy();
}
// Clears the reference before the object is torn down.
template <class T>
void FreeAndNil(T*& obj) {
    T* victim = obj;
    obj = nullptr;
    Free(victim);
}

// True when T declares its own class info with VEL_CLASS.
template <class T>
inline constexpr bool DeclaresClassInfo = std::is_same_v<typename T::VelSelf, T>;

// "is" test: through class info when T declares its own; otherwise (a class without its own
// declaration shares its ancestor's info) through the C++ type. Null answers false.
template <class T>
bool Is(const TObject* obj) {
    if (!obj) return false;
    if constexpr (DeclaresClassInfo<T>)
        return obj->ClassType()->InheritsFrom(T::StaticClass());
    else
        return dynamic_cast<const T*>(obj) != nullptr;
}

// Checked cast: null stays null; an object of another class raises EInvalidCast.
[[noreturn]] void RaiseInvalidCast(const TObject* obj, const char* target);
template <class T>
T* As(TObject* obj) {
    if (!obj) return nullptr;
    if (!Is<T>(obj)) RaiseInvalidCast(obj, T::StaticClass()->Name);
    return dynamic_cast<T*>(obj);
}
template <class T>
const T* As(const TObject* obj) {
    if (!obj) return nullptr;
    if (!Is<T>(obj)) RaiseInvalidCast(obj, T::StaticClass()->Name);
    return dynamic_cast<const T*>(obj);
}

// Class registry (names compare case-insensitively). Registering the same class twice is
// harmless; another class under a registered name raises EClassNotFound. <windows.h> defines
// RegisterClass as a macro; Windows code includes it through platform/os/WinApi.h, which removes
// that macro, so these names work whatever the order of includes.
void(RegisterClass)(TClass cls);
// The registered class of that name, or nullptr.
TClass GetClass(std::string_view name);
// The registered class of that name; raises EClassNotFound ("Class TFoo not found").
TClass FindClass(std::string_view name);
// Removes a class from the registry (no-op when absent).
void UnRegisterClass(TClass cls);
