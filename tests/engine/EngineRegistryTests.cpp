// The registry of skinned windows, driven through the window factory with windows that record
// what the engine asks of them: attaching the owner form, adding and removing windows, skinning
// all forms or only the owner, and re-applying a skin.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/Loader.h"
#include "platform/rtl/SysUtils.h"
#include "tests/engine/EngineTestSupport.h"  // first: the colour helpers precede <windows.h>

#include "engine/SkinMessages.h"

using namespace enginetest;

namespace {

// A form of a class that is never skinned by SkinScreenForms.
class TfrmMSNPopForm : public TForm {
    VEL_CLASS(TfrmMSNPopForm, TForm)
public:
    explicit TfrmMSNPopForm(TComponent* owner) : TForm(owner) {}
};

// A form that says it is skinned already.
class TAlreadySkinnedForm : public TForm {
    VEL_CLASS(TAlreadySkinnedForm, TForm)
public:
    explicit TAlreadySkinnedForm(TComponent* owner) : TForm(owner) {}

protected:
    // SKM_QUERYSKINNED is answered with 1 and not passed on; every other message goes to TForm.
    void WndProc(TMessage& message) override {
        if (message.Msg == SKM_QUERYSKINNED) {
            message.Result = 1;
            return;
        }
        TForm::WndProc(message);
    }
};

// Handles in the order of the engine's list, so comparisons with a vector also check that order.
std::vector<HWND> Handles(const TvelSkinEngine& engine) {
    std::vector<HWND> handles;
    for (TvelSkinWindowIntf* w : engine.Windows()) handles.push_back(w->Handle());
    return handles;
}

TEST(EngineRegistry, WithoutWindowClassesNothingIsRegistered) {
    // No RecordingWindows here, so no factory is installed and none of the three calls below can
    // create a window.
    ASSERT_EQ(SkinWindowFactory(), nullptr);
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->AddWindow(form->Handle(), false);
    engine->AttachForm(form.get());
    engine->SkinScreenForms();
    EXPECT_TRUE(engine->Windows().empty());
}

TEST(EngineRegistry, AWindowIsRegisteredOnce) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->AddWindow(form->Handle(), false);
    // Adding the same handle again, even with the dialog flag, does not create a second window:
    // the two adds leave one creation, without the dialog flag, and one refresh.
    engine->AddWindow(form->Handle(), true);
    EXPECT_EQ(Handles(*engine), std::vector<HWND>{form->Handle()});
    EXPECT_EQ(CallsOf(form->Handle()), (std::vector<std::string>{"Create(form)", "RefreshSkin"}));
}

TEST(EngineRegistry, TheKindOfWindowFollowsTheHandle) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    // A plain popup STATIC window that belongs to no form.
    HWND raw = CreateWindowExW(0, L"STATIC", L"raw", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    engine->AddWindow(raw, true);
    engine->AddWindowHandle(form->Handle());
    ASSERT_EQ(engine->Windows().size(), 2u);
    // The list keeps the order of adding: the raw window first, the form's second.
    auto* rawWindow = static_cast<RecordingSkinWindow*>(engine->Windows()[0]);
    auto* formWindow = static_cast<RecordingSkinWindow*>(engine->Windows()[1]);
    // The raw handle gets no form and keeps the dialog flag it was added with; AddWindowHandle
    // finds the form behind its handle and adds it without the flag.
    EXPECT_EQ(rawWindow->Form, nullptr);
    EXPECT_TRUE(rawWindow->SkinnedAsDialog);
    EXPECT_EQ(formWindow->Form, form.get());
    EXPECT_FALSE(formWindow->SkinnedAsDialog);
    // Removed from the engine before the window itself is destroyed.
    engine->RemoveWindow(raw);
    DestroyWindow(raw);
}

TEST(EngineRegistry, LoadingTheFormAttachesIt) {
    RecordingWindows recording;
    // The engine is read from form text; loading it attaches the owner form, which the check below
    // finds as the only registered window.
    TOwned<TForm> form(As<TForm>(ReadComponent("object Owner: TForm\n"
                                               "  object Engine: TvelSkinEngine\n"
                                               "    AutoSkinWndClassNames.Strings = ('TMyToolWindow' 'tform')\n"
                                               "  end\n"
                                               "end\n",
                                               nullptr, "owner.vfm")));
    auto* engine = As<TvelSkinEngine>(form->FindComponent("Engine"));
    EXPECT_EQ(Handles(*engine), std::vector<HWND>{form->Handle()});
    // Its class names are registered; "tform" adds nothing new.
    EXPECT_GE(AutoSkinClasses().IndexOf("TMyToolWindow"), 0);
    // SameText ignores case, so exactly one match shows that "tform" did not add a second entry
    // for the TForm class.
    int forms = 0;
    for (int i = 0; i < AutoSkinClasses().Count(); ++i) forms += SameText(AutoSkinClasses().Strings(i), "TForm");
    EXPECT_EQ(forms, 1);
}

