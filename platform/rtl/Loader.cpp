/*
 * Turns a parsed form tree into live components, and finds form files linked into the program. The
 * public entry points parse text or a stream when needed and pass the tree to a fresh TLoader. The
 * loader walks objects depth-first: it creates or reuses each component and marks it loading. It
 * then resolves every property line to the object that holds it, sets published properties in
 * declared order and binary ones after them, and records component references as fixups. Only
 * after the whole tree is read does it resolve the fixups and call EndReading, then Loaded, on
 * every component it read, root first. Resources come from a start-up registration table, or from
 * RCDATA resources on Windows.
 */
#include "platform/rtl/Loader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/rtl/Collection.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"

#ifdef _WIN32
#include "platform/os/WinApi.h"
#endif

namespace {

// One hook shared by every load in the process. ReadObject reads it each time a child is created,
// so swapping it during a load affects the remaining children.
TFormParentHook gParentHook = nullptr;

// Splits at every dot and keeps empty pieces: "Font.Height" gives {"Font", "Height"}, "Caption"
// gives {"Caption"}, and "a..b" gives {"a", "", "b"}.
std::vector<std::string> SplitPath(const std::string& name) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        segments.push_back(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return segments;
        start = dot + 1;
    }
}

// The property's position in the class's GetPropList, matched by pointer or by name without regard
// to case. A property not in the list gets INT_MAX, so it sorts after every listed one.
int DeclaredIndex(const TObject& obj, const TPropInfo* info) {
    const std::vector<const TPropInfo*>& list = GetPropList(obj.ClassType());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == info || SameText(list[i]->Name, info->Name)) return static_cast<int>(i);
    return INT_MAX;
}

// Only names the kinds that SetProperty's default branch rejects. It is used solely to build that
// error message.
std::string KindName(TTypeKind kind) {
    switch (kind) {
    case tkFloat: return "floating-point";
    case tkMethod: return "event";
    case tkVariant: return "variant";
    case tkChar:
    case tkWChar: return "character";
    default: return "unknown";
    }
}

// One property line of an object, resolved to the object that holds the property.
struct TResolved {
    const TFormProperty* Prop = nullptr;
    TObject* Target = nullptr;
    const TPropInfo* Info = nullptr;  // null: a defined binary property, or the items of a TStrings
    bool StringsItems = false;        // "<strings>.Strings = (...)"
    // Compared as a whole with vector's lexicographic operator<. With Font at position 3 and its
    // Height at 1, "Font.Height" gives {3, 1}: after Color at {2} and before Name at {4}.
    std::vector<int> Order;           // declared positions along the dotted name
};

// Holds the state of one load across the recursion: the root, the components it created and read,
// and the pending references. FileName is only a reference, so the loader must not outlive the
// caller's string; the public functions use it as a temporary.
class TLoader {
public:
    explicit TLoader(const std::string& fileName) : FileName(fileName) {}

    // The class is checked before anything is created, and a failing constructor becomes a
    // form-file error at the root object's position. Any failure while loading frees the new root
    // before the exception travels on.
    TComponent* Create(const TFormObject& form, TComponent* owner) {
        const TClass cls = ComponentClass(form);
        TComponent* root = nullptr;
        try {
            root = CreateComponent(cls, owner);
        } catch (const Exception& e) {
            Fail(form.Line, form.Column, "Error creating " + form.ClassName + ": " + e.Message());
        }
        try {
            Load(*root, form);
        } catch (...) {
            Free(root);
            throw;
        }
        return root;
    }

    // The file's class may name the root's own class or any ancestor, compared without regard to
    // case. On failure, the components this load created are freed newest first. Components that
    // were only reused, the root included, get EndReading so they do not stay in the reading
    // state; the root itself is kept.
    void Fill(TComponent& root, const TFormObject& form) {
        bool matches = false;
        for (TClass c = root.ClassType(); c && !matches; c = c->Parent) matches = SameText(c->Name, form.ClassName);
        if (!matches) {
            Fail(form.Line, form.Column,
                 "The form file describes a " + form.ClassName + ", not a " + root.ClassName());
        }
        try {
            Load(root, form);
        } catch (...) {
            for (auto it = Created.rbegin(); it != Created.rend(); ++it) Free(*it);
            for (TComponent* c : Loading)
                if (std::find(Created.begin(), Created.end(), c) == Created.end()) c->EndReading();
            throw;
        }
    }

private:
    // A component reference that waits until every object exists. Path is the full label used in
    // its error message.
    struct TFixup {
        TObject* Target;
        const TPropInfo* Info;
        std::string ComponentName;
        std::string Path;
        int Line;
        int Column;
    };

