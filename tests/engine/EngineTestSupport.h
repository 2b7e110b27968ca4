// Shared pieces of the engine tests: the sample skins, skins built for one test, forms, and a
// skinned window that records what the engine asks of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TestSupport.h"

namespace enginetest {

// A sample skin of the tree ("light", "dark", "locked"), as this program opens it.
std::string SampleSkin(const std::string& name);
inline const std::string LockedPassword = VELSKIN_LOCKED_SKIN_PASSWORD;

// A skin archive built from container entries (deflated by zlib) in a scratch file.
class BuiltSkin {
public:
    explicit BuiltSkin(const std::vector<testsupport::ContainerEntry>& entries, const std::string& password = "");
    const std::string& Path() const { return FFile.Path(); }

private:
    testsupport::ScratchFile FFile;
};

// A 24-bit bitmap entry of one colour.
testsupport::ContainerEntry SolidBitmap(const std::string& name, int width, int height, std::uint32_t colour);

// The entries of a skin with a title bar and borders of the given sizes.
struct FrameSizes {
    int TitleBar1Width = 40;
    int TitleHeight = 20;
    int TitleBar3Width = 30;
    int TitleButtonsWidth = 120;
    bool FiveSections = false;
    int LeftBorderWidth = 4;
    int RightBorderWidth = 5;
    int BottomBorderHeight = 6;
    std::uint32_t FormColour = 0x00C0C0C0;
};
std::vector<testsupport::ContainerEntry> FrameSkinEntries(const FrameSizes& sizes);

// A top-level form without an owner (not shown).
TOwned<TForm> MakeForm();

// Temporary skin files the engine writes ("{GUID}.vsk", "VELSKNT.vsk" and their numbered forms)
// and the reader's extraction files, as a count, to prove none is left behind.
int CountTemporarySkinFiles();

// --- a skinned window that records the engine's calls -----------------------------------------

// One call the engine made on a recorded window: "SetSkinned(1)", "RefreshSkin", ...
struct WindowCall {
    HWND Handle;
    std::string Call;
};

class RecordingSkinWindow : public TvelSkinWindowIntf {
public:
    RecordingSkinWindow(TvelSkinEngine& engine, HWND handle, bool skinnedAsDialog, TCustomForm* form);

    HWND Handle() const override { return FHandle; }
    TvelSkinEngine* Engine() const override { return &FEngine; }
    void SetSkinned(bool value) override;
    void RefreshSkin() override;
    void MinimizeOrRestore() override { Record("MinimizeOrRestore"); }
    void MaximizeOrRestore() override { Record("MaximizeOrRestore"); }
    void CloseWindow() override { Record("CloseWindow"); }
    bool MinimizeDrawn() const override { return MinimizeWasDrawn; }
    bool MaximizeDrawn() const override { return MaximizeWasDrawn; }
    bool CloseDrawn() const override { return CloseWasDrawn; }
    void FreeSkinWindow() override;

    bool SkinnedAsDialog;
    TCustomForm* Form;
    bool Skinned;
    // What the window answers about its caption buttons.
    bool MinimizeWasDrawn = true;
    bool MaximizeWasDrawn = true;
    bool CloseWasDrawn = true;

private:
    void Record(const std::string& call);
    TvelSkinEngine& FEngine;
    HWND FHandle;
};

// Every call made on recorded windows, in order, and what happened around them.
std::vector<WindowCall>& RecordedCalls();
// Appends a mark of the test's own (an event handler ran) to the recorded calls.
void RecordMark(const std::string& mark);
// The calls as "Call" strings, for windows of one handle (or all with null).
std::vector<std::string> CallsOf(HWND handle = nullptr);
// Whether RemovingWindow was true while the window of this handle was freed.
bool FreedWhileRemoving(HWND handle);

// Installs the recording factory for its lifetime and clears the record.
class RecordingWindows {
public:
    RecordingWindows();
    ~RecordingWindows();
    RecordingWindows(const RecordingWindows&) = delete;
    RecordingWindows& operator=(const RecordingWindows&) = delete;

private:
    TSkinWindowFactory FPrevious;
};

}  // namespace enginetest
