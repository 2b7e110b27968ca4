// Which controls of a form get a skinner, through the framework skinner table with a skinner of
// the tests' own: the exclusion rules, controls owned by controls, popup menus, and giving the
// controls back.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "tests/windows/FormTestSupport.h"  // first: the colour helpers precede <windows.h>

#include "engine/SkinMessages.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "skinners/SkinControlVCL.h"

using namespace enginetest;
using namespace formtest;

namespace {

// The control class the test skinner is registered for, and classes derived from it whose names
// the rules look at.
class TFormTestBox : public TPanel {
    VEL_CLASS(TFormTestBox, TPanel)
public:
    explicit TFormTestBox(TComponent* owner) : TPanel(owner) {}
};

// Although it derives from the registered class, ClassNamesAndParentsDecide expects this class to
// get no skinner, while TvelSkinInternalUpDown below does get one.
class TvelThirdPartyBox : public TFormTestBox {
    VEL_CLASS(TvelThirdPartyBox, TFormTestBox)
public:
    explicit TvelThirdPartyBox(TComponent* owner) : TFormTestBox(owner) {}
};

class TvelSkinInternalUpDown : public TFormTestBox {
    VEL_CLASS(TvelSkinInternalUpDown, TFormTestBox)
public:
    explicit TvelSkinInternalUpDown(TComponent* owner) : TFormTestBox(owner) {}
};

// ATvelFormOnTheFormMakesItUnskinnable expects a control of this class on a form to leave that
// form's window not skinnable and not skinned.
class TvelForm : public TFormTestBox {
    VEL_CLASS(TvelForm, TFormTestBox)
public:
    explicit TvelForm(TComponent* owner) : TFormTestBox(owner) {}
};

// A control that says it is skinned already.
class TSkinnedElsewhereBox : public TFormTestBox {
    VEL_CLASS(TSkinnedElsewhereBox, TFormTestBox)
public:
    explicit TSkinnedElsewhereBox(TComponent* owner) : TFormTestBox(owner) {}

protected:
    // The query is answered with 1 and not passed on, and ClassNamesAndParentsDecide expects no
    // skinner to be created for such a control.
    void WndProc(TMessage& message) override {
        if (message.Msg == SKM_QUERYSKINNED) {
            message.Result = 1;
            return;
        }
        TFormTestBox::WndProc(message);
    }
};

// What the test skinners were asked to do, by control name.
std::vector<std::string>& Events() {
    // Shared by all the tests in this file; SetUp clears it, so each test sees only its own
    // events.
    static std::vector<std::string> events;
    return events;
}

class TRecordingSkinner : public TvelSkinControlVCL {
    VEL_CLASS(TRecordingSkinner, TvelSkinControlVCL)
public:
    TRecordingSkinner(TControl* control, TvelSkinWindowIntf* window)
        : TvelSkinControlVCL(control, window), FName(control->Name()) {
        Events().push_back("create " + FName);
    }
    ~TRecordingSkinner() override { Events().push_back("free " + FName); }
    void UpdateSkin() override {
        // The base update runs first, so an "update" event means the skin has been applied.
        TvelSkinControlVCL::UpdateSkin();
        Events().push_back("update " + FName);
    }
    void Detach() override {
        // Logged before the base Detach runs, so the event is recorded even if the detach frees
        // other things.
        Events().push_back("detach " + FName);
        TvelSkinControlVCL::Detach();
    }
    // Makes the control take the form's colour; ClassNamesAndParentsDecide checks ParentColor on
    // "plain" for this.
    bool UseParentColor() override { return true; }

private:
    std::string FName;
};

bool Has(const std::string& event) {
    return std::find(Events().begin(), Events().end(), event) != Events().end();
}

class SkinControlTest : public testing::Test {
protected:
    void SetUp() override {
        // With the tables emptied, only TFormTestBox and the classes derived from it get a
        // skinner, and that skinner is the recording one; TearDown empties them again so that no
        // later test sees it.
        ClearSkinnerTables();
        RegisterSkinner<TFormTestBox, TRecordingSkinner>();
        Events().clear();
        Form = MakeForm();
        Form->SetBounds(30, 30, 400, 300);
    }
    void TearDown() override {
        Form.reset();
        ClearSkinnerTables();
    }

