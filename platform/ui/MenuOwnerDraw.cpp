// Measuring and drawing owner-drawn menu items: the plain classic look, or the item's own
// OnMeasureItem / OnDrawItem.
#include <algorithm>

#include "platform/gfx/win32/FontNative.h"
#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MenuItemRegistry.h"

namespace {

// Layout of a popup item, left to right: margin, image column, gap, caption, gap, shortcut,
// room for the sub-menu arrow.
constexpr int ItemMargin = 2;
constexpr int ImagePadding = 2;  // on each side of the image column's content
constexpr int TextGap = 6;
constexpr int ShortCutGap = 16;
constexpr int ArrowRoom = 16;
// Added to the caption height: a 15-pixel caption gives a row of at least 19.
constexpr int TextPaddingY = 4;
// Height of a separator row; the etched line sits at its middle.
constexpr int SeparatorHeight = 8;
// A menu-bar item: caption (and image) with this much room on each side.
constexpr int BarPaddingX = 6;

TCustomImageList* ImagesOf(const TMenuItem& item) {
    // The parent's SubMenuImages take precedence over the menu-wide Images.
    if (item.Parent() && item.Parent()->SubMenuImages()) return item.Parent()->SubMenuImages();
    TMenu* menu = item.GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

bool HasListImage(const TMenuItem& item, const TCustomImageList* images) {
    // An index outside the list means there is no list image, so the bitmap or check mark is used.
    return images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count();
}

// The size the image column holds: the image list's size (an empty list too), else the item's
// bitmap, else a check mark.
TSize ImageRoom(const TMenuItem& item) {
    if (const TCustomImageList* images = ImagesOf(item)) return {images->Width(), images->Height()};
    if (item.HasBitmap()) return {item.Bitmap()->Width(), item.Bitmap()->Height()};
    return {::GetSystemMetrics(SM_CXMENUCHECK), ::GetSystemMetrics(SM_CYMENUCHECK)};
}

int ImageColumnWidth(const TMenuItem& item) {
    // A 16-pixel-wide image room gives a 20-pixel column.
    return ImageRoom(item).cx + 2 * ImagePadding;
}

// The menu font of the system (bold for the default item) on the canvas.
void SelectMenuFont(TCanvas& canvas, bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // If the metrics or the font cannot be had, the canvas keeps its current font; bold is still
    // applied.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        if (HFONT font = ::CreateFontIndirectW(&metrics.lfMenuFont)) SetFontHandle(canvas.Font(), font);
    }
    if (bold) canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
}

TSize CaptionExtent(TCanvas& canvas, const std::string& caption) {
    TRect r{0, 0, 0, 0};
    // An empty caption is measured as a space so the height is still one text line, while the
    // width reported below is 0.
    canvas.DrawText(caption.empty() ? std::string(" ") : caption, r, DT_CALCRECT | DT_SINGLELINE);
    return {caption.empty() ? 0 : r.Width(), r.Height()};
}

// The framework's own size of an item.
void DefaultMeasure(const TMenuItem& item, TCanvas& canvas, int& width, int& height) {
    if (item.IsLine()) {
        width = 0;
        height = SeparatorHeight;
        return;
    }
    TSize caption = CaptionExtent(canvas, item.Caption());
    if (item.IsMenuBarItem()) {
        // Bar items have padding on both sides: a 40-pixel caption gives 52, plus the image and
        // its padding when there is a list image.
        width = caption.cx + 2 * BarPaddingX;
        TCustomImageList* images = ImagesOf(item);
        if (HasListImage(item, images)) width += images->Width() + ImagePadding * 2;
        // Bar items take the system's menu-bar height.
        height = ::GetSystemMetrics(SM_CYMENU);
        return;
    }
    TSize room = ImageRoom(item);
    // With a 16-pixel image room and a 60-pixel caption: 2 + 16 + 4 + 6 + 60 + 16 = 104.
    width = ItemMargin + room.cx + 2 * ImagePadding + TextGap + caption.cx + ArrowRoom;
    std::string shortCut = ShortCutToText(item.ShortCut());
    // A shortcut adds its gap and width, for example 16 + 40 = 56 more.
    if (!shortCut.empty()) width += ShortCutGap + canvas.TextWidth(shortCut);
    // Text 15 high gives 19 and a 16-pixel image gives 20, so the row is 20 high.
    height = std::max(caption.cy + TextPaddingY, room.cy + 2 * ImagePadding);
}

// --- drawing ------------------------------------------------------------------------------------

// Mirrors r inside bounds (right-to-left menus).
TRect Mirror(const TRect& r, const TRect& bounds) {
    // Mirrors horizontally. With bounds 0..100, a rectangle spanning 2..22 becomes 78..98; the
    // vertical extent is kept.
    return {bounds.Left + bounds.Right - r.Right, r.Top, bounds.Left + bounds.Right - r.Left, r.Bottom};
}

struct TItemLook {
    bool Selected = false;
    bool Enabled = true;
    bool RightToLeft = false;
    bool HidePrefix = false;
    TColor Text = clMenuText;
    TColor Back = clMenu;
};

TItemLook LookOf(const TMenuItem& item, const DRAWITEMSTRUCT& draw) {
    TItemLook look;
    // Hot-tracked bar items are drawn as selected.
    look.Selected = (draw.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    // Either the item or the native state can disable it.
    look.Enabled = item.Enabled() && !(draw.itemState & (ODS_GRAYED | ODS_DISABLED));
    TMenu* menu = item.GetParentMenu();
    look.RightToLeft = menu && menu->IsRightToLeft();
    look.HidePrefix = (draw.itemState & ODS_NOACCEL) != 0;
    look.Back = look.Selected ? clHighlight : clMenu;
    // Grey text takes precedence over the highlight colour.
    look.Text = !look.Enabled ? clGrayText : look.Selected ? clHighlightText : clMenuText;
    return look;
}

void DrawSeparator(TCanvas& canvas, const TRect& r) {
    // A dark line and a light line one pixel below form an etched separator.
    int y = r.Top + r.Height() / 2 - 1;
    canvas.Pen().SetColor(clBtnShadow);
    canvas.MoveTo(r.Left + 1, y);
    canvas.LineTo(r.Right - 1, y);
    canvas.Pen().SetColor(clBtnHighlight);
    canvas.MoveTo(r.Left + 1, y + 1);
    canvas.LineTo(r.Right - 1, y + 1);
}

// A check mark (or a radio bullet) in the text colour, centred in r.
void DrawCheck(TCanvas& canvas, const TRect& r, bool radio, TColor color) {
    int cx = r.Left + r.Width() / 2;
    int cy = r.Top + r.Height() / 2;
    canvas.Pen().SetColor(color);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    if (radio) {
        // An octagon of about 7 by 7 pixels around the centre forms the radio bullet.
        const TPoint bullet[] = {{cx - 1, cy - 3}, {cx + 1, cy - 3}, {cx + 3, cy - 1}, {cx + 3, cy + 1},
                                 {cx + 1, cy + 3}, {cx - 1, cy + 3}, {cx - 3, cy + 1}, {cx - 3, cy - 1}};
        canvas.Polygon(bullet, 8);
        return;
    }
    // Three strokes, each one pixel lower, give a check mark three pixels thick.
    for (int thickness = 0; thickness < 3; ++thickness) {
        canvas.MoveTo(cx - 3, cy - 1 + thickness);
        canvas.LineTo(cx - 1, cy + 1 + thickness);
        canvas.LineTo(cx + 4, cy - 4 + thickness);
    }
}

// Image, bitmap or check mark in the image column; a checked item with an image gets a frame.
void DrawImageColumn(const TMenuItem& item, TCanvas& canvas, const TRect& column, const TItemLook& look) {
    TCustomImageList* images = ImagesOf(item);
    TSize size{};
    const bool listImage = HasListImage(item, images);
    if (listImage)
        size = {images->Width(), images->Height()};
    else if (item.HasBitmap())
        size = {item.Bitmap()->Width(), item.Bitmap()->Height()};
    // With neither a list image nor a bitmap, only a checked item draws anything here: a check
    // mark or a bullet.
    if (size.cx == 0) {
        if (item.Checked()) DrawCheck(canvas, column, item.RadioItem(), look.Text);
        return;
    }
    // Centres the image in the column.
    int x = column.Left + (column.Width() - size.cx) / 2;
    int y = column.Top + (column.Height() - size.cy) / 2;
    if (listImage)
        images->Draw(canvas, x, y, item.ImageIndex(), look.Enabled);
    else
        canvas.Draw(x, y, *item.Bitmap());
    if (item.Checked()) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(clBtnShadow);
        // The frame lies one pixel outside the image on each side.
        canvas.FrameRect({x - 1, y - 1, x + size.cx + 1, y + size.cy + 1});
    }
}

// Text in the look's colour; disabled text outside the highlight is embossed, as classic menus do.
void DrawItemText(TCanvas& canvas, const std::string& text, TRect r, unsigned flags, const TItemLook& look) {
    // A clear brush keeps the text from repainting the background already filled.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (!look.Enabled && !look.Selected) {
        // A light copy one pixel down and right, under the grey text, gives the embossed look.
        TRect shadow{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawText(text, shadow, flags);
    }
    canvas.Font().SetColor(look.Text);
    canvas.DrawText(text, r, flags);
}

void DrawPopupItem(const TMenuItem& item, TCanvas& canvas, const TRect& rect, const TItemLook& look) {
    const unsigned prefix = look.HidePrefix ? DT_HIDEPREFIX : 0;
    const unsigned reading = look.RightToLeft ? DT_RTLREADING : 0;
    // The column's width comes from ImageRoom, so the same widths are used as in DefaultMeasure.
    TRect column{rect.Left + ItemMargin, rect.Top, rect.Left + ItemMargin + ImageColumnWidth(item), rect.Bottom};
    // The caption and shortcut share the space between the column and the arrow room.
    TRect text{column.Right + TextGap, rect.Top, rect.Right - ArrowRoom, rect.Bottom};
    // For right-to-left menus both areas are mirrored inside the item rectangle.
    if (look.RightToLeft) {
        column = Mirror(column, rect);
        text = Mirror(text, rect);
    }
    DrawImageColumn(item, canvas, column, look);
    const unsigned nearSide = look.RightToLeft ? DT_RIGHT : DT_LEFT;
    const unsigned farSide = look.RightToLeft ? DT_LEFT : DT_RIGHT;
    const unsigned line = DT_SINGLELINE | DT_VCENTER | prefix | reading;
    DrawItemText(canvas, item.Caption(), text, line | nearSide, look);
    std::string shortCut = ShortCutToText(item.ShortCut());
    // The shortcut goes at the far side of the same rectangle. DT_NOPREFIX keeps an ampersand in
    // its name from being read as an accelerator.
    if (!shortCut.empty()) DrawItemText(canvas, shortCut, text, line | farSide | DT_NOPREFIX, look);
}

void DrawBarItem(const TMenuItem& item, TCanvas& canvas, const TRect& rect, const TItemLook& look) {
    TRect text = rect;
    TCustomImageList* images = ImagesOf(item);
    if (HasListImage(item, images)) {
        int x = rect.Left + BarPaddingX;
        // In right-to-left mode the image sits at the right padding instead.
        if (look.RightToLeft) x = rect.Right - BarPaddingX - images->Width();
        images->Draw(canvas, x, rect.Top + (rect.Height() - images->Height()) / 2, item.ImageIndex(), look.Enabled);
        int room = images->Width() + ImagePadding * 2;
        (look.RightToLeft ? text.Right : text.Left) += look.RightToLeft ? -room : room;
    }
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (look.HidePrefix) flags |= DT_HIDEPREFIX;
    if (look.RightToLeft) flags |= DT_RTLREADING;
    DrawItemText(canvas, item.Caption(), text, flags, look);
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        // Exceptions from user handlers are handed to HandleCallbackException instead of going
        // through the native message code.
        HandleCallbackException();
    }
}

}  // namespace

