/*
 * Keeps a collection of panels in step with a native status bar window. Each panel setter stores
 * its value and calls Changed, which asks the owning TStatusPanels to update either that one panel
 * or all of them. Update then either rewrites one part's text or, when the window's part count
 * differs from the collection, lays out every part again through UpdatePanels. The bar pushes
 * simple mode, simple text and colour to the window whenever it has a handle, and CreateWindowDone
 * replays all of that state into a new window. Owner-drawn panels reach DrawPanel through
 * CN_DRAWITEM, with the bar's Canvas bound to the item's DC.
 */
#include "platform/ui/StatusBar.h"

#include <vector>

// --- TStatusPanel -----------------------------------------------------------------------------

void TStatusPanel::DeclareProperties(TPropertyList& list) {
    // Publishes the panel's five properties by name, pairing each getter with its setter.
    TPublisher<TStatusPanel>(list)
        .Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
        .Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel)
        .Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle)
        .Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
        .Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

// Copies every field from another panel; any other kind of source goes to the base class.
void TStatusPanel::Assign(const TPersistent* source) {
    if (const auto* panel = dynamic_cast<const TStatusPanel*>(source)) {
        FText = panel->FText;
        FWidth = panel->FWidth;
        FAlignment = panel->FAlignment;
        FBevel = panel->FBevel;
        FStyle = panel->FStyle;
        // A full relayout is asked for because Width is among the copied fields, and a width
        // change moves the edge of every later part.
        Changed(true);
        return;
    }
    inherited::Assign(source);
}

void TStatusPanel::SetText(const std::string& value) {
    if (FText == value) return;
    FText = value;
    // Text, alignment, bevel and style affect only this part's drawing, so these setters ask for a
    // one-panel update.
    Changed(false);
}

void TStatusPanel::SetWidth(int value) {
    if (FWidth == value) return;
    FWidth = value;
    // A width change moves this part's right edge and every later one, so the whole layout is
    // rebuilt.
    Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
    if (FBevel == value) return;
    FBevel = value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    Changed(false);
}

// nullptr tells Update to rebuild every part; passing this lets it rewrite just this panel's text.
void TStatusPanel::Changed(bool allPanels) {
    auto* panels = static_cast<TStatusPanels*>(Collection());
    // A panel not yet in a collection has nothing to notify.
    if (!panels) return;
    if (allPanels) panels->Update(nullptr);
    else panels->Update(this);
}

// --- TStatusPanels ----------------------------------------------------------------------------

TStatusPanels::TStatusPanels(TCustomStatusBar* statusBar)
    : TCollection(statusBar, CollectionItemClass<TStatusPanel>()), FStatusBar(statusBar) {}

// A change of one panel rewrites its text; anything else lays out the parts again.
void TStatusPanels::Update(TCollectionItem* item) {
    // Without a window the part count is 0, and UpdatePanels returns at once without a handle
    // anyway.
    const int parts = FStatusBar->FHandle
                          ? static_cast<int>(::SendMessageW(FStatusBar->FHandle, SB_GETPARTS, 0, 0))
                          : 0;
    // A one-panel update is enough only when the window already has one part per panel; with
    // differing counts (for example 3 parts and 4 panels) the layout is rebuilt instead.
    if (item && parts == Count()) FStatusBar->UpdatePanelText(item->Index());
    else FStatusBar->UpdatePanels();
}

// --- TCustomStatusBar -------------------------------------------------------------------------

TCustomStatusBar::TCustomStatusBar(TComponent* owner)
    : TWinControl(owner), FPanels(std::make_unique<TStatusPanels>(this)), FCanvas(std::make_unique<TControlCanvas>()) {
    // Binds the canvas to this control; CNDrawItem later points it at each owner-drawn item's DC.
    FCanvas->SetControl(this);
    // Defaults: button-face background, 200 by 19 at the origin, docked to the bottom of the
    // parent.
    FColor = clBtnFace;
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

TCustomStatusBar::~TCustomStatusBar() = default;

// Copies the given collection's panels into the bar's own collection; the bar keeps owning FPanels
// and does not take over value.
void TCustomStatusBar::SetPanels(TStatusPanels* value) { FPanels->Assign(value); }

void TCustomStatusBar::SetSimplePanel(bool value) {
    if (FSimplePanel == value) return;
    FSimplePanel = value;
    // Without a window the mode is only stored; CreateWindowDone sends it later.
    if (FHandle) ::SendMessageW(FHandle, SB_SIMPLE, FSimplePanel ? TRUE : FALSE, 0);
    UpdateSimpleText();
}

void TCustomStatusBar::SetSimpleText(const std::string& value) {
    // Unlike the other setters, this one resends the text even when it is unchanged.
    FSimpleText = value;
    UpdateSimpleText();
}

void TCustomStatusBar::SetSizeGrip(bool value) {
    if (FSizeGrip == value) return;
    FSizeGrip = value;
    // SBARS_SIZEGRIP is a creation style, so the window is rebuilt; without a handle CreateParams
    // picks up the new value later.
    if (FHandle) RecreateWnd();
}

TCanvas* TCustomStatusBar::Canvas() const { return FCanvas.get(); }

TRect TCustomStatusBar::PanelRect(int index) const {
    RECT r{};
    // SB_GETRECT returns zero for an index the window has no part for; that case and a missing
    // window both give an empty TRect.
    if (!FHandle || !::SendMessageW(FHandle, SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        return TRect{};
    return TRect{r.left, r.top, r.right, r.bottom};
}

void TCustomStatusBar::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Registers the common control bar classes before the status bar class name is used.
    InitCommonControlClasses(ICC_BAR_CLASSES);
    CreateSubClass(params, STATUSCLASSNAMEW);
    // The framework places the bar (Align); the native control must not move itself.
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NOMOVEY;
    if (FSizeGrip) params.Style |= SBARS_SIZEGRIP;
}

// Replays the state kept while there was no window: colour, then parts and their texts, then
// simple mode and simple text.
void TCustomStatusBar::CreateWindowDone() {
    inherited::CreateWindowDone();
    SendColor();
    UpdatePanels();
    ::SendMessageW(FHandle, SB_SIMPLE, FSimplePanel ? TRUE : FALSE, 0);
    UpdateSimpleText();
}

void TCustomStatusBar::UpdatePanels() {
    if (!FHandle) return;
    const int count = FPanels->Count();
    // An empty collection still gets one part spanning the bar (-1 reaches the right edge) with
    // empty text, so parts left from an earlier layout disappear.
    if (count == 0) {
        int whole = -1;
        ::SendMessageW(FHandle, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole));
        ::SendMessageW(FHandle, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L""));
        return;
    }
    // Right edges; the last panel reaches the end of the bar.
    std::vector<int> edges(static_cast<std::size_t>(count));
    // Edges are running sums of the widths: widths 50, 80, 40 give edges 50, 130, -1, so the last
    // panel's own width is ignored and it fills the rest.
    int right = 0;
    for (int i = 0; i < count; ++i) {
        right += FPanels->Items(i)->Width();
        edges[static_cast<std::size_t>(i)] = i == count - 1 ? -1 : right;
    }
    ::SendMessageW(FHandle, SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(edges.data()));
    // Texts go in after the layout so each index names an existing part.
    for (int i = 0; i < count; ++i) UpdatePanelText(i);
}

