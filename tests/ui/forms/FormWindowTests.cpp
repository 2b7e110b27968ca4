// Forms as windows: class names, frame styles, published types, client size, constraints,
// placement, window state, icon, menu bar, the replaceable WindowProc and the teardown order.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Menus.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

// --- class names as a CBT hook sees them ----------------------------------------------------------

std::vector<std::wstring> gCreated;
// Class names of windows in the order the hook saw them being activated. Like gCreated, this is a
// global because the hook callback gets no context pointer, so a test must clear both before it
// installs the hook.
std::vector<std::wstring> gActivated;

// Records the class of the window a CBT notification is about, since for HCBT_CREATEWND and
// HCBT_ACTIVATE the wParam is that window's handle. It always chains to the next hook and returns
// that hook's answer, so recording never changes whether creation or activation goes ahead.
LRESULT CALLBACK RecordingCbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) gCreated.push_back(WindowClassOf(reinterpret_cast<HWND>(wParam)));
    if (code == HCBT_ACTIVATE) gActivated.push_back(WindowClassOf(reinterpret_cast<HWND>(wParam)));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Scoped CBT hook for the current thread only, so it sees just the windows this test thread
// creates. It is removed when the holder leaves scope, even when an assertion returns early.
class THook {
public:
    THook() : FHook(::SetWindowsHookExW(WH_CBT, &RecordingCbtHook, nullptr, ::GetCurrentThreadId())) {}
    ~THook() { ::UnhookWindowsHookEx(FHook); }
    HHOOK Get() const { return FHook; }

private:
    // Null when installation failed, which the test asserts before trusting the recordings.
    HHOOK FHook;
};

