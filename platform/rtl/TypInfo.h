// Run-time type information: published properties, looked up and accessed by name.
//
// Each class publishes its own properties from a static member of its class body; subclasses
// inherit their parent's list and add to it (a property published again under the same name
// replaces the inherited one in place). Lists keep the declared order: ancestors' properties
// first, then the class's own in the order they are added; the form loader sets properties in
// that order.
//
//     enum TBorderStyle { bsNone, bsSingle };                 // ordinals 0..n-1, in order
//     VEL_ENUM_INFO(TBorderStyle, bsNone, bsSingle)            // at namespace scope
//     enum TBevelEdge { beLeft, beTop, beRight, beBottom };
//     VEL_ENUM_INFO(TBevelEdge, beLeft, beTop, beRight, beBottom)
//     using TBevelEdges = TSet<TBevelEdge>;
//     VEL_SET_INFO(TBevelEdges, TBevelEdge)
//
//     class TPanel : public TComponent {
//         VEL_CLASS(TPanel, TComponent)
//     public:
//         static void DeclareProperties(TPropertyList& list) {
//             TPublisher<TPanel>(list)
//                 .Property("Caption", &TPanel::Caption, &TPanel::SetCaption)      // tkLString
//                 .Property("Color", &TPanel::Color, &TPanel::SetColor, ColorType()) // TColor
//                 .Property("BorderStyle", &TPanel::FBorderStyle)                  // field
//                 .Property("BevelEdges", &TPanel::BevelEdges, &TPanel::SetBevelEdges)
//                 .Property("Glyph", &TPanel::Glyph, &TPanel::SetGlyph)           // tkClass
//                 .Property("OnClick", &TPanel::FOnClick);                         // tkMethod
//         }
//         ...
//     };
//
// Getters are const member functions or data members; setters are member functions taking the
// value (by value or const reference) or data members; `nullptr` as setter makes the property
// read-only (with an explicit type: Property(name, get, nullptr, type)). The kind and type follow from the C++ type:
//   int/long/intptr_t/int64 → tkInteger "Integer" (or the given type, e.g. ColorType() "TColor");
//   bool → tkEnumeration "Boolean" (False, True); an enum with VEL_ENUM_INFO → tkEnumeration;
//   TSet<E> with VEL_SET_INFO → tkSet (bit i = element of ordinal i); std::string → tkLString
//   "String" (UTF-8); std::wstring → tkWString "WideString"; a pointer to a class with VEL_CLASS
//   → tkClass (type name = the class name); std::function<...> → tkMethod "TNotifyEvent" unless
//   another type name is given (see TPublisher::Event).
// Publishing functions may be declared in the class and defined in its .cpp file. Only classes
// that declare VEL_CLASS can publish: the hook is found through the class's own class info.
#pragma once

#include "platform/rtl/Utf8.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/Object.h"

enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkInt64,
};

// Raised for unknown properties, read-only writes and accesses of the wrong kind.
class EPropertyError : public Exception {
    using Exception::Exception;
};

// Description of a property's type. One object per type; compare by address.
struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    std::string Name;
    std::vector<std::string> EnumNames;  // tkEnumeration: element names by ordinal
    const TTypeInfo* CompType = nullptr;  // tkSet: the element type (an enumeration)
    TClass ClassType = nullptr;           // tkClass: the class reference
};

// A small set of enumeration elements (ordinals 0..31) as a bit mask.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> elements) {
        for (E e : elements) Include(e);
    }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return FBits; }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t FBits = 0;
};

// Type information of C++ types: specialised by VEL_ENUM_INFO / VEL_SET_INFO and for the
// built-in kinds; TypeInfoOf<T>() is the look-up.
template <class T, class = void>
struct TTypeInfoOf;

const TTypeInfo* IntegerType();      // tkInteger "Integer"
const TTypeInfo* Int64Type();        // tkInt64 "Int64"
const TTypeInfo* BooleanType();      // tkEnumeration "Boolean": False, True
const TTypeInfo* StringType();       // tkLString "String" (UTF-8)
const TTypeInfo* WideStringType();   // tkWString "WideString"
const TTypeInfo* ColorType();        // tkInteger "TColor"
const TTypeInfo* NotifyEventType();  // tkMethod "TNotifyEvent"
// An ordinal type of its own name (tkInteger), one object per name: e.g. "TCursor".
const TTypeInfo* NamedIntegerType(std::string_view name);
// An event type of its own name (tkMethod), one object per name: e.g. "TMouseEvent".
const TTypeInfo* NamedMethodType(std::string_view name);
// Builds enumeration / set type information ("a, b, c" is split at commas and trimmed).
TTypeInfo MakeEnumTypeInfo(const char* name, const char* commaSeparatedNames);
TTypeInfo MakeSetTypeInfo(const char* name, const TTypeInfo* elementType);

