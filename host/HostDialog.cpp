/*
 * Binds the components the form resource streamed by their names, wires their event handlers, and
 * implements skin loading, the log and the timed task. Loaded must run before any other method,
 * since all of them dereference the pointers it fills in. StartClick logs and goes busy; each
 * timer tick then advances the bar and refreshes the status until the position reaches Max, and
 * the dialog goes idle. ShowSkinState refreshes the three read-only fields after loading and on
 * every OnSkinChanged.
 */
#include "host/HostDialog.h"

#include "platform/rtl/Exception.h"
#include "windows/VELSkinWindows.h"

THostDialog::THostDialog(TComponent* owner) : TForm(owner) {}

template <class T>
T* THostDialog::Part(const char* name) const {
    // A missing component and one of another class both fail Is<T>. Either raises a message such
    // as "The host dialog has no TTimer TaskTimer".
    TComponent* part = FindComponent(name);
    if (Is<T>(part)) return static_cast<T*>(part);
    throw Exception(std::string("The host dialog has no ") + T::StaticClass()->Name + " " + name);
}

void THostDialog::Loaded() {
    inherited::Loaded();
    FSkinEngine = Part<TvelSkinEngine>("SkinEngine");
    FTaskTimer = Part<TTimer>("TaskTimer");
    FProgressBar = Part<TProgressBar>("ProgressBar");
    FStatusLabel = Part<TLabel>("LabelStatus");
    FStartButton = Part<TBitBtn>("StartButton");
    FCancelButton = Part<TBitBtn>("CancelButton");
    FVersionEdit = Part<TEdit>("EditVersion");
    FSkinFileEdit = Part<TEdit>("EditSkinFile");
    FSkinStateEdit = Part<TEdit>("EditSkinState");
    FTaskNameEdit = Part<TEdit>("EditTaskName");
    FUserNameEdit = Part<TEdit>("EditUserName");
    FLogMemo = Part<TMemo>("MemoLog");

    // One handler is shared by the five edits and the memo.
    const auto keyDown = [this](TObject* sender, WORD& key, TShiftState shift) { EditKeyDown(sender, key, shift); };
    for (TWinControl* control : std::initializer_list<TWinControl*>{
             FVersionEdit, FSkinFileEdit, FSkinStateEdit, FTaskNameEdit, FUserNameEdit, FLogMemo})
        control->OnKeyDown = keyDown;
    // Only the two editable fields change colour on focus.
    for (TEdit* edit : {FTaskNameEdit, FUserNameEdit}) {
        edit->OnEnter = [this](TObject* sender) { EditEnter(sender); };
        edit->OnExit = [this](TObject* sender) { EditExit(sender); };
    }
    FStartButton->OnClick = [this](TObject* sender) { StartClick(sender); };
    FCancelButton->OnClick = [this](TObject* sender) { CancelClick(sender); };
    FTaskTimer->SetOnTimer([this](TObject* sender) { TimerTick(sender); });
    // The fields follow every skin change the engine reports, not only those made through
    // LoadSkin.
    FSkinEngine->OnSkinChanged = [this](TObject*) { ShowSkinState(); };
    // Fills the fields once for the skin streamed with the form, or for no skin.
    ShowSkinState();
}

