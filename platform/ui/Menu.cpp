/*
 * TMenu owns a root TMenuItem (FItems) that stands for the whole menu and links back through
 * FMenu; the items below it form the tree that the native menus show. Changing a menu-wide setting
 * (owner drawing, images, reading order) refills every native menu in the tree, because each
 * entry's type flags depend on it. Key-downs, command ids and popup handles arriving from native
 * messages are matched to an item by a depth-first search of the tree, and that item is clicked.
 * Items report each refilled native menu back through NativeMenuRebuilt.
 */
#include "platform/ui/Menus.h"
#include "platform/ui/MenuItemRegistry.h"

namespace {

// Walks the tree below item (item itself excluded), depth first in menu order, until visit
// answers true; answers the item it stopped at.
template <class Visit>
TMenuItem* FindInTree(TMenuItem* item, Visit visit) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (visit(child)) return child;
        if (TMenuItem* found = FindInTree(child, visit)) return found;
    }
    return nullptr;
}

}  // namespace

TMenu::TMenu(TComponent* owner) : TComponent(owner) {
    FItems = New<TMenuItem>(this);
    // FMenu marks this item as a root: Insert refuses such an item, and GetParentMenu ends its
    // upward walk here.
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

void TMenu::DeclareProperties(TPropertyList& list) {
    TPublisher<TMenu>(list)
        .Property("AutoHotkeys", &TMenu::AutoHotkeys, &TMenu::SetAutoHotkeys)
        .Property("BiDiMode", &TMenu::BiDiMode, &TMenu::SetBiDiMode)
        .Property("Images", &TMenu::Images, &TMenu::SetImages)
        .Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw);
}

void TMenu::SetOwnerDraw(bool value) {
    if (FOwnerDraw == value) return;
    FOwnerDraw = value;
    FItems->RebuildTree();
}

void TMenu::SetImages(TCustomImageList* value) {
    if (FImages == value) return;
    FImages = value;
    FItems->RebuildTree();
}

void TMenu::SetBiDiMode(TBiDiMode value) {
    if (FBiDiMode == value) return;
    FBiDiMode = value;
    FItems->RebuildTree();
}

HMENU TMenu::CreateMenuHandle() {
    return ::CreatePopupMenu();
}

bool TMenu::IsShortCut(TMessage& keyMessage) {
    if (keyMessage.Msg != WM_KEYDOWN && keyMessage.Msg != WM_SYSKEYDOWN) return false;
    // The low byte of WParam is the virtual key; the modifier flags are then ORed into the bits
    // above it.
    TShortCut shortCut = static_cast<TShortCut>(keyMessage.WParam & 0xFF);
    if (shortCut == 0) return false;
    // GetKeyState is negative while the key is down.
    if (::GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
    if (::GetKeyState(VK_CONTROL) < 0) shortCut |= scCtrl;
    if (keyMessage.LParam & AltMask) shortCut |= scAlt;
    // The first enabled match in menu order wins, so a disabled item does not hide a later enabled
    // one with the same shortcut.
    TMenuItem* item = FindInTree(FItems, [shortCut](TMenuItem* candidate) {
        return candidate->ShortCut() == shortCut && candidate->Enabled();
    });
    if (!item) return false;
    item->Click();
    return true;
}

bool TMenu::DispatchCommand(WORD command) {
    TMenuItem* item = FindItem(command, fkCommand);
    if (!item) return false;
    item->Click();
    return true;
}

bool TMenu::DispatchPopup(HMENU menu) {
    if (!menu) return false;
    TMenuItem* item = FindItem(reinterpret_cast<UINT_PTR>(menu), fkHandle);
    if (!item) return menu == FItems->FHandle;
    // The address is kept as a plain number so it can be checked in the registry after Click
    // without touching the item.
    const auto address = reinterpret_cast<ULONG_PTR>(item);
    item->Click();
    // Its OnClick may have freed it; the native menu is then already what is left.
    if (LiveMenuItem(address) == item) item->RebuildHandle();
    return true;
}

void TMenu::RefreshNativeMenus() {
    if (HandleAllocated()) FItems->RebuildTree();
}

void TMenu::NativeMenuRebuilt(TMenuItem* source) {
    // MenuChanged runs only for the root's own menu, while OnChange hears about every rebuilt
    // item.
    if (source == FItems) MenuChanged();
    if (OnChange) OnChange(this, source, true);
}

TMenuItem* TMenu::FindItem(UINT_PTR value, TFindItemKind kind) const {
    return FindInTree(FItems, [value, kind](TMenuItem* item) {
        switch (kind) {
            case fkCommand: return item->Command() == value;
            // Items without a native menu are skipped before their handle is compared.
            case fkHandle: return item->HandleAllocated() && reinterpret_cast<UINT_PTR>(item->FHandle) == value;
            // A zero value would otherwise match every item that has no shortcut.
            case fkShortCut: return item->ShortCut() != 0 && item->ShortCut() == value;
        }
        return false;
    });
}

void TMenu::Loaded() {
    inherited::Loaded();
    // Settings read while loading are applied to the native menus here in one pass.
    FItems->RebuildTree();
}
