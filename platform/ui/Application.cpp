// TApplication: the program's message loop, its main form, its activation state and the report
// of exceptions that reach a callback. Application and Screen live for the whole program.
#include <algorithm>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <commctrl.h>

namespace {

TScreen* MakeScreen() { return New<TScreen>(nullptr); }
TApplication* MakeApplication() { return New<TApplication>(nullptr); }

// The framework control of a window or of its nearest framework ancestor (a native part of a
// control, such as a combo box's edit, belongs to the control).
TWinControl* FindOwningControl(HWND window) {
    for (HWND w = window; w; w = ::GetParent(w))
        if (TWinControl* control = FindControl(w)) return control;
    return nullptr;
}

}  // namespace

// Screen first: forms made by anything that runs after this unit's initialisation find it.
TScreen* const Screen = MakeScreen();
TApplication* const Application = MakeApplication();

TApplication::TApplication(TComponent* owner) : TComponent(owner), FIcon(std::make_unique<TIcon>()) {
    // The executable's own icon, when it carries one.
    FIcon->TryLoadFromResourceName(::GetModuleHandleW(nullptr), "MAINICON");
    std::string name = ExeName();
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    FTitle = name;
    SetCallbackExceptionHandler([this](std::exception_ptr error) { HandleExceptionPtr(nullptr, error); });
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof init;
    init.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&init);
}

std::string TApplication::ExeName() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8Encode(path);
        }
        path.resize(path.size() * 2);
    }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

// --- the message loop ---------------------------------------------------------------------------

void TApplication::Run() {
    if (!FMainForm) return;
    if (FShowMainForm) FMainForm->Show();
    do {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    } while (!FTerminated);
}

void TApplication::Terminate() { ::PostQuitMessage(0); }

void TApplication::ProcessMessages() {
    MSG message;
    while (ProcessMessage(message)) {
    }
}

void TApplication::HandleMessage() {
    MSG message;
    if (!ProcessMessage(message)) Idle();
}

bool TApplication::ProcessMessage(MSG& message) {
    if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    if (DoMessageEvents(message)) return true;
    // Key preview of the form, the control core's keyboard handling (CN_* to the control,
    // dialog keys and characters), MDI system keys, menu shortcuts; then the message goes out.
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        TCustomForm* form = GetParentForm(FindOwningControl(message.hwnd));
        if (form && form->PreviewKey(message)) return true;
        if (IsKeyMsg(message)) return true;
        if (FMainForm && FMainForm->FormStyle() == fsMDIForm && FMainForm->ClientHandle() &&
            ::TranslateMDISysAccel(FMainForm->ClientHandle(), &message))
            return true;
        if (IsShortCut(message)) return true;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    return true;
}

bool TApplication::DoMessageEvents(MSG& message) {
    bool handled = false;
    if (OnMessage) OnMessage(message, handled);
    FDispatchCancelled = false;
    const std::vector<TApplicationEvents*> events = FEvents;
    for (TApplicationEvents* e : events) {
        if (FDispatchCancelled) break;
        // An instance freed by an earlier handler is skipped.
        if (std::find(FEvents.begin(), FEvents.end(), e) == FEvents.end()) continue;
        if (e->OnMessage) e->OnMessage(message, handled);
    }
    FDispatchCancelled = false;
    return handled;
}

bool TApplication::IsShortCut(MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    TMessage key{message.message, message.wParam, message.lParam, 0};
    // The form the key is typed in first, then the main form.
    TCustomForm* form = GetParentForm(FindOwningControl(message.hwnd));
    if (form && form->Menu() && form->Menu()->IsShortCut(key)) return true;
    if (FMainForm && FMainForm != form && FMainForm->Menu() && FMainForm->Menu()->IsShortCut(key)) return true;
    return false;
}

void TApplication::Idle() {
    bool done = true;
    if (OnIdle) OnIdle(this, done);
    FDispatchCancelled = false;
    const std::vector<TApplicationEvents*> events = FEvents;
    for (TApplicationEvents* e : events) {
        if (FDispatchCancelled) break;
        if (std::find(FEvents.begin(), FEvents.end(), e) == FEvents.end()) continue;
        if (e->OnIdle) e->OnIdle(this, done);
    }
    FDispatchCancelled = false;
    UpdateMouseControl();
    TControlCanvas::FreeDeviceContexts();
    if (done) ::WaitMessage();
}

void TApplication::SetActiveState(bool active) {
    if (active == FActive) return;
    FActive = active;
    const TNotifyEvent& own = active ? OnActivate : OnDeactivate;
    if (own) own(this);
    FDispatchCancelled = false;
    const std::vector<TApplicationEvents*> events = FEvents;
    for (TApplicationEvents* e : events) {
        if (FDispatchCancelled) break;
        if (std::find(FEvents.begin(), FEvents.end(), e) == FEvents.end()) continue;
        const TNotifyEvent& handler = active ? e->OnActivate : e->OnDeactivate;
        if (handler) handler(this);
    }
    FDispatchCancelled = false;
}

void TApplication::RegisterEvents(TApplicationEvents* events) {
    if (std::find(FEvents.begin(), FEvents.end(), events) == FEvents.end()) FEvents.push_back(events);
}

void TApplication::UnregisterEvents(TApplicationEvents* events) { std::erase(FEvents, events); }

// --- exceptions ---------------------------------------------------------------------------------

void TApplication::HandleException(TObject* sender) { HandleExceptionPtr(sender, std::current_exception()); }

void TApplication::HandleExceptionPtr(TObject* sender, std::exception_ptr error) {
    if (!error) return;
    // An exception raised while one is being reported is not reported again.
    if (FHandlingException) return;
    FHandlingException = true;
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            bool reported = false;
            if (OnException) {
                OnException(sender, e);
                reported = true;
            } else {
                FDispatchCancelled = false;
                const std::vector<TApplicationEvents*> events = FEvents;
                for (TApplicationEvents* handler : events) {
                    if (FDispatchCancelled) break;
                    if (std::find(FEvents.begin(), FEvents.end(), handler) == FEvents.end()) continue;
                    if (handler->OnException) {
                        handler->OnException(sender, e);
                        reported = true;
                    }
                }
                FDispatchCancelled = false;
            }
            if (!reported) ShowException(e);
        } catch (...) {
            // Not a std::exception: reported by its lack of a message.
            const Exception unknown("Unknown exception");
            if (OnException)
                OnException(sender, unknown);
            else
                ShowException(unknown);
        }
    } catch (...) {
        // A failing handler: nothing more can be done inside a callback.
    }
    FHandlingException = false;
}

void TApplication::ShowException(const std::exception& error) {
    const std::wstring text = Utf8Decode(error.what());
    const std::wstring title = Utf8Decode(FTitle);
    ::MessageBoxW(::GetActiveWindow(), text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}
