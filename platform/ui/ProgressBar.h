// TProgressBar: a native msctls_progress32 window superclassed as "TProgressBar".
//
// The position is changed by sending PBM_SETPOS to the bar's own window, so whoever replaced its
// WindowProc sees every change (StepIt and StepBy included). Range, step and position set before
// the window exists are kept and sent when it is created.
#pragma once

#include "platform/ui/Controls.h"

enum TProgressBarOrientation { pbHorizontal, pbVertical };
VEL_ENUM_INFO(TProgressBarOrientation, pbHorizontal, pbVertical)

class TProgressBar : public TWinControl {
    VEL_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner);

    static void DeclareProperties(TPropertyList& list);

    int Min() const { return FMin; }
    // A minimum above Max (or a maximum below Min) raises EInvalidOperation; the position is
    // moved into the new range.
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // The window's position when it exists (PBM_GETPOS).
    int Position() const;
    // Clamped to Min..Max, then sent as PBM_SETPOS.
    void SetPosition(int value);
    int Step() const { return FStep; }
    void SetStep(int value);
    // PBS_VERTICAL; recreates the window.
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation value);
    // PBS_SMOOTH; recreates the window.
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);

    // Advances by Step; past Max the position starts again from Min as the native bar does.
    void StepIt();
    // Advances by delta, clamped to the range.
    void StepBy(int delta);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;

private:
    void SendRange();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
};
