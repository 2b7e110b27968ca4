/*
 * Shows the menu as a native tracked popup and routes the menu messages it raises. Popup runs
 * OnPopup, rebuilds the native menus, tracks the menu against a hidden window that WindowHandle
 * creates on first use, and then clicks the item the tracking returned. That hidden window's
 * PopupWndProc passes owner-draw, init-popup, selection and menu-character messages to the menu
 * helpers and falls back to DefWindowProcW. FAlive is a shared flag cleared in the destructor and
 * in BeforeDestruction, so Popup can tell that a handler freed the menu while it ran. One
 * process-wide select handler, swapped with SetMenuSelectHandler, receives the item each
 * WM_MENUSELECT names.
 */
#include "platform/ui/Menus.h"
#include "platform/ui/MenuItemRegistry.h"

namespace {

// A function-local static, so it is built on first use and shared by every popup menu in the
// process.
TMenuSelectHandler& SelectHandler() {
    static TMenuSelectHandler handler;
    return handler;
}

// With right-to-left layout the left and right flags swap: paRight gives TPM_LEFTALIGN, and paLeft
// (or any other value) gives TPM_RIGHTALIGN.
UINT AlignmentFlags(TPopupAlignment alignment, bool rightToLeft) {
    switch (alignment) {
        case paCenter: return TPM_CENTERALIGN;
        case paRight: return rightToLeft ? TPM_LEFTALIGN : TPM_RIGHTALIGN;
        case paLeft: break;
    }
    return rightToLeft ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
}

// The item a WM_MENUSELECT names: an entry with a sub-menu is given by position in its menu,
// any other by command id. Null when the menu closes or the entry is none of ours.
TMenuItem* SelectedItem(WPARAM wParam, LPARAM lParam) {
    UINT flags = HIWORD(wParam);
    HMENU menu = reinterpret_cast<HMENU>(lParam);
    // In WM_MENUSELECT, a flags word of 0xFFFF with a null menu handle means the menu was closed.
    if (flags == 0xFFFF && !menu) return nullptr;
    if (flags & MF_POPUP) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        // TRUE asks for the entry by position; its item data is then mapped to a live TMenuItem,
        // and a failed query gives null.
        if (!::GetMenuItemInfoW(menu, LOWORD(wParam), TRUE, &info)) return nullptr;
        return LiveMenuItem(info.dwItemData);
    }
    return MenuItemOfCommand(LOWORD(wParam));
}

}  // namespace

TMenuSelectHandler SetMenuSelectHandler(TMenuSelectHandler handler) {
    // Returns the previous handler, so a caller can put it back when it is done.
    return std::exchange(SelectHandler(), std::move(handler));
}

void DispatchMenuSelect(WPARAM wParam, LPARAM lParam) {
    // The handler is also called with null when the menu closes or the entry is not recognised.
    if (SelectHandler()) SelectHandler()(SelectedItem(wParam, lParam));
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
    *FAlive = false;
    // FWindow is set to null before the window is freed, so a second teardown (BeforeDestruction,
    // then this destructor) skips it.
    if (FWindow) DeallocateHWnd(std::exchange(FWindow, nullptr));
}

void TPopupMenu::DeclareProperties(TPropertyList& list) {
    TPublisher<TPopupMenu>(list)
        .Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment)
        .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
        .Property("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext)
        .Property("OnPopup", &TPopupMenu::OnPopup);
}

void TPopupMenu::SetPopupComponent(TComponent* value) {
    if (FPopupComponent == value) return;
    // Free notification is dropped from the old component and asked for on the new one, so
    // Notification can clear FPopupComponent when that component is freed.
    if (FPopupComponent) RemoveFreeNotification(FPopupComponent);
    FPopupComponent = value;
    if (value) FreeNotification(value);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

HWND TPopupMenu::WindowHandle() {
    // The lambda captures this, so the window must be freed before the object goes away; the
    // destructor and BeforeDestruction both do that.
    if (!FWindow) FWindow = AllocateHWnd([this](TMessage& message) { PopupWndProc(message); });
    return FWindow;
}

void TPopupMenu::DoPopup(TObject* sender) {
    if (OnPopup) OnPopup(sender);
}

void TPopupMenu::Popup(int x, int y) {
    // A local copy of the shared flag stays readable even if OnPopup destroys this menu.
    std::shared_ptr<bool> alive = FAlive;
    DoPopup(this);
    if (!*alive) return;  // OnPopup freed the menu
    RefreshNativeMenus();
    HMENU menu = Handle();
    HWND window = WindowHandle();
    // TPM_RETURNCMD makes TrackPopupMenuEx return the chosen command id instead of posting
    // WM_COMMAND; the value 0 means nothing was chosen.
    UINT flags = TPM_RIGHTBUTTON | TPM_RETURNCMD | AlignmentFlags(FAlignment, IsRightToLeft());
    if (IsRightToLeft()) flags |= TPM_LAYOUTRTL;
    UINT command = static_cast<UINT>(::TrackPopupMenuEx(menu, flags, x, y, window, nullptr));
    // The chosen item is clicked once the menu has closed, unless a handler freed the menu.
    if (*alive && command != 0) DispatchMenuCommand(command);
}

// An item chosen in this menu; it may have moved to another menu while the menu was shown.
void TPopupMenu::DispatchMenuCommand(UINT command) {
    TMenuItem* item = FindItem(command, fkCommand);
    if (!item) item = MenuItemOfCommand(command);
    if (item) item->Click();
}

void TPopupMenu::PopupWndProc(TMessage& message) {
    try {
        switch (message.Msg) {
            case WM_COMMAND:
                // A notification code of 0 with a null lParam marks a WM_COMMAND that comes from a
                // menu rather than from a control.
                if (HIWORD(message.WParam) == 0 && message.LParam == 0)
                    DispatchMenuCommand(LOWORD(message.WParam));
                return;
            case WM_MEASUREITEM:
                // The result is TRUE only when the helper handled the item; otherwise the message
                // falls through to DefWindowProcW.
                if (MenuMeasureItem(FWindow, *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam))) {
                    message.Result = TRUE;
                    return;
                }
                break;
            case WM_DRAWITEM:
                if (MenuDrawItem(FWindow, *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam))) {
                    message.Result = TRUE;
                    return;
                }
                break;
            case WM_INITMENUPOPUP:
                DispatchPopup(reinterpret_cast<HMENU>(message.WParam));
                return;
            case WM_MENUSELECT:
                DispatchMenuSelect(message.WParam, message.LParam);
                return;
            case WM_MENUCHAR: {
                // A non-zero answer from MenuCharToItem is returned as is; 0 leaves the choice to
                // DefWindowProcW.
                LRESULT answer = MenuCharToItem(LOWORD(message.WParam),
                                                reinterpret_cast<HMENU>(message.LParam));
                if (answer != 0) {
                    message.Result = answer;
                    return;
                }
                break;
            }
            default:
                break;
        }
        // The check covers the case where the window was already freed while this message was
        // being handled.
        if (FWindow) message.Result = ::DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
    } catch (...) {
        // Exceptions are caught here so they do not unwind into the system's message dispatch.
        HandleCallbackException();
    }
}

void TPopupMenu::BeforeDestruction() {
    *FAlive = false;
    if (FWindow) DeallocateHWnd(std::exchange(FWindow, nullptr));
    inherited::BeforeDestruction();
}
