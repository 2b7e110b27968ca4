// Group boxes: a custom-drawn container (not the native group box) with an etched frame and the
// caption set into its top edge, drawn in the control's font on the control's colour.
#pragma once

#include "platform/ui/Controls.h"

class TCustomGroupBox : public TCustomControl {
    VEL_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* owner);

    // The frame's rectangle: the client area less the upper half of the caption's height.
    TRect FrameRect();

protected:
    // The area the children are aligned in: inside the frame and below the caption.
    void AlignControls(TControl* control, TRect& rect) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    int CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
    VEL_CLASS(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
    static void DeclareProperties(TPropertyList& list);
};
