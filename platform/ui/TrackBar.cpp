/*
 * Wraps the native trackbar control, keeping every value in a field so it survives window
 * recreation. Each setter stores its value and, if a window exists, sends the matching TBM_*
 * message. Orientation, tick placement, tick style and thumb visibility instead go through
 * StyleChanged and RecreateWnd, because CreateParams turns them into window styles.
 * CreateWindowDone replays range, frequency, steps, position, manual ticks and selection into each
 * new window, and DestroyWnd first reads the live position back. User moves come back as
 * CN_HSCROLL/CN_VSCROLL and raise OnChange only when the position really changed.
 */
#include "platform/ui/TrackBar.h"

#include <algorithm>

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    FColor = clBtnFace;
    FTabStop = true;
    SetBounds(0, 0, 150, 45);
}

TTrackBar::~TTrackBar() = default;

void TTrackBar::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Hint", "ShowHint", "TabStop", "TabOrder",
                                     "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp"});
    TPublisher<TTrackBar>(list)
        .Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation)
        .Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks)
        .Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle)
        .Property("Min", &TTrackBar::Min, &TTrackBar::SetMin)
        .Property("Max", &TTrackBar::Max, &TTrackBar::SetMax)
        .Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency)
        .Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize)
        .Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize)
        .Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition)
        .Property("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart)
        .Property("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd)
        .Property("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible)
        .Property("OnChange", &TTrackBar::OnChange, &TTrackBar::OnChange);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    // A track bar turned on its side keeps its extent: width and height swap.
    if (!HasState(csLoading)) SetBounds(FLeft, FTop, FHeight, FWidth);
    StyleChanged();
}

void TTrackBar::SetTickMarks(TTickMark value) {
    if (FTickMarks == value) return;
    FTickMarks = value;
    StyleChanged();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    if (FTickStyle == value) return;
    FTickStyle = value;
    StyleChanged();
}

void TTrackBar::SetSliderVisible(bool value) {
    if (FSliderVisible == value) return;
    FSliderVisible = value;
    StyleChanged();
}

void TTrackBar::StyleChanged() {
    if (FHandle) RecreateWnd();
}

// Each end drags the other along rather than being refused. With range 0..10, SetMin(15) becomes
// SetRange(15,15) and SetMax(-3) becomes SetRange(-3,-3).
void TTrackBar::SetMin(int value) { SetRange(value, std::max(value, FMax)); }
void TTrackBar::SetMax(int value) { SetRange(std::min(value, FMin), value); }

void TTrackBar::SetRange(int min, int max) {
    FMin = min;
    // The maximum is never below the minimum. The position is clamped against the live Position(),
    // so with position 8, SetRange(2,5) leaves 5.
    FMax = std::max(min, max);
    FPosition = std::clamp(Position(), FMin, FMax);
    SendRange();
}

void TTrackBar::SendRange() {
    if (!FHandle) return;
    ::SendMessageW(FHandle, TBM_SETRANGEMIN, FALSE, FMin);
    ::SendMessageW(FHandle, TBM_SETRANGEMAX, TRUE, FMax);
}

int TTrackBar::Position() const {
    // With a window, the control owns the position. FPosition is refreshed only by setters,
    // CNScroll and DestroyWnd.
    if (FHandle) return static_cast<int>(::SendMessageW(FHandle, TBM_GETPOS, 0, 0));
    return FPosition;
}

void TTrackBar::SetPosition(int value) {
    // Clamped first, so SetPosition(20) on 0..10 stores 10. OnChange fires only when that differs
    // from the current position.
    value = std::clamp(value, FMin, FMax);
    const bool changed = value != Position();
    FPosition = value;
    if (FHandle) ::SendMessageW(FHandle, TBM_SETPOS, TRUE, value);
    if (changed) Changed();
}

void TTrackBar::SetFrequency(int value) {
    // Values below 1 are stored as 1.
    FFrequency = std::max(1, value);
    if (FHandle) ::SendMessageW(FHandle, TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
}

void TTrackBar::SetLineSize(int value) {
    FLineSize = value;
    if (FHandle) ::SendMessageW(FHandle, TBM_SETLINESIZE, 0, value);
}

void TTrackBar::SetPageSize(int value) {
    FPageSize = value;
    if (FHandle) ::SendMessageW(FHandle, TBM_SETPAGESIZE, 0, value);
}

void TTrackBar::SetSelStart(int value) {
    FSelStart = value;
    SendSelection();
}

void TTrackBar::SetSelEnd(int value) {
    FSelEnd = value;
    SendSelection();
}

// An empty selection (start not before end) shows none.
void TTrackBar::SendSelection() {
    if (!FHandle) return;
    if (FSelStart < FSelEnd) {
        ::SendMessageW(FHandle, TBM_SETSELSTART, FALSE, FSelStart);
        ::SendMessageW(FHandle, TBM_SETSELEND, TRUE, FSelEnd);
    } else {
        ::SendMessageW(FHandle, TBM_CLEARSEL, TRUE, 0);
    }
}

void TTrackBar::SetTick(int value) {
    // Ticks only accumulate. They reach an existing window at once, but CreateWindowDone replays
    // them only under tsManual.
    FTicks.push_back(value);
    if (FHandle) ::SendMessageW(FHandle, TBM_SETTIC, 0, value);
}

void TTrackBar::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_BAR_CLASSES);
    CreateSubClass(params, TRACKBAR_CLASSW);
    params.Style |= TBS_ENABLESELRANGE;
    // Tick placement maps to different style bits per orientation: bottom/right and top/left
    // follow the bar's direction.
    params.Style |= FOrientation == trVertical ? TBS_VERT : TBS_HORZ;
    switch (FTickMarks) {
    case tmBottomRight: params.Style |= FOrientation == trVertical ? TBS_RIGHT : TBS_BOTTOM; break;
    case tmTopLeft: params.Style |= FOrientation == trVertical ? TBS_LEFT : TBS_TOP; break;
    case tmBoth: params.Style |= TBS_BOTH; break;
    }
    if (FTickStyle == tsNone) params.Style |= TBS_NOTICKS;
    if (FTickStyle == tsAuto) params.Style |= TBS_AUTOTICKS;
    if (!FSliderVisible) params.Style |= TBS_NOTHUMB;
}

void TTrackBar::CreateWindowDone() {
    inherited::CreateWindowDone();
    // Range goes first, so the TBM_SETPOS below is not clamped against the old range of a fresh
    // window.
    SendRange();
    ::SendMessageW(FHandle, TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    ::SendMessageW(FHandle, TBM_SETLINESIZE, 0, FLineSize);
    ::SendMessageW(FHandle, TBM_SETPAGESIZE, 0, FPageSize);
    ::SendMessageW(FHandle, TBM_SETPOS, TRUE, FPosition);
    if (FTickStyle == tsManual)
        for (int tick : FTicks) ::SendMessageW(FHandle, TBM_SETTIC, 0, tick);
    SendSelection();
}

void TTrackBar::DestroyWnd() {
    // Saves the user's last position before the window goes, so the next CreateWindowDone restores
    // it.
    if (FHandle) FPosition = static_cast<int>(::SendMessageW(FHandle, TBM_GETPOS, 0, 0));
    inherited::DestroyWnd();
}

void TTrackBar::Changed() {
    if (OnChange) OnChange(this);
}

void TTrackBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL:
        CNScroll(message);
        return;
    default:
        inherited::Dispatch(message);
    }
}

// The thumb moved by keyboard or mouse (every tracking step included).
void TTrackBar::CNScroll(TMessage& message) {
    message.Result = 0;
    const int position = static_cast<int>(::SendMessageW(FHandle, TBM_GETPOS, 0, 0));
    // Tracking sends many notifications. Comparing with FPosition keeps OnChange to real moves.
    if (position == FPosition) return;
    FPosition = position;
    Changed();
}
