// The bar's window and its buttons: class name, native answers, order, removal, sizes, layout,
// edges, published properties, clicks, and what the bar gives back.
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ExtCtrls.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/toolbar/ToolBarTestSupport.h"

#include <commctrl.h>

namespace {

using tbtest::NativeCaptions;
using tbtest::NativeItemRect;

class ToolBarButtons : public tbtest::ToolBarTest {};

// Checks that the framework buttons and the native items agree: same count, each BoundsRect equal
// to the native item rect, and each Index equal to its position.
void ExpectMirrorsNative(TToolBar* bar) {
    const HWND h = bar->Handle();
    // ASSERT returns from this helper only, so the loop never asks for a native item that does not
    // exist; the calling test goes on.
    ASSERT_EQ(::SendMessageW(h, TB_BUTTONCOUNT, 0, 0), bar->ButtonCount());
    for (int i = 0; i < bar->ButtonCount(); ++i) {
        const RECT r = NativeItemRect(h, i);
        const TRect b = bar->Buttons(i)->BoundsRect();
        EXPECT_EQ(TRect(r.left, r.top, r.right, r.bottom), b) << "button " << i;
        EXPECT_EQ(bar->Buttons(i)->Index(), i);
    }
}

TEST_F(ToolBarButtons, WindowIsTheSuperclassedNativeBar) {
    wchar_t name[64] = {};
    ::GetClassNameW(bar->Handle(), name, 64);
    EXPECT_STREQ(name, L"TToolBar");
    EXPECT_EQ(FindControl(bar->Handle()), bar);
    // The native control answers: it is the system's tool bar under our class name.
    EXPECT_EQ(::SendMessageW(bar->Handle(), TB_BUTTONCOUNT, 0, 0), 0);
    const LONG_PTR style = ::GetWindowLongPtrW(bar->Handle(), GWL_STYLE);
    // Masking with all three bits and comparing to all three checks that each one is set, not just
    // any.
    EXPECT_EQ(style & (CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER), CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER);
    EXPECT_EQ(bar->Align(), alTop);
}

TEST_F(ToolBarButtons, ButtonsMirrorNativeItemsInPositionOrder) {
    AddButton(bar, "One");
    AddButton(bar, "Two");
    ExpectMirrorsNative(bar);
    EXPECT_EQ(NativeCaptions(bar->Handle()), (std::vector<std::wstring>{L"One", L"Two"}));

    // A new button at position 0 goes first.
    TToolButton* first = New<TToolButton>(nullptr);
    first->SetCaption("Zero");
    first->SetParent(bar);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(NativeCaptions(bar->Handle()), (std::vector<std::wstring>{L"Zero", L"One", L"Two"}));
    ExpectMirrorsNative(bar);
    // The first button starts at the bar's left edge and the next one lies to its right.
    EXPECT_EQ(bar->Buttons(0)->Left(), 0);
    EXPECT_GT(bar->Buttons(1)->Left(), bar->Buttons(0)->Left());
}

TEST_F(ToolBarButtons, FreeingOrMovingAButtonTakesItsNativeButtonAway) {
    TToolButton* a = AddButton(bar, "A");
    TToolButton* b = AddButton(bar, "B");
    AddButton(bar, "C");
    // Freeing the middle button must remove its native item and close the gap, leaving A and C.
    Free(b);
    EXPECT_EQ(NativeCaptions(bar->Handle()), (std::vector<std::wstring>{L"A", L"C"}));
    ExpectMirrorsNative(bar);

    TToolBar* other = MakeBar();
    a->SetLeft(0);
    a->SetParent(other);
    EXPECT_EQ(a->ToolBar(), other);
    EXPECT_EQ(NativeCaptions(bar->Handle()), (std::vector<std::wstring>{L"C"}));
    EXPECT_EQ(NativeCaptions(other->Handle()), (std::vector<std::wstring>{L"A"}));
    // Only the target bar is checked for mirroring; for the old bar the remaining caption "C" is
    // enough.
    ExpectMirrorsNative(other);
}

TEST_F(ToolBarButtons, ChangesOfAButtonReachItsNativeButton) {
    TToolButton* a = AddButton(bar, "Short");
    TToolButton* b = AddButton(bar, "Next");
    const int before = a->Width();
    a->SetCaption("A much longer caption");
    EXPECT_EQ(NativeCaptions(bar->Handle()), (std::vector<std::wstring>{L"A much longer caption", L"Next"}));
    EXPECT_GT(a->Width(), before);
    // The longer caption widens a, and b moves to stay directly after it.
    EXPECT_EQ(b->Left(), a->Left() + a->Width());

    a->SetEnabled(false);
    // TB_GETBUTTON fills this struct for the item at index 0; it is reused for the hidden check
    // below.
    TBBUTTON native{};
    ::SendMessageW(bar->Handle(), TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&native));
    EXPECT_EQ(native.fsState & TBSTATE_ENABLED, 0);

