/*
 * Wraps the native rebar control. TCoolBand items in a TCoolBands collection describe the bands,
 * and any band property change reaches TCoolBar::UpdateBands through Changed and
 * TCoolBands::Update. UpdateBands deletes every native band and inserts one per item, in
 * collection order. Edge borders are drawn by the bar itself: WMNCCalcSize shrinks the client area
 * and WMNCPaint draws in the freed frame. With AutoSize, FitHeight sets the height to the rebar's
 * row height plus that frame, after each rebuild and on RBN_HEIGHTCHANGE.
 */
#include "platform/ui/CoolBar.h"

#include "platform/gfx/win32/GdiObjects.h"

namespace {

// Each chosen edge is two pixels: a lowered outer line and a raised inner one.
constexpr int EdgeSize = 2;

}  // namespace

// --- TCoolBand --------------------------------------------------------------------------------

void TCoolBand::DeclareProperties(TPropertyList& list) {
    TPublisher<TCoolBand>(list)
        .Property("Break", &TCoolBand::Break, &TCoolBand::SetBreak)
        .Property("Control", &TCoolBand::Control, &TCoolBand::SetControl)
        .Property("MinHeight", &TCoolBand::MinHeight, &TCoolBand::SetMinHeight)
        .Property("MinWidth", &TCoolBand::MinWidth, &TCoolBand::SetMinWidth)
        .Property("Text", &TCoolBand::Text, &TCoolBand::SetText)
        .Property("Visible", &TCoolBand::Visible, &TCoolBand::SetVisible)
        .Property("Width", &TCoolBand::Width, &TCoolBand::SetWidth);
}

// Null when the band is in no collection, or the collection has no bar.
TCoolBar* TCoolBand::Bar() const {
    auto* bands = static_cast<TCoolBands*>(Collection());
    return bands ? bands->CoolBar() : nullptr;
}

// Moves the free-notification registration from the old control to the new one, so the bar's
// Notification can detach a control that goes. Without a bar, the control is only stored: it is
// neither registered nor reparented.
void TCoolBand::SetControl(TWinControl* value) {
    if (FControl == value) return;
    TCoolBar* bar = Bar();
    if (FControl && bar) FControl->RemoveFreeNotification(bar);
    FControl = value;
    if (FControl && bar) {
        FControl->FreeNotification(bar);
        // The native band hosts the control's window, so the control is made a child of the bar.
        if (FControl->Parent() != bar) FControl->SetParent(bar);
    }
    Changed();
}

void TCoolBand::SetText(const std::string& value) {
    FText = value;
    Changed();
}

void TCoolBand::SetWidth(int value) {
    FWidth = value;
    Changed();
}

void TCoolBand::SetMinHeight(int value) {
    FMinHeight = value;
    Changed();
}

void TCoolBand::SetMinWidth(int value) {
    FMinWidth = value;
    Changed();
}

void TCoolBand::SetBreak(bool value) {
    FBreak = value;
    Changed();
}

void TCoolBand::SetVisible(bool value) {
    FVisible = value;
    Changed();
}

// No setter checks for an equal value, so every set rebuilds all native bands; a band outside a
// collection only stores the value.
void TCoolBand::Changed() {
    if (auto* bands = static_cast<TCoolBands*>(Collection())) bands->Update(this);
}

// --- TCoolBands -------------------------------------------------------------------------------

TCoolBands::TCoolBands(TCoolBar* coolBar) : TCollection(coolBar, CollectionItemClass<TCoolBand>()), FCoolBar(coolBar) {}

// Ignores which item changed: any change is a full rebuild.
void TCoolBands::Update(TCollectionItem*) { FCoolBar->UpdateBands(); }

// --- TCoolBar ---------------------------------------------------------------------------------

TCoolBar::TCoolBar(TComponent* owner) : TWinControl(owner), FBands(std::make_unique<TCoolBands>(this)) {
    FColor = clBtnFace;
    FControlStyle |= csAcceptsControls;
    SetBounds(0, 0, 150, 75);
    SetAlign(alTop);
}