std::string THostDialog::LoadSkin(const std::string& file, const std::string& password) {
    std::string problem;
    try {
        // The password goes first because SetSkinFile loads the archive at once. An exception from
        // either call becomes the returned message.
        FSkinEngine->SetPassword(password);
        FSkinEngine->SetSkinFile(file);
        // The engine ignores a name it finds nowhere; the user asked for it, so say so.
        if (!FSkinEngine->Ready()) problem = "Skin file not found: " + file;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // Refreshed even on failure, since a failed load empties SkinFile.
    ShowSkinState();
    // For example "Skin not loaded (blue.vsk): Skin file not found: blue.vsk".
    Log(problem.empty() ? "Skin loaded: " + FSkinEngine->SkinFile() : "Skin not loaded (" + file + "): " + problem);
    return problem;
}

void THostDialog::ShowSkinState() {
    FVersionEdit->SetText(FSkinEngine->Version());
    // An empty SkinFile shows as "(none)".
    FSkinFileEdit->SetText(FSkinEngine->SkinFile().empty() ? "(none)" : FSkinEngine->SkinFile());
    FSkinStateEdit->SetText(FSkinEngine->Ready() ? "Ready: a skin is loaded" : "No skin: the standard look");
}

void THostDialog::Log(const std::string& line) { FLogMemo->Lines()->Add(line); }

// --- behaviours ---------------------------------------------------------------------------------

void THostDialog::EditKeyDown(TObject* sender, WORD& key, TShiftState) {
    // Enter moves on like Tab, through every tab stop of the dialog; the key is left to the control.
    if (key != VK_RETURN) return;
    // A sender that is not a TWinControl, as tests may pass, falls back to the active control.
    auto* current = Is<TWinControl>(sender) ? static_cast<TWinControl*>(sender) : ActiveControl();
    SelectNext(current, true, true);
}

void THostDialog::EditEnter(TObject* sender) {
    // Any sender other than a TEdit is ignored, here and in EditExit.
    if (Is<TEdit>(sender)) static_cast<TEdit*>(sender)->SetColor(clAqua);
}

void THostDialog::EditExit(TObject* sender) {
    if (Is<TEdit>(sender)) static_cast<TEdit*>(sender)->SetColor(clWindow);
}

void THostDialog::EnterBusy() {
    FBusy = true;
    // The bar is reset before it becomes visible, so a new run never shows the previous end
    // position.
    FProgressBar->SetPosition(0);
    FProgressBar->SetVisible(true);
    FStatusLabel->SetVisible(true);
    FTaskTimer->SetEnabled(true);
    FTaskNameEdit->SetEnabled(false);
    FUserNameEdit->SetEnabled(false);
    FStartButton->SetEnabled(false);
}

void THostDialog::EnterIdle() {
    FBusy = false;
    FProgressBar->SetVisible(false);
    FStatusLabel->SetVisible(false);
    FTaskTimer->SetEnabled(false);
    FTaskNameEdit->SetEnabled(true);
    FUserNameEdit->SetEnabled(true);
    FStartButton->SetEnabled(true);
}

void THostDialog::StartClick(TObject*) {
    // Start is disabled while busy, but the handler can still be called directly, so it checks for
    // itself.
    if (FBusy) return;
    // An empty task name becomes "the task"; "Backup" becomes "\"Backup\"", which is used in every
    // later log and status line.
    FRunningTask = FTaskNameEdit->Text().empty() ? "the task" : "\"" + FTaskNameEdit->Text() + "\"";
    const std::string user = FUserNameEdit->Text();
    Log("Started " + FRunningTask + (user.empty() ? "" : " for " + user) + ".");
    EnterBusy();
    ShowProgress();
}

void THostDialog::CancelClick(TObject*) { Close(); }

void THostDialog::TimerTick(TObject*) {
    // The bar keeps the position inside its range.
    FProgressBar->SetPosition(FProgressBar->Position() + 1);
    // The position also moves while idle, but only a busy dialog updates the status or finishes.
    if (!FBusy) return;
    ShowProgress();
    // With Max 100, EnterBusy's reset to 0 means the hundredth tick reaches 100 and ends the task.
    if (FProgressBar->Position() >= FProgressBar->Max()) {
        EnterIdle();
        Log("Finished " + FRunningTask + ".");
    }
}

void THostDialog::ShowProgress() {
    // For example "Running the task: 3 of 100 steps".
    FStatusLabel->SetCaption("Running " + FRunningTask + ": " + std::to_string(FProgressBar->Position()) + " of " +
                             std::to_string(FProgressBar->Max()) + " steps");
}

// Must run before the dialog is streamed: the form resource names classes from each of these
// groups.
void RegisterHostClasses() {
    RegisterStdCtrlsClasses();
    RegisterSkinEngineClasses();
    // The engine skins the dialog, and every form after it, through these classes.
    RegisterSkinWindowClasses();
    // The timer class and the dialog class itself, both of which the form resource names.
    RegisterClasses<TTimer, THostDialog>();
}
