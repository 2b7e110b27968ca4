// The window and system functions on real windows.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/GdiObjectCount.h"
#include "DrawTestSupport.h"
#include "draw/VELSkinUtils.h"
#include "platform/gfx/win32/FontNative.h"
#include "platform/os/WinApi.h"

namespace {

// Pixels of this colour count as transparent in the bitmaps passed to the region functions.
constexpr TColor kKey = 0xFF00FF;

const wchar_t* TestWindowClass() {
    // The function-local static registers the class once, on first use. The result of
    // RegisterClassW is ignored, and the name is returned either way.
    static const wchar_t* name = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        // A white background lets the frame test find an unpainted pixel inside the frame.
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"VelDrawTestWindow";
        RegisterClassW(&wc);
        return L"VelDrawTestWindow";
    }();
    return name;
}

// A top-level popup window destroyed at the end of the test.
class TestWindow {
public:
    // The window is created at (20, 20) with no parent. The handle may be null, so tests assert it
    // before use.
    TestWindow(int w, int h, DWORD style = WS_POPUP, const wchar_t* text = L"") {
        FHandle = CreateWindowExW(0, TestWindowClass(), text, style, 20, 20, w, h, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() {
        if (FHandle) DestroyWindow(FHandle);
    }
    // Copying is deleted so that no handle is destroyed twice.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return FHandle; }

private:
    HWND FHandle = nullptr;
};

void MakeRows(TBitmap& image, const std::vector<std::string>& rows) {
    // Opaque pixels are 0x404040. The width comes from the first row, so rows must be non-empty
    // and all the same width.
    drawtest::MakeSolid(image, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 0x404040);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'T') image.SetPixel(x, y, kKey);
}

TEST(WindowRegionWin32, TheWindowGetsTheUnionOfTheRectangles) {
    TestWindow window(40, 30);
    ASSERT_TRUE(window.Handle());
    TBitmap title, bottom;
    // Row 0 has three transparent pixels at each end, row 1 has one, and row 2 has a four-pixel
    // gap at x 16 to 19.
    std::vector<std::string> titleRows = {"TTTOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOTTT",
                                          "TOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOT",
                                          "OOOOOOOOOOOOOOOOTTTTOOOOOOOOOOOOOOOOOOOO"};
    MakeRows(title, titleRows);
    MakeRows(bottom, {std::string(40, 'O'), "TT" + std::string(36, 'O') + "TT"});
    // The last two arguments are height 30 and width 40, matching the window.
    ASSERT_TRUE(SetWindowRegionFromBitmaps(window.Handle(), &title, &bottom, true, true, -1, -1, -1, -1, kKey, 30, 40));

    // Starts as an empty region that GetWindowRgn overwrites with a copy of the window's region.
    TRegionHandle actual(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(window.Handle(), actual.Get()), ERROR);
    TRegionHandle expected(CreateRectRgn(0, 0, 0, 0));
    // The expected region is the union of the same rectangles, built with RGN_OR.
    for (const TRect& r : BuildWindowRegionRects(&title, &bottom, true, true, -1, -1, -1, -1, kKey, 30, 40)) {
        TRegionHandle part(CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
        CombineRgn(expected.Get(), expected.Get(), part.Get(), RGN_OR);
    }
    EXPECT_TRUE(EqualRgn(actual.Get(), expected.Get()));
    // Spot checks against the images themselves.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = true;
            // Rows 0 to 2 are the title. Row 29 is the bottom band's notched row, while its full
            // row 28 stays inside.
            if (y < 3) inside = titleRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'O';
            if (y == 29) inside = x >= 2 && x < 38;
            ASSERT_EQ(PtInRegion(actual.Get(), x, y) != FALSE, inside) << x << "," << y;
        }
}

TEST(WindowRegionWin32, PlainRectangleWithoutBands) {
    TestWindow window(50, 20);
    ASSERT_TRUE(SetWindowRegionFromBitmaps(window.Handle(), nullptr, nullptr, false, false, -1, -1, -1, -1, kKey, 20, 50));
    TRegionHandle actual(CreateRectRgn(0, 0, 0, 0));
    // SIMPLEREGION means the region is a single rectangle.
    ASSERT_EQ(GetWindowRgn(window.Handle(), actual.Get()), SIMPLEREGION);
    RECT box{};
    GetRgnBox(actual.Get(), &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 50);
    EXPECT_EQ(box.bottom, 20);
}

TEST(WindowRegionWin32, AWindowThatIsGoneKeepsNothing) {
    HWND gone;
    {
        TestWindow window(10, 10);
        gone = window.Handle();
    }
    // The scope above has destroyed the window, so the call must report failure.
    EXPECT_FALSE(SetWindowRegionFromBitmaps(gone, nullptr, nullptr, false, false, -1, -1, -1, -1, kKey, 10, 10));
}

TEST(LazyUser32, TheWrappersCallTheSystemFunctions) {
    // WS_VSCROLL gives the parent the vertical scroll bar that is queried below.
    TestWindow parent(200, 120, WS_POPUP | WS_VSCROLL);
    ASSERT_TRUE(parent.Handle());
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 5, 5, 120, 200,
                                 parent.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(combo);

    EXPECT_EQ(SafeGetAncestor(combo, GA_PARENT), parent.Handle());
    // The popup is top-level, so it is both the parent and the root.
    EXPECT_EQ(SafeGetAncestor(combo, GA_ROOT), parent.Handle());

    COMBOBOXINFO info{};
    // cbSize must be set before the query.
    info.cbSize = sizeof(info);
    ASSERT_NE(SafeGetComboBoxInfo(combo, &info), 0);
    EXPECT_EQ(info.hwndCombo, combo);
    EXPECT_NE(info.hwndItem, nullptr);  // the edit of a drop-down combo
    EXPECT_GT(info.rcButton.right, info.rcButton.left);

    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    ASSERT_NE(SafeGetScrollBarInfo(parent.Handle(), OBJID_VSCROLL, &bar), 0);
    EXPECT_GT(bar.rcScrollBar.bottom, bar.rcScrollBar.top);
    // The bar's width must equal the system's vertical scroll bar width.
    EXPECT_EQ(bar.rcScrollBar.right - bar.rcScrollBar.left, GetSystemMetrics(SM_CXVSCROLL));
}

TEST(GetWindowTextUnicode, ReadsWideTextOnNT) {
    // The text mixes Latin, symbol and CJK characters, and the read must return the same UTF-16
    // text.
    const std::wstring text = L"Gr\u00FC\u00DFe \u263A \u4E2D\u6587";
    TestWindow window(50, 20, WS_POPUP, text.c_str());
    ASSERT_TRUE(window.Handle());
    EXPECT_EQ(GetWindowTextUnicode(window.Handle()), text);
    SetWindowTextW(window.Handle(), L"");
    EXPECT_EQ(GetWindowTextUnicode(window.Handle()), L"");
}

TEST(TextWidthWOnDC, MeasuresOnTheDeviceContext) {
    TMemoryDC dc;
    // A fixed-pitch font makes widths add up exactly, so four W characters measure four times one.
    TSelectObject font(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT));
    EXPECT_EQ(TextWidthWOnDC(dc.Get(), L""), 0);
    const int one = TextWidthWOnDC(dc.Get(), L"W");
    EXPECT_GT(one, 0);
    EXPECT_EQ(TextWidthWOnDC(dc.Get(), L"WWWW"), 4 * one);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), L"\u00C4bc", 3, &size);
    // For non-ASCII text, the result must equal GetTextExtentPoint32W on the same DC.
    EXPECT_EQ(TextWidthWOnDC(dc.Get(), L"\u00C4bc"), size.cx);
}

