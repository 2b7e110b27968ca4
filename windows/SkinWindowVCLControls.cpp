// The controls and menus of a skinned form: a control skinner for every control by the rules of
// the skinner table, the engine's menu hooks for the form's menus and the popup menus of its
// controls, and giving them all back.
#include "windows/SkinWindowVCL.h"

#include <algorithm>
#include <string_view>

#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "engine/VELSkinEngine.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"

// --- menus -------------------------------------------------------------------------------------

void TvelSkinWindowVCL::HookFormMenus() {
    if (!FForm) return;
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        if (auto* menu = dynamic_cast<TMenu*>(FForm->Components(i)))
            if (menu->Tag() != FEngine->DisabledTag()) FEngine->HookMenu(menu);
    for (TMenu* popup : FControlPopups) FEngine->HookMenu(popup);
    FFormMenusHooked = true;
}

void TvelSkinWindowVCL::UnhookFormMenus() {
    if (!FForm || !FFormMenusHooked) return;
    FFormMenusHooked = false;
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        if (auto* menu = dynamic_cast<TMenu*>(FForm->Components(i)))
            if (menu->Tag() != FEngine->DisabledTag()) FEngine->UnhookMenu(menu);
    for (TMenu* popup : FControlPopups) FEngine->UnhookMenu(popup);
}

void TvelSkinWindowVCL::HookControlPopup(TMenu* menu) {
    if (std::find(FControlPopups.begin(), FControlPopups.end(), menu) == FControlPopups.end()) {
        FControlPopups.push_back(menu);
        FreeNotification(menu);
    }
    // Hooked now while the skin is on, else when it is applied.
    if (FFormMenusHooked) FEngine->HookMenu(menu);
}

// --- control skinners --------------------------------------------------------------------------

void TvelSkinWindowVCL::SkinChildControls() {
    if (!FForm) return;
    // Skinning a control may create components (auxiliary controls): walk by index.
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(FForm->Components(i))) SkinControl(control);
}

void TvelSkinWindowVCL::SkinControl(TControl* control) {
    if (!control || !FEngine) return;
    if (FEngine->HasState(csDesigning)) return;
    if (!control->WindowProc) return;
    int disabledTag = FEngine->DisabledTag();
    if (disabledTag != 0 && control->Tag() == disabledTag) return;
    std::string_view className = control->ClassName();
    if (className == "TvelSkinInternalScrollBar" || className == "TvelSkinInternalComboButton") return;
    if (className == "TRollShadow") return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control))
        if (windowed->HandleAllocated() && SendMessageW(windowed->Handle(), SKM_QUERYSKINNED, 0, 0) == 1) return;
    if (className.substr(0, 4) == "Tvel") {
        if (className == "TvelForm") FSkinnable = false;
        if (className != "TvelSkinInternalUpDown") return;
    }
    if (!control->Parent()) return;

    if (auto* form = dynamic_cast<TCustomForm*>(control)) {
        if (form->Name().empty()) return;
        form->SetColor(FEngine->FormColor());
    } else {
        TvelSkinControlIntf* skinner = nullptr;
        try {
            skinner = CreateControlSkinner(control, this);
        } catch (...) {
            return;  // the control stays as it was
        }
        if (!skinner) return;
        FControlSkinners.push_back(skinner);
        // The skinner goes when its control goes (see Notification).
        FreeNotification(control);
        try {
            skinner->UpdateSkin();
            if (skinner->UseParentColor() && HasPublishedProperty(control, "ParentColor"))
                SetOrdProp(control, "ParentColor", 1);
        } catch (...) {
            // Swallowed: the control keeps what the skinner managed to do.
        }
        if (className == "TDBLookupComboBox" || className == "TJamShellList" || Is<TCustomGrid>(control)) return;
    }

    // Skinning a control may add components to it: walk by index.
    for (int i = 0; i < control->ComponentCount(); ++i) {
        TComponent* component = control->Components(i);
        if (auto* child = dynamic_cast<TControl*>(component))
            SkinControl(child);
        else if (auto* popup = dynamic_cast<TPopupMenu*>(component))
            if (popup->Tag() != disabledTag) HookControlPopup(popup);
    }
}

void TvelSkinWindowVCL::ReleaseChildControls() {
    FControlSkinners.erase(std::remove(FControlSkinners.begin(), FControlSkinners.end(), nullptr),
                           FControlSkinners.end());
    bool formStays = FForm && !FForm->HasState(csDestroying);
    while (!FControlSkinners.empty()) {
        TvelSkinControlIntf* skinner = FControlSkinners.front();
        if (FDestroying && formStays) skinner->RestoreWindowProc();
        FControlSkinners.erase(FControlSkinners.begin());
        if (TControl* control = skinner->SkinnedControl()) RemoveFreeNotification(control);
        try {
            skinner->Detach();
        } catch (...) {
        }
        delete skinner;
    }
    // The control popups are unhooked by the removal of the skin; forget them.
    for (TMenu* popup : FControlPopups) RemoveFreeNotification(popup);
    FControlPopups.clear();
}

void TvelSkinWindowVCL::ReleaseSkinnerOf(TControl* control) {
    for (auto it = FControlSkinners.begin(); it != FControlSkinners.end(); ++it) {
        TvelSkinControlIntf* skinner = *it;
        if (!skinner || skinner->SkinnedControl() != control) continue;
        FControlSkinners.erase(it);
        // The control is still whole: it gets its own message path back, so nothing reaches the
        // freed skinner during the rest of its teardown.
        try {
            skinner->RestoreWindowProc();
            skinner->Detach();
        } catch (...) {
        }
        delete skinner;
        return;
    }
}

void TvelSkinWindowVCL::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove || !component) return;
    if (auto* control = dynamic_cast<TControl*>(component)) ReleaseSkinnerOf(control);
    if (auto* menu = dynamic_cast<TMenu*>(component))
        FControlPopups.erase(std::remove(FControlPopups.begin(), FControlPopups.end(), menu), FControlPopups.end());
    if (component == FMainMenu) FMainMenu = nullptr;
    if (component == FForm) FForm = nullptr;
}
