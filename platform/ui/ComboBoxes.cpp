/*
 * Wraps a native COMBOBOX whose kind follows Style: CreateParams turns the style into CBS_ flags
 * and a window height that includes the dropped list, and SetStyle recreates the window to change
 * it. Items live in FItems, which CreateWindowDone binds to the new window and fills, and which
 * WindowGoing unbinds on WM_DESTROY after saving the selection in FItemIndex, so items and
 * selection carry over to a recreated window. The native control's notifications arrive as
 * CN_COMMAND, CN_DRAWITEM and CN_MEASUREITEM, and Dispatch routes them to the events. Owner
 * drawing gets FCanvas bound to the item's DC for the length of one call.
 */
#include "platform/ui/ComboBoxes.h"

#include <algorithm>

namespace {

// Maps a style to CBS_ flags. The owner-drawn kinds add CBS_HASSTRINGS so the native list still
// stores each item's text, and the edit kinds scroll long text horizontally.
DWORD NativeComboStyle(TComboBoxStyle style) {
    switch (style) {
        case csDropDown: return CBS_DROPDOWN | CBS_AUTOHSCROLL;
        case csSimple: return CBS_SIMPLE | CBS_AUTOHSCROLL;
        case csDropDownList: return CBS_DROPDOWNLIST;
        case csOwnerDrawFixed: return CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
        case csOwnerDrawVariable: return CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    }
    // Reached only for a value outside the enumeration.
    return CBS_DROPDOWN;
}

// Copies the four ODS_ bits the draw handler uses into their od flags; any other bits are dropped.
TOwnerDrawState OwnerDrawState(UINT itemState) {
    TOwnerDrawState state = 0;
    if (itemState & ODS_SELECTED) state |= odSelected;
    if (itemState & ODS_DISABLED) state |= odDisabled;
    if (itemState & ODS_FOCUS) state |= odFocused;
    if (itemState & ODS_COMBOBOXEDIT) state |= odComboBoxEdit;
    return state;
}

}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomListControl(owner), FCanvas(std::make_unique<TControlCanvas>()) {
    FWidth = 145;
    FHeight = 21;
    FColor = clWindow;
    FTabStop = true;
    // The native control captures the mouse and reports clicks itself.
    FControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse | csClickEvents);
    FCanvas->SetControl(this);
    // Keeps the cached index inside the list: with 5 items and index 4, shrinking to 3 items gives
    // 2, and clearing them gives -1. The index is never raised.
    FItems.OnChange = [this] { FItemIndex = std::min(FItemIndex, FItems.Count() - 1); };
}

TCustomComboBox::~TCustomComboBox() = default;

TCanvas* TCustomComboBox::Canvas() const { return FCanvas.get(); }

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomComboBox::SetItems(TStrings* value) { FItems.Assign(value); }

// Without a window the cached value is returned; with one, CB_GETCURSEL gives -1 when nothing is
// chosen.
int TCustomComboBox::ItemIndex() const {
    if (!HandleAllocated()) return FItemIndex;
    return static_cast<int>(::SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int value) {
    // Stored even when there is a window, so CreateWindowDone can restore it on a recreated
    // window; -1 clears the native selection.
    FItemIndex = value;
    if (HandleAllocated()) ::SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

bool TCustomComboBox::DroppedDown() const {
    return HandleAllocated() && ::SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value) {
    ::SendMessageW(Handle(), CB_SHOWDROPDOWN, value ? TRUE : FALSE, 0);
}

void TCustomComboBox::SetItemHeight(int value) {
    FItemHeight = value;
    // Only the owner-drawn kinds send the height to the window; the other kinds keep the value for
    // later.
    if (HandleAllocated() && OwnerDrawn()) ::SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, value);
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"COMBOBOX");
    params.Style |= WS_VSCROLL | NativeComboStyle(FStyle);
    // The native combo box takes the window height as the height with the list dropped down and
    // sizes its closed window itself.
    if (FStyle != csSimple) params.Height = FHeight + DroppedListHeight();
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height) {
    inherited::SetBounds(left, top, width, height);
    // The csSimple list is part of the window, so its height is used as given. With the defaults
    // of 8 items of 16 pixels, a height of 21 gives the window 21 + 8 * 16 + 2 = 151.
    if (!HandleAllocated() || FStyle == csSimple) return;
    // Moved with its closed height only, the native control would take that as the dropped
    // height and drop a list too short to show its items.
    ::SetWindowPos(FHandle, nullptr, 0, 0, width, height + DroppedListHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomComboBox::CreateWindowDone() {
    inherited::CreateWindowDone();
    // With wParam -1 the height applies to the selection field, and with 0 to the list items; both
    // are set so the closed box matches the items.
    if (OwnerDrawn()) {
        ::SendMessageW(FHandle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), FItemHeight);
        ::SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, FItemHeight);
    }
    // Items are bound and filled before the selection is restored, because CB_SETCURSEL cannot
    // select an index the window does not hold yet.
    FItems.SetWindow(FHandle);
    FItems.FillWindow();
    SetItemIndex(FItemIndex);
}

