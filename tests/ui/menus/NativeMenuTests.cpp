// The native menus built from the items: entries, states, owner-draw flags, and rebuilding when
// items change, come and go, or move between menus.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/menus/MenuTestSupport.h"

using menutest::ReadEntry;

namespace {

TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, TComponent* owner) {
    TMenuItem* item = New<TMenuItem>(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

// Each test gets a fresh owner component and a popup created under it; Add appends straight to the
// popup's root items.
class NativeMenuTest : public ::testing::Test {
protected:
    TOwned<TComponent> Owner = MakeOwned<TComponent>();
    // Owner is declared before Popup, so it is already built when this initializer calls
    // Owner.get().
    TPopupMenu* Popup = New<TPopupMenu>(Owner.get());
    TMenuItem* Add(const std::string& caption) { return AddItem(Popup->Items(), caption, Owner.get()); }
};

// Checks each entry's text, type, state, id and data, and that an invisible item gets no entry at
// all.
TEST_F(NativeMenuTest, EntriesShowCaptionsShortcutsAndStates) {
    TMenuItem* open = Add("&Open");
    open->SetShortCut(scCtrl | 'O');
    TMenuItem* line = Add("-");
    TMenuItem* disabled = Add("Disabled");
    disabled->SetEnabled(false);
    TMenuItem* checked = Add("Checked");
    checked->SetChecked(true);
    TMenuItem* byDefault = Add("Default");
    byDefault->SetDefault(true);
    TMenuItem* radio = Add("Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    Add("Hidden")->SetVisible(false);
    TMenuItem* chinese = Add("打开文件");

    // The handle is read only after every property is set, so the native menu must reflect all the
    // changes made above.
    HMENU menu = Popup->Handle();
    struct Expected {
        TMenuItem* Item;
        std::wstring Text;
        UINT Type;
        UINT State;
    };
    // Eight items were added but only seven rows are expected, in item order, because the hidden
    // one has no entry. The shortcut's text follows the caption after a tab.
    const Expected expected[] = {
        {open, L"&Open\tCtrl+O", MFT_STRING, 0},
        {line, L"", MFT_SEPARATOR, 0},
        {disabled, L"Disabled", MFT_STRING, MFS_GRAYED},
        {checked, L"Checked", MFT_STRING, MFS_CHECKED},
        {byDefault, L"Default", MFT_STRING, MFS_DEFAULT},
        {radio, L"Radio", MFT_RADIOCHECK, MFS_CHECKED},
        {chinese, L"\u6253\u5f00\u6587\u4ef6", MFT_STRING, 0},
    };
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(expected)));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        const auto entry = ReadEntry(menu, i);
        const Expected& e = expected[i];
        // A separator's text is not compared; only its type matters.
        if (e.Type != MFT_SEPARATOR) {
            EXPECT_EQ(entry.Text, e.Text);
        }
        // The masks keep only the bits these items can set, so any other type or state bits the
        // system adds do not fail the test.
        EXPECT_EQ(entry.Type & (MFT_SEPARATOR | MFT_RADIOCHECK | MFT_OWNERDRAW), e.Type);
        EXPECT_EQ(entry.State & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT), e.State);
        // The id is the item's command and the data is the item pointer, which is how a native
        // entry is traced back to its item.
        EXPECT_EQ(entry.Id, e.Item->Command());
        EXPECT_EQ(entry.Data, reinterpret_cast<ULONG_PTR>(e.Item));
    }
    // With FALSE, GetMenuDefaultItem returns a command id rather than a position, so it is
    // compared with Command().
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), byDefault->Command());
}

