// The comctl32 classes work under the framework's names: each window class is a copy of the
// system class (extra bytes and class styles included) with the framework's procedure.
#include "platform/ui/CoolBar.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/HotKey.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/ui/comctrls/ComCtrlsTestSupport.h"

#include <commctrl.h>

namespace {

// Checks that each comctl32 wrapper runs on a superclass. That is a window class under the
// framework's class name with the system class's extra window bytes and class styles, but its own
// window procedure. It also checks that FindControl maps the native handle back to the control. A
// second test builds one of every control with image lists and owner drawing, destroys them, and
// compares the process's GDI object count across repeated rounds. A third sends two fixed message
// numbers to a tab control and a list view and expects 0 back.
class SuperclassTest : public comtest::ShownFormTest {};

TEST_F(SuperclassTest, EveryWrapperCopiesItsSystemClass) {
    RegisterComCtrlsClasses();
    const struct {
        TClass Class;
        const wchar_t* System;
    } cases[] = {
        {TTabControl::StaticClass(), WC_TABCONTROLW},  {TPageControl::StaticClass(), WC_TABCONTROLW},
        {TTrackBar::StaticClass(), TRACKBAR_CLASSW},   {TUpDown::StaticClass(), UPDOWN_CLASSW},
        {TDateTimePicker::StaticClass(), DATETIMEPICK_CLASSW}, {TStatusBar::StaticClass(), STATUSCLASSNAMEW},
        {TListView::StaticClass(), WC_LISTVIEWW},      {TTreeView::StaticClass(), WC_TREEVIEWW},
        {THotKey::StaticClass(), HOTKEY_CLASSW},       {TCoolBar::StaticClass(), REBARCLASSNAMEW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class->Name);
        // Created from the TClass alone, the way a form file would create it, then given bounds
        // and a parent so a window exists.
        auto* control = static_cast<TWinControl*>(CreateComponent(c.Class, form()));
        control->SetBounds(10, 10, 150, 60);
        control->SetParent(form());
        const HWND h = control->Handle();
        WNDCLASSEXW own{}, system{};
        own.cbSize = system.cbSize = sizeof(WNDCLASSEXW);
        // The framework class is looked up in the program's own module under the class name,
        // turned from UTF-8 into a wide string.
        ASSERT_TRUE(::GetClassInfoExW(::GetModuleHandleW(nullptr), Utf8Decode(c.Class->Name).c_str(), &own));
        // A null instance handle looks the name up among the system classes registered for
        // comctl32.
        ASSERT_TRUE(::GetClassInfoExW(nullptr, c.System, &system));
        EXPECT_EQ(own.cbWndExtra, system.cbWndExtra);
        // CS_GLOBALCLASS is masked out on both sides, so only this flag may differ between the
        // system class and its copy.
        EXPECT_EQ(own.style & ~static_cast<UINT>(CS_GLOBALCLASS), system.style & ~static_cast<UINT>(CS_GLOBALCLASS));
        EXPECT_NE(own.lpfnWndProc, system.lpfnWndProc) << "the framework's procedure";
        // The native handle must lead back to the very control that created it.
        EXPECT_EQ(FindControl(h), control);
        // Freed before the next case, so each class is checked on a form without the previous
        // control.
        Free(control);
    }
}

// Image lists, fonts, brushes and DCs the controls take are given back when they go.
TEST_F(SuperclassTest, ControlsGiveBackTheirGdiObjects) {
    TBitmap strip;
    strip.SetSize(48, 16);
    TImageList images(16, 16);
    images.Add(strip);
    // Builds one of every wrapper, with image lists, items, bands and an owner-drawn status panel,
    // so each path that takes GDI objects is used. It then destroys all components and lets queued
    // messages run before anything is counted.
    const auto makeAll = [&] {
        auto* tabs = Add<TTabControl>(10, 10, 200, 80);
        tabs->Tabs()->Add("A");
        tabs->SetImages(&images);
        auto* pages = Add<TPageControl>(220, 10, 200, 80);
        New<TTabSheet>(form())->SetPageControl(pages);
        pages->SetImages(&images);
        auto* list = Add<TListView>(10, 100, 200, 80);
        list->SetViewStyle(vsReport);
        list->SetSmallImages(&images);
        list->SetLargeImages(&images);
        list->Columns()->Add()->SetCaption("C");
        list->Items()->Add()->SetCaption("I");
        auto* tree = Add<TTreeView>(220, 100, 200, 80);
        tree->SetImages(&images);
        tree->Items()->Add(nullptr, "N");
        auto* status = Add<TStatusBar>(0, 0, 100, 20);
        status->Panels()->Add()->SetStyle(psOwnerDraw);
        status->OnDrawPanel = [](TCustomStatusBar* bar, TStatusPanel*, const TRect& r) { bar->Canvas()->FillRect(r); };
        Add<TTrackBar>(10, 190, 150, 40);
        Add<TUpDown>(170, 190, 16, 24);
        Add<TDateTimePicker>(200, 190, 150, 24);
        Add<THotKey>(360, 190, 100, 21);
        Add<TCoolBar>(0, 0, 300, 40)->Bands()->Add()->SetText("Band");
        Settle();
        form()->DestroyComponents();
        comtest::ProcessFor(20);
    };
    makeAll();  // classes registered, shared system objects made
    // Counted only after the first round, so a leak of even one object per round would show as a
    // count of before + 2 after the next two rounds.
    const long before = testsupport::GdiObjectCount();
    makeAll();
    makeAll();
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

// Framework messages a skin engine sends to any window fall through to default processing.
TEST_F(SuperclassTest, UnknownMessagesAnswerZero) {
    auto* tabs = Add<TTabControl>(10, 10, 200, 100);
    tabs->Tabs()->Add("A");
    auto* list = Add<TListView>(10, 120, 200, 100);
    for (TWinControl* control : std::initializer_list<TWinControl*>{tabs, list}) {
        // Each message number is streamed into the failure message, so a failing case names its
        // number.
        for (UINT msg : {0x2AAAu, 0x83E8u}) EXPECT_EQ(::SendMessageW(control->Handle(), msg, 0, 0), 0) << msg;
    }
}

}  // namespace
