/*
 * Provides the shared log and the fixture that the skinner tests build on. The test button, the
 * recording skinners and the raw window procedure all append short tags to one process-wide log,
 * which each test clears before acting and then compares with Tags, Logged or LoggedRightAfter.
 * SkinnerTest creates one shown form and engine on its first SetUp and keeps them until the global
 * environment tears down. Each SetUp reactivates the engine, sets DisabledTag to 9999 and empties
 * the skinner tables. Each TearDown frees the test's controls and child windows but keeps the
 * engine.
 */
#include "tests/skinners/SkinnerTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gfx/win32/GdiCanvas.h"
#include "tests/support/TestSupport.h"

namespace skintest {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

std::string MsgTag(const char* where, UINT msg) {
    char text[32];
    // For example, MsgTag("Before", WM_USER + 5) gives "Before:0x0405". %04X pads to four hex
    // digits, and snprintf cuts anything beyond 31 characters.
    std::snprintf(text, sizeof text, "%s:0x%04X", where, msg);
    return text;
}

std::vector<std::string> Tags(std::initializer_list<const char*> where, UINT msg) {
    std::vector<std::string> tags;
    for (const char* w : where) tags.push_back(MsgTag(w, msg));
    return tags;
}

bool Logged(const std::string& entry) {
    const auto& log = Log();
    return std::find(log.begin(), log.end(), entry) != log.end();
}

bool LoggedRightAfter(const std::string& before, const std::string& entry) {
    const auto& log = Log();
    // The bound i + 1 < size means an empty or one-entry log returns false without indexing past
    // its end.
    for (std::size_t i = 0; i + 1 < log.size(); ++i)
        if (log[i] == before && log[i + 1] == entry) return true;
    return false;
}

void TestButton::WndProc(TMessage& message) {
    // The tag is logged before OnMessage and the inherited procedure run, so "Control" comes ahead
    // of whatever the button itself does.
    Log().push_back(MsgTag("Control", message.Msg));
    if (OnMessage) OnMessage(message);
    TButton::WndProc(message);
}

// --- the recording skinners ---------------------------------------------------------------------

RecordingSkinner::RecordingSkinner(TControl* control, TvelSkinWindowIntf* window)
    : TvelSkinControlVCL(control, window) {}

RecordingSkinner::~RecordingSkinner() { Log().push_back("Freed"); }

bool RecordingSkinner::BeforeMessage(TMessage& message) {
    Log().push_back(MsgTag("Before", message.Msg));
    // The swallow test short-circuits, so the base BeforeMessage is not called for a swallowed
    // message, and false is returned whichever side refuses.
    return Swallow.count(message.Msg) == 0 && TvelSkinControlVCL::BeforeMessage(message);
}

void RecordingSkinner::AfterMessage(TMessage& message) {
    // Logging before calling the base puts "After" ahead of the Paint and hook entries that the
    // base produces, which is the order LoggedRightAfter checks.
    Log().push_back(MsgTag("After", message.Msg));
    TvelSkinControlVCL::AfterMessage(message);
}

// Counts and logs instead of drawing, so the tests can see whether a repaint happened without
// looking at pixels.
void RecordingSkinner::Paint() {
    ++Paints;
    Log().push_back("Paint");
}

void RecordingSkinner::MouseEnter() { Log().push_back("MouseEnter"); }
void RecordingSkinner::MouseLeave() { Log().push_back("MouseLeave"); }
void RecordingSkinner::MouseDown() { Log().push_back("MouseDown"); }
void RecordingSkinner::MouseUp() { Log().push_back("MouseUp"); }
void RecordingSkinner::KeyDown(int key) { Log().push_back("KeyDown:" + std::to_string(key)); }
void RecordingSkinner::KeyUp(int key) { Log().push_back("KeyUp:" + std::to_string(key)); }

void RecordingSkinner::Initialize() {
    // Initialize runs with the message path in place already.
    Log().push_back(MessagePathInstalled() ? "Initialize(installed)" : "Initialize(not installed)");
}

void RecordingSkinner::Detach() {
    Log().push_back("Detach");
    TvelSkinControlVCL::Detach();
}

RecordingWndSkinner::RecordingWndSkinner(HWND handle, TvelSkinWindowIntf* window) : TvelSkinControlWnd(handle, window) {}

RecordingWndSkinner::~RecordingWndSkinner() { Log().push_back("Freed"); }

bool RecordingWndSkinner::BeforeMessage(TMessage& message) {
    Log().push_back(MsgTag("Before", message.Msg));
    return Swallow.count(message.Msg) == 0 && TvelSkinControlWnd::BeforeMessage(message);
}

void RecordingWndSkinner::AfterMessage(TMessage& message) {
    Log().push_back(MsgTag("After", message.Msg));
    TvelSkinControlWnd::AfterMessage(message);
}

void RecordingWndSkinner::Paint() { Log().push_back("Paint"); }

void RecordingWndSkinner::Initialize() {
    // Compares the window's current procedure with the thunk to record whether the thunk was
    // installed before Initialize.
    const bool installed = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(Handle, GWLP_WNDPROC)) == WndProcThunk;
    Log().push_back(installed ? "Initialize(installed)" : "Initialize(not installed)");
}

