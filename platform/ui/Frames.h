// Frames: a container that owns the controls put on it (they are created with the frame as
// their owner), so a frame and its controls are one unit that can be placed on any form, more
// than once. It takes its parent's colour unless given one of its own.
#pragma once

#include "platform/ui/ScrollingWinControl.h"

class TCustomFrame : public TScrollingWinControl {
    VEL_CLASS(TCustomFrame, TScrollingWinControl)
public:
    explicit TCustomFrame(TComponent* owner);
};

class TFrame : public TCustomFrame {
    VEL_CLASS(TFrame, TCustomFrame)
public:
    using TCustomFrame::TCustomFrame;
    static void DeclareProperties(TPropertyList& list);
};
