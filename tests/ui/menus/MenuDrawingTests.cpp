// The framework's own look of owner-drawn popup items, drawn into a bitmap the way WM_DRAWITEM
// asks for it, and the framework's default sizes.
#include <gtest/gtest.h>

#include "platform/gfx/win32/GdiCanvas.h"
#include "tests/ui/menus/MenuTestSupport.h"

namespace {

// Size of the item rectangle passed in every DRAWITEMSTRUCT, and of the surface it is drawn on.
constexpr int ItemWidth = 200;
constexpr int ItemHeight = 22;

class MenuDrawingTest : public ::testing::Test {
protected:
    // The popup is set owner-drawn so its items are drawn through MenuDrawItem. The surface holds
    // exactly one item.
    void SetUp() override {
        Popup->SetOwnerDraw(true);
        Surface.SetSize(ItemWidth, ItemHeight);
    }

    TMenuItem* Add(const std::string& caption) {
        TMenuItem* item = New<TMenuItem>(Owner.get());
        item->SetCaption(caption);
        Popup->Items()->Add(item);
        return item;
    }

    // Draws the item as WM_DRAWITEM would ask for it, onto a surface prefilled with a marker.
    void Draw(TMenuItem* item, UINT state) {
        Surface.Canvas().Brush().SetColor(Marker);
        Surface.Canvas().FillRect({0, 0, ItemWidth, ItemHeight});
        // Any pixel that still holds Marker after the call was not touched. itemData carries the
        // item pointer and itemID its command, the two keys MenuDrawItem can look an item up by. A
        // failed ASSERT_TRUE only returns from this helper.
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = item->Command();
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        // For ODT_MENU the hwndItem field carries the menu handle, hence the cast.
        draw.hwndItem = reinterpret_cast<HWND>(Popup->Handle());
        draw.hDC = CanvasHandle(Surface.Canvas());
        draw.rcItem = {0, 0, ItemWidth, ItemHeight};
        draw.itemData = reinterpret_cast<ULONG_PTR>(item);
        ASSERT_TRUE(MenuDrawItem(nullptr, draw));
    }

    // Counts pixels exactly equal to the colour in the half-open area, Left..Right-1 by
    // Top..Bottom-1.
    int CountPixels(const TRect& area, COLORREF color) {
        int count = 0;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (static_cast<COLORREF>(Surface.Pixel(x, y)) == color) ++count;
        return count;
    }

    // The image column (a margin, then the check mark's room with padding) and the text area of
    // the framework's layout, for items without images.
    const int ColumnRight = 2 + GetSystemMetrics(SM_CXMENUCHECK) + 4;
    const TRect ImageColumn{0, 0, ColumnRight, ItemHeight};
    const TRect TextArea{ColumnRight + 2, 0, 120, ItemHeight};
    // Prefill colour: a count of zero Marker pixels proves the whole rectangle was painted.
    static constexpr TColor Marker = 0x00123456;

