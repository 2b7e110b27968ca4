// Focus bookkeeping at the top-level container and tab order.
//
// The container learns of focus changes from WM_SETFOCUS of its controls only (never from
// WM_KILLFOCUS or CM_LOSTFOCUS, which a skin may withhold): SetFocusedControl on the root sends
// CM_LOSTFOCUS to the old control, CM_EXIT up from it and CM_ENTER down to the new one (the
// containers they do not share), then CM_GOTFOCUS to the new control.
#include <algorithm>

#include "platform/ui/ControlsPrivate.h"

namespace {

// The innermost container holding both (null when they share none).
TWinControl* CommonContainer(TWinControl* a, TWinControl* b) {
    // Walks outward from a, starting with a itself, and returns the first container whose
    // ContainsControl answers yes for b; if the walk passes the top of a's chain, the two share no
    // container.
    for (TWinControl* c = a; c; c = c->Parent())
        if (c->ContainsControl(b)) return c;
    return nullptr;
}

}  // namespace

// Only the root container keeps the focus record, so a call on any inner container is handed to
// the root and returns whatever the root answers.
bool TWinControl::SetFocusedControl(TWinControl* control) {
    if (TWinControl* root = RootContainer(); root && root != this) return root->SetFocusedControl(control);
    // Focus moving to the control already recorded sends no messages.
    if (control == FFocusedControl) return true;
    TWinControl* old = FFocusedControl;
    // The new control is recorded before any message goes out, so handlers already see it, and a
    // handler that moves the focus again changes the record, which the loops below check.
    FFocusedControl = control;
    if (old) old->Perform(CM_LOSTFOCUS);
    TWinControl* common = old && control ? CommonContainer(old, control) : nullptr;
    // Each step checks that the record still holds control: if a CM_EXIT handler moves the focus
    // elsewhere, the nested call has sent its own messages and this sequence stops. For example,
    // with the focus moving from Edit1 in Panel1 to Edit2 in Panel2 on one form, CM_EXIT goes to
    // Edit1 and then Panel1, and the loop stops at the form.
    for (TWinControl* c = old; c && c != common && FFocusedControl == control; c = c->Parent()) c->Perform(CM_EXIT);
    if (control) {
        std::vector<TWinControl*> entered;
        // The chain from the new control up to, but not including, the common container. When
        // there is none, as when nothing had the focus before, the chain stops below the root.
        for (TWinControl* c = control; c && c != common && c != this; c = c->Parent()) entered.push_back(c);
        // The chain is walked in reverse so the outermost container gets CM_ENTER first and the
        // new control last.
        for (auto it = entered.rbegin(); it != entered.rend() && FFocusedControl == control; ++it)
            (*it)->Perform(CM_ENTER);
        if (FFocusedControl == control) control->Perform(CM_GOTFOCUS);
    }
    return true;
}

// Clears the root's record without sending any message when the recorded control lies inside this
// control.
void TWinControl::RemoveFocus() {
    TWinControl* root = RootContainer();
    if (!root) return;
    if (root->FFocusedControl && ContainsControl(root->FFocusedControl)) root->FFocusedControl = nullptr;
}

// Asks the system rather than the root's record, so a control without a window is never focused.
bool TWinControl::Focused() const { return FHandle && ::GetFocus() == FHandle; }

// This control and every parent up the chain must be both visible and enabled.
bool TWinControl::CanFocus() const {
    for (const TWinControl* c = this; c; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

void TWinControl::SetFocus() {
    // The bookkeeping follows later, from the WM_SETFOCUS that ::SetFocus causes.
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

void TWinControl::WMSetFocus(TMessage& m) { DefaultHandler(m); }

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// --- tab order ----------------------------------------------------------------------------------

void TWinControl::SetTabStop(bool value) {
    // The field always changes, but the window style is changed only when a window exists.
    if (value == FTabStop) return;
    FTabStop = value;
    if (!FHandle) return;
    LONG_PTR style = ::GetWindowLongPtrW(FHandle, GWL_STYLE);
    style = value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    ::SetWindowLongPtrW(FHandle, GWL_STYLE, style);
}

// The position in the parent's tab list, or -1 when there is no parent or the control is not
// listed.
int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    if (!FParent) return;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The control is taken out first, then inserted at value clamped to the shortened list. For
    // example, with [A, B, C], B with 10 gives [A, C, B], and B with -3 gives [B, A, C].
    const auto index = static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Depth first: each control is followed by its own tab list. The output list is appended to and
// never cleared.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    // When current is not in the list, start is placed so that the first step lands on the first
    // entry going forward and on the last entry going backward.
    int start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    // The search wraps around and ends after one full turn, so start itself is tried last. For
    // example, with 3 entries and start 1 going forward, it tries 2, then 0, then 1.
    int i = start;
    do {
        if (goForward) {
            i = (i + 1) % count;
        } else {
            i = (i == 0 ? count : i) - 1;
        }
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->FTabStop) && (!checkParent || c->FParent == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // When tab stops are checked, any focusable tab stop among the descendants qualifies. When
    // they are not checked, only direct children of this control qualify.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}
