// The host dialog: the one form of velhost.exe, described by the form resource THostDialog
// (HostDialog.vfm) and streamed when it is made. It carries the skin engine, three read-only
// fields about the engine and its skin, two fields the user fills in, a log, and a timed task
// that the Start button runs: the progress bar advances once a second up to 100 while the status
// line says how far it is, then the dialog goes idle again.
//
// Behaviours: Enter in any edit or the memo moves the focus to the next tab stop (the key still
// reaches the control); the two editable fields turn clAqua while they have the focus; busy and
// idle states as the Start button and the timer drive them; Cancel closes the dialog.
#pragma once

#include <string>

// The component layer first: <windows.h> renames RegisterClass.
#include "platform/rtl/Component.h"

#include "engine/VELSkinEngine.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

// The application title, also the dialog's caption.
inline constexpr const char* HostTitle = "velskin";

class THostDialog : public TForm {
    VEL_CLASS(THostDialog, TForm)
public:
    explicit THostDialog(TComponent* owner);

    // The components the form resource made (valid once it is loaded).
    TvelSkinEngine* SkinEngine() const { return FSkinEngine; }
    TTimer* TaskTimer() const { return FTaskTimer; }
    TProgressBar* ProgressBar() const { return FProgressBar; }
    TLabel* StatusLabel() const { return FStatusLabel; }
    TBitBtn* StartButton() const { return FStartButton; }
    TBitBtn* CancelButton() const { return FCancelButton; }
    TEdit* VersionEdit() const { return FVersionEdit; }
    TEdit* SkinFileEdit() const { return FSkinFileEdit; }
    TEdit* SkinStateEdit() const { return FSkinStateEdit; }
    TEdit* TaskNameEdit() const { return FTaskNameEdit; }
    TEdit* UserNameEdit() const { return FUserNameEdit; }
    TMemo* LogMemo() const { return FLogMemo; }

    // Gives the engine a skin archive: Password, then SkinFile. Returns the message to show the
    // user, empty when the skin loaded. A failed load leaves the standard look.
    std::string LoadSkin(const std::string& file, const std::string& password);

    // Busy: the progress bar from 0, the status line, the timer on; the editable fields and Start
    // off. Idle: the reverse.
    void EnterBusy();
    void EnterIdle();
    bool Busy() const { return FBusy; }

    // Event handlers, public so that tests can call them with any sender.
    void EditKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void EditEnter(TObject* sender);
    void EditExit(TObject* sender);
    void StartClick(TObject* sender);
    void CancelClick(TObject* sender);
    void TimerTick(TObject* sender);

    // Adds a line to the log.
    void Log(const std::string& line);

protected:
    void Loaded() override;

private:
    template <class T>
    T* Part(const char* name) const;
    void ShowSkinState();
    void ShowProgress();

    TvelSkinEngine* FSkinEngine = nullptr;
    TTimer* FTaskTimer = nullptr;
    TProgressBar* FProgressBar = nullptr;
    TLabel* FStatusLabel = nullptr;
    TBitBtn* FStartButton = nullptr;
    TBitBtn* FCancelButton = nullptr;
    TEdit* FVersionEdit = nullptr;
    TEdit* FSkinFileEdit = nullptr;
    TEdit* FSkinStateEdit = nullptr;
    TEdit* FTaskNameEdit = nullptr;
    TEdit* FUserNameEdit = nullptr;
    TMemo* FLogMemo = nullptr;
    bool FBusy = false;
    std::string FRunningTask;
};

// Makes every class the host's form resource names known to the form loader.
void RegisterHostClasses();
