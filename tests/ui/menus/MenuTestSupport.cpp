/*
 * Supports the menu tests: ReadEntry reads one native entry by position, with its text, flags, id,
 * sub-menu and item data. TMenuTestWindow registers a class once, creates a shown, unactivated
 * popup window and swaps in WindowProc, which finds the object through GWLP_USERDATA. WindowProc
 * routes measuring, drawing, commands and pop-up notices to the menu code, and counts the answered
 * measure and draw requests. TMenuTimer keeps its callback and tick count in function statics
 * because the system timer callback has no context. Only one timer's callback is live at a time,
 * and after SafetyTicks it ends any open menu.
 */
#include "tests/ui/menus/MenuTestSupport.h"

#include <stdexcept>

namespace menutest {

TEntry ReadEntry(HMENU menu, int position) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = text;
    // One less than the buffer size, leaving room for the terminating null.
    info.cch = 255;
    // TRUE means the index is a position, not a command id; a missing entry throws rather than
    // returning empty data.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        throw std::runtime_error("no menu entry at position " + std::to_string(position));
    return TEntry{text, info.fType, info.fState, info.wID, info.hSubMenu, info.dwItemData};
}

namespace {
constexpr wchar_t WindowClassName[] = L"VelskinMenuTestWindow";

void RegisterWindowClass() {
    // Set only after a successful registration, so a failed attempt is retried by the next window.
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The class procedure is the default one; each window is subclassed to WindowProc after
    // creation.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // System colour brushes are given as colour index + 1.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = WindowClassName;
    if (!RegisterClassExW(&wc)) throw std::runtime_error("cannot register the test window class");
    registered = true;
}

// Shared by every TMenuTimer: constructing a second one replaces the first one's callback and
// resets the count.
std::function<void()>& TimerTick() {
    static std::function<void()> tick;
    return tick;
}
int& TimerTicks() {
    static int ticks = 0;
    return ticks;
}
// At 20 ms per tick, 400 ticks is about eight seconds.
constexpr int SafetyTicks = 400;
}  // namespace

TMenuTestWindow::TMenuTestWindow() {
    RegisterWindowClass();
    // A bordered popup window: the system leaves it unmanaged on the virtual display, so showing
    // and destroying it costs no waiting for a window manager; it has a menu bar all the same.
    FHandle = CreateWindowExW(0, WindowClassName, L"menus", WS_POPUP | WS_BORDER, 40, 40, 420, 260,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!FHandle) throw std::runtime_error("cannot create the test window");
    // The object pointer is stored before WindowProc is installed, because WindowProc reads it on
    // every message.
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    // Not activated either: giving up the activation costs seconds when the window goes.
    ShowWindow(FHandle, SW_SHOWNOACTIVATE);
    UpdateWindow(FHandle);
}

TMenuTestWindow::~TMenuTestWindow() {
    // The default procedure goes back first, so no message during destruction reaches WindowProc
    // for a dying object. The menu is detached so DestroyWindow does not destroy the menu the test
    // still owns.
    SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    SetMenu(FHandle, nullptr);
    DestroyWindow(FHandle);
}

LRESULT CALLBACK TMenuTestWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TMenuTestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    try {
        switch (msg) {
            case WM_MEASUREITEM: {
                auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                if (MenuMeasureItem(window, measure)) {
                    ++self->MeasureCount;
                    // Records the height of the latest answered measure request.
                    self->LastMeasuredHeight = measure.itemHeight;
                    return TRUE;
                }
                break;
            }
            case WM_DRAWITEM:
                if (MenuDrawItem(window, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) {
                    ++self->DrawCount;
                    return TRUE;
                }
                break;
            case WM_COMMAND:
                // A zero notification code and no control handle mark a command chosen from a
                // menu.
                if (HIWORD(wParam) == 0 && lParam == 0 && self->Menu &&
                    self->Menu->DispatchCommand(LOWORD(wParam)))
                    return 0;
                break;
            case WM_INITMENUPOPUP:
                // Answered with 0 whether or not a menu is attached.
                if (self->Menu) self->Menu->DispatchPopup(reinterpret_cast<HMENU>(wParam));
                return 0;
            default:
                break;
        }
    } catch (...) {
        HandleCallbackException();
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

TMenuTimer::TMenuTimer(std::function<void()> tick) {
    TimerTick() = std::move(tick);
    TimerTicks() = 0;
    // A thread timer with no window: its callback runs whenever the thread dispatches WM_TIMER,
    // including inside a menu's modal loop.
    FTimer = SetTimer(nullptr, 0, 20, &TimerProc);
    if (!FTimer) throw std::runtime_error("cannot start a timer");
}

TMenuTimer::~TMenuTimer() {
    KillTimer(nullptr, FTimer);
    TimerTick() = nullptr;
}

void CALLBACK TMenuTimer::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    // Once past the limit, each tick ends any open menu and the test callback is no longer called.
    if (++TimerTicks() > SafetyTicks) {
        EndMenu();
        return;
    }
    if (TimerTick()) TimerTick()();
}

void PostKey(HWND window, WPARAM virtualKey, wchar_t character) {
    // An lParam of 1 is a repeat count of 1.
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    if (character) PostMessageW(window, WM_CHAR, character, 1);
    // The high bits mark a key that was down and is now released, with a repeat count of 1.
    PostMessageW(window, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

}  // namespace menutest
