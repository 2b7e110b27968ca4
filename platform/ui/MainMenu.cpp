#include "platform/ui/Menus.h"

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() = default;

HMENU TMainMenu::CreateMenuHandle() {
    return ::CreateMenu();
}

void TMainMenu::SetWindowHandle(HWND window) {
    FWindowHandle = window;
    if (!window) return;
    if (!::SetMenu(window, Handle())) throw EMenuError("Cannot attach the menu to its window");
    ::DrawMenuBar(window);
}

// The bar's entries were rebuilt: the window is given the menu again so that it measures the
// bar anew (its height may change), then redraws it.
void TMainMenu::MenuChanged() {
    if (!FWindowHandle || HasState(csDestroying) || !::IsWindow(FWindowHandle)) return;
    ::SetMenu(FWindowHandle, Handle());
    ::DrawMenuBar(FWindowHandle);
}

void TMainMenu::BeforeDestruction() {
    // A window still showing the menu would show destroyed handles (and destroy them again).
    if (FWindowHandle && ::IsWindow(FWindowHandle) && HandleAllocated() &&
        ::GetMenu(FWindowHandle) == Handle())
        ::SetMenu(FWindowHandle, nullptr);
    FWindowHandle = nullptr;
    inherited::BeforeDestruction();
}