// Exact, case-sensitive match of a whole class name.
bool Contains(const std::vector<std::wstring>& list, const std::wstring& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A CBT hook sees a window while CreateWindow is still running. Finding the names in gCreated
// therefore shows the form's class name is the window class from the moment the window exists.
TEST(FormWindow, WindowClassIsTheFormClassNameAsACbtHookSeesIt) {
    // Both lists are global and would still hold entries from earlier tests.
    gCreated.clear();
    gActivated.clear();
    THook hook;
    ASSERT_NE(hook.Get(), nullptr);
    TOwned<TForm> plain = MakeOwned<TForm>();
    TOwned<TTestDialog> dialog = MakeOwned<TTestDialog>();
    plain->Show();
    dialog->Show();
    // Lets both shows and activations run, so HCBT_ACTIVATE has fired for each form before the
    // lists are read.
    uitest::PumpMessages(50);

    EXPECT_EQ(WindowClassOf(plain->Handle()), L"TForm");
    EXPECT_EQ(WindowClassOf(dialog->Handle()), L"TTestDialog");
    // The narrow runtime class name and the wide window class name must spell the same name.
    EXPECT_STREQ(dialog->ClassName(), "TTestDialog");
    EXPECT_TRUE(Contains(gCreated, L"TForm"));
    EXPECT_TRUE(Contains(gCreated, L"TTestDialog"));
    EXPECT_TRUE(Contains(gActivated, L"TForm"));
    EXPECT_TRUE(Contains(gActivated, L"TTestDialog"));
}

// --- frame styles ------------------------------------------------------------------------------------

struct TFrameCase {
    // Present holds style bits that must all be set and Absent holds bits that must all be clear;
    // ExPresent and ExAbsent do the same for the extended style. A zero mask checks nothing, since
    // x & 0 is always 0.
    const char* Name;
    TFormBorderStyle Border;
    TBorderIcons Icons;
    DWORD Present;
    DWORD Absent;
    DWORD ExPresent;
    DWORD ExAbsent;
};

TEST(FormWindow, BorderStyleAndIconsMakeTheWindowStyles) {
    // Every icon except help, so each case shows which icons its border style drops; for example
    // "dialog drops min/max" gets both boxes and must still lack them.
    const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
    const TFrameCase cases[] = {
        {"sizeable", bsSizeable, all, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_POPUP, 0, WS_EX_TOOLWINDOW},
        {"single", TFormBorderStyle::bsSingle, all, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME, 0, 0},
        {"dialog drops min/max", bsDialog, all, WS_CAPTION | WS_SYSMENU | WS_POPUP,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME, 0},
        {"dialog with help", bsDialog, TBorderIcons{biSystemMenu, biHelp}, WS_SYSMENU, 0, WS_EX_CONTEXTHELP, 0},
        {"none", TFormBorderStyle::bsNone, all, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0, 0},
        {"tool window", bsToolWindow, all, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW, 0},
        {"sizeable tool window", bsSizeToolWin, all, WS_CAPTION | WS_THICKFRAME, WS_MINIMIZEBOX, WS_EX_TOOLWINDOW, 0},
        {"no system menu", bsSizeable, TBorderIcons{biMinimize}, WS_CAPTION, WS_SYSMENU | WS_MINIMIZEBOX, 0, 0},
    };
    // A fresh form per case, so no style set by an earlier case carries over.
    for (const TFrameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwned<TForm> form = MakeOwned<TForm>();
        form->SetBorderStyle(c.Border);
        form->SetBorderIcons(c.Icons);
        const auto style = static_cast<DWORD>(StyleOf(form->Handle()));
        const auto exStyle = static_cast<DWORD>(ExStyleOf(form->Handle()));
        EXPECT_EQ(style & c.Present, c.Present);
        EXPECT_EQ(style & c.Absent, 0u);
        EXPECT_EQ(exStyle & c.ExPresent, c.ExPresent);
        EXPECT_EQ(exStyle & c.ExAbsent, 0u);
        // No border style makes a form a child window; every case must stay top-level.
        EXPECT_EQ(style & WS_CHILD, 0u);
    }
}

TEST(FormWindow, ChangingTheBorderRecreatesTheWindowButOutsideStyleChangesStay) {
    TOwned<TForm> form = MakeOwned<TForm>();
    HWND first = form->Handle();
    // A style changed from outside is left alone by everything short of recreation.
    ::SetWindowLongPtrW(first, GWL_STYLE, StyleOf(first) & ~static_cast<LONG_PTR>(WS_SYSMENU));
    // Changing the caption and showing the form do not rebuild the style, so the WS_SYSMENU
    // cleared from outside is still missing afterwards.
    form->SetCaption("still without a system menu");
    form->Show();
    uitest::PumpMessages(20);
    EXPECT_EQ(StyleOf(form->Handle()) & WS_SYSMENU, 0);

    // A border change rebuilds the window from the form's own settings, so the outside change is
    // gone and the dialog frame's WS_SYSMENU and WS_EX_DLGMODALFRAME appear.
    form->SetBorderStyle(bsDialog);
    // The form still has a window after the rebuild, and Handle() below reads the new window
    // rather than `first`.
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_NE(StyleOf(form->Handle()) & WS_SYSMENU, 0);
    EXPECT_NE(ExStyleOf(form->Handle()) & WS_EX_DLGMODALFRAME, 0);
}

TEST(FormWindow, PublishesTheFormPropertiesUnderTheirTypeNames) {
    TOwned<TForm> form = MakeOwned<TForm>();
    // Lookup by name through the form's published type information.
    const TPropInfo* border = GetPropInfo(form.get(), "BorderStyle");
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->TypeName(), "TFormBorderStyle");
    EXPECT_EQ(border->Kind(), tkEnumeration);
    // Ordinals follow the enum's declared order: 0 is bsNone and 3 is bsDialog.
    EXPECT_EQ(GetEnumName(border->PropType, 0), "bsNone");
    EXPECT_EQ(GetEnumName(border->PropType, 3), "bsDialog");
    // Writes the ordinal found by name, then reads it back through the typed getter.
    SetOrdProp(form.get(), "BorderStyle", GetEnumValue(border->PropType, "bsToolWindow"));
    EXPECT_EQ(form->BorderStyle(), bsToolWindow);

    const TPropInfo* caption = GetPropInfo(form.get(), "Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Kind(), tkLString);
    EXPECT_EQ(GetPropInfo(form.get(), "BorderIcons")->Kind(), tkSet);
    EXPECT_EQ(GetPropInfo(form.get(), "Color")->TypeName(), "TColor");
    EXPECT_EQ(GetPropInfo(form.get(), "Menu")->TypeName(), "TMainMenu");
    // Each name is checked on its own, so a failure reports which property is not published.
    for (const char* name : {"FormStyle", "WindowState", "Position", "Font", "ClientWidth", "ClientHeight",
                             "KeyPreview", "Icon", "AutoScroll", "Scaled", "Visible", "OnCreate", "OnDestroy",
                             "OnShow", "OnClose", "OnCloseQuery", "OnActivate", "OnDeactivate", "OnResize"})
        EXPECT_TRUE(IsPublishedProp(form.get(), name)) << name;

    // A caption outside ASCII must survive narrow-to-wide conversion into the window text and come
    // back unchanged through the property.
    form->SetCaption("提示 — 设置");
    // Room for 64 wide characters, well above the seven in the caption.
    wchar_t text[64] = {};
    ::GetWindowTextW(form->Handle(), text, 64);
    EXPECT_EQ(std::wstring(text), L"提示 — 设置");
    EXPECT_EQ(GetStrProp(form.get(), "Caption"), "提示 — 设置");
}

// --- client size -------------------------------------------------------------------------------------

TEST(FormWindow, ClientSizeSettersGiveTheRequestedClientArea) {
    // WindowFirst chooses whether the client size is set on an existing window or stored before
    // the window is made.
    struct TCase {
        const char* Name;
        TFormBorderStyle Border;
        bool WindowFirst;
    };
    const TCase cases[] = {
        {"sizeable, set before the window", bsSizeable, false},
        {"sizeable, set on the window", bsSizeable, true},
        {"dialog, set before the window", bsDialog, false},
        {"tool window, set on the window", bsToolWindow, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwned<TForm> form = MakeOwned<TForm>();
        form->SetBorderStyle(c.Border);
        // HandleNeeded forces the window now, so the setters below act on a live window.
        if (c.WindowFirst) form->HandleNeeded();
        form->SetClientWidth(472);
        form->SetClientHeight(316);
        // The outer size needed for 472x316 depends on the caption and border widths of each
        // style, yet the real client rect must come out exact.
        EXPECT_EQ(ClientRectOf(form->Handle()), (TRect{0, 0, 472, 316}));
        EXPECT_EQ(form->ClientWidth(), 472);
        EXPECT_EQ(form->ClientHeight(), 316);
    }
}

TEST(FormWindow, ClientSizeSettersHonourAForeignNonClientCalculation) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->HandleNeeded();
    // Someone (a skin) answers WM_NCCALCSIZE with a wider frame than the system's.
    TWndMethod original = form->WindowProc;
    // Lets the form compute the client rect first, then shrinks it by 9 px on the left and right
    // and 7 px at the top and bottom, as if the frame were that much thicker.
    form->WindowProc = [&](TMessage& m) {
        original(m);
        if (m.Msg == WM_NCCALCSIZE) {
            auto* r = reinterpret_cast<RECT*>(m.LParam);
            ::InflateRect(r, -9, -7);
        }
    };
    ::SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame is now 18 px wider and 14 px taller than the system's. A 300x200 result holds only
    // if the setters measure the window's actual frame.
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    EXPECT_EQ(ClientRectOf(form->Handle()), (TRect{0, 0, 300, 200}));
    // Needed before the test ends. `original` is destroyed before `form`, and teardown messages
    // would otherwise pass through a lambda that still refers to it.
    form->WindowProc = original;
}

TEST(FormWindow, ConstraintsLimitBoundsAndTheTrackingSize) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->Constraints()->SetMinWidth(200);
    form->Constraints()->SetMinHeight(150);
    form->Constraints()->SetMaxWidth(400);
    form->Constraints()->SetMaxHeight(300);
    // 100x500 breaks both limits: the width rises to the 200 minimum and the height falls to the
    // 300 maximum.
    form->SetBounds(10, 10, 100, 500);
    EXPECT_EQ(form->Width(), 200);
    EXPECT_EQ(form->Height(), 300);
    // 900x50 breaks them the other way, giving 400 by 150. This is checked on the real window
    // rect, not only on the properties.
    form->SetBounds(10, 10, 900, 50);
    EXPECT_EQ(WindowRectOf(form->Handle()).Width(), 400);
    EXPECT_EQ(WindowRectOf(form->Handle()).Height(), 150);

    // Sent directly to read the tracking limits the form reports, so dragging the frame stays
    // within 200..400 by 150..300.
    MINMAXINFO info{};
    ::SendMessageW(form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_EQ(info.ptMaxTrackSize.x, 400);
    EXPECT_EQ(info.ptMaxTrackSize.y, 300);

    // A negative minimum is refused rather than stored.
    EXPECT_THROW(form->Constraints()->SetMinWidth(-1), EInvalidOperation);
}

TEST(FormWindow, ScreenCenterPlacesTheFormInTheMiddleOfTheWorkArea) {
    TOwned<TForm> form = MakeOwned<TForm>();
    form->SetPosition(poScreenCenter);
    // The 0,0 origin is not where the form ends up; placement is checked only after Show.
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    const TRect area = Screen->MonitorFromWindow(form->Handle())->WorkareaRect();
    const TRect r = WindowRectOf(form->Handle());
    // The gaps to opposite edges must match within 1 px, because halving an odd leftover cannot be
    // exact.
    EXPECT_NEAR(r.Left - area.Left, area.Right - r.Right, 1);
    EXPECT_NEAR(r.Top - area.Top, area.Bottom - r.Bottom, 1);
    EXPECT_EQ(r.Width(), 300);
}

TEST(FormWindow, WindowStateShowsMaximisedMinimisedAndRestores) {
    // True only when the window's iconic and zoomed flags are exactly what the state implies, so
    // wsNormal needs neither flag.
    auto matches = [](HWND window, TWindowState state) {
        return (::IsIconic(window) != 0) == (state == wsMinimized) && (::IsZoomed(window) != 0) == (state == wsMaximized);
    };
    // A state set before the first show is how the form appears.
    TOwned<TForm> maximised = MakeOwned<TForm>();
    maximised->SetWindowState(wsMaximized);
    maximised->Show();
    // The state reaches the window through messages, so the test polls instead of checking at
    // once.
    EXPECT_TRUE(uitest::PumpUntil([&] { return matches(maximised->Handle(), wsMaximized); }));
    EXPECT_EQ(maximised->WindowState(), wsMaximized);

    // (A window that was maximised, then minimised, restores to maximised on the system's
    // side; the steps below start from a normal window.)
    TOwned<TForm> form = MakeOwned<TForm>();
    form->Show();
    // Each step starts from the state the previous step left. The sequence never goes straight
    // from maximised to minimised.
    const TWindowState steps[] = {wsMaximized, wsNormal, wsMinimized, wsNormal};
    int step = 0;
    for (TWindowState state : steps) {
        // The step number appears in failure output because wsNormal occurs twice.
        SCOPED_TRACE("step " + std::to_string(step++));
        form->SetWindowState(state);
        EXPECT_TRUE(uitest::PumpUntil([&] { return matches(form->Handle(), state); }));
        // WindowState() must report the state as the window actually has it.
        EXPECT_EQ(form->WindowState(), state);
    }
}

TEST(FormWindow, IconBecomesTheTitleBarIcon) {
    TOwned<TForm> form = MakeOwned<TForm>();
    // CopyIcon gives a handle of its own instead of the shared stock icon.
    HICON icon = ::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_NE(icon, nullptr);
    form->Icon()->SetHandle(icon);
    // The form passes its icon to the window as the big title-bar icon, read back here with
    // WM_GETICON.
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(form->Handle(), WM_GETICON, ICON_BIG, 0)), icon);

    HICON second = ::CopyIcon(::LoadIconW(nullptr, IDI_WARNING));
    form->Icon()->SetHandle(second);
    // After a replacement the small icon is the new handle too.
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(form->Handle(), WM_GETICON, ICON_SMALL, 0)), second);
}

