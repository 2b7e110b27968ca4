/*
 * Implements what every control skinner shares. After the control's own procedure, AfterMessage
 * turns mouse and key messages into the Hot and Pressed bits of State, repaints through Repaint
 * and then calls the matching hook, whose base versions do nothing. The paint-over helpers draw
 * straight onto the window's client DC: a prepared bitmap is copied in first and the caption is
 * laid over it, shifted while Pressed is set.
 */
#include "skinners/SkinControl.h"

#include <string>

#include "engine/SkinMessages.h"
#include "engine/VELSkinEngine.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/win32/GdiCanvas.h"

namespace {

// The client DC of a window, released when it goes; unlike TWindowDC a missing DC is no error
// here: the helpers then draw nothing.
class TClientDC {
public:
    // GetDC is only asked for a real window, because GetDC(0) returns the screen's DC; the
    // destructor releases the DC with the same window handle.
    explicit TClientDC(HWND window) : FWindow(window), FDC(window ? ::GetDC(window) : nullptr) {}
    ~TClientDC() {
        if (FDC) ::ReleaseDC(FWindow, FDC);
    }
    TClientDC(const TClientDC&) = delete;
    TClientDC& operator=(const TClientDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

constexpr TColor DisabledCaptionColor = 0x808080;
// Virtual-key codes of Space and Enter, compared with the WParam of WM_KEYDOWN and WM_KEYUP.
constexpr int KeySpace = 32;
constexpr int KeyEnter = 13;

// All four edges move by the same amount, so the size is kept: (10, 5, 50, 25) moved by (1, 1) is
// (11, 6, 51, 26).
TRect Moved(TRect r, int dx, int dy) { return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }

}  // namespace

// The engine is taken from the window once; a null window leaves both null, so SkinningActive is
// false and Repaint never paints.
TvelSkinControl::TvelSkinControl(TvelSkinWindowIntf* window)
    : Window(window), Engine(window ? window->Engine() : nullptr) {}

TvelSkinControl::~TvelSkinControl() = default;

bool TvelSkinControl::SkinningActive() const { return Engine && Engine->SkinningActive(); }

void TvelSkinControl::Repaint() {
    if (SkinningActive()) Paint();
}

bool TvelSkinControl::BeforeMessage(TMessage&) { return true; }

void TvelSkinControl::AfterMessage(TMessage& message) {
    // State is changed before Repaint so that Paint already sees the new Hot and Pressed bits; the
    // hook runs after the repaint.
    switch (message.Msg) {
        case WM_PAINT:
        case WM_ERASEBKGND:
        case CM_ENABLEDCHANGED:
        case CM_TEXTCHANGED:
        case WM_SETTEXT:
        case SKM_REPAINTCONTROL:
        case WM_ENABLE:
            Repaint();
            break;
        case CM_MOUSEENTER:
            State |= scsHot;
            Repaint();
            MouseEnter();
            break;
        case CM_MOUSELEAVE:
            // Leaving clears Pressed as well as Hot, so the control is drawn unpressed even while
            // the button is still held.
            State &= static_cast<std::uint8_t>(~(scsHot | scsPressed));
            Repaint();
            MouseLeave();
            break;
        case WM_LBUTTONUP:
            State &= static_cast<std::uint8_t>(~scsPressed);
            Repaint();
            MouseUp();
            break;
        case WM_LBUTTONDOWN:
            State |= scsPressed;
            Repaint();
            MouseDown();
            break;
        case WM_KEYDOWN: {
            const int key = static_cast<int>(message.WParam);
            // Other keys leave State alone but still repaint and reach KeyDown.
            if (key == KeySpace || key == KeyEnter) State |= scsPressed;
            Repaint();
            KeyDown(key);
            break;
        }
        case WM_KEYUP: {
            const int key = static_cast<int>(message.WParam);
            if (key == KeySpace || key == KeyEnter) State &= static_cast<std::uint8_t>(~scsPressed);
            Repaint();
            KeyUp(key);
            break;
        }
        case SKM_QUERYSKINNED:
            message.Result = 1;
            break;
        default:
            break;
    }
}

void TvelSkinControl::Paint() {}
void TvelSkinControl::MouseEnter() {}
void TvelSkinControl::MouseLeave() {}
void TvelSkinControl::MouseDown() {}
void TvelSkinControl::MouseUp() {}
void TvelSkinControl::KeyDown(int) {}
void TvelSkinControl::KeyUp(int) {}
void TvelSkinControl::UpdateSkin() {}
void TvelSkinControl::Initialize() {}
// Only sets the flag; the framework message path checks it before calling AfterMessage.
void TvelSkinControl::Detach() { Detached = true; }
bool TvelSkinControl::UseParentColor() { return false; }

namespace {

// Copies the client rectangle of bitmap onto the window and, when text is not empty, lays the
// text over it; Measure and Draw run the canvas's narrow or wide text drawing.
template <class Measure, class Draw>
void CaptionOverBitmap(TvelSkinControl& skinner, TBitmap& bitmap, bool hasText, const TFont* font,
                       const TRect& textRect, bool wordWrap, Measure measure, Draw draw) {
    // A windowless control has no window of its own: GetDC(0) would be the whole screen.
    const HWND window = skinner.GetHandle();
    if (!window || !::IsWindow(window)) return;
    TClientDC dc(window);
    if (!dc.Get()) return;
    TGdiCanvas canvas(dc.Get());
    TRect r;
    skinner.GetClientRect(r);
    // Source and destination are the same rectangle, so the bitmap must hold the control in client
    // coordinates.
    canvas.CopyRect(r, bitmap.Canvas(), r);
    if (!hasText) return;

    // A clear brush keeps the text from filling its box over the copied bitmap.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (font) canvas.Font().Assign(*font);
    // Set after the font is assigned, so the grey wins over the font's own colour.
    if (!skinner.GetEnabled()) canvas.Font().SetColor(DisabledCaptionColor);
    const TRect t = skinner.Pressed() ? Moved(textRect, 1, 1) : textRect;
    TRect m = t;
    if (wordWrap) {
        m.Left += 2;
        m.Right -= 2;
    }
    // The measuring call passes DT_CALCRECT, so it only resizes m to the text's extent and draws
    // nothing.
    measure(canvas, m);
    // Centres the measured box in t. With wordWrap and t = (0, 0, 100, 20), m starts as (2, 0, 98,
    // 20); a 40 x 16 text gives (2, 0, 42, 16), moved by (30, 2) to (32, 2, 72, 18), which is 2
    // pixels right of the exact centre.
    m = Moved(m, (t.Width() - m.Width()) / 2, (t.Height() - m.Height()) / 2);
    draw(canvas, m);
}

}  // namespace

void TvelSkinControl::DrawCaption(TBitmap& bitmap, std::string_view caption, const TFont* font,
                                  const TRect& textRect, bool wordWrap) {
    CaptionOverBitmap(
        *this, bitmap, !caption.empty(), font, textRect, wordWrap,
        [&](TCanvas& canvas, TRect& m) { canvas.DrawText(caption, m, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK); },
        [&](TCanvas& canvas, TRect& m) {
            canvas.DrawText(caption, m, wordWrap ? DT_WORDBREAK | DT_CENTER : DT_CENTER);
        });
}

void TvelSkinControl::DrawCaptionW(TBitmap& bitmap, const TFont* font, const TRect& textRect, bool wordWrap) {
    const HWND window = GetHandle();
    std::wstring caption;
    if (window && ::IsWindow(window)) {
        const int length = ::GetWindowTextLengthW(window);
        if (length > 0) {
            // One extra character holds the terminating null. GetWindowTextW returns how many
            // characters it copied, which can be fewer than the reported length, and the string is
            // cut to that count.
            caption.resize(static_cast<std::size_t>(length) + 1);
            const int got = ::GetWindowTextW(window, caption.data(), length + 1);
            caption.resize(static_cast<std::size_t>(got > 0 ? got : 0));
        }
    }
    const unsigned measureFlags = wordWrap ? DT_CALCRECT | DT_WORDBREAK | DT_CENTER : DT_CALCRECT | DT_CENTER;
    CaptionOverBitmap(
        *this, bitmap, !caption.empty(), font, textRect, wordWrap,
        [&](TCanvas& canvas, TRect& m) { canvas.DrawTextW(caption, m, measureFlags); },
        [&](TCanvas& canvas, TRect& m) {
            canvas.DrawTextW(caption, m, wordWrap ? DT_WORDBREAK | DT_CENTER : DT_CENTER);
        });
}

void TvelSkinControl::DrawBitmapAt(const TBitmap& graphic, const TPoint& point) {
    const HWND window = GetHandle();
    if (!window || !::IsWindow(window)) return;
    TClientDC dc(window);
    if (!dc.Get()) return;
    TGdiCanvas canvas(dc.Get());
    canvas.Draw(point.X, point.Y, graphic);
}
