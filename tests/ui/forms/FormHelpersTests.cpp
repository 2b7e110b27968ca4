// The drawing unit's queries on forms, answered by the framework.
#include "draw/VELSkinUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

TEST(FormHelpers, FindFormByHandleSearchesTheScreensForms) {
    TOwned<TForm> a = MakeOwned<TForm>();
    TOwned<TTestDialog> b = MakeOwned<TTestDialog>();
    TOwned<TTestDockHost> host = MakeOwned<TTestDockHost>();
    // A form is found by its window handle.
    EXPECT_EQ(FindFormByHandle(a->Handle()), a.get());
    EXPECT_EQ(FindFormByHandle(b->Handle()), b.get());
    // Only TForm descendants are on the list.
    EXPECT_EQ(FindFormByHandle(host->Handle()), nullptr);
    EXPECT_EQ(FindFormByHandle(::GetDesktopWindow()), nullptr);
    // Both the desktop window and a null handle find no form.
    EXPECT_EQ(FindFormByHandle(nullptr), nullptr);
}

TEST(FormHelpers, IsFormActiveFollowsActivationAndAsksSkinnedWindows) {
    TOwned<TForm> a = MakeOwned<TForm>();
    TOwned<TForm> b = MakeOwned<TForm>();
    a->Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return a->Active(); }));
    EXPECT_TRUE(IsFormActive(a.get()));
    b->Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return b->Active(); }));
    EXPECT_FALSE(IsFormActive(a.get()));
    EXPECT_TRUE(IsFormActive(b.get()));
    EXPECT_FALSE(IsFormActive(nullptr));

    // A skinned window answers for itself: 1 active, 2 inactive.
    TWndMethod original = a->WindowProc;
    LRESULT answer = 1;
    // Message 0x2AAB is answered before the form's own handling, and the answer overrides real
    // activation. a is not active here, since b was activated last, yet answer 1 makes
    // IsFormActive(a) true.
    a->WindowProc = [&](TMessage& m) {
        if (m.Msg == 0x2AAB) {
            m.Result = answer;
            return;
        }
        original(m);
    };
    EXPECT_TRUE(IsFormActive(a.get()));
    answer = 2;
    EXPECT_FALSE(IsFormActive(a.get()));
    a->WindowProc = original;
}

TEST(FormHelpers, IsFormActiveKnowsTheActiveMdiChildOfTheMainForm) {
    // The rule applies to the application's main form as MDI frame.
    TForm* frame = Application->CreateForm<TForm>();
    ASSERT_EQ(Application->MainForm(), frame);
    // The style is set before Show, so the frame's window is built as an MDI frame.
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    auto* first = New<TForm>(frame);
    first->SetFormStyle(fsMDIChild);
    first->HandleNeeded();
    auto* second = New<TForm>(frame);
    second->SetFormStyle(fsMDIChild);
    second->HandleNeeded();
    ASSERT_TRUE(uitest::PumpUntil([&] { return Application->Active(); }));
    EXPECT_TRUE(IsFormActive(frame));
    // second, created last, is expected to be the active child; first is not.
    EXPECT_TRUE(IsFormActive(second));
    EXPECT_FALSE(IsFormActive(first));
    // Freeing the main form clears MainForm.
    Free(frame);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(FormHelpers, GetMonitorWorkAreaIsTheNearestMonitorsWorkAreaLessOneRow) {
    TOwned<TForm> form = MakeOwned<TForm>();
    TRect rect;
    GetMonitorWorkArea(form->Handle(), rect);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Compared with SPI_GETWORKAREA, with the bottom one row shorter. For example, a work-area
    // bottom of 1040 gives 1039.
    EXPECT_EQ(rect, (TRect{work.left, work.top, work.right, work.bottom - 1}));
}

TEST(FormHelpers, SetFormBoundsMovesAndSizesTheWindow) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->Show();
    std::vector<std::pair<int, int>> sizes;
    form->OnResize = [&](TObject*) { sizes.emplace_back(form->Width(), form->Height()); };
    SetFormBounds(form.get(), TRect{40, 50, 340, 250});
    // TRect is left, top, right, bottom, so the window is 300 wide and 200 high.
    EXPECT_EQ(WindowRectOf(form->Handle()), (TRect{40, 50, 340, 250}));
    EXPECT_EQ(form->BoundsRect(), (TRect{40, 50, 340, 250}));
    // One property at a time: the width changes before the height.
    ASSERT_EQ(sizes.size(), 2u);
    // The first resize already has the new width of 300 but not yet the new height.
    EXPECT_EQ(sizes[0].first, 300);
    EXPECT_EQ(sizes[1], std::make_pair(300, 200));
}

}  // namespace

TEST(FormHelpers, DrawControlFrameFramesTheControlsWindow) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->SetBounds(10, 10, 200, 120);
    auto* panel = New<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(20, 20, 60, 40);
    form->Show();
    ::UpdateWindow(form->Handle());
    // The outer colour (red) is expected on the outermost pixels, and the inner colour (blue) one
    // pixel inside.
    DrawControlFrame(panel, clRed, clBlue, true);
    // GetWindowDC uses window coordinates, so (0, 0) is the panel's top-left outer pixel. On a 60
    // by 40 panel the opposite corner is (59, 39).
    HDC dc = ::GetWindowDC(panel->Handle());
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 59, 39), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(dc, 58, 38), RGB(0, 0, 255));
    ::ReleaseDC(panel->Handle(), dc);
}