// --- the menu bar ------------------------------------------------------------------------------------

TEST(FormWindow, MenuNullTakesTheMenuBarAwayAndTheClientGrows) {
    TOwned<TForm> form = MakeOwned<TForm>();
    // The menu and its items are owned by the form and are freed with it.
    auto* menu = New<TMainMenu>(form.get());
    auto* file = New<TMenuItem>(form.get());
    file->SetCaption("&File");
    menu->Items()->Add(file);
    form->SetBounds(50, 50, 400, 300);
    form->Show();
    // The menu is assigned after Show, so the bar is added to a window that already exists.
    form->SetMenu(menu);
    EXPECT_EQ(::GetMenu(form->Handle()), menu->Handle());
    // Client height with the bar present, the baseline for the next check.
    const int withMenu = ClientRectOf(form->Handle()).Height();

    form->SetMenu(nullptr);
    EXPECT_EQ(::GetMenu(form->Handle()), nullptr);
    // Removing the bar keeps the outer height at 300 and gives the freed strip to the client.
    EXPECT_GT(ClientRectOf(form->Handle()).Height(), withMenu);
    EXPECT_EQ(WindowRectOf(form->Handle()).Height(), 300);

    form->SetMenu(menu);
    EXPECT_EQ(::GetMenu(form->Handle()), menu->Handle());
    // The menu survives the window: the form takes it off before the window goes.
    HMENU native = menu->Handle();
    // Destroying a window also destroys a menu still attached to it. The same HMENU being valid
    // and attached afterwards shows the form detached it first and put it back on the new window.
    form->RecreateWnd();
    EXPECT_TRUE(::IsMenu(native));
    EXPECT_EQ(::GetMenu(form->Handle()), native);
}

