// Tab controls and page controls: the native tabs follow the framework's lists, the tab
// position is a real layout, the user's clicks come back as OnChange, and pages follow their tabs.
#include <string>
#include <vector>

#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControls.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;
using comtest::ToRect;

// Checks tab controls and page controls against the native tab control, reading tabs back with
// TCM_* messages and logging the framework's own messages with MessageLog. For tab controls: the
// native tabs, the selection and the image list follow the Tabs list; changing the tab position
// makes a new window that keeps tabs and selection; and clicks report OnChanging before OnChange,
// with a veto stopping the change. For page controls: tabs come from the sheets whose tabs are
// visible, in page order; the active sheet fills the display area while the others hide; and a
// sheet joins through SetPageControl or by being parented to the control.
std::vector<std::wstring> NativeTabs(HWND tabs) {
    std::vector<std::wstring> captions;
    // The count is read once, and each tab's text is fetched by index into its own zeroed
    // 64-character buffer.
    const int count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        captions.push_back(text);
    }
    return captions;
}

TRect NativeTabRect(HWND tabs, int index) {
    RECT r{};
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // TCM_GETITEMRECT gives the tab's rectangle in the tab control's client coordinates, turned
    // into a TRect.
    return ToRect(r);
}

class TabControlTest : public comtest::ShownFormTest {};

TEST_F(TabControlTest, NativeTabsFollowTheTabsList) {
    auto* tabs = Add<TTabControl>(10, 10, 300, 150);
    tabs->Tabs()->Add("One");
    tabs->Tabs()->Add("Two");
    tabs->SetTabIndex(1);  // before the window: kept until it exists
    const HWND h = tabs->Handle();
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"One", L"Two"}));
    EXPECT_EQ(::SendMessageW(h, TCM_GETCURSEL, 0, 0), 1);

    // Inserting "Zero" at 0 moves "Two" to index 2, which Put then renames, leaving Zero, One,
    // Deux.
    tabs->Tabs()->Insert(0, "Zero");
    tabs->Tabs()->Put(2, "Deux");
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"Zero", L"One", L"Deux"}));
    tabs->Tabs()->Delete(0);
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"One", L"Deux"}));
    tabs->Tabs()->Clear();
    EXPECT_EQ(::SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 0);
    // With no tabs left there is no selection, so TabIndex reads -1.
    EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST_F(TabControlTest, TabIndexIsSentToTheOwnWindowAndClamped) {
    auto* tabs = Add<TTabControl>(10, 10, 300, 150);
    for (const char* t : {"A", "B", "C"}) tabs->Tabs()->Add(t);
    // The window is made before the log starts, so SetTabIndex must show up as a TCM_SETCURSEL
    // rather than a stored value.
    tabs->HandleNeeded();
    MessageLog log(*tabs);
    tabs->SetTabIndex(2);
    EXPECT_EQ(log.Last(TCM_SETCURSEL).WParam, 2u);
    // 7 is past the last index, and TabIndex still reads 2, the last tab.
    tabs->SetTabIndex(7);
    EXPECT_EQ(tabs->TabIndex(), 2);
    // -1 clears the native selection as well.
    tabs->SetTabIndex(-1);
    EXPECT_EQ(::SendMessageW(tabs->Handle(), TCM_GETCURSEL, 0, 0), -1);
}

// Each position puts the tabs on its side of the display area.
TEST_F(TabControlTest, TabPositionPlacesTheTabsOnItsSide) {
    const struct {
        TTabPosition Position;
        DWORD Styles;
        const char* Name;
    } cases[] = {
        {tpTop, 0, "top"},
        {tpBottom, TCS_BOTTOM, "bottom"},
        {tpLeft, TCS_VERTICAL | TCS_MULTILINE, "left"},
        {tpRight, TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, "right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* tabs = Add<TTabControl>(10, 10, 300, 200);
        tabs->Tabs()->Add("Alpha");
        tabs->Tabs()->Add("Beta");
        tabs->SetTabPosition(c.Position);
        const HWND h = tabs->Handle();
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE));
        // Only the four layout bits are compared, so other style bits do not matter.
        EXPECT_EQ(style & (TCS_BOTTOM | TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE), c.Styles);
        const TRect tab = NativeTabRect(h, 0);
        const TRect display = tabs->DisplayRect();
        ASSERT_FALSE(tab.IsEmpty());
        ASSERT_FALSE(display.IsEmpty());
        // Each side is checked against the display area. For example, with tpBottom the first
        // tab's top must be at or below the display area's bottom.
        switch (c.Position) {
        case tpTop: EXPECT_LE(tab.Bottom, display.Top); break;
        case tpBottom: EXPECT_GE(tab.Top, display.Bottom); break;
        case tpLeft: EXPECT_LE(tab.Right, display.Left); break;
        case tpRight: EXPECT_GE(tab.Left, display.Right); break;
        }
        // Freed at the end of each case, so the next control is measured alone on the form.
        Free(tabs);
    }
}

