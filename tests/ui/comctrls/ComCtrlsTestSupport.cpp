#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <algorithm>
#include <cwctype>

#include "platform/gfx/win32/GdiObjects.h"

namespace comtest {

TOwned<TForm> ShownFormTest::FForm;

void ShownFormTest::SetUpTestSuite() {
    FForm = MakeOwned<TForm>();
    FForm->SetBounds(40, 40, 520, 400);
    FForm->Show();
}

void ShownFormTest::TearDownTestSuite() {
    FForm.reset();
    ProcessFor(0);
}

void ShownFormTest::SetUp() {
    ::SetForegroundWindow(FForm->Handle());
    Settle();
}

// Everything a test made belongs to the form and goes with it.
void ShownFormTest::TearDown() {
    FForm->DestroyComponents();
    ProcessFor(0);
}

void ShownFormTest::Settle() {
    ProcessFor(30);
    ::RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessFor(30);
}

bool ProcessUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        Application->ProcessMessages();
        if (done()) return true;
        if (static_cast<int>(::GetTickCount() - start) >= timeoutMilliseconds) return done();
        ::Sleep(5);
    }
}

void ProcessFor(int milliseconds) {
    const DWORD start = ::GetTickCount();
    do {
        Application->ProcessMessages();
        if (milliseconds > 0) ::Sleep(5);
    } while (static_cast<int>(::GetTickCount() - start) < milliseconds);
}

void ClickAt(TWinControl& control, int clientX, int clientY) {
    POINT p{clientX, clientY};
    ::ClientToScreen(control.Handle(), &p);
    ::SetCursorPos(p.x, p.y);
    ProcessFor(20);
    INPUT inputs[2]{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    ProcessFor(60);
}

void PressKey(WORD virtualKey) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    ProcessFor(60);
}

MessageLog::MessageLog(TControl& control) : FControl(control), FPrevious(control.WindowProc) {
    FControl.WindowProc = [this](TMessage& m) {
        FMessages.push_back(m);
        FPrevious(m);
    };
}

MessageLog::~MessageLog() { FControl.WindowProc = FPrevious; }

bool MessageLog::Saw(UINT msg) const { return CountOf(msg) > 0; }

int MessageLog::CountOf(UINT msg) const {
    return static_cast<int>(std::count_if(FMessages.begin(), FMessages.end(), [msg](const TMessage& m) { return m.Msg == msg; }));
}

TMessage MessageLog::Last(UINT msg) const {
    for (auto it = FMessages.rbegin(); it != FMessages.rend(); ++it)
        if (it->Msg == msg) return *it;
    return TMessage{};
}

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::lstrcmpiW(ClassNameOf(child).c_str(), className) == 0) return child;
    return nullptr;
}

TRect ToRect(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

bool InsideRect(const TRect& inner, const TRect& outer) {
    return !inner.IsEmpty() && inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

std::unique_ptr<TBitmap> CaptureWindow(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(r.right - r.left, r.bottom - r.top);
    TWindowDC screen(nullptr);
    TMemoryDC memory(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bitmap->Width();
    info.bmiHeader.biHeight = -bitmap->Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TBitmapHandle dib(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || !bits) throw EOutOfResources("Cannot create a capture bitmap");
    HGDIOBJ old = ::SelectObject(memory.Get(), dib.Get());
    ::BitBlt(memory.Get(), 0, 0, bitmap->Width(), bitmap->Height(), screen.Get(), r.left, r.top, SRCCOPY);
    ::SelectObject(memory.Get(), old);
    ::GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < bitmap->Height(); ++y)
        std::copy_n(source + static_cast<std::size_t>(y) * bitmap->Width(), bitmap->Width(), bitmap->ScanLine(y));
    return bitmap;
}

}  // namespace comtest
