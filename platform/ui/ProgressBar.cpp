// TProgressBar: the range and position kept by the object, shown by the native bar.
#include "platform/ui/ProgressBar.h"

#include <algorithm>

#include <commctrl.h>

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    FWidth = 150;
    FHeight = 16;
}

void TProgressBar::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Hint", "ShowHint", "TabStop", "TabOrder",
                                     "OnMouseDown", "OnMouseUp", "OnMouseMove"});
    TPublisher<TProgressBar>(list)
        .Property("Min", &TProgressBar::Min, &TProgressBar::SetMin)
        .Property("Max", &TProgressBar::Max, &TProgressBar::SetMax)
        .Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition)
        .Property("Step", &TProgressBar::Step, &TProgressBar::SetStep)
        .Property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation)
        .Property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth);
}

void TProgressBar::SetMin(int value) {
    // The check is skipped while loading, because streamed values can arrive in any order: for
    // example Min 200 may come while Max is still 100, before Max 500 arrives.
    if (value > FMax && !HasState(csLoading)) throw EInvalidOperation("Progress bar Min must not exceed Max");
    FMin = value;
    SendRange();
}

void TProgressBar::SetMax(int value) {
    if (value < FMin && !HasState(csLoading)) throw EInvalidOperation("Progress bar Max must not be below Min");
    FMax = value;
    SendRange();
}

void TProgressBar::SendRange() {
    if (HandleAllocated()) ::SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    // Position is clamped again only when the range is valid; during loading, with Min above Max,
    // it is left as it is.
    if (FMin <= FMax) SetPosition(FPosition);
}

int TProgressBar::Position() const {
    // Reads back from the window, so a position changed directly on the native bar is reported
    // too.
    if (HandleAllocated()) return static_cast<int>(::SendMessageW(FHandle, PBM_GETPOS, 0, 0));
    return FPosition;
}

void TProgressBar::SetPosition(int value) {
    // Example: with range 0..100, a value of 150 is stored as 100; with an inverted range the
    // value is stored unclamped.
    FPosition = FMin <= FMax ? std::clamp(value, FMin, FMax) : value;
    if (HandleAllocated()) ::SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::SetStep(int value) {
    FStep = value;
    if (HandleAllocated()) ::SendMessageW(FHandle, PBM_SETSTEP, static_cast<WPARAM>(value), 0);
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
    if (value == FOrientation) return;
    FOrientation = value;
    // Orientation is a window style bit set only at creation, so an existing window is recreated.
    if (HandleAllocated()) RecreateWnd();
}

void TProgressBar::SetSmooth(bool value) {
    if (value == FSmooth) return;
    FSmooth = value;
    if (HandleAllocated()) RecreateWnd();
}

void TProgressBar::StepIt() {
    int next = Position() + FStep;
    const int span = FMax - FMin;
    // Wraps past either end. With range 0..100 and Step 10, position 95 gives 105, which becomes 0
    // + 105 % 100 = 5. With Step -10, position 3 gives -7, which becomes 100 - 7 % 100 = 93. With
    // an empty span there is no wrap, and SetPosition clamps.
    if (span > 0 && next > FMax) next = FMin + (next - FMin) % span;
    if (span > 0 && next < FMin) next = FMax - (FMin - next) % span;
    SetPosition(next);
}

void TProgressBar::StepBy(int delta) { SetPosition(Position() + delta); }

void TProgressBar::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, PROGRESS_CLASSW);  // the core registers the common controls first
    if (FOrientation == pbVertical) params.Style |= PBS_VERTICAL;
    if (FSmooth) params.Style |= PBS_SMOOTH;
}

// What was set before the window existed (or in the window a recreation replaced).
void TProgressBar::CreateWindowDone() {
    // The range is sent before the position, so the native bar accepts the stored position against
    // the right bounds.
    inherited::CreateWindowDone();
    ::SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    ::SendMessageW(FHandle, PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
    ::SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}