// Which items are owner-drawn: the menu's OwnerDraw, any image list (an empty one too), or an
// item's own non-empty bitmap (that item only).
TEST_F(NativeMenuTest, OwnerDrawFlagFollowsTheMenuAndTheItemsBitmap) {
    enum class Images { None, Empty, Filled };
    struct Case {
        const char* Name;
        bool OwnerDraw;
        Images ImageList;
        bool BitmapOnFirst;
        bool FirstDrawn;
        bool SecondDrawn;
    };
    const Case cases[] = {
        {"plain", false, Images::None, false, false, false},
        {"owner draw", true, Images::None, false, true, true},
        {"empty image list", false, Images::Empty, false, true, true},
        {"filled image list", false, Images::Filled, false, true, true},
        {"bitmap on one item", false, Images::None, true, true, false},
    };
    // emptyList holds no images, yet its mere presence must still turn on owner drawing.
    TImageList emptyList(16, 16);
    TImageList filledList(16, 16);
    TBitmap strip;
    // The strip is twice the list's width.
    strip.SetSize(32, 16);
    filledList.Add(strip);
    TMenuItem* first = Add("First");
    TMenuItem* second = Add("Second");
    // This separator, at index 2, is checked against the menu-wide rule.
    Add("-");
    // The cases run in order on the same items, so each one must also undo the previous one. For
    // example, "bitmap on one item" follows "filled image list" and sets the images back to
    // nullptr.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Popup->SetOwnerDraw(c.OwnerDraw);
        Popup->SetImages(c.ImageList == Images::None ? nullptr
                         : c.ImageList == Images::Empty ? &emptyList
                                                        : &filledList);
        // A fresh bitmap each time: when BitmapOnFirst is false it is empty, and giving it to the
        // first item must turn that item's owner drawing off again.
        TBitmap picture;
        if (c.BitmapOnFirst) picture.SetSize(12, 12);
        first->SetBitmap(&picture);
        // The handle is fetched again in each case and must match the current settings.
        HMENU menu = Popup->Handle();
        EXPECT_EQ((ReadEntry(menu, 0).Type & MFT_OWNERDRAW) != 0, c.FirstDrawn);
        EXPECT_EQ((ReadEntry(menu, 1).Type & MFT_OWNERDRAW) != 0, c.SecondDrawn);
        // Separators follow the menu's rule too.
        EXPECT_EQ((ReadEntry(menu, 2).Type & MFT_OWNERDRAW) != 0, c.SecondDrawn);
        // A later change of an item keeps the rule.
        second->SetCaption(std::string("Second ") + c.Name);
        EXPECT_EQ((ReadEntry(menu, 1).Type & MFT_OWNERDRAW) != 0, c.SecondDrawn);
    }
    // Confirms that the caption changes in the loop took effect.
    EXPECT_NE(second->Caption(), "Second");
}

