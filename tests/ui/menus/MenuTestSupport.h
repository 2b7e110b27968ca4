// Helpers of the menu tests: reading native menu entries back, a visible top-level window that
// routes menu messages the way a form does, and a thread timer that acts while a modal menu runs.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Menus.h"

namespace menutest {

// One entry of a native menu, as the system reports it.
struct TEntry {
    std::wstring Text;
    UINT Type = 0;
    UINT State = 0;
    UINT Id = 0;
    HMENU SubMenu = nullptr;
    ULONG_PTR Data = 0;
};
TEntry ReadEntry(HMENU menu, int position);

// A shown top-level window with a menu bar: WM_MEASUREITEM/WM_DRAWITEM go to MenuMeasureItem /
// MenuDrawItem, WM_COMMAND to Menu->DispatchCommand and WM_INITMENUPOPUP to Menu->DispatchPopup,
// as the form does for its main menu. Takes the menu off before the window goes.
class TMenuTestWindow {
public:
    TMenuTestWindow();
    ~TMenuTestWindow();
    TMenuTestWindow(const TMenuTestWindow&) = delete;
    TMenuTestWindow& operator=(const TMenuTestWindow&) = delete;

    HWND Handle() const { return FHandle; }
    TMainMenu* Menu = nullptr;
    int MeasureCount = 0;
    int DrawCount = 0;
    // Largest height measured for an item of the bar.
    UINT LastMeasuredHeight = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND FHandle = nullptr;
};

// Calls tick on every timer message of this thread (the menu's modal loop dispatches them) until
// the timer goes. As a safety net it ends any menu after many ticks, so a failing test cannot hang.
class TMenuTimer {
public:
    explicit TMenuTimer(std::function<void()> tick);
    ~TMenuTimer();
    TMenuTimer(const TMenuTimer&) = delete;
    TMenuTimer& operator=(const TMenuTimer&) = delete;

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR FTimer = 0;
};

// Posts a key press (WM_KEYDOWN, and WM_CHAR for a character) to the thread's queue.
void PostKey(HWND window, WPARAM virtualKey, wchar_t character = 0);

}  // namespace menutest
