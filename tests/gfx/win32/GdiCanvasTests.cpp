// The GDI backend on real GDI: canvases over window DCs, foreign memory DCs and bitmaps' DIB
// sections, fonts adopted from handles, the state Handle() gives raw GDI calls, and GDI objects
// given back after every kind of work.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GdiObjectCount.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/win32/DibStorage.h"
#include "platform/gfx/win32/FontNative.h"
#include "platform/gfx/win32/GdiCanvas.h"
#include "platform/gfx/win32/GdiObjects.h"

namespace {

// Removes and dispatches every message queued for this thread until the queue is empty, so the
// window's creation, painting and destruction are handled before a test reads pixels or the next
// test starts.
void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A plain top-most popup window with a white background, shown for the test's lifetime.
class TTestWindow {
public:
    // Creates the window at screen position (40, 40) with the given client size and pumps messages
    // so it is painted before any test draws on it or reads it back.
    TTestWindow(int width, int height) {
        static const wchar_t* const className = L"VelskinGdiTestWindow";
        // The class is registered once per process: the static is set by the lambda on the first
        // call, and later windows reuse both the registration and its result.
        static const bool registered = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            // The white background is why undrawn pixels of a captured window compare equal to
            // clWhite.
            wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = className;
            return ::RegisterClassExW(&wc) != 0;
        }();
        // Failures are recorded with EXPECT so the constructor always runs to the end, and the
        // destructor still sees a null or valid FWindow.
        EXPECT_TRUE(registered);
        // WS_EX_TOPMOST keeps other windows from covering the area that is captured later, and
        // WS_VISIBLE shows the window at once without a ShowWindow call.
        FWindow = ::CreateWindowExW(WS_EX_TOPMOST, className, L"gdi test", WS_POPUP | WS_VISIBLE, 40, 40, width,
                                    height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(FWindow, nullptr);
        ::UpdateWindow(FWindow);
        // Handles the messages that creating and showing the window queued, so the background is
        // painted before the test draws over it.
        PumpMessages();
    }
    // Destroys the window only if creation succeeded, then pumps so the messages queued by the
    // destruction are handled before the next test.
    ~TTestWindow() {
        if (FWindow) ::DestroyWindow(FWindow);
        PumpMessages();
    }
    // Copying is deleted because each object owns its HWND, and a copy would destroy the same
    // window twice.
    TTestWindow(const TTestWindow&) = delete;
    TTestWindow& operator=(const TTestWindow&) = delete;
    HWND Handle() const { return FWindow; }

private:
    // Stays null when CreateWindowExW fails; the destructor checks for that.
    HWND FWindow = nullptr;
};

// Reads width x height pixels at (x, y) of a DC with BitBlt into a bitmap.
void Capture(HDC source, int x, int y, int width, int height, TBitmap& shot) {
    // Gives the bitmap the capture size first, so the BitBlt below lands in storage of exactly
    // width x height pixels.
    shot.SetSize(width, height);
    // Copies the source rectangle starting at (x, y) to (0, 0) of the bitmap through the DC of the
    // bitmap's own canvas.
    ASSERT_TRUE(::BitBlt(CanvasHandle(shot.Canvas()), 0, 0, width, height, source, x, y, SRCCOPY));
    // Sync runs after the GDI write so that Pixel reads on the bitmap see the copied pixels, the
    // same order the DIB storage test uses.
    shot.Storage().Sync();
}

// Formats a colour as at least six upper-case hex digits so failed comparisons print readable
// values: 0x00123456 gives "123456", and -1 gives "FFFFFFFF".
std::string Hex(TColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
    return buf;
}

// One expected colour at one pixel position, checked by ExpectPixels.
struct TPixelCheck {
    int X, Y;
    TColor Color;
};

// Checks each entry against the bitmap; the label and the coordinates are added to every failure
// so a table-driven case can be told apart.
void ExpectPixels(const TBitmap& bitmap, const std::vector<TPixelCheck>& checks, const std::string& what) {
    for (const auto& c : checks)
        EXPECT_EQ(Hex(bitmap.Pixel(c.X, c.Y)), Hex(c.Color)) << what << " at (" << c.X << ", " << c.Y << ")";
}

// A bounding box of the pixels of one colour, or an empty rect.
TRect BoundsOfColor(const TBitmap& bitmap, TColor color) {
    // Starts inverted, left and top at the far edges and right and bottom at zero, so the first
    // matching pixel sets all four sides; a single match at (3, 2) gives {3, 2, 4, 3}.
    TRect r{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) == color) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    // When no pixel matches, the rectangle stays inverted and is returned as an empty TRect{}.
    return r.IsEmpty() ? TRect{} : r;
}

// Shared by the window, text-measuring and DrawText tests so each uses one large bold font with
// easily found glyph pixels.
void UseBigFont(TFont& font) {
    font.SetName("Arial");
    // A negative height, which the font test shows goes into lfHeight as given, asks GDI for a
    // character height of 28 pixels rather than a cell height.
    font.SetHeight(-28);
    font.SetStyle(fsBold);
}

}  // namespace

// ---- colours ----

TEST(GdiColors, ColorToRGBResolvesSystemColoursThroughTheSystem) {
    // System colour constants must resolve through GetSysColor at run time, while plain RGB
    // values, such as clAqua and 0x00123456, must pass through unchanged.
    const struct {
        TColor In;
        TColor Out;
    } cases[] = {
        {clBtnFace, static_cast<TColor>(::GetSysColor(COLOR_BTNFACE))},
        {clWindow, static_cast<TColor>(::GetSysColor(COLOR_WINDOW))},
        {clInfoBk, static_cast<TColor>(::GetSysColor(COLOR_INFOBK))},
        {clMenuText, static_cast<TColor>(::GetSysColor(COLOR_MENUTEXT))},
        {-1, 0},  // index 255: no such colour
        {clAqua, clAqua},
        {0x00123456, 0x00123456},
    };
    // Each input is compared in hex so a failure shows both the input colour and the resolved
    // value.
    for (const auto& c : cases) EXPECT_EQ(Hex(ColorToRGB(c.In)), Hex(c.Out)) << "colour " << Hex(c.In);
}

// ---- DIB storage ----

