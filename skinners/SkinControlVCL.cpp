#include "skinners/SkinControlVCL.h"

#include "engine/VELSkinEngine.h"
#include "platform/rtl/Exception.h"
#include "skinners/ScrollThumbTracking.h"

struct TvelSkinControlVCL::TLink {
    // The skinner while it lives; cleared by its destructor.
    TvelSkinControlVCL* Skinner;
    TControl* Control;
    // The control's previous WindowProc; never changes once installed.
    TWndMethod SavedWindowProc;
};

namespace {

using TLink = TvelSkinControlVCL::TLink;

void CallSaved(TLink& link, TMessage& message) { link.SavedWindowProc(message); }

// The framework message path of a skinned control.
void SkinnedWindowProc(const std::shared_ptr<TLink>& link, TMessage& message) {
    TvelSkinControlVCL* skinner = link->Skinner;
    if (!skinner) return CallSaved(*link, message);
    TvelSkinEngine* engine = skinner->Engine;
    if (engine && engine->HasState(csDestroying)) {
        // Invalidating while the engine goes would repaint from a skin on its way out.
        if (message.Msg == CM_INVALIDATE) return;
        return CallSaved(*link, message);
    }
    if (!engine || !engine->SkinningActive() || link->Control->Tag() == engine->DisabledTag())
        return CallSaved(*link, message);

    if (IsScrollTrackingMessage(message.Msg) && IsScrollTrackedControl(link->Control))
        TrackScrollThumb(link->Control, message);
    if (skinner->BeforeMessage(message)) CallSaved(*link, message);
    // The control's own processing may have ended the skinner (its owner released it).
    skinner = link->Skinner;
    if (skinner && !skinner->Detached) skinner->AfterMessage(message);
}

// The callable installed as the control's WindowProc. A named type, so the skinner can tell its
// own method from another in WindowProc.
struct TSkinnerMethod {
    std::shared_ptr<TLink> Link;
    void operator()(TMessage& message) const {
        // Restoring WindowProc from inside the path destroys this callable; the local copy keeps
        // the link alive until the path is done.
        const std::shared_ptr<TLink> link = Link;
        SkinnedWindowProc(link, message);
    }
};

}  // namespace

TvelSkinControlVCL::TvelSkinControlVCL(TControl* control, TvelSkinWindowIntf* window)
    : TvelSkinControl(window), Control(control) {
    if (!control) throw Exception("A control skinner needs a control");
    if (!control->WindowProc) throw Exception("The control has no WindowProc to skin");
    auto link = std::make_shared<TLink>(TLink{this, control, control->WindowProc});
    FLink = link;
    control->WindowProc = TSkinnerMethod{std::move(link)};
}

TvelSkinControlVCL::~TvelSkinControlVCL() {
    if (const std::shared_ptr<TLink> link = FLink.lock()) link->Skinner = nullptr;
    Control = nullptr;
}

const TWndMethod& TvelSkinControlVCL::SavedWindowProc() const {
    static const TWndMethod none;
    const std::shared_ptr<TLink> link = FLink.lock();
    // The link outlives this call while the control holds it, and the control holds it as long
    // as it lives.
    return link ? link->SavedWindowProc : none;
}

bool TvelSkinControlVCL::MessagePathInstalled() const {
    const std::shared_ptr<TLink> link = FLink.lock();
    if (!link || !Control) return false;
    const auto* method = Control->WindowProc.target<TSkinnerMethod>();
    return method && method->Link == link;
}

void TvelSkinControlVCL::RestoreWindowProc() {
    const std::shared_ptr<TLink> link = FLink.lock();
    if (!link || !MessagePathInstalled()) return;
    link->Skinner = nullptr;
    Control->WindowProc = link->SavedWindowProc;
}

void TvelSkinControlVCL::GetClientRect(TRect& rect) { rect = Control ? Control->GetClientRect() : TRect{}; }

HWND TvelSkinControlVCL::GetHandle() {
    auto* windowed = dynamic_cast<TWinControl*>(Control);
    if (!windowed) return nullptr;
    try {
        return windowed->Handle();
    } catch (const EInvalidOperation&) {
        // A child taken off its parent has no window to be made: nothing to draw on.
        return nullptr;
    }
}

bool TvelSkinControlVCL::GetEnabled() { return Control && Control->Enabled(); }
