// Scroll-tracked controls: controls that scroll their content themselves (grids, scroll boxes
// and a few rich-edit classes), whose scroll-bar thumb the skinned scroll bars follow while it is
// dragged.
#pragma once

#include "platform/ui/Controls.h"

// Instances of TCustomGrid or TScrollBox, and controls whose class name is exactly
// "TRxRichEdit", "TRxCustomRichEdit", "TJvxRichEdit" or "TRichEditViewer".
bool IsScrollTrackedControl(const TControl* control);

// Whether the framework message path hands message to TrackScrollThumb first: WM_NCLBUTTONDOWN,
// WM_VSCROLL and WM_HSCROLL.
bool IsScrollTrackingMessage(UINT message);

// Updates the thumb tracking state of a scroll-tracked control from one of its scroll-tracking
// messages, before the control sees it. The tracking state belongs to the skinned scroll bars,
// which are not built yet: until they are, there is no state to update and this does nothing.
void TrackScrollThumb(TControl* control, const TMessage& message);
