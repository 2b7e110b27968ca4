/*
 * Gives the frame tests a real top-level window of their own class, whose procedure OwnProc logs
 * every message per handle, and a TestSkinWindow that the engine's factory builds over it. The
 * skin window subclasses the raw window with an object thunk and passes unhandled messages back to
 * OwnProc through the saved procedure, so the log shows what the skin let through. Its frame
 * answers come from a WindowConfig copied from NextConfig when the factory runs, so the config
 * must be set before AddWindow. Helpers build a skin whose caption-button frames differ by colour,
 * and read back screen points and pixels.
 */
#include "tests/windows/FrameTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/ui/support/UiTestSupport.h"

namespace frametest {

namespace {

// One log per handle for the whole process; operator[] creates an entry on the first message, so a
// window needs no registering first.
std::map<HWND, OwnLog>& Logs() {
    static std::map<HWND, OwnLog> logs;
    return logs;
}

// The raw window's own procedure: records what reaches it. SC_CLOSE is recorded but not acted on,
// so a test window closes only when its test destroys it.
LRESULT CALLBACK OwnProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages sent during CreateWindowExW arrive before CreateRawWindow has the handle; they land
    // in a fresh entry that CreateRawWindow then clears.
    OwnLog& log = Logs()[window];
    log.Messages.push_back(msg);
    if (msg == WM_SYSCOMMAND) {
        // The system uses the low four bits of a system command, so they are masked off before
        // logging and comparing.
        log.SysCommands.push_back(static_cast<unsigned>(wParam & 0xFFF0));
        if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

const wchar_t* TestClassName() {
    // Registered once per process, on the first call; RegisterClassExW's result is not checked.
    static const wchar_t* name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = OwnProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"VelFrameTestWindow";
        RegisterClassExW(&wc);
        return L"VelFrameTestWindow";
    }();
    return name;
}

WindowConfig& NextConfig() {
    static WindowConfig config;
    return config;
}

TvelSkinWindowIntf* MakeTestWindow(TvelSkinEngine& engine, HWND handle, bool skinnedAsDialog, TCustomForm*) {
    // The window copies the config into FConfig, so later changes to NextConfig leave existing
    // windows alone. The form argument is ignored.
    return New<TestSkinWindow>(nullptr, handle, skinnedAsDialog, engine, NextConfig());
}

// With frames 10 wide, x = 25 falls in frame 3 and gets ButtonColour(3); the row is ignored, so
// each frame is one solid colour.
std::uint32_t ButtonStripColour(int x, int) { return ButtonColour(x / ButtonFrameWidth + 1); }

}  // namespace

void SetNextConfig(const WindowConfig& config) { NextConfig() = config; }

int OwnLog::Count(UINT msg) const { return static_cast<int>(std::count(Messages.begin(), Messages.end(), msg)); }

OwnLog& LogOf(HWND window) { return Logs()[window]; }

TestSkinWindow::TestSkinWindow(TComponent* owner, HWND handle, bool skinnedAsDialog, TvelSkinEngine& engine,
                               const WindowConfig& config)
    : TvelSkinWindow(owner, handle, skinnedAsDialog, engine), FHandle(handle), FConfig(config) {}

void TestSkinWindow::Attach(HWND handle) {
    // Normally OwnProc; CallDefaultProc passes unhandled messages to it and Detach puts it back.
    FOldProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
    FInstance = MakeObjectInstance([this](TMessage& m) { SkinWindowProc(m); });
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FInstance));
}

void TestSkinWindow::Detach() {
    // A second Detach does nothing; on an already destroyed window only the thunk is freed.
    if (!FInstance) return;
    if (IsWindow(FHandle)) SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOldProc));
    FreeObjectInstance(FInstance);
    FInstance = nullptr;
}

void TestSkinWindow::CallDefaultProc(TMessage& message) {
    message.Result = CallWindowProcW(FOldProc, FHandle, message.Msg, message.WParam, message.LParam);
}

