// The skinner of a framework control: it saves the control's WindowProc and installs its own
// message method there.
//
// Lifetime rule. The control's WindowProc holds a small callable that reaches the skinner only
// through a shared link; the skinner's destructor cuts that link and never touches the control.
// So the two may end in either order:
//   - the owner restores the saved WindowProc (RestoreWindowProc) and then frees the skinner: the
//     control is back to its own path, the callable is gone with it;
//   - the control dies first (it or its form is being destroyed): its WindowProc, and with it the
//     callable, goes with the control; the skinner, freed later, touches nothing;
//   - the skinner is freed without a restore while the control lives on: the callable stays in
//     WindowProc and passes every message straight to the saved procedure.
// In no order can a message reach a freed skinner. A skinner must still not be freed from inside
// one of its own message methods for the same control (the owner frees skinners outside them).
//
// Creation goes through Create<T> (or a factory registered with RegisterSkinner), which runs
// Initialize once the object is complete and the message path is replaced.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "skinners/SkinControl.h"
#include "platform/ui/Controls.h"

class TvelSkinControlVCL : public TvelSkinControl {
    VEL_CLASS(TvelSkinControlVCL, TvelSkinControl)
public:
    // Installs the message path on control: WindowProc is saved and replaced. Raises for a null
    // control or one without a WindowProc. Derived skinners take the same arguments; create them
    // with Create<T>.
    TvelSkinControlVCL(TControl* control, TvelSkinWindowIntf* window);
    // Clears Control; the control and its WindowProc are left alone (see the lifetime rule).
    ~TvelSkinControlVCL() override;

    // Makes a skinner of class T for control, owned by window, and runs its Initialize. The
    // exception of a constructor or of Initialize propagates; after a raising Initialize the
    // control's WindowProc is as before, after a raising derived constructor it only passes
    // messages on (see the lifetime rule).
    template <class T>
    static T* Create(TControl* control, TvelSkinWindowIntf* window) {
        static_assert(std::is_base_of_v<TvelSkinControlVCL, T>, "Create<T> makes framework skinners");
        std::unique_ptr<T> skinner(new T(control, window));
        try {
            skinner->Initialize();
        } catch (...) {
            skinner->RestoreWindowProc();
            throw;
        }
        return skinner.release();
    }

    // The framework control being skinned (not owned); null once the skinner is being freed.
    TControl* Control = nullptr;
    // The WindowProc the control had before; every message the skinner passes on goes there.
    const TWndMethod& SavedWindowProc() const;

    // --- TvelSkinControl ---
    void GetClientRect(TRect& rect) override;
    // The control's window, created on demand; null for a windowless control and for a windowed
    // one that has no parent window to be made in.
    HWND GetHandle() override;
    bool GetEnabled() override;

    // --- TvelSkinControlIntf ---
    TControl* SkinnedControl() const override { return Control; }
    // Writes SavedWindowProc back into the control, when the control's WindowProc is still this
    // skinner's message method (a path replaced by someone after us is not cut); afterwards no
    // message of the control reaches this skinner.
    void RestoreWindowProc() override;

    // Whether the control's WindowProc is this skinner's message method.
    bool MessagePathInstalled() const;

    // What the installed message method reaches the skinner through (see the lifetime rule).
    struct TLink;

private:
    // Held by the control's WindowProc only: expired once the control (or whoever replaced its
    // WindowProc without keeping ours) let the message method go.
    std::weak_ptr<TLink> FLink;
};

// Appends the pair (TControlClass, TSkinnerClass) to the framework skinner table.
template <class TControlClass, class TSkinnerClass>
void RegisterSkinner() {
    static_assert(std::is_base_of_v<TControl, TControlClass>, "the key is a framework control class");
    static_assert(std::is_base_of_v<TvelSkinControlVCL, TSkinnerClass>, "a framework skinner class");
    RegisterSkinnerClass(TControlClass::StaticClass(),
                         [](TControl* control, TvelSkinWindowIntf* window) -> TvelSkinControlIntf* {
                             return TvelSkinControlVCL::Create<TSkinnerClass>(control, window);
                         });
}
