// Menu buttons: the item's caption, the press that clicks the item and shows its sub-items in a
// popup owned by the bar, the way back afterwards, accelerators and CancelMenu.
#include <string>
#include <vector>

#include "platform/ui/Menus.h"
#include "tests/ui/toolbar/ToolBarTestSupport.h"
#include "tests/ui/support/UiTestSupport.h"

#include <commctrl.h>

namespace {

// A bar that notes the popup menus inserted into its components.
class TNotingToolBar : public TToolBar {
    VEL_CLASS(TNotingToolBar, TToolBar)
public:
    explicit TNotingToolBar(TComponent* owner) : TToolBar(owner) {}
    // Every TPopupMenu inserted into the bar, in order. Removals are not recorded, so the size
    // counts the popups made over the whole test.
    std::vector<TComponent*> InsertedPopups;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        // The inherited handling runs first, so the bar's own bookkeeping is unchanged by the
        // noting.
        inherited::Notification(component, operation);
        if (operation == opInsert && Is<TPopupMenu>(component)) InsertedPopups.push_back(component);
    }
};

// Returns the first TPopupMenu among the owner's components, or nullptr when there is none; the
// tests use it to tell whether a menu is showing.
TPopupMenu* PopupOwnedBy(const TComponent* owner) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupMenu*>(owner->Components(i))) return popup;
    return nullptr;
}

// Only the item's direct children are listed, in order.
std::vector<std::string> CaptionsOf(const TMenuItem* item) {
    std::vector<std::string> captions;
    for (int i = 0; i < item->Count(); ++i) captions.push_back(item->Items(i)->Caption());
    return captions;
}