    // Hiding sets TBSTATE_HIDDEN on the native item rather than removing it, so
    // ExpectMirrorsNative still counts it.
    a->Hide();
    ::SendMessageW(bar->Handle(), TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&native));
    EXPECT_NE(native.fsState & TBSTATE_HIDDEN, 0);
    ExpectMirrorsNative(bar);
}

// Button widths for two captions under each combination of the properties that decide them.
struct SizeCase {
    // Also the test's name, after spaces become underscores.
    const char* Name;
    bool List;
    bool WithImages;  // an empty 24 x 24 list
    bool ShowCaptions;
};

class ToolBarSizes : public tbtest::ToolBarTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(ToolBarSizes, AutoSizedButtonsFitCaptionAndImageRoom) {
    const SizeCase& c = GetParam();
    // The list only supplies its 24 x 24 size; no image is added to it.
    TImageList images(24, 24);
    // Each call builds and frees its own bar, so the comparison with images and without them never
    // shares a bar's state.
    auto widths = [&](bool withImages) {
        TToolBar* b = MakeBar();
        b->SetList(c.List);
        b->SetShowCaptions(c.ShowCaptions);
        b->SetImages(withImages ? &images : nullptr);
        TToolButton* shortOne = AddButton(b, "Ab");
        TToolButton* longOne = AddButton(b, "Abcdefghijklmnopqrstuvw");
        ExpectMirrorsNative(b);
        const std::pair<int, int> result{shortOne->Width(), longOne->Width()};
        Free(b);
        return result;
    };
    const auto [shortWidth, longWidth] = widths(c.WithImages);
    // A 23-letter caption against a 2-letter one must add more than 40 px; without captions, both
    // buttons get the same width.
    if (c.ShowCaptions)
        EXPECT_GT(longWidth, shortWidth + 40) << c.Name;
    else
        EXPECT_EQ(longWidth, shortWidth) << c.Name;
    if (c.List && c.WithImages && c.ShowCaptions) {
        // The image sits left of the caption: about the list's width is added to the caption's
        // (the native bar trims its gap by a pixel when there is an image).
        const auto [plainShort, plainLong] = widths(false);
        // With images.Width() being 24, the image adds 24 px, give or take the 2 px tolerance.
        EXPECT_NEAR(shortWidth - plainShort, images.Width(), 2) << c.Name;
        EXPECT_NEAR(longWidth - plainLong, images.Width(), 2) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolBarSizes,
                         testing::Values(SizeCase{"captions", false, false, true},
                                         SizeCase{"list captions", true, false, true},
                                         SizeCase{"list captions images", true, true, true},
                                         SizeCase{"no captions", false, false, false},
                                         SizeCase{"list no captions images", true, true, false}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             // googletest names allow only letters, digits and underscores, so
                             // "list captions images" becomes "list_captions_images".
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(ToolBarButtons, AutoSizedBarFollowsItsRowsAndWraps) {
    bar->SetAutoSize(true);
    bar->SetList(true);
    TToolButton* first = AddButton(bar, "Word");
    for (int i = 0; i < 5; ++i) AddButton(bar, "Word");
    Settle();
    // The non-client height is measured while there is one row and reused to check the wrapped
    // height.
    const int nonClient = bar->Height() - bar->ClientHeight();
    // The rows end at the bottom of the buttons (a bar that is not flat keeps a margin above).
    EXPECT_EQ(bar->ClientHeight(), first->Top() + first->Height()) << "one row";

    // Narrow enough for two buttons a row: the buttons wrap and the bar grows to three rows.
    bar->SetAlign(alNone);
    // Room for two buttons plus 4 px, so six buttons make three rows and Buttons(2) starts the
    // second row.
    bar->SetBounds(0, 0, first->Width() * 2 + 4, bar->Height());
    Settle();
    const int lastBottom = bar->Buttons(5)->Top() + bar->Buttons(5)->Height();
    EXPECT_GT(bar->Buttons(2)->Top(), first->Top());
    // The auto-sized bar must end exactly at the last row's bottom plus the non-client part
    // measured earlier.
    EXPECT_EQ(bar->Height(), lastBottom + nonClient);
    ExpectMirrorsNative(bar);

    // Not wrapable: one row again, however narrow.
    bar->SetWrapable(false);
    Settle();
    // Without wrapping, the sixth button is back on the first row even though the bar is still
    // narrow.
    EXPECT_EQ(bar->Buttons(5)->Top(), first->Top());
    EXPECT_EQ(bar->ClientHeight(), first->Top() + first->Height());
}

TEST_F(ToolBarButtons, EdgeBordersTakeTwoPixelsEach) {
    // Each chosen edge adds 2 px on its side. BorderWidth 3 adds 3 px on both sides of each
    // dimension, hence the + 6 below; {ebLeft, ebBottom} gives 2 + 6 = 8 each way.
    const struct {
        TEdgeBorders Edges;
        int Horizontal, Vertical;
    } cases[] = {
        {{}, 0, 0},
        {{ebTop}, 0, 2},
        {{ebLeft, ebTop, ebRight, ebBottom}, 4, 4},
        {{ebLeft, ebBottom}, 2, 2},
    };
    for (const auto& c : cases) {
        bar->SetEdgeBorders(c.Edges);
        bar->SetBorderWidth(3);
        RECT window{}, client{};
        ::GetWindowRect(bar->Handle(), &window);
        ::GetClientRect(bar->Handle(), &client);
        // GetClientRect's origin is 0, so client.right is the client width and the difference is
        // the whole non-client width.
        EXPECT_EQ((window.right - window.left) - client.right, c.Horizontal + 6) << c.Edges.Bits();
        EXPECT_EQ((window.bottom - window.top) - client.bottom, c.Vertical + 6) << c.Edges.Bits();
    }
}

TEST_F(ToolBarButtons, PublishesWhatTheSkinsLookUp) {
    const struct {
        const char* Name;
        TTypeKind Kind;
        const char* Type;
    } cases[] = {
        {"EdgeBorders", tkSet, "TEdgeBorders"}, {"Color", tkInteger, "TColor"},
        {"ParentColor", tkEnumeration, "Boolean"}, {"Flat", tkEnumeration, "Boolean"},
        {"List", tkEnumeration, "Boolean"},      {"ShowCaptions", tkEnumeration, "Boolean"},
        {"Wrapable", tkEnumeration, "Boolean"},  {"AutoSize", tkEnumeration, "Boolean"},
        {"Indent", tkInteger, "Integer"},        {"Images", tkClass, "TImageList"},
    };
    for (const auto& c : cases) {
        const TPropInfo* p = GetPropInfo(bar, c.Name);
        // ASSERT ends the test on a missing property, before Kind() is called on a null pointer.
        ASSERT_NE(p, nullptr) << c.Name;
        EXPECT_EQ(p->Kind(), c.Kind) << c.Name;
        EXPECT_EQ(p->TypeName(), c.Type) << c.Name;
    }
    // The engine's menu bar empties the edges by name.
    SetOrdProp(bar, "EdgeBorders", 0);
    EXPECT_TRUE(bar->EdgeBorders().Empty());
    EXPECT_FALSE(IsPublishedProp(bar, "BorderStyle"));
    // A panel's skinner would take the bar if it were one.
    static_assert(!std::is_base_of_v<TCustomPanel, TToolBar>);
    EXPECT_FALSE(bar->InheritsFrom(TCustomPanel::StaticClass()));
}

TEST_F(ToolBarButtons, RealClicksReachTheButtons) {
    bar->SetFlat(true);
    int clicks = 0;
    TToolButton* plain = AddButton(bar, "Plain");
    plain->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, plain);
        ++clicks;
    };
    TToolButton* check = AddButton(bar, "Check", tbsCheck);
    Settle();

    // A real click through the input system, then 50 ms more, so a second click per press would
    // show up in the count.
    tbtest::ClickAt(tbtest::ScreenCentre(*plain));
    EXPECT_TRUE(tbtest::ProcessUntil([&] { return clicks > 0; }));
    tbtest::Process(50);
    EXPECT_EQ(clicks, 1) << "one click per press";

    EXPECT_FALSE(check->Down());
    tbtest::ClickAt(tbtest::ScreenCentre(*check));
    EXPECT_TRUE(tbtest::ProcessUntil([&] { return check->Down(); }));
    TBBUTTON native{};
    ::SendMessageW(bar->Handle(), TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&native));
    // TB_ISBUTTONCHECKED takes a command id, not an index, so the id is read from item 1, the
    // check button.
    EXPECT_TRUE(::SendMessageW(bar->Handle(), TB_ISBUTTONCHECKED, static_cast<WPARAM>(native.idCommand), 0));
    check->SetDown(false);
    // SetDown(false) must clear the native checked state at once, with no message processing in
    // between.
    EXPECT_FALSE(::SendMessageW(bar->Handle(), TB_ISBUTTONCHECKED, static_cast<WPARAM>(native.idCommand), 0));
    EXPECT_FALSE(check->Down());
}