void TCustomStatusBar::UpdatePanelText(int index) {
    if (!FHandle) return;
    const TStatusPanel* panel = FPanels->Items(index);
    // The low bits of wParam carry the part index and the drawing flags are OR-ed above them;
    // pbLowered adds no flag and keeps the native default border.
    WPARAM kind = static_cast<WPARAM>(index);
    if (panel->Bevel() == pbNone) kind |= SBT_NOBORDERS;
    if (panel->Bevel() == pbRaised) kind |= SBT_POPOUT;
    if (panel->Style() == psOwnerDraw) {
        // The item data of an owner-drawn part is the panel's index.
        ::SendMessageW(FHandle, SB_SETTEXTW, kind | SBT_OWNERDRAW, static_cast<LPARAM>(index));
        return;
    }
    // A tab before the text centres it, two put it on the right.
    std::wstring text = Utf8Decode(panel->Text());
    if (panel->Alignment() == taCenter) text.insert(0, L"\t");
    if (panel->Alignment() == taRightJustify) text.insert(0, L"\t\t");
    ::SendMessageW(FHandle, SB_SETTEXTW, kind, reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomStatusBar::UpdateSimpleText() {
    if (!FHandle) return;
    // The text is converted from UTF-8 to UTF-16, and SB_SIMPLEID addresses the simple-mode part,
    // drawn without a border.
    const std::wstring text = Utf8Decode(FSimpleText);
    ::SendMessageW(FHandle, SB_SETTEXTW, SB_SIMPLEID | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomStatusBar::SendColor() {
    // ColorToRGB turns the framework colour, which may be a system colour such as clBtnFace, into
    // an RGB value for the control.
    if (FHandle) ::SendMessageW(FHandle, SB_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(FColor)));
}

void TCustomStatusBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    // Reflected owner-draw requests are handled here and are not passed on to the base class.
    case CN_DRAWITEM:
        CNDrawItem(message);
        return;
    case CM_COLORCHANGED:
        inherited::Dispatch(message);
        // The base class handles the notification as usual; the native background is then brought
        // in line with Color.
        SendColor();
        return;
    default:
        inherited::Dispatch(message);
    }
}

void TCustomStatusBar::CNDrawItem(TMessage& message) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    // itemData is the panel index that UpdatePanelText set with SBT_OWNERDRAW; an index outside
    // the collection draws nothing.
    const int index = static_cast<int>(draw->itemData);
    // The message counts as handled whichever way the method returns.
    message.Result = TRUE;
    if (index < 0 || index >= FPanels->Count()) return;
    const TRect rect{draw->rcItem.left, draw->rcItem.top, draw->rcItem.right, draw->rcItem.bottom};
    // The canvas holds the item's DC only for the call; the catch unbinds it before rethrowing, so
    // the canvas does not keep a DC that belongs to this one paint.
    FCanvas->SetHandle(draw->hDC);
    try {
        DrawPanel(FPanels->Items(index), rect);
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

void TCustomStatusBar::DrawPanel(TStatusPanel* panel, const TRect& rect) {
    // By default drawing only raises OnDrawPanel; a derived class may override this.
    if (OnDrawPanel) OnDrawPanel(this, panel, rect);
}

void TStatusBar::DeclareProperties(TPropertyList& list) {
    // Publishes a chosen set of inherited properties by name, then the bar's own, with OnDrawPanel
    // tagged with its event type name.
    DeclareStandardProperties(list, {"Align", "Anchors", "Color", "ParentColor", "Font", "ParentFont",
                                     "Hint", "ShowHint", "OnClick", "OnDblClick", "OnResize"});
    TPublisher<TStatusBar>(list)
        .Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels)
        .Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
        .Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
        .Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip)
        .Property("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::OnDrawPanel, NamedMethodType("TDrawPanelEvent"));
}
