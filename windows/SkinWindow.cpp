// The skinned window's life: construction in two steps, teardown, switching the skin on and off,
// first-time initialisation and the size queries.
#include "windows/SkinWindow.h"

#include "draw/VELSkinUtils.h"
#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"
#include "windows/RedrawLock.h"

namespace {

// A frame buffer: 24-bit on the NT platform, transparency by a fixed colour.
std::unique_ptr<TBitmap> MakeFrameBuffer() {
    auto buffer = std::make_unique<TBitmap>();
    if (Win32Platform == 2) buffer->SetPixelFormat(TPixelFormat::pf24bit);
    buffer->SetTransparentMode(TTransparentMode::tmFixed);
    return buffer;
}

}  // namespace

TvelSkinWindow::TvelSkinWindow(TComponent* owner, HWND handle, bool skinnedAsDialog, TvelSkinEngine& engine)
    : TComponent(owner), FEngine(&engine), FSkinnedAsDialog(skinnedAsDialog), FAttachHandle(handle) {
    // A form whose Tag is the engine's DisabledTag is never skinned.
    if (TForm* form = FindFormByHandle(handle); form && form->Tag() == engine.DisabledTag()) FSkinnable = false;
    FTitleBuffer = MakeFrameBuffer();
    FBottomBuffer = MakeFrameBuffer();
    FSkinned = engine.SkinningActive();
}

TvelSkinWindow::~TvelSkinWindow() = default;

void TvelSkinWindow::AfterConstruction() {
    TComponent::AfterConstruction();
    Attach(FAttachHandle);
    SkinChildControls();
    SetSkinned(FSkinned);
}

void TvelSkinWindow::BeforeDestruction() {
    FDestroying = true;
    if (FEngine) FEngine->UnregisterWindow(this);
    SetSkinned(false);
    ReleaseChildControls();
    Detach();
    TComponent::BeforeDestruction();
}

void TvelSkinWindow::FreeSkinWindow() { Destroy(); }

void TvelSkinWindow::SetSkinned(bool value) {
    FSkinned = value && FSkinnable;
    if (FInitialized) {
        // A window left alone (not skinnable) has nothing changed here and need not repaint.
        TRedrawLock paintOnceAfter(FSkinnable ? Handle() : nullptr);
        UpdateSkinState();
        if (FSkinned) UpdateRegion();
        return;
    }
    // A window on its way out is not initialised any more: there is no skin to take off.
    if (FDestroying) return;
    HWND window = Handle();
    if ((window && ::IsWindowVisible(window)) || InitializesAtOnce()) Initialize();
}

void TvelSkinWindow::Initialize() {
    CapturePlainMetrics();
    FInitialized = true;
    SetSkinned(FSkinned);
}

namespace {

// The frame changed: the system asks for the non-client size again (WM_NCCALCSIZE). Without
// SWP_FRAMECHANGED a call that moves and sizes nothing would not.
void RecalculateFrame(HWND window) {
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

void TvelSkinWindow::SetTitleVisible(bool value) {
    FTitleVisible = value;
    RecalculateFrame(Handle());
    PaintFrame();
}

void TvelSkinWindow::SetBordersVisible(bool value) {
    FBordersVisible = value;
    RecalculateFrame(Handle());
    PaintFrame();
}

std::wstring TvelSkinWindow::GetWideCaption() { return {}; }

bool TvelSkinWindow::BeforeMessage(TMessage&) { return true; }

void TvelSkinWindow::AfterMessage(TMessage&) {}

int TvelSkinWindow::TitleBarHeight() const {
    return FTitleVisible && FSkinned && FEngine ? FEngine->SkinTitleHeight() : 0;
}

int TvelSkinWindow::WindowWidth() const {
    RECT r{};
    if (!::GetWindowRect(Handle(), &r)) return 0;
    return r.right - r.left;
}

int TvelSkinWindow::WindowHeight() const {
    RECT r{};
    if (!::GetWindowRect(Handle(), &r)) return 0;
    return r.bottom - r.top;
}

// The canvas takes UTF-8: the text is read wide (260 characters with the terminator) and encoded.
std::string TvelSkinWindow::GetAnsiCaption() const {
    wchar_t buffer[260] = {};
    int length = ::GetWindowTextW(Handle(), buffer, 260);
    if (length <= 0) return {};
    return Utf8Encode(std::wstring_view(buffer, static_cast<std::size_t>(length)));
}