TEST(GdiDibStorage, IsATopDown32BitDibSectionOfWhitePixels) {
    // A 7 x 3 storage: the odd width shows that rows are addressed by pixel count, which the index
    // checked below depends on.
    auto storage = CreateBitmapStorage(7, 3);
    HBITMAP dib = DibHandle(*storage);
    ASSERT_NE(dib, nullptr);
    DIBSECTION ds{};
    // GetObjectW fills and reports the full DIBSECTION size only for a DIB section, so this
    // equality proves the handle is not a device-dependent bitmap.
    ASSERT_EQ(::GetObjectW(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidth, 7);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    // The storage's words are the DIB section's own memory, so GDI drawing and direct reads see
    // the same pixels.
    EXPECT_EQ(ds.dsBm.bmBits, storage->Bits());
    // A new storage starts white, 0x00FFFFFF in each of its 21 words.
    for (int i = 0; i < 7 * 3; ++i) EXPECT_EQ(storage->Bits()[i], 0x00FFFFFFu) << i;

    // GDI writes land in the storage words as 0x00RRGGBB, row 0 first.
    TMemoryDC dc;
    // The DIB is selected into a plain memory DC to write one pixel with raw GDI, independent of
    // any canvas.
    TSelectObject select(dc.Get(), dib);
    ASSERT_TRUE(select.Selected());
    ::SetPixelV(dc.Get(), 2, 1, RGB(0x12, 0x34, 0x56));
    // Sync comes after the GDI write and before reading the words, the order every direct read in
    // these tests follows.
    storage->Sync();
    // Word 1 * 7 + 2 = 9 is row 1, column 2; finding the pixel there proves row 0 is stored first,
    // that is, top-down. The top byte is masked off so only the colour is compared.
    EXPECT_EQ(storage->Bits()[1 * 7 + 2] & 0x00FFFFFFu, 0x00123456u);
}

// Zero in either dimension gives storage without a DIB or bits, and Sync on such storage must
// still be callable.
TEST(GdiDibStorage, ZeroSizeHasNoDibAndNoBits) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        auto storage = CreateBitmapStorage(w, h);
        EXPECT_EQ(DibHandle(*storage), nullptr);
        EXPECT_EQ(storage->Bits(), nullptr);
        storage->Sync();
    }
    // A default TBitmap is empty, yet its canvas must accept drawing calls without effect and
    // report -1 for any pixel.
    TBitmap empty;
    TCanvas& canvas = empty.Canvas();
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 5, 5));
    canvas.TextOut(0, 0, "nothing to draw on");
    EXPECT_EQ(canvas.Pixel(0, 0), -1);
    EXPECT_TRUE(empty.Empty());
}

// ---- bitmap canvas: pixels exact after GDI drawing ----

TEST(GdiBitmapCanvas, PrimitivesLandExactlyInTheDib) {
    // Each case paints on a fresh white 16 x 16 bitmap and lists pixels with their expected
    // colours.
    struct TCase {
        const char* Name;
        std::function<void(TCanvas&)> Paint;
        std::vector<TPixelCheck> Checks;
    };
    const TColor W = clWhite;
    // The checks pin GDI's own edge rules: fills and outlines stop one pixel short of right and
    // bottom, and lines omit their end point.
    const std::vector<TCase> cases = {
        {"FillRect excludes right and bottom",
         [](TCanvas& c) {
             c.Brush().SetColor(clRed);
             // Rect(2, 3, 6, 5) fills columns 2 to 5 and rows 3 to 4; column 6 and row 5 stay
             // white.
             c.FillRect(Rect(2, 3, 6, 5));
         },
         {{2, 3, clRed}, {5, 4, clRed}, {6, 4, W}, {5, 5, W}, {1, 3, W}, {2, 2, W}}},
        {"FillRect uses the brush colour even when the brush is clear",
         [](TCanvas& c) {
             c.Brush().SetColor(clLime);
             // A clear brush style changes outlines and text backgrounds, but FillRect still fills
             // with the brush colour.
             c.Brush().SetStyle(TBrushStyle::bsClear);
             c.FillRect(Rect(0, 0, 3, 3));
         },
         {{0, 0, clLime}, {2, 2, clLime}, {3, 3, W}}},
        {"FrameRect is one pixel inside",
         [](TCanvas& c) {
             c.Brush().SetColor(clBlue);
             // Rect(2, 2, 8, 7) is framed on columns 2 and 7 and rows 2 and 6, one pixel inside
             // the right and bottom coordinates.
             c.FrameRect(Rect(2, 2, 8, 7));
         },
         {{2, 2, clBlue}, {7, 2, clBlue}, {2, 6, clBlue}, {7, 6, clBlue}, {4, 4, W}, {8, 7, W}, {8, 2, W}}},
        {"Rectangle: pen outline, brush fill",
         [](TCanvas& c) {
             c.Pen().SetColor(clMaroon);
             c.Brush().SetColor(clLime);
             // The pen draws the outline on columns 2 and 7 and rows 2 and 5; the brush fills what
             // lies between.
             c.Rectangle(Rect(2, 2, 8, 6));
         },
         {{2, 2, clMaroon}, {7, 5, clMaroon}, {7, 2, clMaroon}, {3, 3, clLime}, {6, 4, clLime}, {8, 6, W}, {8, 5, W}}},
        {"Rectangle with a clear brush leaves the inside",
         [](TCanvas& c) {
             c.Pen().SetColor(clBlack);
             c.Brush().SetStyle(TBrushStyle::bsClear);
             // With a clear brush only the outline from (1, 1) to (8, 8) is drawn; the middle
             // keeps the white of the new bitmap.
             c.Rectangle(Rect(1, 1, 9, 9));
         },
         {{1, 1, clBlack}, {8, 8, clBlack}, {4, 4, W}}},
        {"LineTo leaves out the end point",
         [](TCanvas& c) {
             c.Pen().SetColor(clNavy);
             c.MoveTo(1, 1);
             c.LineTo(6, 1);
             // (6, 1) is drawn as the start of the second segment although the first segment stops
             // before it, while (6, 5), the last end point, is never drawn.
             c.LineTo(6, 5);
         },
         {{1, 1, clNavy}, {5, 1, clNavy}, {6, 1, clNavy}, {6, 4, clNavy}, {6, 5, W}, {0, 1, W}}},
        {"Polygon: brush inside, pen outline",
         [](TCanvas& c) {
             c.Pen().SetColor(clRed);
             c.Brush().SetColor(clBlue);
             const TPoint pts[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
             // Unlike LineTo, the polygon's closed outline covers all four corners, including (12,
             // 12).
             c.Polygon(pts, 4);
         },
         {{2, 2, clRed}, {12, 12, clRed}, {7, 2, clRed}, {7, 7, clBlue}, {3, 11, clBlue}, {13, 7, W}}},
        {"Pens of other widths and colours are made as needed",
         [](TCanvas& c) {
             c.Pen().SetColor(clGreen);
             // A 3-pixel pen centred on row 10 covers rows 9 to 11, while rows 8 and 12 stay
             // white.
             c.Pen().SetWidth(3);
             c.MoveTo(2, 10);
             c.LineTo(15, 10);
         },
         {{5, 9, clGreen}, {5, 10, clGreen}, {5, 11, clGreen}, {5, 8, W}, {5, 12, W}}},
        {"SetPixel resolves system colours",
         [](TCanvas& c) {
             c.SetPixel(3, 4, clBtnFace);
             c.SetPixel(4, 4, RGBColor(1, 2, 3));
             // Points outside the bitmap, one left of column 0 and one past the 16 x 16 edge, are
             // ignored; (0, 4) stays white.
             c.SetPixel(-1, 4, clRed);
             c.SetPixel(16, 16, clRed);
         },
         {{3, 4, static_cast<TColor>(::GetSysColor(COLOR_BTNFACE))}, {4, 4, RGBColor(1, 2, 3)}, {0, 4, W}}},
    };
    // A new bitmap for each case keeps one case's pen, brush and pixels out of the next.
    for (const auto& tc : cases) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        tc.Paint(bitmap.Canvas());
        ExpectPixels(bitmap, tc.Checks, tc.Name);
        // Reads through the canvas must agree with reads of the bitmap's storage after GDI
        // drawing.
        for (const auto& c : tc.Checks)  // the canvas reads the same words back
            EXPECT_EQ(Hex(bitmap.Canvas().Pixel(c.X, c.Y)), Hex(c.Color)) << tc.Name << " canvas.Pixel";
    }
}

// Pixel returns -1 one step past each edge of a 4 x 3 bitmap: x = -1, y = -1, x = 4 and y = 3.
TEST(GdiBitmapCanvas, PixelOutsideIsMinusOne) {
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{4, 0}, std::pair{0, 3}})
        EXPECT_EQ(bitmap.Canvas().Pixel(x, y), -1) << x << "," << y;
}

