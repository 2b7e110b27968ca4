// The close protocol, Release and modal forms.
#include <vector>

#include "platform/ui/Timer.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

// Watches a component and tells whether it has been freed.
class TFreeWatcher : public TComponent {
    VEL_CLASS(TFreeWatcher, TComponent)
public:
    explicit TFreeWatcher(TComponent* owner) : TComponent(owner) {}
    // FreeNotification makes c send this watcher opRemove when it is freed. That is how Freed()
    // stays correct even when a form frees itself through caFree.
    void Watch(TComponent* c) {
        FWatched = c;
        FreeNotification(c);
    }
    bool Freed() const { return FFreed; }
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        // Only removal of the watched component counts; any other removal is ignored.
        if (op == opRemove && c == FWatched) FFreed = true;
    }

private:
    TComponent* FWatched = nullptr;
    bool FFreed = false;
};

TEST(FormClose, CloseActionsDecideWhatHappensToTheForm) {
    struct TCase {
        const char* Name;
        bool Allow;
        TCloseAction Action;
        bool Visible;
        bool Iconic;
        bool Freed;
    };
    // When the query refuses, OnClose never runs and the form stays visible. caMinimize leaves the
    // form visible but iconic. caFree frees the form, which is then checked only through the
    // watcher.
    const TCase cases[] = {
        {"query refuses", false, caHide, true, false, false},
        {"hide (default)", true, caHide, false, false, false},
        {"none", true, caNone, true, false, false},
        {"minimise", true, caMinimize, true, true, false},
        {"free", true, caFree, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwned<TFreeWatcher> watcher = MakeOwned<TFreeWatcher>();
        auto* form = New<TForm>(nullptr);
        watcher->Watch(form);
        int queries = 0;
        form->OnCloseQuery = [&](TObject*, bool& canClose) {
            ++queries;
            canClose = c.Allow;
        };
        bool closeCalled = false;
        form->OnClose = [&](TObject*, TCloseAction& action) {
            closeCalled = true;
            // In every row OnClose is offered caHide before the row replaces it.
            EXPECT_EQ(action, caHide);
            action = c.Action;
        };
        form->Show();
        // The close box sends WM_CLOSE: the form's protocol answers it, not DestroyWindow.
        ::SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
        uitest::PumpMessages(20);
        EXPECT_EQ(queries, 1);
        EXPECT_EQ(closeCalled, c.Allow);
        EXPECT_EQ(watcher->Freed(), c.Freed);
        // A freed form must not be touched. The forms that survive are freed here by hand.
        if (!c.Freed) {
            EXPECT_TRUE(form->HandleAllocated());
            EXPECT_EQ(form->Visible(), c.Visible);
            EXPECT_EQ(::IsIconic(form->Handle()) != 0, c.Iconic);
            Free(form);
        }
    }
}

TEST(FormClose, ReleaseFreesTheFormOnceTheQueuedMessagesAreHandled) {
    TOwned<TFreeWatcher> watcher = MakeOwned<TFreeWatcher>();
    auto* form = New<TForm>(nullptr);
    watcher->Watch(form);
    form->Show();
    HWND window = form->Handle();
    bool handledBefore = false;
    // A message queued before the release is still handled by the living form.
    TWndMethod original = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_APP + 7) handledBefore = true;
        original(m);
    };
    ::PostMessageW(window, WM_APP + 7, 0, 0);
    // Release queues the free behind the message already posted, so the form is still alive right
    // after the call.
    form->Release();
    EXPECT_FALSE(watcher->Freed());
    EXPECT_TRUE(uitest::PumpUntil([&] { return watcher->Freed(); }));
    EXPECT_TRUE(handledBefore);
    // Freeing the form also destroyed its window.
    EXPECT_FALSE(::IsWindow(window));
}

// Sets a modal result from a timer tick while the modal loop runs.
TModalResult ShowModalWithTicks(TForm* form, const std::function<void(TForm*)>& onTick, int* ticks = nullptr) {
    // The timer lives only as long as the modal call. ShowModal's own loop dispatches its 30 ms
    // ticks.
    TOwned<TTimer> timer = MakeOwned<TTimer>();
    timer->SetInterval(30);
    int count = 0;
    timer->SetOnTimer([&](TObject*) {
        ++count;
        // When the caller passes ticks, it always holds the latest count, so the caller can see
        // how many ticks the loop needed.
        if (ticks) *ticks = count;
        onTick(form);
    });
    return form->ShowModal();
}

TEST(FormClose, ShowModalRunsUntilModalResultAndDisablesTheOtherWindows) {
    TOwned<TForm> background = MakeOwned<TForm>();
    background->Show();
    TOwned<TForm> dialog = MakeOwned<TForm>();
    bool backgroundDisabledMeanwhile = false;
    bool dialogShownMeanwhile = false;
    const TModalResult result = ShowModalWithTicks(dialog.get(), [&](TForm* f) {
        // Both states are sampled inside the loop because after ShowModal returns they are
        // reversed.
        backgroundDisabledMeanwhile = !::IsWindowEnabled(background->Handle());
        dialogShownMeanwhile = ::IsWindowVisible(f->Handle()) && f->Modal();
        f->SetModalResult(mrYes);
    });
    EXPECT_EQ(result, mrYes);
    EXPECT_TRUE(backgroundDisabledMeanwhile);
    EXPECT_TRUE(dialogShownMeanwhile);
    EXPECT_TRUE(::IsWindowEnabled(background->Handle()));
    EXPECT_FALSE(::IsWindowVisible(dialog->Handle()));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->Modal());
}

TEST(FormClose, ClosingAModalFormByMessageAnswersCancel) {
    TOwned<TForm> dialog = MakeOwned<TForm>();
    dialog->OnShow = [&](TObject*) { ::PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0); };
    // A WM_CLOSE that arrives while no modal result is set ends the modal loop with mrCancel.
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(dialog->Visible());
}

TEST(FormClose, CloseQueryCanKeepAModalFormOpen) {
    TOwned<TForm> dialog = MakeOwned<TForm>();
    int queries = 0;
    // The first query answers false, so the first mrOk is refused and the dialog stays open. The
    // second tick sets mrOk again, the second query allows it, and both counts end at 2.
    dialog->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries >= 2; };
    int ticks = 0;
    const TModalResult result =
        ShowModalWithTicks(dialog.get(), [](TForm* f) { f->SetModalResult(mrOk); }, &ticks);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(ticks, 2);
}

TEST(FormClose, ShowModalRefusesVisibleFormsAndFreesOnCaFree) {
    TOwned<TForm> visible = MakeOwned<TForm>();
    visible->Show();
    EXPECT_THROW(visible->ShowModal(), EInvalidOperation);

    TOwned<TFreeWatcher> watcher = MakeOwned<TFreeWatcher>();
    auto* dialog = New<TForm>(nullptr);
    watcher->Watch(dialog);
    dialog->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // OnClose turns the close into caFree, and ShowModal still returns the result the tick set.
    // The dialog's pointer must not be used afterwards.
    EXPECT_EQ(ShowModalWithTicks(dialog, [](TForm* f) { f->SetModalResult(mrAbort); }), mrAbort);
    // Pumping gives the free time to happen once the modal call has returned.
    EXPECT_TRUE(uitest::PumpUntil([&] { return watcher->Freed(); }));
}

}  // namespace
