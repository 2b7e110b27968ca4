/*
 * Implements the raw-window skinner. The constructor records the window's current procedure and
 * installs a thunk bound to a shared TLink, and SkinnedWndProc sends each message through
 * BeforeMessage, the saved procedure and AfterMessage. The destructor sets TLink::Skinner to null,
 * so a thunk that is still installed or still running only forwards messages. It puts the saved
 * procedure back only while the window's procedure is still the thunk. The size, text and enabled
 * queries read the live window through Handle.
 */
#include "skinners/SkinControlWnd.h"

#include "engine/VELSkinEngine.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Controls.h"

struct TvelSkinControlWnd::TLink {
    // The skinner while it lives; cleared by its destructor.
    TvelSkinControlWnd* Skinner;
    HWND Handle;
    WNDPROC SavedWndProc;
    // Calls of the message method in progress: a running thunk is never freed.
    int Depth = 0;
};

namespace {

using TLink = TvelSkinControlWnd::TLink;

// Passes the message unchanged to the procedure that was in place before the thunk, using the
// link's own handle.
LRESULT CallSaved(const TLink& link, const TMessage& message) {
    return ::CallWindowProcW(link.SavedWndProc, link.Handle, message.Msg, message.WParam, message.LParam);
}

class TDepthGuard {
public:
    // Depth stays raised for the guard's whole scope, including unwinding after an exception, so
    // the destructor can tell whether the message path is still on the stack.
    explicit TDepthGuard(TLink& link) : FLink(link) { ++FLink.Depth; }
    ~TDepthGuard() { --FLink.Depth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
    TLink& FLink;
};

// The raw message path. Raw windows have no tag test.
void SkinnedWndProc(const std::shared_ptr<TLink>& link, TMessage& message) {
    TDepthGuard depth(*link);
    TvelSkinControlWnd* skinner = link->Skinner;
    TvelSkinEngine* engine = skinner ? skinner->Engine : nullptr;
    // With no skinner, an engine being destroyed or skinning switched off, the window behaves as
    // if it had never been subclassed.
    if (!engine || engine->HasState(csDestroying) || !engine->SkinningActive()) {
        message.Result = CallSaved(*link, message);
        return;
    }
    if (skinner->BeforeMessage(message)) message.Result = CallSaved(*link, message);
    // Skinner is read again because the skinner can be destroyed during BeforeMessage or the saved
    // procedure, and its destructor sets the link's Skinner to null.
    skinner = link->Skinner;
    if (skinner && !skinner->Detached) skinner->AfterMessage(message);
}

}  // namespace

TvelSkinControlWnd::TvelSkinControlWnd(HWND handle, TvelSkinWindowIntf* window) : TvelSkinControl(window) {
    if (!handle || !::IsWindow(handle)) throw Exception("A raw-window skinner needs a window");
    Handle = handle;
    SavedWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(handle, GWLP_WNDPROC));
    FLink = std::make_shared<TLink>(TLink{this, handle, SavedWndProc});
    // The lambda holds its own reference to the link, so a thunk left installed after the
    // destructor still finds a valid link, with Skinner null.
    WndProcThunk = MakeObjectInstance([link = FLink](TMessage& message) {
        // The local copy keeps the link while the path runs, whatever happens to the thunk.
        const std::shared_ptr<TLink> keep = link;
        SkinnedWndProc(keep, message);
    });
    ::SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WndProcThunk));
}

TvelSkinControlWnd::~TvelSkinControlWnd() {
    FLink->Skinner = nullptr;
    // Depth above zero means a call of the message path is still running through this thunk, so
    // the thunk is kept.
    bool freeThunk = FLink->Depth == 0;
    if (::IsWindow(Handle)) {
        const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(Handle, GWLP_WNDPROC));
        if (current == WndProcThunk)
            ::SetWindowLongPtrW(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SavedWndProc));
        else
            freeThunk = false;  // someone subclassed after us and calls our thunk as their saved procedure
    }
    if (freeThunk) FreeObjectInstance(WndProcThunk);
    WndProcThunk = nullptr;
    Handle = nullptr;
}

int TvelSkinControlWnd::WindowWidth() const {
    RECT r{};
    return ::GetWindowRect(Handle, &r) ? r.right - r.left : 0;
}

int TvelSkinControlWnd::WindowHeight() const {
    RECT r{};
    return ::GetWindowRect(Handle, &r) ? r.bottom - r.top : 0;
}

std::string TvelSkinControlWnd::WindowText() const {
    wchar_t buffer[260] = {};
    const int length = ::GetWindowTextW(Handle, buffer, 260);
    return Utf8Encode(std::wstring_view(buffer, static_cast<std::size_t>(length > 0 ? length : 0)));
}

void TvelSkinControlWnd::GetClientRect(TRect& rect) { rect = Rect(0, 0, WindowWidth(), WindowHeight()); }

bool TvelSkinControlWnd::GetEnabled() { return ::IsWindowEnabled(Handle) != FALSE; }