template <class T>
const TTypeInfo* TypeInfoOf() {
    return TTypeInfoOf<T>::Get();
}

#define VEL_ENUM_INFO(EnumType, ...)                                                               \
    template <>                                                                                    \
    struct TTypeInfoOf<EnumType> {                                                                 \
        static const TTypeInfo* Get() {                                                            \
            static const TTypeInfo info = MakeEnumTypeInfo(#EnumType, #__VA_ARGS__);              \
            return &info;                                                                          \
        }                                                                                          \
    };
#define VEL_SET_INFO(SetType, EnumType)                                                            \
    template <>                                                                                    \
    struct TTypeInfoOf<SetType> {                                                                  \
        static const TTypeInfo* Get() {                                                            \
            static const TTypeInfo info = MakeSetTypeInfo(#SetType, TypeInfoOf<EnumType>());     \
            return &info;                                                                          \
        }                                                                                          \
    };

template <class T>
struct TTypeInfoOf<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) <= 4)>> {
    static const TTypeInfo* Get() { return IntegerType(); }
};
template <class T>
struct TTypeInfoOf<T, std::enable_if_t<std::is_integral_v<T> && (sizeof(T) > 4)>> {
    static const TTypeInfo* Get() { return Int64Type(); }
};
template <>
struct TTypeInfoOf<bool> {
    static const TTypeInfo* Get() { return BooleanType(); }
};
template <>
struct TTypeInfoOf<std::string> {
    static const TTypeInfo* Get() { return StringType(); }
};
template <>
struct TTypeInfoOf<std::wstring> {
    static const TTypeInfo* Get() { return WideStringType(); }
};
template <class C>
struct TTypeInfoOf<C*, std::enable_if_t<std::is_base_of_v<TObject, C>>> {
    static const TTypeInfo* Get() {
        static const TTypeInfo info{tkClass, C::StaticClass()->Name, {}, nullptr, C::StaticClass()};
        return &info;
    }
};
template <class Sig>
struct TTypeInfoOf<std::function<Sig>> {
    static const TTypeInfo* Get() { return NotifyEventType(); }
};

// One published property. Accessors work on the object the property was found on; the typed
// access functions below check the kind.
struct TPropInfo {
    std::string Name;
    const TTypeInfo* PropType = nullptr;
    TClass Owner = nullptr;  // the class that published it
    // Ordinal kinds (tkInteger, tkInt64, tkEnumeration, tkSet, tkChar, tkWChar).
    std::function<std::int64_t(const TObject&)> GetOrd;
    std::function<void(TObject&, std::int64_t)> SetOrd;
    // tkLString / tkString.
    std::function<std::string(const TObject&)> GetStr;
    std::function<void(TObject&, const std::string&)> SetStr;
    // tkWString.
    std::function<std::wstring(const TObject&)> GetWideStr;
    std::function<void(TObject&, const std::wstring&)> SetWideStr;
    // tkClass.
    std::function<TObject*(const TObject&)> GetObj;
    std::function<void(TObject&, TObject*)> SetObj;
    // tkMethod: the std::function value wrapped in std::any.
    std::function<std::any(const TObject&)> GetMethod;
    std::function<void(TObject&, const std::any&)> SetMethod;

    TTypeKind Kind() const { return PropType->Kind; }
    const std::string& TypeName() const { return PropType->Name; }
    bool IsWritable() const { return SetOrd || SetStr || SetWideStr || SetObj || SetMethod; }
};

// A class's own published properties, in declaration order.
class TPropertyList {
public:
    explicit TPropertyList(TClass owner) : FOwner(owner) {}
    TClass Owner() const { return FOwner; }
    void Add(TPropInfo info);
    const std::vector<TPropInfo>& Items() const { return FItems; }

private:
    TClass FOwner;
    std::vector<TPropInfo> FItems;
};