    template <class T>
    T* Add(const std::string& name, TComponent* owner = nullptr, TWinControl* parent = nullptr) {
        T* control = New<T>(owner ? owner : Form.get());
        control->SetName(name);
        control->SetParent(parent ? parent : Form.get());
        control->SetBounds(10, 10, 60, 40);
        return control;
    }

    // The default tag 9999 is the tag the tests give to what they want excluded. Tag and skin file
    // are set before activation, the form is attached last, and Window is looked up by the form's
    // handle, so it is null if no window of the VCL class was made.
    TvelSkinEngine* Skin(int disabledTag = 9999) {
        Engine = New<TvelSkinEngine>(Form.get());
        Engine->SetDisabledTag(disabledTag);
        Engine->SetSkinFile(SampleSkin("light"));
        Engine->SetActive(true);
        Engine->AttachForm(Form.get());
        Window = FormWindowOf(*Engine, Form->Handle());
        return Engine;
    }

    SkinWindowClasses Classes;
    TOwned<TForm> Form;
    TvelSkinEngine* Engine = nullptr;
    TvelSkinWindowVCL* Window = nullptr;
};

struct RuleCase {
    const char* Name;
    int DisabledTag;
    int ControlTag;
    bool Expected;
};

class DisabledTagTest : public SkinControlTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(DisabledTagTest, TheTagDecides) {
    const RuleCase& c = GetParam();
    auto* box = Add<TFormTestBox>("box");
    box->SetTag(c.ControlTag);
    Skin(c.DisabledTag);
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Has("create box"), c.Expected);
    EXPECT_EQ(Window->ControlSkinners().size(), c.Expected ? 1u : 0u);
}

// ZeroExcludesNothing shows that a disabled tag of 0 excludes nothing, even a control whose own
// tag is 0.
INSTANTIATE_TEST_SUITE_P(Tags, DisabledTagTest,
                         testing::Values(RuleCase{"TaggedIsLeftAlone", 9999, 9999, false},
                                         RuleCase{"OtherTagIsSkinned", 9999, 5, true},
                                         RuleCase{"ZeroExcludesNothing", 0, 0, true},
                                         RuleCase{"OwnZeroTagWithZeroDisabledTag", 0, 7, true}),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.Name); });

TEST_F(SkinControlTest, ClassNamesAndParentsDecide) {
    Add<TFormTestBox>("plain");
    Add<TvelThirdPartyBox>("third");
    Add<TvelSkinInternalUpDown>("updown");
    Add<TSkinnedElsewhereBox>("elsewhere");
    // Owned by the form but never given a parent; the test expects no skinner for it.
    auto* loose = New<TFormTestBox>(Form.get());
    loose->SetName("loose");  // no parent
    Skin();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Has("create plain"));
    EXPECT_FALSE(Has("create third"));
    EXPECT_TRUE(Has("create updown"));
    EXPECT_FALSE(Has("create elsewhere"));
    EXPECT_FALSE(Has("create loose"));
    EXPECT_TRUE(Window->Skinnable());
    // Every skinner was given the skin right after it was attached, and its control took the
    // form's colour as the skinner asked.
    EXPECT_TRUE(Has("update plain"));
    EXPECT_TRUE(As<TFormTestBox>(Form->FindComponent("plain"))->ParentColor());
}

TEST_F(SkinControlTest, ATvelFormOnTheFormMakesItUnskinnable) {
    FormState before = StateOf(*Form);
    Add<TvelForm>("tvelform");
    // Taken again after the control is added, because StateOf records every control's bounds; the
    // comparison then shows skinning changed nothing on the form.
    before = StateOf(*Form);
    Skin();
    ASSERT_NE(Window, nullptr);
    EXPECT_FALSE(Window->Skinnable());
    EXPECT_FALSE(Window->Skinned());
    EXPECT_EQ(StateOf(*Form), before);
}

