// Button commands, accelerators and the menus of menu buttons.
//
// A menu button's press clicks its item; an item with sub-items then has them shown in a
// temporary popup menu owned by the bar (so the bar's Notification sees it inserted): the
// sub-items move into it for as long as it is shown and move back, in their order, afterwards.
// The popup is modal: TrackMenu returns when the menu has closed (chosen, dismissed, or ended by
// CancelMenu).
#include <vector>

#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ToolBarPrivate.h"

namespace {

// The parts of a menu the temporary popup takes over from the menu the item is in.
void CopyMenuLook(TPopupMenu& popup, TMenuItem& item) {
    TMenu* menu = item.GetParentMenu();
    popup.SetHelpContext(item.HelpContext());
    if (!menu) return;
    popup.SetBiDiMode(menu->BiDiMode());
    if (auto* owner = dynamic_cast<TPopupMenu*>(menu); owner && owner->HelpContext() != 0)
        popup.SetHelpContext(owner->HelpContext());
    // The sub-items draw from the item's own list when it has one, else from the menu's.
    popup.SetImages(item.SubMenuImages() ? item.SubMenuImages() : menu->Images());
}

}  // namespace

void TToolBar::CNCommand(TMessage& message) {
    if (TToolButton* button = FindButtonById(LOWORD(message.WParam))) {
        button->Click();
        return;
    }
    inherited::Dispatch(message);
}

void TToolBar::CMDialogChar(TMessage& message) {
    const auto key = static_cast<char32_t>(message.WParam);
    for (TToolButton* button : FButtons) {
        if (!button->Visible() || !button->Enabled() || !IsAccel(key, button->Caption())) continue;
        if (button->MenuItem()) {
            // Opened the way a press opens it, once the key has been handled.
            ::PostMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button->Left(), button->Top()));
        } else {
            button->Click();
        }
        message.Result = 1;
        return;
    }
}

bool TToolBar::PressMenuButton(const TMessage& message) {
    const TPoint at{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
    TToolButton* button = ButtonAtPoint(at);
    if (!button || !button->MenuItem() || !button->Enabled()) return false;
    TrackMenu(button);
    return true;
}

bool TToolBar::TrackMenu(TToolButton* button) {
    if (!button || !button->MenuItem() || FMenuButton) return false;
    FMenuCancelled = false;
    for (TToolButton* next = button; next;) next = ShowButtonMenu(next);
    return true;
}

TToolButton* TToolBar::ShowButtonMenu(TToolButton* button) {
    TMenuItem* item = button->MenuItem();
    if (!item) return nullptr;
    // The item may go while its menu is shown (its owner frees it): Notification clears this.
    FMenuItemShown = item;
    FreeNotification(item);
    auto forgetItem = [this] {
        if (FMenuItemShown) RemoveFreeNotification(FMenuItemShown);
        FMenuItemShown = nullptr;
    };

    try {
        // The press clicks the item first; its OnClick may still fill the sub-items.
        item->Click();
    } catch (...) {
        forgetItem();
        throw;
    }
    if (!FMenuItemShown || item->Count() == 0 || button->ToolBar() != this || FMenuCancelled) {
        forgetItem();
        return nullptr;
    }

    FTempMenu = New<TPopupMenu>(this);
    CopyMenuLook(*FTempMenu, *item);
    while (item->Count() > 0) {
        TMenuItem* sub = item->Items(0);
        item->Delete(0);
        FTempMenu->Items()->Add(sub);
    }

    FMenuButton = button;
    FSwitchTo = nullptr;
    ::SendMessageW(FHandle, TB_PRESSBUTTON, button->FCommandId, MAKELPARAM(TRUE, 0));
    ::UpdateWindow(FHandle);
    ::GetCursorPos(&FMenuStartCursor);
    ::SetTimer(FHandle, toolbar_detail::MenuSwitchTimer, 50, nullptr);

    auto restore = [this, &forgetItem] {
        if (HandleAllocated()) ::KillTimer(FHandle, toolbar_detail::MenuSwitchTimer);
        if (FMenuButton) {
            ::SendMessageW(FHandle, TB_PRESSBUTTON, FMenuButton->FCommandId, MAKELPARAM(FALSE, 0));
            FMenuButton = nullptr;
        }
        // Back in their order, ahead of anything added to the item meanwhile. Sub-items of an
        // item that has gone stay in the popup and go with it.
        if (FTempMenu && FMenuItemShown) {
            TMenuItem* from = FTempMenu->Items();
            for (int i = 0; from->Count() > 0; ++i) {
                TMenuItem* sub = from->Items(0);
                from->Delete(0);
                FMenuItemShown->Insert(i, sub);
            }
        }
        FreeAndNil(FTempMenu);
        forgetItem();
    };

    try {
        const TPoint below = ClientToScreen(TPoint{button->Left(), button->Top() + button->Height()});
        FTempMenu->SetPopupComponent(button);
        FTempMenu->Popup(below.X, below.Y);
    } catch (...) {
        FSwitchTo = nullptr;
        restore();
        throw;
    }
    restore();
    TToolButton* next = FMenuCancelled ? nullptr : FSwitchTo;
    FSwitchTo = nullptr;
    return next;
}

void TToolBar::CheckMenuSwitch() {
    if (!FMenuButton || FSwitchTo || FMenuCancelled) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (cursor.x == FMenuStartCursor.x && cursor.y == FMenuStartCursor.y) return;
    const TPoint at = ScreenToClient(TPoint{cursor.x, cursor.y});
    TToolButton* under = ButtonAtPoint(at);
    if (!under || under == FMenuButton || !under->MenuItem() || !under->Enabled()) return;
    FSwitchTo = under;
    ::EndMenu();
}

void TToolBar::CancelMenu() {
    FMenuCancelled = true;
    if (FMenuButton && HandleAllocated()) {
        ::SendMessageW(FHandle, TB_PRESSBUTTON, FMenuButton->FCommandId, MAKELPARAM(FALSE, 0));
        FMenuButton = nullptr;
    }
    ::EndMenu();
}