TCoolBar::~TCoolBar() = default;

void TCoolBar::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Color", "ParentColor", "Font", "ParentFont",
                                     "Hint", "ShowHint", "OnClick", "OnDblClick", "OnResize"});
    TPublisher<TCoolBar>(list)
        .Property("AutoSize", &TCoolBar::AutoSize, &TCoolBar::SetAutoSize)
        .Property("BandBorders", &TCoolBar::BandBorders, &TCoolBar::SetBandBorders)
        .Property("Bands", &TCoolBar::Bands, &TCoolBar::SetBands)
        .Property("EdgeBorders", &TCoolBar::EdgeBorders, &TCoolBar::SetEdgeBorders);
}

// Copies the items of value into the bar's own collection; the bar keeps its collection object.
void TCoolBar::SetBands(TCoolBands* value) { FBands->Assign(value); }

void TCoolBar::SetEdgeBorders(TEdgeBorders value) {
    if (FEdgeBorders == value) return;
    FEdgeBorders = value;
    // SWP_FRAMECHANGED makes the window recompute its non-client area (WM_NCCALCSIZE) and repaint
    // it, so new edges take effect without recreating the window.
    if (FHandle)
        ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCoolBar::SetBandBorders(bool value) {
    if (FBandBorders == value) return;
    FBandBorders = value;
    // RBS_BANDBORDERS is a creation style, so the window must be recreated for the change to show.
    if (FHandle) RecreateWnd();
}

void TCoolBar::SetAutoSize(bool value) {
    // No equality check: turning AutoSize on resizes the bar at once.
    FAutoSize = value;
    FitHeight();
}

int TCoolBar::NativeBandCount() const {
    // 0 while the bar has no window.
    return FHandle ? static_cast<int>(::SendMessageW(FHandle, RB_GETBANDCOUNT, 0, 0)) : 0;
}

void TCoolBar::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_COOL_CLASSES);
    CreateSubClass(params, REBARCLASSNAMEW);
    // The framework places the bar; the native control must not move or size itself.
    params.Style |= CCS_NOPARENTALIGN | CCS_NODIVIDER | CCS_NORESIZE | RBS_VARHEIGHT;
    if (FBandBorders) params.Style |= RBS_BANDBORDERS;
}

void TCoolBar::CreateWindowDone() {
    inherited::CreateWindowDone();
    // An empty mask sets no image list.
    REBARINFO info{};
    info.cbSize = sizeof(info);
    ::SendMessageW(FHandle, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    SendColor();
    // Bands added before the window existed are inserted here.
    UpdateBands();
}

void TCoolBar::UpdateBands() {
    // Skips the rebuild while the bar is being destroyed.
    if (!FHandle || HasState(csDestroying)) return;
    // Deletes band 0 until none remain; the break stops the loop if a deletion fails instead of
    // spinning forever.
    while (::SendMessageW(FHandle, RB_GETBANDCOUNT, 0, 0) > 0)
        if (!::SendMessageW(FHandle, RB_DELETEBAND, 0, 0)) break;
    for (int i = 0; i < FBands->Count(); ++i) {
        TCoolBand* band = FBands->Items(i);
        // text must stay alive until RB_INSERTBANDW has been sent in this iteration, because
        // lpText points into it.
        std::wstring text = Utf8Decode(band->FText);
        REBARBANDINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_SIZE | RBBIM_CHILDSIZE | RBBIM_CHILD | RBBIM_LPARAM;
        // A hidden band is still inserted, so native band indexes match collection indexes.
        info.fStyle = (band->FBreak ? RBBS_BREAK : 0u) | (band->FVisible ? 0u : RBBS_HIDDEN);
        info.lpText = text.data();
        info.cx = static_cast<UINT>(band->FWidth);
        info.cxMinChild = static_cast<UINT>(band->FMinWidth);
        info.cyMinChild = static_cast<UINT>(band->FMinHeight);
        info.hwndChild = band->FControl ? band->FControl->Handle() : nullptr;
        // Stores the band pointer on the native band.
        info.lParam = reinterpret_cast<LPARAM>(band);
        ::SendMessageW(FHandle, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info));
    }
    FitHeight();
}

