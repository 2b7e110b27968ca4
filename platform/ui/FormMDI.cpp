// TCustomForm: MDI frames (an MDICLIENT window inside the form) and MDI children (created and
// destroyed through the frame's MDI client).
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace {

// Ids the MDI client gives its children's entries in the window menu.
constexpr UINT FirstMDIChildId = 0xFF00;

std::vector<TForm*> ChildrenOf(HWND client) {
    std::vector<TForm*> children;
    if (!client) return children;
    // The MDI client keeps its children in z-order: the active one first, then the ones
    // activated before it.
    for (HWND w = ::GetWindow(client, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        TWinControl* control = FindControl(w);
        if (Is<TForm>(control) && static_cast<TForm*>(control)->FormStyle() == fsMDIChild)
            children.push_back(static_cast<TForm*>(control));
    }
    return children;
}

}  // namespace

void TCustomForm::CreateMDIClient() {
    CLIENTCREATESTRUCT create{};
    create.hWindowMenu = FMenu && FWindowMenu ? FWindowMenu->Handle() : nullptr;
    create.idFirstChild = FirstMDIChildId;
    RECT r{};
    ::GetClientRect(FHandle, &r);
    FClientHandle = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL |
                                          WS_VSCROLL | MDIS_ALLCHILDSTYLES,
                                      0, 0, r.right, r.bottom, FHandle, nullptr, ::GetModuleHandleW(nullptr), &create);
    if (!FClientHandle) throw EOutOfResources("Cannot create the MDI client window");
    Realign();
}

void TCustomForm::DestroyMDIClient() {
    if (!FClientHandle) return;
    HWND client = FClientHandle;
    FClientHandle = nullptr;
    if (::IsWindow(client)) ::DestroyWindow(client);
}

void TCustomForm::AlignControls(TControl* control, TRect& rect) {
    inherited::AlignControls(control, rect);
    // The MDI client takes what the aligned controls leave.
    if (FClientHandle)
        ::SetWindowPos(FClientHandle, HWND_BOTTOM, rect.Left, rect.Top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE);
}

TCustomForm* TCustomForm::MDIFrame() const {
    if (FHandle && FFormStyle == fsMDIChild) {
        HWND client = ::GetParent(FHandle);
        if (auto* frame = dynamic_cast<TCustomForm*>(FindControl(client ? ::GetParent(client) : nullptr))) return frame;
    }
    TForm* main = Application->MainForm();
    if (main && main->FormStyle() == fsMDIForm && main->ClientHandle()) return main;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form->FormStyle() == fsMDIForm && form->ClientHandle()) return form;
    }
    return nullptr;
}

void TCustomForm::CreateWindowHandle(const TCreateParams& params) {
    if (FFormStyle != fsMDIChild || Parent() || ParentWindow()) {
        inherited::CreateWindowHandle(params);
        return;
    }
    TCustomForm* frame = MDIFrame();
    if (!frame) throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    // An MDI child is a window of WS_EX_MDICHILD inside the frame's MDI client: created that way,
    // the client registers it exactly as for WM_MDICREATE (whose handler creates it so), while
    // the window is still bound to this form from its first message on.
    TCreateParams child = params;
    child.ExStyle |= WS_EX_MDICHILD;
    child.WndParent = frame->ClientHandle();
    child.Menu = nullptr;
    inherited::CreateWindowHandle(child);
}

int TCustomForm::MDIChildCount() const {
    return FFormStyle == fsMDIForm ? static_cast<int>(ChildrenOf(FClientHandle).size()) : 0;
}

TForm* TCustomForm::MDIChildren(int index) const {
    const std::vector<TForm*> children = FFormStyle == fsMDIForm ? ChildrenOf(FClientHandle) : std::vector<TForm*>{};
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw EInvalidOperation("MDI child index out of bounds (" + std::to_string(index) + ")");
    return children[static_cast<std::size_t>(index)];
}

TForm* TCustomForm::ActiveMDIChild() const {
    if (FFormStyle != fsMDIForm || !FClientHandle) return nullptr;
    HWND active = reinterpret_cast<HWND>(::SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TForm*>(FindControl(active));
}

void TCustomForm::Cascade() {
    if (FFormStyle == fsMDIForm && FClientHandle) ::SendMessageW(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
    if (FFormStyle != fsMDIForm || !FClientHandle) return;
    ::SendMessageW(FClientHandle, WM_MDITILE, FTileMode == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::ArrangeIcons() {
    if (FFormStyle == fsMDIForm && FClientHandle) ::SendMessageW(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
    if (FFormStyle == fsMDIForm && FClientHandle) ::SendMessageW(FClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
    if (FFormStyle == fsMDIForm && FClientHandle) ::SendMessageW(FClientHandle, WM_MDINEXT, 0, 1);
}

void TCustomForm::MDIChildActivated(TMessage& message) {
    // WM_MDIACTIVATE in a child: LParam is the child being activated, WParam the one losing it.
    if (FFormStyle == fsMDIChild && FHandle) {
        if (reinterpret_cast<HWND>(message.LParam) == FHandle)
            SetActive(true);
        else if (reinterpret_cast<HWND>(message.WParam) == FHandle)
            SetActive(false);
    }
    inherited::Dispatch(message);
}
