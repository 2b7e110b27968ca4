/*
 * Keeps a list view's columns and items in framework objects and mirrors them into the native list
 * view control. Column setters go through Changed and TListColumns::Update, which resends one
 * column or rebuilds all of them. Item setters send their own LVM_SETITEMW or LVM_SETITEMTEXTW
 * when a window exists; otherwise only the stored fields change. CreateWindowDone pushes image
 * lists, extended style, colors, columns and then items into a new window, and DestroyWnd first
 * reads back dragged widths and the selection so the next window gets them. Notifications come
 * back as CN_NOTIFY and update selection, captions and events.
 */
#include "platform/ui/ListView.h"

#include <algorithm>

namespace {

// taLeftJustify, and any value the switch does not name, falls through to LVCFMT_LEFT.
int ColumnFormat(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return LVCFMT_RIGHT;
    case taCenter: return LVCFMT_CENTER;
    case taLeftJustify: break;
    }
    return LVCFMT_LEFT;
}

// vsIcon, and any unnamed value, gives LVS_ICON. The result is ORed into the window style in
// CreateParams, so it only takes effect when the window is made.
DWORD ViewStyleBits(TViewStyle style) {
    switch (style) {
    case vsSmallIcon: return LVS_SMALLICON;
    case vsList: return LVS_LIST;
    case vsReport: return LVS_REPORT;
    case vsIcon: break;
    }
    return LVS_ICON;
}

}  // namespace

// --- TListColumn ------------------------------------------------------------------------------

void TListColumn::DeclareProperties(TPropertyList& list) {
    TPublisher<TListColumn>(list)
        .Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment)
        .Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
        .Property("ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex)
        .Property("Width", &TListColumn::Width, &TListColumn::SetWidth);
}

// The width is copied through Width() rather than FWidth, so a source column shown in a live
// window passes on its current on-screen width, including one the user dragged. Sources that are
// not columns go to the base Assign.
void TListColumn::Assign(const TPersistent* source) {
    if (const auto* column = dynamic_cast<const TListColumn*>(source)) {
        FAlignment = column->FAlignment;
        FCaption = column->FCaption;
        FImageIndex = column->FImageIndex;
        FWidth = column->Width();
        Changed();
        return;
    }
    inherited::Assign(source);
}

void TListColumn::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    Changed();
}

void TListColumn::SetCaption(const std::string& value) {
    if (FCaption == value) return;
    FCaption = value;
    Changed();
}

void TListColumn::SetImageIndex(int value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    Changed();
}

// The native width is only read while the column exists in the header, meaning its index is below
// the header's item count. Before the window exists, or before the column has been inserted, the
// stored FWidth is returned.
int TListColumn::Width() const {
    const auto* columns = static_cast<const TListColumns*>(Collection());
    if (columns) {
        TCustomListView* listView = columns->Owner();
        if (listView->HandleAllocated() && Index() < listView->NativeColumnCount())
            return static_cast<int>(::SendMessageW(listView->FHandle, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(Index()), 0));
    }
    return FWidth;
}

// There is no equality check, so setting the same value still calls Changed and resends the column
// with FWidth. That also replaces a width the user dragged.
void TListColumn::SetWidth(int value) {
    FWidth = value;
    Changed();
}

// A column outside any collection only keeps its fields; nothing reaches a window.
void TListColumn::Changed() {
    if (auto* columns = static_cast<TListColumns*>(Collection())) columns->Update(this);
}

// --- TListColumns -----------------------------------------------------------------------------

TListColumns::TListColumns(TCustomListView* listView)
    : TCollection(listView, CollectionItemClass<TListColumn>()), FListView(listView) {}

// One column changed: LVM_SETCOLUMNW for it. Columns added, removed or moved: all again.
void TListColumns::Update(TCollectionItem* item) {
    // Without a window nothing is sent; CreateWindowDone sends all columns when the window is
    // made.
    if (!FListView->HandleAllocated()) return;
    // A single column is only updated when the native and framework counts agree, so the index
    // already exists natively. After an Add, for example 3 native and 4 framework columns, the
    // counts differ and every column is deleted and inserted again.
    if (item && FListView->NativeColumnCount() == Count()) FListView->SendColumn(item->Index(), false);
    else FListView->SendAllColumns();
}

// --- TListItem --------------------------------------------------------------------------------

