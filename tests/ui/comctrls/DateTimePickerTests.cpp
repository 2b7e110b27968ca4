// Date-time pickers: the kind and mode choose the native styles (and with them the native up-down
// child), the value reaches the native control whenever it is set, and user changes raise
// OnChange.
#include <cmath>

#include "platform/ui/DateTimePicker.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

using comtest::MessageLog;

// Adds nothing; the tests use the shared shown form and Add from the base fixture.
class DateTimePickerTest : public comtest::ShownFormTest {};

SYSTEMTIME NativeTime(TDateTimePicker* picker) {
    SYSTEMTIME time{};
    ::SendMessageW(picker->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return time;
}

TEST(DateTimeValues, EncodeAndConvert) {
    const struct {
        int Y, M, D;
        double Expected;
    } dates[] = {{1899, 12, 30, 0}, {1900, 1, 1, 2}, {2000, 1, 1, 36526}, {2024, 2, 29, 45351}};
    for (const auto& d : dates) EXPECT_DOUBLE_EQ(EncodeDate(d.Y, d.M, d.D), d.Expected) << d.Y;
    // Time is a fraction of a day: 12:00 is 12/24 = 0.5, 6:00 is 0.25.
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);

    const SYSTEMTIME t = DateTimeToSystemTime(EncodeDate(2031, 10, 5) + EncodeTime(23, 59, 58, 250));
    EXPECT_EQ(t.wYear, 2031);
    EXPECT_EQ(t.wMonth, 10);
    EXPECT_EQ(t.wDay, 5);
    EXPECT_EQ(t.wHour, 23);
    EXPECT_EQ(t.wMinute, 59);
    EXPECT_EQ(t.wSecond, 58);
    EXPECT_EQ(t.wMilliseconds, 250);
    // SYSTEMTIME numbers weekdays from Sunday as 0.
    EXPECT_EQ(t.wDayOfWeek, 0) << "a Sunday";
    EXPECT_DOUBLE_EQ(SystemTimeToDateTime(t), EncodeDate(2031, 10, 5) + EncodeTime(23, 59, 58, 250));
}

// Time and up-down modes have a native up-down child the skin engine looks for by class name.
TEST_F(DateTimePickerTest, KindAndModeChooseStylesAndTheUpDownChild) {
    const struct {
        TDateTimeKind Kind;
        TDTDateMode Mode;
        DWORD Styles;
        bool UpDownChild;
    } cases[] = {
        {dtkDate, dmComboBox, 0, false},
        {dtkDate, dmUpDown, DTS_UPDOWN, true},
        {dtkTime, dmComboBox, DTS_TIMEFORMAT, true},
        {dtkTime, dmUpDown, DTS_TIMEFORMAT | DTS_UPDOWN, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " mode " << c.Mode);
        // A fresh picker for each case, freed at the end of the loop, so the child search only
        // ever sees this case's window.
        auto* picker = Add<TDateTimePicker>(10, 10, 180, 24);
        picker->SetKind(c.Kind);
        picker->SetDateMode(c.Mode);
        const HWND h = picker->Handle();
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE));
        // Only the two bits under test are compared; other style bits are ignored.
        EXPECT_EQ(style & (DTS_UPDOWN | DTS_TIMEFORMAT), c.Styles & (DTS_UPDOWN | DTS_TIMEFORMAT));
        const HWND upDown = comtest::FindChildOfClass(h, L"msctls_updown32");
        EXPECT_EQ(upDown != nullptr, c.UpDownChild);
        if (upDown) {
            RECT child{}, client{};
            ::GetWindowRect(upDown, &child);
            ::GetWindowRect(h, &client);
            // Both rectangles are in screen coordinates; the up-down's left edge must lie past the
            // picker's horizontal middle.
            EXPECT_GT(child.left, (client.left + client.right) / 2) << "at the right end";
        }
        Free(picker);
    }
}

TEST_F(DateTimePickerTest, TheValueReachesTheNativeControlWheneverItIsSet) {
    auto* picker = New<TDateTimePicker>(form());
    // The value is set while the picker has no parent yet, so the read-back below shows it reached
    // the native window.
    picker->SetDateTime(EncodeDate(2020, 3, 1) + EncodeTime(8, 30, 0, 0));
    picker->SetBounds(10, 10, 180, 24);
    picker->SetParent(form());
    SYSTEMTIME t = NativeTime(picker);
    EXPECT_EQ(t.wYear, 2020);
    EXPECT_EQ(t.wMonth, 3);
    EXPECT_EQ(t.wDay, 1);

    // Installed after the native window exists, so the log only records what SetDate sends.
    MessageLog log(*picker);
    picker->SetDate(EncodeDate(2021, 12, 24));
    EXPECT_TRUE(log.Saw(DTM_SETSYSTEMTIME));
    t = NativeTime(picker);
    EXPECT_EQ(t.wYear, 2021);
    EXPECT_EQ(t.wDay, 24);
    EXPECT_EQ(t.wHour, 8) << "setting the date keeps the time";
    EXPECT_EQ(t.wMinute, 30);

    picker->SetTime(EncodeTime(17, 45, 0, 0));
    EXPECT_DOUBLE_EQ(picker->Date(), EncodeDate(2021, 12, 24));
    // EXPECT_NEAR because the time comes back through the native control; 1e-6 of a day is about
    // 0.086 seconds.
    EXPECT_NEAR(picker->Time(), EncodeTime(17, 45, 0, 0), 1e-6);

    // A new window (another kind) keeps the value.
    picker->SetKind(dtkTime);
    // Switching kind recreates the window, and the old value must be in the new one.
    t = NativeTime(picker);
    EXPECT_EQ(t.wYear, 2021);
    EXPECT_EQ(t.wHour, 17);
}

TEST_F(DateTimePickerTest, TheUsersStepsRaiseOnChange) {
    auto* picker = Add<TDateTimePicker>(10, 10, 180, 24);
    picker->SetDateMode(dmUpDown);
    picker->SetDate(EncodeDate(2022, 5, 10));
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };
    // Settling first makes sure the picker is painted and the form has the foreground before real
    // input arrives.
    Settle();
    // A click on the first field (the text starts at the left) selects it; Up steps it.
    comtest::ClickAt(*picker, 8, picker->ClientHeight() / 2);
    comtest::PressKey(VK_UP);
    // OnChange is raised from the message loop, so the test pumps until the handler has counted a
    // change.
    ASSERT_TRUE(comtest::ProcessUntil([&] { return changes > 0; }));
    EXPECT_NE(picker->Date(), EncodeDate(2022, 5, 10));
    // After a user change the wrapper's value must equal what the native control holds.
    EXPECT_DOUBLE_EQ(picker->DateTime(), SystemTimeToDateTime(NativeTime(picker)));
}

}  // namespace