    const std::string& FileName;
    TComponent* Root = nullptr;
    std::string RootName;  // as the file names it (the root itself may have been renamed)
    std::vector<TComponent*> Created;  // made by this load, in creation order
    std::vector<TComponent*> Loading;  // every component this load reads, root first
    // Kept in the order the properties were set. ResolveFixups runs them after ReadObject, so a
    // reference may name an object that appears later in the file.
    std::vector<TFixup> Fixups;

    [[noreturn]] void Fail(int line, int column, const std::string& what) const {
        throw EFormFileError(FileName, line, column, what);
    }

    // Requires a registered class that derives from TComponent and has a factory; otherwise
    // CreateComponent could not be used.
    TClass ComponentClass(const TFormObject& o) const {
        const TClass cls = GetClass(o.ClassName);
        if (!cls) Fail(o.Line, o.Column, "Class " + o.ClassName + " not found");
        if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->Factory)
            Fail(o.Line, o.Column, "Class " + o.ClassName + " is not a registered component class");
        return cls;
    }

    // Steps run in a fixed order. The root is marked loading before it is named and read;
    // references are set only after the whole tree exists; and EndReading runs on all components
    // before any Loaded call.
    void Load(TComponent& root, const TFormObject& form) {
        Root = &root;
        RootName = form.Name;
        root.BeginLoading();
        Loading.push_back(&root);
        if (!form.Name.empty() && root.Name().empty()) {
            std::string name = form.Name;
            const TComponent* owner = root.Owner();
            // Picks the first free name among the owner's components. If the owner already holds
            // another "Form1", the root becomes "Form1_1", then "Form1_2", and so on; with no
            // owner the file's name is used as is.
            for (int n = 1; owner && owner->FindComponent(name) && owner->FindComponent(name) != &root; ++n)
                name = form.Name + "_" + std::to_string(n);
            Guard(form.Line, form.Column, "Error naming " + form.Name, [&] { root.SetName(name); });
        }
        ReadObject(root, form);
        ResolveFixups();
        for (TComponent* c : Loading) c->EndReading();
        for (TComponent* c : Loading) c->Loaded();
    }

    // Runs f; a framework exception from it becomes a form-file error at line:column.
    template <class F>
    void Guard(int line, int column, const std::string& context, F&& f) {
        try {
            f();
        } catch (const EFormFileError&) {
            // EFormFileError derives from Exception. Rethrowing it first keeps the inner error's
            // own position instead of wrapping it again with the outer context.
            throw;
        } catch (const Exception& e) {
            Fail(line, column, context + ": " + e.Message());
        }
    }

    // Prefers the component's actual name, which may carry a "_n" suffix, then the file's name,
    // and last the class name for unnamed objects.
    static std::string ObjectLabel(const TComponent& c, const TFormObject& o) {
        if (!c.Name().empty()) return c.Name();
        return o.Name.empty() ? o.ClassName : o.Name;
    }

    // Names are looked up among the root's components at every depth, not just the enclosing
    // object's. A name already read in this load is a duplicate in the file. A name held by a
    // component of another class is an error; one held by the same class or a descendant is reused
    // and not added to Created.
    TComponent& CreateChild(const TFormObject& o) {
        const TClass cls = ComponentClass(o);
        if (!o.Name.empty()) {
            TComponent* existing = Root->FindComponent(o.Name);
            if (existing) {
                if (std::find(Loading.begin(), Loading.end(), existing) != Loading.end())
                    Fail(o.Line, o.Column, "Duplicate component name " + o.Name);
                if (!existing->Is(cls)) {
                    Fail(o.Line, o.Column, "A component named " + o.Name + " of class " +
                                               existing->ClassName() + " already exists");
                }
                existing->BeginLoading();
                Loading.push_back(existing);
                return *existing;
            }
        }
        TComponent* c = nullptr;
        Guard(o.Line, o.Column, "Error creating " + o.ClassName, [&] { c = CreateComponent(cls, Root); });
        // Recorded in Created before BeginLoading and naming, so that Fill's cleanup frees it even
        // if SetName raises.
        Created.push_back(c);
        c->BeginLoading();
        Loading.push_back(c);
        if (!o.Name.empty()) Guard(o.Line, o.Column, "Error naming " + o.Name, [&] { c->SetName(o.Name); });
        return *c;
    }

    // An object's properties are read before its children. Each child is handed to the parent hook
    // before its own properties are read.
    void ReadObject(TComponent& comp, const TFormObject& o) {
        ReadProperties(comp, ObjectLabel(comp, o), o.Properties);
        for (const TFormObject& child : o.Children) {
            TComponent& c = CreateChild(child);
            if (gParentHook) {
                Guard(child.Line, child.Column, "Error placing " + ObjectLabel(c, child),
                      [&] { gParentHook(c, comp); });
            }
            ReadObject(c, child);
        }
    }

    // Every segment but the last must be a class property that currently holds an object. The last
    // segment may also be unpublished in two cases. "Strings" with a list value on a TStrings
    // becomes StringsItems, with position 0. A binary value on a TPersistent gets a null Info and
    // is routed to the binary readers.
    TResolved Resolve(TObject& owner, const std::string& ownerLabel, const TFormProperty& p) {
        TResolved r;
        r.Prop = &p;
        const std::vector<std::string> segments = SplitPath(p.Name);
        TObject* obj = &owner;
        const std::string label = ownerLabel + "." + p.Name;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const bool last = i + 1 == segments.size();
            const TPropInfo* info = GetPropInfo(obj, segments[i]);
            if (!info) {
                if (last && p.Value.Kind == TFormValueKind::List && SameText(segments[i], "Strings") &&
                    Is<TStrings>(obj)) {
                    r.Target = obj;
                    r.StringsItems = true;
                    r.Order.push_back(0);
                    return r;
                }
                if (last && p.Value.Kind == TFormValueKind::Binary && Is<TPersistent>(obj)) {
                    r.Target = obj;
                    return r;
                }
                Fail(p.Line, p.Column,
                     "Error reading " + label + ": " + obj->ClassName() + " has no property " + segments[i]);
            }
            r.Order.push_back(DeclaredIndex(*obj, info));
            if (last) {
                r.Target = obj;
                r.Info = info;
                return r;
            }
            if (info->Kind() != tkClass)
                Fail(p.Line, p.Column, "Error reading " + label + ": " + segments[i] + " is not an object property");
            TObject* sub = nullptr;
            Guard(p.Line, p.Column, "Error reading " + label, [&] { sub = GetObjectProp(obj, info); });
            if (!sub) Fail(p.Line, p.Column, "Error reading " + label + ": " + segments[i] + " holds no object");
            obj = sub;
        }
        return r;
    }

    // Sets the properties of obj (a component or a collection item) in declared order, then
    // its binary properties in file order.
    void ReadProperties(TObject& obj, const std::string& objLabel, const std::vector<TFormProperty>& properties) {
        std::vector<TResolved> published;
        std::vector<TResolved> binary;
        for (const TFormProperty& p : properties) {
            // Everything is resolved before anything is set, so a bad name anywhere fails before
            // any property of this object changes. stable_sort then keeps file order among equal
            // positions, so a property listed twice is set twice, in file order.
            TResolved r = Resolve(obj, objLabel, p);
            (r.Info || r.StringsItems ? published : binary).push_back(std::move(r));
        }
        std::stable_sort(published.begin(), published.end(),
                         [](const TResolved& a, const TResolved& b) { return a.Order < b.Order; });
        for (const TResolved& r : published) SetProperty(objLabel, r);
        for (const TResolved& r : binary) {
            const std::string label = objLabel + "." + r.Prop->Name;
            const std::vector<std::uint8_t>& bytes = r.Prop->Value.Bytes;
            // Each binary value gets its own stream over its bytes. The reader receives only the
            // last name segment, applied to the object that the dotted name reached.
            TBytesStream data(bytes.data(), bytes.size());
            Guard(r.Prop->Line, r.Prop->Column, "Error reading " + label, [&] {
                // Resolve leaves Info null without StringsItems only for TPersistent targets,
                // which is what makes this cast hold.
                ReadBinaryProperty(*static_cast<TPersistent*>(r.Target), SplitPath(r.Prop->Name).back(), data);
            });
        }
    }

    // A value line of 0 means no position is known, as in a tree built in code. The property's
    // position is used instead.
    [[noreturn]] void WrongValue(const TResolved& r, const std::string& label, const std::string& expected) const {
        const TFormValue& v = r.Prop->Value;
        Fail(v.Line ? v.Line : r.Prop->Line, v.Line ? v.Column : r.Prop->Column,
             "Error reading " + label + ": expected " + expected + ", found " + FormValueKindName(v.Kind));
    }

    // Every item is checked before the list is touched, so a wrong kind leaves the old lines in
    // place. The list is then cleared and refilled inside BeginUpdate, with EndUpdate on both the
    // normal and the failing path.
    void FillStrings(TObject* target, const TResolved& r, const std::string& label) {
        auto* strings = As<TStrings>(target);
        for (const TFormValue& item : r.Prop->Value.Items) {
            if (item.Kind != TFormValueKind::String)
                Fail(item.Line, item.Column, "Error reading " + label + ": expected a string, found " +
                                                 FormValueKindName(item.Kind));
        }
        Guard(r.Prop->Line, r.Prop->Column, "Error reading " + label, [&] {
            strings->BeginUpdate();
            try {
                strings->Clear();
                for (const TFormValue& item : r.Prop->Value.Items) strings->Add(item.Text);
            } catch (...) {
                strings->EndUpdate();
                throw;
            }
            strings->EndUpdate();
        });
    }

    // Existing items are cleared and each file item is added, then read through ReadProperties
    // with labels such as "Form1.Skins[0]". If an item fails, the items added before it remain.
    void FillCollection(TObject* target, const TResolved& r, const std::string& label) {
        auto* collection = As<TCollection>(target);
        const std::vector<TFormItem>& items = r.Prop->Value.Collection;
        Guard(r.Prop->Line, r.Prop->Column, "Error reading " + label, [&] {
            collection->BeginUpdate();
            try {
                collection->Clear();
                for (std::size_t i = 0; i < items.size(); ++i) {
                    TCollectionItem* item = collection->Add();
                    ReadProperties(*item, label + "[" + std::to_string(i) + "]", items[i].Properties);
                }
            } catch (...) {
                collection->EndUpdate();
                throw;
            }
            collection->EndUpdate();
        });
    }

    // For class properties, read-only is allowed with list and collection values, because they
    // fill the object the getter returns. An identifier needs a setter and is only recorded as a
    // fixup. Every other kind needs a setter before its value is checked.
    void SetProperty(const std::string& objLabel, const TResolved& r) {
        const std::string label = objLabel + "." + r.Prop->Name;
        const TFormValue& v = r.Prop->Value;
        const int line = r.Prop->Line, column = r.Prop->Column;
        if (r.StringsItems) {
            FillStrings(r.Target, r, label);
            return;
        }
        const TPropInfo* info = r.Info;
        const TTypeInfo* type = info->PropType;
        const std::string context = "Error reading " + label;
        if (info->Kind() == tkClass) {
            if (v.Kind == TFormValueKind::List) {
                TObject* sub = nullptr;
                Guard(line, column, context, [&] { sub = GetObjectProp(r.Target, info); });
                if (!Is<TStrings>(sub)) WrongValue(r, label, "an object reference (" + type->Name + ")");
                FillStrings(sub, r, label);
                return;
            }
            if (v.Kind == TFormValueKind::Collection) {
                TObject* sub = nullptr;
                Guard(line, column, context, [&] { sub = GetObjectProp(r.Target, info); });
                if (!Is<TCollection>(sub)) WrongValue(r, label, "an object reference (" + type->Name + ")");
                FillCollection(sub, r, label);
                return;
            }
            if (v.Kind != TFormValueKind::Ident) WrongValue(r, label, "a component name");
            if (!info->IsWritable()) Fail(line, column, context + ": property is read-only");
            Fixups.push_back({r.Target, info, v.Text, label, line, column});
            return;
        }
        if (!info->IsWritable()) Fail(line, column, context + ": property is read-only");
        switch (info->Kind()) {
        case tkInteger: {
            if (v.Kind != TFormValueKind::Integer) WrongValue(r, label, "an integer");
            // Accepts both signed and unsigned 32-bit spellings. 4294967295 becomes 0xFFFFFFFF and
            // is stored as -1; -2147483648 is stored as is; 4294967296 is rejected.
            if (v.Int < INT32_MIN || v.Int > static_cast<std::int64_t>(UINT32_MAX))
                Fail(line, column, context + ": " + std::to_string(v.Int) + " is out of range for " + type->Name);
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.Int));
            Guard(line, column, context, [&] { SetOrdProp(r.Target, info, value); });
            return;
        }
        case tkInt64:
            if (v.Kind != TFormValueKind::Integer) WrongValue(r, label, "an integer");
            Guard(line, column, context, [&] { SetOrdProp(r.Target, info, v.Int); });
            return;
        case tkEnumeration: {
            int value = -1;
            // True/False count only when the enumeration maps True to 1 and False to 0, as a
            // Boolean type does; otherwise a Boolean value falls through to the error.
            if (v.Kind == TFormValueKind::Boolean && GetEnumValue(type, "True") == 1 &&
                GetEnumValue(type, "False") == 0) {
                value = v.Bool ? 1 : 0;
            } else if (v.Kind == TFormValueKind::Ident) {
                value = GetEnumValue(type, v.Text);
                if (value < 0) Fail(line, column, context + ": " + v.Text + " is not a value of " + type->Name);
            } else {
                WrongValue(r, label, "a value of " + type->Name);
            }
            Guard(line, column, context, [&] { SetOrdProp(r.Target, info, value); });
            return;
        }
        case tkSet: {
            if (v.Kind != TFormValueKind::Set) WrongValue(r, label, "a set");
            std::uint32_t bits = 0;
            for (const std::string& name : v.Names) {
                // An element with ordinal n sets bit n. If biSystemMenu is 0 and biMinimize is 2,
                // "[biSystemMenu, biMinimize]" gives 5. Ordinals above 31 are rejected, and
                // without a CompType every name is, though "[]" still yields 0.
                const int element = type->CompType ? GetEnumValue(type->CompType, name) : -1;
                if (element < 0 || element > 31)
                    Fail(line, column, context + ": " + name + " is not an element of " + type->Name);
                bits |= std::uint32_t{1} << element;
            }
            Guard(line, column, context, [&] { SetOrdProp(r.Target, info, static_cast<std::int64_t>(bits)); });
            return;
        }
        case tkLString:
        case tkString:
            if (v.Kind != TFormValueKind::String) WrongValue(r, label, "a string");
            Guard(line, column, context, [&] { SetStrProp(r.Target, info, v.Text); });
            return;
        case tkWString:
            if (v.Kind != TFormValueKind::String) WrongValue(r, label, "a string");
            // The setter takes wide text, so the UTF-8 value is decoded first.
            Guard(line, column, context, [&] { SetWideStrProp(r.Target, info, Utf8Decode(v.Text)); });
            return;
        // Float, event, variant and character properties have no conversion here, so the file
        // cannot set them.
        default:
            Fail(line, column, context + ": " + KindName(info->Kind()) + " properties cannot be read from a form file");
        }
    }

    // A name that matches, without regard to case, either the file's root name or the root's
    // current name refers to the root. Any other name is looked up among the root's components.
    // The first name not found stops the load.
    void ResolveFixups() {
        for (const TFixup& f : Fixups) {
            const bool isRoot = SameText(f.ComponentName, RootName) || SameText(f.ComponentName, Root->Name());
            TComponent* target = isRoot ? Root : Root->FindComponent(f.ComponentName);
            if (!target)
                Fail(f.Line, f.Column, "Error reading " + f.Path + ": component " + f.ComponentName + " not found");
            Guard(f.Line, f.Column, "Error reading " + f.Path, [&] { SetObjectProp(f.Target, f.Info, target); });
        }
    }
};