// PenPos moves to the LineTo end point even though that pixel itself is not drawn.
TEST(GdiBitmapCanvas, PenPosFollowsLineTo) {
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    bitmap.Canvas().MoveTo(1, 2);
    bitmap.Canvas().LineTo(5, 6);
    EXPECT_EQ(bitmap.Canvas().PenPos(), Point(5, 6));
}

// DrawFocusRect inverts the border with XOR, so a second call on the same rectangle restores every
// pixel.
TEST(GdiBitmapCanvas, DrawFocusRectIsAnXorThatUndoesItself) {
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    TCanvas& c = bitmap.Canvas();
    c.Brush().SetColor(clGray);
    c.FillRect(Rect(0, 0, 20, 20));
    TBitmap before;
    // Assign gives a separate copy of the gray pixels to compare against, pixel by pixel.
    before.Assign(bitmap);

    // The brush is solid here, and the test still expects only the border to change.
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.DrawFocusRect(Rect(2, 3, 15, 12));
    bool borderChanged = false, insideChanged = false, outsideChanged = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            if (bitmap.Pixel(x, y) == before.Pixel(x, y)) continue;
            // For Rect(2, 3, 15, 12) the border lies on columns 2 and 14 and rows 3 and 11,
            // because right and bottom are exclusive.
            const bool onBorder = (x == 2 || x == 14 || y == 3 || y == 11) && x >= 2 && x <= 14 && y >= 3 && y <= 11;
            const bool inside = x > 2 && x < 14 && y > 3 && y < 11;
            (onBorder ? borderChanged : inside ? insideChanged : outsideChanged) = true;
        }
    EXPECT_TRUE(borderChanged);
    EXPECT_FALSE(insideChanged);
    EXPECT_FALSE(outsideChanged);

    // The second identical call must undo the first exactly, which is checked over all 400 pixels.
    c.DrawFocusRect(Rect(2, 3, 15, 12));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(bitmap.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
}

// ---- bitmaps on canvases ----

namespace {

// 4 x 3: a magenta background with a 2 x 1 red bar at (1, 1); bottom-left pixel magenta.
void MakeSprite(TBitmap& sprite) {
    // Bottom-left pixel (0, 2) stays fuchsia, so automatic transparency picks fuchsia as the
    // colour to leave out.
    sprite.SetSize(4, 3);
    sprite.Canvas().Brush().SetColor(clFuchsia);
    sprite.Canvas().FillRect(Rect(0, 0, 4, 3));
    sprite.Canvas().Brush().SetColor(clRed);
    // Rect(1, 1, 3, 2) covers sprite pixels (1, 1) and (2, 1), because right and bottom are
    // exclusive.
    sprite.Canvas().FillRect(Rect(1, 1, 3, 2));
}

}  // namespace

// Each case prepares the sprite, draws it on a teal 24 x 24 target at (10, 10) or stretched into
// Rect(10, 10, 18, 16), and checks target pixels.
TEST(GdiBitmapCanvas, DrawAndStretchDrawHonourTransparency) {
    struct TCase {
        const char* Name;
        std::function<void(TBitmap&)> Setup;
        bool Stretch;
        std::vector<TPixelCheck> Checks;
    };
    const TColor bg = clTeal;
    // Unstretched, sprite pixel (sx, sy) lands at (10 + sx, 10 + sy), so the red bar is at (11,
    // 11) and (12, 11), and (14, 12) lies past the sprite's width of 4.
    const std::vector<TCase> cases = {
        {"opaque", [](TBitmap&) {}, false, {{10, 10, clFuchsia}, {11, 11, clRed}, {13, 12, clFuchsia}, {14, 12, bg}}},
        {"automatic: bottom-left pixel", [](TBitmap& s) { s.SetTransparent(true); }, false,
         {{10, 10, bg}, {11, 11, clRed}, {12, 11, clRed}, {13, 12, bg}, {10, 11, bg}}},
        {"automatic follows the bottom-left pixel",
         [](TBitmap& s) {
             s.SetTransparent(true);
             s.Canvas().Brush().SetColor(clRed);
             // Painting the bottom-left pixel red makes red the automatic transparent colour, so
             // the red bar and that corner show the teal background while fuchsia now draws.
             s.Canvas().FillRect(Rect(0, 2, 1, 3));
         },
         false, {{10, 10, clFuchsia}, {11, 11, bg}, {10, 12, bg}, {11, 12, clFuchsia}}},
        {"fixed colour", [](TBitmap& s) {
             s.SetTransparent(true);
             // A fixed transparent colour replaces the bottom-left rule: red is left out, and
             // fuchsia at (10, 10) draws even though it is the bottom-left colour.
             s.SetTransparentColor(clRed);
         },
         false, {{10, 10, clFuchsia}, {11, 11, bg}, {12, 11, bg}, {13, 12, clFuchsia}}},
        {"fixed colour set but Transparent off", [](TBitmap& s) { s.SetTransparentColor(clRed); }, false,
         {{11, 11, clRed}, {10, 10, clFuchsia}}},
        {"stretched twice, transparent", [](TBitmap& s) { s.SetTransparent(true); }, true,
         {{10, 10, bg}, {11, 11, bg}, {12, 12, clRed}, {15, 13, clRed}, {16, 12, bg}, {12, 14, bg}, {17, 15, bg}}},
        {"stretched twice, opaque", [](TBitmap&) {}, true,
         {{10, 10, clFuchsia}, {12, 12, clRed}, {15, 13, clRed}, {16, 12, clFuchsia}, {17, 15, clFuchsia}, {18, 16, bg}}},
    };
    // The sprite and the target are rebuilt for each case so transparency settings never carry
    // over.
    for (const auto& tc : cases) {
        TBitmap sprite;
        MakeSprite(sprite);
        tc.Setup(sprite);
        TBitmap target;
        target.SetSize(24, 24);
        target.Canvas().Brush().SetColor(bg);
        target.Canvas().FillRect(Rect(0, 0, 24, 24));
        if (tc.Stretch)
            target.Canvas().StretchDraw(Rect(10, 10, 18, 16), sprite);
        else
            target.Canvas().Draw(10, 10, sprite);
        ExpectPixels(target, tc.Checks, tc.Name);
    }
}

// Drawing a bitmap onto its own canvas shifted 2 pixels right must copy from the original pixels,
// not from ones already overwritten.
TEST(GdiBitmapCanvas, DrawOntoItselfReadsTheOriginal) {
    TBitmap bitmap;
    bitmap.SetSize(8, 2);
    for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, 0, RGBColor(x * 30, 0, 0));
    bitmap.Canvas().Draw(2, 0, bitmap);
    // Pixel x must hold the red of original pixel x - 2; for x = 5 that is 3 * 30 = 90.
    for (int x = 2; x < 8; ++x) EXPECT_EQ(Hex(bitmap.Pixel(x, 0)), Hex(RGBColor((x - 2) * 30, 0, 0))) << x;
}