namespace veldetail {
template <class V>
std::int64_t OrdOf(const V& v) {
    if constexpr (std::is_enum_v<V>)
        return static_cast<std::int64_t>(v);
    else if constexpr (requires { v.Bits(); })
        return static_cast<std::int64_t>(v.Bits());
    else
        return static_cast<std::int64_t>(v);
}
template <class V>
V FromOrd(std::int64_t n) {
    if constexpr (std::is_same_v<V, bool>)
        return n != 0;
    else if constexpr (requires { V::FromBits(0u); })
        return V::FromBits(static_cast<std::uint32_t>(n));
    else
        return static_cast<V>(n);
}
template <class T, class G>
decltype(auto) Read(const T& obj, G get) {
    return std::invoke(get, obj);
}
template <class T, class S, class V>
void Write(T& obj, S set, V&& value) {
    if constexpr (std::is_member_object_pointer_v<S>)
        std::invoke(set, obj) = std::forward<V>(value);
    else
        std::invoke(set, obj, std::forward<V>(value));
}
}  // namespace veldetail

// Builder of a class's published properties (see the header comment).
template <class T>
class TPublisher {
public:
    explicit TPublisher(TPropertyList& list) : FList(list) {}

    // Property with the type derived from the getter's value type.
    template <class G, class S = std::nullptr_t>
    TPublisher& Property(const char* name, G get, S set = nullptr) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        return Property(name, get, set, TypeInfoOf<V>());
    }
    // A data member published read-write.
    template <class V>
        requires(!std::is_function_v<V>)
    TPublisher& Property(const char* name, V T::*field) {
        return Property(name, field, field, TypeInfoOf<V>());
    }
    template <class V>
        requires(!std::is_function_v<V>)
    TPublisher& Property(const char* name, V T::*field, const TTypeInfo* type) {
        return Property(name, field, field, type);
    }
    // Property of an explicitly given type (for instance ColorType() for a TColor).
    template <class G, class S>
    TPublisher& Property(const char* name, G get, S set, const TTypeInfo* type) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        TPropInfo p;
        p.Name = name;
        p.PropType = type;
        constexpr bool writable = !std::is_same_v<S, std::nullptr_t>;
        if constexpr (std::is_same_v<V, std::string>) {
            p.GetStr = [get](const TObject& o) { return std::string(veldetail::Read(Self(o), get)); };
            if constexpr (writable)
                p.SetStr = [set](TObject& o, const std::string& v) { veldetail::Write(Self(o), set, v); };
        } else if constexpr (std::is_same_v<V, std::wstring>) {
            p.GetWideStr = [get](const TObject& o) { return std::wstring(veldetail::Read(Self(o), get)); };
            if constexpr (writable)
                p.SetWideStr = [set](TObject& o, const std::wstring& v) { veldetail::Write(Self(o), set, v); };
        } else if constexpr (std::is_pointer_v<V>) {
            using C = std::remove_cv_t<std::remove_pointer_t<V>>;
            static_assert(std::is_base_of_v<TObject, C>, "object properties point to TObject classes");
            p.GetObj = [get](const TObject& o) -> TObject* {
                return const_cast<C*>(veldetail::Read(Self(o), get));
            };
            if constexpr (writable)
                p.SetObj = [set](TObject& o, TObject* v) { veldetail::Write(Self(o), set, As<C>(v)); };
        } else if constexpr (requires { typename V::result_type; &V::operator(); }) {
            p.GetMethod = [get](const TObject& o) { return std::any(V(veldetail::Read(Self(o), get))); };
            if constexpr (writable)
                p.SetMethod = [set](TObject& o, const std::any& v) {
                    veldetail::Write(Self(o), set, std::any_cast<const V&>(v));
                };
        } else {
            p.GetOrd = [get](const TObject& o) { return veldetail::OrdOf<V>(veldetail::Read(Self(o), get)); };
            if constexpr (writable)
                p.SetOrd = [set](TObject& o, std::int64_t v) {
                    veldetail::Write(Self(o), set, veldetail::FromOrd<V>(v));
                };
        }
        FList.Add(std::move(p));
        return *this;
    }
    // An event (std::function data member) with a type name of its own, e.g. "TMouseEvent".
    template <class V>
    TPublisher& Event(const char* name, V T::*field, std::string_view typeName) {
        return Property(name, field, field, NamedMethodType(typeName));
    }

