/*
 * Shared helpers for the engine tests: a global test environment that prepares the application
 * once, paths to the sample skins, skins built on the fly, and a window factory whose windows
 * record what the engine asks of them. Each RecordingSkinWindow appends its calls to one shared
 * list, and RecordMark appends marks with a null handle, so windows and events interleave in the
 * order they happened. RecordingWindows installs the recording factory and empties that list when
 * constructed, and puts the previous factory back when destroyed. It must therefore exist before
 * the engine adds windows. CallsOf and FreedWhileRemoving read the shared records back.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/os/Os.h"
#include "tests/ui/support/AppProcessing.h"

namespace enginetest {

namespace {

// Registers the classes form files name, and turns exceptions that reach a Win32 callback into
// test failures instead of message boxes nobody would close.
class EngineTestEnvironment : public testing::Environment {
public:
    // Runs once before the first test; registering the classes lets form text such as that in the
    // registry tests be read back into objects.
    void SetUp() override {
        Application->Initialize();
        RegisterClasses<TForm>();
        RegisterSkinEngineClasses();
        uitest::FailOnCallbackExceptions();
    }
};

// The object is handed to gtest, which owns it; the pointer is kept only so the registration runs
// during static initialisation.
[[maybe_unused]] testing::Environment* const Environment =
    testing::AddGlobalTestEnvironment(new EngineTestEnvironment);

// Calls is shared by every recording window and the marks; FreedRemoving keeps, per handle,
// whether the engine's RemovingWindow was set when that window was freed.
std::vector<WindowCall> Calls;
std::map<HWND, bool> FreedRemoving;

// Has the factory's signature and passes its arguments straight to the recording window.
TvelSkinWindowIntf* RecordingFactory(TvelSkinEngine& engine, HWND handle, bool skinnedAsDialog, TCustomForm* form) {
    return new RecordingSkinWindow(engine, handle, skinnedAsDialog, form);
}

}  // namespace

// The environment variable, when set, overrides the folder built into the tests; e.g. "light"
// becomes light.vsk in that folder, with native separators.
std::string SampleSkin(const std::string& name) {
    const char* dir = std::getenv("VELSKIN_SAMPLE_SKINS");
    return testsupport::NativePath(std::string(dir ? dir : VELSKIN_SAMPLE_SKINS_DIR) + "/" + name + ".vsk");
}

BuiltSkin::BuiltSkin(const std::vector<testsupport::ContainerEntry>& entries, const std::string& password)
    : FFile(".vsk") {
    // One archive member under SkinDataMemberName, holding the container built from the entries
    // and locked with the given password.
    testsupport::WriteFileBytes(FFile.Path(), testsupport::BuildSkinArchive({{SkinDataMemberName,
                                                                              testsupport::BuildContainer(entries),
                                                                              password, false, {}}}));
}

testsupport::ContainerEntry SolidBitmap(const std::string& name, int width, int height, std::uint32_t colour) {
    // The builder takes a plain function: the colour travels in a static of this translation unit.
    static std::uint32_t current;
    current = colour;
    // The builder wants a plain function, so the lambda captures nothing and converts to a
    // function pointer; it reads current whenever it is called.
    return testsupport::BitmapEntry(name, width, height, [](int, int) { return current; });
}

std::vector<testsupport::ContainerEntry> FrameSkinEntries(const FrameSizes& s) {
    // The transparent colour is fixed at 0xFF00FF and the second title bar picture at 8 pixels
    // wide; the other sizes and the form colour come from s.
    std::vector<testsupport::ContainerEntry> entries = {
        testsupport::IntegerEntry("SKIN2_TRANSCOLOR", 0xFF00FF),
        testsupport::IntegerEntry("SKIN2_FORMCOLOR", static_cast<std::int32_t>(s.FormColour)),
        SolidBitmap("SKIN2_TITLEBAR1", s.TitleBar1Width, s.TitleHeight, 0x804020),
        SolidBitmap("SKIN2_TITLEBAR2", 8, s.TitleHeight, 0x804030),
        SolidBitmap("SKIN2_TITLEBAR3", s.TitleBar3Width, s.TitleHeight, 0x804040),
        SolidBitmap("SKIN2_TITLEBUTTONS", s.TitleButtonsWidth, 14, 0x20C020),
        SolidBitmap("SKIN2_FORMLEFTBORDER", s.LeftBorderWidth, 10, 0x303030),
        SolidBitmap("SKIN2_FORMRIGHTBORDER", s.RightBorderWidth, 10, 0x303031),
        SolidBitmap("SKIN2_FORMBOTTOMBORDER1", 10, s.BottomBorderHeight, 0x303032),
    };
    // The five-section flag is added only when asked for; otherwise the entry is absent.
    if (s.FiveSections) entries.push_back(testsupport::FlagEntry("SKIN2_TITLEFIVESECT", 1));
    return entries;
}

TOwned<TForm> MakeForm() { return MakeOwned<TForm>(); }

int CountTemporarySkinFiles() {
    // Adds to the GUID-named temporary files those ending in ".vsk" whose name starts with '{' or
    // with the other prefix tested here.
    int count = testsupport::CountGuidNamedTempFiles();
    std::error_code ec;
    // The error_code overload throws nothing: if the folder cannot be read, the loop simply does
    // not run.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(os::TempDirectory()), ec)) {
        std::string name = entry.path().filename().string();
        // The length check keeps substr in range and front() defined.
        bool engineFile = name.size() > 4 && name.substr(name.size() - 4) == ".vsk" &&
                          (name.front() == '{' || name.rfind("VELSKNT", 0) == 0);
        if (engineFile) ++count;
    }
    return count;
}

// --- recorded windows ----------------------------------------------------------------------------

RecordingSkinWindow::RecordingSkinWindow(TvelSkinEngine& engine, HWND handle, bool skinnedAsDialog, TCustomForm* form)
    : SkinnedAsDialog(skinnedAsDialog), Form(form), Skinned(engine.SkinningActive()), FEngine(engine), FHandle(handle) {
    // Records e.g. "Create(form)" or "Create(raw,dialog)".
    Record(std::string("Create(") + (form ? "form" : "raw") + (skinnedAsDialog ? ",dialog" : "") + ")");
}

void RecordingSkinWindow::SetSkinned(bool value) {
    Skinned = value;
    Record(value ? "SetSkinned(1)" : "SetSkinned(0)");
}

void RecordingSkinWindow::RefreshSkin() { Record("RefreshSkin"); }

void RecordingSkinWindow::FreeSkinWindow() {
    // The record and RemovingWindow are taken first; the window then leaves the engine's list and
    // deletes itself, so no member may be touched after delete.
    Record("Free");
    FreedRemoving[FHandle] = FEngine.RemovingWindow();
    // As a skinned window does: switched off, out of the engine's list, gone.
    FEngine.UnregisterWindow(this);
    delete this;
}

void RecordingSkinWindow::Record(const std::string& call) { Calls.push_back({FHandle, call}); }

std::vector<WindowCall>& RecordedCalls() { return Calls; }

void RecordMark(const std::string& mark) { Calls.push_back({nullptr, mark}); }

// A null handle returns every record; otherwise that window's records together with the marks.
std::vector<std::string> CallsOf(HWND handle) {
    std::vector<std::string> result;
    for (const WindowCall& c : Calls)
        if (!handle || c.Handle == handle || c.Handle == nullptr) result.push_back(c.Call);
    return result;
}

// A handle never freed counts as false.
bool FreedWhileRemoving(HWND handle) {
    auto it = FreedRemoving.find(handle);
    return it != FreedRemoving.end() && it->second;
}

// SetSkinWindowFactory returns the factory it replaces, which is kept for the destructor; the
// shared records are emptied so each test starts with none.
RecordingWindows::RecordingWindows() : FPrevious(SetSkinWindowFactory(RecordingFactory)) {
    Calls.clear();
    FreedRemoving.clear();
}

RecordingWindows::~RecordingWindows() { SetSkinWindowFactory(FPrevious); }

}  // namespace enginetest