#ifndef _WIN32
// Data only views bytes owned by whoever registered them.
struct TResourceEntry {
    std::string Name;
    std::string_view Data;
};
// The table is built on first use, so registrations from other static initialisers find it ready
// whatever their order.
std::vector<TResourceEntry>& ResourceTable() {
    static std::vector<TResourceEntry> table;
    return table;
}
#endif

// Error messages name resources in upper case: "MainForm" gives "resource MAINFORM".
std::string ResourceLabel(std::string_view name) { return "resource " + UpperCase(name); }

}  // namespace

// Each call uses a new loader. The text and stream overloads parse first, so a syntax error comes
// before any component exists.
TComponent* ReadComponent(const TFormObject& form, TComponent* owner, const std::string& fileName) {
    return TLoader(fileName).Create(form, owner);
}
TComponent* ReadComponent(std::string_view text, TComponent* owner, const std::string& fileName) {
    return ReadComponent(ParseFormFile(text, fileName), owner, fileName);
}
TComponent* ReadComponent(TStream& stream, TComponent* owner, const std::string& fileName) {
    return ReadComponent(ParseFormFile(stream, fileName), owner, fileName);
}

// Same pattern for an existing root; a parse error leaves the root untouched.
void ReadRootComponent(TComponent& root, const TFormObject& form, const std::string& fileName) {
    TLoader(fileName).Fill(root, form);
}
void ReadRootComponent(TComponent& root, std::string_view text, const std::string& fileName) {
    ReadRootComponent(root, ParseFormFile(text, fileName), fileName);
}
void ReadRootComponent(TComponent& root, TStream& stream, const std::string& fileName) {
    ReadRootComponent(root, ParseFormFile(stream, fileName), fileName);
}

