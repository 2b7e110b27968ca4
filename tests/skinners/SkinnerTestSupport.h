// Shared pieces of the skinner tests: one shown form with a real engine and a loaded sample skin,
// a minimal owner window, and skinners of the tests' own that record what reaches them.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/VELSkinEngine.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "skinners/SkinControlVCL.h"
#include "skinners/SkinControlWnd.h"
#include "tests/ui/support/AppProcessing.h"

namespace skintest {

// What reached the controls and skinners, in order: "Control:0x0401", "Before:0x0401",
// "After:0x0401", "Paint", "MouseEnter", "KeyDown:32", "Initialize", ...
std::vector<std::string>& Log();
std::string MsgTag(const char* where, UINT msg);
// The log one message leaves when it passes the given places in order.
std::vector<std::string> Tags(std::initializer_list<const char*> where, UINT msg);
// Whether the log holds entry (anywhere / right after the entry before).
bool Logged(const std::string& entry);
bool LoggedRightAfter(const std::string& before, const std::string& entry);

// The owner of skinners in these tests: answers its engine and nothing else.
class TestOwner : public TvelSkinWindowIntf {
public:
    explicit TestOwner(TvelSkinEngine* engine) : FEngine(engine) {}
    ~TestOwner() override = default;
    HWND Handle() const override { return nullptr; }
    TvelSkinEngine* Engine() const override { return FEngine; }
    void SetEngine(TvelSkinEngine* engine) { FEngine = engine; }
    void SetSkinned(bool) override {}
    void RefreshSkin() override {}
    void MinimizeOrRestore() override {}
    void MaximizeOrRestore() override {}
    void CloseWindow() override {}
    bool MinimizeDrawn() const override { return false; }
    bool MaximizeDrawn() const override { return false; }
    bool CloseDrawn() const override { return false; }
    void FreeSkinWindow() override {}

private:
    TvelSkinEngine* FEngine;
};

// A push button of the tests: its own procedure writes "Control:<msg>" into the log.
class TestButton : public TButton {
public:
    using TButton::TButton;
    void WndProc(TMessage& message) override;
    // Runs inside the button's own procedure, after the log entry.
    std::function<void(TMessage&)> OnMessage;
};

// Framework skinner recording its calls; BeforeMessage swallows the messages in Swallow. Paint
// draws the skinner's bitmap with its caption (a colour fill the tests can see).
class RecordingSkinner : public TvelSkinControlVCL {
public:
    RecordingSkinner(TControl* control, TvelSkinWindowIntf* window);
    ~RecordingSkinner() override;
    std::set<UINT> Swallow;
    int Paints = 0;

    bool BeforeMessage(TMessage& message) override;
    void AfterMessage(TMessage& message) override;
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown() override;
    void MouseUp() override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void Initialize() override;
    void Detach() override;
};

// Two more framework skinner classes, told apart by the table tests.
class OtherSkinner : public TvelSkinControlVCL {
public:
    using TvelSkinControlVCL::TvelSkinControlVCL;
};
class ThirdSkinner : public TvelSkinControlVCL {
public:
    using TvelSkinControlVCL::TvelSkinControlVCL;
};

// Raw-window skinner recording its calls the same way.
class RecordingWndSkinner : public TvelSkinControlWnd {
public:
    RecordingWndSkinner(HWND handle, TvelSkinWindowIntf* window);
    ~RecordingWndSkinner() override;
    std::set<UINT> Swallow;

    bool BeforeMessage(TMessage& message) override;
    void AfterMessage(TMessage& message) override;
    void Paint() override;
    void Initialize() override;
};
class OtherWndSkinner : public TvelSkinControlWnd {
public:
    using TvelSkinControlWnd::TvelSkinControlWnd;
};

// The shown form with the engine (sample skin "light", Active), kept for the whole run; each
// test's controls are freed after it, and the skinner tables are emptied around each test.
class SkinnerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TForm* form() const;
    TvelSkinEngine* engine() const;
    TestOwner& owner() { return FOwner; }
    TestButton* AddButton(int left, int top, int width, int height);
    // A raw window of the window class "VelSkinTestRaw" (its procedure logs "Control:<msg>"),
    // a child of the form.
    HWND AddRawWindow(int left, int top, int width, int height);
    // A raw window of a system class ("Button", "Edit"), a child of the form.
    HWND AddSystemWindow(const wchar_t* className, const wchar_t* text, int left, int top, int width, int height);

private:
    TestOwner FOwner{nullptr};
};

using uitest::ProcessFor;

// What a window's client area shows, read back from its window DC.
std::unique_ptr<TBitmap> CaptureClient(HWND window);
// A 24-bit bitmap of one colour.
std::unique_ptr<TBitmap> SolidBitmap(int width, int height, TColor color);

}  // namespace skintest
