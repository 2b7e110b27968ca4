// The form's menus under the engine: hooked when they arrive while skinning is active, unhooked
// when they leave, and their items measured and drawn through the menu painter.
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;

namespace {

// Fixture: an engine owned by a fresh form, with the light sample skin loaded and skinning
// switched on. Form is declared before Engine, so it is initialised first and Engine gets a live
// owner; the constructor body runs only after both are set.
struct SkinnedForm {
    SkinnedForm() {
        Engine->SetSkinFile(SampleSkin("light"));
        Engine->SetActive(true);
    }
    TOwned<TForm> Form = MakeForm();
    TvelSkinEngine* Engine = New<TvelSkinEngine>(Form.get());
};

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& caption) {
    auto* item = New<TMenuItem>(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

// Both handlers must be set to count as hooked, so an item with only one of them counts as
// unhooked.
bool Hooked(const TMenuItem* item) { return item->OnMeasureItem && item->OnDrawItem; }

TEST(EngineMenus, AMainMenuArrivingWhileSkinnedIsHookedAndLeavesUnhooked) {
    SkinnedForm s;
    auto* menu = New<TMainMenu>(s.Form.get());
    // A main menu that arrives while skinning is on becomes owner-drawn and, having no images of
    // its own, gets the shared placeholder list.
    EXPECT_TRUE(menu->OwnerDraw());
    EXPECT_EQ(menu->Images(), &MenuImagesPlaceholder());

    // Items arriving later are hooked as they are inserted into the form, sub-items included.
    TMenuItem* file = AddItem(s.Form.get(), menu->Items(), "&File");
    TMenuItem* open = AddItem(s.Form.get(), file, "&Open");
    EXPECT_TRUE(Hooked(file));
    EXPECT_TRUE(Hooked(open));

    // Taking the menu out of the form is what unhooks it; the TOwned on the next line then frees
    // it when the test ends.
    s.Form->RemoveComponent(menu);
    TOwned<TMainMenu> removed(menu);
    EXPECT_FALSE(menu->OwnerDraw());
    EXPECT_EQ(menu->Images(), nullptr);
    EXPECT_FALSE(Hooked(file));
    EXPECT_FALSE(Hooked(open));
}

TEST(EngineMenus, HookingKeepsAMenusOwnImages) {
    SkinnedForm s;
    TImageList images;
    for (bool mainMenu : {true, false}) {
        // The cast gives the conditional operator a common type, because TMainMenu* and
        // TPopupMenu* do not convert into each other.
        TMenu* menu = mainMenu ? static_cast<TMenu*>(New<TMainMenu>(nullptr)) : New<TPopupMenu>(nullptr);
        TOwned<TMenu> holder(menu);
        menu->SetImages(&images);
        s.Engine->HookMenu(menu);
        EXPECT_EQ(menu->Images(), &images);
        s.Engine->UnhookMenu(menu);
        EXPECT_EQ(menu->Images(), &images);
    }
    // A popup menu without images gets no placeholder.
    TOwned<TPopupMenu> popup = MakeOwned<TPopupMenu>();
    // Unlike the main menu at the top of this file, a popup without images is made owner-drawn but
    // is given no placeholder.
    s.Engine->HookMenu(popup.get());
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_EQ(popup->Images(), nullptr);
}

TEST(EngineMenus, MenusArrivingUnskinnedOrExcludedStayAsTheyAre) {
    struct Case {
        bool Active;
        bool Excluded;
    };
    // Two cases, each with a fresh fixture: skinning off and the menu not excluded, and skinning
    // on but the menu tagged with the engine's disabled tag.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SkinnedForm s;
        s.Engine->SetActive(c.Active);
        auto* menu = New<TPopupMenu>(nullptr);
        if (c.Excluded) menu->SetTag(s.Engine->DisabledTag());
        // Inserting the menu is the arrival that would hook it.
        s.Form->InsertComponent(menu);
        EXPECT_FALSE(menu->OwnerDraw()) << c.Active << c.Excluded;
    }
}

// The menu drawing in use while a test runs.
struct PainterCalls {
    std::vector<std::string> Calls;
};
// The painter callbacks are plain functions with no context, so they reach the test's record
// through this pointer; it is set before SetMenuItemPainter and cleared after.
PainterCalls* CurrentPainter = nullptr;

void RecordMeasure(TvelSkinEngine&, TMenuItem* item, TCanvas*, int& width, int& height) {
    CurrentPainter->Calls.push_back("measure " + item->Caption());
    // These sizes differ from the 40 and 18 passed in, so the checks below can tell that the
    // painter ran.
    width = 111;
    height = 22;
}

void RecordDraw(TvelSkinEngine&, TMenuItem* item, TCanvas*, const TRect& rect, bool selected) {
    // Records the caption, the rectangle's right edge and the selection, e.g. "draw &Close 90
    // selected" for the call with TRect{0, 0, 90, 20}.
    CurrentPainter->Calls.push_back("draw " + item->Caption() + " " + std::to_string(rect.Right) +
                                    (selected ? " selected" : ""));
}

TEST(EngineMenus, HookedItemsGoThroughTheMenuPainter) {
    SkinnedForm s;
    // Item 3 of the engine's system menu; the expected records below show its caption is "&Close".
    TMenuItem* close = s.Engine->SystemMenu()->Items()->Items(3);
    int width = 40, height = 18;
    // Without menu drawing the framework's measurement stands.
    close->OnMeasureItem(close, nullptr, width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 18);

    PainterCalls painter;
    CurrentPainter = &painter;
    SetMenuItemPainter(RecordMeasure, RecordDraw);
    close->OnMeasureItem(close, nullptr, width, height);
    close->OnDrawItem(close, nullptr, TRect{0, 0, 90, 20}, true);
    // The painter and the pointer are reset before the checks, so later tests run without this
    // painter.
    SetMenuItemPainter(nullptr, nullptr);
    CurrentPainter = nullptr;
    EXPECT_EQ(width, 111);
    EXPECT_EQ(height, 22);
    EXPECT_EQ(painter.Calls, (std::vector<std::string>{"measure &Close", "draw &Close 90 selected"}));
}

}  // namespace
