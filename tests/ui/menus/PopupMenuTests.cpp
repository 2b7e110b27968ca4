// Popup menus shown for real: the modal native menu, owner drawing through the hidden owner
// window, choosing items with the keyboard, sub-menus opening, and errors inside handlers.
#include <gtest/gtest.h>

#include "tests/support/GdiObjectCount.h"
#include "tests/ui/menus/MenuTestSupport.h"
#include "tests/ui/support/UiTestSupport.h"

using menutest::PostKey;
using menutest::TMenuTimer;

namespace {

// True while this thread has a menu open. GetGUIThreadInfo fails unless cbSize is set first.
bool InMenuMode() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}

// Every item added here logs its clicks, with "(menu open)" added if the click runs while a menu
// is still up. This lets tests tell clicks made during the modal loop from those made after it.
class PopupMenuTest : public ::testing::Test {
protected:
    TMenuItem* Add(TMenuItem* parent, const std::string& caption) {
        TMenuItem* item = New<TMenuItem>(Owner.get());
        item->SetCaption(caption);
        // The caption is read when the click happens, so a renamed item logs its new text.
        item->OnClick = [this, item](TObject*) {
            Log += "click " + item->Caption() + (InMenuMode() ? " (menu open)" : "") + ";";
        };
        parent->Add(item);
        return item;
    }
    TMenuItem* Add(const std::string& caption) { return Add(Popup->Items(), caption); }

    TOwned<TComponent> Owner = MakeOwned<TComponent>();
    TPopupMenu* Popup = New<TPopupMenu>(Owner.get());
    std::string Log;
};

// Popup returns only after the modal menu ends, so all the checks below run on what the handlers
// recorded.
TEST_F(PopupMenuTest, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheirEvents) {
    Popup->SetOwnerDraw(true);
    TMenuItem* items[] = {Add("&First"), Add("Second")};
    int defaultWidth = 0, defaultHeight = 0;
    std::vector<TRect> drawn;
    for (TMenuItem* item : items) {
        // The handler first sees the framework's own size, which is recorded for the first item,
        // and then replaces it with 150 by 30.
        item->OnMeasureItem = [&](TObject* sender, TCanvas* canvas, int& width, int& height) {
            EXPECT_NE(canvas, nullptr);
            if (sender == items[0]) {
                defaultWidth = width;
                defaultHeight = height;
            }
            Log += "measure;";
            width = 150;
            height = 30;
        };
        item->OnDrawItem = [&, item](TObject* sender, TCanvas* canvas, const TRect& rect, bool) {
            EXPECT_EQ(sender, item);
            canvas->Brush().SetColor(clRed);
            canvas->FillRect(rect);
            drawn.push_back(rect);
        };
    }
    Popup->OnPopup = [&](TObject* sender) {
        EXPECT_EQ(sender, Popup);
        Log += "popup;";
    };
    // Ends the menu once both items have been drawn at least once.
    TMenuTimer closer([&] {
        if (drawn.size() >= 2) EndMenu();
    });
    Popup->Popup(100, 100);

    // The first 14 characters show that OnPopup ran before any measuring.
    EXPECT_EQ(Log.substr(0, 14), "popup;measure;") << Log;
    EXPECT_GT(defaultWidth, 0) << "the framework's size comes first";
    EXPECT_GT(defaultHeight, 0);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Height(), 30) << "the measured height is the one drawn";
    // The drawn width may exceed the measured 150.
    EXPECT_GE(drawn[0].Width(), 150);
    EXPECT_EQ(Log.find("click"), std::string::npos) << "closing without a choice clicks nothing";
}

