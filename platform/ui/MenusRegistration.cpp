// Class registration of the menus for form files, and the nesting of items in them.
// Component.h comes first: parsed after <windows.h>, its RegisterClass<T> would call the
// RegisterClass macro of the Win32 headers.
#include "platform/rtl/Component.h"
#include "platform/rtl/Loader.h"
#include "platform/ui/Menus.h"

namespace {

TFormParentHook PreviousParentHook = nullptr;

void ParentNestedMenuItem(TComponent& child, TComponent& parent) {
    if (auto* item = dynamic_cast<TMenuItem*>(&child)) {
        if (auto* menu = dynamic_cast<TMenu*>(&parent)) {
            menu->Items()->Add(item);
            return;
        }
        if (auto* parentItem = dynamic_cast<TMenuItem*>(&parent)) {
            parentItem->Add(item);
            return;
        }
    }
    if (PreviousParentHook) PreviousParentHook(child, parent);
}

}  // namespace

void RegisterMenusClasses() {
    RegisterClasses<TMenuItem, TMainMenu, TPopupMenu>();
    static bool hookInstalled = false;
    if (hookInstalled) return;
    PreviousParentHook = SetFormParentHook(&ParentNestedMenuItem);
    hookInstalled = true;
}