void TCoolBar::FitHeight() {
    if (!FAutoSize || !FHandle) return;
    RECT window{}, client{};
    ::GetWindowRect(FHandle, &window);
    ::GetClientRect(FHandle, &client);
    // client.top is always 0, so this is the frame height. Example: top and bottom edges give a
    // frame of 4; a bar height of 26 yields SetHeight(30).
    const int frame = (window.bottom - window.top) - client.bottom;
    const int rows = static_cast<int>(::SendMessageW(FHandle, RB_GETBARHEIGHT, 0, 0));
    SetHeight(rows + frame);
}

void TCoolBar::SendColor() {
    if (FHandle) ::SendMessageW(FHandle, RB_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(FColor)));
}

// A band's control that goes leaves its band.
void TCoolBar::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Only removals matter here.
    if (operation != opRemove) return;
    bool changed = false;
    for (int i = 0; i < FBands->Count(); ++i)
        if (FBands->Items(i)->FControl == component) {
            // Clears the field directly rather than calling SetControl, so there is no
            // unregistering on a component that is going away, and only one rebuild follows after
            // the loop.
            FBands->Items(i)->FControl = nullptr;
            changed = true;
        }
    if (changed) UpdateBands();
}

void TCoolBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        WMNCCalcSize(message);
        return;
    case WM_NCPAINT:
        WMNCPaint(message);
        return;
    case CM_COLORCHANGED:
        // The base handler runs first, then the new color is passed to the native control.
        inherited::Dispatch(message);
        SendColor();
        return;
    case CN_NOTIFY:
        // Height changes of the rows (RBN_HEIGHTCHANGE) resize an auto-sized bar.
        message.Result = 0;
        // The cast is needed because RBN_HEIGHTCHANGE is a negative notification code and code is
        // unsigned.
        if (reinterpret_cast<const NMHDR*>(message.LParam)->code == static_cast<UINT>(RBN_HEIGHTCHANGE)) FitHeight();
        return;
    default:
        inherited::Dispatch(message);
    }
}

void TCoolBar::WMNCCalcSize(TMessage& message) {
    // The default calculation runs first; the edges then shrink its result.
    inherited::Dispatch(message);
    // With wParam set the first rectangle of NCCALCSIZE_PARAMS, otherwise a plain RECT: the same
    // address either way.
    RECT& r = *reinterpret_cast<RECT*>(message.LParam);
    if (FEdgeBorders.Contains(ebLeft)) r.left += EdgeSize;
    if (FEdgeBorders.Contains(ebTop)) r.top += EdgeSize;
    if (FEdgeBorders.Contains(ebRight)) r.right -= EdgeSize;
    if (FEdgeBorders.Contains(ebBottom)) r.bottom -= EdgeSize;
    // Clamps so the client area never gets a negative size. Example: a width of 3 with left and
    // right edges gives left 2 and right 1, so right becomes 2.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
}

void TCoolBar::WMNCPaint(TMessage& message) {
    inherited::Dispatch(message);
    UINT sides = 0;
    if (FEdgeBorders.Contains(ebLeft)) sides |= BF_LEFT;
    if (FEdgeBorders.Contains(ebTop)) sides |= BF_TOP;
    if (FEdgeBorders.Contains(ebRight)) sides |= BF_RIGHT;
    if (FEdgeBorders.Contains(ebBottom)) sides |= BF_BOTTOM;
    // With no edges chosen, only the default painting happens.
    if (!sides) return;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    // A window DC's origin is the window's top-left corner, so the rectangle starts at 0,0.
    RECT r{0, 0, window.right - window.left, window.bottom - window.top};
    // Draws a lowered outer line and a raised inner one, each one pixel wide, which fills the
    // EdgeSize strip reserved in WMNCCalcSize.
    TWindowDC dc(FHandle, TWindowDC::TArea::Window);
    ::DrawEdge(dc.Get(), &r, BDR_SUNKENOUTER | BDR_RAISEDINNER, sides);
}
