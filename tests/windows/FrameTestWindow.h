// The skinned window of the frame tests: a raw top-level window of the test's own class,
// subclassed with an object thunk by a skinned window of the test, and a real engine with a skin.
#pragma once

#include <string>
#include <vector>

#include "engine/VELSkinEngine.h"
#include "tests/engine/EngineTestSupport.h"
#include "windows/SkinWindow.h"

namespace frametest {

// What the test window answers about its frame.
struct WindowConfig {
    bool SystemIcon = false;
    bool Maximize = false;
    bool Minimize = false;
    bool Help = false;
    bool Close = true;
    bool AtOnce = true;
    // The top frame recorded as the unskinned one; -1 measures the window's own.
    int PlainTop = -1;
    // The icon the window answers (null: the application's).
    HICON Icon = nullptr;
};

class TestSkinWindow : public TvelSkinWindow {
    VEL_CLASS(TestSkinWindow, TvelSkinWindow)
public:
    TestSkinWindow(TComponent* owner, HWND handle, bool skinnedAsDialog, TvelSkinEngine& engine,
                   const WindowConfig& config);

    HWND Handle() const override { return FHandle; }
    void UpdateSkinState() override;
    void CallDefaultProc(TMessage& message) override;
    void CapturePlainMetrics() override;
    void SkinChildControls() override {}
    void ReleaseChildControls() override {}
    bool HasSystemIcon() override { return FConfig.SystemIcon; }
    bool HasCloseButton() override { return FConfig.Close; }
    bool HasMaximizeButton() override { return FConfig.Maximize; }
    bool HasMinimizeButton() override { return FConfig.Minimize; }
    bool HasHelpButton() override { return FConfig.Help; }
    HICON IconHandle() override { return FConfig.Icon; }
    bool InitializesAtOnce() override { return FConfig.AtOnce; }
    void Attach(HWND handle) override;
    void Detach() override;

    int UpdateSkinStateCalls = 0;

private:
    HWND FHandle;
    WindowConfig FConfig;
    WNDPROC FOldProc = nullptr;
    WNDPROC FInstance = nullptr;
};

// The configuration of the next window the engine's factory makes.
void SetNextConfig(const WindowConfig& config);

// What reached a raw test window's own procedure.
struct OwnLog {
    std::vector<UINT> Messages;
    std::vector<unsigned> SysCommands;  // wParam & 0xFFF0 of every WM_SYSCOMMAND
    int Count(UINT msg) const;
};
OwnLog& LogOf(HWND window);

// A raw top-level window of the test class at (x, y), w x h; shown when visible.
HWND CreateRawWindow(int x, int y, int w, int h, bool visible, DWORD style = WS_OVERLAPPEDWINDOW);

// The engine of the tests, on its own form, active; its skin window factory makes TestSkinWindow
// objects with NextConfig().
class EngineFixture {
public:
    EngineFixture();
    ~EngineFixture();
    TvelSkinEngine& Engine() { return *FEngine; }
    void LoadSkin(const std::string& path);
    // Registers the window with the engine (AddWindow): the test window object over it.
    TestSkinWindow* Skin(HWND window, const WindowConfig& config = {});

private:
    TOwned<TForm> FForm;
    TvelSkinEngine* FEngine;
    TSkinWindowFactory FPrevious;
};

// A skin with the frame of FrameSkinEntries plus an 18-frame caption-button strip whose frame k
// is all ButtonColour(k), and the integers that place icon, buttons and caption.
struct FrameSkin {
    enginetest::FrameSizes Sizes;
    int ButtonsRight = 6;
    int ButtonsTop = 3;
    int IconLeft = 6;
    int IconTop = 4;
    bool TitleRegion = false;
    bool BottomRegion = false;
    std::vector<testsupport::ContainerEntry> Extra;
};
std::vector<testsupport::ContainerEntry> FrameSkinWithButtons(const FrameSkin& skin);
inline constexpr int ButtonFrameWidth = 10;
inline constexpr int ButtonFrameHeight = 14;
std::uint32_t ButtonColour(int frame);

// The screen point that hits a caption part rectangle (title-bar coordinates) by the skinned
// window's rule, dx/dy inside it.
POINT PartScreenPoint(const TvelSkinWindow& window, int leftBorderWidth, const TRect& part, int dx, int dy);
// The window's top-left corner on the screen.
POINT WindowOrigin(HWND window);
// The pixel shown at window coordinates (x, y).
COLORREF WindowPixel(HWND window, int x, int y);
// Destroys a raw test window and lets the system settle.
void DestroyRawWindow(HWND window);

}  // namespace frametest