TListItem::TListItem(TListItems* owner) : FOwner(owner), FSubItems(std::make_unique<TStringList>()) {
    // Any change to the sub-item list resends all sub-item texts of this item.
    FSubItems->OnChange = [this](TObject*) { SendSubItems(); };
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return FOwner->Owner(); }

// This is a linear search by pointer, so each call costs O(n) in the item count; an item no longer
// held by its owner gives -1.
int TListItem::Index() const { return FOwner->IndexOf(this); }

// Caption and image are sent together; without a window only FCaption changes, and SendAllItems
// uses it later.
void TListItem::SetCaption(const std::string& value) {
    FCaption = value;
    SendItem();
}

void TListItem::SetSubItems(TStrings* value) { FSubItems->Assign(value); }

void TListItem::SetImageIndex(int value) {
    FImageIndex = value;
    SendItem();
}

// With a window, the native state is authoritative; FSelected is only consulted when there is no
// window.
bool TListItem::Selected() const {
    TCustomListView* listView = ListView();
    if (!listView->HandleAllocated()) return FSelected;
    return ::SendMessageW(listView->FHandle, LVM_GETITEMSTATE, static_cast<WPARAM>(Index()), LVIS_SELECTED) != 0;
}

// FSelected is set before the window check, so a selection made before the window exists survives
// and SendAllItems applies it.
void TListItem::SetSelected(bool value) {
    FSelected = value;
    TCustomListView* listView = ListView();
    if (!listView->HandleAllocated()) return;
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = value ? LVIS_SELECTED : 0;
    ::SendMessageW(listView->FHandle, LVM_SETITEMSTATE, static_cast<WPARAM>(Index()), reinterpret_cast<LPARAM>(&state));
}

// The mask covers only text and image, so the native selection state and the lParam back-pointer
// are left as they are. The local wstring keeps pszText valid for the synchronous SendMessageW.
void TListItem::SendItem() {
    TCustomListView* listView = ListView();
    if (!listView->HandleAllocated()) return;
    std::wstring text = Utf8Decode(FCaption);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = Index();
    item.pszText = text.data();
    item.iImage = FImageIndex;
    ::SendMessageW(listView->FHandle, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Column i + 1 shows sub-item i; columns past the sub-items are emptied.
void TListItem::SendSubItems() {
    TCustomListView* listView = ListView();
    if (!listView->HandleAllocated()) return;
    const int index = Index();
    // An item that is not yet, or no longer, in its owner has no native row, so nothing is sent.
    if (index < 0) return;
    // The loop covers every native sub-item column as well as every sub-item, so stale texts are
    // cleared. For example, 4 native columns and 1 sub-item give 3 iterations: column 1 gets
    // sub-item 0, and columns 2 and 3 get empty text.
    const int columns = std::max(listView->NativeColumnCount() - 1, FSubItems->Count());
    for (int i = 0; i < columns; ++i) {
        std::wstring text = i < FSubItems->Count() ? Utf8Decode(FSubItems->Strings(i)) : std::wstring();
        LVITEMW item{};
        item.iSubItem = i + 1;
        item.pszText = text.data();
        ::SendMessageW(listView->FHandle, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
}

// --- TListItems -------------------------------------------------------------------------------

TListItems::~TListItems() = default;

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
    // Out-of-range positions go to the nearest end. With 5 items, -3 becomes 0 and 99 becomes 5,
    // an append.
    index = std::clamp(index, 0, Count());
    auto item = std::make_unique<TListItem>(this);
    TListItem* result = item.get();
    // The framework list is updated before the native insert, so the new item's Index() already
    // matches its native row.
    FItems.insert(FItems.begin() + index, std::move(item));
    if (FListView->HandleAllocated()) {
        LVITEMW native{};
        native.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        native.iItem = index;
        // The native row starts with empty text, no image and an lParam pointing back at the
        // framework item. Caption and image arrive later through SendItem when the caller sets
        // them.
        native.pszText = const_cast<wchar_t*>(L"");
        native.iImage = -1;
        native.lParam = reinterpret_cast<LPARAM>(result);
        ::SendMessageW(FListView->FHandle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&native));
    }
    return result;
}

void TListItems::Delete(int index) {
    // Out-of-range indexes are silently ignored.
    if (index < 0 || index >= Count()) return;
    // The native row is removed first, while the framework item at that index still exists.
    if (FListView->HandleAllocated()) ::SendMessageW(FListView->FHandle, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
    FItems.erase(FItems.begin() + index);
}

void TListItems::Clear() {
    // The native rows are all dropped in one message before the framework items are destroyed.
    if (FListView->HandleAllocated()) ::SendMessageW(FListView->FHandle, LVM_DELETEALLITEMS, 0, 0);
    FItems.clear();
}

int TListItems::IndexOf(const TListItem* item) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item) return static_cast<int>(i);
    return -1;
}

// --- TCustomListView --------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner),
      FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListItems>(this)) {
    // These are the construction defaults: window background color, reachable by Tab, and a 250 by
    // 150 size.
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 250, 150);
}