TMenuItem* FindMenuItem(ULONG_PTR itemData, UINT itemId) {
    // The item data is tried first; the command id is used only when it names no live item.
    if (TMenuItem* item = LiveMenuItem(itemData)) return item;
    return MenuItemOfCommand(itemId);
}

bool MenuMeasureItem(HWND, MEASUREITEMSTRUCT& measure) {
    if (measure.CtlType != ODT_MENU) return false;
    TMenuItem* item = FindMenuItem(measure.itemData, measure.itemID);
    if (!item) return false;
    // Measuring uses a screen device context, since no drawing context comes with this message.
    TWindowDC screen(nullptr);
    TGdiCanvas canvas(screen.Get());
    SelectMenuFont(canvas, item->Default());
    int width = 0, height = 0;
    // The default size is computed first; OnMeasureItem receives it and may change it.
    DefaultMeasure(*item, canvas, width, height);
    if (item->OnMeasureItem) RunGuarded([&] { item->OnMeasureItem(item, &canvas, width, height); });
    // Negative results from a handler become 0.
    measure.itemWidth = static_cast<UINT>(std::max(width, 0));
    measure.itemHeight = static_cast<UINT>(std::max(height, 0));
    return true;
}

bool MenuDrawItem(HWND, const DRAWITEMSTRUCT& draw) {
    if (draw.CtlType != ODT_MENU) return false;
    TMenuItem* item = FindMenuItem(draw.itemData, draw.itemID);
    if (!item) return false;
    const TRect rect{draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom};
    const TItemLook look = LookOf(*item, draw);
    TGdiCanvas canvas(draw.hDC);
    SelectMenuFont(canvas, item->Default());
    // The colours are set before OnDrawItem, so the handler starts with the look's colours.
    canvas.Brush().SetColor(look.Back);
    canvas.Font().SetColor(look.Text);
    if (item->OnDrawItem) {
        RunGuarded([&] { item->OnDrawItem(item, &canvas, rect, look.Selected); });
        // A handler draws the whole item, background included; nothing else is drawn.
        return true;
    }
    canvas.FillRect(rect);
    if (item->IsLine())
        DrawSeparator(canvas, rect);
    else if (item->IsMenuBarItem())
        DrawBarItem(*item, canvas, rect, look);
    else
        DrawPopupItem(*item, canvas, rect, look);
    return true;
}

LRESULT MenuCharToItem(WCHAR key, HMENU menu) {
    // Entries carry their item's address: the first entry's item tells whose sub-items these are.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    // An empty or unreadable menu answers 0, leaving the key to the system.
    if (!menu || !::GetMenuItemInfoW(menu, 0, TRUE, &info)) return 0;
    TMenuItem* first = LiveMenuItem(info.dwItemData);
    // Without a live first item and its parent, the sibling list cannot be found.
    if (!first || !first->Parent()) return 0;
    TMenuItem* parent = first->Parent();
    // Counts only visible items, as FillHandle creates entries only for those, so position matches
    // the native entry.
    int position = 0;
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        // The first visible, enabled item whose accelerator matches is executed at its native
        // position.
        if (item->Enabled() && IsAccel(key, item->Caption())) return MAKELRESULT(position, MNC_EXECUTE);
        ++position;
    }
    return 0;
}
