/*
 * Wraps the native list box. FItems mirrors its strings into the window, and FItemIndex caches the
 * selected index so it survives while no window exists. CreateWindowDone fills a new window and
 * restores the index, and WindowGoing saves the index on WM_DESTROY. Properties that need
 * different creation styles recreate the window. Selection changes and double clicks arrive as
 * reflected CN_COMMAND notifications and become Click and DblClick.
 */
#include "platform/ui/ListBox.h"

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomListControl(owner) {
    FWidth = 121;
    FHeight = 97;
    FColor = clWindow;
    FTabStop = true;
    // The native control captures the mouse and reports clicks itself.
    FControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse | csClickEvents);
}

void TCustomListBox::SetItems(TStrings* value) { FItems.Assign(value); }

int TCustomListBox::ItemIndex() const {
    if (!HandleAllocated()) return FItemIndex;
    const LRESULT index = ::SendMessageW(FHandle, FMultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0);
    // With multiple selection the caret item counts only if it is also selected. A caret on an
    // unselected item reports -1.
    if (FMultiSelect && index >= 0 && !::SendMessageW(FHandle, LB_GETSEL, static_cast<WPARAM>(index), 0))
        return -1;
    return static_cast<int>(index);
}

void TCustomListBox::SetItemIndex(int value) {
    FItemIndex = value;
    if (!HandleAllocated()) return;
    // In multi-selection mode every item is first deselected (an lParam of -1 means all items),
    // then the one item is selected and the caret moved to it. In single-selection mode,
    // LB_SETCURSEL with -1 clears the selection.
    if (FMultiSelect) {
        ::SendMessageW(FHandle, LB_SETSEL, FALSE, -1);
        if (value >= 0) ::SendMessageW(FHandle, LB_SETSEL, TRUE, value);
        ::SendMessageW(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
    } else {
        ::SendMessageW(FHandle, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
    }
}

void TCustomListBox::SetMultiSelect(bool value) {
    if (value == FMultiSelect) return;
    FMultiSelect = value;
    // LBS_EXTENDEDSEL only takes effect when a window is created. The cached index carries over to
    // the new window.
    if (HandleAllocated()) RecreateWnd();
}

bool TCustomListBox::Selected(int index) {
    const LRESULT state = ::SendMessageW(Handle(), LB_GETSEL, static_cast<WPARAM>(index), 0);
    // LB_GETSEL answers LB_ERR (-1) for an index out of range, which reads as not selected.
    return state > 0;
}

void TCustomListBox::SetSelected(int index, bool value) {
    // Deselecting in single-selection mode clears the selection only when the given item is the
    // selected one.
    if (FMultiSelect)
        ::SendMessageW(Handle(), LB_SETSEL, value ? TRUE : FALSE, index);
    else if (value)
        SetItemIndex(index);
    else if (ItemIndex() == index)
        SetItemIndex(-1);
}

int TCustomListBox::SelCount() {
    if (!FMultiSelect) return ItemIndex() >= 0 ? 1 : 0;
    return static_cast<int>(::SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0));
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

int TCustomListBox::ItemAtPos(const TPoint& pos) const {
    if (!HandleAllocated()) return -1;
    const LRESULT hit = ::SendMessageW(FHandle, LB_ITEMFROMPOINT, 0, MAKELPARAM(pos.X, pos.Y));
    // The high word is set when the point lies outside every item.
    if (HIWORD(hit) != 0) return -1;
    return LOWORD(hit);
}

TRect TCustomListBox::ItemRect(int index) const {
    RECT r{};
    if (!HandleAllocated() ||
        ::SendMessageW(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return TRect{};
    return TRect{r.left, r.top, r.right, r.bottom};
}

void TCustomListBox::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, L"LISTBOX");
    // LBS_NOTIFY makes the control send the LBN_SELCHANGE and LBN_DBLCLK notifications that
    // CNCommand handles. LBS_NOINTEGRALHEIGHT keeps the height exactly as set.
    params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    if (FMultiSelect) params.Style |= LBS_EXTENDEDSEL;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWindowDone() {
    inherited::CreateWindowDone();
    FItems.SetWindow(FHandle);
    FItems.FillWindow();
    // The items are filled first so the restored index refers to an existing item.
    SetItemIndex(FItemIndex);
}

// Before the window goes: the selection is kept for the next window, the items stop mirroring.
void TCustomListBox::WindowGoing() {
    FItemIndex = ItemIndex();
    FItems.SetWindow(nullptr);
}

void TCustomListBox::CNCommand(TMessage& message) {
    switch (HIWORD(message.WParam)) {
        case LBN_SELCHANGE:
            FItemIndex = ItemIndex();
            Click();
            break;
        case LBN_DBLCLK:
            DblClick();
            break;
        default:
            break;
    }
}

void TCustomListBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            CNCommand(message);
            break;
        case WM_DESTROY:
            // The selection is read while the window still exists, before the base handling of
            // WM_DESTROY runs.
            WindowGoing();
            inherited::Dispatch(message);
            break;
        default:
            inherited::Dispatch(message);
    }
}

void TListBox::DeclareProperties(TPropertyList& list) {
    TPublisher<TListBox>(list)
        .Property("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle)
        .Property("BevelEdges", &TListBox::BevelEdges, &TListBox::SetBevelEdges)
        .Property("Color", &TListBox::Color, &TListBox::SetColor, ColorType())
        .Property("ParentColor", &TListBox::ParentColor, &TListBox::SetParentColor)
        .Property("Font", &TListBox::Font, &TListBox::SetFont)
        .Property("ParentFont", &TListBox::ParentFont, &TListBox::SetParentFont)
        .Property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect)
        .Property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex)
        .Property("OnClick", &TListBox::OnClick)
        .Property("OnDblClick", &TListBox::OnDblClick);
}
