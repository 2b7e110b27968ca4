/*
 * Gives the host tests a global environment that initializes the application and registers the
 * host's window classes once per run, and helpers that find and read the windows of any process
 * from outside through the Win32 enumeration calls. HostProcess starts velhost.exe with each
 * argument quoted, keeps its process and thread handles, and polls the process's visible top-level
 * windows by class name to wait for the dialog or a message box. On destruction it answers open
 * message boxes with OK, posts WM_CLOSE to the host dialogs, waits up to ten seconds, and only
 * then terminates the process.
 */
#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/HostDialog.h"
#include "platform/rtl/Utf8.h"
#include "tests/support/TestSupport.h"

namespace hosttest {

namespace {

// The host's classes for the dialogs made in this process, and exceptions that reach a Win32
// callback as test failures instead of message boxes nobody would close.
class HostTestEnvironment : public testing::Environment {
public:
    // Runs once before the first test of the binary, so every test in the process finds the
    // application initialized and titled, the host classes registered and callback exceptions
    // turned into failures.
    void SetUp() override {
        Application->Initialize();
        Application->SetTitle(HostTitle);
        RegisterHostClasses();
        uitest::FailOnCallbackExceptions();
    }
};

// The call at static initialization hands the environment to gtest, which owns it from then on;
// the variable exists only so that the call is made.
[[maybe_unused]] testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new HostTestEnvironment);

// An argument without space, tab or double quote passes unchanged; any other, the empty one
// included, is wrapped in quotes with a backslash before each inner quote, e.g. a b"c becomes "a
// b\"c", and an empty argument becomes "" so it still counts as one argument.
std::wstring QuoteArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"') quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

// Polls every 20 ms; when time runs out, done is asked once more so a condition met during the
// last sleep still counts. The unsigned difference of tick counts stays right across the counter's
// wraparound.
bool WaitFor(const std::function<bool()>& done, int timeoutMilliseconds) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (static_cast<int>(::GetTickCount() - start) >= timeoutMilliseconds) return done();
        ::Sleep(20);
    }
    return true;
}

}  // namespace

// The VELSKIN_SAMPLE_SKINS environment variable, when set, replaces the directory built in at
// compile time; "dark" gives <dir>/dark.vsk in native form.
std::string SampleSkin(const std::string& name) {
    const char* dir = std::getenv("VELSKIN_SAMPLE_SKINS");
    return testsupport::NativePath(std::string(dir ? dir : VELSKIN_SAMPLE_SKINS_DIR) + "/" + name + ".vsk");
}

// Both events go in one SendInput call, key down first and key up second, each with the scan code
// mapped from the virtual key.
void PressKey(WORD virtualKey) {
    INPUT inputs[2]{};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = virtualKey;
        inputs[i].ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        inputs[i].ki.dwFlags = i == 0 ? 0 : KEYEVENTF_KEYUP;
    }
    ::SendInput(2, inputs, sizeof(INPUT));
}

// --- windows seen from outside ------------------------------------------------------------------

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

std::wstring CaptionOf(HWND window) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

