/*
 * Wraps the native tab control and builds a page container on it. TCustomTabControl keeps its
 * captions in a string list and the selection in FTabIndex while there is no window, and rebuilds
 * the native items from the list on every change. The window's own selection is read back before
 * rebuilds and before the window is destroyed. TPageControl keeps an ordered list of sheets and
 * derives the captions from the sheets whose tab is visible, so tab and page indices differ when
 * tabs are hidden; only the active sheet is shown, sized to the display area. Sheets join or leave
 * that list through SetParent and BeforeDestruction.
 */
#include "platform/ui/TabControls.h"

#include <algorithm>

namespace {

// Vertical positions also force TCS_MULTILINE; tpTop adds no bit, which leaves the tabs on top as
// the native control places them.
DWORD TabPositionStyle(TTabPosition position) {
    switch (position) {
    case tpBottom: return TCS_BOTTOM;
    // Vertical tabs only lay out in several rows.
    case tpLeft: return TCS_VERTICAL | TCS_MULTILINE;
    case tpRight: return TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE;
    case tpTop: break;
    }
    return 0;
}

// tsTabs falls through to plain TCS_TABS.
DWORD TabStyleBits(TTabStyle style) {
    switch (style) {
    case tsButtons: return TCS_BUTTONS;
    case tsFlatButtons: return TCS_BUTTONS | TCS_FLATBUTTONS;
    case tsTabs: break;
    }
    return TCS_TABS;
}

}  // namespace

// --- TCustomTabControl ------------------------------------------------------------------------

TCustomTabControl::TCustomTabControl(TComponent* owner)
    : TWinControl(owner), FTabs(std::make_unique<TStringList>()), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
    // Every edit of Tabs reaches TabsChanged through the list's OnChange, which refreshes the
    // native items.
    FTabs->OnChange = [this](TObject*) { TabsChanged(); };
    FColor = clBtnFace;
    FTabStop = true;
    // Accepts child controls; the default size is 289 by 193.
    FControlStyle |= csAcceptsControls;
    SetBounds(0, 0, 289, 193);
}

TCustomTabControl::~TCustomTabControl() = default;

void TCustomTabControl::SetTabs(TStrings* value) { FTabs->Assign(value); }

int TCustomTabControl::TabIndex() const {
    // With a window, the native selection is read, since the user changes it without going through
    // SetTabIndex; otherwise the stored value is returned.
    if (FHandle) return static_cast<int>(::SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
    return FTabIndex;
}

void TCustomTabControl::SetTabIndex(int value) {
    // Clamped to -1..Count-1: 7 with three tabs becomes 2, and any value becomes -1 when there are
    // no tabs.
    FTabIndex = std::clamp(value, -1, FTabs->Count() - 1);
    if (FHandle) ::SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
}

void TCustomTabControl::SetImages(TCustomImageList* value) {
    FImages = value;
    FNativeImages = MakeNativeImageList(value);
    if (FHandle) {
        ::SendMessageW(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FNativeImages.Handle()));
        // The items are inserted again so each tab's image index is set anew.
        UpdateNativeTabs();
    }
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
    if (FTabPosition == value) return;
    FTabPosition = value;
    StyleChanged();
}

void TCustomTabControl::SetMultiLine(bool value) {
    if (FMultiLine == value) return;
    FMultiLine = value;
    StyleChanged();
}

void TCustomTabControl::SetStyle(TTabStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    StyleChanged();
}

void TCustomTabControl::StyleChanged() {
    // Position, row mode and style are creation styles, so a change rebuilds the window; without
    // one, CreateParams uses the new values later.
    if (FHandle) RecreateWnd();
}

TCanvas* TCustomTabControl::Canvas() const { return FCanvas.get(); }

