// TControl: geometry, visibility, colour and font inheritance, text, mouse handling and the
// message path every control shares.
#include <algorithm>

#include "platform/rtl/Loader.h"
#include "platform/ui/ControlsPrivate.h"

namespace {

int DetectWin32Platform() {
    // The high bit of GetVersion is set on the 9x family only.
    return (::GetVersion() & 0x80000000u) ? 1 : 2;
}

// Form files nest controls in their parents' blocks: a nested control lives in the enclosing
// windowed control.
void ParentNestedControl(TComponent& child, TComponent& parent) {
    // Only a control nested in a windowed component is parented; any other pairing is left alone.
    auto* control = dynamic_cast<TControl*>(&child);
    auto* container = dynamic_cast<TWinControl*>(&parent);
    if (control && container) control->SetParent(container);
}

// Installs the hook during static initialisation.
const bool ParentHookInstalled = (SetFormParentHook(&ParentNestedControl), true);

TPoint MessagePoint(LPARAM lParam) {
    // Coordinates are read as signed 16-bit values, so positions left of or above the control stay
    // negative: a low word of 0xFFFE gives X = -2.
    return TPoint{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

int Win32Platform = DetectWin32Platform();

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
    (void)ParentHookInstalled;
    // Perform sends through WindowProc, so replacing this hook also intercepts every Perform call.
    WindowProc = [this](TMessage& message) { WndProc(message); };
    FFont->OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // The control is dropped from mouse tracking and from its parent's list both here and in
    // BeforeDestruction, so this work is done whichever of the two runs.
    controls_detail::ForgetMouseControl(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::BeforeDestruction() {
    inherited::BeforeDestruction();
    controls_detail::ForgetMouseControl(this);
    if (FParent) FParent->RemoveControl(this);
}

// --- message path -----------------------------------------------------------------------------

void TControl::WndProc(TMessage& message) {
    // Controls without double clicks see a second press as a press.
    if (message.Msg == WM_LBUTTONDBLCLK && !(FControlStyle & csDoubleClicks)) message.Msg = WM_LBUTTONDOWN;
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(message); break;
    case WM_LBUTTONUP: WMLButtonUp(message); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(message); break;
    case WM_RBUTTONDOWN: WMRButtonDown(message); break;
    case WM_RBUTTONUP: WMRButtonUp(message); break;
    case WM_MOUSEMOVE: WMMouseMove(message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(message); break;
    case CM_COLORCHANGED: CMColorChanged(message); break;
    case CM_FONTCHANGED: CMFontChanged(message); break;
    case CM_HITTEST: CMHitTest(message); break;
    default: DefaultHandler(message); break;
    }
}

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

// Builds a message with a zero result and runs it through the WindowProc hook, falling back to
// WndProc when the hook is empty. The result is whatever the handler left in the message.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    if (WindowProc)
        WindowProc(message);
    else
        WndProc(message);
    return message.Result;
}

// --- geometry -----------------------------------------------------------------------------------

void TControl::SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
void TControl::SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
void TControl::SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
void TControl::SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes are clamped to 0.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // While the parent is aligning its children, the anchor distances are not updated and no
    // further alignment is requested, so an alignment pass that moves this control does not ask
    // for another one.
    const bool aligning = FParent && FParent->FAligning;
    if (left != FLeft || top != FTop || width != FWidth || height != FHeight) {
        const bool sized = width != FWidth || height != FHeight;
        // The old rectangle is invalidated before the move and the new one after it, so both the
        // vacated area and the new area repaint. OnResize fires only when the width or height
        // changed.
        InvalidateControl();
        FLeft = left;
        FTop = top;
        FWidth = width;
        FHeight = height;
        InvalidateControl();
        if (sized) Resize();
    }
    if (!aligning) {
        UpdateAnchorRules();
        RequestAlign();
    }
}

// Sets the bounds without invalidating, resizing or aligning.
void TControl::UpdateBoundsRect(const TRect& r) {
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Right - r.Left;
    FHeight = r.Bottom - r.Top;
}

TRect TControl::GetClientRect() const { return TRect{0, 0, FWidth, FHeight}; }
int TControl::ClientWidth() const { return GetClientRect().Width(); }
int TControl::ClientHeight() const { return GetClientRect().Height(); }

void TControl::SetClientWidth(int value) {
    // Keeps the difference between the outer width and the client width: a width of 100 with a
    // client width of 96, given a new client width of 200, becomes 100 - 96 + 200 = 204.
    SetBounds(FLeft, FTop, FWidth - ClientWidth() + value, FHeight);
}

void TControl::SetClientHeight(int value) {
    SetBounds(FLeft, FTop, FWidth, FHeight - ClientHeight() + value);
}

TPoint TControl::ClientOrigin() const {
    // A windowed control asks the system for its client origin on screen. A windowless one adds
    // its offset to its parent's origin, so a chain of windowless controls ends at the nearest
    // windowed ancestor.
    if (auto* windowed = dynamic_cast<const TWinControl*>(this)) {
        POINT origin{0, 0};
        ::ClientToScreen(const_cast<TWinControl*>(windowed)->Handle(), &origin);
        return TPoint{origin.x, origin.y};
    }
    if (!FParent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    const TPoint origin = FParent->ClientOrigin();
    return TPoint{origin.X + FLeft, origin.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint& p) const {
    const TPoint origin = ClientOrigin();
    return TPoint{p.X + origin.X, p.Y + origin.Y};
}

TPoint TControl::ScreenToClient(const TPoint& p) const {
    const TPoint origin = ClientOrigin();
    return TPoint{p.X - origin.X, p.Y - origin.Y};
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::UpdateAnchorRules() {
    if (!FParent) {
        FAnchorRulesValid = false;
        return;
    }
    const TRect client = FParent->GetClientRect();
    // Distances kept from the right and bottom of the parent's client area: a parent client 300
    // wide with left 50 and width 100 gives FAnchorRight = 150.
    FAnchorRight = client.Width() - (FLeft + FWidth);
    FAnchorBottom = client.Height() - (FTop + FHeight);
    FAnchorRulesValid = true;
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors value) {
    if (value == FAnchors) return;
    FAnchors = value;
    UpdateAnchorRules();
}

void TControl::RequestAlign() {
    // Only aligned controls make the parent realign.
    if (FParent && FAlign != alNone) FParent->Realign();
}

TWinControl* TControl::RootContainer() const {
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    return dynamic_cast<TWinControl*>(const_cast<TControl*>(c));
}

// --- parent ---------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // The control leaves the old parent's list before it joins the new one. FParent is read again
    // afterwards, so the adoption below applies only when the control ended up with a parent.
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
    ParentChanged();
    if (FParent) {
        // Inherited colour, font and reading direction are taken from the new parent, and the
        // anchor distances are measured against it.
        if (FParentColor) AdoptParentColor();
        if (FParentFont) AdoptParentFont();
        if (FParentBiDiMode) FBiDiMode = FParent->FBiDiMode;
        UpdateAnchorRules();
    }
}

// --- visibility, enabled ----------------------------------------------------------------------

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    VisibleChanging();
    // Invalidated before FVisible is cleared, because InvalidateControl does nothing for a hidden
    // control. When showing, UpdateWindowVisibility invalidates after the flag is set.
    if (!value) InvalidateControl();
    FVisible = value;
    UpdateWindowVisibility();
    if (!value) controls_detail::MouseControlHidden(this);
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    // The parent realigns in both directions, since the control's space is either given or taken
    // back.
    if (FParent) FParent->Realign();
}

void TControl::Show() { SetVisible(true); }
void TControl::Hide() { SetVisible(false); }

void TControl::UpdateWindowVisibility() {
    if (FVisible) InvalidateControl();
}

bool TControl::Showing() const {
    // Every control up the chain must be visible, and the topmost must be a windowed control whose
    // window exists and is visible on screen.
    for (const TControl* c = this; c; c = c->FParent) {
        if (!c->FVisible) return false;
        if (!c->FParent) {
            auto* root = dynamic_cast<const TWinControl*>(c);
            return root && root->HandleAllocated() && ::IsWindowVisible(root->FHandle);
        }
    }
    return false;
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

// --- colour and font --------------------------------------------------------------------------

void TControl::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    // An explicit SetColor clears ParentColor. During AdoptParentColor the flag is set, so the
    // adopted colour keeps ParentColor true.
    FParentColor = FAdoptingParentColor;
    ColorChanged();
}

void TControl::ColorChanged() { Perform(CM_COLORCHANGED); }

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    // Turning ParentColor on takes the parent's colour at once; turning it off keeps the current
    // colour.
    if (value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::AdoptParentColor() {
    if (!FParent) return;
    // The flag is reset on every path, including when SetColor throws. ParentColor is set true
    // afterwards even when the colour was already equal and SetColor returned early.
    FAdoptingParentColor = true;
    try {
        SetColor(FParent->FColor);
    } catch (...) {
        FAdoptingParentColor = false;
        throw;
    }
    FAdoptingParentColor = false;
    FParentColor = true;
}

void TControl::SetFont(TFont* value) {
    // Copies the font's attributes; a null font changes nothing. The change reaches FontChanged
    // through the font's OnChange.
    if (value) FFont->Assign(*value);
}

void TControl::FontChanged() {
    // Same rule as SetColor: a font change made outside AdoptParentFont clears ParentFont.
    FParentFont = FAdoptingParentFont;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::AdoptParentFont() {
    if (!FParent) return;
    FAdoptingParentFont = true;
    try {
        FFont->Assign(*FParent->FFont);
    } catch (...) {
        FAdoptingParentFont = false;
        throw;
    }
    FAdoptingParentFont = false;
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage&) {
    if (FParentColor) AdoptParentColor();
}

void TControl::CMParentFontChanged(TMessage&) {
    if (FParentFont) AdoptParentFont();
}

void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMHitTest(TMessage& m) { m.Result = HTCLIENT; }

// --- text -------------------------------------------------------------------------------------

void TControl::SetText(const std::string& value) {
    // Setting the same text again sends no CM_TEXTCHANGED.
    if (GetText() == value) return;
    SetTextValue(value);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetTextValue(const std::string& value) { FText = value; }

// --- bidirectional text ---------------------------------------------------------------------

void TControl::SetBiDiMode(TBiDiMode value) {
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    FParentBiDiMode = false;
    Invalidate();
}

void TControl::SetParentBiDiMode(bool value) {
    if (value == FParentBiDiMode) return;
    FParentBiDiMode = value;
    // Takes the parent's mode at once only when it differs, so no repaint happens for an equal
    // mode.
    if (value && FParent && FParent->FBiDiMode != FBiDiMode) {
        FBiDiMode = FParent->FBiDiMode;
        Invalidate();
    }
}

bool TControl::UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
// Any mode other than bdLeftToRight reads right to left, while the alignment flips only for
// bdRightToLeft.
bool TControl::UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }

unsigned TControl::DrawTextBiDiModeFlags(unsigned flags) const {
    unsigned result = flags;
    // Mirrors horizontal alignment: DT_RIGHT is dropped so the text goes left, left-aligned text
    // (neither DT_RIGHT nor DT_CENTER) gets DT_RIGHT, and centred text stays as it is. For DT_LEFT
    // under bdRightToLeft the result is DT_RIGHT | DT_RTLREADING.
    if (UseRightToLeftAlignment()) {
        if ((flags & DT_RIGHT) == DT_RIGHT)
            result &= ~static_cast<unsigned>(DT_RIGHT);
        else if ((flags & DT_CENTER) != DT_CENTER)
            result |= DT_RIGHT;
    }
    return result | DrawTextBiDiModeFlagsReadingOnly();
}

unsigned TControl::DrawTextBiDiModeFlagsReadingOnly() const {
    return UseRightToLeftReading() ? DT_RTLREADING : 0;
}

// --- painting, z-order ------------------------------------------------------------------------

void TControl::InvalidateControl() {
    // The rectangle is in the parent's client coordinates, and the background is erased unless the
    // control has csOpaque. Nothing is done while the control is hidden, has no parent, or the
    // parent has no window yet.
    if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
    RECT r{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
    ::InvalidateRect(FParent->FHandle, &r, (FControlStyle & csOpaque) ? FALSE : TRUE);
}

void TControl::Invalidate() { InvalidateControl(); }

void TControl::Update() {
    // A windowless control paints in its parent's window, so updating that window updates this
    // control.
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (!FParent) return;
    auto& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Windowless children come first in the list; the topmost windowless one is the last of them.
    auto firstWindowed = std::find_if(list.begin(), list.end(),
                                      [](TControl* c) { return dynamic_cast<TWinControl*>(c) != nullptr; });
    // If every child is windowless, the control goes to the end of the list.
    list.insert(firstWindowed, this);
    InvalidateControl();
}

void TControl::SendToBack() {
    if (!FParent) return;
    auto& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The front of the list is the bottom of the drawing order.
    list.insert(list.begin(), this);
    InvalidateControl();
}

// --- mouse --------------------------------------------------------------------------------------

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

bool TControl::MouseCapture() const { return CaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
    if (value == MouseCapture()) return;
    controls_detail::SetCaptureControl(value ? this : nullptr);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// The key state in wParam is merged with the extra shift bits the caller passes, which is ssDouble
// for a double click.
void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift) {
    const TPoint p = MessagePoint(m.LParam);
    MouseDown(button, KeysToShiftState(m.WParam) | shift, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
    const TPoint p = MessagePoint(m.LParam);
    MouseUp(button, KeysToShiftState(m.WParam), p.X, p.Y);
}

void TControl::WMLButtonDown(TMessage& m) {
    DefaultHandler(m);
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    // csClicked marks a press that WMLButtonUp may turn into a Click.
    if (FControlStyle & csClickEvents) FControlState |= csClicked;
    DoMouseDown(m, mbLeft, 0);
}

void TControl::WMLButtonDblClk(TMessage& m) {
    DefaultHandler(m);
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    // Double clicks arrive here only with csDoubleClicks, because WndProc turns them into presses
    // otherwise.
    if (FControlStyle & csClickEvents) DblClick();
    DoMouseDown(m, mbLeft, ssDouble);
}

void TControl::WMLButtonUp(TMessage& m) {
    DefaultHandler(m);
    if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    // A click needs csClicked from the press and a release inside the client rectangle: with a
    // width of 100, X = 99 counts and X = 100 does not. The flag is cleared either way.
    if (FControlState & csClicked) {
        FControlState &= ~static_cast<unsigned>(csClicked);
        const TPoint p = MessagePoint(m.LParam);
        const TRect client = GetClientRect();
        if (p.X >= client.Left && p.X < client.Right && p.Y >= client.Top && p.Y < client.Bottom) Click();
    }
    DoMouseUp(m, mbLeft);
}

void TControl::WMRButtonDown(TMessage& m) {
    DefaultHandler(m);
    DoMouseDown(m, mbRight, 0);
}

void TControl::WMRButtonUp(TMessage& m) {
    DefaultHandler(m);
    DoMouseUp(m, mbRight);
}

void TControl::WMMouseMove(TMessage& m) {
    DefaultHandler(m);
    const TPoint p = MessagePoint(m.LParam);
    MouseMove(KeysToShiftState(m.WParam), p.X, p.Y);
}

void TControl::Loaded() {
    inherited::Loaded();
    // Aligned controls are placed once the loaded properties are in place.
    RequestAlign();
}