TCustomListView::~TCustomListView() = default;

// The columns are copied into the owned collection; value stays with the caller.
void TCustomListView::SetColumns(TListColumns* value) { FColumns->Assign(value); }

void TCustomListView::SetViewStyle(TViewStyle value) {
    if (FViewStyle == value) return;
    FViewStyle = value;
    StyleChanged();
}

// The native copy is sent at once when a window exists; otherwise CreateWindowDone sends it.
void TCustomListView::SetSmallImages(TCustomImageList* value) {
    FSmallImages = value;
    FNativeSmallImages = MakeNativeImageList(value);
    if (FHandle) ::SendMessageW(FHandle, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FNativeSmallImages.Handle()));
}

void TCustomListView::SetLargeImages(TCustomImageList* value) {
    FLargeImages = value;
    FNativeLargeImages = MakeNativeImageList(value);
    if (FHandle) ::SendMessageW(FHandle, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(FNativeLargeImages.Handle()));
}

// Border and the other style-bit properties below are read only in CreateParams, so changing them
// recreates an existing window through StyleChanged.
void TCustomListView::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    StyleChanged();
}

// Extended styles can be changed on a live window, so no recreation is needed. There is no
// equality check, so the style is resent every time.
void TCustomListView::SetRowSelect(bool value) {
    FRowSelect = value;
    SendExtendedStyle();
}

void TCustomListView::SetGridLines(bool value) {
    FGridLines = value;
    SendExtendedStyle();
}

void TCustomListView::SetReadOnly(bool value) {
    if (FReadOnly == value) return;
    FReadOnly = value;
    StyleChanged();
}

void TCustomListView::SetMultiSelect(bool value) {
    if (FMultiSelect == value) return;
    FMultiSelect = value;
    StyleChanged();
}

void TCustomListView::SetShowColumnHeaders(bool value) {
    if (FShowColumnHeaders == value) return;
    FShowColumnHeaders = value;
    StyleChanged();
}

void TCustomListView::SetHideSelection(bool value) {
    if (FHideSelection == value) return;
    FHideSelection = value;
    StyleChanged();
}

// Without a window nothing happens; CreateParams picks up the new flags when the window is first
// made.
void TCustomListView::StyleChanged() {
    if (FHandle) RecreateWnd();
}

// Because ItemIndex reports the first selected item, in multiple selection this is the
// lowest-indexed selected item.
TListItem* TCustomListView::Selected() const {
    const int index = ItemIndex();
    return index >= 0 ? FItems->Item(index) : nullptr;
}

// Every other selected item is deselected, then item is selected. A null item therefore clears the
// selection. With a window, each Selected() check is a message to the control.
void TCustomListView::SetSelected(TListItem* item) {
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* each = FItems->Item(i);
        if (each != item && each->Selected()) each->SetSelected(false);
    }
    if (item) item->SetSelected(true);
}