TRect TCustomTabControl::DisplayRect() const {
    TRect client = GetClientRect();
    if (!FHandle) return client;
    RECT r{client.Left, client.Top, client.Right, client.Bottom};
    ::SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return TRect{r.left, r.top, std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

TRect TCustomTabControl::TabRect(int index) const {
    RECT r{};
    // Empty without a window or when the native control rejects the index.
    if (!FHandle || !::SendMessageW(FHandle, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        return TRect{};
    return TRect{r.left, r.top, r.right, r.bottom};
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
    if (!FHandle) return -1;
    TCHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    // TCM_HITTEST gives the index of the tab at the client point, or -1 when there is none.
    return static_cast<int>(::SendMessageW(FHandle, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void TCustomTabControl::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    InitCommonControlClasses(ICC_TAB_CLASSES);
    CreateSubClass(params, WC_TABCONTROLW);
    // WS_CLIPCHILDREN keeps the tab control from painting over the controls placed on it.
    params.Style |= WS_CLIPCHILDREN | TabPositionStyle(FTabPosition) | TabStyleBits(FStyle);
    if (FMultiLine) params.Style |= TCS_MULTILINE;
}

void TCustomTabControl::CreateWindowDone() {
    inherited::CreateWindowDone();
    ::SendMessageW(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FNativeImages.Handle()));
    UpdateNativeTabs();
}

// The selection lives in the native control; keep it for the next window.
void TCustomTabControl::DestroyWnd() {
    if (FHandle) FTabIndex = static_cast<int>(::SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
    inherited::DestroyWnd();
}

void TCustomTabControl::UpdateNativeTabs() {
    if (!FHandle) return;
    ::SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < FTabs->Count(); ++i) {
        std::wstring caption = Utf8Decode(FTabs->Strings(i));
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = caption.data();
        // Without an image list each tab gets -1 (no image); otherwise TabImageIndex picks the
        // image.
        item.iImage = FImages ? TabImageIndex(i) : -1;
        ::SendMessageW(FHandle, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // The stored selection is clamped to the new count before it is sent, so 4 becomes 1 after the
    // list shrinks to two tabs.
    FTabIndex = std::clamp(FTabIndex, -1, FTabs->Count() - 1);
    ::SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
    // The rows of tabs, and with them the display area, may have changed.
    Realign();
}

void TCustomTabControl::ReplaceTabs(const std::vector<std::string>& captions) {
    // FUpdatingTabs makes TabsChanged ignore any notifications from the list while it is refilled,
    // so the native items are rebuilt once, below.
    FUpdatingTabs = true;
    FTabs->BeginUpdate();
    FTabs->Clear();
    for (const std::string& caption : captions) FTabs->Add(caption);
    FTabs->EndUpdate();
    FUpdatingTabs = false;
    UpdateNativeTabs();
}

// The first tabs of an empty control come with the first one selected, as the native control
// does by itself.
void TCustomTabControl::TabsChanged() {
    if (FUpdatingTabs) return;
    // The native selection is read first so the rebuild keeps what the user picked.
    if (FHandle) FTabIndex = static_cast<int>(::SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
    // Going from no tabs to some with nothing selected selects tab 0; FTabCount remembers the
    // count for the next call.
    if (FTabCount == 0 && FTabs->Count() > 0 && FTabIndex < 0) FTabIndex = 0;
    FTabCount = FTabs->Count();
    UpdateNativeTabs();
}

// Tab i shows image i by default; TPageControl overrides this.
int TCustomTabControl::TabImageIndex(int tabIndex) const { return tabIndex; }

bool TCustomTabControl::CanChange() {
    bool allow = true;
    // OnChanging may set allow to false to veto leaving the current tab.
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    if (OnChange) OnChange(this);
}

void TCustomTabControl::Dispatch(TMessage& message) {
    if (message.Msg == CN_NOTIFY) {
        CNNotify(message);
        return;
    }
    inherited::Dispatch(message);
}

void TCustomTabControl::CNNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    message.Result = 0;
    switch (header->code) {
    case TCN_SELCHANGING:
        // Answering TRUE to TCN_SELCHANGING stops the selection change, so a veto keeps the
        // current tab.
        message.Result = CanChange() ? FALSE : TRUE;
        break;
    case TCN_SELCHANGE:
        // The new selection is stored before Change so OnChange handlers see it.
        FTabIndex = static_cast<int>(::SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
        Change();
        break;
    default:
        break;
    }
}

void TCustomTabControl::AlignControls(TControl* control, TRect& rect) {
    // Child controls are aligned inside the area under the tabs, not in the whole client area.
    rect = DisplayRect();
    inherited::AlignControls(control, rect);
}

// --- TTabControl ----------------------------------------------------------------------------

void TTabControl::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Font", "ParentFont", "Hint", "ShowHint",
                                     "TabStop", "TabOrder", "OnEnter", "OnExit"});
    TPublisher<TTabControl>(list)
        .Property("Images", &TTabControl::Images, &TTabControl::SetImages)
        .Property("MultiLine", &TTabControl::MultiLine, &TTabControl::SetMultiLine)
        .Property("Style", &TTabControl::Style, &TTabControl::SetStyle)
        .Property("TabPosition", &TTabControl::TabPosition, &TTabControl::SetTabPosition)
        .Property("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs)
        .Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex)
        .Property("OnChange", &TTabControl::OnChange, &TTabControl::OnChange)
        .Property("OnChanging", &TTabControl::OnChanging, &TTabControl::OnChanging, NamedMethodType("TTabChangingEvent"));
}

// --- TTabSheet ------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    FColor = clBtnFace;
    FControlStyle |= csAcceptsControls;
    FVisible = false;  // shown by its page control when its tab is selected
}

TTabSheet::~TTabSheet() = default;

void TTabSheet::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Caption", "Font", "ParentFont", "Hint", "ShowHint", "OnEnter", "OnExit"});
    TPublisher<TTabSheet>(list)
        .Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
        .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
        .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible)
        .Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex);
}

// Setting the page control only reparents the sheet; SetParent handles joining and leaving.
void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    // Position in the page control's list, counting sheets with hidden tabs too; -1 without a page
    // control.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int value) {
    if (FPageControl) FPageControl->MovePage(this, value);
}