TEST(DrawWindowFrame, FramesTheWholeWindow) {
    TestWindow window(60, 40, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(window.Handle());
    // Painting first fills the client area with the class's white brush, which pixel (2, 2) later
    // shows.
    UpdateWindow(window.Handle());
    DrawWindowFrame(window.Handle(), clRed, clBlue, true);
    TWindowDC dc(window.Handle(), TWindowDC::TArea::Window);
    // Pixels are read from a DC that covers the whole window, including any non-client area.
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), RGB(255, 0, 0));
    // The outer ring is red, including the far corner (59, 39). The ring one pixel in is blue, as
    // (1, 1) and (58, 20) show.
    EXPECT_EQ(GetPixel(dc.Get(), 59, 39), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc.Get(), 30, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.Get(), 58, 20), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.Get(), 2, 2), RGB(255, 255, 255));
    DrawWindowFrame(window.Handle(), clBtnFace, clBlue, false);
    // A system colour for the outer ring is resolved to its RGB value.
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), static_cast<COLORREF>(ColorToRGB(clBtnFace)));
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), RGB(0, 0, 255));
}

TEST(SystemFontsWin32, FontsComeFromTheNonClientMetrics) {
    NONCLIENTMETRICSW metrics{};
    // cbSize leaves out iPaddedBorderWidth, so the request uses the structure size without that
    // last field, which the queried font fields precede.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    TFont caption, menu;
    CreateCaptionFont(caption);
    CreateMenuFont(menu);
    LOGFONTW log{};
    // GetObjectW returns the bytes written, so a full LOGFONTW must come back.
    ASSERT_EQ(GetObjectW(FontHandle(caption), sizeof(log), &log), static_cast<int>(sizeof(log)));
    EXPECT_EQ(std::wstring(log.lfFaceName), std::wstring(metrics.lfCaptionFont.lfFaceName));
    EXPECT_EQ(log.lfHeight, metrics.lfCaptionFont.lfHeight);
    EXPECT_EQ(log.lfWeight, metrics.lfCaptionFont.lfWeight);
    ASSERT_EQ(GetObjectW(FontHandle(menu), sizeof(log), &log), static_cast<int>(sizeof(log)));
    EXPECT_EQ(std::wstring(log.lfFaceName), std::wstring(metrics.lfMenuFont.lfFaceName));
    EXPECT_EQ(log.lfHeight, metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(menu.Color(), clMenuText);
}

// Every primitive once, on bitmaps and on a window of its own.
void Workload() {
    // Every bitmap, font and the window are locals, released when the function returns.
    TBitmap face, strip, target, frame;
    drawtest::MakePattern(face, 11, 11);
    drawtest::MakePattern(strip, 30, 8);
    drawtest::MakeSolid(target, 80, 60, clWhite);
    TCanvas& canvas = target.Canvas();
    DrawNineSectionBitmap(face, canvas, Rect(0, 0, 40, 30), true, kKey);
    DrawNineSectionBitmap(face, canvas, Rect(0, 0, 40, 30), false, kKey);
    DrawThreeSliceList(strip, canvas, Rect(0, 40, 70, 50), true, kKey);
    DrawThreeSliceList(strip, canvas, Rect(0, 40, 5, 50), false, kKey);
    DrawThreeSliceVertical(face, canvas, Rect(50, 0, 60, 40), 0);
    DrawThreeSliceHorizontal(face, canvas, Rect(0, 50, 60, 58), 3);
    StretchBitmapTo(face, canvas, Rect(60, 0, 80, 20));
    FillGradientVertical(canvas, Rect(0, 0, 80, 10), clRed, clBtnFace);
    FillGradientHorizontal(canvas, Rect(0, 0, 80, 10), clRed, clBtnFace);
    FrameRectColor(canvas, Rect(1, 1, 20, 20), clNavy);
    FillRectColor(canvas, Rect(2, 2, 19, 19), clYellow);
    DrawMenuSeparator(canvas, Rect(0, 20, 80, 28), 0x848284, true, 16);
    DrawArrowDown(canvas, 5, 5, false);
    DrawArrowUp(canvas, 15, 5, true);
    DrawArrowLeft(canvas, 25, 8, false);
    DrawArrowRight(canvas, 35, 5, true);
    ReplaceBitmapColor(target, clWhite, clBlack);
    ExtractBitmapFrame(&strip, frame, 3, 2);
    RotateBitmapLeft(frame);
    RotateBitmapRight(frame);
    RotateBitmap180(frame);
    EllipsisText(canvas, "Some caption text", 30);
    EllipsisTextW(canvas, L"Some caption text", 30);
    TFont caption, menu;
    CreateCaptionFont(caption);
    CreateMenuFont(menu);
    TestWindow window(60, 40, WS_POPUP | WS_VISIBLE, L"Title");
    // The same strip serves as both the title band and the bottom band.
    SetWindowRegionFromBitmaps(window.Handle(), &strip, &strip, true, true, -1, -1, 2, 2, kKey, 40, 60);
    DrawWindowFrame(window.Handle(), clRed, clBlue, true);
    GetWindowTextUnicode(window.Handle());
}

}  // namespace

TEST(GdiResourcesDraw, PrimitivesGiveEveryObjectBack) {
    // Any objects GDI creates on first use are counted before the baseline.
    Workload();  // first use may create objects GDI keeps for the process
    // Three further runs must leave the count at this baseline, so each run releases whatever it
    // creates.
    const long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) Workload();
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}