int TCustomListView::ItemIndex() const {
    // The -1 start index makes LVM_GETNEXTITEM search from the first item, so it returns the first
    // selected index, or -1 when nothing is selected.
    if (FHandle) return static_cast<int>(::SendMessageW(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Item(i)->FSelected) return i;
    return -1;
}

void TCustomListView::SetItemIndex(int value) {
    // Any out-of-range value, including -1, clears the selection.
    SetSelected(value >= 0 && value < FItems->Count() ? FItems->Item(value) : nullptr);
}

HWND TCustomListView::HeaderHandle() {
    return reinterpret_cast<HWND>(::SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
}

int TCustomListView::NativeColumnCount() const {
    if (!FHandle) return 0;
    HWND header = reinterpret_cast<HWND>(::SendMessageW(FHandle, LVM_GETHEADER, 0, 0));
    // Gives 0 when there is no window or no header. This count decides whether native columns
    // exist, as in Width, Update and SendSubItems.
    return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void TCustomListView::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    CreateSubClass(params, WC_LISTVIEWW);
    // LVS_SHAREIMAGELISTS stops the control from destroying the image lists it is given, because
    // FNativeSmallImages and FNativeLargeImages own them.
    params.Style |= ViewStyleBits(FViewStyle) | LVS_SHAREIMAGELISTS;
    // The framework flags are inverted: ReadOnly false enables label editing, MultiSelect false
    // adds LVS_SINGLESEL, and so on.
    if (!FReadOnly) params.Style |= LVS_EDITLABELS;
    if (!FMultiSelect) params.Style |= LVS_SINGLESEL;
    if (!FShowColumnHeaders) params.Style |= LVS_NOCOLUMNHEADER;
    if (!FHideSelection) params.Style |= LVS_SHOWSELALWAYS;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListView::CreateWindowDone() {
    inherited::CreateWindowDone();
    ::SendMessageW(FHandle, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FNativeSmallImages.Handle()));
    ::SendMessageW(FHandle, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(FNativeLargeImages.Handle()));
    SendExtendedStyle();
    SendColors();
    // Columns are sent before items because SendAllItems calls SendSubItems, which sizes its loop
    // from the native column count.
    SendAllColumns();
    SendAllItems();
}

// Widths the user dragged and the selection live in the native control; keep them.
void TCustomListView::DestroyWnd() {
    // This must run before the base DestroyWnd. Once the window is gone, Width() and Selected()
    // would only return the stored values.
    if (FHandle) {
        for (int i = 0; i < FColumns->Count() && i < NativeColumnCount(); ++i)
            FColumns->Items(i)->FWidth = FColumns->Items(i)->Width();
        for (int i = 0; i < FItems->Count(); ++i) FItems->Item(i)->FSelected = FItems->Item(i)->Selected();
    }
    inherited::DestroyWnd();
}

void TCustomListView::SendAllColumns() {
    // Column 0 is deleted until the header is empty; the break ends the loop if a delete fails,
    // where it would otherwise never end.
    if (!FHandle) return;
    while (NativeColumnCount() > 0)
        if (!::SendMessageW(FHandle, LVM_DELETECOLUMN, 0, 0)) break;
    for (int i = 0; i < FColumns->Count(); ++i) SendColumn(i, true);
}

// The stored FWidth is sent, not the live width. iSubItem equals the column index, so column 0
// shows the caption and column i shows sub-item i - 1.
void TCustomListView::SendColumn(int index, bool insert) {
    const TListColumn* column = FColumns->Items(index);
    std::wstring caption = Utf8Decode(column->Caption());
    LVCOLUMNW native{};
    native.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    native.fmt = ColumnFormat(column->Alignment());
    native.cx = column->FWidth;
    native.pszText = caption.data();
    native.iSubItem = index;
    // An image is only attached for a non-negative ImageIndex; it comes from the SmallImages list.
    if (column->ImageIndex() >= 0) {
        native.mask |= LVCF_IMAGE;
        native.fmt |= LVCFMT_IMAGE;
        native.iImage = column->ImageIndex();
    }
    ::SendMessageW(FHandle, insert ? LVM_INSERTCOLUMNW : LVM_SETCOLUMNW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&native));
}

// Items are inserted in ascending order, so each native index equals the framework index. Each row
// carries its stored caption, image, selection and a pointer back to its item.
void TCustomListView::SendAllItems() {
    ::SendMessageW(FHandle, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* item = FItems->Item(i);
        std::wstring text = Utf8Decode(item->FCaption);
        LVITEMW native{};
        native.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        native.iItem = i;
        native.pszText = text.data();
        native.iImage = item->FImageIndex;
        native.lParam = reinterpret_cast<LPARAM>(item);
        native.stateMask = LVIS_SELECTED;
        native.state = item->FSelected ? LVIS_SELECTED : 0;
        ::SendMessageW(FHandle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&native));
        item->SendSubItems();
    }
}

void TCustomListView::SendColors() {
    if (!FHandle) return;
    // The same background is used for the control and for the text cells, so item text does not
    // show a different box behind it.
    const COLORREF background = static_cast<COLORREF>(ColorToRGB(FColor));
    ::SendMessageW(FHandle, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    ::SendMessageW(FHandle, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(background));
    ::SendMessageW(FHandle, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(FFont->Color())));
    ::InvalidateRect(FHandle, nullptr, TRUE);
}