private:
    static const T& Self(const TObject& o) { return static_cast<const T&>(o); }
    static T& Self(TObject& o) { return static_cast<T&>(o); }
    TPropertyList& FList;
};

// --- Look-up -------------------------------------------------------------------------------

// All published properties of cls (ancestors' first), in declared order. Never null.
const std::vector<const TPropInfo*>& GetPropList(TClass cls);
// The property of that name (case-insensitive), or nullptr. Null objects have none.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name);
bool IsPublishedProp(const TObject* obj, std::string_view name);
// The same question under the name the drawing unit declares (draw/VELSkinUtils.h); null answers false.
bool HasPublishedProperty(const TObject* object, std::string_view name);

// --- Access (raise EPropertyError for unknown properties, wrong kinds and read-only writes) --

std::int64_t GetOrdProp(const TObject* obj, std::string_view name);
std::int64_t GetOrdProp(const TObject* obj, const TPropInfo* prop);
void SetOrdProp(TObject* obj, std::string_view name, std::int64_t value);
void SetOrdProp(TObject* obj, const TPropInfo* prop, std::int64_t value);
// tkLString / tkString as UTF-8; tkWString converted to UTF-8.
std::string GetStrProp(const TObject* obj, std::string_view name);
std::string GetStrProp(const TObject* obj, const TPropInfo* prop);
void SetStrProp(TObject* obj, std::string_view name, const std::string& value);
void SetStrProp(TObject* obj, const TPropInfo* prop, const std::string& value);
// tkWString as is; tkLString converted from UTF-8.
std::wstring GetWideStrProp(const TObject* obj, std::string_view name);
std::wstring GetWideStrProp(const TObject* obj, const TPropInfo* prop);
void SetWideStrProp(TObject* obj, std::string_view name, const std::wstring& value);
void SetWideStrProp(TObject* obj, const TPropInfo* prop, const std::wstring& value);
// tkClass. With minClass, a non-null value of another class raises EInvalidCast.
TObject* GetObjectProp(const TObject* obj, std::string_view name, TClass minClass = nullptr);
TObject* GetObjectProp(const TObject* obj, const TPropInfo* prop, TClass minClass = nullptr);
void SetObjectProp(TObject* obj, std::string_view name, TObject* value);
void SetObjectProp(TObject* obj, const TPropInfo* prop, TObject* value);
// Checked cast of an object property: null stays null, another class raises EInvalidCast.
template <class C>
C* GetObjectPropAs(const TObject* obj, std::string_view name) {
    return As<C>(GetObjectProp(obj, name));
}
// tkMethod: the std::function stored in the property (std::bad_any_cast on another signature).
template <class F>
F GetMethodProp(const TObject* obj, std::string_view name);
template <class F>
void SetMethodProp(TObject* obj, std::string_view name, F handler);

const TPropInfo& FindMethodProp(const TObject* obj, std::string_view name);
template <class F>
F GetMethodProp(const TObject* obj, std::string_view name) {
    return std::any_cast<F>(FindMethodProp(obj, name).GetMethod(*obj));
}
template <class F>
void SetMethodProp(TObject* obj, std::string_view name, F handler) {
    const TPropInfo& p = FindMethodProp(obj, name);
    if (!p.SetMethod) throw EPropertyError("Property " + std::string(name) + " is read-only");
    p.SetMethod(*obj, std::any(std::move(handler)));
}

// --- Enumerations and sets ------------------------------------------------------------------

// The element name of ordinal value ("bsNone"); "" when out of range. Boolean answers
// "False"/"True".
std::string GetEnumName(const TTypeInfo* type, int value);
// The ordinal of an element name (case-insensitive), or -1.
int GetEnumValue(const TTypeInfo* type, std::string_view name);
// "[beLeft,beTop]" (brackets optional) from a set property's bit mask; type is the set's type.
std::string SetToString(const TTypeInfo* setType, std::uint32_t bits, bool brackets = true);
// Parses "[beLeft, beTop]" (brackets optional, spaces ignored); raises EPropertyError on an
// unknown element name.
std::uint32_t StringToSet(const TTypeInfo* setType, std::string_view text);

