// The item tree: inserting, removing, errors, look-ups, clicks, published properties and the
// teardown of items, menus and their native handles.
#include <gtest/gtest.h>

#include "platform/rtl/Loader.h"
#include "platform/rtl/TypInfo.h"
#include "tests/ui/menus/MenuTestSupport.h"

namespace {

// The item is owned by owner, so it is freed with it whether or not it is in a tree.
TMenuItem* NewItem(TComponent* owner, const std::string& caption) {
    TMenuItem* item = New<TMenuItem>(owner);
    item->SetCaption(caption);
    return item;
}

class MenuTreeTest : public ::testing::Test {
protected:
    TOwned<TComponent> Owner = MakeOwned<TComponent>();
    TMenuItem* Item(const std::string& caption) { return NewItem(Owner.get(), caption); }
};

TEST_F(MenuTreeTest, InsertRemoveAndPositions) {
    TMenuItem* parent = Item("Parent");
    TMenuItem* a = Item("A");
    TMenuItem* b = Item("B");
    TMenuItem* c = Item("C");
    // Add with a list appends in order, giving A, C. Inserting at 1 then gives A, B, C.
    parent->Add({a, c});
    parent->Insert(1, b);
    ASSERT_EQ(parent->Count(), 3);
    EXPECT_EQ(parent->Items(1), b);
    EXPECT_EQ(b->Parent(), parent);
    EXPECT_EQ(parent->IndexOf(c), 2);
    EXPECT_EQ(c->MenuIndex(), 2);
    // IndexOf gives -1 for any item that is not a direct sub-item, the parent itself included.
    EXPECT_EQ(parent->IndexOf(parent), -1);

    parent->Delete(0);  // taken out, not freed
    EXPECT_EQ(parent->Count(), 2);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->MenuIndex(), -1);
    // Delete only unlinks: the item stays alive, with no parent and index -1.
    EXPECT_EQ(a->Caption(), "A");

    parent->Remove(a);  // not a sub-item: nothing happens
    EXPECT_EQ(parent->Count(), 2);

    // Clear frees B and C, and each freed item leaves the owner, so the count drops by 2.
    const int owned = Owner->ComponentCount();
    parent->Clear();  // frees them
    EXPECT_EQ(parent->Count(), 0);
    EXPECT_EQ(Owner->ComponentCount(), owned - 2);
}

