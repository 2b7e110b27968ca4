// What forms take from the system they give back: windows (the form's, the MDI client's, the
// children's, the timers'), icons and the GDI objects behind them, the menu bar's menus.
#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    // The counter arrives through LPARAM. Returning TRUE keeps the enumeration going.
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Counts the top-level windows that belong to the calling thread.
int ThreadWindowCount() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

void BuildShowAndFreeAnMdiApplicationForm() {
    auto* frame = New<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    // CopyIcon gives the form an icon of its own to destroy. The shared icon from LoadIconW is
    // never handed over.
    frame->Icon()->SetHandle(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)));
    auto* menu = New<TMainMenu>(frame);
    auto* window = New<TMenuItem>(frame);
    window->SetCaption("&Window");
    window->Add(New<TMenuItem>(frame));
    menu->Items()->Add(window);
    frame->SetMenu(menu);
    frame->SetWindowMenu(window);
    auto* timer = New<TTimer>(frame);
    int ticks = 0;
    timer->SetInterval(5);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    frame->Show();
    for (int i = 0; i < 2; ++i) {
        auto* child = New<TForm>(frame);
        child->SetFormStyle(fsMDIChild);
        child->Icon()->SetHandle(::CopyIcon(::LoadIconW(nullptr, IDI_WARNING)));
        child->HandleNeeded();
    }
    frame->MDIChildren(0)->SetWindowState(wsMaximized);
    // Waits for the timer to tick twice, so it is really running when the frame is freed.
    uitest::PumpUntil([&] { return ticks > 1; });
    Free(frame);
    uitest::PumpMessages(20);
}

TEST(FormResources, FormsGiveBackWindowsIconsMenusAndTimers) {
    // The first round registers the window classes and fills the system's caches.
    BuildShowAndFreeAnMdiApplicationForm();
    // The baseline is taken only after the warm-up round.
    const long gdiObjects = testsupport::GdiObjectCount();
    const int windows = ThreadWindowCount();
    // Two more rounds follow; any per-round leak would show up as growth against the baseline.
    for (int round = 0; round < 2; ++round) BuildShowAndFreeAnMdiApplicationForm();
    EXPECT_EQ(testsupport::GdiObjectCount(), gdiObjects);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

TEST(FormResources, IconsOwnTheirHandleUnlessToldOtherwise) {
    HICON shared = ::LoadIconW(nullptr, IDI_APPLICATION);
    const long before = testsupport::GdiObjectCount();
    {
        TIcon owned;
        owned.SetHandle(::CopyIcon(shared));
        TIcon copy;
        copy.Assign(&owned);
        // Assign makes a separate handle instead of sharing the original's.
        EXPECT_NE(copy.Handle(), owned.Handle());
        EXPECT_FALSE(copy.Empty());
        EXPECT_EQ(copy.Width(), owned.Width());
        TIcon borrowed;
        // false marks the handle as borrowed, so this TIcon does not destroy it.
        borrowed.SetHandle(shared, false);
        EXPECT_FALSE(borrowed.OwnsHandle());
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
    // The system's icon was not destroyed by the borrowing TIcon.
    ICONINFO info{};
    // GetIconInfo succeeding shows the shared icon still exists. It hands back bitmaps that the
    // caller must delete.
    ASSERT_TRUE(::GetIconInfo(shared, &info));
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);

    TIcon missing;
    // A failed load throws and leaves the icon empty.
    EXPECT_THROW(missing.LoadFromResourceName(::GetModuleHandleW(nullptr), "NO_SUCH_ICON"), Exception);
    EXPECT_TRUE(missing.Empty());
}

}  // namespace
