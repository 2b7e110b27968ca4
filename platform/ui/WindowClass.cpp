// Framework window classes and the framework window procedure.
//
// A window class is registered under the framework class name the first time a window of that
// class is created; its procedure is FrameworkWindowProc. The window's first message binds it to
// the control being created (a window property names the control from then on), so even
// WM_NCCREATE and WM_CREATE reach the control's WindowProc. The procedure hands every message to
// WindowProc and answers Message.Result; exceptions stop at its entry.
#include <map>
#include <string>

#include "platform/ui/ControlsPrivate.h"

namespace {

const wchar_t ControlProperty[] = L"VelskinControl";

// The control whose window is being created by this thread (bound at the window's first message).
TWinControl* gCreatingControl = nullptr;

void Bind(HWND window, TWinControl* control) {
    ::SetPropW(window, ControlProperty, control);
}

}  // namespace

LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* control = static_cast<TWinControl*>(::GetPropW(window, ControlProperty));
    if (!control) {
        control = gCreatingControl;
        if (!control) return ::DefWindowProcW(window, msg, wParam, lParam);
        gCreatingControl = nullptr;
        control->FHandle = window;
        Bind(window, control);
    }
    TMessage message{msg, wParam, lParam, 0};
    try {
        if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) UpdateMouseControl();
        if (control->WindowProc)
            control->WindowProc(message);
        else
            control->WndProc(message);
        if (msg == WM_MOUSELEAVE || msg == WM_NCMOUSELEAVE) {
            controls_detail::MouseTrackingEnded(window);
            UpdateMouseControl();
        }
    } catch (...) {
        HandleCallbackException();
    }
    if (msg == WM_NCDESTROY) {
        ::RemovePropW(window, ControlProperty);
        if (control->FHandle == window) control->FHandle = nullptr;
    }
    return message.Result;
}

TWinControl* FindControl(HWND window) {
    if (!window) return nullptr;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId()) return nullptr;
    return static_cast<TWinControl*>(::GetPropW(window, ControlProperty));
}

namespace controls_detail {

LRESULT CALLBACK WindowProcOf(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return FrameworkWindowProc(window, msg, wParam, lParam);
}

UINT_PTR NextChildId() {
    static UINT_PTR next = 0;
    next = next % 0xFFFE + 1;  // 1..0xFFFF: ids travel in the low word of WM_COMMAND
    return next;
}

HWND CreateBoundWindow(TWinControl& control, const TCreateParams& params) {
    HINSTANCE instance = params.WindowClass.hInstance ? params.WindowClass.hInstance : ::GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    const bool registered = ::GetClassInfoExW(instance, params.WinClassName.c_str(), &known) != 0;
    if (registered && known.lpfnWndProc != &FrameworkWindowProc) {
        // Someone else's class of this name in our module: ours replaces it once no window uses it.
        ::UnregisterClassW(params.WinClassName.c_str(), instance);
    }
    if (!registered || known.lpfnWndProc != &FrameworkWindowProc) {
        WNDCLASSEXW wc = params.WindowClass;
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &FrameworkWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = params.WinClassName.c_str();
        wc.lpszMenuName = nullptr;
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        if (!::RegisterClassExW(&wc))
            throw EOutOfResources("Cannot register the window class " + Utf8Encode(params.WinClassName));
    }
    TWinControl* previous = gCreatingControl;
    gCreatingControl = &control;
    HWND window = ::CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                    params.Style, params.X, params.Y, params.Width, params.Height,
                                    params.WndParent, params.Menu, instance, params.Param);
    gCreatingControl = previous;
    return window;
}

}  // namespace controls_detail
