/*
 * Decides which controls and messages take part in scroll-thumb tracking: a control qualifies by
 * its framework type or by an exact class-name match, and a message by its identifier alone.
 */
#include "skinners/ScrollThumbTracking.h"

#include <cstring>

#include "platform/ui/Grids.h"
#include "platform/ui/ScrollBox.h"

namespace {

// Rich-edit classes of other libraries that scroll like a grid; known by name only.
constexpr const char* ScrollTrackedClassNames[] = {"TRxRichEdit", "TRxCustomRichEdit", "TJvxRichEdit",
                                                   "TRichEditViewer"};

}  // namespace

bool IsScrollTrackedControl(const TControl* control) {
    if (!control) return false;
    if (Is<TCustomGrid>(control) || Is<TScrollBox>(control)) return true;
    const char* name = control->ClassName();
    // The comparison is exact and case-sensitive, so a class derived from one of these rich edits,
    // having its own name, does not match.
    for (const char* tracked : ScrollTrackedClassNames)
        if (std::strcmp(name, tracked) == 0) return true;
    return false;
}

bool IsScrollTrackingMessage(UINT message) {
    return message == WM_NCLBUTTONDOWN || message == WM_VSCROLL || message == WM_HSCROLL;
}

void TrackScrollThumb(TControl*, const TMessage&) {}