class ToolBarMenus : public tbtest::ToolBarTest {
protected:
    void SetUp() override {
        ToolBarTest::SetUp();
        // Parking the pointer in the corner keeps a leftover hover from making a button hot or
        // opening a menu.
        uitest::MoveMouseTo(1, 1);
        menu = New<TMainMenu>(form());
        fileItem = MakeItem("&File");
        for (const char* caption : {"Open", "Save", "Close"}) fileItem->Add(MakeItem(caption));
        helpItem = MakeItem("&Help");
        // File gets three sub-items and Help none, so the two menu buttons take the two different
        // paths; Plain has no item, and its & gives it the accelerator p.
        menu->Items()->Add({fileItem, helpItem});
        notingBar = MakeBar<TNotingToolBar>();
        notingBar->SetFlat(true);
        // The empty caption is replaced by the menu item's caption once SetMenuItem runs.
        fileButton = AddButton(notingBar, "");
        fileButton->SetMenuItem(fileItem);
        helpButton = AddButton(notingBar, "");
        helpButton->SetMenuItem(helpItem);
        plainButton = AddButton(notingBar, "&Plain");
        Settle();
    }
    TMenuItem* MakeItem(const char* caption) {
        TMenuItem* item = New<TMenuItem>(form());
        item->SetCaption(caption);
        return item;
    }
    // Presses a button the way the mouse does; returns once its menu has closed.
    void Press(TToolButton* button) {
        // The press is sent, not posted, at the button's centre in bar client coordinates.
        // SendMessage only returns after the menu loop ends, so a TMenuTimer callback has to close
        // it.
        const TRect r = button->BoundsRect();
        ::SendMessageW(notingBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }

    TMainMenu* menu = nullptr;
    TMenuItem* fileItem = nullptr;
    TMenuItem* helpItem = nullptr;
    TNotingToolBar* notingBar = nullptr;
    TToolButton* fileButton = nullptr;
    TToolButton* helpButton = nullptr;
    TToolButton* plainButton = nullptr;
};

TEST_F(ToolBarMenus, MenuButtonsShowAndFollowTheirItems) {
    EXPECT_EQ(fileButton->Caption(), "&File");
    EXPECT_EQ(tbtest::NativeCaptions(notingBar->Handle()),
              (std::vector<std::wstring>{L"&File", L"&Help", L"&Plain"}));
    // Renaming the item must reach the button and its native item after settling.
    fileItem->SetCaption("&Datei");
    Settle();
    EXPECT_EQ(fileButton->Caption(), "&Datei");
    EXPECT_EQ(tbtest::NativeCaptions(notingBar->Handle())[0], L"&Datei");
    // The wider caption still leaves Help directly after File.
    EXPECT_EQ(helpButton->Left(), fileButton->Left() + fileButton->Width());

    // Freeing the item clears the button's link instead of leaving it dangling.
    Free(helpItem);
    EXPECT_EQ(helpButton->MenuItem(), nullptr);
}

TEST_F(ToolBarMenus, PressShowsTheSubItemsInAPopupOwnedByTheBar) {
    TImageList images(16, 16);
    menu->SetImages(&images);
    menu->SetBiDiMode(bdRightToLeft);
    int itemClicks = 0;
    bool clickedBeforePopup = false;
    // The item's click must come first, while no popup exists yet and the item still holds its
    // three children.
    fileItem->OnClick = [&](TObject*) {
        ++itemClicks;
        clickedBeforePopup = PopupOwnedBy(notingBar) == nullptr && fileItem->Count() == 3;
    };
    std::vector<std::string> shownCaptions;
    int shownParentCount = -1;
    bool shownPressed = false, shownSelected = false;
    TCustomImageList* shownImages = nullptr;
    TBiDiMode shownBiDi = bdLeftToRight;
    notingBar->OnCustomDrawButton = [&](TToolBar*, TToolButton* button, TCustomDrawState state, bool&) {
        if (button == fileButton && state.Contains(cdsSelected)) shownSelected = true;
    };
    {
        tbtest::TMenuTimer timer([&] {
            TPopupMenu* popup = PopupOwnedBy(notingBar);
            // The timer fires repeatedly while the menu is open, so the state is captured only on
            // the first call that finds the popup.
            if (!popup || !shownCaptions.empty()) return;
            shownCaptions = CaptionsOf(popup->Items());
            // While the popup shows, the sub-items live in it, so the File item itself holds 0
            // children.
            shownParentCount = fileItem->Count();
            shownImages = popup->Images();
            shownBiDi = popup->BiDiMode();
            shownPressed = notingBar->MenuButton() == fileButton;
            ::RedrawWindow(notingBar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ::EndMenu();
        });
        Press(fileButton);
    }
    EXPECT_FALSE(tbtest::TMenuTimer::SafetyNetUsed());
    EXPECT_EQ(itemClicks, 1);
    EXPECT_TRUE(clickedBeforePopup);
    EXPECT_EQ(shownCaptions, (std::vector<std::string>{"Open", "Save", "Close"}));
    // The popup takes the main menu's images and BiDiMode, as checked here.
    EXPECT_EQ(shownParentCount, 0);
    EXPECT_EQ(shownImages, &images);
    EXPECT_EQ(shownBiDi, bdRightToLeft);
    EXPECT_TRUE(shownPressed);
    EXPECT_TRUE(shownSelected);

    // Afterwards: the items are back in order, the popup is gone, the button released.
    EXPECT_EQ(CaptionsOf(fileItem), (std::vector<std::string>{"Open", "Save", "Close"}));
    for (int i = 0; i < fileItem->Count(); ++i) EXPECT_EQ(fileItem->Items(i)->Parent(), fileItem);
    // One press inserts exactly one popup.
    EXPECT_EQ(notingBar->InsertedPopups.size(), 1u);
    EXPECT_EQ(PopupOwnedBy(notingBar), nullptr);
    EXPECT_EQ(notingBar->MenuButton(), nullptr);
    EXPECT_FALSE(fileButton->Down());
    // The menu belongs to the form, and images is a local, so the link is cleared before the list
    // goes away.
    menu->SetImages(nullptr);
}

TEST_F(ToolBarMenus, CancelMenuClosesAnOpenMenu) {
    bool cancelled = false;
    {
        tbtest::TMenuTimer timer([&] {
            // The flag makes CancelMenu run once, even though the timer keeps firing until the
            // press returns.
            if (cancelled || !PopupOwnedBy(notingBar)) return;
            cancelled = true;
            notingBar->CancelMenu();
            // MenuButton must be cleared inside CancelMenu itself, before the menu loop has
            // unwound.
            EXPECT_EQ(notingBar->MenuButton(), nullptr) << "state cleared at once";
        });
        Press(fileButton);
    }
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(tbtest::TMenuTimer::SafetyNetUsed()) << "CancelMenu closed the menu";
    EXPECT_EQ(PopupOwnedBy(notingBar), nullptr);
    EXPECT_EQ(CaptionsOf(fileItem), (std::vector<std::string>{"Open", "Save", "Close"}));
}

TEST_F(ToolBarMenus, MovingToAnotherMenuButtonShowsItsMenu) {
    TMenuItem* editItem = MakeItem("&Edit");
    editItem->Add({MakeItem("Cut"), MakeItem("Copy")});
    menu->Items()->Add(editItem);
    TToolButton* editButton = AddButton(notingBar, "");
    editButton->SetMenuItem(editItem);
    int editClicks = 0;
    editItem->OnClick = [&](TObject*) { ++editClicks; };
    Settle();

    std::vector<std::vector<std::string>> shown;
    {
        tbtest::TMenuTimer timer([&] {
            TPopupMenu* popup = PopupOwnedBy(notingBar);
            if (!popup) return;
            const std::vector<std::string> captions = CaptionsOf(popup->Items());
            // A popup is recorded only when its captions differ from the last one, because the
            // timer sees the same menu many times.
            if (!shown.empty() && shown.back() == captions) return;
            shown.push_back(captions);
            // The first menu moves the real pointer onto the Edit button so the bar switches
            // menus; the second is cancelled.
            if (shown.size() == 1) {
                const POINT edit = tbtest::ScreenCentre(*editButton);
                ::SetCursorPos(edit.x, edit.y);
            } else {
                notingBar->CancelMenu();
            }
        });
        Press(fileButton);
    }
    EXPECT_FALSE(tbtest::TMenuTimer::SafetyNetUsed());
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Open", "Save", "Close"}, {"Cut", "Copy"}}));
    // Switching to Edit clicks its item once, as a press does.
    EXPECT_EQ(editClicks, 1);
    // One popup for File and one for Edit.
    EXPECT_EQ(notingBar->InsertedPopups.size(), 2u);
    EXPECT_EQ(PopupOwnedBy(notingBar), nullptr);
    EXPECT_EQ(CaptionsOf(fileItem), (std::vector<std::string>{"Open", "Save", "Close"}));
    EXPECT_EQ(CaptionsOf(editItem), (std::vector<std::string>{"Cut", "Copy"}));
    EXPECT_EQ(notingBar->MenuButton(), nullptr);
}

TEST_F(ToolBarMenus, ItemFreedWhileItsMenuIsShown) {
    {
        tbtest::TMenuTimer timer([&] {
            // FreeAndNil sets the fixture member to null, so later timer calls find nothing to
            // free.
            if (!fileItem || !PopupOwnedBy(notingBar)) return;
            FreeAndNil(fileItem);
            ::EndMenu();
        });
        Press(fileButton);
    }
    EXPECT_EQ(fileItem, nullptr);
    EXPECT_EQ(fileButton->MenuItem(), nullptr);
    EXPECT_EQ(PopupOwnedBy(notingBar), nullptr);
    EXPECT_EQ(notingBar->MenuButton(), nullptr);
}

TEST_F(ToolBarMenus, ItemWithoutSubItemsIsClickedOnceByARealClick) {
    int clicks = 0;
    helpItem->OnClick = [&](TObject*) { ++clicks; };
    tbtest::ClickAt(tbtest::ScreenCentre(*helpButton));
    EXPECT_TRUE(tbtest::ProcessUntil([&] { return clicks > 0; }));
    tbtest::Process(50);
    EXPECT_EQ(clicks, 1);
    // An item without sub-items is only clicked; no popup is ever inserted.
    EXPECT_TRUE(notingBar->InsertedPopups.empty());
}

TEST_F(ToolBarMenus, AcceleratorPostsAPressAtTheButtonsCorner) {
    int plainClicks = 0;
    plainButton->OnClick = [&](TObject*) { ++plainClicks; };
    std::vector<LPARAM> presses;
    // The old WindowProc is kept so other messages pass through and so it can be restored at the
    // end.
    const TWndMethod previous = notingBar->WindowProc;
    notingBar->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_LBUTTONDOWN)
            presses.push_back(m.LParam);  // noted, not passed on: no menu opens
        else
            previous(m);
    };
    // Answer is CM_DIALOGCHAR's result: 1 when a button took the key, 0 when none did; upper and
    // lower case match alike.
    const struct {
        char32_t Key;
        TToolButton* Button;  // whose corner is pressed; null: none
        int PlainClicks;
        LRESULT Answer;
    } cases[] = {
        {U'f', fileButton, 0, 1},
        {U'F', fileButton, 0, 1},
        {U'h', helpButton, 0, 1},
        {U'p', nullptr, 1, 1},  // a button without item is clicked directly
        {U'x', nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        presses.clear();
        plainClicks = 0;
        EXPECT_EQ(notingBar->Perform(CM_DIALOGCHAR, c.Key, 0), c.Answer) << static_cast<char>(c.Key);
        // Right after Perform nothing has arrived yet, which shows the press is posted rather than
        // sent.
        EXPECT_TRUE(presses.empty()) << "posted, not sent";
        // Processing delivers the posted press to the replaced WindowProc, which records it
        // without opening a menu.
        tbtest::Process(30);
        EXPECT_EQ(plainClicks, c.PlainClicks);
        if (!c.Button) {
            EXPECT_TRUE(presses.empty()) << static_cast<char>(c.Key);
            continue;
        }
        ASSERT_EQ(presses.size(), 1u) << static_cast<char>(c.Key);
        // The posted press lands at the button's top-left corner in bar client coordinates.
        EXPECT_EQ(presses[0], MAKELPARAM(c.Button->Left(), c.Button->Top()));
    }
    // The original procedure is restored so teardown runs with the bar's own handling.
    notingBar->WindowProc = previous;
}

TEST_F(ToolBarMenus, PostedPressOpensTheMenu) {
    bool shown = false;
    {
        tbtest::TMenuTimer timer([&] {
            if (!PopupOwnedBy(notingBar)) return;
            shown = true;
            notingBar->CancelMenu();
        });
        EXPECT_EQ(notingBar->Perform(CM_DIALOGCHAR, U'f', AltMask), 1);
        // The press posted by the accelerator opens the menu during processing; the timer sees the
        // popup, records it and cancels, which lets processing return.
        EXPECT_TRUE(tbtest::ProcessUntil([&] { return shown; }));
    }
    EXPECT_FALSE(tbtest::TMenuTimer::SafetyNetUsed());
    EXPECT_EQ(CaptionsOf(fileItem), (std::vector<std::string>{"Open", "Save", "Close"}));
}

}  // namespace
