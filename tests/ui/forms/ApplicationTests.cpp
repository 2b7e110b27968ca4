// The application's message loop and events, timers, the screen's form list and the report of
// exceptions raised inside window procedures.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

// A form that notes the messages of one number reaching its WindowProc.
struct TWatchedForm {
    // The form's current WindowProc is wrapped, so messages numbered Watched are counted and then
    // passed on unchanged. HandleNeeded creates the window at once, so a message posted right
    // after construction has a target.
    explicit TWatchedForm(UINT watched) : Form(MakeOwned<TForm>()), Watched(watched) {
        TWndMethod original = Form->WindowProc;
        Form->WindowProc = [this, original](TMessage& m) {
            if (m.Msg == Watched) ++Received;
            original(m);
        };
        Form->HandleNeeded();
    }
    TOwned<TForm> Form;
    UINT Watched;
    // Counts only messages that were dispatched to the form. Messages swallowed by the loop's
    // preprocessing never reach this count.
    int Received = 0;
};

// --- timers -------------------------------------------------------------------------------------------

TEST(Timer, RunsOnlyWhenEnabledWithAnIntervalAndAHandler) {
    // Each row makes exactly one of the three conditions false, except "running". A timer runs
    // only when it is enabled, has an interval above zero and has a handler.
    struct TCase {
        const char* Name;
        bool Enabled;
        unsigned Interval;
        bool Handler;
    };
    const TCase cases[] = {
        {"running", true, 15, true},
        {"disabled", false, 15, true},
        {"no interval", true, 0, true},
        {"no handler", true, 15, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwned<TTimer> timer = MakeOwned<TTimer>();
        // A new timer starts with a 1000 ms interval. It is read here, before the row's interval
        // is applied.
        EXPECT_EQ(timer->Interval(), 1000u);
        int ticks = 0;
        timer->SetEnabled(c.Enabled);
        timer->SetInterval(c.Interval);
        if (c.Handler) timer->SetOnTimer([&](TObject* sender) {
            EXPECT_EQ(sender, timer.get());
            ++ticks;
        });
        // For example, in the "no interval" row Enabled is true but Interval is 0, so runs is
        // false and 60 ms of pumping must produce no tick.
        const bool runs = c.Enabled && c.Interval > 0 && c.Handler;
        EXPECT_EQ(timer->Running(), runs);
        if (runs) {
            EXPECT_TRUE(uitest::PumpUntil([&] { return ticks >= 2; }));
            // Once the timer is disabled the count must freeze. A 15 ms timer that kept going
            // would add ticks during the 60 ms pump.
            timer->SetEnabled(false);
            const int stopped = ticks;
            uitest::PumpMessages(60);
            EXPECT_EQ(ticks, stopped);
        } else {
            uitest::PumpMessages(60);
            EXPECT_EQ(ticks, 0);
        }
    }
}

TEST(Timer, MayBeFreedInsideItsOwnTick) {
    TTimer* timer = New<TTimer>(nullptr);
    int ticks = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject* sender) {
        ++ticks;
        // The handler frees the timer that is calling it. The count must stay at 1 through 80 more
        // ms of pumping, so a freed timer delivers no further ticks.
        Free(sender);
    });
    EXPECT_TRUE(uitest::PumpUntil([&] { return ticks == 1; }));
    uitest::PumpMessages(80);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, OwnerFreesItAndPublishesItsProperties) {
    auto* owner = New<TComponent>(nullptr);
    auto* timer = New<TTimer>(owner);
    // Properties are written by name through the published-property table. Enabled takes the
    // ordinal 0, meaning false.
    SetOrdProp(timer, "Interval", 250);
    SetOrdProp(timer, "Enabled", 0);
    EXPECT_EQ(timer->Interval(), 250u);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(GetPropInfo(timer, "OnTimer")->Kind(), tkMethod);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    timer->SetInterval(10);
    timer->SetEnabled(true);
    // Freeing the owner frees the timer it owns before any 10 ms tick can be pumped, so the
    // handler never runs.
    Free(owner);
    uitest::PumpMessages(60);
    EXPECT_EQ(ticks, 0);
}

// --- TApplicationEvents ------------------------------------------------------------------------------