TEST(FormWindow, MenuCommandsReachTheItemsThroughTheForm) {
    TOwned<TForm> form = MakeOwned<TForm>();
    auto* menu = New<TMainMenu>(form.get());
    auto* file = New<TMenuItem>(form.get());
    auto* open = New<TMenuItem>(form.get());
    file->SetCaption("&File");
    open->SetCaption("&Open");
    int clicks = 0;
    // Counts calls, so a command delivered twice would show up as 2.
    open->OnClick = [&](TObject*) { ++clicks; };
    file->Add(open);
    menu->Items()->Add(file);
    form->SetMenu(menu);
    std::vector<UINT> seen;
    TWndMethod original = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        original(m);
    };
    ::SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
    EXPECT_EQ(clicks, 1);
    // The wrapper saw the command, so it went through WindowProc on its way to the item.
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_COMMAND)), seen.end());
    form->WindowProc = original;
}

// --- the message path ------------------------------------------------------------------------------

TEST(FormWindow, WindowProcSeesTheFirstShowAndCanBeRestored) {
    TOwned<TForm> form = MakeOwned<TForm>();
    // Copies of whole messages are kept, but only Msg is read from them after dispatch.
    std::vector<TMessage> seen;
    TWndMethod original = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        seen.push_back(m);
        original(m);
    };
    form->Show();
    uitest::PumpMessages(20);
    auto received = [&](UINT msg) {
        return std::any_of(seen.begin(), seen.end(), [&](const TMessage& m) { return m.Msg == msg; });
    };
    EXPECT_TRUE(received(WM_SHOWWINDOW));
    // The form's own notifications pass through the same replaceable WindowProc as system
    // messages.
    EXPECT_TRUE(received(CM_VISIBLECHANGED));
    EXPECT_TRUE(received(WM_ACTIVATE));
    // The skin engine's private numbers fall through to default processing: answered 0.
    EXPECT_EQ(::SendMessageW(form->Handle(), 0x2AAA, 0, 0), 0);
    // The unknown message still passed through the wrapper before default processing answered it.
    EXPECT_TRUE(received(0x2AAA));

    // With the original restored, the wrapper is out of the path: the messages from SetCaption and
    // WM_NULL leave `seen` empty.
    form->WindowProc = original;
    seen.clear();
    form->SetCaption("after");
    ::SendMessageW(form->Handle(), WM_NULL, 0, 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(form->Caption(), "after");
}

