// The framework side of the drawing unit's queries on forms (draw/VELSkinUtils.h).
#include "draw/VELSkinUtils.h"
#include "platform/ui/Forms.h"

namespace {

// Messages a skinned window answers (numbers owned by the skin engine).
constexpr UINT SkmIsActive = 0x2AAB;

}  // namespace

TForm* FindFormByHandle(HWND__* handle) {
    if (!handle) return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        // Forms without a window are skipped, so the search never creates a handle.
        if (form->HandleAllocated() && form->Handle() == handle) return form;
    }
    return nullptr;
}

bool IsFormActive(TCustomForm* form) {
    // A skinned window knows best: 1 active, 2 inactive.
    if (form && form->HandleAllocated()) {
        const LRESULT answer = ::SendMessageW(form->Handle(), SkmIsActive, 0, 0);
        // Any other answer, zero or negative, falls through to the framework's own view.
        if (answer > 0) return answer == 1;
    }
    TForm* mainForm = Application->MainForm();
    // Without a main form, only the form's own flag counts, and a null form is inactive.
    if (!mainForm) return form && form->Active();
    const bool mdiFrame = mainForm->FormStyle() == fsMDIForm;
    // A main form that is an MDI frame counts as active even while the application is not.
    if (mdiFrame && form == mainForm) return true;
    if (!Application->Active()) return false;
    // A null form stands for the main form here.
    if (!form || form == mainForm) return true;
    if (mdiFrame && mainForm->ClientHandle()) {
        HWND activeChild = reinterpret_cast<HWND>(::SendMessageW(mainForm->ClientHandle(), WM_MDIGETACTIVE, 0, 0));
        if (activeChild && form->HandleAllocated() && activeChild == form->Handle()) return true;
    }
    return form->Active();
}

void GetMonitorWorkArea(HWND__* window, TRect& rect) {
    // The monitor is looked up only once a main form exists; otherwise the whole screen's work
    // area is used.
    TMonitor* monitor = Application->MainForm() ? Screen->MonitorFromWindow(window, mdNearest) : nullptr;
    rect = monitor ? monitor->WorkareaRect() : Screen->WorkAreaRect();
    rect.Bottom -= 1;
}

void SetFormBounds(TCustomForm* form, const TRect& rect) {
    if (!form) return;
    // Position is set before size, each through its own setter.
    form->SetLeft(rect.Left);
    form->SetTop(rect.Top);
    form->SetWidth(rect.Width());
    form->SetHeight(rect.Height());
}

void DrawControlFrame(TWinControl* control, TColor outerColor, TColor innerColor, bool drawInner) {
    if (control) DrawWindowFrame(control->Handle(), outerColor, innerColor, drawInner);
}
