// The factory through which the engine's registry makes skinned windows.
#include "windows/VELSkinWindows.h"

#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"
#include "windows/SkinWindowVCL.h"

namespace {

TvelSkinWindowIntf* MakeSkinWindow(TvelSkinEngine& engine, HWND handle, bool skinnedAsDialog, TCustomForm* form) {
    // Raw windows (system dialogs, windows of listed classes) get their class with the
    // raw-window work; until then they keep their standard look.
    if (!form) return nullptr;
    // The form owns its window object, so the object dies with it; the form that owns the engine
    // is the exception: the engine frees that object itself.
    TComponent* owner = form == engine.Owner() ? nullptr : form;
    return New<TvelSkinWindowVCL>(owner, handle, skinnedAsDialog, engine, form);
}

}  // namespace

void RegisterSkinWindowClasses() { SetSkinWindowFactory(MakeSkinWindow); }
