// The registry of skinned windows: the owner form, other forms and the system's dialogs enter
// and leave the engine's list here.
#include <algorithm>

#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"

namespace {

TSkinWindowFactory WindowFactory = nullptr;

// Sets a flag for the lifetime of the guard.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};

}  // namespace

TSkinWindowFactory SetSkinWindowFactory(TSkinWindowFactory factory) {
    TSkinWindowFactory previous = WindowFactory;
    WindowFactory = factory;
    return previous;
}

TSkinWindowFactory SkinWindowFactory() { return WindowFactory; }

TvelSkinWindowIntf* TvelSkinEngine::FindWindow(HWND handle) const {
    for (TvelSkinWindowIntf* window : FWindows)
        if (window->Handle() == handle) return window;
    return nullptr;
}

void TvelSkinEngine::AppendWindow(TvelSkinWindowIntf* window) { FWindows.push_back(window); }

void TvelSkinEngine::UnregisterWindow(TvelSkinWindowIntf* window) {
    auto it = std::find(FWindows.begin(), FWindows.end(), window);
    if (it != FWindows.end()) FWindows.erase(it);
    if (FSystemMenuWindow == window) FSystemMenuWindow = nullptr;
}

void TvelSkinEngine::AddWindow(HWND handle, bool skinnedAsDialog) {
    if (!handle || FindWindow(handle)) return;
    // Until the skinned window classes are linked in, no window is registered.
    if (!WindowFactory) return;
    TForm* form = FindFormByHandle(handle);
    TvelSkinWindowIntf* window = WindowFactory(*this, handle, skinnedAsDialog, form);
    if (!window) return;
    AppendWindow(window);
    window->RefreshSkin();
}

void TvelSkinEngine::AttachForm(TCustomForm* form) {
    if (!form) return;
    if (Is<TForm>(form)) {
        AddWindow(form->Handle(), false);
        return;
    }
    // A form outside the screen's form list (a dock host): the factory is told the form directly.
    HWND handle = form->Handle();
    if (FindWindow(handle) || !WindowFactory) return;
    if (TvelSkinWindowIntf* window = WindowFactory(*this, handle, false, form)) AppendWindow(window);
}

void TvelSkinEngine::RemoveWindow(HWND handle) {
    TvelSkinWindowIntf* window = FindWindow(handle);
    if (!window) return;
    TFlagGuard removing(FRemovingWindow);
    window->FreeSkinWindow();
    // The window takes itself out of the list as it goes; make sure of it.
    UnregisterWindow(window);
}

void TvelSkinEngine::FreeWindows() {
    while (!FWindows.empty()) {
        TvelSkinWindowIntf* first = FWindows.front();
        first->FreeSkinWindow();
        UnregisterWindow(first);
    }
}

void TvelSkinEngine::SkinScreenForms() {
    TFlagGuard walking(FSkinningScreenForms);
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->Tag() == FDisabledTag) continue;
        if (std::string_view(form->ClassName()) == "TfrmMSNPopForm") continue;
        HWND handle = form->Handle();
        if (IsWindowSkinned(handle)) continue;
        AddWindow(handle, false);
    }
}

void TvelSkinEngine::UnskinOtherForms() {
    TCustomForm* owner = OwnerForm();
    HWND ownerHandle = owner && owner->HandleAllocated() ? owner->Handle() : nullptr;
    std::vector<HWND> others;
    for (TvelSkinWindowIntf* window : FWindows)
        if (window->Handle() != ownerHandle) others.push_back(window->Handle());
    for (HWND handle : others) RemoveWindow(handle);
}
