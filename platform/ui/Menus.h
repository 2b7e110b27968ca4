// Menus: TMenuItem (a tree of items), TMenu with its two kinds TMainMenu (the menu bar of a
// window) and TPopupMenu (a context menu shown with Popup), shortcuts, and the owner drawing of
// menu items.
//
// Native menus
// ------------
// Every item that has sub-items owns a native popup menu (its Handle()); a menu's root item owns
// the menu's native handle (CreateMenu for a main menu, CreatePopupMenu for a popup menu). The
// native menus are made on first use and kept in step with the items: a change of an item
// (caption, state, visibility, shortcut, bitmap) or of the list of sub-items rebuilds the entries
// of the native menu that shows it, so handles stay the same for the life of an item. Each item
// has a command id of its own (Command()); entries carry the item's address as item data.
// Invisible items have no entry. The caption of an entry is Caption, then a tab and
// ShortCutToText(ShortCut) when there is a shortcut.
//
// Items are owner-drawn (MFT_OWNERDRAW) when their menu's OwnerDraw is set, when the menu has an
// image list (an empty one too) or when the item has a non-empty Bitmap. WM_MEASUREITEM and
// WM_DRAWITEM of owner-drawn items are answered by MenuMeasureItem / MenuDrawItem: the window a
// main menu is attached to calls them from its message handling, a popup menu's hidden owner
// window calls them itself.
//
// Lifetime
// --------
// An item is a component: its owner frees it (menu items are usually owned by the form, the root
// item by its menu). Freeing an item takes it out of its parent first and frees its sub-items
// whoever owns them; freeing a menu frees its whole tree (after the menu's removal has been
// announced to the other components, which still see the tree whole). An item belongs to at most
// one parent at a time; Add/Insert of an item that has a parent elsewhere raises EMenuError
// (Remove it first), so items can move from one menu to another, also while a menu is shown.
// Image lists are not owned and must outlive the menus and items that use them.
//
// A window that has a main menu attached must take it off (SetMenu(window, nullptr)) before the
// window is destroyed: DestroyWindow would otherwise destroy the menu's native handles with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Controls.h"

class TMenu;
class TMenuItem;

// The image lists menus draw from.
using TCustomImageList = TImageList;

// A keyboard shortcut: the virtual key in the low byte, plus the modifier bits.
using TShortCut = WORD;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// Whether accelerators ("&x") are chosen automatically; only maManual behaviour is implemented:
// captions are shown as they are written.
enum TMenuAutoFlag { maAutomatic, maManual, maParent };
VEL_ENUM_INFO(TMenuAutoFlag, maAutomatic, maManual, maParent)

// Horizontal placement of a popup menu relative to the point given to Popup.
enum TPopupAlignment { paLeft, paRight, paCenter };
VEL_ENUM_INFO(TPopupAlignment, paLeft, paRight, paCenter)

// What TMenu::FindItem compares.
enum TFindItemKind { fkCommand, fkHandle, fkShortCut };

// Called from WM_MEASUREITEM after the framework has put its own size in width and height; the
// canvas draws on the screen with the menu font.
using TMenuMeasureItemEvent =
    std::function<void(TObject* sender, TCanvas* canvas, int& width, int& height)>;
// Called from WM_DRAWITEM instead of the framework's own drawing: the canvas is bound to the
// item's DC (menu font, colours of the item's state set), rect is the item's rectangle.
using TMenuDrawItemEvent =
    std::function<void(TObject* sender, TCanvas* canvas, const TRect& rect, bool selected)>;

// Called after a native menu of the menu's tree has been rebuilt: source is the item whose
// native menu it is (the root item for the menu's own handle). Whoever added entries of their own
// to that native menu (an MDI client's window list) adds them again here.
using TMenuChangeEvent = std::function<void(TObject* sender, TMenuItem* source, bool rebuild)>;

// Raised for invalid item operations: an index out of range, inserting an item that already has
// a parent, inserting an item into itself or into one of its own sub-items.
class EMenuError : public Exception {
    using Exception::Exception;
};

