// MDI frames and children through the real MDICLIENT window.
#include <algorithm>
#include <vector>

#include "platform/ui/Menus.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

// An MDI child form class of its own, so its window class name can be checked. Its style and
// 200x150 size are set in the constructor, before any window exists.
class TMDIChild : public TForm {
    VEL_CLASS(TMDIChild, TForm)
public:
    explicit TMDIChild(TComponent* owner) : TForm(owner) {
        SetFormStyle(fsMDIChild);
        SetBounds(0, 0, 200, 150);
    }
};

// Each test gets a shown, active 700x500 MDI frame; children are owned by the frame and go with
// it.
struct TMDIFixture : ::testing::Test {
    void SetUp() override {
        Frame = MakeOwned<TForm>();
        Frame->SetFormStyle(fsMDIForm);
        Frame->SetBounds(20, 20, 700, 500);
        Frame->Show();
        ASSERT_TRUE(uitest::PumpUntil([&] { return Frame->Active(); }));
    }
    // Creating the window puts it inside the MDI client. The pump lets activation settle before
    // the child is returned.
    TMDIChild* AddChild(const char* caption) {
        auto* child = New<TMDIChild>(Frame.get());
        child->SetCaption(caption);
        child->HandleNeeded();
        uitest::PumpMessages(10);
        return child;
    }
    // The frame's children in the frame's own order, so whole lists can be compared.
    std::vector<TForm*> Children() const {
        std::vector<TForm*> list;
        for (int i = 0; i < Frame->MDIChildCount(); ++i) list.push_back(Frame->MDIChildren(i));
        return list;
    }
    TOwned<TForm> Frame;
};

TEST_F(TMDIFixture, TheFrameHasAnMdiClientAndChildrenLiveInIt) {
    ASSERT_NE(Frame->ClientHandle(), nullptr);
    EXPECT_EQ(WindowClassOf(Frame->ClientHandle()), L"MDIClient");
    EXPECT_EQ(::GetParent(Frame->ClientHandle()), Frame->Handle());
    // With nothing else on the frame, the MDI client spans the frame's whole client width.
    EXPECT_EQ(ClientRectOf(Frame->Handle()).Width(), WindowRectOf(Frame->ClientHandle()).Width());

    TMDIChild* first = AddChild("first");
    // The child's parent is the MDI client, not the frame window.
    EXPECT_EQ(::GetParent(first->Handle()), Frame->ClientHandle());
    EXPECT_NE(ExStyleOf(first->Handle()) & WS_EX_MDICHILD, 0);
    EXPECT_EQ(WindowClassOf(first->Handle()), L"TMDIChild");
    EXPECT_TRUE(::IsWindowVisible(first->Handle()));
    EXPECT_EQ(Frame->MDIChildCount(), 1);
    // The newly added child becomes the active one.
    EXPECT_EQ(Frame->ActiveMDIChild(), first);
    EXPECT_TRUE(first->Active());
}

TEST_F(TMDIFixture, ChildrenAreListedMostRecentlyActiveFirst) {
    TMDIChild* a = AddChild("a");
    TMDIChild* b = AddChild("b");
    TMDIChild* c = AddChild("c");
    // c was added last, so it is the most recently active and comes first.
    EXPECT_EQ(Children(), (std::vector<TForm*>{c, b, a}));
    EXPECT_EQ(Frame->ActiveMDIChild(), c);

    std::vector<UINT> seen;
    TWndMethod original = a->WindowProc;
    a->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        original(m);
    };
    ::SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a->Handle()), 0);
    EXPECT_EQ(Frame->ActiveMDIChild(), a);
    // a moves to the front, while c and b keep their relative order.
    EXPECT_EQ(Children(), (std::vector<TForm*>{a, c, b}));
    EXPECT_TRUE(a->Active());
    EXPECT_FALSE(c->Active());
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_MDIACTIVATE)), seen.end());
    a->WindowProc = original;

    // Moves activation away from a.
    Frame->Next();
    EXPECT_NE(Frame->ActiveMDIChild(), a);
    // With three children the valid indexes are 0..2.
    EXPECT_THROW(Frame->MDIChildren(3), EInvalidOperation);
}