// Unlike CaptionOf this sends WM_GETTEXT; with SMTO_ABORTIFHUNG and a five-second limit a hung
// window leaves the zeroed buffer, so the result is empty instead of the test blocking.
std::wstring ControlText(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

namespace {

// One filter for both enumerations, passed through the callback's LPARAM; a null class name or
// text matches every window, and Found keeps the matches in enumeration order.
struct WindowSearch {
    DWORD ProcessId;  // 0: any
    const wchar_t* ClassName;
    const wchar_t* Text;
    std::vector<HWND> Found;
};

// Always returns TRUE so the enumeration visits every window; a window is kept only when process,
// class and text all match.
BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
    auto& s = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if ((s.ProcessId == 0 || owner == s.ProcessId) && (!s.ClassName || ClassNameOf(window) == s.ClassName) &&
        (!s.Text || CaptionOf(window) == s.Text))
        s.Found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> ProcessWindows(DWORD processId, const wchar_t* className) {
    WindowSearch search{processId, className, nullptr, {}};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::vector<HWND> ChildWindows(HWND parent, const wchar_t* className, const wchar_t* text) {
    WindowSearch search{0, className, text, {}};
    ::EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Takes the first Static child whose style type is not SS_ICON, skipping the icon control; empty
// when there is none.
std::wstring MessageBoxText(HWND box) {
    for (HWND child : ChildWindows(box, L"Static")) {
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) != SS_ICON) return CaptionOf(child);
    }
    return {};
}

// The command is posted, not sent, so the caller does not wait while the box closes; the first
// Button child stands as the clicking control. A box without buttons is left as it is.
void PressOk(HWND box) {
    const std::vector<HWND> buttons = ChildWindows(box, L"Button");
    if (buttons.empty()) return;
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(buttons.front()));
}

// --- the host as a process ------------------------------------------------------------------------

HostProcess::HostProcess(const std::vector<std::string>& args) {
    // The quoted executable is the first token of the command line, so the host sees it as its own
    // program name before the given arguments.
    const std::wstring exe = Utf8Decode(testsupport::NativePath(VELHOST_EXE));
    std::wstring commandLine = QuoteArgument(exe);
    for (const std::string& arg : args) commandLine += L" " + QuoteArgument(Utf8Decode(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // On failure FInfo is reset, so the destructor, Running, WaitForExit and ExitCode see a null
    // process handle.
    if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &FInfo)) {
        ADD_FAILURE() << "velhost.exe did not start, error " << ::GetLastError();
        FInfo = {};
    }
}

HostProcess::~HostProcess() {
    if (!FInfo.hProcess) return;
    // Only a process still running is asked to close; one that already ended just has its handles
    // closed.
    if (Running()) {
        // Closing its windows ends the host; message boxes first, so that the dialog can close.
        for (HWND box : ShownWindows(L"#32770")) PressOk(box);
        for (HWND dialog : ProcessWindows(Id(), L"THostDialog")) ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        // When the host does not end within ten seconds it is killed with exit code 99, and the
        // second wait lets termination finish before the handles are closed.
        if (!WaitForExit(10000)) {
            ::TerminateProcess(FInfo.hProcess, 99);
            ::WaitForSingleObject(FInfo.hProcess, 10000);
        }
    }
    ::CloseHandle(FInfo.hThread);
    ::CloseHandle(FInfo.hProcess);
}

bool HostProcess::Running() const {
    // A zero-time wait that times out means the process object is not signalled, that is, still
    // running.
    return FInfo.hProcess && ::WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<HWND> HostProcess::ShownWindows(const wchar_t* className) const {
    std::vector<HWND> shown;
    for (HWND window : ProcessWindows(Id(), className))
        if (::IsWindowVisible(window)) shown.push_back(window);
    return shown;
}

// The condition also holds once the process has ended, so a host that exits early stops the wait
// at once with null instead of after the whole timeout.
HWND HostProcess::WaitForWindow(const wchar_t* className, int timeoutMilliseconds) const {
    HWND found = nullptr;
    WaitFor(
        [&] {
            const std::vector<HWND> shown = ShownWindows(className);
            found = shown.empty() ? nullptr : shown.front();
            return found != nullptr || !Running();
        },
        timeoutMilliseconds);
    return found;
}

bool HostProcess::WaitForExit(int timeoutMilliseconds) const {
    return FInfo.hProcess && ::WaitForSingleObject(FInfo.hProcess, static_cast<DWORD>(timeoutMilliseconds)) == WAIT_OBJECT_0;
}

DWORD HostProcess::ExitCode() const {
    // Without a process handle the result stays STILL_ACTIVE, the same value GetExitCodeProcess
    // gives while the process runs.
    DWORD code = STILL_ACTIVE;
    if (FInfo.hProcess) ::GetExitCodeProcess(FInfo.hProcess, &code);
    return code;
}

}  // namespace hosttest