// --- TMenuItem ------------------------------------------------------------------------------

class TMenuItem : public TComponent {
    VEL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    static void DeclareProperties(TPropertyList& list);

    // "-" makes a separator; "&x" marks the accelerator x, "&&" shows one "&".
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // True for a separator (Caption "-").
    bool IsLine() const { return FCaption == "-"; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Checking a RadioItem unchecks the other radio items of the same GroupIndex among its
    // siblings.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    // The default item of its menu: drawn bold (SetMenuDefaultItem natively). At most one per
    // parent: setting it clears it on the siblings.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Shown with a bullet instead of a check mark; exclusive within its GroupIndex.
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    // Click() toggles Checked first (a checked radio item stays checked).
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);

    // Index into the image list of the item's parent (its SubMenuImages) or of the menu (Images);
    // -1 for none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // Made empty on first use. A non-empty bitmap makes the item owner-drawn.
    TBitmap* Bitmap() const;
    // Copies value (null empties the bitmap).
    void SetBitmap(TBitmap* value);
    // True when the item has a non-empty bitmap (does not create one).
    bool HasBitmap() const { return FBitmap && !FBitmap->Empty(); }
    // Images of this item's sub-items (instead of the menu's Images). Not owned.
    TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
    void SetSubMenuImages(TCustomImageList* value);

    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    // --- the tree ---
    TMenuItem* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EMenuError when index is out of range.
    TMenuItem* Items(int index) const;
    // Appends item (see Insert).
    void Add(TMenuItem* item);
    // Adds several items at the end, in order.
    void Add(std::initializer_list<TMenuItem*> items);
    // Inserts item at index (0..Count). Raises EMenuError for null, an item that already has a
    // parent, this item itself or one of its ancestors, and an index out of range.
    void Insert(int index, TMenuItem* item);
    // Takes item out of the sub-items (nothing happens when it is not one of them); the item
    // lives on.
    void Remove(TMenuItem* item);
    // Takes the sub-item at index out (it lives on). Raises EMenuError when out of range.
    void Delete(int index);
    // Frees every sub-item.
    void Clear();
    // Position of item among the sub-items, or -1.
    int IndexOf(const TMenuItem* item) const;
    // Position among its parent's sub-items (-1 without a parent); setting it moves the item.
    int MenuIndex() const;
    void SetMenuIndex(int value);
    // The menu whose tree the item is in, or null.
    TMenu* GetParentMenu() const;
    // True for a direct sub-item of a main menu's root (an item of the menu bar).
    bool IsMenuBarItem() const;

    // The native popup menu of the sub-items, made on first use (a menu's root item: the menu's
    // native handle).
    HMENU Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Command id of the item's native entry (unique among live items, 1..0xFFFF).
    UINT Command() const { return FCommand; }

    // AutoCheck first, then OnClick.
    virtual void Click();

    TNotifyEvent OnClick;
    TMenuMeasureItemEvent OnMeasureItem;
    TMenuDrawItemEvent OnDrawItem;

protected:
    void BeforeDestruction() override;
    void Loaded() override;

private:
    friend class TMenu;

    // Something of this item changed that its parent's native menu shows.
    void Changed();
    // The list of sub-items changed.
    void ChildrenChanged();
    // Rebuilds the entries of this item's native menu (when it exists), then tells the menu.
    void RebuildHandle();
    // Rebuilds this item's native menu and all below it (when they exist).
    void RebuildTree();
    void FillHandle();
    void AppendEntryTo(HMENU menu);
    void DestroyHandle();
    void TurnSiblingsOff();
    bool OwnerDrawn() const;

    std::string FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    bool FDefault = false;
    bool FVisible = true;
    bool FRadioItem = false;
    bool FAutoCheck = false;
    int FGroupIndex = 0;
    int FImageIndex = -1;
    mutable std::unique_ptr<TBitmap> FBitmap;
    TCustomImageList* FSubMenuImages = nullptr;
    TShortCut FShortCut = 0;
    std::string FHint;
    int FHelpContext = 0;

    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    TMenu* FMenu = nullptr;  // set on a menu's root item only
    HMENU FHandle = nullptr;
    UINT FCommand = 0;
    // While set (Clear, teardown), sub-item changes do not rebuild the native menu each time.
    int FUpdateLock = 0;
};