TEST_F(MenuTreeTest, InvalidOperationsRaise) {
    TMenuItem* root = Item("Root");
    TMenuItem* child = Item("Child");
    TMenuItem* grandChild = Item("Grandchild");
    root->Add(child);
    child->Add(grandChild);
    TPopupMenu* menu = New<TPopupMenu>(Owner.get());
    struct Case {
        const char* Name;
        std::function<void()> Operation;
    };
    // Root has one sub-item, so Insert accepts 0..1 and Items accepts only 0. The items made for
    // the failing inserts stay with Owner.
    const Case cases[] = {
        {"null item", [&] { root->Add(nullptr); }},
        {"already inserted", [&] { root->Add(grandChild); }},
        {"into itself", [&] { root->Add(root); }},
        {"into its own descendant", [&] { grandChild->Add(root); }},
        {"a menu's root item", [&] { root->Add(menu->Items()); }},
        {"index past the end", [&] { root->Insert(2, Item("Late")); }},
        {"negative index", [&] { root->Insert(-1, Item("Early")); }},
        {"reading out of range", [&] { root->Items(1); }},
        {"deleting out of range", [&] { root->Delete(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.Operation(), EMenuError);
    }
    // Every failed operation leaves the tree as it was, and the menu's root item keeps no parent.
    EXPECT_EQ(root->Count(), 1);
    EXPECT_EQ(child->Count(), 1);
    EXPECT_EQ(menu->Items()->Parent(), nullptr);
}

TEST_F(MenuTreeTest, ParentMenuAndLookups) {
    TMainMenu* menu = New<TMainMenu>(Owner.get());
    TMenuItem* file = Item("&File");
    TMenuItem* save = Item("&Save");
    save->SetShortCut(scCtrl | 'S');
    menu->Items()->Add(file);
    file->Add(save);
    // GetParentMenu walks up to the menu; the menu's root item answers with its own menu, and a
    // loose item with nullptr.
    EXPECT_EQ(save->GetParentMenu(), menu);
    EXPECT_EQ(menu->Items()->GetParentMenu(), menu);
    EXPECT_EQ(Item("Loose")->GetParentMenu(), nullptr);
    // Only items directly under a main menu's root are bar items.
    EXPECT_TRUE(file->IsMenuBarItem());
    EXPECT_FALSE(save->IsMenuBarItem());

    // Each lookup kind matches on a different key: command id, native sub-menu handle, or
    // shortcut. An unknown shortcut finds nothing.
    EXPECT_EQ(menu->FindItem(save->Command(), fkCommand), save);
    EXPECT_EQ(menu->FindItem(reinterpret_cast<UINT_PTR>(file->Handle()), fkHandle), file);
    EXPECT_EQ(menu->FindItem(scCtrl | 'S', fkShortCut), save);
    EXPECT_EQ(menu->FindItem(scCtrl | 'Q', fkShortCut), nullptr);
    // FindMenuItem takes item data and then a command id, and either one alone finds a live item.
    EXPECT_EQ(FindMenuItem(reinterpret_cast<ULONG_PTR>(save), 0), save);
    EXPECT_EQ(FindMenuItem(0, save->Command()), save);
}

TEST_F(MenuTreeTest, CommandIdsAreUniqueAndItemDataIsNeverTrustedBlindly) {
    TMenuItem* a = Item("A");
    TMenuItem* b = Item("B");
    EXPECT_NE(a->Command(), b->Command());
    // Ids are non-zero and fit 16 bits, since WM_COMMAND carries them in LOWORD.
    EXPECT_GT(a->Command(), 0u);
    EXPECT_LE(b->Command(), 0xFFFFu);
    const UINT freed = b->Command();
    const auto freedAddress = reinterpret_cast<ULONG_PTR>(b);
    ::Free(b);
    // After Free neither the old address nor the old id resolves, and an address that was never an
    // item does not resolve either.
    EXPECT_EQ(FindMenuItem(freedAddress, freed), nullptr);
    int local = 0;
    EXPECT_EQ(FindMenuItem(reinterpret_cast<ULONG_PTR>(&local), 0), nullptr);
    // The next item created receives the freed id again.
    EXPECT_EQ(Item("C")->Command(), freed) << "a freed id is given out again";
}

TEST_F(MenuTreeTest, ClickAutoChecksOnlyWhenAsked) {
    struct Case {
        const char* Name;
        bool AutoCheck;
        bool Radio;
        bool CheckedBefore;
        bool CheckedAfter;
    };
    // A radio item with auto check only turns on: clicking a checked one leaves it checked.
    const Case cases[] = {
        {"plain item", false, false, false, false},
        {"auto check turns on", true, false, false, true},
        {"auto check turns off", true, false, true, false},
        {"checked radio item stays checked", true, true, true, true},
        {"radio item turns on", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuItem* item = Item(c.Name);
        item->SetAutoCheck(c.AutoCheck);
        item->SetRadioItem(c.Radio);
        item->SetChecked(c.CheckedBefore);
        // Starts opposite to the expected value, so a handler that never ran fails the check.
        bool checkedInHandler = !c.CheckedAfter;
        item->OnClick = [&](TObject* sender) {
            EXPECT_EQ(sender, item);
            checkedInHandler = item->Checked();
        };
        item->Click();
        EXPECT_EQ(item->Checked(), c.CheckedAfter);
        EXPECT_EQ(checkedInHandler, c.CheckedAfter) << "the check changes before OnClick";
    }
}

TEST_F(MenuTreeTest, DispatchCommandAndPopupFindTheirItems) {
    TPopupMenu* menu = New<TPopupMenu>(Owner.get());
    TMenuItem* sub = Item("Sub");
    TMenuItem* leaf = Item("Leaf");
    menu->Items()->Add(sub);
    sub->Add(leaf);
    TMenuItem* elsewhere = Item("Elsewhere");
    std::string clicks;
    for (TMenuItem* item : {sub, leaf, elsewhere})
        item->OnClick = [&clicks, item](TObject*) { clicks += item->Caption() + ";"; };

    // Only items inside this menu's tree are found: Leaf is clicked, and Elsewhere is neither
    // found nor clicked.
    EXPECT_TRUE(menu->DispatchCommand(static_cast<WORD>(leaf->Command())));
    EXPECT_FALSE(menu->DispatchCommand(static_cast<WORD>(elsewhere->Command())));
    // A sub-menu's handle clicks its item. The root's own handle is claimed but clicks nothing, so
    // clicks ends "Leaf;Sub;".
    EXPECT_TRUE(menu->DispatchPopup(sub->Handle()));
    EXPECT_TRUE(menu->DispatchPopup(menu->Handle()));  // its own root: nothing to click
    HMENU foreign = CreatePopupMenu();
    EXPECT_FALSE(menu->DispatchPopup(foreign));
    DestroyMenu(foreign);
    EXPECT_EQ(clicks, "Leaf;Sub;");
}

TEST_F(MenuTreeTest, PublishedProperties) {
    TMenuItem* item = Item("Published");
    struct Case {
        const char* Name;
        TTypeKind Kind;
        const char* TypeName;
    };
    // Booleans are published as enumerations, and event handlers as methods of their event types.
    const Case cases[] = {
        {"Caption", tkLString, "String"},      {"Checked", tkEnumeration, "Boolean"},
        {"Enabled", tkEnumeration, "Boolean"}, {"Default", tkEnumeration, "Boolean"},
        {"Visible", tkEnumeration, "Boolean"}, {"GroupIndex", tkInteger, "Integer"},
        {"ImageIndex", tkInteger, "Integer"},  {"ShortCut", tkInteger, "TShortCut"},
        {"Bitmap", tkClass, "TBitmap"},        {"SubMenuImages", tkClass, "TImageList"},
        {"OnClick", tkMethod, "TNotifyEvent"}, {"OnMeasureItem", tkMethod, "TMenuMeasureItemEvent"},
        {"OnDrawItem", tkMethod, "TMenuDrawItemEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* info = GetPropInfo(item, c.Name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Kind(), c.Kind);
        EXPECT_EQ(info->TypeName(), c.TypeName);
    }
    // Setting through the property names gives the same state as the setters.
    SetStrProp(item, "Caption", "By name");
    SetOrdProp(item, "ShortCut", scAlt | 'X');
    EXPECT_EQ(item->Caption(), "By name");
    EXPECT_EQ(item->ShortCut(), scAlt | 'X');
    EXPECT_EQ(GetObjectProp(item, "Bitmap"), item->Bitmap());

    TPopupMenu* menu = New<TPopupMenu>(Owner.get());
    // These popup menu properties must all be published.
    for (const char* name : {"Images", "OwnerDraw", "AutoHotkeys", "BiDiMode", "Alignment", "AutoPopup", "OnPopup"})
        EXPECT_TRUE(IsPublishedProp(menu, name)) << name;
}

TEST_F(MenuTreeTest, FormFilesNestItemsInMenusAndItems) {
    // Registration lets the reader create TPopupMenu and TMenuItem objects by class name.
    RegisterMenusClasses();
    const char* text =
        "object Popup: TPopupMenu\n"
        "  OwnerDraw = True\n"
        "  object FileItem: TMenuItem\n"
        "    Caption = '&File'\n"
        "    object OpenItem: TMenuItem\n"
        "      Caption = '&Open'\n"
        "      ShortCut = 16463\n"
        "    end\n"
        "  end\n"
        "  object Line: TMenuItem\n"
        "    Caption = '-'\n"
        "  end\n"
        "end\n";
    // The reader is given no owner; the TOwned takes over the root and frees the whole tree with
    // it.
    TOwned<TComponent> root(ReadComponent(std::string_view(text), nullptr, "menu.vfm"));
    auto* popup = As<TPopupMenu>(root.get());
    ASSERT_EQ(popup->Items()->Count(), 2);
    TMenuItem* file = popup->Items()->Items(0);
    EXPECT_EQ(file->Name(), "FileItem");
    ASSERT_EQ(file->Count(), 1);
    // Nested objects become sub-items, and the shortcut's stored integer reads back as the Ctrl+O
    // shortcut.
    EXPECT_EQ(file->Items(0)->ShortCut(), scCtrl | 'O');
    EXPECT_TRUE(popup->Items()->Items(1)->IsLine());
    HMENU menu = popup->Handle();
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    // OwnerDraw = True reaches the native entries, and the File entry's sub-menu is that item's
    // own handle.
    EXPECT_TRUE(menutest::ReadEntry(menu, 0).Type & MFT_OWNERDRAW);
    EXPECT_EQ(menutest::ReadEntry(menu, 0).SubMenu, file->Handle());
}

// --- teardown -----------------------------------------------------------------------------------

TEST_F(MenuTreeTest, FreedItemLeavesItsParentAndTakesItsSubItems) {
    TPopupMenu* menu = New<TPopupMenu>(Owner.get());
    TMenuItem* keep = Item("Keep");
    TMenuItem* doomed = Item("Doomed");
    TMenuItem* child = Item("Child");
    menu->Items()->Add({keep, doomed});
    doomed->Add(child);
    HMENU root = menu->Handle();
    HMENU doomedMenu = doomed->Handle();
    ASSERT_EQ(GetMenuItemCount(root), 2);
    // Owner still counts both Doomed and its Child here.
    const int owned = Owner->ComponentCount();

    ::Free(doomed);
    EXPECT_EQ(menu->Items()->Count(), 1);
    ASSERT_EQ(GetMenuItemCount(root), 1);
    // The remaining native entry points at Keep, so the freed item's entry was removed rather than
    // emptied.
    EXPECT_EQ(menutest::ReadEntry(root, 0).Data, reinterpret_cast<ULONG_PTR>(keep));
    EXPECT_FALSE(IsMenu(doomedMenu));
    // Freeing an item frees its sub-items too, and its native sub-menu is destroyed.
    EXPECT_EQ(Owner->ComponentCount(), owned - 2) << "its sub-item went with it";
}

TEST_F(MenuTreeTest, FreedMenuDestroysItsTreeAndNativeMenus) {
    TMainMenu* menu = New<TMainMenu>(Owner.get());
    TMenuItem* file = Item("File");
    TMenuItem* recent = Item("Recent");
    menu->Items()->Add(file);
    file->Add(recent);
    recent->Add(Item("a.txt"));
    // The handles are taken while the objects are alive, since they cannot be read after Free.
    HMENU handles[] = {menu->Handle(), file->Handle(), recent->Handle()};
    for (HMENU h : handles) ASSERT_TRUE(IsMenu(h));
    const int ownedBefore = Owner->ComponentCount();

    ::Free(menu);
    for (HMENU h : handles) EXPECT_FALSE(IsMenu(h));
    // The four freed components are the menu, File, Recent and a.txt.
    EXPECT_EQ(Owner->ComponentCount(), ownedBefore - 4) << "the menu and its three items";
}

TEST_F(MenuTreeTest, OwnerFreesMenusAndItemsInAnyOrder) {
    // Items created before their menu and after it, sub-items before their parents: the owner
    // frees them last-created-first, whatever the tree looks like.
    TOwned<TComponent> form = MakeOwned<TComponent>();
    // Early is created before both menus, so it is freed after them while still sitting in Top's
    // sub-items.
    TMenuItem* early = NewItem(form.get(), "Early");
    TPopupMenu* popup = New<TPopupMenu>(form.get());
    TMainMenu* bar = New<TMainMenu>(form.get());
    TMenuItem* top = NewItem(form.get(), "Top");
    TMenuItem* late = NewItem(form.get(), "Late");
    bar->Items()->Add(top);
    top->Add({early, late});
    popup->Items()->Add(NewItem(form.get(), "Popup item"));
    std::vector<HMENU> handles{bar->Handle(), top->Handle(), popup->Handle()};
    // Freeing the form frees every menu and item, and every native menu they made is destroyed.
    form.reset();
    for (HMENU h : handles) EXPECT_FALSE(IsMenu(h));
}

}  // namespace