    TOwned<TComponent> Owner = MakeOwned<TComponent>();
    TPopupMenu* Popup = New<TPopupMenu>(Owner.get());
    TBitmap Surface;
};

TEST_F(MenuDrawingTest, StatesOfAPlainItem) {
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF menuText = GetSysColor(COLOR_MENUTEXT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF grayText = GetSysColor(COLOR_GRAYTEXT);
    struct Case {
        const char* Name;
        bool Enabled;
        bool Checked;
        UINT State;
        COLORREF Background;
        COLORREF Text;
        bool MarkInColumn;
    };
    const Case cases[] = {
        {"normal", true, false, 0, menu, menuText, false},
        {"selected", true, false, ODS_SELECTED, highlight, highlightText, false},
        {"disabled", false, false, ODS_GRAYED, menu, grayText, false},
        {"checked", true, true, ODS_CHECKED, menu, menuText, true},
        {"checked and selected", true, true, ODS_SELECTED | ODS_CHECKED, highlight, highlightText, true},
    };
    // A single item is reused; each case sets its enabled and checked flags before drawing it in
    // the case's state.
    TMenuItem* item = Add("MMMM WWWW");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        item->SetEnabled(c.Enabled);
        item->SetChecked(c.Checked);
        Draw(item, c.State);
        EXPECT_EQ(CountPixels({0, 0, ItemWidth, ItemHeight}, Marker), 0) << "the whole item is painted";
        // A pixel near the top right corner, away from the caption, shows the background colour
        // for the state.
        EXPECT_EQ(static_cast<COLORREF>(Surface.Pixel(ItemWidth - 2, 1)), c.Background);
        EXPECT_GT(CountPixels(TextArea, c.Text), 0) << "caption in the state's colour";
        // The check mark is drawn in the text colour, so the column holds text-coloured pixels
        // exactly when the item is checked.
        EXPECT_EQ(CountPixels(ImageColumn, c.Text) > 0, c.MarkInColumn);
        if (!c.Enabled) {
            // A disabled caption must show no pixel in the normal menu text colour.
            EXPECT_EQ(CountPixels(TextArea, menuText), 0);
        }
    }
}

TEST_F(MenuDrawingTest, SeparatorImageAndBitmap) {
    TImageList images(16, 16);
    TBitmap blue;
    blue.SetSize(16, 16);
    blue.Canvas().Brush().SetColor(clBlue);
    blue.Canvas().FillRect({0, 0, 16, 16});
    images.Add(blue);

    TMenuItem* line = Add("-");
    Draw(line, 0);
    // With a height of 22, middle is 10: a shadow line at y 10 with a highlight line right under
    // it at y 11.
    const int middle = ItemHeight / 2 - 1;
    EXPECT_EQ(static_cast<COLORREF>(Surface.Pixel(ItemWidth / 2, middle)), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(static_cast<COLORREF>(Surface.Pixel(ItemWidth / 2, middle + 1)), GetSysColor(COLOR_BTNHIGHLIGHT));

    Popup->SetImages(&images);
    TMenuItem* imaged = Add("Image");
    imaged->SetImageIndex(0);
    Draw(imaged, 0);
    // x 12 is the column's 2-pixel margin plus half of 20. The 16-pixel blue image covers it when
    // centred.
    EXPECT_EQ(Surface.Pixel(2 + 10, ItemHeight / 2), clBlue) << "16 pixels centred in a 20-pixel column";
    imaged->SetEnabled(false);
    Draw(imaged, ODS_GRAYED);
    EXPECT_NE(Surface.Pixel(2 + 10, ItemHeight / 2), clBlue) << "a disabled image is greyed";

    // Without an image list the item's own bitmap is drawn instead; x 10 lies on the 12-pixel red
    // square.
    Popup->SetImages(nullptr);
    TMenuItem* pictured = Add("Picture");
    TBitmap red;
    red.SetSize(12, 12);
    red.Canvas().Brush().SetColor(clRed);
    red.Canvas().FillRect({0, 0, 12, 12});
    pictured->SetBitmap(&red);
    Draw(pictured, 0);
    EXPECT_EQ(Surface.Pixel(2 + 8, ItemHeight / 2), clRed);
}

TEST_F(MenuDrawingTest, RightToLeftMenusMirrorTheLayout) {
    TMenuItem* item = Add("Checked");
    item->SetChecked(true);
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);
    // The expected right-to-left areas mirror the left-to-right column and text area about the
    // item's width.
    const TRect mirroredColumn{ItemWidth - ImageColumn.Right, 0, ItemWidth, ItemHeight};
    const TRect farEnd{ItemWidth - TextArea.Right, 0, ItemWidth - TextArea.Left, ItemHeight};
    Popup->SetBiDiMode(bdRightToLeft);
    // Setting the right-to-left mode also marks the native entries MFT_RIGHTORDER.
    EXPECT_TRUE(menutest::ReadEntry(Popup->Handle(), 0).Type & MFT_RIGHTORDER);
    Draw(item, 0);
    EXPECT_GT(CountPixels(mirroredColumn, text), 0) << "check mark on the right";
    EXPECT_EQ(CountPixels(ImageColumn, text), 0);
    EXPECT_GT(CountPixels(farEnd, text), 0) << "caption right-aligned";
}

TEST_F(MenuDrawingTest, OwnDrawingReplacesTheFrameworksAndSeesTheState) {
    TMenuItem* item = Add("Custom");
    bool selectedSeen = false;
    TRect rectSeen;
    item->OnDrawItem = [&](TObject*, TCanvas* canvas, const TRect& rect, bool selected) {
        selectedSeen = selected;
        rectSeen = rect;
        EXPECT_EQ(canvas->Brush().Color(), clHighlight) << "the canvas comes set for the state";
    };
    Draw(item, ODS_SELECTED);
    EXPECT_TRUE(selectedSeen);
    EXPECT_EQ(rectSeen, (TRect{0, 0, ItemWidth, ItemHeight}));
    // The handler paints nothing, so all 200 × 22 = 4400 pixels still hold the marker.
    EXPECT_EQ(CountPixels({0, 0, ItemWidth, ItemHeight}, Marker), ItemWidth * ItemHeight)
        << "the framework drew nothing itself";
}

TEST_F(MenuDrawingTest, DefaultSizesMakeRoomForCaptionShortcutAndImages) {
    // Returns the structure as MenuMeasureItem filled it in, keyed by command and item pointer
    // like Draw.
    auto measure = [](TMenuItem* item) {
        MEASUREITEMSTRUCT m{};
        m.CtlType = ODT_MENU;
        m.itemID = item->Command();
        m.itemData = reinterpret_cast<ULONG_PTR>(item);
        EXPECT_TRUE(MenuMeasureItem(nullptr, m));
        return m;
    };
    TMenuItem* shortName = Add("Go");
    TMenuItem* longName = Add("Go somewhere far away");
    TMenuItem* withShortCut = Add("Go");
    withShortCut->SetShortCut(scShift | scCtrl | VK_F12);
    TMenuItem* line = Add("-");
    EXPECT_GT(measure(longName).itemWidth, measure(shortName).itemWidth);
    EXPECT_GT(measure(withShortCut).itemWidth, measure(shortName).itemWidth);
    EXPECT_LT(measure(line).itemHeight, measure(shortName).itemHeight);

    TImageList big(40, 32);
    // Even with no images, a 40×32 list raises the item to at least the image size.
    Popup->SetImages(&big);  // empty, yet it reserves its room
    EXPECT_GE(measure(shortName).itemHeight, 32u);
    EXPECT_GE(measure(shortName).itemWidth, 40u);

    // Messages about no live item are not answered.
    MEASUREITEMSTRUCT stranger{};
    stranger.CtlType = ODT_MENU;
    // itemData points at the structure itself, and id 0 names no item, so no live item matches.
    stranger.itemData = reinterpret_cast<ULONG_PTR>(&stranger);
    stranger.itemID = 0;
    EXPECT_FALSE(MenuMeasureItem(nullptr, stranger));
    MEASUREITEMSTRUCT listBox{};
    listBox.CtlType = ODT_LISTBOX;
    listBox.itemData = reinterpret_cast<ULONG_PTR>(shortName);
    // Only ODT_MENU requests are answered, even when itemData is a real item.
    EXPECT_FALSE(MenuMeasureItem(nullptr, listBox));
}

}  // namespace
