/*
 * A TMenuItem is a node in a tree (FParent, FItems) and holds a registry command id from
 * construction until destruction. Its look is an entry in its parent's native menu, so each
 * property setter stores the value and calls Changed, which refills the parent's menu. Handle
 * creates the item's own native menu on first use and fills it with one entry per visible
 * sub-item, creating sub-menu handles on the way down. RebuildHandle empties and refills a menu
 * that already exists; it does nothing while FUpdateLock is above zero or the item is being
 * destroyed, and afterwards it reports to the owning TMenu.
 */
#include <algorithm>

#include "platform/ui/Menus.h"
#include "platform/ui/MenuItemRegistry.h"

namespace {

// The text of an item's native entry: the caption, then a tab and the shortcut's name (left out
// on the menu bar, which has no column for it).
std::wstring EntryText(const TMenuItem& item) {
    std::wstring text = Utf8Decode(item.Caption());
    // Only popup entries get the tab-separated shortcut column.
    if (item.ShortCut() != 0 && !item.IsMenuBarItem()) {
        std::string shortCut = ShortCutToText(item.ShortCut());
        if (!shortCut.empty()) text += L'\t' + Utf8Decode(shortCut);
    }
    return text;
}

// Takes every entry off a native menu without destroying the sub-menus they show (those belong
// to other items).
void RemoveAllEntries(HMENU menu) {
    // Position 0 is removed each time; RemoveMenu leaves the detached sub-menus alive. The loop
    // stops early if a removal fails.
    for (int count = ::GetMenuItemCount(menu); count > 0; --count)
        if (!::RemoveMenu(menu, 0, MF_BYPOSITION)) break;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    // Every item has an id from the start, even one that is never shown; this throws EMenuError
    // when no id is free.
    FCommand = AllocateMenuCommand(this);
}

TMenuItem::~TMenuItem() {
    DestroyHandle();
    // BeforeDestruction has already set FCommand to 0, and ReleaseMenuCommand ignores 0, so the id
    // is given back only once.
    ReleaseMenuCommand(FCommand);
}

void TMenuItem::DeclareProperties(TPropertyList& list) {
    TPublisher<TMenuItem>(list)
        .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
        .Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap)
        .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
        .Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault)
        .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
        .Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
        .Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
        .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
        .Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
        .Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
        .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut,
                  NamedIntegerType("TShortCut"))
        .Property("SubMenuImages", &TMenuItem::SubMenuImages, &TMenuItem::SetSubMenuImages)
        .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
        .Property("OnClick", &TMenuItem::OnClick)
        .Event("OnDrawItem", &TMenuItem::OnDrawItem, "TMenuDrawItemEvent")
        .Event("OnMeasureItem", &TMenuItem::OnMeasureItem, "TMenuMeasureItemEvent");
}

// --- properties ---------------------------------------------------------------------------------

void TMenuItem::SetCaption(const std::string& value) {
    if (FCaption == value) return;
    FCaption = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    Changed();
}

void TMenuItem::SetChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    // Siblings are unchecked before Changed, so a single refill of the parent shows both the new
    // check and the cleared ones.
    if (value && FRadioItem) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetDefault(bool value) {
    if (FDefault == value) return;
    FDefault = value;
    // At most one default remains among the siblings. Their flags are written directly, so they
    // cause no separate rebuilds.
    if (value && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this) sibling->FDefault = false;
    Changed();
}

void TMenuItem::SetVisible(bool value) {
    if (FVisible == value) return;
    FVisible = value;
    Changed();
}

