/*
 * Implements the root class info, the teardown entry point, the checked-cast error and a
 * process-wide class registry. The registry is a list of classes guarded by one mutex.
 * RegisterClass, GetClass and UnRegisterClass each take that lock, and FindClass goes through
 * GetClass.
 */
#include "platform/rtl/Object.h"

#include <mutex>
#include <vector>

#include "platform/rtl/SysUtils.h"

TClass TObject::StaticClass() {
    static const TClassInfo info("TObject", nullptr, nullptr);
    return &info;
}

// Teardown runs before delete so that virtual hooks still reach the most-derived class.
void TObject::Destroy() {
    Teardown();
    delete this;
}

void RaiseInvalidCast(const TObject* obj, const char* target) {
    throw EInvalidCast(std::string("Invalid class typecast: ") + obj->ClassName() + " is not " + target);
}

namespace {

struct TClassRegistry {
    std::mutex Lock;
    std::vector<TClass> Classes;

    TClass Find(std::string_view name) const {
        for (TClass cls : Classes)
            if (SameText(cls->Name, name)) return cls;
        return nullptr;
    }
};

TClassRegistry& Registry() {
    // A function-local static is created on first use, so registration during static
    // initialization of other units finds it ready.
    static TClassRegistry registry;
    return registry;
}

}  // namespace

void(RegisterClass)(TClass cls) {
    if (!cls) return;
    TClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    TClass known = registry.Find(cls->Name);
    // Registering the same class again does nothing. Another class whose name matches
    // case-insensitively raises EClassNotFound.
    if (known == cls) return;
    if (known) throw EClassNotFound(std::string("A class named ") + cls->Name + " already exists");
    registry.Classes.push_back(cls);
}

TClass GetClass(std::string_view name) {
    TClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    return registry.Find(name);
}

TClass FindClass(std::string_view name) {
    TClass cls = GetClass(name);
    if (!cls) throw EClassNotFound("Class " + std::string(name) + " not found");
    return cls;
}

void UnRegisterClass(TClass cls) {
    TClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    std::erase(registry.Classes, cls);
}