TEST(FormWindow, ChildWindowCreationIsNotifiedToTheForm) {
    TOwned<TForm> form = MakeOwned<TForm>();
    // The form's window is made before the wrapper is installed, so only the child's creation is
    // counted.
    form->HandleNeeded();
    std::vector<HWND> created;
    TWndMethod original = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        // With WM_CREATE in the low word of wParam, lParam carries the new child's handle.
        if (m.Msg == WM_PARENTNOTIFY && LOWORD(m.WParam) == WM_CREATE) created.push_back(reinterpret_cast<HWND>(m.LParam));
        original(m);
    };
    auto* box = AddControl<TTestBox>(form.get(), 10, 10, 50, 20);
    box->HandleNeeded();
    // Exactly one notification, because the box is the only window created while the wrapper is
    // installed.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], box->Handle());
    form->WindowProc = original;
}

// --- focus and dialog keys -------------------------------------------------------------------------

class TDialogKeyBox : public TTestBox {
    VEL_CLASS(TDialogKeyBox, TTestBox)
public:
    explicit TDialogKeyBox(TComponent* owner) : TTestBox(owner) {}
    // Each Return dialog key this box took, in order.
    std::vector<WPARAM> Keys;

protected:
    // Takes only Return: it records the key and answers 1 to mark it handled, and stops dispatch
    // there. Every other message, Tab included, goes to the normal handling.
    void Dispatch(TMessage& m) override {
        if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN) {
            Keys.push_back(m.WParam);
            m.Result = 1;
            return;
        }
        inherited::Dispatch(m);
    }
};

