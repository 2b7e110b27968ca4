// Tool bars: TToolBar, a superclassed native tool bar (ToolbarWindow32) under the framework's own
// class name, and TToolButton, the windowless mirror of one of its native buttons.
//
// Buttons
// -------
// A button joins a bar by getting it as Parent. It is inserted among the bar's buttons at its
// position (its Left when it joins): before the first button that is not left of it, so a new
// button at position 0 goes first. From then on the native bar lays the buttons out and each
// button's Left/Top/Width/Height is the native item rectangle (TB_GETITEMRECT). A button leaves
// the bar when it is re-parented or freed. Buttons are usually created without owner; the bar
// frees the buttons still on it when it goes (owned ones leave their owner then), so whoever
// frees a button first is its one owner.
//
// Menu buttons
// ------------
// A button with a MenuItem shows the item's caption, image and Enabled state; items tell nobody
// of their changes, so the bar catches up with them before each paint. Pressing the button
// (WM_LBUTTONDOWN over it, also posted by the keyboard accelerator) clicks the item; when the
// item has sub-items they are moved into a temporary popup menu owned by the bar, shown under the
// button while the button looks pressed, and moved back in their order when the menu closes.
// Moving the mouse to another menu button meanwhile switches to that button's menu.
// CancelMenu() closes a menu shown that way.
//
// Custom draw
// -----------
// The bar answers the native NM_CUSTOMDRAW (reflected to it as CN_NOTIFY): OnCustomDraw before
// anything is painted, OnCustomDrawButton for each button, with Canvas bound to the paint DC
// during both. DefaultDraw = false leaves out the native drawing (of the whole bar / of that
// button).
//
// Image lists are not owned and have no change notification: the bar gives the native control
// copies of them when they are set and when their count or size changes; a caller who changes
// images in place calls ImagesChanged(). An image list must outlive its use by the bar (set the
// property to null before freeing the list).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/ui/Controls.h"

class TMenuItem;
class TPopupMenu;
class TToolBar;
class TToolButton;
namespace toolbar_detail {
class TBarImageList;
}

// State of a custom-drawn item.
enum TCustomDrawStateFlag {
    cdsSelected,
    cdsGrayed,
    cdsDisabled,
    cdsChecked,
    cdsFocused,
    cdsDefault,
    cdsHot,
    cdsMarked,
    cdsIndeterminate
};
VEL_ENUM_INFO(TCustomDrawStateFlag, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused,
              cdsDefault, cdsHot, cdsMarked, cdsIndeterminate)
using TCustomDrawState = TSet<TCustomDrawStateFlag>;
VEL_SET_INFO(TCustomDrawState, TCustomDrawStateFlag)

// Edges of a bar that get a sunken line.
enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
VEL_ENUM_INFO(TEdgeBorder, ebLeft, ebTop, ebRight, ebBottom)
using TEdgeBorders = TSet<TEdgeBorder>;
VEL_SET_INFO(TEdgeBorders, TEdgeBorder)

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
VEL_ENUM_INFO(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)

using TTBCustomDrawEvent = std::function<void(TToolBar* sender, const TRect& rect, bool& defaultDraw)>;
using TTBCustomDrawBtnEvent = std::function<void(TToolBar* sender, TToolButton* button,
                                                 TCustomDrawState state, bool& defaultDraw)>;

// --- TToolButton ----------------------------------------------------------------------------

class TToolButton : public TGraphicControl {
    VEL_CLASS(TToolButton, TGraphicControl)
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    static void DeclareProperties(TPropertyList& list);

    // The item this button stands for: its caption and image index are copied now and whenever
    // the item changes them. Null detaches (caption and image stay).
    TMenuItem* MenuItem() const { return FMenuItem; }
    void SetMenuItem(TMenuItem* value);

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle value);
    // A check button of a group: checking it releases the other grouped check buttons next to it.
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool value);
    // Fits the caption (and the image room) instead of the bar's ButtonWidth.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Index into the bar's Images; -1 for none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // Checked (check buttons) or held down.
    bool Down() const;
    void SetDown(bool value);

    // Position among the bar's buttons; -1 when it is on no bar.
    int Index() const;
    TToolBar* ToolBar() const { return FToolBar; }

    void SetParent(TWinControl* parent) override;
    void SetEnabled(bool value) override;
    // Separators and dividers take their width from here; other buttons are sized by the bar.
    void SetBounds(int left, int top, int width, int height) override;
    // The item's Click for a menu button whose item has no sub-items; else OnClick.
    void Click() override;

protected:
    void SetTextValue(const std::string& value) override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void BeforeDestruction() override;

private:
    friend class TToolBar;

    // The bar has laid its buttons out: the item rectangle becomes the bounds.
    void TakeItemRect(const TRect& rect) { UpdateBoundsRect(rect); }
    // Copies caption, image index and Enabled from the menu item; answers whether any changed.
    bool SyncFromMenuItem();
    // Tells the bar this button's native entry must be made again.
    void Changed();

    TToolBar* FToolBar = nullptr;
    UINT FCommandId = 0;
    TMenuItem* FMenuItem = nullptr;
    TToolButtonStyle FStyle = tbsButton;
    bool FGrouped = false;
    bool FAutoSize = false;
    int FImageIndex = -1;
    bool FDown = false;
    int FSeparatorWidth = 8;
};