// --- TMenu ----------------------------------------------------------------------------------

class TMenu : public TComponent {
    VEL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    static void DeclareProperties(TPropertyList& list);

    // The root item; the menu's top-level items are its sub-items. Owned by the menu.
    TMenuItem* Items() const { return FItems; }
    // The native menu (the root item's handle), made on first use.
    HMENU Handle() { return FItems->Handle(); }
    bool HandleAllocated() const { return FItems->HandleAllocated(); }

    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);
    // Not owned. Any list, an empty one too, makes every item owner-drawn with room for an image.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    // Whether the items are owner-drawn (OwnerDraw or an image list).
    bool IsOwnerDraw() const { return FOwnerDraw || FImages != nullptr; }

    TMenuAutoFlag AutoHotkeys() const { return FAutoHotkeys; }
    void SetAutoHotkeys(TMenuAutoFlag value) { FAutoHotkeys = value; }
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }

    // A key message (WM_KEYDOWN / WM_SYSKEYDOWN: WParam the virtual key, LParam the key data):
    // the shortcut is the key plus Shift and Ctrl as the keyboard has them now plus Alt from bit
    // 29 of the key data. The first enabled item of the tree with that shortcut is clicked.
    // Answers whether one was.
    bool IsShortCut(TMessage& keyMessage);
    // Clicks the item of the tree with that command id; answers whether there was one.
    bool DispatchCommand(WORD command);
    // WM_INITMENUPOPUP for one of the tree's native menus: clicks the item that owns it (its
    // OnClick may still change the sub-items), then brings the native menu up to date with the
    // sub-items (a bitmap drawn into meanwhile makes an item owner-drawn); answers whether the
    // menu is one of this tree's.
    bool DispatchPopup(HMENU menu);
    // The item of the tree (the root excluded) with that command id, native menu handle or
    // shortcut; null when none.
    TMenuItem* FindItem(UINT_PTR value, TFindItemKind kind) const;

    TMenuChangeEvent OnChange;

protected:
    // The native handle of the root: CreatePopupMenu; a main menu makes a menu bar.
    virtual HMENU CreateMenuHandle();
    // The root's native menu has been rebuilt (a main menu shows it again).
    virtual void MenuChanged() {}
    // A native menu of the tree has been rebuilt: MenuChanged for the root's, then OnChange.
    void NativeMenuRebuilt(TMenuItem* source);
    // Rebuilds every native menu of the tree that exists.
    void RefreshNativeMenus();
    void Loaded() override;

private:
    friend class TMenuItem;

    TMenuItem* FItems = nullptr;
    bool FOwnerDraw = false;
    TCustomImageList* FImages = nullptr;
    TMenuAutoFlag FAutoHotkeys = maAutomatic;
    TBiDiMode FBiDiMode = bdLeftToRight;
};

// --- TMainMenu ------------------------------------------------------------------------------

// The menu bar of a window. The window it is attached to shows Handle() and is given it again
// with SetMenu after every rebuild.
class TMainMenu : public TMenu {
    VEL_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // Attaches the menu (SetMenu + DrawMenuBar). Null forgets the window without touching it
    // (the window's owner takes the menu off itself).
    void SetWindowHandle(HWND window);
    HWND WindowHandle() const { return FWindowHandle; }

protected:
    HMENU CreateMenuHandle() override;
    void MenuChanged() override;
    void BeforeDestruction() override;

private:
    HWND FWindowHandle = nullptr;
};

// --- TPopupMenu -----------------------------------------------------------------------------

class TPopupMenu : public TMenu {
    VEL_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    static void DeclareProperties(TPropertyList& list);