// CopyRect scales 2 x 2 source pixels into a 4 x 4 target area, so each source pixel becomes a 2 x
// 2 block.
TEST(GdiBitmapCanvas, CopyRectStretchesBetweenCanvases) {
    TBitmap source;
    source.SetSize(2, 2);
    source.SetPixel(0, 0, clRed);
    source.SetPixel(1, 0, clLime);
    source.SetPixel(0, 1, clBlue);
    source.SetPixel(1, 1, clYellow);
    source.SetTransparent(true);  // CopyRect never leaves anything out

    TBitmap target;
    target.SetSize(6, 6);
    // Red (0, 0) covers target pixels (1, 1) to (2, 2), and yellow (1, 1) covers (3, 3) to (4, 4);
    // the ring around stays white.
    target.Canvas().CopyRect(Rect(1, 1, 5, 5), source.Canvas(), Rect(0, 0, 2, 2));
    ExpectPixels(target,
                 {{1, 1, clRed}, {2, 2, clRed}, {3, 1, clLime}, {4, 2, clLime}, {1, 3, clBlue}, {2, 4, clBlue},
                  {3, 3, clYellow}, {4, 4, clYellow}, {0, 0, clWhite}, {5, 5, clWhite}},
                 "CopyRect 2x");

    // Same size: a plain copy of a part.
    TBitmap part;
    part.SetSize(3, 3);
    // A 1 x 1 copy from source (1, 1) puts yellow at (0, 0) and touches nothing else.
    part.Canvas().CopyRect(Rect(0, 0, 1, 1), source.Canvas(), Rect(1, 1, 2, 2));
    EXPECT_EQ(Hex(part.Pixel(0, 0)), Hex(clYellow));
    EXPECT_EQ(Hex(part.Pixel(1, 1)), Hex(clWhite));
}

// The same copies must give the same pixels whether the source is the bitmap's GDI canvas or a
// TRasterCanvas over the same bitmap.
TEST(GdiBitmapCanvas, CopyRectFromACanvasOfAnotherKind) {
    TBitmap source;
    source.SetSize(3, 1);
    source.SetPixel(0, 0, clRed);
    source.SetPixel(1, 0, clLime);
    source.SetPixel(2, 0, clBlue);
    TRasterCanvas raster(source);
    const TColor bg = clGray;
    // Each case pairs a destination rectangle with a source rectangle, either of which may have a
    // negative width, and lists the gray-filled target's expected pixels.
    const struct {
        const char* Name;
        TRect Dest, Src;
        std::vector<TPixelCheck> Checks;
    } cases[] = {
        {"stretched", Rect(0, 0, 6, 2), Rect(0, 0, 3, 1),
         {{0, 0, clRed}, {1, 1, clRed}, {2, 0, clLime}, {3, 1, clLime}, {5, 1, clBlue}, {6, 0, bg}, {0, 2, bg}}},
        // Negative extents run backwards from the origin: 2, 1, 0 and 3 (outside), 2, 1.
        {"mirrored source", Rect(0, 0, 3, 1), Rect(2, 0, -1, 1), {{0, 0, clBlue}, {1, 0, clLime}, {2, 0, clRed}}},
        {"mirrored source from the right edge", Rect(0, 0, 3, 1), Rect(3, 0, 0, 1),
         {{0, 0, bg}, {1, 0, clBlue}, {2, 0, clLime}}},
        {"mirrored destination", Rect(2, 0, -1, 1), Rect(0, 0, 3, 1), {{0, 0, clBlue}, {1, 0, clLime}, {2, 0, clRed}}},
        {"partly outside the source: left alone", Rect(0, 0, 3, 1), Rect(1, 0, 4, 1),
         {{0, 0, clLime}, {1, 0, clBlue}, {2, 0, bg}}},
    };
    // Two targets are filled gray the same way, so any difference in the results comes from the
    // copy path.
    for (const auto& tc : cases) {
        // From the raster canvas, and from the bitmap's own GDI canvas with StretchBlt: the same.
        TBitmap viaPixels, viaGdi;
        for (TBitmap* b : {&viaPixels, &viaGdi}) {
            b->SetSize(8, 3);
            b->Canvas().Brush().SetColor(bg);
            b->Canvas().FillRect(Rect(0, 0, 8, 3));
        }
        viaPixels.Canvas().CopyRect(tc.Dest, raster, tc.Src);
        viaGdi.Canvas().CopyRect(tc.Dest, source.Canvas(), tc.Src);
        ExpectPixels(viaPixels, tc.Checks, std::string(tc.Name) + " from the raster canvas");
        ExpectPixels(viaGdi, tc.Checks, std::string(tc.Name) + " from a GDI canvas");
    }
}

// A bitmap canvas starts in COLORONCOLOR, and SetStretchMode changes the DC's mode itself.
TEST(GdiBitmapCanvas, StretchModeIsTheDcsStretchMode) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    TCanvas& c = bitmap.Canvas();
    EXPECT_EQ(::GetStretchBltMode(CanvasHandle(c)), COLORONCOLOR);
    c.SetStretchMode(TStretchMode::smHalftone);
    EXPECT_EQ(::GetStretchBltMode(CanvasHandle(c)), HALFTONE);

    // Each mode is GDI's own: StretchDraw and CopyRect give what a raw StretchBlt in that mode
    // gives, and the two modes differ on a gradient.
    TBitmap gradient;
    gradient.SetSize(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) gradient.SetPixel(x, y, RGBColor(x * 32, 255 - x * 30, y * 200));
    const struct {
        TStretchMode Mode;
        int GdiMode;
    } modes[] = {{TStretchMode::smColorOnColor, COLORONCOLOR}, {TStretchMode::smHalftone, HALFTONE}};
    // One list of reference pixels per mode, compared at the end to show the modes give different
    // results.
    std::vector<TColor> results[2];
    for (int m = 0; m < 2; ++m) {
        TBitmap viaDraw, viaCopy, reference;
        for (TBitmap* b : {&viaDraw, &viaCopy}) {
            b->SetSize(5, 2);
            b->Canvas().SetStretchMode(modes[m].Mode);
        }
        // The reference is filled by a raw StretchBlt in the same mode into its DIB, selected
        // below into a DC of its own.
        reference.SetSize(5, 2);  // no canvas: its DIB goes into a DC of its own
        viaDraw.Canvas().StretchDraw(Rect(0, 0, 5, 2), gradient);
        viaCopy.Canvas().CopyRect(Rect(0, 0, 5, 2), gradient.Canvas(), Rect(0, 0, 8, 2));
        TMemoryDC dc;
        TSelectObject select(dc.Get(), DibHandle(reference.Storage()));
        ASSERT_TRUE(select.Selected());
        ::SetStretchBltMode(dc.Get(), modes[m].GdiMode);
        ::SetBrushOrgEx(dc.Get(), 0, 0, nullptr);
        ::StretchBlt(dc.Get(), 0, 0, 5, 2, CanvasHandle(gradient.Canvas()), 0, 0, 8, 2, SRCCOPY);
        ::GdiFlush();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(Hex(viaDraw.Pixel(x, y)), Hex(reference.Pixel(x, y))) << "StretchDraw, mode " << m;
                EXPECT_EQ(Hex(viaCopy.Pixel(x, y)), Hex(reference.Pixel(x, y))) << "CopyRect, mode " << m;
                results[m].push_back(reference.Pixel(x, y));
            }
    }
    // Without this check, a canvas that ignored the mode would still pass whenever both modes
    // happened to give the same pixels.
    EXPECT_NE(results[0], results[1]) << "the stretch mode made no difference";
}

// ---- storage replaced under the canvas ----

