// The bar's list of buttons and the native buttons made from it. FButtons is in native order:
// index i of the list is native button i. Every change of the native buttons ends with
// LayoutChanged, which gives each button its item rectangle and sizes the bar.
#include <algorithm>
#include <string>

#include "platform/ui/ToolBar.h"
#include "platform/ui/ToolBarPrivate.h"

namespace {

// Keeps a flag set for the duration of a scope.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

BYTE NativeStyle(const TToolButton& button) {
    BYTE style = BTNS_BUTTON;
    switch (button.Style()) {
    case tbsButton: style = BTNS_BUTTON; break;
    case tbsCheck: style = button.Grouped() ? BTNS_CHECKGROUP : BTNS_CHECK; break;
    case tbsDropDown: style = BTNS_DROPDOWN; break;
    case tbsSeparator:
    case tbsDivider: return BTNS_SEP;
    }
    if (button.AutoSize()) style |= BTNS_AUTOSIZE;
    return style;
}

}  // namespace

TToolButton* TToolBar::FindButtonById(UINT id) const {
    for (TToolButton* b : FButtons)
        if (b->FCommandId == id) return b;
    return nullptr;
}

TToolButton* TToolBar::ButtonAtPoint(const TPoint& clientPoint) const {
    if (!HandleAllocated()) return nullptr;
    POINT p{clientPoint.X, clientPoint.Y};
    const LRESULT index = ::SendMessageW(FHandle, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&p));
    // Negative answers are separators and the space between buttons.
    if (index < 0 || index >= static_cast<LRESULT>(FButtons.size())) return nullptr;
    return FButtons[static_cast<std::size_t>(index)];
}

void TToolBar::InsertButton(TToolButton* button) {
    if (std::find(FButtons.begin(), FButtons.end(), button) != FButtons.end()) return;
    // Order is position: the new button goes before the first one that is not left of it.
    std::size_t index = 0;
    while (index < FButtons.size() && FButtons[index]->Left() < button->Left()) ++index;
    // Command ids are unique on the bar and fit the low word of WM_COMMAND.
    do {
        button->FCommandId = FNextCommandId;
        FNextCommandId = FNextCommandId % 0xFFFF + 1;
    } while (FindButtonById(button->FCommandId));
    FButtons.insert(FButtons.begin() + static_cast<std::ptrdiff_t>(index), button);
    button->FToolBar = this;
    if (NativeReady()) {
        AddNativeButton(button, static_cast<int>(index));
        LayoutChanged();
    }
}

void TToolBar::RemoveButton(TToolButton* button) {
    const auto it = std::find(FButtons.begin(), FButtons.end(), button);
    if (it == FButtons.end()) return;
    const auto index = static_cast<WPARAM>(it - FButtons.begin());
    if (NativeReady() && button->FStyle == tbsCheck) button->FDown = button->Down();
    FButtons.erase(it);
    button->FToolBar = nullptr;
    if (button == FMenuButton) FMenuButton = nullptr;
    if (button == FSwitchTo) FSwitchTo = nullptr;
    if (NativeReady()) {
        ::SendMessageW(FHandle, TB_DELETEBUTTON, index, 0);
        LayoutChanged();
    }
}

void TToolBar::ButtonChanged(TToolButton* button) {
    if (!NativeReady()) return;
    const int index = button->Index();
    if (index < 0) return;
    if (button->FStyle == tbsCheck) button->FDown = button->Down();
    ::SendMessageW(FHandle, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
    AddNativeButton(button, index);
    LayoutChanged();
}

void TToolBar::AddNativeButton(TToolButton* button, int index) {
    TBBUTTON native{};
    native.idCommand = static_cast<int>(button->FCommandId);
    native.fsStyle = NativeStyle(*button);
    native.fsState = 0;
    if (button->Enabled()) native.fsState |= TBSTATE_ENABLED;
    if (!button->Visible()) native.fsState |= TBSTATE_HIDDEN;
    if (button->FDown) native.fsState |= button->FStyle == tbsCheck ? TBSTATE_CHECKED : TBSTATE_PRESSED;
    std::wstring caption;
    native.iString = -1;
    if (native.fsStyle == BTNS_SEP) {
        native.iBitmap = button->FSeparatorWidth;
    } else {
        native.iBitmap = button->FImageIndex >= 0 ? button->FImageIndex : I_IMAGENONE;
        caption = Utf8Decode(button->Caption());
        if (FShowCaptions && !caption.empty()) native.iString = reinterpret_cast<INT_PTR>(caption.c_str());
    }
    if (!::SendMessageW(FHandle, TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&native)))
        throw EOutOfResources("The tool bar refused a button");
}

void TToolBar::RebuildNativeButtons() {
    if (!NativeReady()) return;
    for (TToolButton* b : FButtons)
        if (b->FStyle == tbsCheck) b->FDown = b->Down();
    while (::SendMessageW(FHandle, TB_BUTTONCOUNT, 0, 0) > 0)
        if (!::SendMessageW(FHandle, TB_DELETEBUTTON, 0, 0)) break;
    // The configured size is the least a button gets; the native bar grows it to fit content.
    ::SendMessageW(FHandle, TB_SETBUTTONSIZE, 0, MAKELPARAM(FButtonWidth, FButtonHeight));
    for (std::size_t i = 0; i < FButtons.size(); ++i) AddNativeButton(FButtons[i], static_cast<int>(i));
    LayoutChanged();
}

void TToolBar::LayoutChanged() {
    if (!NativeReady() || FLayingOut) return;
    TFlagScope laying(FLayingOut);
    for (std::size_t i = 0; i < FButtons.size(); ++i) {
        RECT r{};
        ::SendMessageW(FHandle, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        FButtons[i]->TakeItemRect(TRect{r.left, r.top, r.right, r.bottom});
    }
    AdjustHeight();
}

void TToolBar::AdjustHeight() {
    if (!FAutoSize || !HandleAllocated() || HasState(csDestroying)) return;
    int rowsBottom = 0;
    bool anyVisible = false;
    for (TToolButton* b : FButtons) {
        if (!b->Visible()) continue;
        anyVisible = true;
        rowsBottom = std::max(rowsBottom, b->Top() + b->Height());
    }
    if (!anyVisible) rowsBottom = HIWORD(::SendMessageW(FHandle, TB_GETBUTTONSIZE, 0, 0));
    RECT window{}, client{};
    ::GetWindowRect(FHandle, &window);
    ::GetClientRect(FHandle, &client);
    const int nonClient = (window.bottom - window.top) - (client.bottom - client.top);
    const int height = rowsBottom + nonClient;
    if (height != Height()) SetBounds(Left(), Top(), Width(), height);
}
