// The engine's menus: owner drawing switched on and off for the form's menus, and the system-menu
// popup that skinned title bars show.
#include "engine/VELSkinEngine.h"

namespace {

TMenuItemMeasureProc MenuItemMeasure = nullptr;
TMenuItemDrawProc MenuItemDraw = nullptr;

// Gives item and every item below it the handlers (or takes them away when both are empty).
void SetMenuItemHandlers(TMenuItem* item, const TMenuMeasureItemEvent& measure, const TMenuDrawItemEvent& draw) {
    item->OnMeasureItem = measure;
    item->OnDrawItem = draw;
    for (int i = 0; i < item->Count(); ++i) SetMenuItemHandlers(item->Items(i), measure, draw);
}

}  // namespace

void SetMenuItemPainter(TMenuItemMeasureProc measure, TMenuItemDrawProc draw) {
    MenuItemMeasure = measure;
    MenuItemDraw = draw;
}

// --- hooking menus -----------------------------------------------------------------------------

void TvelSkinEngine::HookMenu(TMenu* menu) {
    if (!menu) return;
    menu->SetOwnerDraw(true);
    // An empty list makes the items of a main menu reserve room for an image.
    if (Is<TMainMenu>(menu) && !menu->Images()) menu->SetImages(&MenuImagesPlaceholder());
    TMenuItem* root = menu->Items();
    for (int i = 0; i < root->Count(); ++i) HookMenuItem(root->Items(i));
}

void TvelSkinEngine::HookMenuItem(TMenuItem* item) {
    if (!item) return;
    SetMenuItemHandlers(
        item,
        [this](TObject* sender, TCanvas* canvas, int& width, int& height) {
            MeasureMenuItem(sender, canvas, width, height);
        },
        [this](TObject* sender, TCanvas* canvas, const TRect& rect, bool selected) {
            DrawMenuItem(sender, canvas, rect, selected);
        });
}

void TvelSkinEngine::UnhookMenu(TMenu* menu) {
    if (!menu) return;
    menu->SetOwnerDraw(false);
    if (menu->Images() == &MenuImagesPlaceholder()) menu->SetImages(nullptr);
    TMenuItem* root = menu->Items();
    for (int i = 0; i < root->Count(); ++i) UnhookMenuItem(root->Items(i));
}

void TvelSkinEngine::UnhookMenuItem(TMenuItem* item) {
    if (item) SetMenuItemHandlers(item, nullptr, nullptr);
}

// The skinned look of menu items belongs to the menu drawing, which installs its functions with
// SetMenuItemPainter. Without them the framework's measurement stands and nothing is drawn.
void TvelSkinEngine::MeasureMenuItem(TObject* sender, TCanvas* canvas, int& width, int& height) {
    if (MenuItemMeasure) MenuItemMeasure(*this, dynamic_cast<TMenuItem*>(sender), canvas, width, height);
}

void TvelSkinEngine::DrawMenuItem(TObject* sender, TCanvas* canvas, const TRect& rect, bool selected) {
    if (MenuItemDraw) MenuItemDraw(*this, dynamic_cast<TMenuItem*>(sender), canvas, rect, selected);
}

// --- the system menu -----------------------------------------------------------------------------

void TvelSkinEngine::BuildSystemMenu() {
    FSystemMenu = MakeOwned<TPopupMenu>();
    FSystemMenu->SetAutoHotkeys(maManual);
    struct TEntry {
        const char* Caption;
        void (TvelSkinEngine::*Handler)(TObject*);
    };
    const TEntry entries[] = {
        {"Mi&nimize", &TvelSkinEngine::SystemMenuMinimize},
        {"Ma&ximize/Restore", &TvelSkinEngine::SystemMenuMaximize},
        {"-", nullptr},
        {"&Close", &TvelSkinEngine::SystemMenuClose},
    };
    for (const TEntry& entry : entries) {
        // The popup owns its items, so they go with it.
        auto* item = New<TMenuItem>(FSystemMenu.get());
        item->SetCaption(entry.Caption);
        if (entry.Handler) item->OnClick = [this, handler = entry.Handler](TObject* sender) { (this->*handler)(sender); };
        FSystemMenu->Items()->Add(item);
    }
    FResSysMenuMin = entries[0].Caption;
    FResSysMenuMax = entries[1].Caption;
    FResSysMenuClose = entries[3].Caption;
    FSystemMenu->OnPopup = [this](TObject* sender) { SystemMenuPopup(sender); };
    HookMenu(FSystemMenu.get());
}

void TvelSkinEngine::SetSystemMenuCaption(int index, int minimumCount, const std::string& caption) {
    if (FSystemMenu && FSystemMenu->Items()->Count() >= minimumCount) FSystemMenu->Items()->Items(index)->SetCaption(caption);
}

void TvelSkinEngine::SystemMenuPopup(TObject*) {
    if (!FSystemMenuWindow || !FSystemMenu) return;
    TMenuItem* items = FSystemMenu->Items();
    if (items->Count() >= 4) items->Items(3)->SetEnabled(FSystemMenuWindow->CloseDrawn());
    if (items->Count() >= 2) items->Items(1)->SetEnabled(FSystemMenuWindow->MaximizeDrawn());
    if (items->Count() >= 1) items->Items(0)->SetEnabled(FSystemMenuWindow->MinimizeDrawn());
}

void TvelSkinEngine::SystemMenuMinimize(TObject*) {
    if (FSystemMenuWindow) FSystemMenuWindow->MinimizeOrRestore();
}

void TvelSkinEngine::SystemMenuMaximize(TObject*) {
    if (FSystemMenuWindow) FSystemMenuWindow->MaximizeOrRestore();
}

void TvelSkinEngine::SystemMenuClose(TObject*) {
    if (FSystemMenuWindow) FSystemMenuWindow->CloseWindow();
}
