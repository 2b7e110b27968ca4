// Application->Run: the main form is the first form CreateForm makes, Run shows it and handles
// messages until the main form closes. A run can end only once per program, so these tests have
// an executable of their own.
#include <vector>

#include "platform/ui/Timer.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

TEST(ApplicationRun, WithoutAMainFormRunReturnsAtOnce) {
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->Run();
    EXPECT_FALSE(Application->Terminated());
}

TEST(ApplicationRun, ClosingTheMainFormEndsRun) {
    Application->Initialize();
    Application->SetTitle("forms run test");
    TTestDialog* main = nullptr;
    Application->CreateForm(main);
    TForm* second = Application->CreateForm<TForm>();
    ASSERT_EQ(Application->MainForm(), main);
    EXPECT_EQ(main->Owner(), Application);

    std::vector<std::string> log;
    main->OnShow = [&](TObject*) { log.push_back("main shown"); };
    main->OnClose = [&](TObject*, TCloseAction& action) {
        log.push_back("main closing");
        EXPECT_EQ(action, caHide);
    };
    second->OnClose = [&](TObject*, TCloseAction&) { log.push_back("second closing"); };
    TOwned<TTimer> timer = MakeOwned<TTimer>();
    timer->SetInterval(20);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) {
        switch (++ticks) {
            case 1:
                // Closing another form does not end the application.
                second->Show();
                second->Close();
                break;
            case 2:
                ::PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
                break;
        }
    });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(log, (std::vector<std::string>{"main shown", "second closing", "main closing"}));
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(ticks, 2);

    // The application frees the forms it owns; MainForm forgets the freed form.
    Application->DestroyComponents();
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Screen->FormCount(), 0);
}

}  // namespace