TEST(EngineRegistry, RemovingAWindowFreesItWhileRemovingWindowIsSet) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    TOwned<TForm> other = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->AddWindow(form->Handle(), false);
    engine->AddWindow(other->Handle(), false);
    engine->RemoveWindow(other->Handle());
    // The handle is no longer registered, so this call must be a no-op.
    engine->RemoveWindow(other->Handle());  // unknown now: nothing happens
    // The recording window stored RemovingWindow at the moment it was freed; it was set then and
    // is clear again afterwards.
    EXPECT_TRUE(FreedWhileRemoving(other->Handle()));
    EXPECT_FALSE(engine->RemovingWindow());
    EXPECT_EQ(Handles(*engine), std::vector<HWND>{form->Handle()});
}

TEST(EngineRegistry, SkinAllFormsAddsTheEligibleFormsAndTakesThemAwayAgain) {
    RecordingWindows recording;
    TOwned<TForm> owner = MakeForm();
    TOwned<TForm> plain = MakeForm();
    TOwned<TForm> excluded = MakeForm();
    TOwned<TfrmMSNPopForm> popup = MakeOwned<TfrmMSNPopForm>();
    TOwned<TAlreadySkinnedForm> skinned = MakeOwned<TAlreadySkinnedForm>();
    auto* engine = New<TvelSkinEngine>(owner.get());
    // Tagged with the engine's disabled tag, so it is left out of the pass.
    excluded->SetTag(engine->DisabledTag());
    engine->AddWindow(owner->Handle(), false);

    // Switched off first so that the following call is a change from false to true.
    engine->SetSkinAllForms(false);
    engine->SetSkinAllForms(true);
    std::vector<HWND> handles = Handles(*engine);
    // Only the owner and the plain form are registered; the excluded form, the popup form class
    // and the form that answers that it is skinned already are passed over. The order is not
    // checked, hence the searches.
    EXPECT_EQ(handles.size(), 2u);
    EXPECT_NE(std::find(handles.begin(), handles.end(), owner->Handle()), handles.end());
    EXPECT_NE(std::find(handles.begin(), handles.end(), plain->Handle()), handles.end());
    // The flag is set only during the pass over the forms.
    EXPECT_FALSE(engine->SkinningScreenForms());

    engine->SetSkinAllForms(false);
    // Switching off removes the added forms and keeps the owner.
    EXPECT_EQ(Handles(*engine), std::vector<HWND>{owner->Handle()});
}

TEST(EngineRegistry, ANewSkinSwitchesEveryWindowOffAndOnBetweenTheEvents) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    TOwned<TForm> other = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->SetActive(true);
    engine->AddWindow(form->Handle(), false);
    engine->AddWindow(other->Handle(), false);
    // Marks carry a null handle, so CallsOf() puts them among the window calls in the order they
    // happened.
    engine->OnSkinChanging = [](TObject*) { RecordMark("changing"); };
    engine->OnSkinChanged = [](TObject*) { RecordMark("changed"); };
    // Drops the creations and switches recorded while setting up.
    RecordedCalls().clear();

    engine->SetSkinFile(SampleSkin("light"));
    // Expected: "changing", then for each of the two windows off, on and refresh, then "changed" —
    // eight entries in all.
    const std::vector<std::string> each = {"SetSkinned(0)", "SetSkinned(1)", "RefreshSkin"};
    std::vector<std::string> expected = {"changing"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), each.begin(), each.end());
    expected.push_back("changed");
    EXPECT_EQ(CallsOf(), expected);

    // Inactive, the windows only refresh.
    engine->SetActive(false);
    RecordedCalls().clear();
    engine->SetSkinFile(SampleSkin("dark"));
    // Inactive: one refresh per window between the two events, no switching.
    EXPECT_EQ(CallsOf(), (std::vector<std::string>{"changing", "RefreshSkin", "RefreshSkin", "changed"}));
}

TEST(EngineRegistry, ActiveSwitchesEveryWindow) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->AddWindow(form->Handle(), false);
    RecordedCalls().clear();
    engine->SetActive(true);
    engine->SetActive(false);
    // One window, switched on and then off, one call each.
    EXPECT_EQ(CallsOf(), (std::vector<std::string>{"SetSkinned(1)", "SetSkinned(0)"}));
}

TEST(EngineRegistry, TheEngineFreesTheWindowsStillRegistered) {
    RecordingWindows recording;
    TOwned<TForm> form = MakeForm();
    TOwned<TForm> other = MakeForm();
    auto* engine = New<TvelSkinEngine>(form.get());
    engine->AddWindow(form->Handle(), false);
    engine->AddWindow(other->Handle(), false);
    RecordedCalls().clear();
    Free(engine);
    // Freeing the engine frees the two windows still registered, one "Free" each.
    EXPECT_EQ(CallsOf(), (std::vector<std::string>{"Free", "Free"}));
}

}  // namespace
