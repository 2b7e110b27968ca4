// Object-instance thunks (window procedures that call a method) and utility windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Controls.h"
#include "tests/ui/support/UiTestSupport.h"

// Each lambda keeps its own copy of i, so thunk i must answer i * 1000 + 327: WParam 20 plus
// LParam 300, plus 7 because the message is WM_USER + 3. For example, thunk 5 gives 5327, which
// proves the call reached that thunk's own closure and not a neighbour's.
TEST(ObjectInstances, EachThunkCallsItsOwnMethodWithTheMessage) {
    constexpr int Count = 300;  // more than one page of thunks
    std::vector<WNDPROC> thunks;
    for (int i = 0; i < Count; ++i)
        thunks.push_back(MakeObjectInstance([i](TMessage& m) {
            m.Result = static_cast<LRESULT>(i * 1000 + m.WParam + m.LParam + (m.Msg == WM_USER + 3 ? 7 : 0));
        }));
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(::CallWindowProcW(thunks[i], nullptr, WM_USER + 3, 20, 300), i * 1000 + 327) << i;
    for (WNDPROC thunk : thunks) FreeObjectInstance(thunk);
    // Pages whose thunks are all free go back to the system.
    for (WNDPROC thunk : thunks) {
        MEMORY_BASIC_INFORMATION info{};
        ::VirtualQuery(reinterpret_cast<void*>(thunk), &info, sizeof info);
        EXPECT_NE(info.State, static_cast<DWORD>(MEM_COMMIT));
    }
}

class RawSubclassTest : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(RawSubclassTest, SubclassesARawWindowAndRestoresIt) {
    HWND raw = ::CreateWindowExW(0, GetParam(), L"raw", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    auto original = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(raw, GWLP_WNDPROC));
    int seenSetText = 0;
    // Only WM_USER + 1 is answered here. Every other message goes on to the class's own procedure,
    // so the native control keeps working, and counting WM_SETTEXT shows the thunk really sat in
    // the call path.
    WNDPROC thunk = MakeObjectInstance([&](TMessage& m) {
        if (m.Msg == WM_USER + 1) {
            m.Result = 7;
            return;
        }
        if (m.Msg == WM_SETTEXT) ++seenSetText;
        m.Result = ::CallWindowProcW(original, raw, m.Msg, m.WParam, m.LParam);
    });
    ::SetWindowLongPtrW(raw, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk));
    EXPECT_EQ(::SendMessageW(raw, WM_USER + 1, 0, 0), 7);
    ::SetWindowTextW(raw, L"changed");
    wchar_t text[32] = {};
    ::GetWindowTextW(raw, text, 32);
    EXPECT_STREQ(text, L"changed");
    EXPECT_EQ(seenSetText, 1);

    ::SetWindowLongPtrW(raw, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    // The original procedure is put back before the thunk is freed, so the window never points at
    // a thunk that has been released.
    FreeObjectInstance(thunk);
    // With the native procedure back in place, WM_USER + 1 gets the class's default 0 instead of
    // 7. The later SetWindowTextW leaves the counter at 1, because the freed thunk is no longer
    // called.
    EXPECT_EQ(::SendMessageW(raw, WM_USER + 1, 0, 0), 0);
    ::SetWindowTextW(raw, L"again");
    EXPECT_EQ(seenSetText, 1);
    ::DestroyWindow(raw);
}

// The same subclass test runs once for each of the three native window classes.
INSTANTIATE_TEST_SUITE_P(NativeClasses, RawSubclassTest, ::testing::Values(L"STATIC", L"BUTTON", L"EDIT"));

TEST(UtilityWindows, MessagesOfTheHiddenWindowGoToTheMethod) {
    int ticks = 0;
    // The hidden window sends every message to the lambda. The 10 ms timer set below has to
    // deliver at least two WM_TIMER messages within 3000 ms of pumping.
    HWND window = AllocateHWnd([&](TMessage& m) {
        if (m.Msg == WM_TIMER) ++ticks;
    });
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(::IsWindowVisible(window));
    ::SetTimer(window, 1, 10, nullptr);
    EXPECT_TRUE(uitest::PumpUntil([&] { return ticks >= 2; }, 3000));
    ::KillTimer(window, 1);
    DeallocateHWnd(window);
    // DeallocateHWnd destroys the window, so the old handle is no longer valid.
    EXPECT_FALSE(::IsWindow(window));
}
