/*
 * Drives a comctl32 ComboBoxEx window from framework data. The items live in a TComboExItems
 * collection, and each item change reaches SendItems, which rebuilds the whole native list. A
 * TImageList is converted into a native image list held in a TNativeImages object owned by the
 * control. The selection is kept in FItemIndex while there is no window and read from the window
 * while there is one. CreateWindowDone pushes the images, the items and then the selection, and
 * WM_DESTROY saves the selection so that a recreated window gets it back.
 */
#include "platform/ui/ComboBoxEx.h"

#include <commctrl.h>

#include <cstring>

#include "platform/gfx/win32/GdiObjects.h"

namespace {

// A value outside the enum falls back to CBS_DROPDOWN.
DWORD NativeComboStyle(TComboBoxExStyle style) {
    switch (style) {
        case csExDropDown: return CBS_DROPDOWN;
        case csExSimple: return CBS_SIMPLE;
        case csExDropDownList: return CBS_DROPDOWNLIST;
    }
    return CBS_DROPDOWN;
}

// Height of the dropped-down list below the closed control.
constexpr int DroppedListHeight = 8 * 18;

// Colour the images' transparent pixels are given on their way into the native list.
constexpr TColor MaskKey = clFuchsia;

// A 32-bit top-down DIB section holding a copy of a bitmap's pixels.
TBitmapHandle CopyToDib(const TBitmap& bitmap) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Width();
    // A negative height makes the DIB top-down, so row y of the bitmap lands in row y of the DIB.
    info.bmiHeader.biHeight = -bitmap.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TBitmapHandle dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib) throw EOutOfResources("Cannot create an image for the combo box");
    auto* rows = static_cast<std::uint32_t*>(bits);
    // At 32 bits per pixel, a row is Width words with no padding; for a 16-wide image, row y
    // starts at word y * 16.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * bitmap.Width(), bitmap.ScanLine(y),
                    static_cast<std::size_t>(bitmap.Width()) * sizeof(std::uint32_t));
    return dib;
}

}  // namespace

// Owns one HIMAGELIST and destroys it with itself; copying is deleted so the list is destroyed
// only once.
struct TCustomComboBoxEx::TNativeImages {
    HIMAGELIST List = nullptr;
    explicit TNativeImages(const TImageList& images)
        : List(ImageList_Create(images.Width(), images.Height(), ILC_COLOR32 | ILC_MASK, images.Count(), 1)) {
        if (!List) throw EOutOfResources("Cannot create an image list");
        for (int i = 0; i < images.Count(); ++i) {
            TBitmap cell;
            cell.Canvas().Brush().SetColor(MaskKey);
            images.GetBitmap(i, cell);
            // The DIB is released at the end of each iteration, after ImageList_AddMasked has been
            // called with it.
            TBitmapHandle dib = CopyToDib(cell);
            ImageList_AddMasked(List, dib.Get(), static_cast<COLORREF>(MaskKey));
        }
    }
    ~TNativeImages() { ImageList_Destroy(List); }
    TNativeImages(const TNativeImages&) = delete;
    TNativeImages& operator=(const TNativeImages&) = delete;
};

// --- TComboExItem ------------------------------------------------------------------------------

void TComboExItem::DeclareProperties(TPropertyList& list) {
    TPublisher<TComboExItem>(list)
        .Property("Caption", &TComboExItem::Caption, &TComboExItem::SetCaption)
        .Property("ImageIndex", &TComboExItem::ImageIndex, &TComboExItem::SetImageIndex)
        .Property("SelectedImageIndex", &TComboExItem::SelectedImageIndex, &TComboExItem::SetSelectedImageIndex)
        .Property("Indent", &TComboExItem::Indent, &TComboExItem::SetIndent);
}

// Only an item held in a TComboExItems reaches the control; an item in any other collection
// changes only its own fields.
void TComboExItem::Changed() {
    if (auto* items = dynamic_cast<TComboExItems*>(Collection())) items->Update(this);
}