TEST(GdiBitmapCanvas, KeepsDrawingIntoTheNewStorageAfterResizing) {
    // The canvas taken before resizing must keep working after SetSize replaces the storage.
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& c = bitmap.Canvas();
    c.Brush().SetColor(clRed);
    c.FillRect(Rect(0, 0, 10, 10));
    // The old handle is kept only to check afterwards that it was deleted and that the DC no
    // longer holds it.
    HBITMAP first = DibHandle(bitmap.Storage());

    // The lime brush set before growing is the colour the new area is expected to take, while the
    // old red 10 x 10 area is kept.
    c.Brush().SetColor(clLime);
    bitmap.SetSize(30, 20);
    HBITMAP second = DibHandle(bitmap.Storage());
    EXPECT_NE(second, first);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(::GetObjectType(first), 0u) << "the old DIB section was deselected and deleted";
    // The same canvas DC now holds the new DIB, so later drawing lands in the 30 x 20 pixels.
    EXPECT_EQ(::GetCurrentObject(CanvasHandle(c), OBJ_BITMAP), second);
    c.Brush().SetColor(clBlue);
    c.FillRect(Rect(20, 15, 30, 20));
    c.Pen().SetColor(clBlack);
    c.MoveTo(0, 19);
    c.LineTo(30, 19);
    ExpectPixels(bitmap, {{5, 5, clRed}, {15, 5, clLime}, {5, 15, clLime}, {25, 17, clBlue}, {10, 19, clBlack}},
                 "after growing");

    // Down to nothing and back.
    bitmap.SetSize(0, 0);
    // With size 0 x 0 there is no storage, so this fill has nothing to draw into and must not
    // fail.
    c.FillRect(Rect(0, 0, 5, 5));
    // Growing from empty fills the new pixels with the current brush colour, blue here, which is
    // why (3, 3) is expected blue.
    bitmap.SetSize(5, 4);
    c.Brush().SetColor(clYellow);
    c.FillRect(Rect(1, 1, 3, 3));
    ExpectPixels(bitmap, {{1, 1, clYellow}, {2, 2, clYellow}, {3, 3, clBlue}}, "after emptying");
    // After going through zero size, the canvas DC again holds the current storage's DIB.
    EXPECT_EQ(::GetCurrentObject(CanvasHandle(c), OBJ_BITMAP), DibHandle(bitmap.Storage()));
}

// Assign, like SetSize, replaces the storage under a canvas that already exists.
TEST(GdiBitmapCanvas, AssignAndLoadRebindToo) {
    TBitmap source;
    source.SetSize(6, 6);
    source.Canvas().Brush().SetColor(clMaroon);
    source.Canvas().FillRect(Rect(0, 0, 6, 6));

    TBitmap target;
    target.SetSize(2, 2);
    TCanvas& c = target.Canvas();
    // The target's canvas was created while the target was 2 x 2; after Assign it must select the
    // 6 x 6 copy.
    target.Assign(source);
    EXPECT_EQ(::GetCurrentObject(CanvasHandle(c), OBJ_BITMAP), DibHandle(target.Storage()));
    c.Brush().SetColor(clAqua);
    // Drawing at (4, 4) to (6, 6) lies outside the old 2 x 2 area, so it can only land if the
    // canvas was rebound.
    c.FillRect(Rect(4, 4, 6, 6));
    ExpectPixels(target, {{0, 0, clMaroon}, {5, 5, clAqua}}, "assigned");
    // The source still holds maroon at (5, 5), so Assign gave the target its own pixels.
    ExpectPixels(source, {{5, 5, clMaroon}}, "the source keeps its pixels");
}

// ---- a canvas bound to someone else's DC ----

TEST(GdiForeignCanvas, DrawsIntoAMemoryDcAndGivesItBackAsItWas) {
    // The DC and its 16 x 16 DIB are created outside any canvas, so the test can check what the
    // canvas leaves behind.
    TMemoryDC dc;
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so pixel (x, y) is word y * 16 + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* rawBits = nullptr;
    TBitmapHandle dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &rawBits, nullptr, 0));
    ASSERT_TRUE(dib);
    auto* bits = static_cast<std::uint32_t*>(rawBits);
    std::fill_n(bits, 16 * 16, 0x00FFFFFFu);
    TSelectObject select(dc.Get(), dib.Get());

    // The DC's own pen, brush and font, and the text colour and stretch mode set just below, are
    // recorded so they can be compared after the canvas is gone.
    const HGDIOBJ pen0 = ::GetCurrentObject(dc.Get(), OBJ_PEN);
    const HGDIOBJ brush0 = ::GetCurrentObject(dc.Get(), OBJ_BRUSH);
    const HGDIOBJ font0 = ::GetCurrentObject(dc.Get(), OBJ_FONT);
    ::SetTextColor(dc.Get(), RGB(1, 2, 3));
    ::SetBkMode(dc.Get(), OPAQUE);
    ::SetStretchBltMode(dc.Get(), BLACKONWHITE);

    // The canvas's pen and brush handles are kept past the canvas's scope to check afterwards that
    // they were deleted.
    HGDIOBJ canvasPen = nullptr, canvasBrush = nullptr;
    {
        // The canvas lives only in this block; its destructor runs before the DC and the bits are
        // checked.
        TGdiCanvas canvas(dc.Get());
        canvas.Pen().SetColor(clRed);
        canvas.Brush().SetColor(clBlue);
        canvas.Rectangle(Rect(1, 1, 6, 6));
        canvas.SetPixel(10, 10, clLime);
        EXPECT_EQ(Hex(canvas.Pixel(10, 10)), Hex(clLime));
        EXPECT_EQ(Hex(canvas.Pixel(3, 3)), Hex(clBlue));
        // x = 16 is one past the DIB's width, so Pixel reports -1.
        EXPECT_EQ(canvas.Pixel(16, 0), -1);
        HDC h = canvas.Handle();
        // The canvas hands out the DC it was given, not a DC of its own.
        EXPECT_EQ(h, dc.Get());
        canvasPen = ::GetCurrentObject(h, OBJ_PEN);
        canvasBrush = ::GetCurrentObject(h, OBJ_BRUSH);
        // While bound, the canvas has selected its own pen in place of the DC's original one.
        EXPECT_NE(canvasPen, pen0);
        // Unbinding while the canvas is still alive; the DC checks below hold after the unbinding
        // and the destruction.
        canvas.SetHandle(nullptr);
        EXPECT_EQ(canvas.Handle(), nullptr);
        canvas.FillRect(Rect(0, 0, 16, 16));  // unbound: draws nowhere
    }
    ::GdiFlush();
    // Words hold 0x00RRGGBB, so a red outline pixel at (1, 1) reads 0x00FF0000.
    EXPECT_EQ(bits[1 * 16 + 1], 0x00FF0000u) << "red outline";
    EXPECT_EQ(bits[3 * 16 + 3], 0x000000FFu) << "blue inside";
    EXPECT_EQ(bits[10 * 16 + 10], 0x0000FF00u) << "lime pixel";
    EXPECT_EQ(bits[15 * 16 + 15], 0x00FFFFFFu) << "the unbound canvas drew nothing";

    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), pen0);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_BRUSH), brush0);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), font0);
    EXPECT_EQ(::GetTextColor(dc.Get()), RGB(1, 2, 3));
    EXPECT_EQ(::GetStretchBltMode(dc.Get()), BLACKONWHITE);
    EXPECT_EQ(::GetObjectType(canvasPen), 0u) << "the canvas's pen was deleted after deselection";
    EXPECT_EQ(::GetObjectType(canvasBrush), 0u) << "the canvas's brush was deleted after deselection";
}

