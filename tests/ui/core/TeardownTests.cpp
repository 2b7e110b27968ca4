// Teardown order and resource balance.
#include <gtest/gtest.h>

#include "tests/support/GdiObjectCount.h"
#include "tests/ui/core/CoreTestControls.h"
#include "tests/ui/support/UiTestSupport.h"

using namespace coretest;

namespace {

// Points at a log only while the first test runs; it is null elsewhere, so probes and watchers
// made by other tests record nothing.
std::vector<std::string>* gTeardownLog = nullptr;

// Records WM_DESTROY in its own Dispatch: proof that the real class still handles it.
class TDestroyProbe : public TTestBox {
    VEL_CLASS(TDestroyProbe, TTestBox)
public:
    explicit TDestroyProbe(TComponent* owner) : TTestBox(owner) {}

protected:
    // Logs before forwarding, as ClassName:Name:WM_DESTROY; the entry appears only if WM_DESTROY
    // still reaches this override.
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_DESTROY && gTeardownLog) gTeardownLog->push_back(std::string(ClassName()) + ":" + Name() + ":WM_DESTROY");
        TTestBox::Dispatch(m);
    }
};

class TRemovalWatcher : public TComponent {
    VEL_CLASS(TRemovalWatcher, TComponent)
public:
    explicit TRemovalWatcher(TComponent* owner) : TComponent(owner) {}
    // Calls the inherited Notification first, then logs each opRemove by the removed component's
    // name; the expected log shows it also sees its own removal.
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        if (op == opRemove && gTeardownLog) gTeardownLog->push_back("remove:" + c->Name());
    }
};

}  // namespace

// The log pins the order. The box's window is destroyed while its object still dispatches as
// TDestroyProbe. Then Graphic, which sits in the box, goes before Box, and the remaining owned
// components follow, Later before Watcher.
TEST(Teardown, WindowFirstThenChildrenThenOwnedComponents) {
    std::vector<std::string> log;
    gTeardownLog = &log;
    {
        auto host = MakeOwned<TTestHost>();
        host->Hide();
        New<TRemovalWatcher>(host.get())->SetName("Watcher");
        auto* box = New<TDestroyProbe>(host.get());
        box->SetName("Box");
        box->SetParent(host.get());
        auto* graphic = New<TTestGraphic>(host.get());  // owned by the host, parented in the box
        graphic->SetName("Graphic");
        graphic->SetParent(box);
        New<TComponent>(host.get())->SetName("Later");
        host->Handle();
        HWND boxWindow = box->Handle();
        // Frees the host, its windows and every component it owns; the log pointer is cleared only
        // afterwards, while log is still alive.
        host.reset();
        EXPECT_FALSE(::IsWindow(boxWindow));
    }
    gTeardownLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"TDestroyProbe:Box:WM_DESTROY", "remove:Graphic", "remove:Box",
                                             "remove:Later", "remove:Watcher"}));
}

TEST(Teardown, FreeingAChildRemovesItFromParentAndOwner) {
    auto host = MakeOwned<TTestHost>();
    host->Hide();
    auto* box = New<TTestBox>(host.get());
    box->SetParent(host.get());
    auto* graphic = New<TTestGraphic>(host.get());
    graphic->SetParent(box);
    HWND boxWindow = box->Handle();
    // Freeing the box destroys its window and takes along the graphic it parents, even though the
    // host owns that graphic, leaving the host with no controls and no components.
    Free(box);
    EXPECT_FALSE(::IsWindow(boxWindow));
    EXPECT_EQ(host->ControlCount(), 0);
    EXPECT_EQ(host->ComponentCount(), 0);  // the graphic went with its parent
}

// Each cycle touches fonts, colours, a canvas, a control-colour request and a window recreation.
// The warm-up run comes first, and cached canvas DCs are freed before both counts. Any object a
// cycle leaves behind therefore shows up as a difference after five runs.
TEST(Teardown, GdiObjectCountIsStableAfterCreatingAndDestroyingControls) {
    auto cycle = [] {
        auto host = MakeOwned<TTestHost>();
        auto* box = New<TTestBox>(host.get());
        box->SetParent(host.get());
        box->SetBounds(0, 0, 200, 100);
        auto* custom = New<TTestCustom>(host.get());
        custom->SetParent(box);
        custom->SetBounds(10, 10, 50, 50);
        custom->SetColor(clRed);
        auto* graphic = New<TTestGraphic>(host.get());
        graphic->SetParent(box);
        graphic->SetBounds(70, 10, 50, 50);
        auto* check = New<TTestCheckButton>(host.get());
        check->SetParent(host.get());
        check->SetBounds(10, 120, 100, 20);
        host->Handle();
        host->Font()->SetName("Arial");
        host->SetColor(clAqua);
        uitest::PumpMessages(30);
        graphic->Canvas()->Brush().SetColor(clLime);
        graphic->Canvas()->FillRect(TRect{0, 0, 5, 5});
        // Sends a control-colour request naming the check, so that path is part of each cycle's
        // count.
        HDC dc = ::GetDC(host->Handle());
        ::SendMessageW(host->Handle(), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(check->Handle()));
        ::ReleaseDC(host->Handle(), dc);
        box->RecreateWnd();
        uitest::PumpMessages(30);
    };
    cycle();  // first use creates lasting system objects (stock fonts, class brushes)
    TControlCanvas::FreeDeviceContexts();
    const long before = testsupport::GdiObjectCount();
    for (int i = 0; i < 5; ++i) cycle();
    TControlCanvas::FreeDeviceContexts();
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}