void TestSkinWindow::UpdateSkinState() {
    // Counted before the checks, so a call on a destroyed window still shows.
    ++UpdateSkinStateCalls;
    if (!IsWindow(FHandle)) return;
    if (!Skinned()) SetWindowRgn(FHandle, nullptr, TRUE);
    // SWP_FRAMECHANGED makes the system resend WM_NCCALCSIZE, so the client rectangle is
    // recomputed with the current frame.
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TestSkinWindow::CapturePlainMetrics() {
    if (FConfig.PlainTop >= 0) {
        FPlainTopFrame = FConfig.PlainTop;
        return;
    }
    RECT r{};
    GetWindowRect(FHandle, &r);
    POINT origin{0, 0};
    ClientToScreen(FHandle, &origin);
    // The window top to client top distance on screen: a window at y 60 whose client starts at y
    // 91 gives 31.
    FPlainTopFrame = origin.y - r.top;
}

HWND CreateRawWindow(int x, int y, int w, int h, bool visible, DWORD style) {
    HWND window = CreateWindowExW(0, TestClassName(), L"Frame test", style | (visible ? WS_VISIBLE : 0), x, y, w, h,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Logs()[window] = {};
    // Pumping lets a shown window's activation and paint messages arrive before the test goes on.
    if (visible) uitest::PumpMessages(50);
    return window;
}

void DestroyRawWindow(HWND window) {
    DestroyWindow(window);
    // Erased after DestroyWindow, because the destroy messages reach OwnProc and would recreate
    // the entry.
    Logs().erase(window);
    uitest::PumpMessages(20);
}

// Members are built in declaration order: the form, the engine it owns, then the factory swap,
// whose previous factory is kept for the destructor.
EngineFixture::EngineFixture()
    : FForm(enginetest::MakeForm()), FEngine(New<TvelSkinEngine>(FForm.get())),
      FPrevious(SetSkinWindowFactory(MakeTestWindow)) {
    FEngine->SetActive(true);
}

EngineFixture::~EngineFixture() {
    // The form frees the engine, and the engine every window still registered.
    FForm.reset();
    SetSkinWindowFactory(FPrevious);
}

void EngineFixture::LoadSkin(const std::string& path) { FEngine->SetSkinFile(path); }

TestSkinWindow* EngineFixture::Skin(HWND window, const WindowConfig& config) {
    NextConfig() = config;
    FEngine->AddWindow(window, false);
    // Null if the engine registered no window for this handle or it is not a TestSkinWindow.
    return dynamic_cast<TestSkinWindow*>(FEngine->FindWindow(window));
}

// Frame 1 gives (12 << 16) | 0xA060 = 0x0CA060, frame 2 gives 0x18A060; even frame 18 (216) fits
// the third byte, so every frame differs.
std::uint32_t ButtonColour(int frame) { return (static_cast<std::uint32_t>(frame) * 12u) << 16 | 0x0000A060u; }

std::vector<testsupport::ContainerEntry> FrameSkinWithButtons(const FrameSkin& skin) {
    std::vector<testsupport::ContainerEntry> entries = enginetest::FrameSkinEntries(skin.Sizes);
    // FrameSkinEntries has a plain strip; this one tells its frames apart.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const testsupport::ContainerEntry& e) { return e.Name == "SKIN2_TITLEBUTTONS"; }),
                  entries.end());
    entries.push_back(testsupport::BitmapEntry("SKIN2_TITLEBUTTONS", ButtonFrameWidth * 18, ButtonFrameHeight,
                                               ButtonStripColour));
    entries.push_back(testsupport::IntegerEntry("SKIN2_TITLEBARBUTTONPOSX", skin.ButtonsRight));
    entries.push_back(testsupport::IntegerEntry("SKIN2_TITLEBARBUTTONPOSY", skin.ButtonsTop));
    entries.push_back(testsupport::IntegerEntry("SKIN2_TITLEBARICONPOSX", skin.IconLeft));
    entries.push_back(testsupport::IntegerEntry("SKIN2_TITLEBARICONPOSY", skin.IconTop));
    entries.push_back(testsupport::IntegerEntry("SKIN2_TITLEBARCAPTIONTOP", 4));
    entries.push_back(testsupport::IntegerEntry("SKIN2_TITLEFONTCOLOR", 0xFFFFFF));
    if (skin.TitleRegion) entries.push_back(testsupport::FlagEntry("SKIN2_TITLEBARNEEDREGION", 1));
    if (skin.BottomRegion) entries.push_back(testsupport::FlagEntry("SKIN2_BOTTOMBORDERNEEDREGION", 1));
    // An extra entry replaces one of the same name.
    for (const auto& extra : skin.Extra) {
        // Extras are applied in order, so of two extras with one name the later is kept.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const testsupport::ContainerEntry& e) { return e.Name == extra.Name; }),
                      entries.end());
        entries.push_back(extra);
    }
    return entries;
}

POINT PartScreenPoint(const TvelSkinWindow& window, int leftBorderWidth, const TRect& part, int dx, int dy) {
    // Parts are hit in client coordinates with the title height added to y, moved left by the
    // left border.
    POINT p{part.Left - leftBorderWidth + dx, part.Top - window.TitleBarHeight() + dy};
    ClientToScreen(window.Handle(), &p);
    return p;
}

POINT WindowOrigin(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top};
}

COLORREF WindowPixel(HWND window, int x, int y) {
    // Wine hands drawing on to the display as it processes messages.
    uitest::PumpMessages(30);
    POINT o = WindowOrigin(window);
    // x and y count from the window's corner, frame included, not from the client.
    return uitest::ScreenPixel(o.x + x, o.y + y);
}

}  // namespace frametest