TEST_F(TabControlTest, ChangingThePositionOfALiveControlKeepsTabsAndSelection) {
    auto* tabs = Add<TTabControl>(10, 10, 300, 200);
    for (const char* t : {"A", "B", "C"}) tabs->Tabs()->Add(t);
    tabs->SetTabIndex(2);
    const HWND before = tabs->Handle();
    tabs->SetTabPosition(tpBottom);
    // The style cannot be changed in place here, so a new window is made and must be given the
    // same tabs and selection.
    EXPECT_NE(tabs->Handle(), before) << "a new window with the new style";
    EXPECT_EQ(NativeTabs(tabs->Handle()), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(tabs->TabIndex(), 2);
}

TEST_F(TabControlTest, ClickingATabRaisesOnChangeAfterOnChanging) {
    auto* tabs = Add<TTabControl>(10, 10, 300, 150);
    for (const char* t : {"First", "Second", "Third"}) tabs->Tabs()->Add(t);
    std::vector<std::string> events;
    bool allow = true;
    tabs->OnChanging = [&](TObject*, bool& allowChange) {
        events.push_back("changing from " + std::to_string(tabs->TabIndex()));
        // The vote is taken from allow at the time of the click, so the second click is refused.
        allowChange = allow;
    };
    tabs->OnChange = [&](TObject*) { events.push_back("change to " + std::to_string(tabs->TabIndex())); };
    Settle();

    TRect r = tabs->TabRect(2);
    comtest::ClickAt(*tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // OnChanging still sees the old index 0, and OnChange sees the new index 2.
    EXPECT_EQ(events, (std::vector<std::string>{"changing from 0", "change to 2"}));

    allow = false;
    events.clear();
    r = tabs->TabRect(1);
    comtest::ClickAt(*tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // A refused change raises no OnChange, and TabIndex stays at 2.
    EXPECT_EQ(events, (std::vector<std::string>{"changing from 2"}));
    EXPECT_EQ(tabs->TabIndex(), 2);
}

TEST_F(TabControlTest, ImagesReachTheNativeTabs) {
    TBitmap strip;
    strip.SetSize(32, 16);
    TImageList images(16, 16);
    // A 32x16 strip in a 16x16 list gives two images.
    images.Add(strip);
    auto* tabs = Add<TTabControl>(10, 10, 300, 150);
    tabs->Tabs()->Add("A");
    tabs->Tabs()->Add("B");
    const HWND h = tabs->Handle();
    // No list is set before SetImages, and none is set after SetImages(nullptr).
    EXPECT_EQ(::SendMessageW(h, TCM_GETIMAGELIST, 0, 0), 0);
    tabs->SetImages(&images);
    const auto list = reinterpret_cast<HIMAGELIST>(::SendMessageW(h, TCM_GETIMAGELIST, 0, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(list), 2);
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    ::SendMessageW(h, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    // Tab 1 reads image 1 without any per-tab image being set.
    EXPECT_EQ(item.iImage, 1);
    // Detached before the local image list goes out of scope.
    tabs->SetImages(nullptr);
    EXPECT_EQ(::SendMessageW(h, TCM_GETIMAGELIST, 0, 0), 0);
}

// --- page controls ----------------------------------------------------------------------------

class PageControlTest : public comtest::ShownFormTest {
protected:
    // Each sheet is owned by the form and joins the page control through SetPageControl, in the
    // order of captions.
    TPageControl* MakePages(std::initializer_list<const char*> captions) {
        auto* pages = Add<TPageControl>(10, 10, 320, 200);
        for (const char* caption : captions) {
            auto* sheet = New<TTabSheet>(form());
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
        }
        return pages;
    }
};

TEST_F(PageControlTest, TabsAreTheVisiblePagesInOrder) {
    TPageControl* pages = MakePages({"One", "Two", "Three"});
    const HWND h = pages->Handle();
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"One", L"Two", L"Three"}));
    EXPECT_EQ(pages->Tabs()->Count(), 3);

    // Hiding "Two" takes its tab away, while the sheet keeps its page index. "Three" stays page 2
    // but becomes tab 1, and PageForTab(1) maps back to it.
    pages->Pages(1)->SetTabVisible(false);
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"One", L"Three"}));
    EXPECT_EQ(pages->Pages(2)->TabIndex(), 1);
    EXPECT_EQ(pages->PageForTab(1), pages->Pages(2));

    pages->Pages(2)->SetCaption("Drei");
    // Moving "One" to page index 2 leaves the pages Two (hidden), Drei, One, so the visible tabs
    // read Drei, One.
    pages->Pages(0)->SetPageIndex(2);
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"Drei", L"One"}));

    Free(pages->Pages(0));  // "Two", hidden
    Free(pages->Pages(0));  // "Drei"
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(NativeTabs(h), (std::vector<std::wstring>{L"One"}));
    // With one sheet left, it becomes the active page.
    EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
}