TEST_F(SkinControlTest, ControlsOwnedByControlsAndTheirPopupMenusAreSkinned) {
    auto* outer = Add<TFormTestBox>("outer");
    // Owned by outer and placed on it, so it is found only by walking the controls owned by
    // controls.
    Add<TFormTestBox>("inner", outer, outer);
    auto* popup = New<TPopupMenu>(outer);
    auto* item = New<TMenuItem>(popup);
    item->SetCaption("Item");
    popup->Items()->Add(item);
    // Its tag equals the default disabled tag that Skin uses, so it is expected to stay unhooked.
    auto* tagged = New<TPopupMenu>(outer);
    tagged->SetTag(9999);
    auto* formPopup = New<TPopupMenu>(Form.get());
    Skin();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Has("create outer"));
    EXPECT_TRUE(Has("create inner"));
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_FALSE(tagged->OwnerDraw());
    EXPECT_TRUE(formPopup->OwnerDraw());
    // Removing the skin unhooks the menus; applying it hooks them again.
    Engine->SetActive(false);
    EXPECT_FALSE(popup->OwnerDraw());
    EXPECT_FALSE(formPopup->OwnerDraw());
    Engine->SetActive(true);
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_TRUE(formPopup->OwnerDraw());
    // A popup menu freed while skinned is forgotten.
    Free(popup);
    Engine->SetActive(false);
    Engine->SetActive(true);
}

TEST_F(SkinControlTest, AControlFreedWhileSkinnedTakesItsSkinnerAlong) {
    auto* box = Add<TFormTestBox>("box");
    Add<TFormTestBox>("stays");
    Skin();
    ASSERT_EQ(Window->ControlSkinners().size(), 2u);
    Free(box);
    EXPECT_TRUE(Has("detach box"));
    EXPECT_TRUE(Has("free box"));
    ASSERT_EQ(Window->ControlSkinners().size(), 1u);
    // A skin change reaches only the remaining skinner.
    Events().clear();
    Engine->SetSkinFile(SampleSkin("dark"));
    EXPECT_TRUE(Has("update stays"));
    EXPECT_FALSE(Has("update box"));
}

TEST_F(SkinControlTest, TheWindowGoingWhileTheFormStaysGivesTheControlsTheirWindowProcBack) {
    auto* box = Add<TFormTestBox>("box");
    // The type of the callable held in WindowProc identifies the procedure; it changes when the
    // skinner hooks the control and returns when the skinner lets go.
    const std::type_info& own = box->WindowProc.target_type();
    TOwned<TForm> owner = MakeForm();
    // The engine belongs to a separate form, so that removing or freeing Form's window leaves the
    // engine alive to be checked.
    Engine = NewActiveEngine(*owner, SampleSkin("light"));
    Engine->AddWindow(Form->Handle(), false);
    ASSERT_TRUE(Has("create box"));
    EXPECT_NE(box->WindowProc.target_type(), own);
    Engine->RemoveWindow(Form->Handle());
    EXPECT_TRUE(Has("detach box"));
    EXPECT_TRUE(Has("free box"));
    EXPECT_EQ(box->WindowProc.target_type(), own);
    // The control works on its own.
    box->SetCaption("still here");
    EXPECT_EQ(box->Caption(), "still here");
}

TEST_F(SkinControlTest, TheFormGoingFreesTheSkinnersOnce) {
    Add<TFormTestBox>("box");
    TOwned<TForm> owner = MakeForm();
    Engine = NewActiveEngine(*owner, SampleSkin("light"));
    Engine->AddWindow(Form->Handle(), false);
    ASSERT_TRUE(Has("create box"));
    // Frees the skinned form while the engine lives on; the skinner must be freed exactly once and
    // the engine must forget the window.
    Form.reset();
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "free box"), 1);
    EXPECT_TRUE(Engine->Windows().empty());
}

}  // namespace
