// The skinner of a raw window (a control of a system dialog, no framework object behind it): the
// window's procedure is replaced with an object-instance thunk that calls the skinner's message
// method, which runs BeforeMessage, the saved procedure and AfterMessage.
//
// The destructor gives the window its procedure back and frees the thunk while the window exists
// and its procedure is still our thunk. The thunk reaches the skinner through a shared link the
// destructor cuts, so a thunk that has to stay (the window was subclassed again after us, or the
// skinner is freed from inside its own message method) only forwards to the saved procedure.
// A window already destroyed is not written to; its thunk is freed unless it is running.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "skinners/SkinControl.h"

class TvelSkinControlWnd : public TvelSkinControl {
    VEL_CLASS(TvelSkinControlWnd, TvelSkinControl)
public:
    // Subclasses handle. Raises when handle is no window. Derived skinners take the same
    // arguments; create them with Create<T>.
    TvelSkinControlWnd(HWND handle, TvelSkinWindowIntf* window);
    ~TvelSkinControlWnd() override;

    // Makes a skinner of class T for the raw window, owned by window, and runs its Initialize.
    // When Initialize raises, the skinner is freed (the window gets its procedure back) and the
    // exception propagates.
    template <class T>
    static T* Create(HWND handle, TvelSkinWindowIntf* window) {
        static_assert(std::is_base_of_v<TvelSkinControlWnd, T>, "Create<T> makes raw-window skinners");
        std::unique_ptr<T> skinner(new T(handle, window));
        skinner->Initialize();
        return skinner.release();
    }

    // The window's previous procedure.
    WNDPROC SavedWndProc = nullptr;
    // The thunk installed as the window's procedure (owned).
    WNDPROC WndProcThunk = nullptr;
    // The raw window; cleared by the destructor.
    HWND Handle = nullptr;

    // Size of the window from GetWindowRect (0 when it is gone).
    int WindowWidth() const;
    int WindowHeight() const;
    // The window's text, at most 259 characters (a 260-character buffer), as UTF-8.
    std::string WindowText() const;

    // --- TvelSkinControl ---
    // (0, 0, WindowWidth, WindowHeight).
    void GetClientRect(TRect& rect) override;
    HWND GetHandle() override { return Handle; }
    bool GetEnabled() override;

    // --- TvelSkinControlIntf ---
    TControl* SkinnedControl() const override { return nullptr; }
    // Raw windows get their procedure back in the destructor.
    void RestoreWindowProc() override {}

    struct TLink;

private:
    std::shared_ptr<TLink> FLink;
};

// Appends a record (window class key, TSkinnerClass) to the raw-window skinner table.
template <class TSkinnerClass>
void RegisterWndSkinner(std::string_view key) {
    static_assert(std::is_base_of_v<TvelSkinControlWnd, TSkinnerClass>, "a raw-window skinner class");
    RegisterWndSkinnerClass(key, [](HWND handle, TvelSkinWindowIntf* window) -> TvelSkinControlIntf* {
        return TvelSkinControlWnd::Create<TSkinnerClass>(handle, window);
    });
}