// The cases are cumulative and their order matters. The "shortcut" case expects the caption left
// by the "caption" case, and "enabled" undoes "disabled".
TEST_F(NativeMenuTest, ChangingAnItemRebuildsItsEntry) {
    TMenuItem* item = Add("Item");
    TMenuItem* other = Add("Other");
    HMENU menu = Popup->Handle();
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<void(const menutest::TEntry&)> Check;
    };
    const Case cases[] = {
        {"caption", [&] { item->SetCaption("&Renamed"); },
         [](const menutest::TEntry& e) { EXPECT_EQ(e.Text, L"&Renamed"); }},
        {"shortcut", [&] { item->SetShortCut(scShift | VK_F3); },
         [](const menutest::TEntry& e) { EXPECT_EQ(e.Text, L"&Renamed\tShift+F3"); }},
        {"disabled", [&] { item->SetEnabled(false); },
         [](const menutest::TEntry& e) { EXPECT_TRUE(e.State & MFS_GRAYED); }},
        {"enabled", [&] { item->SetEnabled(true); },
         [](const menutest::TEntry& e) { EXPECT_FALSE(e.State & MFS_GRAYED); }},
        {"checked", [&] { item->SetChecked(true); },
         [](const menutest::TEntry& e) { EXPECT_TRUE(e.State & MFS_CHECKED); }},
        {"radio", [&] { item->SetRadioItem(true); },
         [](const menutest::TEntry& e) { EXPECT_TRUE(e.Type & MFT_RADIOCHECK); }},
        {"separator", [&] { item->SetCaption("-"); },
         [](const menutest::TEntry& e) { EXPECT_TRUE(e.Type & MFT_SEPARATOR); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        // Rebuilding an entry must not replace the popup's native menu.
        EXPECT_EQ(Popup->Handle(), menu) << "the native menu keeps its handle";
        ASSERT_EQ(GetMenuItemCount(menu), 2);
        c.Check(ReadEntry(menu, 0));
        // The untouched sibling keeps its entry at index 1.
        EXPECT_EQ(ReadEntry(menu, 1).Data, reinterpret_cast<ULONG_PTR>(other));
    }
}

TEST_F(NativeMenuTest, VisibilityAndOrderChangesRebuildTheEntries) {
    TMenuItem* a = Add("A");
    TMenuItem* b = Add("B");
    TMenuItem* c = Add("C");
    HMENU menu = Popup->Handle();
    // The captions are single letters, so the joined texts spell the order of the visible entries.
    auto order = [menu] {
        std::wstring texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) texts += ReadEntry(menu, i).Text;
        return texts;
    };
    EXPECT_EQ(order(), L"ABC");
    b->SetVisible(false);
    EXPECT_EQ(order(), L"AC");
    // The hidden B keeps its slot among the items. After C moves to the front the items are C, A,
    // B, and only "CA" shows.
    c->SetMenuIndex(0);
    EXPECT_EQ(order(), L"CA");
    b->SetVisible(true);
    EXPECT_EQ(order(), L"CAB");
    // With three items, index 99 puts A last, so the items become C, B, A.
    a->SetMenuIndex(99);  // clamped to the end
    EXPECT_EQ(order(), L"CBA");
}

// First and second share the group index they start with; otherGroup is moved to group 1.
TEST_F(NativeMenuTest, DefaultAndRadioItemsAreExclusiveAmongSiblings) {
    TMenuItem* first = Add("First");
    TMenuItem* second = Add("Second");
    TMenuItem* otherGroup = Add("Other group");
    for (TMenuItem* item : {first, second, otherGroup}) item->SetRadioItem(true);
    otherGroup->SetGroupIndex(1);
    HMENU menu = Popup->Handle();

    first->SetChecked(true);
    otherGroup->SetChecked(true);
    // Checking second clears first, which is a radio item in the same group, but leaves otherGroup
    // checked because its group differs.
    second->SetChecked(true);
    EXPECT_FALSE(first->Checked());
    EXPECT_TRUE(second->Checked());
    EXPECT_TRUE(otherGroup->Checked());
    EXPECT_FALSE(ReadEntry(menu, 0).State & MFS_CHECKED);
    EXPECT_TRUE(ReadEntry(menu, 1).State & MFS_CHECKED);
    EXPECT_TRUE(ReadEntry(menu, 2).State & MFS_CHECKED);

    // Only one sibling may be the default. Setting second's default clears first's.
    first->SetDefault(true);
    second->SetDefault(true);
    EXPECT_FALSE(first->Default());
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), second->Command());
    second->SetDefault(false);
    // With no default left, GetMenuDefaultItem returns -1, read as UINT.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(-1));
}

