/*
 * Supplies the form-skin tests with their shared pieces: a scoped swap of the skin window factory,
 * builders for a host-like dialog and an active engine, and a snapshot of a form's window state
 * that tests take before and after skinning and compare. LogMessages wraps a form's window
 * procedure to record message ids, and CountOf reads that log. PicturePath places screenshots
 * under a directory fixed at build time.
 */
#include "tests/windows/FormTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gfx/win32/GdiObjects.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StdCtrls.h"
#include "windows/VELSkinWindows.h"

namespace formtest {

// The current factory is saved before the skin window classes are registered, and the destructor
// puts it back, so the registration lasts only as long as this object.
SkinWindowClasses::SkinWindowClasses() : FPrevious(SkinWindowFactory()) { RegisterSkinWindowClasses(); }

SkinWindowClasses::~SkinWindowClasses() { SetSkinWindowFactory(FPrevious); }

// Null when the engine has no window for the handle, or when that window is not a
// TvelSkinWindowVCL.
TvelSkinWindowVCL* FormWindowOf(const TvelSkinEngine& engine, HWND handle) {
    return dynamic_cast<TvelSkinWindowVCL*>(engine.FindWindow(handle));
}

// Left, right and bottom borders of 4 pixels and a 20-pixel title; any other size keeps the value
// FrameSizes gives it by default.
std::vector<testsupport::ContainerEntry> FourPixelFrameSkin() {
    enginetest::FrameSizes sizes;
    sizes.LeftBorderWidth = 4;
    sizes.RightBorderWidth = 4;
    sizes.BottomBorderHeight = 4;
    sizes.TitleHeight = 20;
    return enginetest::FrameSkinEntries(sizes);
}

void LogMessages(TCustomForm& form, std::vector<UINT>& log) {
    TWndMethod own = form.WindowProc;
    // The previous procedure is copied into the lambda and called after each id is logged, so
    // wrapping twice chains the two; log is held by reference and must outlive the hook.
    form.WindowProc = [own, &log](TMessage& message) {
        log.push_back(message.Msg);
        own(message);
    };
}

int CountOf(const std::vector<UINT>& log, UINT msg) { return static_cast<int>(std::count(log.begin(), log.end(), msg)); }

namespace {

template <class T>
T* Place(TForm* form, int left, int top, int width, int height, const std::string& caption = "") {
    T* control = New<T>(form);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    // An empty caption leaves the control's default caption in place.
    if (!caption.empty()) control->SetCaption(caption);
    return control;
}

}  // namespace

TOwned<TForm> MakeDialogForm(const std::string& caption) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->SetBorderStyle(TFormBorderStyle::bsSingle);
    form->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    form->SetCaption(caption);
    form->SetBounds(40, 40, 420, 300);
    Place<TLabel>(form.get(), 12, 14, 80, 16, "Skin file:");
    Place<TEdit>(form.get(), 100, 10, 290, 22)->SetText("light.vsk");
    Place<TLabel>(form.get(), 12, 44, 80, 16, "Password:");
    Place<TEdit>(form.get(), 100, 40, 290, 22);
    auto* memo = Place<TMemo>(form.get(), 12, 72, 378, 110);
    memo->SetText("The skin engine draws title bars, borders\r\nand controls from the skin.");
    auto* progress = Place<TProgressBar>(form.get(), 12, 192, 378, 18);
    progress->SetPosition(40);
    Place<TButton>(form.get(), 214, 222, 84, 26, "Apply");
    auto* close = Place<TButton>(form.get(), 306, 222, 84, 26, "Close");
    // Only the Close button follows the form's right and bottom edges when the size changes.
    close->SetAnchors(TAnchors{akRight, akBottom});
    return form;
}

FormState StateOf(TCustomForm& form) {
    FormState s;
    HWND handle = form.Handle();
    s.Style = GetWindowLongPtrW(handle, GWL_STYLE);
    s.ExStyle = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    s.Color = form.Color();
    s.ParentColor = form.ParentColor();
    RECT client{};
    GetClientRect(handle, &client);
    // The client rectangle always starts at 0,0, so right and bottom are the width and height.
    s.ClientWidth = client.right;
    s.ClientHeight = client.bottom;
    RECT window{};
    GetWindowRect(handle, &window);
    s.Width = window.right - window.left;
    s.Height = window.bottom - window.top;
    s.MinWidth = form.Constraints()->MinWidth();
    s.MinHeight = form.Constraints()->MinHeight();
    s.MaxWidth = form.Constraints()->MaxWidth();
    s.MaxHeight = form.Constraints()->MaxHeight();
    for (int i = 0; i < form.ControlCount(); ++i) s.Controls.push_back(form.Controls(i)->BoundsRect());
    // An empty region serves as the target GetWindowRgn copies into; the result is ERROR when the
    // window has no region, and the box then stays all zeros.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    s.RegionType = GetWindowRgn(handle, region);
    RECT box{};
    if (s.RegionType != ERROR) GetRgnBox(region, &box);
    s.RegionBox = TRect{box.left, box.top, box.right, box.bottom};
    DeleteObject(region);
    return s;
}

std::string Describe(const FormState& s) {
    char text[400];
    // The fixed part fits the 400-character buffer, and snprintf cuts off anything longer; the
    // control rectangles are appended afterwards, so any number of them fits.
    std::snprintf(text, sizeof text,
                  "style %llx ex %llx colour %lx parentColour %d client %dx%d window %dx%d limits %d %d %d %d "
                  "region %d (%d,%d,%d,%d)",
                  static_cast<unsigned long long>(s.Style), static_cast<unsigned long long>(s.ExStyle),
                  static_cast<unsigned long>(s.Color), s.ParentColor, s.ClientWidth, s.ClientHeight, s.Width,
                  s.Height, s.MinWidth, s.MinHeight, s.MaxWidth, s.MaxHeight, s.RegionType, s.RegionBox.Left,
                  s.RegionBox.Top, s.RegionBox.Right, s.RegionBox.Bottom);
    std::string result = text;
    for (const TRect& r : s.Controls)
        result += " [" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                  std::to_string(r.Bottom) + "]";
    return result;
}

// The engine is owned by the owner form, and the skin file is set before activation so that the
// skin is applied as soon as the engine becomes active.
TvelSkinEngine* NewActiveEngine(TCustomForm& owner, const std::string& skinFile) {
    auto* engine = New<TvelSkinEngine>(&owner);
    engine->SetSkinFile(skinFile);
    engine->SetActive(true);
    return engine;
}

bool HasWindowRegion(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(window, region) != ERROR;
    DeleteObject(region);
    return has;
}

std::string PicturePath(const std::string& name) {
    return testsupport::NativePath(std::string(VELSKIN_FORM_PICTURES_DIR) + "/" + name);
}

}  // namespace formtest
