// Shared pieces of the tool-bar tests: a shown form with a bar on it, buttons appended in order,
// real mouse input, screen read-back, and a timer that acts while a modal menu runs.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/ui/ToolBar.h"

namespace tbtest {

// A form at a fixed place of the screen with a tool bar (aligned to the top, captions shown).
class ToolBarTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a bar of class T on the form (ShowCaptions on), shown.
    template <class T = TToolBar>
    T* MakeBar() {
        T* bar = New<T>(FForm.get());
        bar->SetShowCaptions(true);
        bar->SetParent(FForm.get());
        return bar;
    }
    // A button without owner put at the end of the bar.
    static TToolButton* AddButton(TToolBar* bar, const std::string& caption, TToolButtonStyle style = tbsButton);
    // Lets queued messages through and has everything painted.
    void Settle();

    TForm* form() const { return FForm.get(); }
    TToolBar* bar = nullptr;

private:
    TOwned<TForm> FForm;
};

// The captions of the native buttons, in native order (TB_GETBUTTON + TB_GETBUTTONTEXTW).
std::vector<std::wstring> NativeCaptions(HWND bar);
// The native item rectangle of button index.
RECT NativeItemRect(HWND bar, int index);
// The centre of a button on the screen.
POINT ScreenCentre(const TToolButton& button);

// Real mouse input: the pointer to a screen point, then a left click there.
void ClickAt(POINT screen);
// Lets messages through for a while / until done() answers true (false when time ran out).
void Process(int milliseconds);
bool ProcessUntil(const std::function<bool()>& done, int timeoutMilliseconds = 3000);

// Number of pixels of a screen rectangle that differ from colour (0x00BBGGRR).
int PixelsDifferentFrom(const RECT& screenRect, COLORREF colour);

// Calls tick on every tick of a thread timer; the menu's modal loop dispatches them. After many
// ticks it ends any menu itself (and says so), so a failing test cannot hang.
class TMenuTimer {
public:
    explicit TMenuTimer(std::function<void()> tick);
    ~TMenuTimer();
    TMenuTimer(const TMenuTimer&) = delete;
    TMenuTimer& operator=(const TMenuTimer&) = delete;
    // True when the safety net had to end a menu.
    static bool SafetyNetUsed();

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR FTimer = 0;
};

}  // namespace tbtest