TEST(GdiForeignCanvas, RebindingMovesToTheNewDc) {
    TBitmap a, b;
    a.SetSize(4, 4);
    b.SetSize(4, 4);
    // A default-constructed canvas is bound to no DC until SetHandle is called.
    TGdiCanvas canvas;
    EXPECT_EQ(canvas.Handle(), nullptr);
    // The brush colour set while unbound applies on every DC the canvas is bound to afterwards.
    canvas.Brush().SetColor(clRed);
    canvas.SetHandle(CanvasHandle(a.Canvas()));
    canvas.FillRect(Rect(0, 0, 2, 2));
    canvas.SetHandle(CanvasHandle(b.Canvas()));
    canvas.FillRect(Rect(2, 2, 4, 4));
    // Unbinding at the end leaves both bitmaps' DCs to their own canvases.
    canvas.SetHandle(nullptr);
    ExpectPixels(a, {{0, 0, clRed}, {3, 3, clWhite}}, "first DC");
    ExpectPixels(b, {{0, 0, clWhite}, {3, 3, clRed}}, "second DC");
}

// ---- a real window ----

TEST(GdiWindowCanvas, DrawsIntoAShownWindowThroughGetDC) {
    // The drawing uses a DC of a shown window and the check reads the screen back, so pixels go
    // through the window rather than a bitmap.
    constexpr int W = 160, H = 100;
    TTestWindow window(W, H);
    ASSERT_TRUE(::IsWindowVisible(window.Handle()));
    TWindowDC dc(window.Handle());
    // The window DC's original font, compared after the canvas has been destroyed.
    const HGDIOBJ font0 = ::GetCurrentObject(dc.Get(), OBJ_FONT);

    TRect textRect{};
    {
        TGdiCanvas canvas(dc.Get());
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(Rect(10, 10, 50, 40));
        canvas.Pen().SetColor(clBlue);
        canvas.MoveTo(0, 60);
        canvas.LineTo(W, 60);
        UseBigFont(canvas.Font());
        canvas.Font().SetColor(clGreen);
        // A clear brush draws text without a background, so green glyph pixels are the only new
        // colour in the text area.
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.TextOut(70, 10, "HIH");
        const TSize extent = canvas.TextExtent("HIH");
        // TextOut leaves PenPos at the end of the text: x advanced by the measured width, y
        // unchanged.
        EXPECT_EQ(canvas.PenPos(), Point(70 + extent.cx, 10));
        // The text's expected box, starting at (70, 10) and as large as the measured extent,
        // bounds the green pixels found later.
        textRect = Bounds(70, 10, extent.cx, extent.cy);
        EXPECT_GT(extent.cx, 20);
        EXPECT_GT(extent.cy, 20);
    }
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), font0);

    // Read back through another DC of the window.
    TWindowDC reader(window.Handle());
    TBitmap shot;
    Capture(reader.Get(), 0, 0, W, H, shot);
    // (50, 39) lies just past the fill's right edge, and (W - 1, 60) shows the line reaches the
    // last column, as LineTo omits only x = W, which is outside anyway.
    ExpectPixels(shot, {{10, 10, clRed}, {49, 39, clRed}, {50, 39, clWhite}, {5, 5, clWhite}, {0, 60, clBlue},
                        {W - 1, 60, clBlue}, {0, 61, clWhite}, {65, 30, clWhite}},
                 "window");
    // Glyph pixels may be antialiased, so only the pixels that are exactly green are located, and
    // they must lie inside the measured box.
    const TRect green = BoundsOfColor(shot, clGreen);
    ASSERT_FALSE(green.IsEmpty()) << "no text pixels in the font colour";
    EXPECT_GE(green.Left, textRect.Left);
    EXPECT_GE(green.Top, textRect.Top);
    EXPECT_LE(green.Right, textRect.Right);
    EXPECT_LE(green.Bottom, textRect.Bottom);
}

// ---- fonts ----

TEST(GdiFont, AdoptsAHandleAndTakesItsAttributes) {
    // Each case builds a LOGFONTW, adopts the created handle and checks the attributes the font
    // reports.
    const struct {
        const wchar_t* Face;
        const char* Name;
        LONG Height;
        LONG Weight;
        BYTE Italic, Underline, StrikeOut, Charset;
        TFontStyles Style;
    } cases[] = {
        {L"Arial", "Arial", -19, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, fsBold | fsItalic},
        {L"Times New Roman", "Times New Roman", 24, FW_NORMAL, FALSE, TRUE, TRUE, DEFAULT_CHARSET,
         fsUnderline | fsStrikeOut},
        {L"\u5B8B\u4F53", "\xE5\xAE\x8B\xE4\xBD\x93", -12, FW_HEAVY, FALSE, FALSE, FALSE, GB2312_CHARSET, fsBold},
        {L"Tahoma", "Tahoma", -11, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0},
    };
    for (const auto& c : cases) {
        LOGFONTW lf{};
        lf.lfHeight = c.Height;
        lf.lfWeight = c.Weight;
        lf.lfItalic = c.Italic;
        lf.lfUnderline = c.Underline;
        lf.lfStrikeOut = c.StrikeOut;
        lf.lfCharSet = c.Charset;
        std::wcscpy(lf.lfFaceName, c.Face);
        HFONT handle = ::CreateFontIndirectW(&lf);
        ASSERT_NE(handle, nullptr);

        TFont font;
        bool changed = false;
        // Adopting a handle must fire OnChange like any other attribute change.
        font.OnChange = [&] { changed = true; };
        SetFontHandle(font, handle);
        EXPECT_TRUE(changed) << c.Name;
        EXPECT_EQ(font.Name(), c.Name);
        // The height keeps its sign: a negative character height stays negative and the positive
        // 24 stays 24.
        EXPECT_EQ(font.Height(), c.Height) << c.Name;
        EXPECT_EQ(font.Style(), c.Style) << c.Name;
        EXPECT_EQ(font.Charset(), c.Charset) << c.Name;
        // The font uses the adopted handle itself rather than a new handle made from its
        // attributes.
        EXPECT_EQ(FontHandle(font), handle) << "the adopted handle itself is the font's handle";

        // A change of attributes drops (deletes) the adopted handle and makes a new one.
        font.SetHeight(c.Height - 3);
        // This font is selected into no DC, so the adopted handle is deleted at once when the
        // height changes.
        EXPECT_EQ(::GetObjectType(handle), 0u) << c.Name;
        HFONT fresh = FontHandle(font);
        LOGFONTW back{};
        ASSERT_EQ(::GetObjectW(fresh, sizeof back, &back), static_cast<int>(sizeof back));
        EXPECT_EQ(back.lfHeight, c.Height - 3);
        EXPECT_EQ(back.lfItalic != 0, (c.Style & fsItalic) != 0);
        EXPECT_EQ(back.lfCharSet, c.Charset);
        // The new handle keeps every attribute other than the height, including the face name.
        EXPECT_EQ(std::wstring(back.lfFaceName), std::wstring(c.Face));
    }
}