void TCustomComboBox::WindowGoing() {
    // Runs on WM_DESTROY while the handle is still valid. The selection is read back from the
    // window, and the items are unbound so later changes stay in FItems.
    FItemIndex = ItemIndex();
    FItems.SetWindow(nullptr);
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::CNCommand(TMessage& message) {
    switch (HIWORD(message.WParam)) {
        case CBN_SELCHANGE:
            // The index is cached first so that OnSelect, Click and OnChange, in that order, all
            // see the new selection.
            FItemIndex = ItemIndex();
            if (OnSelect) OnSelect(this);
            Click();
            Change();
            break;
        // Text typed into the edit part, with no change of selection.
        case CBN_EDITCHANGE:
            Change();
            break;
        case CBN_DROPDOWN:
            if (OnDropDown) OnDropDown(this);
            break;
        case CBN_CLOSEUP:
            if (OnCloseUp) OnCloseUp(this);
            break;
        default:
            break;
    }
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    // The background is filled before the index is checked, so a draw for no item (index -1, as
    // for an empty list) still clears its rectangle.
    const bool selected = (state & odSelected) != 0;
    FCanvas->Brush().SetColor(selected ? clHighlight : FColor);
    FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FCanvas->FillRect(rect);
    if (index < 0 || index >= FItems.Count()) return;
    FCanvas->Font().Assign(*FFont);
    if (selected) FCanvas->Font().SetColor(clHighlightText);
    FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    FCanvas->TextOut(rect.Left + 2, rect.Top, FItems.Strings(index));
}

void TCustomComboBox::CNDrawItem(TMessage& message) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    const TRect rect{item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom};
    // The canvas draws on this DC only for this call. It is released on both the normal path and
    // the exception path, so it never keeps a DC the system has taken back.
    FCanvas->SetHandle(item->hDC);
    try {
        DrawItem(static_cast<int>(item->itemID), rect, OwnerDrawState(item->itemState));
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
    message.Result = TRUE;
}

void TCustomComboBox::CNMeasureItem(TMessage& message) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    // The fixed style always gets ItemHeight. Only the variable style asks OnMeasureItem, which
    // starts from ItemHeight and may change it.
    int height = FItemHeight;
    if (FStyle == csOwnerDrawVariable && OnMeasureItem) OnMeasureItem(this, static_cast<int>(item->itemID), height);
    item->itemHeight = static_cast<UINT>(height);
    message.Result = TRUE;
}

// The combo box's own edit and list ask it for their colours: the control's font colour on the
// control's colour, as the parent answers for the combo box itself.
void TCustomComboBox::ChildColor(TMessage& message) {
    const HWND child = reinterpret_cast<HWND>(message.LParam);
    // A child that is a framework control is answered by the normal path; only the native edit and
    // list get the colours set here.
    if (FindControl(child)) {
        inherited::Dispatch(message);
        return;
    }
    const HDC dc = reinterpret_cast<HDC>(message.WParam);
    ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
    ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FColor)));
    // The returned brush paints the background of the edit or the list.
    message.Result = reinterpret_cast<LRESULT>(BrushHandle());
}

void TCustomComboBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            CNCommand(message);
            break;
        case CN_DRAWITEM:
            CNDrawItem(message);
            break;
        case CN_MEASUREITEM:
            CNMeasureItem(message);
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            ChildColor(message);
            break;
        case WM_DESTROY:
            // WindowGoing runs before the inherited handling, while the selection can still be
            // read from the window.
            WindowGoing();
            inherited::Dispatch(message);
            break;
        default:
            inherited::Dispatch(message);
    }
}

void TComboBox::DeclareProperties(TPropertyList& list) {
    // Publishes the properties that form files read and write; the owner-draw events are given
    // their named event types.
    TPublisher<TComboBox>(list)
        .Property("Style", &TComboBox::Style, &TComboBox::SetStyle)
        .Property("Color", &TComboBox::Color, &TComboBox::SetColor, ColorType())
        .Property("ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor)
        .Property("Font", &TComboBox::Font, &TComboBox::SetFont)
        .Property("ParentFont", &TComboBox::ParentFont, &TComboBox::SetParentFont)
        .Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount)
        .Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
        .Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex)
        .Property("Text", &TComboBox::Text, &TComboBox::SetText)
        .Property("OnChange", &TComboBox::OnChange)
        .Property("OnSelect", &TComboBox::OnSelect)
        .Property("OnDropDown", &TComboBox::OnDropDown)
        .Property("OnCloseUp", &TComboBox::OnCloseUp)
        .Property("OnDrawItem", &TComboBox::OnDrawItem, &TComboBox::OnDrawItem, NamedMethodType("TDrawItemEvent"))
        .Property("OnMeasureItem", &TComboBox::OnMeasureItem, &TComboBox::OnMeasureItem, NamedMethodType("TMeasureItemEvent"));
}
