/*
 * Backs the tool-bar fixture and the free helpers the tool-bar tests share. SetUp shows a form at
 * a fixed place on the screen and brings it to the front, so real mouse input reaches it, then
 * builds the bar and lets it paint. The read-back helpers query the native tool-bar control with
 * messages, while ClickAt and PixelsDifferentFrom work on the real screen. TMenuTimer keeps its
 * callback, tick count and safety flag in function-local statics that TimerProc reads, because a
 * thread timer's callback gets no object; a second live TMenuTimer would replace the first one's
 * callback and reset its count.
 */
#include "tests/ui/toolbar/ToolBarTestSupport.h"

#include <stdexcept>
#include <vector>

#include <commctrl.h>

#include "tests/ui/support/UiTestSupport.h"

namespace tbtest {

void ToolBarTest::SetUp() {
    FForm = MakeOwned<TForm>();
    FForm->SetBounds(40, 40, 480, 300);
    FForm->SetColor(clBtnFace);
    FForm->Show();
    ::SetForegroundWindow(FForm->Handle());
    // The bar is made only after the form is shown and has a handle, and Settle then lets its
    // creation and paint messages through before any test looks at it.
    bar = MakeBar();
    Settle();
}

void ToolBarTest::TearDown() {
    FForm.reset();
    // Pumps once more, with no wait, after the form is freed, so that messages the form left
    // queued are handled before the next test.
    Process(0);
}

TToolButton* ToolBarTest::AddButton(TToolBar* target, const std::string& caption, TToolButtonStyle style) {
    TToolButton* button = New<TToolButton>(nullptr);
    button->SetCaption(caption);
    button->SetStyle(style);
    button->SetAutoSize(true);
    // Right of everything on the bar, so it goes last.
    button->SetLeft(100000);
    button->SetParent(target);
    return button;
}

void ToolBarTest::Settle() {
    // Pumping both before and after a synchronous forced repaint of the form and all its children
    // gets queued work done first and then whatever that repaint queues in turn.
    Process(20);
    ::RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Process(20);
}

std::vector<std::wstring> NativeCaptions(HWND bar) {
    std::vector<std::wstring> captions;
    const auto count = static_cast<int>(::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        ::SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        wchar_t text[256] = {};
        // The text is asked for by the command id that TB_GETBUTTON returned, not by index; a
        // result of zero or less, as for a button without text, gives an empty caption.
        const LRESULT n = ::SendMessageW(bar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(b.idCommand),
                                         reinterpret_cast<LPARAM>(text));
        captions.emplace_back(n > 0 ? text : L"");
    }
    return captions;
}

RECT NativeItemRect(HWND bar, int index) {
    RECT r{};
    ::SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

POINT ScreenCentre(const TToolButton& button) {
    const TRect r = button.BoundsRect();
    // Takes the centre in the parent's client coordinates, then converts it to the screen; for
    // example, bounds (10,0)-(60,22) give the point (35,11) before conversion.
    const TPoint p = button.Parent()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    return POINT{p.X, p.Y};
}

void ClickAt(POINT screen) {
    uitest::MoveMouseTo(screen.x, screen.y);
    // Both inputs are zeroed, so they carry no movement, and the click lands where MoveMouseTo
    // left the pointer.
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

void Process(int milliseconds) { uitest::PumpMessages(milliseconds); }

bool ProcessUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    return uitest::PumpUntil(done, timeoutMilliseconds);
}

// Right and bottom are exclusive, so a 10 by 10 rectangle reads 100 pixels one at a time from the
// screen DC, and an empty rectangle gives 0.
int PixelsDifferentFrom(const RECT& r, COLORREF colour) {
    HDC screen = ::GetDC(nullptr);
    int different = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (::GetPixel(screen, x, y) != colour) ++different;
    ::ReleaseDC(nullptr, screen);
    return different;
}

namespace {

// At the 20 ms period set below, 150 ticks come to about three seconds.
constexpr int SafetyTicks = 150;

std::function<void()>& TimerTick() {
    static std::function<void()> tick;
    return tick;
}
int& TimerTicks() {
    static int ticks = 0;
    return ticks;
}
bool& SafetyUsed() {
    static bool used = false;
    return used;
}

}  // namespace

TMenuTimer::TMenuTimer(std::function<void()> tick) {
    TimerTick() = std::move(tick);
    // Resetting the count and the flag here makes SafetyNetUsed report only on the timer made
    // last.
    TimerTicks() = 0;
    SafetyUsed() = false;
    FTimer = ::SetTimer(nullptr, 0, 20, &TimerProc);
    if (!FTimer) throw std::runtime_error("cannot start a timer");
}

TMenuTimer::~TMenuTimer() {
    ::KillTimer(nullptr, FTimer);
    TimerTick() = nullptr;
}

bool TMenuTimer::SafetyNetUsed() { return SafetyUsed(); }

void CALLBACK TMenuTimer::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    // Tick 151 is the first to end the menu; every later tick ends a menu again and never calls
    // tick.
    if (++TimerTicks() > SafetyTicks) {
        SafetyUsed() = true;
        ::EndMenu();
        return;
    }
    if (TimerTick()) TimerTick()();
}

}  // namespace tbtest