TEST_F(ToolBarButtons, DownSurvivesANewWindow) {
    TToolButton* check = AddButton(bar, "Check", tbsCheck);
    check->SetDown(true);
    // Recreating the window must carry the down state over to the new native item.
    bar->SetFlat(true);  // a new window
    EXPECT_TRUE(check->Down());
    TBBUTTON native{};
    ::SendMessageW(bar->Handle(), TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&native));
    EXPECT_NE(native.fsState & TBSTATE_CHECKED, 0);
    EXPECT_NE(::GetWindowLongPtrW(bar->Handle(), GWL_STYLE) & TBSTYLE_FLAT, 0);
    ExpectMirrorsNative(bar);
}

TEST_F(ToolBarButtons, GivesBackEveryGdiObject) {
    TImageList images(16, 16);
    TBitmap strip;
    strip.SetSize(48, 16);
    // A 48 x 16 strip in a 16 x 16 list gives three images, used below as indexes 0, 1, 2, 0.
    images.Add(strip);
    // The baseline is taken after the shared list is filled, so only what the bars make is
    // counted.
    const long before = testsupport::GdiObjectCount();
    for (int round = 0; round < 3; ++round) {
        TToolBar* b = MakeBar();
        b->SetImages(&images);
        b->SetHotImages(&images);
        b->SetList(true);  // a new window, new native image lists
        for (int i = 0; i < 4; ++i) AddButton(b, "Button")->SetImageIndex(i % 3);
        // Touching the canvas brush in custom draw brings its objects into play too, so they must
        // be given back as well.
        b->OnCustomDrawButton = [](TToolBar* sender, TToolButton*, TCustomDrawState, bool&) {
            sender->Canvas()->Brush().SetColor(clRed);
        };
        Settle();
        Free(b);
    }
    // Queued messages run before counting, so objects freed through them are not counted as leaks.
    tbtest::Process(20);
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