TEST_F(TMDIFixture, TileAndCascadeArrangeTheChildren) {
    TMDIChild* a = AddChild("a");
    TMDIChild* b = AddChild("b");
    const TRect client = ClientRectOf(Frame->ClientHandle());

    Frame->SetTileMode(tbVertical);
    Frame->Tile();
    uitest::PumpMessages(10);
    // Side by side: each takes half of the client's width and its full height.
    EXPECT_NEAR(a->Width() + b->Width(), client.Width(), 2);
    EXPECT_EQ(a->Height(), client.Height());
    EXPECT_NE(a->Left(), b->Left());
    EXPECT_EQ(a->Top(), b->Top());

    Frame->SetTileMode(tbHorizontal);
    Frame->Tile();
    uitest::PumpMessages(10);
    EXPECT_NEAR(a->Height() + b->Height(), client.Height(), 2);
    EXPECT_EQ(a->Left(), b->Left());

    Frame->Cascade();
    uitest::PumpMessages(10);
    // Cascaded: staggered down and right, the active child last (on top).
    TForm* front = Frame->MDIChildren(0);
    TForm* back = Frame->MDIChildren(1);
    // The active child at index 0 is staggered further right and down than the one behind it.
    EXPECT_GT(front->Left(), back->Left());
    EXPECT_GT(front->Top(), back->Top());
}

TEST_F(TMDIFixture, WindowStateMaximisesAndRestoresAChild) {
    TMDIChild* a = AddChild("a");
    std::vector<UINT> seen;
    TWndMethod original = a->WindowProc;
    a->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        original(m);
    };
    a->SetWindowState(wsMaximized);
    uitest::PumpMessages(10);
    EXPECT_TRUE(::IsZoomed(a->Handle()));
    EXPECT_EQ(a->WindowState(), wsMaximized);
    // Maximised: the child's client area covers the MDI client's.
    EXPECT_EQ(ClientRectOf(a->Handle()), ClientRectOf(Frame->ClientHandle()));
    a->SetWindowState(wsNormal);
    uitest::PumpMessages(10);
    EXPECT_FALSE(::IsZoomed(a->Handle()));
    // Restoring brings back the 200 width set in the constructor.
    EXPECT_EQ(a->Width(), 200);
    a->WindowProc = original;
}

TEST_F(TMDIFixture, FreeingAChildDestroysItThroughTheClient) {
    TMDIChild* a = AddChild("a");
    TMDIChild* b = AddChild("b");
    HWND window = b->Handle();
    // Freeing a child removes its window and its list entry, and activation passes to the
    // remaining child.
    Free(b);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Children(), (std::vector<TForm*>{a}));
    EXPECT_EQ(Frame->ActiveMDIChild(), a);

    // Closing a child whose OnClose frees it.
    a->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // The count is polled because the child may be freed only after Close returns.
    a->Close();
    EXPECT_TRUE(uitest::PumpUntil([&] { return Frame->MDIChildCount() == 0; }));
}

TEST_F(TMDIFixture, AlignedControlsKeepTheirPlaceBesideTheClient) {
    auto* bar = AddControl<TTestBox>(Frame.get(), 0, 0, 100, 30);
    // A 30 px bar aligned to the top of the frame.
    bar->SetAlign(alTop);
    uitest::PumpMessages(10);
    RECT r{};
    ::GetWindowRect(Frame->ClientHandle(), &r);
    ::MapWindowPoints(HWND_DESKTOP, Frame->Handle(), reinterpret_cast<POINT*>(&r), 2);
    // The MDI client starts below the bar and reaches down to the bottom of the frame's client
    // area.
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.bottom, ClientRectOf(Frame->Handle()).Bottom);
    // Resizing the frame keeps the arrangement.
    Frame->SetBounds(20, 20, 600, 450);
    uitest::PumpMessages(10);
    ::GetWindowRect(Frame->ClientHandle(), &r);
    ::MapWindowPoints(HWND_DESKTOP, Frame->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.bottom, ClientRectOf(Frame->Handle()).Bottom);
}

TEST_F(TMDIFixture, WindowMenuListsTheChildrenOnlyWithAMenuBar) {
    auto* menu = New<TMainMenu>(Frame.get());
    auto* window = New<TMenuItem>(Frame.get());
    window->SetCaption("&Window");
    auto* cascade = New<TMenuItem>(Frame.get());
    cascade->SetCaption("&Cascade");
    window->Add(cascade);
    menu->Items()->Add(window);
    Frame->SetWindowMenu(window);
    AddChild("doc");
    // No menu bar: nothing reaches the window.
    EXPECT_EQ(::GetMenu(Frame->Handle()), nullptr);
    Frame->SetMenu(menu);
    // Added after the bar exists, so the client can update the window menu.
    AddChild("second doc");
    EXPECT_EQ(::GetMenu(Frame->Handle()), menu->Handle());
    // The MDI client appended a separator and one entry per child to the window menu.
    EXPECT_GE(::GetMenuItemCount(window->Handle()), 3);
}

TEST(MDI, AChildWithoutAFrameCannotBeCreated) {
    TOwned<TMDIChild> orphan = MakeOwned<TMDIChild>();
    // A child with no owning frame has no MDI client to live in, so creating its window throws.
    EXPECT_THROW(orphan->HandleNeeded(), EInvalidOperation);
}

}  // namespace
