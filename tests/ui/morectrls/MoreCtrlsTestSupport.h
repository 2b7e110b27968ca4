// Shared pieces of the tests of the remaining standard controls: a shown form on the virtual
// display, a recorder of what passes a control's WindowProc, real mouse input and screen reads.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "tests/ui/support/AppProcessing.h"

namespace moretest {

// A form at a fixed place of the screen, shown, with a fresh page filling it for each test:
// form() answers the page, so every test starts with an empty container. The form itself lives
// as long as the test program (closing a shown top-level window costs Wine a wait of seconds
// on a display without a window manager).
class ShownFormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Lets everything queued be handled and painted.
    void Settle();
    // The test's container (a page on the shared form) and the form itself.
    TWinControl* form() const { return FPage; }
    TForm* realForm() const;

private:
    TWinControl* FPage = nullptr;
};

// Records every message that passes a control's WindowProc (then hands it on), and puts the old
// WindowProc back when it goes.
class MessageSpy {
public:
    explicit MessageSpy(TControl& control);
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    // Also called for each message after it was handled.
    std::function<void(const TMessage&)> OnMessage;
    const std::vector<TMessage>& Messages() const { return FMessages; }
    int Count(UINT msg) const;
    void Clear() { FMessages.clear(); }

private:
    TControl& FControl;
    TWndMethod FSaved;
    std::vector<TMessage> FMessages;
};

using uitest::ProcessFor;
using uitest::ProcessUntil;

// Real mouse input at screen points (queued as one sequence: the system delivers it while the
// test keeps the message loop running).
void MouseDownAt(int screenX, int screenY);
void MouseUpAt(int screenX, int screenY);
void ClickAt(int screenX, int screenY);
void DoubleClickAt(int screenX, int screenY);
// Press at from, move in steps to to, release there.
void DragFromTo(TPoint from, TPoint to, int steps = 4);

// Real keyboard input: a key press and release.
void PressKey(WORD virtualKey);

// The screen point of a client point of a control.
TPoint ScreenPoint(const TControl& control, int x, int y);
// The colour shown at a client point of a control.
TColor ShownColor(const TControl& control, int x, int y);

}  // namespace moretest
