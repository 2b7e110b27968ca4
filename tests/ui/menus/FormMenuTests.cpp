// A main menu on a real form: attached through the form's Menu, its owner-drawn bar drawn and its
// commands dispatched through the form's own message path, taken off and put back, and gone with
// the form.
#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "tests/ui/menus/MenuTestSupport.h"
#include "tests/ui/support/UiTestSupport.h"

namespace {

RECT BarItemRect(HWND window, int position) {
    RECT r{};
    GetMenuItemRect(window, GetMenu(window), static_cast<UINT>(position), &r);
    return r;
}

TEST(FormMenuTest, TheFormShowsDrawsAndDispatchesItsMainMenu) {
    TImageList noImages(16, 16);  // outlives the form and its menu
    TOwned<TForm> form = MakeOwned<TForm>();
    form->SetBounds(60, 60, 400, 240);
    TMainMenu* menu = New<TMainMenu>(form.get());
    menu->SetImages(&noImages);
    auto addItem = [&](TMenuItem* parent, const char* caption) {
        TMenuItem* item = New<TMenuItem>(form.get());
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    };
    TMenuItem* file = addItem(menu->Items(), "&File");
    TMenuItem* open = addItem(file, "&Open");
    file->OnDrawItem = [](TObject*, TCanvas* canvas, const TRect& rect, bool) {
        canvas->Brush().SetColor(clLime);
        canvas->FillRect(rect);
    };
    int opened = 0;
    open->OnClick = [&](TObject*) { ++opened; };

    form->SetMenu(menu);
    form->Show();
    HWND window = form->Handle();
    EXPECT_EQ(GetMenu(window), menu->Handle());
    EXPECT_EQ(menu->WindowHandle(), window);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT bar = BarItemRect(window, 0);
    EXPECT_TRUE(uitest::PumpUntil([&] {
        return uitest::ScreenPixel((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2) == RGB(0, 255, 0);
    })) << "the bar item is drawn by its OnDrawItem through the form";

    SendMessageW(window, WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
    EXPECT_EQ(opened, 1);

    // Without a menu the window shows none, and rebuilding the menu does not bring it back.
    form->SetMenu(nullptr);
    EXPECT_EQ(GetMenu(window), nullptr);
    addItem(menu->Items(), "&Help");
    EXPECT_EQ(GetMenu(window), nullptr);
    form->SetMenu(menu);
    EXPECT_EQ(GetMenu(window), menu->Handle());
    EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 2);

    const HMENU handles[] = {menu->Handle(), file->Handle()};
    form.reset();
    for (HMENU h : handles) EXPECT_FALSE(IsMenu(h));
}

}  // namespace
