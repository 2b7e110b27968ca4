// Shared pieces of the comctl32 control tests: a shown form on the virtual display, the
// application's message loop, real mouse input, message logs on a control's WindowProc, native
// child look-ups and screen captures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Forms.h"
#include "tests/ui/support/AppProcessing.h"

namespace comtest {

// A form at a fixed place of the screen, shown, shared by the tests of a suite (a top-level
// window takes Wine two seconds to go away on a display without a window manager); the controls
// a test makes are owned by the form and freed after the test.
class ShownFormTest : public testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    // Waits until everything queued is handled and painted.
    void Settle();
    static TForm* form() { return FForm.get(); }

    // A control of class T owned by the form and placed on parent (the form by default).
    template <class T>
    static T* Add(int left, int top, int width, int height, TWinControl* parent = nullptr) {
        T* control = New<T>(FForm.get());
        control->SetBounds(left, top, width, height);
        control->SetParent(parent ? parent : FForm.get());
        return control;
    }

private:
    static TOwned<TForm> FForm;
};

using uitest::ProcessFor;
using uitest::ProcessUntil;

// Real mouse input: a left click at a point of a control's client area.
void ClickAt(TWinControl& control, int clientX, int clientY);

// Real keyboard input: a press and release of a key, to the window that has the focus.
void PressKey(WORD virtualKey);

// Records the message numbers passing a control's WindowProc while it lives, then puts the
// previous WindowProc back.
class MessageLog {
public:
    explicit MessageLog(TControl& control);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    bool Saw(UINT msg) const;
    int CountOf(UINT msg) const;
    // The last message of that number (Msg 0 when none came).
    TMessage Last(UINT msg) const;
    void Clear() { FMessages.clear(); }

private:
    TControl& FControl;
    TWndMethod FPrevious;
    std::vector<TMessage> FMessages;
};

// The window class name of a window.
std::wstring ClassNameOf(HWND window);
// The first direct child window of that class (compared case-insensitively), or null.
HWND FindChildOfClass(HWND parent, const wchar_t* className);
// A native RECT as a TRect.
TRect ToRect(const RECT& r);
// Whether inner lies within outer (edges included) and is not empty.
bool InsideRect(const TRect& inner, const TRect& outer);

// What the screen shows over a window (its whole window rectangle), read back from the display.
std::unique_ptr<TBitmap> CaptureWindow(HWND window);

}  // namespace comtest