TEST(ApplicationEvents, OnMessageRunsInCreationOrderWithHandledAndCancelDispatch) {
    constexpr UINT Probe = WM_APP + 3;
    struct TCase {
        const char* Name;
        int HandledBy;    // 0 = none
        int CancelledBy;  // 0 = none
        std::vector<int> Called;
        bool Dispatched;
    };
    // Handled only stops dispatch to the form; later handlers still run. CancelDispatch stops the
    // later handlers but leaves dispatch alone. In the last row handler 2 does both, so handler 3
    // is skipped and the form receives nothing.
    const TCase cases[] = {
        {"all run, dispatched", 0, 0, {1, 2, 3}, true},
        {"handled by the second: the third still runs", 2, 0, {1, 2, 3}, false},
        {"first cancels the rest", 0, 1, {1}, true},
        {"second handles and cancels", 2, 2, {1, 2}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWatchedForm target(Probe);
        std::vector<TOwned<TApplicationEvents>> events;
        std::vector<int> called;
        for (int i = 1; i <= 3; ++i) {
            events.push_back(MakeOwned<TApplicationEvents>());
            TApplicationEvents* self = events.back().get();
            // i is captured by value because the loop variable changes. self lets each handler
            // cancel through its own instance.
            self->OnMessage = [&, i, self](MSG& msg, bool& handled) {
                if (msg.message != Probe) return;
                called.push_back(i);
                if (i == c.HandledBy) handled = true;
                if (i == c.CancelledBy) self->CancelDispatch();
            };
        }
        ::PostMessageW(target.Form->Handle(), Probe, 0, 0);
        // The posted probe goes through every OnMessage handler in turn and is dispatched to the
        // form only if no handler set handled.
        Application->ProcessMessages();
        EXPECT_EQ(called, c.Called);
        EXPECT_EQ(target.Received, c.Dispatched ? 1 : 0);
    }
}

TEST(ApplicationEvents, AnInstanceFreedByAnotherIsSkipped) {
    constexpr UINT Probe = WM_APP + 4;
    TWatchedForm target(Probe);
    TOwned<TApplicationEvents> first = MakeOwned<TApplicationEvents>();
    TOwned<TApplicationEvents> second = MakeOwned<TApplicationEvents>();
    bool secondCalled = false;
    first->OnMessage = [&](MSG& msg, bool&) {
        // The first handler frees the second instance partway through the chain. The loop must
        // skip the freed instance, and the message, being unhandled, still reaches the form.
        if (msg.message == Probe) second.reset();
    };
    second->OnMessage = [&](MSG& msg, bool&) {
        if (msg.message == Probe) secondCalled = true;
    };
    ::PostMessageW(target.Form->Handle(), Probe, 0, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(target.Received, 1);
}

TEST(ApplicationEvents, ActivationFollowsWmActivateApp) {
    TOwned<TForm> form = MakeOwned<TForm>();
    TOwned<TApplicationEvents> events = MakeOwned<TApplicationEvents>();
    std::vector<std::string> seen;
    events->OnActivate = [&](TObject*) { seen.push_back("activate"); };
    events->OnDeactivate = [&](TObject*) { seen.push_back("deactivate"); };
    ::SendMessageW(form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
    ::SendMessageW(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    // Two FALSE messages in a row check that repeating the current state leaves Active false.
    EXPECT_FALSE(Application->Active());
    ::SendMessageW(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    ::SendMessageW(form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(Application->Active());
    // Only changes are reported; the first message may or may not have been one.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()),
              (std::vector<std::string>{"deactivate", "activate"}));
}

// --- keyboard preprocessing of the loop -----------------------------------------------------------------

TEST(ApplicationLoop, KeyPreviewAndMenuShortcutsComeBeforeTheControl) {
    TOwned<TForm> form = MakeOwned<TForm>();
    auto* box = AddControl<TTestBox>(form.get(), 0, 0, 50, 20);
    auto* menu = New<TMainMenu>(form.get());
    auto* item = New<TMenuItem>(form.get());
    item->SetCaption("&Refresh");
    // F5 with no modifiers, matched by the loop before the key reaches the focused control.
    item->SetShortCut(ShortCut(VK_F5, 0));
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    menu->Items()->Add(item);
    form->SetMenu(menu);
    std::vector<WPARAM> boxKeys;
    TWndMethod original = box->WindowProc;
    // The wrapper records key-downs that reach the box and then calls the saved procedure. It
    // captures locals by reference, so it is swapped back out before the test ends.
    box->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_KEYDOWN) boxKeys.push_back(m.WParam);
        original(m);
    };
    std::vector<WORD> previewed;
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        previewed.push_back(key);
        // Setting the key to 0 in the preview consumes it, so with KeyPreview on, Q never reaches
        // the box.
        if (key == 'Q') key = 0;
    };
    form->Show();

    struct TCase {
        bool Preview;
        WPARAM Key;
        bool ReachesBox;
        int Clicks;
        bool Previewed;
    };
    // Row 3: preview is on and W is not cleared, so both the form and the box see it. Row 4: with
    // preview off, F5 is taken by the menu shortcut, so the box never sees it.
    const TCase cases[] = {
        {false, 'Q', true, 0, false},
        {true, 'Q', false, 0, true},
        {true, 'W', true, 0, true},
        {false, VK_F5, false, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        form->SetKeyPreview(c.Preview);
        boxKeys.clear();
        previewed.clear();
        clicks = 0;
        ::PostMessageW(box->Handle(), WM_KEYDOWN, c.Key, 1);
        Application->ProcessMessages();
        EXPECT_EQ(!boxKeys.empty(), c.ReachesBox);
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(!previewed.empty(), c.Previewed);
    }
    box->WindowProc = original;
}

// --- the screen's forms ---------------------------------------------------------------------------------

int IndexInForms(const TCustomForm* form) {
    // Linear search of Screen's Forms list; returns -1 when the form is not listed.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == form) return i;
    return -1;
}

// Searches the wider CustomForms list, which the test shows also holds the dock host that Forms
// leaves out.
int IndexInCustomForms(const TCustomForm* form) {
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
        if (Screen->CustomForms(i) == form) return i;
    return -1;
}

TEST(Screen, ListsFormsInCreationOrderWithTheLastActivatedFirst) {
    TOwned<TForm> a = MakeOwned<TForm>();
    TOwned<TTestDialog> b = MakeOwned<TTestDialog>();
    TOwned<TTestDockHost> host = MakeOwned<TTestDockHost>();
    ASSERT_GE(IndexInForms(a.get()), 0);
    EXPECT_LT(IndexInForms(a.get()), IndexInForms(b.get()));
    EXPECT_EQ(IndexInForms(host.get()), -1);
    EXPECT_GE(IndexInCustomForms(host.get()), 0);

    b->Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return b->Active(); }));
    // Activating a form moves it to index 0, ahead of the creation order checked above.
    EXPECT_EQ(IndexInForms(b.get()), 0);
    EXPECT_EQ(Screen->ActiveForm(), b.get());
    a->Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return a->Active(); }));
    EXPECT_EQ(IndexInForms(a.get()), 0);
    EXPECT_EQ(IndexInForms(b.get()), 1);
    EXPECT_FALSE(b->Active());

    host->Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return host->Active(); }));
    EXPECT_EQ(Screen->ActiveCustomForm(), host.get());
    // While a form outside the Forms list is active, ActiveForm is null but ActiveCustomForm
    // reports that form.
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    EXPECT_EQ(IndexInCustomForms(host.get()), 0);

    TForm* gone = b.get();
    b.reset();
    // Only the saved pointer is compared, never dereferenced. The freed form must have left the
    // list.
    EXPECT_EQ(IndexInForms(gone), -1);
}