void TCustomListView::SendExtendedStyle() {
    if (!FHandle) return;
    DWORD style = 0;
    if (FRowSelect) style |= LVS_EX_FULLROWSELECT;
    if (FGridLines) style |= LVS_EX_GRIDLINES;
    ::SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, style);
}

void TCustomListView::Dispatch(TMessage& message) {
    switch (message.Msg) {
    // Reflected notifications are handled here and not passed to the base class.
    case CN_NOTIFY:
        CNNotify(message);
        return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        // The base class handles the color or font change first; then the colors are pushed into
        // the control.
        inherited::Dispatch(message);
        SendColors();
        return;
    default:
        inherited::Dispatch(message);
    }
}

void TCustomListView::CNNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    // The result defaults to 0; EndLabelEdit sets TRUE to accept an edit.
    message.Result = 0;
    switch (header->code) {
    case LVN_ITEMCHANGED:
        ItemChanged(*reinterpret_cast<const NMLISTVIEW*>(message.LParam));
        break;
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<const NMLISTVIEW*>(message.LParam)->iSubItem;
        // Column indexes outside the framework's columns raise no event.
        if (OnColumnClick && column >= 0 && column < FColumns->Count()) OnColumnClick(this, FColumns->Items(column));
        break;
    }
    case LVN_ENDLABELEDITW:
        EndLabelEdit(*reinterpret_cast<const NMLVDISPINFOW*>(message.LParam), message);
        break;
    default:
        break;
    }
}

void TCustomListView::ItemChanged(const NMLISTVIEW& change) {
    // Indexes outside the framework items are ignored.
    if (change.iItem < 0 || change.iItem >= FItems->Count()) return;
    TListItem* item = FItems->Item(change.iItem);
    const bool wasSelected = (change.uOldState & LVIS_SELECTED) != 0;
    const bool isSelected = (change.uNewState & LVIS_SELECTED) != 0;
    // OnSelectItem fires only when the selection bit actually flipped. FSelected is kept in step
    // with the control.
    if ((change.uChanged & LVIF_STATE) && wasSelected != isSelected) {
        item->FSelected = isSelected;
        if (OnSelectItem) OnSelectItem(this, item, isSelected);
    }
    // OnChange fires for every in-range change notification, including ones that do not touch the
    // selection.
    if (OnChange) OnChange(this);
}

// An edit the user finished (a text, not a cancel) becomes the caption.
void TCustomListView::EndLabelEdit(const NMLVDISPINFOW& info, TMessage& message) {
    // A null text means the edit was cancelled; the caption stays unchanged and the result stays
    // 0.
    if (!info.item.pszText || info.item.iItem < 0 || info.item.iItem >= FItems->Count()) return;
    // FCaption is written directly rather than through SetCaption, so nothing is sent back to the
    // control. Returning TRUE makes the control keep the edited text itself.
    FItems->Item(info.item.iItem)->FCaption = Utf8Encode(info.item.pszText);
    message.Result = TRUE;
}

void TListView::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Color", "ParentColor", "Font", "ParentFont",
                                     "Hint", "ShowHint", "TabStop", "TabOrder", "OnClick", "OnDblClick",
                                     "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress"});
    TPublisher<TListView>(list)
        .Property("BevelEdges", &TListView::BevelEdges, &TListView::SetBevelEdges)
        .Property("BorderStyle", &TListView::BorderStyle, &TListView::SetBorderStyle)
        .Property("Columns", &TListView::Columns, &TListView::SetColumns)
        .Property("GridLines", &TListView::GridLines, &TListView::SetGridLines)
        .Property("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection)
        .Property("LargeImages", &TListView::LargeImages, &TListView::SetLargeImages)
        .Property("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect)
        .Property("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly)
        .Property("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect)
        .Property("ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders)
        .Property("SmallImages", &TListView::SmallImages, &TListView::SetSmallImages)
        .Property("ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle)
        .Property("OnChange", &TListView::OnChange, &TListView::OnChange)
        .Property("OnColumnClick", &TListView::OnColumnClick, &TListView::OnColumnClick, NamedMethodType("TLVColumnClickEvent"))
        .Property("OnSelectItem", &TListView::OnSelectItem, &TListView::OnSelectItem, NamedMethodType("TLVSelectItemEvent"));
}
