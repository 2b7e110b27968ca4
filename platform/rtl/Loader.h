// The form loader: builds components from a form file (FormFile.h) through the class registry and
// the published properties, and finds form files linked into the program as resources.
//
// Loading protocol, for the root object and every object nested in it:
//   1. The root is created through its registered class (ReadComponent) or is a component that
//      already exists (ReadRootComponent — typically a form whose constructor loads its file). A
//      file's root class must be the root's class or one of its ancestors. The root takes the
//      file's name when it has none yet (made unique among its owner's components with a "_n"
//      suffix, so a form may exist more than once).
//   2. csLoading (with csReading) is set on the root and on each component as it is created.
//      Nested objects at any depth are created with Owner = root, through FindClass and the class's
//      factory, in file order. If the root already owns a component of the object's name and
//      class (made by the root's constructor), that component is loaded instead of a new one.
//   3. An object nested in another object's block is handed to the parent hook (SetFormParentHook)
//      right after it is created, before its properties are read. The controls layer installs
//      the hook to set the Parent of controls; without a hook nesting only expresses ownership.
//   4. Per object: its name, then its published properties, then its defined binary properties,
//      then its children. Published properties are set in the declared order of the class (the
//      order of GetPropList), whatever order the file lists them in; a dotted name ("Font.Height")
//      sorts by the declared position of each part. A property the file lists twice is set twice,
//      in file order. Binary values ({...}) for names that are not published go to the object's
//      DefineProperties readers (ReadBinaryProperty), in file order, after all its published ones.
//   5. Values by property kind:
//        integer kinds      integer (tkInteger: -2147483648 .. 4294967295, the upper half wraps)
//        enumeration        an element name; Boolean properties also take True/False
//        set                [names] of the element enumeration
//        string kinds       a string (UTF-8; converted for wide-string properties)
//        class              dotted names reach the object's own properties; a list of strings
//                           fills a TStrings ("Lines = ('a' 'b')" or "Lines.Strings = (...)"); an
//                           identifier names a component of the root (or the root itself, by
//                           its name in the file), resolved after every object has been created;
//                           a collection value (<item ... end>) replaces a TCollection's items,
//                           each item read like an object (published properties in declared
//                           order, then its binary properties)
//   6. When every object is read: component references are resolved, csReading is cleared on
//      all, then Loaded() (which clears csLoading) runs for every component in creation order,
//      the root first.
//
// Errors — an unknown class or property, a value of the wrong kind, an unknown element name, a
// setter or a binary reader that raises — become EFormFileError with the file name and the line
// and column of the offending object or property. On an error a root made by ReadComponent is
// freed; with ReadRootComponent the components this load created are freed and the root keeps
// whatever was set before the error.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/Component.h"
#include "platform/rtl/FormFile.h"

// Creates the component the form describes (its class must be registered), owned by owner.
TComponent* ReadComponent(const TFormObject& form, TComponent* owner, const std::string& fileName);
TComponent* ReadComponent(std::string_view text, TComponent* owner, const std::string& fileName);
TComponent* ReadComponent(TStream& stream, TComponent* owner, const std::string& fileName);

// Loads the form into an existing root component.
void ReadRootComponent(TComponent& root, const TFormObject& form, const std::string& fileName);
void ReadRootComponent(TComponent& root, std::string_view text, const std::string& fileName);
void ReadRootComponent(TComponent& root, TStream& stream, const std::string& fileName);

// Parent hook (see step 3 above): called with each nested object's component and the component of
// the enclosing block. Returns the previous hook; nullptr removes it.
using TFormParentHook = void (*)(TComponent& child, TComponent& parent);
TFormParentHook SetFormParentHook(TFormParentHook hook);

// --- Form resources ------------------------------------------------------------------------------
//
// A form resource is a form file linked into the program under a name (cmake/FormResources.cmake:
// velskin_add_form_resource). Names compare without regard to ASCII case.
//   Windows: an RCDATA resource of the executable, found with FindResourceW / LoadResource.
//   Elsewhere: the build links a generated source that calls RegisterFormResource at start-up;
//   code may register further in-memory form files the same way.

// The bytes of the named form resource (they live as long as the program), or an empty view with
// false when there is none.
bool FindFormResource(std::string_view name, std::string_view& data);
// A read-only stream over the named form resource; raises EResNotFound when there is none.
std::unique_ptr<TStream> OpenFormResource(std::string_view name);
// Parses the named form resource (error messages name it "resource NAME").
TFormObject ReadFormResource(std::string_view name);
// Creates / fills a component from the named form resource.
TComponent* CreateComponentFromResource(std::string_view name, TComponent* owner);
void InitComponentFromResource(TComponent& root, std::string_view name);

#ifndef _WIN32
// Registers in-memory form text under a name (a later registration of the same name replaces it).
// data must outlive every use; the generated resource sources pass static arrays.
void RegisterFormResource(std::string_view name, const void* data, std::size_t size);
#endif

// Raised when a named form resource does not exist.
class EResNotFound : public Exception {
    using Exception::Exception;
};
