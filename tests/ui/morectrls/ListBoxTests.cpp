// List boxes: items kept by the framework and mirrored into the native list, the selection, the
// border and the native vertical scroll bar.
#include "platform/ui/ListBox.h"
#include "tests/ui/morectrls/MoreCtrlsTestSupport.h"

namespace {

using namespace moretest;

class ListBoxTest : public ShownFormTest {
protected:
    TListBox* MakeList() {
        auto* list = New<TListBox>(form());
        list->SetParent(form());
        list->SetBounds(20, 20, 160, 100);
        // The native list is made at once, so the LB_ messages in the tests have a window.
        list->HandleNeeded();
        return list;
    }
    // Reads the items back from the native list itself, through LB_GETCOUNT and LB_GETTEXT into a
    // 128-character buffer, and returns them as UTF-8 for comparison.
    static std::vector<std::string> NativeItems(TListBox& list) {
        std::vector<std::string> items;
        const auto count = ::SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[128] = {};
            ::SendMessageW(list.Handle(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.push_back(Utf8Encode(text));
        }
        return items;
    }
    static SCROLLBARINFO VerticalBar(TListBox& list) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        ::GetScrollBarInfo(list.Handle(), OBJID_VSCROLL, &info);
        return info;
    }
};

using Items = std::vector<std::string>;

TEST_F(ListBoxTest, EveryChangeOfTheItemsReachesTheNativeList) {
    TListBox* list = MakeList();
    TStrings& items = *list->Items();
    const struct {
        const char* What;
        std::function<void()> Change;
        Items Expected;
    } cases[] = {
        {"Add", [&] { items.Add("b"); items.Add("d"); }, {"b", "d"}},
        {"Insert", [&] { items.Insert(0, "a"); items.Insert(2, "c"); }, {"a", "b", "c", "d"}},
        {"Put", [&] { items.Put(1, "B"); }, {"a", "B", "c", "d"}},
        {"Delete", [&] { items.Delete(3); }, {"a", "B", "c"}},
        {"SetText", [&] { items.SetText("x\r\ny"); }, {"x", "y"}},
        {"Clear", [&] { items.Clear(); }, {}},
    };
    for (const auto& c : cases) {
        c.Change();
        EXPECT_EQ(NativeItems(*list), c.Expected) << c.What;
        // The framework's count has to agree with the native list after every change.
        EXPECT_EQ(list->Count(), static_cast<int>(c.Expected.size())) << c.What;
    }
}

TEST_F(ListBoxTest, ItemsAndSelectionSetBeforeTheWindowAndKeptThroughANewOne) {
    auto* list = New<TListBox>(form());
    // The items and the selection are given before the control has a parent or a window.
    list->Items()->Add("one");
    list->Items()->Add("two");
    list->SetItemIndex(1);
    list->SetParent(form());
    list->SetBounds(20, 20, 160, 100);
    EXPECT_EQ(NativeItems(*list), (Items{"one", "two"}));
    EXPECT_EQ(::SendMessageW(list->Handle(), LB_GETCURSEL, 0, 0), 1);

    // Turning on MultiSelect must make a new window, and the items and ItemIndex must be carried
    // into it.
    const HWND before = list->Handle();
    list->SetMultiSelect(true);
    ASSERT_NE(list->Handle(), before);
    EXPECT_NE(::GetWindowLongPtrW(list->Handle(), GWL_STYLE) & LBS_EXTENDEDSEL, 0);
    EXPECT_EQ(NativeItems(*list), (Items{"one", "two"}));
    EXPECT_EQ(list->ItemIndex(), 1);
    // Selecting item 0 adds to the selection, so item 1 stays selected and the count is 2.
    list->SetSelected(0, true);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_TRUE(list->Selected(1));
    EXPECT_EQ(list->SelCount(), 2);
}

TEST_F(ListBoxTest, BorderStyleIsTheSunkenClientEdge) {
    TListBox* list = MakeList();
    EXPECT_NE(::GetWindowLongPtrW(list->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    list->SetBorderStyle(bsNone);
    EXPECT_EQ(::GetWindowLongPtrW(list->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(ListBoxTest, TheNativeVerticalBarAppearsWhenTheItemsOverflow) {
    TListBox* list = MakeList();
    list->Items()->Add("only");
    Settle();
    // One item fits in 100 pixels, so the bar is hidden.
    EXPECT_NE(VerticalBar(*list).rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
    for (int i = 0; i < 30; ++i) list->Items()->Add("item " + std::to_string(i));
    Settle();
    const SCROLLBARINFO bar = VerticalBar(*list);
    // Once the 31 items overflow, the bar is both visible and enabled.
    EXPECT_EQ(bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE), 0u);
    RECT window{};
    ::GetWindowRect(list->Handle(), &window);
    EXPECT_GT(bar.rcScrollBar.left, (window.left + window.right) / 2) << "at the right edge";
    EXPECT_LE(bar.rcScrollBar.right, window.right);
    // The bar has a thumb of non-zero length.
    EXPECT_LT(bar.xyThumbTop, bar.xyThumbBottom);
}

TEST_F(ListBoxTest, ClickingAnItemSelectsItAndDoubleClickingReportsIt) {
    TListBox* list = MakeList();
    for (const char* item : {"red", "green", "blue"}) list->Items()->Add(item);
    int clicks = 0, doubleClicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->OnDblClick = [&](TObject*) { ++doubleClicks; };
    const TRect second = list->ItemRect(1);
    const TPoint p = ScreenPoint(*list, second.Left + 10, (second.Top + second.Bottom) / 2);
    ClickAt(p.X, p.Y);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // ItemAtPos takes client coordinates. One pixel inside the second item's rectangle gives index
    // 1.
    EXPECT_EQ(list->ItemAtPos(TPoint{second.Left + 10, second.Top + 1}), 1);
    ::Sleep(600);  // a later click is a new click, not the second of a double click
    const TRect third = list->ItemRect(2);
    const TPoint q = ScreenPoint(*list, third.Left + 10, (third.Top + third.Bottom) / 2);
    // The double click both moves the selection to the third item and fires OnDblClick once.
    DoubleClickAt(q.X, q.Y);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
