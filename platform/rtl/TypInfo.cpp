/*
 * Builds the run-time type descriptors and published-property tables, and implements property
 * access by name. Each type descriptor is created once and kept for the process, so callers can
 * compare descriptors by address. PropsOf builds each class's merged property list lazily: it
 * builds the parent's list first, then appends the class's own TPropertyList, filled by its
 * DeclareProperties hook. A property with the same name as an inherited one replaces the inherited
 * entry in place. Accessors find the property by name, CheckTarget confirms the object derives
 * from the publishing class, and then the matching accessor runs or EPropertyError is thrown.
 */
#include "platform/rtl/TypInfo.h"

#include <map>
#include <mutex>

#include "platform/rtl/SysUtils.h"

namespace {

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

const TTypeInfo* MakeSimple(TTypeKind kind, const char* name) {
    // Callers keep the result in a function-local static.
    return new TTypeInfo{kind, name, {}, nullptr, nullptr};
}

// Named ordinal and event types: one object per (kind, name).
const TTypeInfo* NamedType(TTypeKind kind, std::string_view name) {
    static std::mutex lock;
    // The map owns each descriptor through unique_ptr, so its address stays stable as the map
    // grows. The mutex makes creation for a given key happen once across threads.
    static std::map<std::pair<int, std::string>, std::unique_ptr<TTypeInfo>> types;
    std::lock_guard<std::mutex> guard(lock);
    // operator[] inserts an empty slot on the first request for a (kind, name) pair, and the slot
    // is then filled. The name match is case-sensitive, so "TColor" and "tcolor" are distinct
    // types.
    auto& slot = types[{kind, std::string(name)}];
    if (!slot) slot = std::make_unique<TTypeInfo>(TTypeInfo{kind, std::string(name), {}, nullptr, nullptr});
    return slot.get();
}

// The merged (inherited + own) property lists, built on first use and kept for the process.
struct TClassProps {
    // Own holds the TPropInfo objects themselves. All holds pointers into the Own lists of this
    // class and its ancestors; these stay valid because each TClassProps is heap-held in the cache
    // and Own is not changed after it is built.
    TPropertyList Own;
    std::vector<const TPropInfo*> All;
    explicit TClassProps(TClass cls) : Own(cls) {}
};

const TClassProps& PropsOf(TClass cls);

const TClassProps& BuildProps(TClass cls, std::map<TClass, std::unique_ptr<TClassProps>>& cache) {
    auto props = std::make_unique<TClassProps>(cls);
    if (cls->Parent) {
        auto it = cache.find(cls->Parent);
        // A parent that is not yet cached is built recursively first, so building a deep class
        // fills the cache for its whole ancestry.
        const TClassProps& parent = it != cache.end() ? *it->second : BuildProps(cls->Parent, cache);
        // The list starts as a copy of the parent's merged pointers, which keeps the ancestors'
        // properties first.
        props->All = parent.All;
    }
    if (cls->DeclareProperties) cls->DeclareProperties(props->Own);
    for (const TPropInfo& p : props->Own.Items()) {
        auto same = std::find_if(props->All.begin(), props->All.end(),
                                 [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
        if (same != props->All.end())
            *same = &p;  // republished: replaces the inherited one in its place
        else
            props->All.push_back(&p);
    }
    // The reference is taken before the move; the unique_ptr only changes owner, so the object and
    // the reference both stay valid.
    const TClassProps& result = *props;
    cache[cls] = std::move(props);
    return result;
}

const TClassProps& PropsOf(TClass cls) {
    // The lock is held across the whole build so that each class is built once. Because it is
    // recursive, the same thread can lock it again while already holding it.
    static std::recursive_mutex lock;
    static std::map<TClass, std::unique_ptr<TClassProps>> cache;
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto it = cache.find(cls);
    if (it != cache.end()) return *it->second;
    return BuildProps(cls, cache);
}

[[noreturn]] void RaiseNoProp(const TObject* obj, std::string_view name) {
    // The class name is appended only when an object was given, e.g. "Property Foo does not exist
    // in TPanel".
    throw EPropertyError("Property " + std::string(name) + " does not exist" +
                         (obj ? std::string(" in ") + obj->ClassName() : std::string()));
}

const TPropInfo& Require(const TObject* obj, std::string_view name) {
    const TPropInfo* p = GetPropInfo(obj, name);
    if (!p) RaiseNoProp(obj, name);
    return *p;
}

[[noreturn]] void RaiseKind(const TPropInfo& p, const char* wanted) {
    throw EPropertyError("Property " + p.Name + " of type " + p.TypeName() + " is not " + wanted);
}
[[noreturn]] void RaiseReadOnly(const TPropInfo& p) { throw EPropertyError("Property " + p.Name + " is read-only"); }

void CheckTarget(const TObject* obj, const TPropInfo* prop) {
    if (!obj || !prop) throw EPropertyError("Property access without object or property");
    // Accessors cast the object to the publishing class, so an object of an unrelated class is
    // refused here, before any accessor runs.
    if (!obj->InheritsFrom(prop->Owner))
        throw EPropertyError("Property " + prop->Name + " does not belong to " + obj->ClassName());
}

}  // namespace

// --- Types ---------------------------------------------------------------------------------

const TTypeInfo* IntegerType() {
    // Built on the first call and kept for the process, so every caller gets the same address.
    static const TTypeInfo* info = MakeSimple(tkInteger, "Integer");
    return info;
}
const TTypeInfo* Int64Type() {
    static const TTypeInfo* info = MakeSimple(tkInt64, "Int64");
    return info;
}
const TTypeInfo* BooleanType() {
    // Boolean is an enumeration whose ordinals 0 and 1 are named False and True.
    static const TTypeInfo info = MakeEnumTypeInfo("Boolean", "False, True");
    return &info;
}
const TTypeInfo* StringType() {
    static const TTypeInfo* info = MakeSimple(tkLString, "String");
    return info;
}
const TTypeInfo* WideStringType() {
    static const TTypeInfo* info = MakeSimple(tkWString, "WideString");
    return info;
}
const TTypeInfo* ColorType() { return NamedIntegerType("TColor"); }
const TTypeInfo* NotifyEventType() { return NamedMethodType("TNotifyEvent"); }
const TTypeInfo* NamedIntegerType(std::string_view name) { return NamedType(tkInteger, name); }
const TTypeInfo* NamedMethodType(std::string_view name) { return NamedType(tkMethod, name); }

TTypeInfo MakeEnumTypeInfo(const char* name, const char* commaSeparatedNames) {
    TTypeInfo info{tkEnumeration, name, {}, nullptr, nullptr};
    std::string_view rest = commaSeparatedNames;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        // Each piece is trimmed, so "False, True" gives "False" and "True"; input ending in a
        // comma adds no trailing empty name.
        info.EnumNames.push_back(Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return info;
}

TTypeInfo MakeSetTypeInfo(const char* name, const TTypeInfo* elementType) {
    return TTypeInfo{tkSet, name, {}, elementType, nullptr};
}

// --- Lists ---------------------------------------------------------------------------------

void TPropertyList::Add(TPropInfo info) {
    // Every entry is stamped with the list's owner, which CheckTarget later checks the object
    // against.
    info.Owner = FOwner;
    // A name repeated within one class overwrites the earlier entry in its original position
    // instead of adding a second entry.
    for (TPropInfo& p : FItems)
        if (SameText(p.Name, info.Name)) {
            p = std::move(info);
            return;
        }
    FItems.push_back(std::move(info));
}

const std::vector<const TPropInfo*>& GetPropList(TClass cls) {
    // A null class yields a shared empty list.
    if (!cls) {
        static const std::vector<const TPropInfo*> none;
        return none;
    }
    return PropsOf(cls).All;
}

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
    for (const TPropInfo* p : GetPropList(cls))
        if (SameText(p->Name, name)) return p;
    return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name) {
    return obj ? GetPropInfo(obj->ClassType(), name) : nullptr;
}

bool IsPublishedProp(const TObject* obj, std::string_view name) { return GetPropInfo(obj, name) != nullptr; }

bool HasPublishedProperty(const TObject* object, std::string_view name) { return IsPublishedProp(object, name); }

// --- Access --------------------------------------------------------------------------------

std::int64_t GetOrdProp(const TObject* obj, std::string_view name) { return GetOrdProp(obj, &Require(obj, name)); }
std::int64_t GetOrdProp(const TObject* obj, const TPropInfo* prop) {
    CheckTarget(obj, prop);
    if (!prop->GetOrd) RaiseKind(*prop, "ordinal");
    return prop->GetOrd(*obj);
}
void SetOrdProp(TObject* obj, std::string_view name, std::int64_t value) { SetOrdProp(obj, &Require(obj, name), value); }
void SetOrdProp(TObject* obj, const TPropInfo* prop, std::int64_t value) {
    CheckTarget(obj, prop);
    // The getter's presence identifies the kind, so a non-ordinal property reports the wrong kind
    // before a missing setter is reported as read-only.
    if (!prop->GetOrd) RaiseKind(*prop, "ordinal");
    if (!prop->SetOrd) RaiseReadOnly(*prop);
    prop->SetOrd(*obj, value);
}

std::string GetStrProp(const TObject* obj, std::string_view name) { return GetStrProp(obj, &Require(obj, name)); }
std::string GetStrProp(const TObject* obj, const TPropInfo* prop) {
    CheckTarget(obj, prop);
    // A wide-string property is accepted too and converted with Utf8Encode; the wide accessors
    // below apply the same fallback in the other direction.
    if (prop->GetStr) return prop->GetStr(*obj);
    if (prop->GetWideStr) return Utf8Encode(prop->GetWideStr(*obj));
    RaiseKind(*prop, "a string");
}
void SetStrProp(TObject* obj, std::string_view name, const std::string& value) {
    SetStrProp(obj, &Require(obj, name), value);
}
void SetStrProp(TObject* obj, const TPropInfo* prop, const std::string& value) {
    CheckTarget(obj, prop);
    if (prop->GetStr) {
        if (!prop->SetStr) RaiseReadOnly(*prop);
        prop->SetStr(*obj, value);
    } else if (prop->GetWideStr) {
        if (!prop->SetWideStr) RaiseReadOnly(*prop);
        prop->SetWideStr(*obj, Utf8Decode(value));
    } else {
        RaiseKind(*prop, "a string");
    }
}

std::wstring GetWideStrProp(const TObject* obj, std::string_view name) {
    return GetWideStrProp(obj, &Require(obj, name));
}
std::wstring GetWideStrProp(const TObject* obj, const TPropInfo* prop) {
    CheckTarget(obj, prop);
    if (prop->GetWideStr) return prop->GetWideStr(*obj);
    if (prop->GetStr) return Utf8Decode(prop->GetStr(*obj));
    RaiseKind(*prop, "a string");
}
void SetWideStrProp(TObject* obj, std::string_view name, const std::wstring& value) {
    SetWideStrProp(obj, &Require(obj, name), value);
}
void SetWideStrProp(TObject* obj, const TPropInfo* prop, const std::wstring& value) {
    CheckTarget(obj, prop);
    if (prop->GetWideStr) {
        if (!prop->SetWideStr) RaiseReadOnly(*prop);
        prop->SetWideStr(*obj, value);
    } else if (prop->GetStr) {
        if (!prop->SetStr) RaiseReadOnly(*prop);
        prop->SetStr(*obj, Utf8Encode(value));
    } else {
        RaiseKind(*prop, "a string");
    }
}

TObject* GetObjectProp(const TObject* obj, std::string_view name, TClass minClass) {
    return GetObjectProp(obj, &Require(obj, name), minClass);
}
TObject* GetObjectProp(const TObject* obj, const TPropInfo* prop, TClass minClass) {
    CheckTarget(obj, prop);
    if (!prop->GetObj) RaiseKind(*prop, "a class");
    TObject* value = prop->GetObj(*obj);
    // A null value passes whatever minClass is; only a non-null value that does not inherit from
    // minClass raises.
    if (value && minClass && !value->InheritsFrom(minClass)) RaiseInvalidCast(value, minClass->Name);
    return value;
}
void SetObjectProp(TObject* obj, std::string_view name, TObject* value) { SetObjectProp(obj, &Require(obj, name), value); }
void SetObjectProp(TObject* obj, const TPropInfo* prop, TObject* value) {
    CheckTarget(obj, prop);
    if (!prop->GetObj) RaiseKind(*prop, "a class");
    if (!prop->SetObj) RaiseReadOnly(*prop);
    prop->SetObj(*obj, value);
}

const TPropInfo& FindMethodProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Require(obj, name);
    if (!p.GetMethod) RaiseKind(p, "an event");
    return p;
}

// --- Enumerations and sets ------------------------------------------------------------------

std::string GetEnumName(const TTypeInfo* type, int value) {
    // A null type, a negative ordinal or an ordinal past the last name gives an empty string.
    if (!type || value < 0 || static_cast<std::size_t>(value) >= type->EnumNames.size()) return {};
    return type->EnumNames[static_cast<std::size_t>(value)];
}

int GetEnumValue(const TTypeInfo* type, std::string_view name) {
    if (!type) return -1;
    for (std::size_t i = 0; i < type->EnumNames.size(); ++i)
        if (SameText(type->EnumNames[i], name)) return static_cast<int>(i);
    return -1;
}

std::string SetToString(const TTypeInfo* setType, std::uint32_t bits, bool brackets) {
    std::string out;
    const TTypeInfo* elements = setType ? setType->CompType : nullptr;
    for (int i = 0; i < 32; ++i) {
        // Bits are visited from 0 to 31, so names come out in ordinal order. For TBevelEdges, bits
        // 0b101 give "[beLeft,beRight]".
        if (!(bits & (std::uint32_t{1} << i))) continue;
        std::string name = GetEnumName(elements, i);
        // A set bit with no element name is written as its number: bit 5 of a four-element set
        // gives "5".
        if (name.empty()) name = IntToStr(i);
        if (!out.empty()) out += ',';
        out += name;
    }
    return brackets ? "[" + out + "]" : out;
}

std::uint32_t StringToSet(const TTypeInfo* setType, std::string_view text) {
    std::string body = Trim(text);
    std::string_view rest = body;
    // A leading '[' needs a matching final ']', and both are stripped before the elements are
    // split.
    if (!rest.empty() && rest.front() == '[') {
        if (rest.back() != ']') throw EPropertyError("Invalid set " + body);
        rest = rest.substr(1, rest.size() - 2);
    }
    std::uint32_t bits = 0;
    const TTypeInfo* elements = setType ? setType->CompType : nullptr;
    while (true) {
        std::size_t comma = rest.find(',');
        std::string name = Trim(rest.substr(0, comma));
        // An empty piece is allowed only in last place, so "[]" and "a," parse, while ",a" and
        // "a,,b" raise.
        if (!name.empty()) {
            int value = GetEnumValue(elements, name);
            // Names are matched without regard to case; an unknown name, or an ordinal that does
            // not fit in 32 bits, raises.
            if (value < 0 || value >= 32)
                throw EPropertyError("Invalid property element: " + name);
            bits |= std::uint32_t{1} << value;
        } else if (comma != std::string_view::npos) {
            throw EPropertyError("Invalid set " + body);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return bits;
}

// --- Conversions ----------------------------------------------------------------------------

