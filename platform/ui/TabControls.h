// Tab controls: TCustomTabControl (a row of tabs over a display area, the native
// SysTabControl32 superclassed as the class's name), TTabControl (tabs from a string list),
// TPageControl (one TTabSheet per tab) and TTabSheet (the page shown when its tab is selected).
//
// The native items follow the framework's lists: every change of Tabs, of the page list, of a
// page's caption, visibility or image rebuilds the native tabs (TCM_DELETEALLITEMS, then one
// TCM_INSERTITEMW per tab) and Images is copied into a system image list given with
// TCM_SETIMAGELIST, so the native control answers TCM_GETITEMRECT, TCM_GETITEMA and
// TCM_ADJUSTRECT with the real layout. Selecting a tab through TabIndex or ActivePage sends
// TCM_SETCURSEL to the control's own window; a tab clicked by the user arrives as TCN_SELCHANGE
// (reflected CN_NOTIFY) and raises OnChange.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"  // TCustomImageList

class TPageControl;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
VEL_ENUM_INFO(TTabPosition, tpTop, tpBottom, tpLeft, tpRight)

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
VEL_ENUM_INFO(TTabStyle, tsTabs, tsButtons, tsFlatButtons)

// Asked before the selection moves away from the current tab; clear allowChange to keep it.
using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

class TCustomTabControl : public TWinControl {
    VEL_CLASS(TCustomTabControl, TWinControl)
public:
    explicit TCustomTabControl(TComponent* owner);
    ~TCustomTabControl() override;

    // The tab captions. On a page control they are the captions of the visible pages, in page
    // order, rebuilt whenever the pages change.
    TStrings* Tabs() const { return FTabs.get(); }
    void SetTabs(TStrings* value);  // assigns

    // Index of the selected tab, -1 for none.
    int TabIndex() const;
    virtual void SetTabIndex(int value);

    TCustomImageList* Images() const { return FImages; }
    // Takes a copy of the images for the native control; set it again after changing the list.
    void SetImages(TCustomImageList* value);

    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle value);

    TCanvas* Canvas() const;

    // The area inside the frame and beside the tabs, in client coordinates (TCM_ADJUSTRECT);
    // the client rectangle while the window does not exist.
    TRect DisplayRect() const;
    // Rectangle of a tab (TCM_GETITEMRECT), empty when the tab or the window does not exist.
    TRect TabRect(int index) const;
    // The tab at a client point (TCM_HITTEST), or -1.
    int IndexOfTabAt(int x, int y) const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowDone() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    // Children are laid out inside the display area.
    void AlignControls(TControl* control, TRect& rect) override;

    // Image of a tab: its own index unless a descendant knows better; -1 for none.
    virtual int TabImageIndex(int tabIndex) const;
    // Whether the selection may leave the current tab (OnChanging).
    virtual bool CanChange();
    // After the user selected another tab (OnChange).
    virtual void Change();
    // Makes the native tabs match Tabs and the images, then selects TabIndex again.
    void UpdateNativeTabs();
    void ReplaceTabs(const std::vector<std::string>& captions);

    // The selected tab while the window does not exist (and the last one it had).
    int FTabIndex = -1;

private:
    void CNNotify(TMessage& message);
    void TabsChanged();
    // Style changes need a new window; before the window exists the styles are simply taken.
    void StyleChanged();

    std::unique_ptr<TStringList> FTabs;
    std::unique_ptr<TControlCanvas> FCanvas;
    TCustomImageList* FImages = nullptr;
    TNativeImageList FNativeImages;
    TTabPosition FTabPosition = tpTop;
    TTabStyle FStyle = tsTabs;
    bool FMultiLine = false;
    bool FUpdatingTabs = false;
    int FTabCount = 0;  // tabs at the last change of the list
};

class TTabControl : public TCustomTabControl {
    VEL_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* owner) : TCustomTabControl(owner) {}
    static void DeclareProperties(TPropertyList& list);
};

// A page of a page control: a plain container window shown while its tab is selected. It
// publishes no Color: it takes the page control's face colour.
class TTabSheet : public TWinControl {
    VEL_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    static void DeclareProperties(TPropertyList& list);

    TPageControl* PageControl() const { return FPageControl; }
    // Makes the sheet a page of pageControl (its parent) or of none.
    void SetPageControl(TPageControl* pageControl);
    // Position among the pages.
    int PageIndex() const;
    void SetPageIndex(int value);
    // Index of its tab among the visible tabs, -1 when its tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);

    void SetParent(TWinControl* parent) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
    void BeforeDestruction() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = -1;
};

class TPageControl : public TCustomTabControl {
    VEL_CLASS(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    static void DeclareProperties(TPropertyList& list);

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.at(static_cast<std::size_t>(index)); }
    TTabSheet* ActivePage() const { return FActivePage; }
    // Shows the page (and selects its tab); null hides every page.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int value);
    // The page of a visible tab, or null.
    TTabSheet* PageForTab(int tabIndex) const;
    // Activates the next (or previous) page with a visible tab, wrapping.
    void SelectNextPage(bool goForward);

    // Selecting a tab shows its page.
    void SetTabIndex(int value) override;

protected:
    int TabImageIndex(int tabIndex) const override;
    void Change() override;
    void AlignControls(TControl* control, TRect& rect) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    // A page's caption, tab visibility or image changed: the tabs are rebuilt.
    void PageChanged();
    void ShowActivePage();
    void RebuildTabs();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};
