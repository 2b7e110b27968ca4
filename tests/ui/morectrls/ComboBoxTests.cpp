// Combo boxes: native answers with real geometry for every style, the drop-down state, items that
// live through a new window, owner drawing and the colours of the inner edit.
#include "platform/ui/ComboBoxes.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

class ComboBoxTest : public ShownFormTest {
protected:
    // The style is set before SetParent so the window is created with it, and Settle lets creation
    // finish before the tests read geometry.
    TComboBox* MakeCombo(TComboBoxStyle style, int height = 24) {
        auto* combo = New<TComboBox>(form());
        combo->SetStyle(style);
        combo->SetParent(form());
        combo->SetBounds(20, 20, 180, height);
        combo->HandleNeeded();
        Settle();
        return combo;
    }
    static COMBOBOXINFO Info(TComboBox& combo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        // A failed call is recorded as a test failure, but the caller still gets the zero-filled
        // info.
        EXPECT_TRUE(::GetComboBoxInfo(combo.Handle(), &info));
        return info;
    }
    // Reads one item through a 128-character buffer and converts it to UTF-8 for comparison.
    static std::string NativeItem(HWND combo, int index) {
        wchar_t text[128] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return Utf8Encode(text);
    }
    static std::wstring ClassOf(HWND window) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        return name;
    }
};

TEST_F(ComboBoxTest, EveryStyleAnswersGetComboBoxInfoWithItsOwnGeometry) {
    const struct {
        TComboBoxStyle Style;
        bool HasButton;
        bool HasEdit;
    } cases[] = {
        {csDropDown, true, true},      {csSimple, false, true},           {csDropDownList, true, false},
        {csOwnerDrawFixed, true, false}, {csOwnerDrawVariable, true, false},
    };
    for (const auto& c : cases) {
        // The simple style needs the extra height because its list is always shown.
        TComboBox* combo = MakeCombo(c.Style, c.Style == csSimple ? 120 : 24);
        const COMBOBOXINFO info = Info(*combo);
        RECT client{};
        ::GetClientRect(combo->Handle(), &client);
        EXPECT_NE(info.hwndList, nullptr) << c.Style;
        if (c.HasButton) {
            EXPECT_LT(info.rcButton.left, info.rcButton.right) << c.Style;
            EXPECT_GE(info.rcButton.left, client.left) << c.Style;
            EXPECT_LE(info.rcButton.right, client.right) << c.Style;
            EXPECT_GE(info.rcButton.top, client.top) << c.Style;
            EXPECT_LE(info.rcButton.bottom, client.bottom) << c.Style;
            // For the 180-pixel width the button's left edge must be past 90.
            EXPECT_GT(info.rcButton.left, (client.right - client.left) / 2) << "the button is at the right end";
        } else {
            // The simple style has no button, so its button state must be marked invisible.
            EXPECT_NE(info.stateButton & STATE_SYSTEM_INVISIBLE, 0u) << c.Style;
        }
        // The edit must be a child window of class Edit, distinct from the combo box itself.
        const bool editChild = info.hwndItem && info.hwndItem != combo->Handle() && ClassOf(info.hwndItem) == L"Edit";
        EXPECT_EQ(editChild, c.HasEdit) << c.Style;
        Free(combo);
    }
}

