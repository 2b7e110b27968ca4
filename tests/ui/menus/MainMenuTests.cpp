// A main menu on a real window: attaching, rebuilding, the bar's owner drawing through the
// window's own message handling, choosing from the bar with the keyboard, and items lent to a
// popup menu while the bar shows.
#include <gtest/gtest.h>

#include "tests/ui/menus/MenuTestSupport.h"
#include "tests/ui/support/UiTestSupport.h"

using menutest::PostKey;
using menutest::ReadEntry;
using menutest::TMenuTestWindow;
using menutest::TMenuTimer;

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    TMenuItem* Add(TMenuItem* parent, const std::string& caption) {
        TMenuItem* item = New<TMenuItem>(Owner.get());
        item->SetCaption(caption);
        item->OnClick = [this, item](TObject*) { Log += item->Caption() + ";"; };
        parent->Add(item);
        return item;
    }

    TOwned<TComponent> Owner = MakeOwned<TComponent>();
    TMainMenu* Menu = New<TMainMenu>(Owner.get());
    TMenuTestWindow Window;
    std::string Log;
};

RECT BarItemRect(HWND window, int position) {
    RECT r{};
    GetMenuItemRect(window, GetMenu(window), static_cast<UINT>(position), &r);
    return r;
}

TEST_F(MainMenuTest, AttachingShowsTheBarAndRebuildsKeepItShown) {
    Add(Menu->Items(), "&File");
    Add(Menu->Items(), "&Edit");
    Menu->SetWindowHandle(Window.Handle());
    EXPECT_EQ(Menu->WindowHandle(), Window.Handle());
    EXPECT_EQ(GetMenu(Window.Handle()), Menu->Handle());
    EXPECT_GT(BarItemRect(Window.Handle(), 1).right, BarItemRect(Window.Handle(), 0).right);

    Add(Menu->Items(), "&Help");
    ASSERT_EQ(GetMenuItemCount(GetMenu(Window.Handle())), 3);
    const RECT help = BarItemRect(Window.Handle(), 2);
    EXPECT_GT(help.right, help.left) << "the bar was laid out again";

    // Forgetting the window leaves the window alone: its owner takes the menu off itself.
    Menu->SetWindowHandle(nullptr);
    EXPECT_EQ(GetMenu(Window.Handle()), Menu->Handle());
    SetMenu(Window.Handle(), nullptr);
    Add(Menu->Items(), "&Later");
    EXPECT_EQ(GetMenu(Window.Handle()), nullptr);
}

TEST_F(MainMenuTest, FreeingTheMenuTakesItOffItsWindow) {
    Add(Add(Menu->Items(), "&File"), "&Open");
    Menu->SetWindowHandle(Window.Handle());
    HMENU bar = Menu->Handle();
    ::Free(Menu);
    EXPECT_EQ(GetMenu(Window.Handle()), nullptr);
    EXPECT_FALSE(IsMenu(bar));
}

TEST_F(MainMenuTest, BarItemsAreMeasuredAndDrawnThroughTheWindow) {
    TImageList noImages(16, 16);
    Menu->SetImages(&noImages);  // an empty list makes the items owner-drawn
    TMenuItem* painted = Add(Menu->Items(), "&Painted");
    TMenuItem* plain = Add(Menu->Items(), "MMMMMM");
    painted->OnDrawItem = [](TObject*, TCanvas* canvas, const TRect& rect, bool) {
        canvas->Brush().SetColor(clLime);
        canvas->FillRect(rect);
    };
    ASSERT_TRUE(ReadEntry(Menu->Handle(), 1).Type & MFT_OWNERDRAW);
    Window.Menu = Menu;
    Menu->SetWindowHandle(Window.Handle());
    RedrawWindow(Window.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(uitest::PumpUntil([&] { return Window.DrawCount >= 2; }));
    EXPECT_GT(Window.MeasureCount, 0);
    EXPECT_EQ(Window.LastMeasuredHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)))
        << "bar items take the bar's height";

    const RECT p = BarItemRect(Window.Handle(), 0);
    EXPECT_EQ(uitest::ScreenPixel((p.left + p.right) / 2, (p.top + p.bottom) / 2), RGB(0, 255, 0));

    // The framework's own look of the other item: menu background with the caption on it (the
    // screen's text may be smoothed, so any dark pixel counts as text).
    const RECT q = BarItemRect(Window.Handle(), 1);
    const COLORREF back = GetSysColor(COLOR_MENU);
    int textPixels = 0;
    for (int x = q.left; x < q.right; ++x)
        if (GetGValue(uitest::ScreenPixel(x, (q.top + q.bottom) / 2)) < 0x80) ++textPixels;
    EXPECT_GT(textPixels, 0);
    EXPECT_EQ(uitest::ScreenPixel(q.left + 1, q.top + 1), back);
    EXPECT_FALSE(plain->OnDrawItem);
}

TEST_F(MainMenuTest, KeyboardChoiceFromTheBarReachesTheItem) {
    TMenuItem* file = Add(Menu->Items(), "&File");
    Add(file, "&Open");
    Add(file, "&Close");
    Window.Menu = Menu;
    Menu->SetWindowHandle(Window.Handle());
    bool chosen = false;
    TMenuTimer chooser([&] {
        // Once the sub-menu opened (its item was clicked), choose "Close" by its accelerator.
        if (!chosen && Log == "&File;") {
            chosen = true;
            PostKey(Window.Handle(), 'C', L'c');
        }
    });
    PostMessageW(Window.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
    EXPECT_TRUE(uitest::PumpUntil([&] { return Log.find("&Close;") != std::string::npos; }));
    EXPECT_EQ(Log, "&File;&Close;");
}

// What the tool bar does with a menu button: the sub-items move into a popup menu while it is
// shown, then go back to the bar's item.
TEST_F(MainMenuTest, SubItemsLentToAPopupComeBackIntact) {
    TMenuItem* file = Add(Menu->Items(), "&File");
    TMenuItem* open = Add(file, "&Open");
    TMenuItem* close = Add(file, "&Close");
    open->SetShortCut(scCtrl | 'O');
    Menu->SetWindowHandle(Window.Handle());
    HMENU fileMenu = file->Handle();
    TImageList images(16, 16);

    TPopupMenu* popup = New<TPopupMenu>(Owner.get());
    popup->SetImages(&images);
    while (file->Count() > 0) {
        TMenuItem* item = file->Items(0);
        file->Remove(item);
        popup->Items()->Add(item);
    }
    EXPECT_EQ(GetMenuItemCount(fileMenu), 0);
    EXPECT_TRUE(ReadEntry(popup->Handle(), 0).Type & MFT_OWNERDRAW);
    popup->OnPopup = [&](TObject*) { PostKey(popup->WindowHandle(), 'C', L'c'); };
    popup->Popup(150, 150);
    EXPECT_EQ(Log, "&Close;");

    while (popup->Items()->Count() > 0) {
        TMenuItem* item = popup->Items()->Items(0);
        popup->Items()->Remove(item);
        file->Add(item);
    }
    ASSERT_EQ(GetMenuItemCount(fileMenu), 2);
    EXPECT_EQ(ReadEntry(fileMenu, 0).Text, L"&Open\tCtrl+O");
    EXPECT_FALSE(ReadEntry(fileMenu, 0).Type & MFT_OWNERDRAW);
    EXPECT_EQ(ReadEntry(fileMenu, 1).Data, reinterpret_cast<ULONG_PTR>(close));
    EXPECT_EQ(GetMenuItemCount(popup->Handle()), 0);
}

}  // namespace
