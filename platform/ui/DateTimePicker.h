// TDateTimePicker: the native SysDateTimePick32 superclassed as "TDateTimePicker". Kind chooses a
// date or a time field (DTS_TIMEFORMAT), DateMode a drop-down calendar or an up-down button
// (DTS_UPDOWN); in time and up-down modes the native control makes its own "msctls_updown32"
// child. The value is a TDateTime; changes through the framework are DTM_SETSYSTEMTIME messages to
// the control's own window, changes by the user arrive as DTN_DATETIMECHANGE and raise OnChange.
#pragma once

#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"

// Days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime SystemTimeToDateTime(const SYSTEMTIME& time);
SYSTEMTIME DateTimeToSystemTime(TDateTime value);
// The local date and time now.
TDateTime Now();

enum TDateTimeKind { dtkDate, dtkTime };
VEL_ENUM_INFO(TDateTimeKind, dtkDate, dtkTime)

enum TDTDateMode { dmComboBox, dmUpDown };
VEL_ENUM_INFO(TDTDateMode, dmComboBox, dmUpDown)

enum TDTDateFormat { dfShort, dfLong };
VEL_ENUM_INFO(TDTDateFormat, dfShort, dfLong)

class TDateTimePicker : public TWinControl {
    VEL_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* owner);
    ~TDateTimePicker() override;
    static void DeclareProperties(TPropertyList& list);

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat value);

    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);
    // The date part (whole days) and the time part (the fraction) of DateTime; setting one keeps
    // the other.
    TDateTime Date() const;
    void SetDate(TDateTime value);
    TDateTime Time() const;
    void SetTime(TDateTime value);

    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    virtual void Change();

private:
    void CNNotify(TMessage& message);
    void SendDateTime();
    void StyleChanged();

    TDateTimeKind FKind = dtkDate;
    TDTDateMode FDateMode = dmComboBox;
    TDTDateFormat FDateFormat = dfShort;
    TDateTime FDateTime;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
};
