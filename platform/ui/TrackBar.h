// TTrackBar: the native msctls_trackbar32 superclassed as "TTrackBar". Range, position,
// tick frequency and the selection are kept by the framework while no window exists and sent to
// the window once it does; every change made through the framework is a TBM_* message to the
// control's own window. Moves made by the user arrive as reflected WM_HSCROLL / WM_VSCROLL and
// raise OnChange.
#pragma once

#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"

enum TTrackBarOrientation { trHorizontal, trVertical };
VEL_ENUM_INFO(TTrackBarOrientation, trHorizontal, trVertical)

// Where the ticks are drawn: below/right of the channel, above/left, or both sides.
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
VEL_ENUM_INFO(TTickMark, tmBottomRight, tmTopLeft, tmBoth)

// No ticks, one every Frequency positions, or only those set with SetTick (and both ends).
enum TTickStyle { tsNone, tsAuto, tsManual };
VEL_ENUM_INFO(TTickStyle, tsNone, tsAuto, tsManual)

class TTrackBar : public TWinControl {
    VEL_CLASS(TTrackBar, TWinControl)
public:
    explicit TTrackBar(TComponent* owner);
    ~TTrackBar() override;
    static void DeclareProperties(TPropertyList& list);

    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // Setting the range at once avoids an intermediate position clamp.
    void SetRange(int min, int max);
    int Position() const;
    void SetPosition(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int LineSize() const { return FLineSize; }
    void SetLineSize(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    int SelStart() const { return FSelStart; }
    void SetSelStart(int value);
    int SelEnd() const { return FSelEnd; }
    void SetSelEnd(int value);
    bool SliderVisible() const { return FSliderVisible; }
    void SetSliderVisible(bool value);
    // Adds a tick at a position (tsManual).
    void SetTick(int value);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    virtual void Changed();

private:
    void CNScroll(TMessage& message);
    void SendRange();
    void SendSelection();
    // Orientation, tick marks and tick style are window styles.
    void StyleChanged();

    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    int FSelStart = 0;
    int FSelEnd = 0;
    bool FSliderVisible = true;
    std::vector<int> FTicks;
};
