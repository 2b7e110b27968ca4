// Shared pieces of the form tests: form classes of their own, owned forms, window queries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Forms.h"
#include "tests/ui/support/UiTestSupport.h"

// A form class of the program: its window class must carry its own name.
class TTestDialog : public TForm {
    VEL_CLASS(TTestDialog, TForm)
public:
    explicit TTestDialog(TComponent* owner) : TForm(owner) {}
};

// A form that is only a TCustomForm (the screen keeps it out of Forms).
class TTestDockHost : public TCustomForm {
    VEL_CLASS(TTestDockHost, TCustomForm)
public:
    explicit TTestDockHost(TComponent* owner) : TCustomForm(owner) {}
};

// A plain windowed control that can take the focus.
class TTestBox : public TWinControl {
    VEL_CLASS(TTestBox, TWinControl)
public:
    explicit TTestBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }
};

inline std::wstring WindowClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

inline LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_STYLE); }
inline LONG_PTR ExStyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_EXSTYLE); }

inline TRect ClientRectOf(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
}

inline TRect WindowRectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
}

// A control placed on a form, owned by it.
template <class T>
T* AddControl(TWinControl* parent, int left, int top, int width, int height) {
    T* control = New<T>(parent->Owner() && !Is<TCustomForm>(parent) ? parent->Owner() : parent);
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
}
