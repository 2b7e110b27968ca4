// Window discovery through the CBT hook (see DiscoveryHook.h).
#include "engine/VELSkinEngine.h"  // first: the colour helpers must precede <windows.h>

#include <string>

#include "engine/DiscoveryHook.h"
#include "engine/ProcessLists.h"
#include "engine/SkinMessages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace {

// Size-grip scroll bars (SBS_SIZEGRIP) would draw the system's grip over the skinned frame.
constexpr DWORD SizeGripStyle = 0x10;

// The window's class name, at most 100 characters.
std::string WindowClassName(HWND window) {
    // GetClassNameW cuts the name to fit the 101-character buffer and ends it with a null, so at
    // most 100 characters come back; a failed call returns 0 and gives an empty string.
    wchar_t buffer[101];
    int length = GetClassNameW(window, buffer, 101);
    return length > 0 ? Utf8Encode(std::wstring_view(buffer, static_cast<std::size_t>(length))) : std::string();
}

// Refuses creation only when all of these hold: the class is a scroll bar (compared in upper
// case), the style has the size-grip bit, and the hook's engine is skinning.
bool RefusesCreation(HWND window, const CBT_CREATEWNDW& creation) {
    if (UpperCase(WindowClassName(window)) != "SCROLLBAR") return false;
    const CREATESTRUCTW* params = creation.lpcs;
    if (!params || !(static_cast<DWORD>(params->style) & SizeGripStyle)) return false;
    if (!HookEngine || !HookEngine->SkinningActive()) return false;
    // A grip created with WS_EX_NOPARENTNOTIFY alone is someone's own, deliberate one.
    return params->dwExStyle != WS_EX_NOPARENTNOTIFY;
}

// A nested system dialog is skinned only inside a file dialog.
bool IsEligibleDialog(HWND window, const std::string& className) {
    // Windows of other classes, top-level dialogs and dialogs whose parent is not a dialog always
    // pass; only a dialog nested in a dialog has to ask its parent.
    if (className != "#32770") return true;
    HWND parent = GetParent(window);
    if (!parent || !IsWindow(parent) || WindowClassName(parent) != "#32770") return true;
    return SendMessageW(parent, SKM_ISFILEDIALOG, 0, 0) != 0;
}

void RegisterOnActivation(TvelSkinEngine& engine, HWND window) {
    std::string className = WindowClassName(window);
    if (className == "TTabDockHost" || className == "TConjoinDockHost") {
        if (!IsWindowSkinned(window)) engine.AddWindow(window, true);
    } else if (className == "TMessageForm" || className == "#32770") {
        // The skip handle is cleared on every message-form or dialog activation, before any check,
        // so it suppresses at most the next such activation.
        HWND skip = SkipDialogHandle;
        SkipDialogHandle = nullptr;
        if (IsEligibleDialog(window, className) && window != skip && engine.SkinDialogs() && !IsWindowSkinned(window))
            engine.AddWindow(window, true);
    } else if (AutoSkinClasses().IndexOf(className) >= 0 && !IsWindowSkinned(window)) {
        engine.AddWindowHandle(window);
    }
}

}  // namespace

LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam) {
    try {
        // All other hook codes, and every code while skinning is off, go straight down the chain.
        if ((code == HCBT_CREATEWND || code == HCBT_ACTIVATE) && HookEngine && HookEngine->SkinningActive()) {
            HWND window = reinterpret_cast<HWND>(wParam);
            if (code == HCBT_CREATEWND) {
                // Returning nonzero for HCBT_CREATEWND makes the system fail the window's
                // creation; the next hook is not called in that case.
                if (RefusesCreation(window, *reinterpret_cast<const CBT_CREATEWNDW*>(lParam))) return 1;
            } else {
                RegisterOnActivation(*HookEngine, window);
            }
        }
    } catch (...) {
        // No exception may leave the hook procedure, so it is handled here and the chain
        // continues.
        HandleCallbackException();
    }
    return CallNextHookEx(HookHandle, code, wParam, lParam);
}

void InstallDiscoveryHook(TvelSkinEngine* engine) {
    // A second install is ignored, so the first engine stays HookEngine.
    if (HookHandle) return;
    HHOOK hook = SetWindowsHookExW(WH_CBT, CbtHookProc, nullptr, GetCurrentThreadId());
    // Raises before the globals are written, so a failed install leaves them unchanged.
    if (!hook) throw Exception("Cannot install the window discovery hook");
    HookHandle = hook;
    HookEngine = engine;
}

void RemoveDiscoveryHook() {
    if (HookHandle) UnhookWindowsHookEx(HookHandle);
    HookHandle = nullptr;
    HookEngine = nullptr;
}
