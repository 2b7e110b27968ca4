// Each windowed standard control lives in a window of its framework class name and still answers
// the native control's messages through the superclass.
#include <functional>
#include <string>

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/stdctrls/StdCtrlsTestSupport.h"

#include <commctrl.h>  // after the Win32 headers

namespace {

// One row of the parameterised table: the class name expected on the window, a factory that places
// the control, and a check sent straight to the window.
struct ClassCase {
    // Also used as the generated test's name, so per googletest it must be unique and hold only
    // letters, digits or underscores.
    const char* windowClass;
    // Makes the control on the form and prepares what the native answer shows.
    std::function<TWinControl*(TForm*)> make;
    // The native control's answer, asked through its window.
    std::function<void(HWND)> checkNativeAnswer;
};

std::string WindowClassOf(HWND window) {
    // The buffer is zeroed first, so a call that writes nothing gives an empty name and the
    // comparison fails instead of reading garbage.
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return Utf8Encode(name);
}

template <class T>
T* Place(TForm* form) {
    // The control is owned by the form through New and parented to it, so its window is a child of
    // the form when Handle() is asked for.
    T* control = New<T>(form);
    control->SetParent(form);
    return control;
}

const ClassCase kCases[] = {
    {"TButton",
     [](TForm* f) { return Place<TButton>(f); },
     [](HWND w) {
         ::SendMessageW(w, BM_SETSTATE, TRUE, 0);
         // BM_SETSTATE TRUE sets the pushed highlight. BM_GETSTATE only reports BST_PUSHED if the
         // native button procedure handled both messages.
         EXPECT_NE(::SendMessageW(w, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
     }},
    {"TBitBtn",
     [](TForm* f) { return Place<TBitBtn>(f); },
     [](HWND w) {
         // TBitBtn's window carries the owner-draw button style, yet it must still keep the native
         // pushed state.
         EXPECT_EQ(::GetWindowLongPtrW(w, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
         ::SendMessageW(w, BM_SETSTATE, TRUE, 0);
         EXPECT_NE(::SendMessageW(w, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
     }},
    {"TEdit",
     [](TForm* f) {
         auto* edit = Place<TEdit>(f);
         // A limit of 7 differs from the native default, so EM_GETLIMITTEXT answering 7 proves the
         // property reached the window.
         edit->SetMaxLength(7);
         return edit;
     },
     [](HWND w) { EXPECT_EQ(::SendMessageW(w, EM_GETLIMITTEXT, 0, 0), 7); }},
    {"TMemo",
     [](TForm* f) {
         auto* memo = Place<TMemo>(f);
         // Two CR LF pairs make three lines, which EM_GETLINECOUNT answers as 3.
         memo->SetText("a\r\nb\r\nc");
         return memo;
     },
     [](HWND w) { EXPECT_EQ(::SendMessageW(w, EM_GETLINECOUNT, 0, 0), 3); }},
    {"TMaskEdit",
     [](TForm* f) {
         auto* edit = Place<TMaskEdit>(f);
         edit->SetText("12");
         return edit;
     },
     [](HWND w) { EXPECT_EQ(::SendMessageW(w, WM_GETTEXTLENGTH, 0, 0), 2); }},
    {"TPanel", [](TForm* f) { return Place<TPanel>(f); }, [](HWND) {}},
    {"TProgressBar",
     [](TForm* f) {
         auto* bar = Place<TProgressBar>(f);
         bar->SetPosition(42);
         return bar;
     },
     [](HWND w) {
         EXPECT_EQ(::SendMessageW(w, PBM_GETPOS, 0, 0), 42);
         // PBM_GETRANGE with FALSE answers the high limit; no range is set here, so 100 is
         // expected.
         EXPECT_EQ(::SendMessageW(w, PBM_GETRANGE, FALSE, 0), 100);
     }},
};

class WindowClasses : public stdtest::ShownFormTest, public testing::WithParamInterface<ClassCase> {};

TEST_P(WindowClasses, WindowIsOfTheFrameworkClassAndAnswersNatively) {
    TWinControl* control = GetParam().make(form());
    const HWND window = control->Handle();
    EXPECT_EQ(WindowClassOf(window), GetParam().windowClass);
    // FindControl must map the window back to the very control object that made it.
    EXPECT_EQ(FindControl(window), control);
    GetParam().checkNativeAnswer(window);
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowClasses, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClassCase>& info) { return info.param.windowClass; });

TEST(ClassHierarchy, TableClassesDeriveAsTheSkinnersExpect) {
    EXPECT_TRUE(TBitBtn::StaticClass()->InheritsFrom(TButton::StaticClass()));
    EXPECT_TRUE(TPanel::StaticClass()->InheritsFrom(TCustomPanel::StaticClass()));
    EXPECT_TRUE(TCustomPanel::StaticClass()->InheritsFrom(TCustomControl::StaticClass()));
    EXPECT_TRUE(TLabel::StaticClass()->InheritsFrom(TCustomLabel::StaticClass()));
    EXPECT_TRUE(TCustomLabel::StaticClass()->InheritsFrom(TGraphicControl::StaticClass()));
    // Streaming Name identifies which of the three classes failed.
    for (TClass edit : {TEdit::StaticClass(), TMemo::StaticClass(), TMaskEdit::StaticClass()})
        EXPECT_TRUE(edit->InheritsFrom(TCustomEdit::StaticClass())) << edit->Name;
    EXPECT_TRUE(TMaskEdit::StaticClass()->InheritsFrom(TCustomMaskEdit::StaticClass()));
    // Negative checks: a panel test must not accept a progress bar, nor a button test a label.
    EXPECT_FALSE(TProgressBar::StaticClass()->InheritsFrom(TCustomPanel::StaticClass()));
    EXPECT_FALSE(TCustomLabel::StaticClass()->InheritsFrom(TButton::StaticClass()));
}

class WindowlessLabel : public stdtest::ShownFormTest {};

TEST_F(WindowlessLabel, HasNoWindowOfItsOwn) {
    auto* label = New<TLabel>(form());
    label->SetParent(form());
    EXPECT_FALSE(Is<TWinControl>(label));
    // No child window under the form means the label has no window of its own and is drawn on its
    // parent.
    EXPECT_EQ(::GetWindow(form()->Handle(), GW_CHILD), nullptr);
}

}  // namespace