// A sub-menu is attached to the entry once the item gains a first sub-item, and detached when it
// loses the last one.
TEST_F(NativeMenuTest, SubItemsGiveTheEntryASubMenuWhileThereAreAny) {
    TMenuItem* file = Add("File");
    HMENU menu = Popup->Handle();
    EXPECT_EQ(ReadEntry(menu, 0).SubMenu, nullptr);

    TMenuItem* open = AddItem(file, "Open", Owner.get());
    // file->Handle() is the item's own native menu, which the parent entry then points to.
    HMENU sub = file->Handle();
    EXPECT_EQ(ReadEntry(menu, 0).SubMenu, sub);
    ASSERT_EQ(GetMenuItemCount(sub), 1);
    EXPECT_EQ(ReadEntry(sub, 0).Data, reinterpret_cast<ULONG_PTR>(open));

    // Nesting goes one level further: open gets its own sub-menu inside file's.
    TMenuItem* deeper = AddItem(open, "Deeper", Owner.get());
    EXPECT_EQ(ReadEntry(sub, 0).SubMenu, open->Handle());
    EXPECT_EQ(ReadEntry(open->Handle(), 0).Data, reinterpret_cast<ULONG_PTR>(deeper));

    // open still holds deeper after being taken out of file's tree.
    file->Remove(open);
    EXPECT_EQ(GetMenuItemCount(sub), 0);
    EXPECT_EQ(ReadEntry(menu, 0).SubMenu, nullptr);
    EXPECT_TRUE(IsMenu(sub)) << "the item keeps its native menu";
    EXPECT_TRUE(IsMenu(open->Handle())) << "a removed item keeps its own sub-items";
    ::Free(open);
}

// A rebuild is reported with the item whose native menu changed. Renaming open rebuilds file's
// menu, and renaming file rebuilds the root items' menu.
TEST_F(NativeMenuTest, OnChangeNamesTheItemWhoseNativeMenuWasRebuilt) {
    TMenuItem* file = Add("File");
    TMenuItem* open = AddItem(file, "Open", Owner.get());
    // Handle() is called before the handler is set, so notices from building the menu are not
    // recorded.
    Popup->Handle();
    std::vector<TMenuItem*> sources;
    Popup->OnChange = [&](TObject* sender, TMenuItem* source, bool rebuild) {
        EXPECT_EQ(sender, Popup);
        EXPECT_TRUE(rebuild);
        sources.push_back(source);
    };
    open->SetCaption("Open...");
    file->SetCaption("&File");
    const std::vector<TMenuItem*> expected{file, Popup->Items()};
    EXPECT_EQ(sources, expected);
}

// An item with a child is moved to another popup and back. Both native menus exist before the
// move.
TEST_F(NativeMenuTest, ItemsMoveBetweenMenus) {
    TPopupMenu* other = New<TPopupMenu>(Owner.get());
    TMenuItem* moving = Add("Moving");
    Add("Staying");
    AddItem(moving, "Child", Owner.get());
    HMENU from = Popup->Handle();
    HMENU to = other->Handle();

    // The item is removed first and then inserted, so it is never in both trees at once.
    Popup->Items()->Remove(moving);
    other->Items()->Insert(0, moving);
    ASSERT_EQ(GetMenuItemCount(from), 1);
    EXPECT_EQ(ReadEntry(from, 0).Text, L"Staying");
    ASSERT_EQ(GetMenuItemCount(to), 1);
    EXPECT_EQ(ReadEntry(to, 0).Data, reinterpret_cast<ULONG_PTR>(moving));
    EXPECT_EQ(ReadEntry(to, 0).SubMenu, moving->Handle());
    EXPECT_EQ(moving->GetParentMenu(), other);

    // The new menu's rules apply to the moved item.
    other->SetOwnerDraw(true);
    EXPECT_TRUE(ReadEntry(to, 0).Type & MFT_OWNERDRAW);
    EXPECT_TRUE(ReadEntry(moving->Handle(), 0).Type & MFT_OWNERDRAW);

    other->Items()->Remove(moving);
    Popup->Items()->Insert(0, moving);
    EXPECT_EQ(GetMenuItemCount(to), 0);
    EXPECT_EQ(ReadEntry(from, 0).Data, reinterpret_cast<ULONG_PTR>(moving));
    // Back in Popup, whose OwnerDraw is off, the child's entry loses the flag again.
    EXPECT_FALSE(ReadEntry(moving->Handle(), 0).Type & MFT_OWNERDRAW);
}

}  // namespace
