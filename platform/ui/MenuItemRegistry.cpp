#include <unordered_map>
#include <vector>

#include "platform/ui/Menus.h"
#include "platform/ui/MenuItemRegistry.h"

namespace {

// Index = command id; null for a free id. Ids are handed out lowest first, so the table stays
// as large as the most items alive at once.
std::vector<TMenuItem*>& Commands() {
    static std::vector<TMenuItem*> commands(1, nullptr);  // id 0 is never used
    return commands;
}

std::unordered_map<ULONG_PTR, TMenuItem*>& ByAddress() {
    static std::unordered_map<ULONG_PTR, TMenuItem*> items;
    return items;
}

constexpr UINT MaxCommand = 0xFFFF;

}  // namespace

UINT AllocateMenuCommand(TMenuItem* item) {
    auto& commands = Commands();
    UINT id = 1;
    while (id < commands.size() && commands[id]) ++id;
    if (id > MaxCommand) throw EMenuError("Too many menu items");
    if (id == commands.size()) commands.push_back(nullptr);
    commands[id] = item;
    ByAddress()[reinterpret_cast<ULONG_PTR>(item)] = item;
    return id;
}

void ReleaseMenuCommand(UINT command) {
    auto& commands = Commands();
    if (command == 0 || command >= commands.size() || !commands[command]) return;
    ByAddress().erase(reinterpret_cast<ULONG_PTR>(commands[command]));
    commands[command] = nullptr;
    while (commands.size() > 1 && !commands.back()) commands.pop_back();
}

TMenuItem* LiveMenuItem(ULONG_PTR address) {
    auto& items = ByAddress();
    auto it = items.find(address);
    return it == items.end() ? nullptr : it->second;
}

TMenuItem* MenuItemOfCommand(UINT command) {
    auto& commands = Commands();
    return command < commands.size() ? commands[command] : nullptr;
}