// Adopting a handle that is not a font throws EInvalidGraphic and leaves both the handle and the
// font as they were.
TEST(GdiFont, RefusesWhatIsNotAFont) {
    TFont font;
    TBrushHandle brush(::CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_THROW(SetFontHandle(font, reinterpret_cast<HFONT>(brush.Get())), EInvalidGraphic);
    EXPECT_EQ(::GetObjectType(brush.Get()), static_cast<DWORD>(OBJ_BRUSH)) << "not taken over";
    // The font keeps the name a default TFont has, so no part of the rejected handle was taken.
    EXPECT_EQ(font.Name(), "Tahoma");
}

// An adopted font that is selected into a canvas DC must stay alive until the canvas selects the
// replacement.
TEST(GdiFont, ASelectedFontLivesUntilTheCanvasHasSelectedAnother) {
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    TCanvas& c = bitmap.Canvas();
    LOGFONTW lf{};
    lf.lfHeight = -15;
    std::wcscpy(lf.lfFaceName, L"Arial");
    HFONT adopted = ::CreateFontIndirectW(&lf);
    // Adopting the font on a canvas's font selects it into that canvas's DC at once.
    SetFontHandle(c.Font(), adopted);
    EXPECT_EQ(::GetCurrentObject(CanvasHandle(c), OBJ_FONT), adopted);

    // Changing the size drops the adopted handle from the font, but the DC still holds it, so it
    // cannot be deleted yet.
    c.Font().SetSize(20);
    EXPECT_EQ(::GetObjectType(adopted), static_cast<DWORD>(OBJ_FONT)) << "still selected, so still alive";
    // Asking for the handle brings the DC up to date: the new font is selected, and only then is
    // the adopted one deleted.
    HDC dc = CanvasHandle(c);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), FontHandle(c.Font()));
    EXPECT_EQ(::GetObjectType(adopted), 0u) << "deselected, then deleted";
}

// The canvas must measure text exactly as raw GDI does with the same font handle selected.
TEST(GdiFont, CanvasTextMatchesRawGdiWithTheSameFont) {
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    TCanvas& c = bitmap.Canvas();
    UseBigFont(c.Font());
    TMemoryDC dc;
    // The canvas's font is selected into a separate memory DC to measure the same strings with raw
    // GDI.
    TSelectObject select(dc.Get(), FontHandle(c.Font()));
    for (const std::wstring& text : {std::wstring(L"Hello"), std::wstring(L"W"), std::wstring(L"\u4E2D\u6587 ok")}) {
        SIZE raw{};
        ASSERT_TRUE(::GetTextExtentPoint32W(dc.Get(), text.data(), static_cast<int>(text.size()), &raw));
        EXPECT_EQ(c.TextExtentW(text), (TSize{raw.cx, raw.cy}));
        // The UTF-8 overload converts to UTF-16 and must give the same size as the wide overload.
        EXPECT_EQ(c.TextExtent(Utf8Encode(text)), (TSize{raw.cx, raw.cy})) << "UTF-8 converted";
    }
    // The prefix rule: "&&" shows one "&", "&x" shows x.
    const struct {
        const char* Text;
        const char* Shown;
    } prefixes[] = {{"&&", "&"}, {"&File", "File"}, {"a&&b", "a&b"}};
    for (const auto& p : prefixes) {
        TRect r{0, 0, 0, 0};
        // DT_CALCRECT only measures, widening r to the text; DrawText returns the text height.
        const int height = c.DrawText(p.Text, r, DT_CALCRECT | DT_SINGLELINE);
        // The width must match the text as shown after prefix processing: "&&" is measured like
        // "&", and "&File" like "File".
        EXPECT_EQ(r.Width(), c.TextWidth(p.Shown)) << p.Text;
        EXPECT_EQ(height, c.TextHeight(p.Shown)) << p.Text;
    }
}

// ---- what Handle() gives raw GDI ----

TEST(GdiCanvasHandle, CarriesPenBrushFontAndTextState) {
    // Each case sets brush, font and pen on a fresh canvas, then checks the DC that Handle()
    // returns for matching raw GDI state.
    const struct {
        TBrushStyle BrushStyle;
        TColor BrushColor, FontColor, PenColor;
        int PenWidth;
    } cases[] = {
        {TBrushStyle::bsSolid, clYellow, clNavy, clRed, 1},
        {TBrushStyle::bsClear, clYellow, clMaroon, clGreen, 2},
        {TBrushStyle::bsSolid, clBtnFace, clWindowText, clGray, 3},
        {TBrushStyle::bsSolid, clWhite, -1, clBlack, 1},
    };
    for (const auto& tc : cases) {
        TBitmap bitmap;
        bitmap.SetSize(4, 4);
        TCanvas& c = bitmap.Canvas();
        c.Brush().SetColor(tc.BrushColor);
        c.Brush().SetStyle(tc.BrushStyle);
        c.Font().SetColor(tc.FontColor);
        c.Pen().SetColor(tc.PenColor);
        c.Pen().SetWidth(tc.PenWidth);
        // Getting the handle is what brings pen, brush, font and text state into the DC, so the
        // checks read the DC only after this call.
        HDC dc = CanvasHandle(c);
        ASSERT_NE(dc, nullptr);
        const std::string what = "brush " + Hex(tc.BrushColor) + " font " + Hex(tc.FontColor);
        EXPECT_EQ(Hex(static_cast<TColor>(::GetTextColor(dc))), Hex(ColorToRGB(tc.FontColor))) << what;
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), FontHandle(c.Font())) << what;
        LOGPEN pen{};
        ASSERT_EQ(::GetObjectW(::GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen), static_cast<int>(sizeof pen));
        EXPECT_EQ(Hex(static_cast<TColor>(pen.lopnColor)), Hex(ColorToRGB(tc.PenColor))) << what;
        // lopnWidth.x holds the pen's width in pixels.
        EXPECT_EQ(pen.lopnWidth.x, tc.PenWidth) << what;
        // A clear brush makes the DC use the NULL_BRUSH stock object and a TRANSPARENT background
        // mode; a solid brush gives OPAQUE with the brush colour as background.
        if (tc.BrushStyle == TBrushStyle::bsClear) {
            EXPECT_EQ(::GetBkMode(dc), TRANSPARENT) << what;
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(NULL_BRUSH)) << what;
        } else {
            EXPECT_EQ(::GetBkMode(dc), OPAQUE) << what;
            EXPECT_EQ(Hex(static_cast<TColor>(::GetBkColor(dc))), Hex(ColorToRGB(tc.BrushColor))) << what;
            LOGBRUSH brush{};
            ASSERT_EQ(::GetObjectW(::GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush),
                      static_cast<int>(sizeof brush));
            EXPECT_EQ(Hex(static_cast<TColor>(brush.lbColor)), Hex(ColorToRGB(tc.BrushColor))) << what;
        }
    }
}

// Objects selected and state set behind the canvas's back must not change what the canvas draws or
// what Handle() reports next.
TEST(GdiCanvasHandle, SurvivesObjectsSelectedBehindItsBack) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& c = bitmap.Canvas();
    c.Pen().SetColor(clRed);
    HDC dc = CanvasHandle(c);
    ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
    ::SetTextColor(dc, RGB(9, 9, 9));
    // The line must still be drawn with the canvas's red pen, though a white stock pen was
    // selected into the DC just before.
    c.MoveTo(0, 5);
    c.LineTo(10, 5);
    EXPECT_EQ(Hex(bitmap.Pixel(3, 5)), Hex(clRed));
    // Getting the handle again restores the font colour as the DC's text colour, overwriting the
    // raw RGB(9, 9, 9).
    EXPECT_EQ(Hex(static_cast<TColor>(::GetTextColor(CanvasHandle(c)))), Hex(ColorToRGB(c.Font().Color())));
}

