/*
 * Finds the engine objects in a parsed form tree and reads and sets their properties, comparing
 * class and property names with SameText.
 */
#include "tools/vsk/FormSkinData.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Visits depth-first, each parent before its children, so the result is in file order. The
// pointers point into the tree and stay valid only while the Children vectors they live in are
// unchanged.
void CollectEngines(TFormObject& object, std::vector<TFormObject*>& found) {
    if (SameText(object.ClassName, EngineClassName)) found.push_back(&object);
    for (TFormObject& child : object.Children) CollectEngines(child, found);
}

// Replaces the value of the first property whose name matches without regard to case, keeping that
// property's position and its spelling of the name. Otherwise a new property is appended at the
// end.
void SetFormProperty(TFormObject& object, const std::string& name, TFormValue value) {
    for (TFormProperty& p : object.Properties)
        if (SameText(p.Name, name)) {
            p.Value = std::move(value);
            return;
        }
    TFormProperty p;
    p.Name = name;
    p.Value = std::move(value);
    object.Properties.push_back(std::move(p));
}

}  // namespace

std::vector<TFormObject*> FindEngineObjects(TFormObject& root) {
    std::vector<TFormObject*> found;
    CollectEngines(root, found);
    return found;
}

const TFormValue* FindFormProperty(const TFormObject& object, const std::string& name) {
    for (const TFormProperty& p : object.Properties)
        if (SameText(p.Name, name)) return &p.Value;
    return nullptr;
}

// BuiltIn and Password are set before SkinData, so any of these that are newly added appear in
// that order.
void EmbedSkinData(TFormObject& engine, const std::vector<std::uint8_t>& archive, const std::string& password) {
    SetFormProperty(engine, "BuiltIn", TFormValue::Boolean(true));
    if (!password.empty()) SetFormProperty(engine, "Password", TFormValue::String(password));
    SetFormProperty(engine, "SkinData", TFormValue::Binary(archive));
}