// Edits this thread's keyboard state table, which GetKeyState reads, so code checking Shift sees
// it pressed without a real key event. The high bit 0x80 marks a key as down.
void SetShiftDown(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

TEST(FormWindow, TabMovesTheFocusAndOtherDialogKeysReachTheControls) {
    TOwned<TForm> form = MakeOwned<TForm>();
    // A container that cannot take the focus itself, so tabbing must go into it to reach `first`.
    auto* panel = AddControl<TTestBox>(form.get(), 0, 0, 200, 100);
    panel->SetTabStop(false);
    auto* first = AddControl<TTestBox>(panel, 10, 10, 50, 20);
    auto* second = AddControl<TTestBox>(form.get(), 10, 110, 50, 20);
    auto* third = AddControl<TDialogKeyBox>(form.get(), 10, 140, 50, 20);
    form->Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return form->Active(); }));
    // The first tab stop gets the focus when the form is shown.
    EXPECT_EQ(form->ActiveControl(), first);
    EXPECT_TRUE(uitest::PumpUntil([&] { return first->Focused(); }));

    struct TStep {
        bool Shift;
        TWinControl* Expected;
    };
    // The order is first, second, third and wraps: three forward tabs from first return to first,
    // then two Shift+Tabs reach third and then second.
    const TStep steps[] = {{false, second}, {false, third}, {false, first}, {true, third}, {true, second}};
    for (const TStep& step : steps) {
        SetShiftDown(step.Shift);
        // The form reports Tab handled in both directions.
        EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_TAB, 0), 1);
        // Released right away, so a failed step cannot leave Shift held for later steps or tests.
        SetShiftDown(false);
        EXPECT_TRUE(step.Expected->Focused());
        EXPECT_EQ(form->ActiveControl(), step.Expected);
        EXPECT_EQ(Screen->ActiveControl(), step.Expected);
    }

    // Focus is on `second` here, yet `third` still receives Return and answers 1, and the form
    // passes that answer on.
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(third->Keys, std::vector<WPARAM>{VK_RETURN});
    // No control handles Escape, so the form answers 0.
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 0);
}