TEST_F(ComboBoxTest, DroppedDownIsTheNativeDropState) {
    TComboBox* combo = MakeCombo(csDropDownList);
    combo->Items()->Add("one");
    combo->Items()->Add("two");
    int dropDowns = 0;
    combo->OnDropDown = [&](TObject*) { ++dropDowns; };
    EXPECT_FALSE(combo->DroppedDown());
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_NE(::SendMessageW(combo->Handle(), CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_TRUE(::IsWindowVisible(Info(*combo).hwndList));
    // Only the programmatic drop so far, so OnDropDown has fired once.
    EXPECT_EQ(dropDowns, 1);
    combo->SetDroppedDown(false);
    EXPECT_FALSE(combo->DroppedDown());
    // Gives the close time to finish before the real click.
    ProcessFor(20);

    // A real click on the button drops the list too.
    const COMBOBOXINFO info = Info(*combo);
    // The centre of the button rectangle, in client coordinates, converted to screen coordinates.
    const TPoint button = ScreenPoint(*combo, (info.rcButton.left + info.rcButton.right) / 2,
                                      (info.rcButton.top + info.rcButton.bottom) / 2);
    ClickAt(button.X, button.Y);
    EXPECT_TRUE(ProcessUntil([&] { return combo->DroppedDown(); }, 1000));
    EXPECT_EQ(dropDowns, 2);
    combo->SetDroppedDown(false);
}

TEST_F(ComboBoxTest, ChoosingAnItemWithTheKeyboardRaisesOnChange) {
    TComboBox* combo = MakeCombo(csDropDownList);
    for (const char* item : {"alpha", "beta", "gamma"}) combo->Items()->Add(item);
    std::vector<int> changes;
    combo->OnChange = [&](TObject*) { changes.push_back(combo->ItemIndex()); };
    combo->SetFocus();
    // Starting with no selection, three presses of the down arrow select 0, 1 and 2, each raising
    // OnChange once.
    for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
    EXPECT_TRUE(ProcessUntil([&] { return changes.size() == 3; }, 1000));
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(combo->Text(), "gamma");
    combo->SetItemIndex(0);  // the program's own choice is no change by the user
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ComboBoxTest, ClickingAnItemOfTheDroppedListChoosesIt) {
    TComboBox* combo = MakeCombo(csDropDownList);
    for (const char* item : {"alpha", "beta", "gamma"}) combo->Items()->Add(item);
    combo->SetBounds(30, 30, 170, 24);  // a move after creation keeps the dropped height
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    const COMBOBOXINFO info = Info(*combo);
    const TPoint button = ScreenPoint(*combo, (info.rcButton.left + info.rcButton.right) / 2,
                                      (info.rcButton.top + info.rcButton.bottom) / 2);
    ClickAt(button.X, button.Y);
    ASSERT_TRUE(ProcessUntil([&] { return combo->DroppedDown(); }, 1000));
    // Item 2 is the last one; its rectangle ending inside the list's client area shows the dropped
    // height fits all three items.
    RECT list{}, item{};
    ::GetClientRect(info.hwndList, &list);
    ::SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_LE(item.bottom, list.bottom) << "every item shows in the dropped list";
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(info.hwndList, &p);
    ClickAt(p.x, p.y);
    EXPECT_TRUE(ProcessUntil([&] { return changes > 0; }, 1000));
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "gamma");
    // Choosing an item closes the list.
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, ItemsAndSelectionLiveThroughANewWindow) {
    TComboBox* combo = MakeCombo(csDropDown);
    combo->Items()->Add("first");
    // Inserting at 0 moves this string to index 2, the index selected next.
    combo->Items()->Add("\xE5\xAE\x8B\xE4\xBD\x93");  // two CJK characters in UTF-8
    combo->Items()->Insert(0, "zero");
    combo->SetItemIndex(2);
    const HWND before = combo->Handle();
    // A change of style gives a new window, into which the items and selection must be copied.
    combo->SetStyle(csDropDownList);
    ASSERT_NE(combo->Handle(), before);
    const HWND now = combo->Handle();
    EXPECT_EQ(::SendMessageW(now, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(NativeItem(now, 0), "zero");
    EXPECT_EQ(NativeItem(now, 2), "\xE5\xAE\x8B\xE4\xBD\x93");
    EXPECT_EQ(::SendMessageW(now, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(combo->ItemIndex(), 2);

    // Later edits go straight to the window that now exists.
    combo->Items()->Delete(0);
    EXPECT_EQ(::SendMessageW(now, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(NativeItem(now, 0), "first");
    combo->Items()->Clear();
    EXPECT_EQ(::SendMessageW(now, CB_GETCOUNT, 0, 0), 0);
    // Clearing the items also clears the selection to -1.
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, OwnerDrawnItemsAreDrawnByOnDrawItem) {
    TComboBox* combo = MakeCombo(csOwnerDrawFixed);
    combo->Items()->Add("painted");
    std::vector<int> drawn;
    combo->OnDrawItem = [&](TWinControl* control, int index, const TRect& rect, TOwnerDrawState) {
        drawn.push_back(index);
        // The combo box's own Canvas is the one the handler draws on while painting an item.
        TCanvas& canvas = *static_cast<TComboBox*>(control)->Canvas();
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(rect);
    };
    combo->SetItemIndex(0);
    combo->Invalidate();
    Settle();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), 0);
    // The closed face shows the selected item, so a point at x=10 must show the handler's red.
    EXPECT_EQ(ShownColor(*combo, 10, combo->ClientHeight() / 2), clRed);
}

TEST_F(ComboBoxTest, TheInnerEditTakesTheControlsColours) {
    TComboBox* combo = MakeCombo(csDropDown);
    combo->SetColor(clYellow);
    combo->Invalidate();
    ::InvalidateRect(Info(*combo).hwndItem, nullptr, TRUE);
    Settle();
    const COMBOBOXINFO info = Info(*combo);
    // The probe is 20 pixels into the item rectangle, which is the inner edit's area, so it reads
    // the edit's background.
    EXPECT_EQ(ShownColor(*combo, info.rcItem.left + 20, (info.rcItem.top + info.rcItem.bottom) / 2), clYellow);
}

}  // namespace
