// Skins stored in form files: the engine object of a form file carries the skin archive's bytes as
// its binary property "SkinData" (with BuiltIn set), so the form is skinned from them at run time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/FormFile.h"

// The class name of the engine component in form files.
inline constexpr const char* EngineClassName = "TvelSkinEngine";

// Every engine object of the tree (the root included), in file order.
std::vector<TFormObject*> FindEngineObjects(TFormObject& root);

// The value of a property of the object (name compared without regard to ASCII case), or null.
const TFormValue* FindFormProperty(const TFormObject& object, const std::string& name);

// Stores the archive bytes as "SkinData" and sets BuiltIn to True; with a non-empty password also
// sets Password. Existing values are replaced where they stand, new ones are appended.
void EmbedSkinData(TFormObject& engine, const std::vector<std::uint8_t>& archive, const std::string& password);
