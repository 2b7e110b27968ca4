// The two process-wide skinner tables: growing arrays filled by the skinner units at start-up,
// so they need no creation of their own.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/SkinControlIntf.h"
#include "platform/ui/Controls.h"

namespace {

struct TSkinnerClassPair {
    TClass ControlClass;
    TSkinControlVCLFactory SkinnerClass;
};

struct TWndSkinnerRecord {
    std::string Key;
    TSkinControlWndFactory SkinnerClass;
};

// The longest window class key a record keeps.
constexpr std::size_t MaxWndSkinnerKeyLength = 67;

std::vector<TSkinnerClassPair>& SkinnerClasses() {
    static std::vector<TSkinnerClassPair> table;
    return table;
}

std::vector<TWndSkinnerRecord>& WndSkinnerClasses() {
    static std::vector<TWndSkinnerRecord> table;
    return table;
}

}  // namespace

void RegisterSkinnerClass(TClass controlClass, TSkinControlVCLFactory skinnerClass) {
    if (!controlClass || !skinnerClass) return;
    SkinnerClasses().push_back({controlClass, skinnerClass});
}

TSkinControlVCLFactory FindSkinnerClass(const TControl* control) {
    if (!control) return nullptr;
    const auto& table = SkinnerClasses();
    // The most recently registered class the control inherits from wins.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (control->InheritsFrom(it->ControlClass)) return it->SkinnerClass;
    return nullptr;
}

TvelSkinControlIntf* CreateControlSkinner(TControl* control, TvelSkinWindowIntf* window) {
    TSkinControlVCLFactory skinnerClass = FindSkinnerClass(control);
    return skinnerClass ? skinnerClass(control, window) : nullptr;
}

void RegisterWndSkinnerClass(std::string_view key, TSkinControlWndFactory skinnerClass) {
    if (!skinnerClass) return;
    WndSkinnerClasses().push_back({std::string(key.substr(0, MaxWndSkinnerKeyLength)), skinnerClass});
}

TvelSkinControlIntf* CreateWndSkinner(std::string_view key, HWND handle, TvelSkinWindowIntf* window) {
    // A key is as long as the records keep it: a longer one meets the record it was cut to.
    const std::string_view kept = key.substr(0, MaxWndSkinnerKeyLength);
    for (const TWndSkinnerRecord& record : WndSkinnerClasses())
        if (record.Key == kept) return record.SkinnerClass(handle, window);
    return nullptr;
}

void ClearSkinnerTables() {
    SkinnerClasses().clear();
    WndSkinnerClasses().clear();
}

int SkinnerClassCount() { return static_cast<int>(SkinnerClasses().size()); }
int WndSkinnerClassCount() { return static_cast<int>(WndSkinnerClasses().size()); }
