/*
 * Converts between TDateTime values and SYSTEMTIME by way of FILETIME ticks, and runs a date-time
 * picker control on top of that. While no window exists the value lives in FDateTime. While the
 * window exists DateTime reads it from the control, and SendDateTime pushes FDateTime to it.
 * DestroyWnd saves the control's value before the window goes and CreateWindowDone sends it again,
 * so the value survives the recreation that Kind, DateMode and DateFormat cause. User edits arrive
 * as CN_NOTIFY, refresh FDateTime and raise OnChange.
 */
#include "platform/ui/DateTimePicker.h"

#include <cmath>
#include <cstdint>

namespace {

// FILETIME counts 100 ns steps from 1 January 1601, 109205 days before 30 December 1899.
constexpr double TicksPerDay = 864000000000.0;
constexpr double DaysFrom1601To1899 = 109205.0;

}  // namespace

TDateTime SystemTimeToDateTime(const SYSTEMTIME& time) {
    FILETIME file{};
    // Fields the system rejects give 0, which is 30 December 1899.
    if (!::SystemTimeToFileTime(&time, &file)) return 0;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    // Example: 1 January 1601 gives 0 ticks and so -109205; 30 December 1899 gives 0.
    return static_cast<double>(ticks) / TicksPerDay - DaysFrom1601To1899;
}

SYSTEMTIME DateTimeToSystemTime(TDateTime value) {
    // Rounded to the millisecond so that values built from whole fields come back exact.
    const double ms = std::round((value + DaysFrom1601To1899) * 86400000.0);
    // Each millisecond is 10000 FILETIME ticks of 100 ns.
    const std::uint64_t ticks = static_cast<std::uint64_t>(ms) * 10000u;
    FILETIME file{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME time{};
    ::FileTimeToSystemTime(&file, &time);
    return time;
}

TDateTime EncodeDate(int year, int month, int day) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    return SystemTimeToDateTime(time);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    // Example: EncodeTime(18, 0, 0, 0) is 64800000 ms of 86400000, which is 0.75.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
}

TDateTime Now() {
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    return SystemTimeToDateTime(time);
}

// A new picker starts at the current local date and time, with the control's default size of 186
// by 21.
TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), FDateTime(Now()) {
    FTabStop = true;
    SetBounds(0, 0, 186, 21);
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Color", "ParentColor", "Font", "ParentFont",
                                     "Hint", "ShowHint", "TabStop", "TabOrder", "OnEnter", "OnExit",
                                     "OnKeyDown", "OnKeyUp", "OnKeyPress"});
    TPublisher<TDateTimePicker>(list)
        .Property("BevelEdges", &TDateTimePicker::BevelEdges, &TDateTimePicker::SetBevelEdges)
        .Property("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat)
        .Property("DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode)
        .Property("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
        .Property("OnChange", &TDateTimePicker::OnChange, &TDateTimePicker::OnChange);
}

void TDateTimePicker::SetKind(TDateTimeKind value) {
    if (FKind == value) return;
    FKind = value;
    StyleChanged();
}

void TDateTimePicker::SetDateMode(TDTDateMode value) {
    if (FDateMode == value) return;
    FDateMode = value;
    StyleChanged();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat value) {
    if (FDateFormat == value) return;
    FDateFormat = value;
    StyleChanged();
}

void TDateTimePicker::StyleChanged() {
    if (FHandle) RecreateWnd();
}

TDateTime TDateTimePicker::DateTime() const {
    if (!FHandle) return FDateTime;
    SYSTEMTIME time{};
    // When the control does not report a valid time, the cached FDateTime is returned instead.
    if (::SendMessageW(FHandle, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID) return FDateTime;
    return SystemTimeToDateTime(time);
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    FDateTime = value;
    SendDateTime();
}

// Example: for 45000.75, Date is 45000 and Time is 0.75.
TDateTime TDateTimePicker::Date() const { return std::floor(DateTime()); }

// SetDate(45100.2) with a time of 0.75 stores 45100.75.
void TDateTimePicker::SetDate(TDateTime value) { SetDateTime(std::floor(value) + Time()); }

TDateTime TDateTimePicker::Time() const {
    const TDateTime value = DateTime();
    return value - std::floor(value);
}

void TDateTimePicker::SetTime(TDateTime value) { SetDateTime(Date() + (value - std::floor(value))); }

void TDateTimePicker::SendDateTime() {
    // Without a window the value stays in FDateTime, and CreateWindowDone sends it.
    if (!FHandle) return;
    SYSTEMTIME time = DateTimeToSystemTime(FDateTime);
    ::SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void TDateTimePicker::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_DATE_CLASSES);
    CreateSubClass(params, DATETIMEPICK_CLASSW);
    // A time picker ignores DateFormat; only date pickers choose between the long and short
    // formats.
    if (FKind == dtkTime) params.Style |= DTS_TIMEFORMAT;
    else params.Style |= FDateFormat == dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT;
    if (FDateMode == dmUpDown) params.Style |= DTS_UPDOWN;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDateTimePicker::CreateWindowDone() {
    inherited::CreateWindowDone();
    SendDateTime();
}

void TDateTimePicker::DestroyWnd() {
    // The control's current value is saved before the window is destroyed, so a recreated window
    // shows it again.
    if (FHandle) FDateTime = DateTime();
    inherited::DestroyWnd();
}

void TDateTimePicker::Change() {
    if (OnChange) OnChange(this);
}

void TDateTimePicker::Dispatch(TMessage& message) {
    if (message.Msg == CN_NOTIFY) {
        CNNotify(message);
        return;
    }
    inherited::Dispatch(message);
}

void TDateTimePicker::CNNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    message.Result = 0;
    // Other notifications are answered with 0 and change nothing.
    if (header->code != static_cast<UINT>(DTN_DATETIMECHANGE)) return;
    FDateTime = DateTime();
    Change();
}