// Returning the previous hook lets a caller restore it afterwards.
TFormParentHook SetFormParentHook(TFormParentHook hook) {
    const TFormParentHook previous = gParentHook;
    gParentHook = hook;
    return previous;
}

#ifndef _WIN32
// Linear search without regard to case. A repeated name replaces only the bytes and keeps the
// spelling of the first registration.
void RegisterFormResource(std::string_view name, const void* data, std::size_t size) {
    const std::string_view bytes(static_cast<const char*>(data), size);
    for (TResourceEntry& e : ResourceTable()) {
        if (SameText(e.Name, name)) {
            e.Data = bytes;
            return;
        }
    }
    ResourceTable().push_back({std::string(name), bytes});
}

// A miss also clears data, so the caller never sees a stale view.
bool FindFormResource(std::string_view name, std::string_view& data) {
    for (const TResourceEntry& e : ResourceTable()) {
        if (SameText(e.Name, name)) {
            data = e.Data;
            return true;
        }
    }
    data = {};
    return false;
}
#else
// The name is upper-cased and widened before the lookup in the executable's own module. An empty
// name fails at once. The view's length comes from SizeofResource.
bool FindFormResource(std::string_view name, std::string_view& data) {
    data = {};
    if (name.empty()) return false;
    const std::wstring wideName = Utf8Decode(UpperCase(name));
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, wideName.c_str(), RT_RCDATA);
    if (!info) return false;
    HGLOBAL handle = LoadResource(module, info);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    if (!bytes) return false;
    data = std::string_view(static_cast<const char*>(bytes), SizeofResource(module, info));
    return true;
}
#endif

// The exception names the resource as the caller spelled it, not upper-cased.
std::unique_ptr<TStream> OpenFormResource(std::string_view name) {
    std::string_view data;
    if (!FindFormResource(name, data)) throw EResNotFound("Form resource " + std::string(name) + " not found");
    return std::make_unique<TBytesStream>(data.data(), data.size());
}

// The stream lives only for the parse; the returned tree does not depend on it.
TFormObject ReadFormResource(std::string_view name) {
    const std::unique_ptr<TStream> stream = OpenFormResource(name);
    return ParseFormFile(*stream, ResourceLabel(name));
}

// Parsing and creation share one label, so both kinds of error name the resource the same way.
TComponent* CreateComponentFromResource(std::string_view name, TComponent* owner) {
    return ReadComponent(ReadFormResource(name), owner, ResourceLabel(name));
}

// The same for an existing root, filled through ReadRootComponent.
void InitComponentFromResource(TComponent& root, std::string_view name) {
    ReadRootComponent(root, ReadFormResource(name), ResourceLabel(name));
}