int TTabSheet::TabIndex() const {
    // Position among visible tabs only: with pages A, B (tab hidden), C, sheet C has tab index 1
    // and page index 2; a hidden tab gives -1.
    if (!FPageControl || !FTabVisible) return -1;
    int index = 0;
    for (TTabSheet* page : FPageControl->FPages) {
        if (page == this) return index;
        if (page->FTabVisible) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value) {
    if (FTabVisible == value) return;
    FTabVisible = value;
    // The page control rebuilds its tabs and picks another active page if this one lost its tab.
    if (FPageControl) FPageControl->PageChanged();
}

void TTabSheet::SetImageIndex(int value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    if (FPageControl) FPageControl->PageChanged();
}

// A sheet given a page control as parent becomes one of its pages, whoever set the parent (the
// form loader sets parents directly).
void TTabSheet::SetParent(TWinControl* parent) {
    // Any parent other than a page control gives null, so moving the sheet elsewhere makes it
    // leave its page control.
    TPageControl* newPageControl = dynamic_cast<TPageControl*>(parent);
    if (FPageControl && FPageControl != newPageControl) FPageControl->RemovePage(this);
    inherited::SetParent(parent);
    // Checking FPageControl keeps a reparent to the same page control from inserting the sheet
    // twice.
    if (newPageControl && FPageControl != newPageControl) newPageControl->InsertPage(this);
}

void TTabSheet::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
}