// Keys posted to the popup's owner window from OnPopup are handled by the modal menu loop. Two
// downs land on the second item, and 'B' is its accelerator. The expected log has no "(menu
// open)", so the click must come after the menu closed.
TEST_F(PopupMenuTest, KeyboardChoiceClicksTheItemAfterTheMenuClosed) {
    enum class Choose { Arrows, Accelerator };
    struct Case {
        const char* Name;
        bool OwnerDraw;
        Choose By;
    };
    const Case cases[] = {
        {"arrows, native items", false, Choose::Arrows},
        {"arrows, owner-drawn items", true, Choose::Arrows},
        {"accelerator, native items", false, Choose::Accelerator},
        {"accelerator, owner-drawn items", true, Choose::Accelerator},
    };
    Add("&Alpha");
    Add("&Beta");
    Add("&Gamma");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        Popup->SetOwnerDraw(c.OwnerDraw);
        // The lambda captures c by reference, which is valid because Popup returns before the loop
        // moves on.
        Popup->OnPopup = [&](TObject*) {
            HWND owner = Popup->WindowHandle();
            if (c.By == Choose::Arrows) {
                PostKey(owner, VK_DOWN);
                PostKey(owner, VK_DOWN);
                PostKey(owner, VK_RETURN);
            } else {
                PostKey(owner, 'B', L'b');
            }
        };
        Popup->Popup(120, 120);
        EXPECT_EQ(Log, "click &Beta;");
        // Messages left from this case are drained so they cannot reach the next case's menu.
        uitest::PumpMessages();
    }
}

TEST_F(PopupMenuTest, HighlightedItemsGoToTheSelectHandler) {
    TMenuItem* alpha = Add("&Alpha");
    TMenuItem* sub = Add("&Sub");  // an entry with a sub-menu is named by its position
    Add(sub, "Leaf");
    std::vector<TMenuItem*> selected;
    // The global handler is replaced for this test, and the old one is kept so it can be put back.
    TMenuSelectHandler previous = SetMenuSelectHandler([&](TMenuItem* item) { selected.push_back(item); });
    Popup->OnPopup = [&](TObject*) {
        PostKey(Popup->WindowHandle(), VK_DOWN);
        PostKey(Popup->WindowHandle(), VK_DOWN);
        PostKey(Popup->WindowHandle(), VK_ESCAPE);
    };
    Popup->Popup(100, 100);
    SetMenuSelectHandler(previous);
    // The Escape that closes the menu is reported as a null item.
    const std::vector<TMenuItem*> expected{alpha, sub, nullptr};
    EXPECT_EQ(selected, expected);
}

// Opening a sub-menu with the right arrow runs the sub-item's OnClick before the sub-menu shows.
// Here that renames the leaf, and the timer then types the new accelerator 'R'. This only works if
// the shown sub-menu already carries the new caption.
TEST_F(PopupMenuTest, OpeningASubMenuClicksItsItemFirst) {
    TMenuItem* sub = Add("&Sub");
    TMenuItem* leaf = Add(sub, "Leaf");
    // The sub-menu's item may refresh its sub-items when it opens.
    sub->OnClick = [&](TObject*) {
        Log += "open sub;";
        leaf->SetCaption("&Refreshed");
    };
    Popup->OnPopup = [&](TObject*) {
        HWND owner = Popup->WindowHandle();
        PostKey(owner, VK_DOWN);
        PostKey(owner, VK_RIGHT);
    };
    bool leafChosen = false;
    // leafChosen makes sure the key is posted only once.
    TMenuTimer chooser([&] {
        if (!leafChosen && Log == "open sub;") {
            leafChosen = true;
            PostKey(Popup->WindowHandle(), 'R', L'r');
        }
    });
    Popup->Popup(140, 140);
    EXPECT_EQ(Log, "open sub;click &Refreshed;");
}

TEST_F(PopupMenuTest, OpeningASubMenuBringsItsNativeMenuUpToDate) {
    TMenuItem* sub = Add("Sub");
    TMenuItem* pictured = Add(sub, "&Pictured");
    bool opened = false;
    // Drawn into directly when the sub-menu opens: no property changes, the native menu is
    // brought up to date all the same.
    sub->OnClick = [&](TObject*) {
        // Resizing the bitmap in place, with no setter, makes it non-empty, which by the bitmap
        // rule makes this item owner-drawn.
        pictured->Bitmap()->SetSize(8, 8);
        opened = true;
    };
    Popup->OnPopup = [&](TObject*) {
        PostKey(Popup->WindowHandle(), VK_DOWN);
        PostKey(Popup->WindowHandle(), VK_RIGHT);
    };
    bool ownerDrawnWhileShown = false;
    TMenuTimer watcher([&] {
        if (opened) {
            // Read while the sub-menu is still shown, before the menu is ended.
            ownerDrawnWhileShown = menutest::ReadEntry(sub->Handle(), 0).Type & MFT_OWNERDRAW;
            EndMenu();
        }
    });
    Popup->Popup(100, 100);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ownerDrawnWhileShown);
}

