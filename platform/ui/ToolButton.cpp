// TToolButton: the windowless mirror of one native tool-bar button. Its properties live here; the
// bar makes the native button from them (ToolBarButtons.cpp) and hands the native item rectangle
// back as the button's bounds.
#include "platform/ui/ToolBar.h"

#include "platform/ui/Menus.h"
#include "platform/ui/ToolBarPrivate.h"

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    // The native bar presses, captures and clicks; the framework's own mouse handling of
    // windowless controls must not do any of it a second time.
    FControlStyle &= ~static_cast<unsigned>(csCaptureMouse | csClickEvents | csDoubleClicks);
    FWidth = 23;
    FHeight = 22;
}

TToolButton::~TToolButton() = default;

void TToolButton::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Hint", "OnClick"});
    TPublisher<TToolButton>(list)
        .Property("AutoSize", &TToolButton::AutoSize, &TToolButton::SetAutoSize)
        .Property("Down", &TToolButton::Down, &TToolButton::SetDown)
        .Property("Enabled", &TToolButton::Enabled, &TToolButton::SetEnabled)
        .Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped)
        .Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex)
        .Property("MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem)
        .Property("Style", &TToolButton::Style, &TToolButton::SetStyle);
}

void TToolButton::Changed() {
    if (FToolBar) FToolBar->ButtonChanged(this);
}

// Moves the free notification to the new item, so only the linked item's destruction reaches
// Notification and clears the link.
void TToolButton::SetMenuItem(TMenuItem* value) {
    if (value == FMenuItem) return;
    if (FMenuItem) RemoveFreeNotification(FMenuItem);
    FMenuItem = value;
    if (FMenuItem) {
        FreeNotification(FMenuItem);
        SyncFromMenuItem();
    }
}

// Copies caption, image index and enabled state from the linked item through the normal setters,
// so each difference also reaches the native button. Returns true if any of the three differed,
// and false when no item is linked.
bool TToolButton::SyncFromMenuItem() {
    if (!FMenuItem) return false;
    bool changed = false;
    if (Caption() != FMenuItem->Caption()) {
        SetCaption(FMenuItem->Caption());
        changed = true;
    }
    if (FImageIndex != FMenuItem->ImageIndex()) {
        SetImageIndex(FMenuItem->ImageIndex());
        changed = true;
    }
    if (Enabled() != FMenuItem->Enabled()) {
        SetEnabled(FMenuItem->Enabled());
        changed = true;
    }
    return changed;
}

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TToolButton::SetGrouped(bool value) {
    if (value == FGrouped) return;
    FGrouped = value;
    Changed();
}

void TToolButton::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    Changed();
}

void TToolButton::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Changed();
}

bool TToolButton::Down() const {
    if (FToolBar && FToolBar->NativeReady()) {
        const LRESULT state = ::SendMessageW(FToolBar->Handle(), TB_GETSTATE, FCommandId, 0);
        // A check button reads TBSTATE_CHECKED, other styles TBSTATE_PRESSED. A -1 from
        // TB_GETSTATE means the bar has no button with FCommandId, so FDown answers instead.
        if (state != -1) return (state & (FStyle == tbsCheck ? TBSTATE_CHECKED : TBSTATE_PRESSED)) != 0;
    }
    return FDown;
}

void TToolButton::SetDown(bool value) {
    // Stored even without a native bar, so Down() has a value until the bar exists. The message
    // follows the style the same way Down() reads it.
    FDown = value;
    if (FToolBar && FToolBar->NativeReady())
        ::SendMessageW(FToolBar->Handle(), FStyle == tbsCheck ? TB_CHECKBUTTON : TB_PRESSBUTTON, FCommandId,
                       MAKELPARAM(value ? TRUE : FALSE, 0));
}

// Linear search of the bar's list; -1 off a bar or when the bar does not list this button.
int TToolButton::Index() const {
    if (!FToolBar) return -1;
    for (int i = 0; i < FToolBar->ButtonCount(); ++i)
        if (FToolBar->Buttons(i) == this) return i;
    return -1;
}

void TToolButton::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    // The old bar drops the button before reparenting. Only a TToolBar parent takes it in; any
    // other parent leaves a plain windowless control.
    if (FToolBar) FToolBar->RemoveButton(this);
    inherited::SetParent(parent);
    if (auto* bar = dynamic_cast<TToolBar*>(parent)) bar->InsertButton(this);
}

void TToolButton::SetEnabled(bool value) {
    if (value == Enabled()) return;
    inherited::SetEnabled(value);
    if (FToolBar && FToolBar->NativeReady())
        ::SendMessageW(FToolBar->Handle(), TB_ENABLEBUTTON, FCommandId, MAKELPARAM(value ? TRUE : FALSE, 0));
}

// On a bar, left, top and height are ignored, and a new positive width counts only for separators
// and dividers. For example, SetBounds(0,0,8,22) on a separator of width 6 stores 8 and calls
// Changed.
void TToolButton::SetBounds(int left, int top, int width, int height) {
    if (!FToolBar) {
        inherited::SetBounds(left, top, width, height);
        return;
    }
    // On a bar the native layout decides; only a separator's width is the button's own.
    if ((FStyle == tbsSeparator || FStyle == tbsDivider) && width != FSeparatorWidth && width > 0) {
        FSeparatorWidth = width;
        Changed();
    }
}

void TToolButton::Click() {
    // An item with no sub-items gets the click. An item with sub-items does nothing here, and only
    // a button with no item raises the inherited click.
    if (FMenuItem && FMenuItem->Count() == 0)
        FMenuItem->Click();
    else if (!FMenuItem)
        inherited::Click();
}

void TToolButton::SetTextValue(const std::string& value) {
    inherited::SetTextValue(value);
    Changed();
}

void TToolButton::Dispatch(TMessage& message) {
    inherited::Dispatch(message);
    // Runs after the base has applied the visibility. The native flag is the inverse, hidden =
    // !Visible, and the bar then lays out again.
    if (message.Msg == CM_VISIBLECHANGED && FToolBar && FToolBar->NativeReady()) {
        ::SendMessageW(FToolBar->Handle(), TB_HIDEBUTTON, FCommandId, MAKELPARAM(Visible() ? FALSE : TRUE, 0));
        FToolBar->LayoutChanged();
    }
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FMenuItem) FMenuItem = nullptr;
}

void TToolButton::BeforeDestruction() {
    inherited::BeforeDestruction();
    // Leaves the bar while the object is still whole, before any destructor runs.
    if (FToolBar) FToolBar->RemoveButton(this);
}