// Raw DrawTextW on the canvas's handle must give the same pixels as the canvas's DrawText, which
// shows that Handle() carries every setting text drawing needs.
TEST(GdiCanvasHandle, RawDrawTextOnTheHandleDrawsLikeTheCanvas) {
    const struct {
        TBrushStyle Style;
        unsigned Flags;
    } cases[] = {
        {TBrushStyle::bsSolid, DT_SINGLELINE | DT_CENTER | DT_VCENTER},
        {TBrushStyle::bsClear, DT_SINGLELINE},
        {TBrushStyle::bsSolid, DT_WORDBREAK},
        {TBrushStyle::bsClear, DT_RIGHT | DT_SINGLELINE},
    };
    for (const auto& tc : cases) {
        TBitmap viaCanvas, viaHandle;
        // Both bitmaps are filled silver and given identical brush, font and colour settings, so
        // only the drawing path differs.
        for (TBitmap* b : {&viaCanvas, &viaHandle}) {
            b->SetSize(120, 60);
            TCanvas& c = b->Canvas();
            c.Brush().SetColor(clSilver);
            c.FillRect(Rect(0, 0, 120, 60));
            c.Brush().SetColor(clYellow);
            c.Brush().SetStyle(tc.Style);
            c.Font().SetColor(clPurple);
            UseBigFont(c.Font());
        }
        // Both calls get the same rectangle, text and flags, with the prefix "&" in both strings.
        TRect r = Rect(4, 4, 116, 56);
        viaCanvas.Canvas().DrawText("A&bc de", r, tc.Flags);
        RECT raw{4, 4, 116, 56};
        ::DrawTextW(CanvasHandle(viaHandle.Canvas()), L"A&bc de", -1, &raw, tc.Flags);
        ASSERT_FALSE(BoundsOfColor(viaCanvas, clPurple).IsEmpty()) << tc.Flags;
        // Yellow appears only with a solid brush, where the text background is painted opaque in
        // the brush colour.
        if (tc.Style == TBrushStyle::bsSolid) EXPECT_FALSE(BoundsOfColor(viaCanvas, clYellow).IsEmpty()) << tc.Flags;
        else EXPECT_TRUE(BoundsOfColor(viaCanvas, clYellow).IsEmpty()) << tc.Flags;
        // Every one of the 7,200 pixels must match; the first difference stops the case.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(viaCanvas.Pixel(x, y), viaHandle.Pixel(x, y)) << "flags " << tc.Flags << " at " << x << "," << y;
    }
}

// ---- GDI objects given back ----

namespace {

// Uses every kind of canvas work on bitmaps, adopted fonts, a window DC and a memory DC, so that
// the object count taken around it covers all of them.
void CanvasWorkload(HWND window) {
    TBitmap sprite;
    MakeSprite(sprite);
    sprite.SetTransparent(true);

    TBitmap bitmap;
    // Size 0 runs every call with empty storage; pen widths come out 1, 2, 1, 2 and font sizes 10,
    // 8, 8, 8, while only 25 selects halftone.
    for (int size : {12, 40, 0, 25}) {
        bitmap.SetSize(size, size / 2 + 1);
        TCanvas& c = bitmap.Canvas();
        c.Pen().SetColor(RGBColor(size, 0, 0));
        c.Pen().SetWidth(1 + size % 3);
        c.Brush().SetColor(RGBColor(0, size, 0));
        c.FillRect(Rect(0, 0, 10, 10));
        c.FrameRect(Rect(1, 1, 9, 9));
        c.Rectangle(Rect(2, 2, 8, 8));
        c.MoveTo(0, 0);
        c.LineTo(size, size);
        const TPoint pts[] = {{0, 0}, {5, 0}, {0, 5}};
        c.Polygon(pts, 3);
        c.Draw(1, 1, sprite);
        c.StretchDraw(Rect(0, 0, 20, 9), sprite);
        c.SetStretchMode(size % 2 ? TStretchMode::smHalftone : TStretchMode::smColorOnColor);
        c.CopyRect(Rect(0, 0, 6, 6), sprite.Canvas(), Rect(0, 0, 4, 3));
        c.DrawFocusRect(Rect(1, 1, 7, 7));
        c.Font().SetSize(8 + size % 5);
        c.Font().SetStyle(size % 2 ? fsBold : fsItalic);
        c.TextOut(0, 0, "text \xE4\xB8\xAD");
        TRect r = Rect(0, 0, 30, 30);
        // Measures first with DT_CALCRECT, then draws into the rectangle that the measurement
        // changed.
        c.DrawText("wrapped &text here", r, DT_WORDBREAK | DT_CALCRECT);
        c.DrawText("wrapped &text here", r, DT_WORDBREAK);
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.TextWidth("abc");
        c.SetPixel(1, 1, clRed);
        c.Pixel(1, 1);
    }
    TBitmap copy;
    copy.Assign(bitmap);
    copy.Canvas().Draw(0, 0, bitmap);

    LOGFONTW lf{};
    lf.lfHeight = -13;
    std::wcscpy(lf.lfFaceName, L"Arial");
    // Adopting a second handle replaces the first, so both adopted fonts must be given back by the
    // end.
    SetFontHandle(copy.Canvas().Font(), ::CreateFontIndirectW(&lf));
    copy.Canvas().TextOut(0, 0, "adopted");
    SetFontHandle(copy.Canvas().Font(), ::CreateFontIndirectW(&lf));
    copy.Canvas().TextOut(0, 0, "adopted again");

    TWindowDC dc(window);
    // A foreign canvas on the window DC, which must give back its own objects when it is destroyed
    // at the end of the function.
    TGdiCanvas canvas(dc.Get());
    canvas.Font().SetName("Times New Roman");
    canvas.TextOut(1, 1, "window");
    canvas.Draw(5, 5, sprite);
    canvas.SetStretchMode(TStretchMode::smHalftone);
    canvas.CopyRect(Rect(0, 0, 30, 30), copy.Canvas(), Rect(0, 0, 10, 10));
    canvas.DrawFocusRect(Rect(0, 0, 20, 20));
    canvas.Pixel(2, 2);
    canvas.SetPixel(2, 2, clBlue);
    TMemoryDC memory;
    // Rebinding to a memory DC and then unbinding runs the deselect and restore steps on two more
    // DCs.
    canvas.SetHandle(memory.Get());
    canvas.FillRect(Rect(0, 0, 1, 1));
    canvas.SetHandle(nullptr);
}

}  // namespace

// Checks that the counter rises by at least one for a single pen and returns to its start after
// the pen is deleted.
TEST(GdiResources, CounterSeesObjectsComeAndGo) {
    // The count below is what the leak test relies on; prove that it notices one object.
    const long before = testsupport::GdiObjectCount();
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const long during = testsupport::GdiObjectCount();
    ::DeleteObject(pen);
    // The counter must rise for the pen and return to its starting value once the pen is deleted.
    EXPECT_GT(during, before);
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

TEST(GdiResources, EveryCanvasOperationGivesItsObjectsBack) {
    TTestWindow window(80, 60);
    CanvasWorkload(window.Handle());  // first use may create objects GDI keeps for the process
    // The baseline is taken after the warm-up run, so objects GDI creates once per process do not
    // count.
    const long before = testsupport::GdiObjectCount();
    // Three further runs must leave the count exactly at the baseline, so no objects remain after
    // any run.
    for (int i = 0; i < 3; ++i) CanvasWorkload(window.Handle());
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}