TEST(FormWindow, ActiveControlMustBelongToTheFormAndBeFocusable) {
    TOwned<TForm> form = MakeOwned<TForm>();
    TOwned<TForm> other = MakeOwned<TForm>();
    auto* first = AddControl<TTestBox>(form.get(), 0, 0, 10, 10);
    auto* mine = AddControl<TTestBox>(form.get(), 0, 20, 10, 10);
    auto* foreign = AddControl<TTestBox>(other.get(), 0, 0, 10, 10);
    form->Show();
    EXPECT_EQ(form->ActiveControl(), first);
    // A control placed on another form is refused.
    EXPECT_THROW(form->SetActiveControl(foreign), EInvalidOperation);
    mine->SetVisible(false);
    // A hidden control cannot become active; once it is visible again the same call succeeds.
    EXPECT_THROW(form->SetActiveControl(mine), EInvalidOperation);
    mine->SetVisible(true);
    form->SetActiveControl(mine);
    EXPECT_EQ(form->ActiveControl(), mine);
    // Freeing the active control clears the form's reference instead of leaving it pointing at the
    // freed box.
    Free(mine);
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST(FormWindow, GetParentFormWalksUpThePanels) {
    TOwned<TForm> form = MakeOwned<TForm>();
    auto* panel = AddControl<TTestBox>(form.get(), 0, 0, 100, 100);
    auto* inner = AddControl<TTestBox>(panel, 0, 0, 10, 10);
    EXPECT_EQ(GetParentForm(inner), form.get());
    // A form is its own parent form.
    EXPECT_EQ(GetParentForm(form.get()), form.get());
    TOwned<TTestBox> loose = MakeOwned<TTestBox>();
    // With no form up the parent chain the result is nullptr, while ValidParentForm throws for the
    // same control.
    EXPECT_EQ(GetParentForm(loose.get()), nullptr);
    EXPECT_THROW(ValidParentForm(loose.get()), EInvalidOperation);
}

// --- teardown order ----------------------------------------------------------------------------------

std::vector<std::string> gTeardown;

// Linear search of the screen's custom-form list, telling whether the form is still registered at
// one step of its teardown.
bool ScreenListsForm(const TCustomForm* form) {
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
        if (Screen->CustomForms(i) == form) return true;
    return false;
}

class TLoggedBox : public TTestBox {
    VEL_CLASS(TLoggedBox, TTestBox)
public:
    explicit TLoggedBox(TComponent* owner) : TTestBox(owner) {}
    // Set by the test and only compared as a pointer, never dereferenced, so it may refer to a
    // form that is already being torn down.
    TCustomForm* Form = nullptr;

protected:
    void BeforeDestruction() override {
        // Logs before the base step runs, so it records the screen list as it stood when the
        // child's destruction began.
        gTeardown.push_back(std::string("child ") + (ScreenListsForm(Form) ? "(form listed)" : "(form gone)"));
        inherited::BeforeDestruction();
    }
};

class TLoggedComponent : public TComponent {
    VEL_CLASS(TLoggedComponent, TComponent)
public:
    explicit TLoggedComponent(TComponent* owner) : TComponent(owner) {}

protected:
    void BeforeDestruction() override {
        // Logs after the base step, tagged with the component's name.
        inherited::BeforeDestruction();
        gTeardown.push_back("component " + Name());
    }
};

TEST(FormWindow, TeardownGoesWindowScreenChildrenThenOwnedComponentsLastFirst) {
    gTeardown.clear();
    // Created with no owner and freed by hand, so the whole teardown happens inside Free and can
    // be recorded.
    auto* form = New<TForm>(nullptr);
    auto* first = New<TLoggedComponent>(form);
    first->SetName("First");
    auto* box = AddControl<TLoggedBox>(form, 0, 0, 20, 20);
    box->Form = form;
    auto* second = New<TLoggedComponent>(form);
    second->SetName("Second");
    form->Show();
    form->OnDestroy = [&](TObject*) { gTeardown.push_back("OnDestroy"); };
    TWndMethod original = form->WindowProc;
    // `form` is captured by value and the other objects by reference. At WM_DESTROY the wrapper
    // records whether the form and all three owned objects already carry csDestroying, and whether
    // the screen still lists the form.
    form->WindowProc = [&, form](TMessage& m) {
        if (m.Msg == WM_DESTROY) {
            const bool marked = form->HasState(csDestroying) && first->HasState(csDestroying) &&
                                second->HasState(csDestroying) && box->HasState(csDestroying);
            gTeardown.push_back(std::string("WM_DESTROY ") + (marked ? "(all destroying)" : "(not marked)") +
                                (ScreenListsForm(form) ? " (form listed)" : " (form gone)"));
        }
        original(m);
    };
    Free(form);
    // OnDestroy comes first. The window is destroyed next, with everything already marked and the
    // form still listed. The form leaves the screen list before the child control is freed, and
    // the owned components go last in reverse creation order, Second before First.
    const std::vector<std::string> expected = {
        "OnDestroy", "WM_DESTROY (all destroying) (form listed)", "child (form gone)", "component Second",
        "component First"};
    EXPECT_EQ(gTeardown, expected);
}

}  // namespace