// --- the shared form ----------------------------------------------------------------------------

namespace {

// One form and engine serve every test: hiding or destroying a shown top-level window costs Wine
// a couple of seconds without a window manager.
TForm* gForm = nullptr;
// The engine is created with gForm as its owner and is skipped when TearDown frees components, so
// it lives exactly as long as the form.
TvelSkinEngine* gEngine = nullptr;

class SharedFormEnvironment : public testing::Environment {
public:
    void TearDown() override {
        // The engine pointer is cleared first, since freeing the form also frees the engine it
        // owns.
        gEngine = nullptr;
        FreeAndNil(gForm);
    }
};

// GoogleTest takes ownership of the environment; registering it during static initialisation makes
// its TearDown run once after all tests.
const testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new SharedFormEnvironment);

std::string SampleSkin(const std::string& name) {
    // The environment variable, when it is set, overrides the directory built in at compile time;
    // the skin file name gets ".vsk" appended.
    const char* dir = std::getenv("VELSKIN_SAMPLE_SKINS");
    return testsupport::NativePath(std::string(dir ? dir : VELSKIN_SAMPLE_SKINS_DIR) + "/" + name + ".vsk");
}

LRESULT CALLBACK RawWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logs every message as "Control" before the default handling, playing the same role for raw
    // windows that TestButton plays for controls.
    Log().push_back(MsgTag("Control", msg));
    return ::DefWindowProcW(window, msg, wParam, lParam);
}

const wchar_t RawClassName[] = L"VelSkinTestRaw";

void RegisterRawClass() {
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    // The class is registered only once; later calls find it through GetClassInfoExW and return
    // early.
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), RawClassName, &known)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RawWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = RawClassName;
    ::RegisterClassExW(&wc);
}

}  // namespace

void SkinnerTest::SetUp() {
    // Only the first test builds and shows the form and engine; every later test reuses them.
    if (!gForm) {
        gForm = New<TForm>(nullptr);
        gForm->SetBounds(40, 40, 420, 320);
        gForm->SetColor(clBtnFace);
        gEngine = New<TvelSkinEngine>(gForm);
        gEngine->SetSkinFile(SampleSkin("light"));
        gForm->Show();
        ::SetForegroundWindow(gForm->Handle());
    }
    // Tests switch skinning off and change DisabledTag, so both are reset on every SetUp before
    // the skin is checked.
    gEngine->SetActive(true);
    gEngine->SetDisabledTag(9999);
    ASSERT_TRUE(gEngine->SkinningActive()) << "the sample skin did not load";
    FOwner.SetEngine(gEngine);
    ClearSkinnerTables();
    ProcessFor(20);
    // The log is cleared last, so messages produced by setup never reach a test's log.
    Log().clear();
}

void SkinnerTest::TearDown() {
    ClearSkinnerTables();
    gEngine->SetActive(true);
    // Free the test's controls (the engine stays).
    for (int i = gForm->ComponentCount() - 1; i >= 0; --i)
        if (gForm->Components(i) != gEngine) Free(gForm->Components(i));
    // The first child is looked up again after each destroy, so this also removes raw and system
    // windows that belong to no component.
    for (HWND child = ::GetWindow(gForm->Handle(), GW_CHILD); child; child = ::GetWindow(gForm->Handle(), GW_CHILD))
        ::DestroyWindow(child);
    ProcessFor(0);
}

TForm* SkinnerTest::form() const { return gForm; }
TvelSkinEngine* SkinnerTest::engine() const { return gEngine; }

TestButton* SkinnerTest::AddButton(int left, int top, int width, int height) {
    auto* button = New<TestButton>(gForm);
    button->SetBounds(left, top, width, height);
    button->SetParent(gForm);
    // Reading Handle once makes the native window exist before any skinner is attached or any
    // message is sent to it.
    button->Handle();
    return button;
}

HWND SkinnerTest::AddRawWindow(int left, int top, int width, int height) {
    RegisterRawClass();
    return ::CreateWindowExW(0, RawClassName, L"raw", WS_CHILD | WS_VISIBLE, left, top, width, height, gForm->Handle(),
                             nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

HWND SkinnerTest::AddSystemWindow(const wchar_t* className, const wchar_t* text, int left, int top, int width,
                                  int height) {
    return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE, left, top, width, height, gForm->Handle(),
                             nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// Copies the pixels currently on screen in the window's client area into a new bitmap of the same
// size.
std::unique_ptr<TBitmap> CaptureClient(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(r.right, r.bottom);
    HDC dc = ::GetDC(window);
    ::BitBlt(CanvasHandle(bitmap->Canvas()), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, dc);
    return bitmap;
}

std::unique_ptr<TBitmap> SolidBitmap(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    // A 24-bit bitmap filled completely with one colour.
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush().SetColor(color);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

}  // namespace skintest