void TComboExItem::SetCaption(const std::string& value) {
    FCaption = value;
    Changed();
}

void TComboExItem::SetImageIndex(int value) {
    FImageIndex = value;
    Changed();
}

void TComboExItem::SetSelectedImageIndex(int value) {
    FSelectedImageIndex = value;
    Changed();
}

void TComboExItem::SetIndent(int value) {
    FIndent = value;
    Changed();
}

// --- TComboExItems -----------------------------------------------------------------------------

TComboExItems::TComboExItems(TCustomComboBoxEx* owner)
    : TCollection(owner, CollectionItemClass<TComboExItem>()), FControl(owner) {}

TComboExItem* TComboExItems::AddItem(const std::string& caption, int imageIndex, int selectedImageIndex,
                                     int indent) {
    // Each of the four setters reports a change. If one of them throws, EndUpdate still runs
    // before the rethrow, so BeginUpdate and EndUpdate stay paired.
    BeginUpdate();
    TComboExItem* item = nullptr;
    try {
        item = Add();
        item->SetCaption(caption);
        item->SetImageIndex(imageIndex);
        item->SetSelectedImageIndex(selectedImageIndex);
        item->SetIndent(indent);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TComboExItems::Update(TCollectionItem* item) {
    // The base update runs first, then the native list is rebuilt in full.
    inherited::Update(item);
    FControl->SendItems();
}

// --- TCustomComboBoxEx --------------------------------------------------------------------------

TCustomComboBoxEx::TCustomComboBoxEx(TComponent* owner) : TCustomListControl(owner) {
    FWidth = 145;
    FHeight = 24;
    FColor = clWindow;
    FTabStop = true;
    // The native control captures the mouse and reports clicks itself.
    FControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse | csClickEvents);
}

TCustomComboBoxEx::~TCustomComboBoxEx() = default;

// The combo style is fixed at window creation, so a live window is recreated.
void TCustomComboBoxEx::SetStyle(TComboBoxExStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

// The pointer is kept as given, not owned, and the native list is rebuilt at once.
void TCustomComboBoxEx::SetImages(TImageList* value) {
    FImages = value;
    SendImages();
}

// While the window exists it decides the selection; CB_GETCURSEL returns -1 when nothing is
// selected.
int TCustomComboBoxEx::ItemIndex() const {
    if (!HandleAllocated()) return FItemIndex;
    return static_cast<int>(::SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
}

void TCustomComboBoxEx::SetItemIndex(int value) {
    // Stored even with a window, so the value is still there if the window is recreated.
    FItemIndex = value;
    if (HandleAllocated()) ::SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

bool TCustomComboBoxEx::DroppedDown() const {
    return HandleAllocated() && ::SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBoxEx::SetDroppedDown(bool value) {
    ::SendMessageW(Handle(), CB_SHOWDROPDOWN, value ? TRUE : FALSE, 0);
}

HWND TCustomComboBoxEx::ComboHandle() {
    return reinterpret_cast<HWND>(::SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0));
}

// Without a window this does nothing, and CreateWindowDone sends the images later. A null FImages
// sends a null list and drops the old one.
void TCustomComboBoxEx::SendImages() {
    if (!HandleAllocated()) return;
    std::unique_ptr<TNativeImages> images = FImages ? std::make_unique<TNativeImages>(*FImages) : nullptr;
    ::SendMessageW(FHandle, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->List : nullptr));
    // The control lets go of the old list only now that it shows the new one.
    FNativeImages = std::move(images);
}

void TCustomComboBoxEx::SendItems() {
    if (!HandleAllocated()) return;
    // Read before CB_RESETCONTENT clears the selection, and restored after the rebuild.
    const int selected = ItemIndex();
    ::SendMessageW(FHandle, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < FItemsEx.Count(); ++i) {
        const TComboExItem* item = FItemsEx.Items(i);
        std::wstring caption = Utf8Decode(item->Caption());
        COMBOBOXEXITEMW native{};
        native.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
        native.iItem = i;
        // caption lives until the end of the iteration, past the synchronous SendMessageW that
        // uses the pointer.
        native.pszText = caption.data();
        native.iImage = item->ImageIndex();
        // A negative SelectedImageIndex falls back to ImageIndex; ImageIndex 3 with
        // SelectedImageIndex -1 sends 3 for both.
        native.iSelectedImage = item->SelectedImageIndex() >= 0 ? item->SelectedImageIndex() : item->ImageIndex();
        native.iIndent = item->Indent();
        ::SendMessageW(FHandle, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&native));
    }
    // -1 passes the test and leaves nothing selected. With 3 items, an old selection of 5 is not
    // restored.
    if (selected < FItemsEx.Count()) ::SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void TCustomComboBoxEx::CreateParams(TCreateParams& params) {
    // The static local makes InitCommonControlsEx run once per process; its result is not used
    // further.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_USEREX_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)registered;
    inherited::CreateParams(params);
    CreateSubClass(params, WC_COMBOBOXEXW);
    params.Style |= NativeComboStyle(FStyle);
    // As with the plain combo box, the window height is the height with the list dropped down.
    if (FStyle != csExSimple) params.Height = FHeight + DroppedListHeight;
}

// The native window keeps the list height added to every new height the control is given.
void TCustomComboBoxEx::SetBounds(int left, int top, int width, int height) {
    inherited::SetBounds(left, top, width, height);
    if (!HandleAllocated() || FStyle == csExSimple) return;
    ::SetWindowPos(FHandle, nullptr, 0, 0, width, height + DroppedListHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomComboBoxEx::CreateWindowDone() {
    inherited::CreateWindowDone();
    SendImages();
    SendItems();
    // Runs after SendItems, because CB_SETCURSEL needs the items to be there.
    SetItemIndex(FItemIndex);
}

void TCustomComboBoxEx::CNCommand(TMessage& message) {
    switch (HIWORD(message.WParam)) {
        // FItemIndex is updated first, then OnSelect, Click and OnChange run in that order; typing
        // in the edit raises only OnChange.
        case CBN_SELCHANGE:
            FItemIndex = ItemIndex();
            if (OnSelect) OnSelect(this);
            Click();
            if (OnChange) OnChange(this);
            break;
        case CBN_EDITCHANGE:
            if (OnChange) OnChange(this);
            break;
        default:
            break;
    }
}

void TCustomComboBoxEx::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            CNCommand(message);
            break;
        case WM_DESTROY:
            // Read while the window still exists, so CreateWindowDone can restore the selection
            // after a RecreateWnd.
            FItemIndex = ItemIndex();
            inherited::Dispatch(message);
            break;
        default:
            inherited::Dispatch(message);
    }
}

void TComboBoxEx::DeclareProperties(TPropertyList& list) {
    // Publishes style, images, look, selection and the two events for form files.
    TPublisher<TComboBoxEx>(list)
        .Property("Style", &TComboBoxEx::Style, &TComboBoxEx::SetStyle)
        .Property("Images", &TComboBoxEx::Images, &TComboBoxEx::SetImages)
        .Property("Color", &TComboBoxEx::Color, &TComboBoxEx::SetColor, ColorType())
        .Property("ParentColor", &TComboBoxEx::ParentColor, &TComboBoxEx::SetParentColor)
        .Property("Font", &TComboBoxEx::Font, &TComboBoxEx::SetFont)
        .Property("ItemIndex", &TComboBoxEx::ItemIndex, &TComboBoxEx::SetItemIndex)
        .Property("OnChange", &TComboBoxEx::OnChange)
        .Property("OnSelect", &TComboBoxEx::OnSelect);
}