void TMenuItem::SetRadioItem(bool value) {
    if (FRadioItem == value) return;
    FRadioItem = value;
    if (value && FChecked) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetGroupIndex(int value) {
    if (FGroupIndex == value) return;
    FGroupIndex = value;
    // An item that joins a group while checked as a radio item unchecks that group's other checked
    // radio items.
    if (FRadioItem && FChecked) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetImageIndex(int value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    Changed();
}

TBitmap* TMenuItem::Bitmap() const {
    // The bitmap is created on first access, even from this const getter.
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* value) {
    // The image is copied into the item's own bitmap. A null value empties an existing bitmap and
    // otherwise changes nothing, so no rebuild happens.
    if (value)
        Bitmap()->Assign(*value);
    else if (FBitmap)
        FBitmap->SetSize(0, 0);
    else
        return;
    Changed();
}

void TMenuItem::SetSubMenuImages(TCustomImageList* value) {
    if (FSubMenuImages == value) return;
    FSubMenuImages = value;
    // The sub-items measure again with the new image size.
    RebuildHandle();
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (FShortCut == value) return;
    FShortCut = value;
    Changed();
}

// Unchecks the checked radio items of the same group among the siblings; the caller rebuilds
// the parent's native menu once for all of them.
void TMenuItem::TurnSiblingsOff() {
    if (!FParent) return;
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
            sibling->FChecked = false;
}

// --- the tree -----------------------------------------------------------------------------------

TMenuItem* TMenuItem::Items(int index) const {
    // A bad index raises EMenuError rather than reading past the vector.
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    return FItems[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Add(std::initializer_list<TMenuItem*> items) {
    for (TMenuItem* item : items) Add(item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) throw EMenuError("Cannot insert a null menu item");
    // An item has at most one parent, and a root stays a root.
    if (item->FParent) throw EMenuError("Menu item is already inserted");
    if (item->FMenu) throw EMenuError("A menu's root item cannot be inserted");
    // Walks up from this item. Inserting A into its grandchild C visits C, B and then A, and
    // throws.
    for (const TMenuItem* up = this; up; up = up->FParent)
        if (up == item) throw EMenuError("Cannot insert a menu item into itself");
    // index may equal Count(), which appends.
    if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    // The item may come from another menu, whose rules (owner drawing, reading order) its own
    // sub-items were built with.
    item->RebuildTree();
    // Refills this item's menu, then the parent's entry for this item, which may now need a
    // sub-menu.
    ChildrenChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    // An item that is not a child is ignored.
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
    ChildrenChanged();
}

void TMenuItem::Delete(int index) {
    // Items throws for a bad index before anything is removed.
    Remove(Items(index));
}

void TMenuItem::Clear() {
    if (FItems.empty()) return;
    // While the lock is held, each removal skips refilling this item's own menu, so it is refilled
    // once at the end.
    ++FUpdateLock;
    try {
        while (!FItems.empty()) ::Free(FItems.back());
    } catch (...) {
        --FUpdateLock;
        ChildrenChanged();
        throw;
    }
    --FUpdateLock;
    ChildrenChanged();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    // Answers -1 for an item that is not a child.
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TMenuItem::MenuIndex() const {
    return FParent ? FParent->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(int value) {
    if (!FParent) return;
    auto& siblings = FParent->FItems;
    int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range targets are pulled to the ends: with 3 siblings, 7 becomes 2 and -1 becomes 0.
    value = std::clamp(value, 0, last);
    int current = MenuIndex();
    if (value == current) return;
    // value is a position in the final order. Moving A to 2 in [A,B,C] erases to [B,C], then
    // inserts to [B,C,A].
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + value, this);
    FParent->ChildrenChanged();
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* top = this;
    while (top->FParent) top = top->FParent;
    // Null when the top of the tree is not a menu's root.
    return top->FMenu;
}

bool TMenuItem::IsMenuBarItem() const {
    // Only the direct children of a TMainMenu's root are bar items.
    return FParent && FParent->FMenu && Is<TMainMenu>(FParent->FMenu);
}

void TMenuItem::Click() {
    // AutoCheck toggles the check, except that a checked radio item stays checked. The new state
    // is set before OnClick runs.
    if (FAutoCheck && !(FRadioItem && FChecked)) SetChecked(!FChecked);
    if (OnClick) OnClick(this);
}

// --- the native menu --------------------------------------------------------------------------

HMENU TMenuItem::Handle() {
    if (!FHandle) {
        // A root asks its TMenu for the handle, which TMenu makes a popup menu by default; other
        // items make a popup menu.
        HMENU handle = FMenu ? FMenu->CreateMenuHandle() : ::CreatePopupMenu();
        if (!handle) throw EMenuError("Cannot create a menu");
        // FHandle must be set before FillHandle, which appends into it. A failed create leaves
        // FHandle null.
        FHandle = handle;
        FillHandle();
    }
    return FHandle;
}

bool TMenuItem::OwnerDrawn() const {
    if (HasBitmap()) return true;
    TMenu* menu = GetParentMenu();
    return menu && menu->IsOwnerDraw();
}

void TMenuItem::AppendEntryTo(HMENU menu) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
    std::wstring text;
    // A separator carries no text and no radio style.
    if (IsLine()) {
        info.fType = MFT_SEPARATOR;
    } else {
        text = EntryText(*this);
        info.fMask |= MIIM_STRING;
        // text is declared outside the branch because the pointer must stay valid until
        // InsertMenuItemW has run.
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        if (FRadioItem) info.fType |= MFT_RADIOCHECK;
    }
    if (OwnerDrawn()) info.fType |= MFT_OWNERDRAW;
    TMenu* parentMenu = GetParentMenu();
    if (parentMenu && parentMenu->IsRightToLeft()) info.fType |= MFT_RIGHTORDER;
    if (!FEnabled) info.fState |= MFS_DISABLED | MFS_GRAYED;
    if (FChecked) info.fState |= MFS_CHECKED;
    if (FDefault) info.fState |= MFS_DEFAULT;
    info.wID = FCommand;
    // The item's address becomes the entry's item data, which the owner-draw and accelerator
    // lookups check against the registry.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    // Handle() builds the sub-menu on demand. An item without sub-items shows no arrow.
    info.hSubMenu = FItems.empty() ? nullptr : Handle();
    // The entry is appended after the existing ones.
    if (!::InsertMenuItemW(menu, static_cast<UINT>(::GetMenuItemCount(menu)), TRUE, &info))
        throw EMenuError("Cannot insert a menu item");
}

void TMenuItem::FillHandle() {
    const TMenuItem* defaultItem = nullptr;
    for (TMenuItem* item : FItems) {
        // Hidden items get no entry, so entry positions can differ from item indexes.
        if (!item->FVisible) continue;
        item->AppendEntryTo(FHandle);
        // The first default item wins; -1 below clears the native default.
        if (item->FDefault && !defaultItem) defaultItem = item;
    }
    ::SetMenuDefaultItem(FHandle, defaultItem ? defaultItem->FCommand : static_cast<UINT>(-1), FALSE);
}

void TMenuItem::RebuildHandle() {
    // A menu not yet created is filled when Handle first creates it.
    if (!FHandle || FUpdateLock > 0 || HasState(csDestroying)) return;
    RemoveAllEntries(FHandle);
    FillHandle();
    if (TMenu* menu = GetParentMenu(); menu && !menu->HasState(csDestroying)) menu->NativeMenuRebuilt(this);
}

void TMenuItem::RebuildTree() {
    // Sub-items are refilled before this menu, bottom-up.
    for (TMenuItem* item : FItems) item->RebuildTree();
    RebuildHandle();
}

void TMenuItem::Changed() {
    // A root item has no parent entry to refresh.
    if (FParent) FParent->RebuildHandle();
}

void TMenuItem::ChildrenChanged() {
    RebuildHandle();
    // The parent's entry shows a sub-menu only while there are sub-items.
    Changed();
}

void TMenuItem::DestroyHandle() {
    if (!FHandle) return;
    // FHandle is cleared first, so a second call does nothing.
    HMENU handle = std::exchange(FHandle, nullptr);
    if (!::IsMenu(handle)) return;  // already destroyed with a window that still showed it
    // The entries are detached first because DestroyMenu would also destroy the sub-menus, which
    // belong to the sub-items.
    RemoveAllEntries(handle);
    ::DestroyMenu(handle);
}

void TMenuItem::BeforeDestruction() {
    inherited::BeforeDestruction();
    // Leaving the parent first refills the parent's menu without this entry.
    if (FParent) FParent->Remove(this);
    // Native messages about this item find nothing from now on.
    ReleaseMenuCommand(FCommand);
    FCommand = 0;
    // The lock keeps each freed child from refilling this item's menu, which is destroyed next
    // anyway.
    ++FUpdateLock;
    while (!FItems.empty()) ::Free(FItems.back());
    --FUpdateLock;
    DestroyHandle();
}

void TMenuItem::Loaded() {
    inherited::Loaded();
    // After loading, the native menu is refilled with the loaded properties.
    RebuildHandle();
}
