// Shared pieces of the standard-control tests: a shown form on the virtual display, the
// application's own message loop (so keys pass the framework's key preprocessing), real input and
// screen captures.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Forms.h"
#include "tests/ui/support/AppProcessing.h"
#include "tests/ui/support/ScreenCapture.h"

namespace stdtest {

// A form at a fixed place of the screen, shown, with the standard control classes registered.
// Controls a test makes must be owned by the form: they go when the test ends.
class ShownFormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits until everything queued is handled and painted.
    void Settle();

    TForm* form() const;
};

using uitest::ProcessFor;
using uitest::ProcessUntil;

// Real keyboard input: a key press and release, optionally with Alt held.
void PressKey(WORD virtualKey, bool withAlt = false);
// Real mouse input: a left click at a screen point.
void ClickAt(int screenX, int screenY);

using uitest::CaptureScreen;
// The screen rectangle of a control's client area.
TRect ScreenRectOf(const TControl& control);
// The bounding box of the pixels of exactly that colour (0x00BBGGRR), empty when there are none.
TRect BoundsOfColor(const TBitmap& bitmap, TColor color);
bool ContainsColor(const TBitmap& bitmap, TColor color);

}  // namespace stdtest