    // Shows the menu at a screen point and returns when it has closed: OnPopup first, then the
    // native menus are brought up to date with the items and the modal native menu runs, owned
    // by the hidden window; the chosen item's Click runs after the menu has closed. Another menu
    // can close it from outside with the system's EndMenu().
    virtual void Popup(int x, int y);

    // The component the menu was last shown for (set by whoever shows it).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value);
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    // The hidden window that owns the native menu while it is shown (made on first use).
    HWND WindowHandle();

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* sender);
    void Notification(TComponent* component, TOperation operation) override;
    void BeforeDestruction() override;

private:
    void PopupWndProc(TMessage& message);
    void DispatchMenuCommand(UINT command);

    TComponent* FPopupComponent = nullptr;
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
    int FHelpContext = 0;
    HWND FWindow = nullptr;
    // Shared with a running Popup, which must not touch the menu once it has been freed.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// --- owner drawing --------------------------------------------------------------------------

// Answers WM_MEASUREITEM for an owner-drawn menu item (CtlType ODT_MENU): the item is found
// through itemData among the live items (or by itemID); the framework's size (caption, shortcut,
// image room; the menu-bar size for items of a main menu's bar), then the item's OnMeasureItem.
// Answers false when the message is not about a live menu item.
bool MenuMeasureItem(HWND owner, MEASUREITEMSTRUCT& measure);
// Answers WM_DRAWITEM for an owner-drawn menu item: the item's OnDrawItem when assigned, else the
// framework's plain menu look. Answers false when the message is not about a live menu item.
bool MenuDrawItem(HWND owner, const DRAWITEMSTRUCT& draw);

// The live item whose address is itemData, or else the live item with command id itemId; null
// when neither names one.
TMenuItem* FindMenuItem(ULONG_PTR itemData, UINT itemId);

// Answers WM_MENUCHAR for a native menu of our items (owner-drawn items have no native
// accelerators): MAKELRESULT(position, MNC_EXECUTE) for the first visible, enabled item whose
// caption has key as its accelerator, 0 when there is none.
LRESULT MenuCharToItem(WCHAR key, HMENU menu);

// Called with the item the user highlights in a popup menu's native menu (WM_MENUSELECT) and
// with null when the menu closes; e.g. to show the item's Hint. Returns the previous handler.
using TMenuSelectHandler = std::function<void(TMenuItem* item)>;
TMenuSelectHandler SetMenuSelectHandler(TMenuSelectHandler handler);
// Gives the select handler the item a WM_MENUSELECT names (a popup menu's owner window does it
// itself; a form calls it for its main menu).
void DispatchMenuSelect(WPARAM wParam, LPARAM lParam);

// --- form files ---------------------------------------------------------------------------------

// Registers the menu classes for form files and lets a form file nest items: an item object
// inside a menu's block becomes one of the menu's top-level items, inside an item's block one of
// its sub-items (other nesting goes to the parent hook installed before). Call once at start-up,
// after the controls are registered.
void RegisterMenusClasses();

// --- shortcuts and accelerators ---------------------------------------------------------------

// key | scShift | scCtrl | scAlt from the shift state (ssShift, ssCtrl, ssAlt).
TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// "Ctrl+S", "Shift+Ctrl+F1", "Alt+Enter": modifiers in the order Shift, Ctrl, Alt, then the key's
// name ("Bksp", "Tab", "Enter", "Esc", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up",
// "Right", "Down", "Ins", "Del", letters and digits as is, "F1".."F24", "Num 0".."Num 9", else
// the keyboard's own name for the key). "" for 0 or a key without a name.
std::string ShortCutToText(TShortCut shortCut);
// The inverse of ShortCutToText, ignoring case; 0 for text it does not know.
TShortCut TextToShortCut(std::string_view text);
// The caption without its accelerator marks ("&Open" -> "Open", "A&&B" -> "A&B").
std::string StripHotkey(std::string_view text);
// The accelerator character of a caption (upper-cased for ASCII letters), 0 when it has none.
char32_t GetHotkey(std::string_view text);
// True when key (compared ignoring ASCII case) is the accelerator of caption.
bool IsAccel(char32_t key, std::string_view caption);
