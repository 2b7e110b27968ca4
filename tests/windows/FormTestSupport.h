// Shared pieces of the form-window tests: the window classes installed for a test, forms with
// controls, a log of the messages that reach a form's own WindowProc, and what a form looks like
// from outside (style, colour, sizes, limits, controls, region), to compare before and after.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"  // first: the colour helpers precede <windows.h>

#include "platform/gfx/Bitmap.h"
#include "windows/SkinWindowVCL.h"

namespace formtest {

// Installs the windows layer's factory for its lifetime (the previous one comes back after).
class SkinWindowClasses {
public:
    SkinWindowClasses();
    ~SkinWindowClasses();
    SkinWindowClasses(const SkinWindowClasses&) = delete;
    SkinWindowClasses& operator=(const SkinWindowClasses&) = delete;

private:
    TSkinWindowFactory FPrevious;
};

// The registered form window of a handle, or null.
TvelSkinWindowVCL* FormWindowOf(const TvelSkinEngine& engine, HWND handle);

// An engine on the form with the skin file loaded and skinning on.
TvelSkinEngine* NewActiveEngine(TCustomForm& owner, const std::string& skinFile);
// Whether the window has a window region.
bool HasWindowRegion(HWND window);

// A skin whose side and bottom borders are 4 pixels and whose title is 20 pixels high.
std::vector<testsupport::ContainerEntry> FourPixelFrameSkin();

// Puts a recorder in front of the form's WindowProc: every message that reaches the form's own
// procedure is appended to the log (the log must outlive the form's use of it).
void LogMessages(TCustomForm& form, std::vector<UINT>& log);
int CountOf(const std::vector<UINT>& log, UINT msg);

// A form like the host dialog: labels, edits, a memo, two buttons and a progress bar.
TOwned<TForm> MakeDialogForm(const std::string& caption = "velskin");

// What a form looks like from outside.
struct FormState {
    LONG_PTR Style = 0;
    LONG_PTR ExStyle = 0;
    TColor Color = 0;
    bool ParentColor = false;
    int ClientWidth = 0, ClientHeight = 0;
    int Width = 0, Height = 0;
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    std::vector<TRect> Controls;
    int RegionType = 0;  // GetWindowRgn: ERROR without a region
    TRect RegionBox{};
    bool operator==(const FormState&) const = default;
};
FormState StateOf(TCustomForm& form);
std::string Describe(const FormState& state);

// Where the tests leave their pictures (the build tree).
std::string PicturePath(const std::string& name);

}  // namespace formtest
