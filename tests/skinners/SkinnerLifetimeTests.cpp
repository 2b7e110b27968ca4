// Ends of a framework skinner: whatever the order in which the owner restores, the skinner is
// freed and the control dies, no message reaches a freed skinner and the control keeps working.
#include <stdexcept>

#include "engine/SkinMessages.h"
#include "tests/skinners/SkinnerTestSupport.h"

namespace skintest {
namespace {

// The control logs this private message as "Control". The skinner's stages log it as "Before" and
// "After", which shows which parts of the path it passes.
constexpr UINT TestMessage = WM_USER + 7;

// Create propagates an exception thrown from Initialize, as the test below checks.
class FailingSkinner : public TvelSkinControlVCL {
public:
    using TvelSkinControlVCL::TvelSkinControlVCL;
    void Initialize() override { throw std::runtime_error("no auxiliary controls today"); }
};

// Throws after the RecordingSkinner base constructor has already run.
class RaisingConstructorSkinner : public RecordingSkinner {
public:
    RaisingConstructorSkinner(TControl* control, TvelSkinWindowIntf* window) : RecordingSkinner(control, window) {
        throw std::runtime_error("cannot read the skin");
    }
};

class SkinnerLifetimeTest : public SkinnerTest {
protected:
    // Clears the shared log, sends msg synchronously through Perform and returns the entries
    // logged, in order.
    std::vector<std::string> Send(TControl* control, UINT msg) {
        Log().clear();
        control->Perform(msg);
        return Log();
    }
};

TEST_F(SkinnerLifetimeTest, OwnerRestoresThenFrees) {
    TestButton* button = AddButton(10, 10, 90, 28);
    auto* skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
    ASSERT_TRUE(skinner->MessagePathInstalled());
    skinner->RestoreWindowProc();
    EXPECT_FALSE(skinner->MessagePathInstalled());
    // Restored: the control's path no longer passes through the skinner, even before it is freed.
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
    // Detach and then delete is the order every test here uses to free a skinner.
    skinner->Detach();
    delete skinner;
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
    // No skinner answers SKM_QUERYSKINNED on the window, so the result is 0.
    EXPECT_EQ(::SendMessageW(button->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
    // A second restore is harmless.
    auto* again = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
    again->RestoreWindowProc();
    again->RestoreWindowProc();
    delete again;
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
}

TEST_F(SkinnerLifetimeTest, ControlDiesFirstThenTheSkinnerIsFreedWithoutRestore) {
    TestButton* button = AddButton(10, 10, 90, 28);
    auto* skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
    Log().clear();
    // Freeing the control while the skinner is installed sends its last messages through the
    // skinner, as "After" for WM_DESTROY shows.
    Free(button);
    // The control's last messages went through the path.
    EXPECT_TRUE(Logged(MsgTag("After", WM_DESTROY)));
    EXPECT_FALSE(skinner->MessagePathInstalled());
    skinner->RestoreWindowProc();  // nothing to write back into: no effect
    skinner->Detach();
    delete skinner;
    EXPECT_TRUE(Logged("Freed"));
}

TEST_F(SkinnerLifetimeTest, SkinnerFreedWithoutRestoreWhileTheControlLivesOn) {
    TestButton* button = AddButton(10, 10, 90, 28);
    auto* skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
    skinner->Detach();
    delete skinner;
    // The message method left behind passes straight through.
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
    EXPECT_EQ(::SendMessageW(button->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
    Log().clear();
    Free(button);
    // WM_DESTROY reaches the control without "Before", so the leftover method never calls into the
    // freed skinner.
    EXPECT_TRUE(Logged(MsgTag("Control", WM_DESTROY)));
    EXPECT_FALSE(Logged(MsgTag("Before", WM_DESTROY)));
}

TEST_F(SkinnerLifetimeTest, APathReplacedAfterOursIsNotCut) {
    TestButton* button = AddButton(10, 10, 90, 28);
    auto* skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
    // ours is the skinner's installed method. The new method logs "Outer" and then chains to it,
    // as another hook put on top would.
    TWndMethod ours = button->WindowProc;
    button->WindowProc = [ours](TMessage& m) {
        Log().push_back(MsgTag("Outer", m.Msg));
        ours(m);
    };
    // Once WindowProc is no longer the skinner's own method, the path counts as not installed.
    EXPECT_FALSE(skinner->MessagePathInstalled());
    // Restoring must not overwrite the outer method, so the skinner stays in the chain, as the
    // next check shows.
    skinner->RestoreWindowProc();
    EXPECT_EQ(Send(button, TestMessage), (std::vector<std::string>{MsgTag("Outer", TestMessage),
                                                                  MsgTag("Before", TestMessage),
                                                                  MsgTag("Control", TestMessage),
                                                                  MsgTag("After", TestMessage)}));
    skinner->Detach();
    delete skinner;
    // After the free, the outer method still chains to the leftover method, which passes straight
    // to the control.
    EXPECT_EQ(Send(button, TestMessage),
              (std::vector<std::string>{MsgTag("Outer", TestMessage), MsgTag("Control", TestMessage)}));
}

TEST_F(SkinnerLifetimeTest, SkinnerFreedByTheControlsOwnProcessingIsNotCalledAgain) {
    TestButton* button = AddButton(10, 10, 90, 28);
    RecordingSkinner* skinner = TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner());
    // OnMessage runs during the control's own step. Freeing the skinner there means "After" must
    // not be logged, and nulling it prevents a second delete.
    button->OnMessage = [&skinner](TMessage& m) {
        if (m.Msg == TestMessage && skinner) {
            skinner->Detach();
            delete skinner;
            skinner = nullptr;
        }
    };
    EXPECT_EQ(Send(button, TestMessage),
              (std::vector<std::string>{MsgTag("Before", TestMessage), MsgTag("Control", TestMessage), "Detach",
                                        "Freed"}));
    // The next message passes only through the control.
    EXPECT_EQ(Send(button, TestMessage + 1), std::vector<std::string>{MsgTag("Control", TestMessage + 1)});
}

TEST_F(SkinnerLifetimeTest, InitializeRaisingLeavesTheControlAsItWas) {
    TestButton* button = AddButton(10, 10, 90, 28);
    // Creating the skinner directly and creating it through the registry must both propagate the
    // exception and leave the path untouched.
    EXPECT_THROW(TvelSkinControlVCL::Create<FailingSkinner>(button, &owner()), std::runtime_error);
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
    RegisterSkinner<TButton, FailingSkinner>();
    EXPECT_THROW(CreateControlSkinner(button, &owner()), std::runtime_error);
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
    // A derived constructor that raises leaves a method that only passes messages on.
    EXPECT_THROW(TvelSkinControlVCL::Create<RaisingConstructorSkinner>(button, &owner()), std::runtime_error);
    EXPECT_EQ(Send(button, TestMessage), std::vector<std::string>{MsgTag("Control", TestMessage)});
    // No skinner stays registered on the window after the constructor raised.
    EXPECT_EQ(::SendMessageW(button->Handle(), SKM_QUERYSKINNED, 0, 0), 0);
}

TEST_F(SkinnerLifetimeTest, AControlWithoutWindowProcOrNoControlIsRefused) {
    // A null control is refused with the framework's Exception type, not std::runtime_error.
    EXPECT_THROW(TvelSkinControlVCL::Create<RecordingSkinner>(nullptr, &owner()), Exception);
    TestButton* button = AddButton(10, 10, 90, 28);
    TWndMethod saved = button->WindowProc;
    button->WindowProc = nullptr;
    EXPECT_THROW(TvelSkinControlVCL::Create<RecordingSkinner>(button, &owner()), Exception);
    // The saved method is put back so the button keeps working for the rest of the fixture.
    button->WindowProc = saved;
}

}  // namespace
}  // namespace skintest