// An exception thrown while drawing goes to the callback exception handler instead of out of
// Popup. The handler rethrows it only to read its message.
TEST_F(PopupMenuTest, ErrorInADrawHandlerGoesToTheCallbackHandler) {
    Popup->SetOwnerDraw(true);
    TMenuItem* item = Add("Faulty");
    item->OnDrawItem = [](TObject*, TCanvas*, const TRect&, bool) { throw Exception("draw failed"); };
    std::vector<std::string> reported;
    TCallbackExceptionHandler previous = SetCallbackExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    {
        // The closer is scoped so it is gone before the previous handler is restored.
        TMenuTimer closer([&] {
            if (!reported.empty()) EndMenu();
        });
        EXPECT_NO_THROW(Popup->Popup(100, 100));
    }
    SetCallbackExceptionHandler(previous);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "draw failed");
}

// An exception from the chosen item's click comes out of Popup, and by then the thread has left
// menu mode.
TEST_F(PopupMenuTest, ErrorInTheChosenItemsClickReachesTheCaller) {
    TMenuItem* item = Add("&Throws");
    item->OnClick = [](TObject*) { throw Exception("click failed"); };
    Popup->OnPopup = [&](TObject*) { PostKey(Popup->WindowHandle(), 'T', L't'); };
    EXPECT_THROW(Popup->Popup(100, 100), Exception);
    EXPECT_FALSE(InMenuMode());
}

TEST_F(PopupMenuTest, MenuFreedInOnPopupIsNotShown) {
    Add("Never");
    // The popup frees itself before it can be shown.
    Popup->OnPopup = [&](TObject*) { ::Free(Popup); };
    bool shown = false;
    TMenuTimer watcher([&] {
        shown = shown || InMenuMode();
        EndMenu();
    });
    Popup->Popup(100, 100);
    EXPECT_FALSE(shown);
    // A count of zero means both the popup and its item are gone from the owner.
    EXPECT_EQ(Owner->ComponentCount(), 0) << "the menu took its item with it";
}

// One menu with an image, a separator, a checked default item with a tab in its caption, a
// disabled item and a bitmap item with a shortcut covers each kind of drawing. The GDI object
// count must not grow from one show to the next.
TEST_F(PopupMenuTest, DrawingGivesBackEveryGdiObjectAndTheWindowGoesWithTheMenu) {
    TImageList images(16, 16);
    TBitmap strip;
    strip.SetSize(32, 16);
    strip.Canvas().Brush().SetColor(clBlue);
    strip.Canvas().FillRect({0, 0, 32, 16});
    images.Add(strip);
    Popup->SetImages(&images);
    Add("&Image")->SetImageIndex(1);
    Add("-");
    TMenuItem* checked = Add("Checked\tdefault");
    checked->SetChecked(true);
    checked->SetDefault(true);
    Add("Disabled")->SetEnabled(false);
    TMenuItem* withBitmap = Add("Bitmap");
    withBitmap->Bitmap()->SetSize(10, 10);
    withBitmap->SetShortCut(scCtrl | 'B');

    HWND owner = Popup->WindowHandle();
    auto showAndClose = [&] {
        Popup->OnPopup = [&](TObject*) {
            PostKey(owner, VK_DOWN);
            PostKey(owner, VK_DOWN);
        };
        int ticks = 0;
        TMenuTimer closer([&] {
            // About ten timer calls leave time to draw the highlighted rows before the menu is
            // ended.
            if (++ticks == 10) EndMenu();
        });
        Popup->Popup(100, 100);
    };
    showAndClose();  // the system makes its own menu resources once
    const long before = testsupport::GdiObjectCount();
    showAndClose();
    EXPECT_EQ(testsupport::GdiObjectCount(), before);

    EXPECT_TRUE(IsWindow(owner));
    ::Free(Popup);
    // Freeing the popup also destroys its owner window.
    EXPECT_FALSE(IsWindow(owner));
}

}  // namespace
