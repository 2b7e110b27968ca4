// Scroll bars: a native SCROLLBAR control (SB_CTL) superclassed as "TScrollBar".
//
// Every position change, whatever its source (the Position property, arrow clicks and their
// auto-repeat, page clicks, each step of a thumb drag), is given to the native control with
// SetScrollInfo on the control's own window, so it arrives there as SBM_SETSCROLLINFO through
// WindowProc.
#pragma once

#include "platform/ui/Controls.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
VEL_ENUM_INFO(TScrollBarKind, sbHorizontal, sbVertical)

enum TScrollCode {
    scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};
VEL_ENUM_INFO(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop,
              scBottom, scEndScroll)

// Raised before the position moves; the handler may change ScrollPos.
using TScrollEvent = std::function<void(TObject* sender, TScrollCode code, int& scrollPos)>;

class TScrollBar : public TWinControl {
    VEL_CLASS(TScrollBar, TWinControl)
public:
    explicit TScrollBar(TComponent* owner);

    static void DeclareProperties(TPropertyList& list);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind value);
    int Position() const { return FPosition; }
    void SetPosition(int value) { SetParams(value, FMin, FMax); }
    int Min() const { return FMin; }
    void SetMin(int value) { SetParams(FPosition, value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int value) { SetParams(FPosition, FMin, value); }
    // Size of the thumb in position units (0: a square thumb); the highest position is then
    // Max - PageSize + 1.
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int value) { FSmallChange = value; }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value) { FLargeChange = value; }

    // Sets range and position at once (one SetScrollInfo); raises EInvalidOperation when
    // max < min. The position is kept inside the range; OnChange runs when it moved.
    void SetParams(int position, int min, int max);
    // The highest position the thumb can reach.
    int MaxPosition() const;

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void Dispatch(TMessage& message) override;
    virtual void Change();
    virtual void Scroll(TScrollCode code, int& scrollPos);

private:
    void CNScroll(TMessage& message);
    int TargetPosition(TScrollCode code) const;
    void SendScrollInfo();

    TScrollBarKind FKind = sbHorizontal;
    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
    int FPageSize = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
};