// --- TToolBar -------------------------------------------------------------------------------

class TToolBar : public TWinControl {
    VEL_CLASS(TToolBar, TWinControl)
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    static void DeclareProperties(TPropertyList& list);

    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    // Raises std::out_of_range for an index outside 0..ButtonCount-1.
    TToolButton* Buttons(int index) const { return FButtons.at(static_cast<std::size_t>(index)); }

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // The parent's background shows through (TBSTYLE_TRANSPARENT); otherwise Color is painted.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Image left of the caption instead of above it.
    bool List() const { return FList; }
    void SetList(bool value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value);
    // Buttons that do not fit the width go on to the next row.
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool value);
    // The bar's height follows its rows of buttons.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Room left of the first button.
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    // Sunken edges drawn around the client area (non-client), and the room inside them.
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);

    // Not owned (see the header comment). An empty list still reserves image room.
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* value);
    TImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TImageList* value);
    TImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TImageList* value);
    // The images of the lists were changed in place: the native bar gets new copies.
    void ImagesChanged();

    // Bound to the paint DC during OnCustomDraw / OnCustomDrawButton.
    TCanvas* Canvas() const;

    // Closes a menu shown from one of the buttons and clears the menu state.
    void CancelMenu();
    // The button whose menu is shown, or null.
    TToolButton* MenuButton() const { return FMenuButton; }

    TTBCustomDrawEvent OnCustomDraw;
    TTBCustomDrawBtnEvent OnCustomDrawButton;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void ParentChanged() override;
    void FontChanged() override;

    // Shows the menu of a menu button (clicking its item first); answers whether the press was
    // taken. Runs modally while a menu is shown; moving the mouse to another menu button
    // meanwhile closes the menu and shows that button's instead.
    virtual bool TrackMenu(TToolButton* button);

private:
    friend class TToolButton;

    // Button list (ToolBarButtons.cpp).
    void InsertButton(TToolButton* button);
    void RemoveButton(TToolButton* button);
    void ButtonChanged(TToolButton* button);
    TToolButton* FindButtonById(UINT id) const;
    TToolButton* ButtonAtPoint(const TPoint& clientPoint) const;
    void AddNativeButton(TToolButton* button, int index);
    void RebuildNativeButtons();
    // After any change of the native layout: buttons' bounds, then the bar's own height.
    void LayoutChanged();
    void AdjustHeight();
    bool NativeReady() const;

    // Style changes need a new window; before it exists they only change the flags.
    void StyleChanged();

    // Image lists (ToolBarImages.cpp).
    void ApplyImageLists();
    void CheckImageLists();

    // Custom draw (ToolBarCustomDraw.cpp).
    void CNNotify(TMessage& message);
    LRESULT CustomDraw(LPARAM drawInfo);

    // Commands, keyboard and menus (ToolBarMenu.cpp).
    void CNCommand(TMessage& message);
    void CMDialogChar(TMessage& message);
    bool PressMenuButton(const TMessage& message);
    // One button's menu; answers the button whose menu is to follow (null: none).
    TToolButton* ShowButtonMenu(TToolButton* button);
    // While a menu is shown: the menu button under the mouse, once it has moved, takes over.
    void CheckMenuSwitch();

    // Edges (ToolBarEdges.cpp).
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    void WMEraseBkgnd(TMessage& message);

    std::vector<TToolButton*> FButtons;
    UINT FNextCommandId = 1;
    bool FFlat = false;
    bool FTransparent = false;
    bool FList = false;
    bool FShowCaptions = false;
    bool FWrapable = true;
    bool FAutoSize = false;
    int FIndent = 0;
    int FButtonWidth = 23;
    int FButtonHeight = 22;
    TEdgeBorders FEdgeBorders{ebTop};
    int FBorderWidth = 0;

    TImageList* FImages = nullptr;
    TImageList* FHotImages = nullptr;
    TImageList* FDisabledImages = nullptr;
    // The native copies, each remembering the count and size of the list it was made from.
    std::unique_ptr<toolbar_detail::TBarImageList> FNativeImages;
    std::unique_ptr<toolbar_detail::TBarImageList> FNativeHotImages;
    std::unique_ptr<toolbar_detail::TBarImageList> FNativeDisabledImages;

    mutable std::unique_ptr<TControlCanvas> FCanvas;

    // Menu state: the button whose menu is shown, its item (cleared when the item is freed) and
    // the temporary popup (cleared when it is freed).
    TToolButton* FMenuButton = nullptr;
    TMenuItem* FMenuItemShown = nullptr;
    TPopupMenu* FTempMenu = nullptr;
    bool FMenuCancelled = false;
    // The button whose menu follows the one shown, and where the mouse was when it was shown.
    TToolButton* FSwitchTo = nullptr;
    POINT FMenuStartCursor{};
    bool FLayingOut = false;
    // Set by a paint whose OnCustomDraw said DefaultDraw = false: no button is drawn in it.
    bool FSkipButtonDraw = false;
};
