// Up-down controls: values and the associated control reach the native control, clicks come back
// as OnClick, and a derived up-down lives inside another control aligned to its right.
#include <string>
#include <vector>

#include "platform/ui/DateTimePicker.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;

class UpDownTest : public comtest::ShownFormTest {};

TEST_F(UpDownTest, RangeAndPositionReachTheNativeControl) {
    auto* upDown = New<TUpDown>(form());
    upDown->SetMin(-5);
    upDown->SetMax(5);
    upDown->SetPosition(9);  // clamped
    upDown->SetBounds(10, 10, 16, 24);
    // Min, Max and Position are stored first and reach the native control only when SetParent
    // creates the window.
    upDown->SetParent(form());
    const HWND h = upDown->Handle();
    int low = 0, high = 0;
    ::SendMessageW(h, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 5);
    // 9 was clamped to Max, 5.
    EXPECT_EQ(::SendMessageW(h, UDM_GETPOS32, 0, 0), 5);

    // The log is attached after the window exists, so it sees only the message this SetPosition
    // sends.
    MessageLog log(*upDown);
    upDown->SetPosition(-2);
    EXPECT_EQ(log.Last(UDM_SETPOS32).LParam, -2);
    EXPECT_EQ(upDown->Position(), -2);
}

TEST_F(UpDownTest, TheAssociateShowsThePositionUntilItGoes) {
    auto* edit = Add<TEdit>(10, 10, 80, 21);
    auto* upDown = Add<TUpDown>(90, 10, 16, 21);
    upDown->SetPosition(42);
    // The associate is set after the position, and the edit must still show the current value at
    // once.
    upDown->SetAssociate(edit);
    const HWND h = upDown->Handle();
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(h, UDM_GETBUDDY, 0, 0)), edit->Handle());
    EXPECT_EQ(edit->Text(), "42");
    upDown->SetPosition(43);
    EXPECT_EQ(edit->Text(), "43");

    // Freeing the edit clears Associate and the native buddy, so the up-down keeps no reference to
    // the destroyed edit.
    Free(edit);
    EXPECT_EQ(upDown->Associate(), nullptr);
    EXPECT_EQ(::SendMessageW(h, UDM_GETBUDDY, 0, 0), 0);
}

TEST_F(UpDownTest, ClicksStepThePositionAndReportTheButton) {
    auto* upDown = Add<TUpDown>(10, 10, 20, 40);
    upDown->SetPosition(10);
    // Starting at 10 with an increment of 5, the clicks below give next 15, then prev 10 and prev
    // 5; OnClick sees the position after the step.
    upDown->SetIncrement(5);
    std::vector<std::string> clicks;
    bool allow = true;
    upDown->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
    upDown->OnClick = [&](TObject*, TUDBtnType button) {
        clicks.push_back((button == btNext ? "next " : "prev ") + std::to_string(upDown->Position()));
    };
    Settle();
    // In a control 40 pixels high, y = 8 falls on the upper arrow and y = 32 on the lower one.
    comtest::ClickAt(*upDown, 10, 8);   // upper arrow
    comtest::ClickAt(*upDown, 10, 32);  // lower arrow
    comtest::ClickAt(*upDown, 10, 32);
    EXPECT_EQ(clicks, (std::vector<std::string>{"next 15", "prev 10", "prev 5"}));

    // With OnChanging refusing, the click on the upper arrow must leave 5 in place.
    allow = false;
    comtest::ClickAt(*upDown, 10, 8);
    EXPECT_EQ(upDown->Position(), 5) << "OnChanging refused the step";
}

// The kind of up-down the skin engine puts into a date-time picker.
class TRecordingUpDown : public TCustomUpDown {
    VEL_CLASS(TRecordingUpDown, TCustomUpDown)
public:
    explicit TRecordingUpDown(TComponent* owner) : TCustomUpDown(owner) {}
    // Ids of every message that passed WndProc, in order.
    std::vector<UINT> Seen;

protected:
    // Records the id before the base class handles the message, so a message is listed even when
    // the base handling ends it.
    void WndProc(TMessage& message) override {
        Seen.push_back(message.Msg);
        inherited::WndProc(message);
    }
};

TEST_F(UpDownTest, ADerivedUpDownLivesAlignedInsideAPicker) {
    auto* picker = Add<TDateTimePicker>(10, 10, 180, 24);
    // The picker is both owner and parent, so the up-down lives inside the picker's window.
    auto* upDown = New<TRecordingUpDown>(picker);
    upDown->SetBounds(0, 0, 16, 16);
    upDown->SetAlign(alRight);
    upDown->SetParent(picker);
    EXPECT_EQ(::GetParent(upDown->Handle()), picker->Handle());
    // The window class carries the derived type's name, so the derived up-down registers a class
    // of its own.
    EXPECT_STREQ(comtest::ClassNameOf(upDown->Handle()).c_str(), L"TRecordingUpDown");
    const TRect client = picker->ClientRect();
    // alRight keeps the width of 16 and stretches the up-down over the picker's full client height
    // at its right edge.
    EXPECT_EQ(upDown->BoundsRect(), (TRect{client.Right - 16, 0, client.Right, client.Bottom}));

    upDown->SetPosition(2);
    EXPECT_NE(std::find(upDown->Seen.begin(), upDown->Seen.end(), static_cast<UINT>(UDM_SETPOS32)), upDown->Seen.end());
    Settle();
    // Cleared after Settle so that the list holds only what the click brings.
    upDown->Seen.clear();
    comtest::ClickAt(*upDown, 8, 3);
    EXPECT_NE(std::find(upDown->Seen.begin(), upDown->Seen.end(), static_cast<UINT>(WM_LBUTTONDOWN)), upDown->Seen.end());
    // 3 is one step of the default increment up from 2.
    EXPECT_EQ(upDown->Position(), 3);
}

}  // namespace
