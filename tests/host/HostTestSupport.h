// Shared pieces of the host tests: the application's message loop step by step, real key
// presses, the sample skins, and a velhost.exe started as a separate process whose windows are
// found and read from outside.
#pragma once

// The component layer first: <windows.h> renames RegisterClass.
#include "platform/rtl/Component.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/os/WinApi.h"
#include "tests/ui/support/AppProcessing.h"

namespace hosttest {

// A sample skin of the tree ("light", "dark", "locked"), as this program opens it.
std::string SampleSkin(const std::string& name);
inline const std::string LockedPassword = VELSKIN_LOCKED_SKIN_PASSWORD;

using uitest::ProcessFor;
using uitest::ProcessUntil;
// A real key press and release.
void PressKey(WORD virtualKey);

// --- windows seen from outside ------------------------------------------------------------------

std::wstring ClassNameOf(HWND window);
// The caption as the system keeps it (no message is sent).
std::wstring CaptionOf(HWND window);
// The text of a control of another process (WM_GETTEXT, which the system carries across).
std::wstring ControlText(HWND window);
// Top-level windows of a process, of a class (all classes with null), shown or not.
std::vector<HWND> ProcessWindows(DWORD processId, const wchar_t* className);
// Child windows (any depth) of a class, with a given text when text is not null.
std::vector<HWND> ChildWindows(HWND parent, const wchar_t* className, const wchar_t* text = nullptr);
// The message text of a message box: its static control that is not the icon.
std::wstring MessageBoxText(HWND box);
// Answers a message box with its OK button.
void PressOk(HWND box);

// velhost.exe started with arguments; ended (closed, or killed when it does not close) when this
// goes away.
class HostProcess {
public:
    explicit HostProcess(const std::vector<std::string>& args = {});
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    DWORD Id() const { return FInfo.dwProcessId; }
    bool Running() const;
    // The first shown window of the class, waiting for it; null when none came.
    HWND WaitForWindow(const wchar_t* className, int timeoutMilliseconds = 20000) const;
    HWND WaitForDialog(int timeoutMilliseconds = 20000) const { return WaitForWindow(L"THostDialog", timeoutMilliseconds); }
    HWND WaitForMessageBox(int timeoutMilliseconds = 20000) const { return WaitForWindow(L"#32770", timeoutMilliseconds); }
    // Shown top-level windows of the class.
    std::vector<HWND> ShownWindows(const wchar_t* className) const;
    bool WaitForExit(int timeoutMilliseconds = 15000) const;
    // Valid after the process ended.
    DWORD ExitCode() const;

private:
    PROCESS_INFORMATION FInfo{};
};

}  // namespace hosttest