TEST_F(PageControlTest, TheActivePageFillsTheDisplayAreaAndTheOthersHide) {
    TPageControl* pages = MakePages({"One", "Two"});
    // The last argument parents the button on the second sheet, so its visibility follows that
    // sheet.
    auto* onSecond = Add<TButton>(5, 5, 80, 25, pages->Pages(1));
    const HWND h = pages->Handle();
    EXPECT_EQ(pages->ActivePage(), pages->Pages(0)) << "the first page comes up by itself";
    EXPECT_EQ(pages->Pages(0)->BoundsRect(), pages->DisplayRect());
    EXPECT_TRUE(::IsWindowVisible(pages->Pages(0)->Handle()));
    EXPECT_FALSE(::IsWindowVisible(pages->Pages(1)->Handle()));

    MessageLog log(*pages);
    // Setting the active page by index sends TCM_SETCURSEL with that index and swaps which sheet
    // is visible.
    pages->SetActivePageIndex(1);
    EXPECT_EQ(log.Last(TCM_SETCURSEL).WParam, 1u);
    EXPECT_EQ(::SendMessageW(h, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(::IsWindowVisible(onSecond->Handle()));
    EXPECT_FALSE(::IsWindowVisible(pages->Pages(0)->Handle()));

    // After resizing, the active sheet is sized to the new display area.
    pages->SetBounds(10, 10, 400, 260);
    EXPECT_EQ(pages->Pages(1)->BoundsRect(), pages->DisplayRect()) << "pages follow the resized control";
}

TEST_F(PageControlTest, ClickingATabShowsItsPageBeforeOnChange) {
    TPageControl* pages = MakePages({"One", "Two", "Three"});
    TTabSheet* seen = nullptr;
    bool visibleInOnChange = false;
    pages->OnChange = [&](TObject*) {
        seen = pages->ActivePage();
        // Visibility is taken inside the handler, so it shows whether the page was already shown
        // when OnChange ran.
        visibleInOnChange = seen && ::IsWindowVisible(seen->Handle());
    };
    Settle();
    const TRect r = pages->TabRect(2);
    // A click in the middle of tab 2.
    comtest::ClickAt(*pages, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(seen, pages->Pages(2));
    EXPECT_TRUE(visibleInOnChange);
    EXPECT_FALSE(::IsWindowVisible(pages->Pages(0)->Handle()));
}

TEST_F(PageControlTest, SheetsJoinThroughTheirParentAndPublishNoColor) {
    auto* pages = Add<TPageControl>(10, 10, 300, 150);
    auto* sheet = New<TTabSheet>(form());
    sheet->SetCaption("Set as parent");
    sheet->SetParent(pages);  // as a form file does
    EXPECT_EQ(sheet->PageControl(), pages);
    EXPECT_EQ(pages->PageCount(), 1);
    // Parenting the sheet to the form takes it out of the page control again.
    sheet->SetParent(form());
    EXPECT_EQ(sheet->PageControl(), nullptr);
    EXPECT_EQ(pages->PageCount(), 0);

    // The sheet must not publish Color, while the four sheet properties listed below must all be
    // published.
    EXPECT_EQ(GetPropInfo(sheet, "Color"), nullptr);
    for (const char* name : {"Caption", "TabVisible", "PageControl", "ImageIndex"})
        EXPECT_NE(GetPropInfo(sheet, name), nullptr) << name;
}

TEST_F(PageControlTest, PageImagesComeFromTheSheets) {
    TBitmap strip;
    strip.SetSize(48, 16);
    TImageList images(16, 16);
    // A 48x16 strip in a 16x16 list gives three images, so index 2 is the last image.
    images.Add(strip);
    TPageControl* pages = MakePages({"One", "Two"});
    pages->SetImages(&images);
    pages->Pages(0)->SetImageIndex(2);
    const HWND h = pages->Handle();
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    ::SendMessageW(h, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, 2);
    ::SendMessageW(h, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    // A sheet given no image index shows no image (-1) on its tab.
    EXPECT_EQ(item.iImage, -1);
    // Detached before the local image list goes out of scope.
    pages->SetImages(nullptr);
}

}  // namespace