TEST(Screen, MonitorsAnswerWithTheSystemsRectangles) {
    ASSERT_GE(Screen->MonitorCount(), 1);
    TOwned<TForm> form = MakeOwned<TForm>();
    TMonitor* monitor = Screen->MonitorFromWindow(form->Handle(), mdNearest);
    ASSERT_NE(monitor, nullptr);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST), &info));
    EXPECT_EQ(monitor->WorkareaRect(), (TRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom}));
    EXPECT_EQ(monitor->BoundsRect().Width(), Screen->Width());
    EXPECT_EQ(monitor->BoundsRect().Height(), Screen->Height());
    // Both calls return the same TMonitor object, so repeated queries hand back one instance.
    EXPECT_EQ(Screen->MonitorFromWindow(form->Handle()), monitor);
    EXPECT_EQ(Screen->PrimaryMonitor(), monitor);
    EXPECT_TRUE(monitor->Primary());
}

// --- exceptions inside callbacks ------------------------------------------------------------------------

TEST(ApplicationExceptions, AnExceptionInAWindowProcedureReachesOnException) {
    constexpr UINT Boom = WM_APP + 9;
    TOwned<TForm> form = MakeOwned<TForm>();
    TWndMethod original = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        // The exception leaves the window procedure. It must be reported to the handler, and the
        // window must still exist afterwards.
        if (m.Msg == Boom) throw Exception("boom " + std::to_string(m.WParam));
        original(m);
    };
    std::vector<std::string> reported;
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    ::SendMessageW(form->Handle(), Boom, 1, 0);
    // While the application's own handler is set it receives the report. Clearing it lets the next
    // report go to TApplicationEvents instead.
    Application->OnException = nullptr;

    // Without the application's own handler, a TApplicationEvents instance gets it.
    TOwned<TApplicationEvents> events = MakeOwned<TApplicationEvents>();
    events->OnException = [&](TObject*, const std::exception& e) { reported.push_back(std::string("events: ") + e.what()); };
    ::PostMessageW(form->Handle(), Boom, 2, 0);
    Application->ProcessMessages();

    EXPECT_EQ(reported, (std::vector<std::string>{"boom 1", "events: boom 2"}));
    EXPECT_TRUE(::IsWindow(form->Handle()));
    form->WindowProc = original;
}

TEST(Application, KnowsItsExecutable) {
    const std::string exe = Application->ExeName();
    ASSERT_FALSE(exe.empty());
    // ExeName is UTF-8, so it is decoded for the wide-character file API. The title is expected to
    // appear within the path.
    std::wstring path = Utf8Decode(exe);
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(exe.find(Application->Title()), std::string::npos);
}

}  // namespace