void TTabSheet::Dispatch(TMessage& message) {
    inherited::Dispatch(message);
    // After the base class has handled a caption change, the tab captions are rebuilt from the
    // sheets.
    if (message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->PageChanged();
}

void TTabSheet::BeforeDestruction() {
    // The sheet leaves its page control first, so the control keeps no pointer to it past
    // destruction.
    if (FPageControl) FPageControl->RemovePage(this);
    inherited::BeforeDestruction();
}

// --- TPageControl ---------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() = default;

void TPageControl::DeclareProperties(TPropertyList& list) {
    DeclareStandardProperties(list, {"Align", "Anchors", "Font", "ParentFont", "Hint", "ShowHint",
                                     "TabStop", "TabOrder", "OnEnter", "OnExit"});
    TPublisher<TPageControl>(list)
        .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
        .Property("Images", &TPageControl::Images, &TPageControl::SetImages)
        .Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine)
        .Property("Style", &TPageControl::Style, &TPageControl::SetStyle)
        .Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition)
        .Property("OnChange", &TPageControl::OnChange, &TPageControl::OnChange)
        .Property("OnChanging", &TPageControl::OnChanging, &TPageControl::OnChanging, NamedMethodType("TTabChangingEvent"));
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet belonging to another page control, or to none, is ignored; null clears the active
    // page.
    if (page && page->FPageControl != this) return;
    FActivePage = page;
    ShowActivePage();
    // The base setter is called directly to move the native selection to this page's tab;
    // TPageControl::SetTabIndex would map back to a page and call this method again.
    TCustomTabControl::SetTabIndex(page ? page->TabIndex() : -1);
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int value) {
    // Out-of-range values clear the active page instead of failing.
    SetActivePage(value >= 0 && value < PageCount() ? Pages(value) : nullptr);
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const {
    // Counts only sheets with a visible tab: with A, B (hidden), C, tab 1 is C; a negative or too
    // large index gives null.
    if (tabIndex < 0) return nullptr;
    for (TTabSheet* page : FPages) {
        if (!page->FTabVisible) continue;
        if (tabIndex-- == 0) return page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    const int count = PageCount();
    if (count == 0) return;
    int index = ActivePageIndex();
    for (int step = 0; step < count; ++step) {
        // Steps around the page list with wrap-around, skipping hidden tabs; with no active page
        // (-1), forward starts at page 0 and backward at the last page. After count steps with no
        // visible tab, nothing changes.
        index = goForward ? (index + 1) % count : (index <= 0 ? count - 1 : index - 1);
        if (Pages(index)->FTabVisible) {
            SetActivePage(Pages(index));
            return;
        }
    }
}

// An incoming tab index selects the sheet behind that tab.
void TPageControl::SetTabIndex(int value) { SetActivePage(PageForTab(value)); }

int TPageControl::TabImageIndex(int tabIndex) const {
    TTabSheet* page = PageForTab(tabIndex);
    // Each tab shows the ImageIndex of the sheet behind it.
    return page ? page->FImageIndex : -1;
}

// The user picked a tab: its page comes up before OnChange runs.
void TPageControl::Change() {
    // TabIndex reads the native selection here.
    FActivePage = PageForTab(TabIndex());
    ShowActivePage();
    inherited::Change();
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
    const TRect display = DisplayRect();
    // Every sheet, shown or hidden, is sized to the display area, so the next one shown is already
    // in place.
    for (TTabSheet* page : FPages) page->SetBounds(display.Left, display.Top, display.Width(), display.Height());
    inherited::AlignControls(control, rect);
}

void TPageControl::InsertPage(TTabSheet* page) {
    page->FPageControl = this;
    FPages.push_back(page);
    // The first sheet with a visible tab becomes active when none is.
    if (!FActivePage && page->FTabVisible) FActivePage = page;
    RebuildTabs();
    ShowActivePage();
}

void TPageControl::RemovePage(TTabSheet* page) {
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    page->FPageControl = nullptr;
    // While the page control itself is being destroyed, only the list is updated; no tabs are
    // rebuilt and no sheet is shown.
    if (HasState(csDestroying)) return;
    // Removing the active sheet activates the first remaining sheet with a visible tab, or none.
    if (FActivePage == page) {
        FActivePage = nullptr;
        for (TTabSheet* other : FPages)
            if (other->FTabVisible) {
                FActivePage = other;
                break;
            }
    }
    RebuildTabs();
    ShowActivePage();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    // Clamped after the erase, so 0..PageCount() are valid: 9 with three pages left puts the sheet
    // fourth, at the end.
    index = std::clamp(index, 0, PageCount());
    FPages.insert(FPages.begin() + index, page);
    RebuildTabs();
}

void TPageControl::PageChanged() {
    if (HasState(csDestroying)) return;
    // When the active sheet's tab was hidden, the first other sheet with a visible tab takes over.
    if (FActivePage && !FActivePage->FTabVisible) {
        TTabSheet* hidden = FActivePage;
        FActivePage = nullptr;
        for (TTabSheet* other : FPages)
            if (other->FTabVisible && other != hidden) {
                FActivePage = other;
                break;
            }
        ShowActivePage();
    }
    // Tabs are rebuilt on every call, since a caption, image or tab visibility changed.
    RebuildTabs();
}

void TPageControl::ShowActivePage() {
    // The active sheet is sized to the display area, shown and raised; every other sheet is
    // hidden.
    if (FActivePage) {
        const TRect display = DisplayRect();
        FActivePage->SetBounds(display.Left, display.Top, display.Width(), display.Height());
        FActivePage->SetVisible(true);
        FActivePage->BringToFront();
    }
    for (TTabSheet* page : FPages)
        if (page != FActivePage) page->SetVisible(false);
}

void TPageControl::RebuildTabs() {
    std::vector<std::string> captions;
    for (TTabSheet* page : FPages)
        if (page->FTabVisible) captions.push_back(page->Caption());
    // FTabIndex is set before ReplaceTabs so UpdateNativeTabs selects the active page's tab.
    FTabIndex = FActivePage ? FActivePage->TabIndex() : -1;
    ReplaceTabs(captions);
}
