// The framework side of the drawing unit's queries on forms (draw/VELSkinUtils.h).
#include "draw/VELSkinUtils.h"
#include "platform/ui/Forms.h"

namespace {

// Messages a skinned window answers (numbers owned by the skin engine).
constexpr UINT SkmQuerySkinned = 0x2AAA;
constexpr UINT SkmIsActive = 0x2AAB;

}  // namespace

TForm* FindFormByHandle(HWND__* handle) {
    if (!handle) return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->HandleAllocated() && form->Handle() == handle) return form;
    }
    return nullptr;
}

bool IsFormActive(TCustomForm* form) {
    if (!form) return false;
    if (form->HandleAllocated() && ::SendMessageW(form->Handle(), SkmQuerySkinned, 0, 0) != 0)
        return ::SendMessageW(form->Handle(), SkmIsActive, 0, 0) != 0;
    if (form->FormStyle() == fsMDIChild) {
        for (int i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* frame = Screen->CustomForms(i);
            if (frame->FormStyle() == fsMDIForm && frame->ActiveMDIChild() == form) return true;
        }
        return false;
    }
    return form->Active();
}

void GetMonitorWorkArea(HWND__* window, TRect& rect) {
    TMonitor* monitor = Application->MainForm() ? Screen->MonitorFromWindow(window, mdNearest) : nullptr;
    rect = monitor ? monitor->WorkareaRect() : Screen->WorkAreaRect();
    rect.Bottom -= 1;
}

void SetFormBounds(TCustomForm* form, const TRect& rect) {
    if (!form) return;
    form->SetLeft(rect.Left);
    form->SetTop(rect.Top);
    form->SetWidth(rect.Width());
    form->SetHeight(rect.Height());
}
