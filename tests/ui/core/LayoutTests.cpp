// Align and Anchors inside a container, with real child windows.
#include <gtest/gtest.h>

#include "tests/ui/core/CoreTestControls.h"

using namespace coretest;

namespace {

// One child of an align case: it gets Bounds first, then its parent, then Align, and must end at
// Expected in the container's client coordinates. Rectangles are written as left, top, width,
// height, as the cases show: the right-aligned child's 170 + 30 ends at the width of 200.
struct TChildLayout {
    TAlign Align;
    TRect Bounds;  // before layout
    // Worked from TopStacksByCurrentTop: the second child starts at top -100, above the first at
    // 50, so it takes the top edge at 0 with its height 30. The first follows at 30 with its
    // height 20, and both widths become the full 200.
    TRect Expected;
};

// Children are created and aligned in vector order and checked by the same index, so the order of
// entries is part of each case.
struct AlignCase {
    const char* Name;
    std::vector<TChildLayout> Children;
};

// The container's client area is 200 x 100.
const AlignCase AlignCases[] = {
    {"TopStacksByCurrentTop",
     {{alTop, Bounds(0, 50, 10, 20), Bounds(0, 30, 200, 20)}, {alTop, Bounds(0, -100, 10, 30), Bounds(0, 0, 200, 30)}}},
    {"BottomStacksLowestFirst",
     {{alBottom, Bounds(0, 40, 10, 20), Bounds(0, 50, 200, 20)}, {alBottom, Bounds(0, 90, 10, 30), Bounds(0, 70, 200, 30)}}},
    {"LeftAndRightTakeTheFullClientHeight",
     {{alLeft, Bounds(5, 5, 40, 10), Bounds(0, 0, 40, 100)}, {alRight, Bounds(5, 5, 30, 10), Bounds(170, 0, 30, 100)}}},
    {"ClientTakesWhatIsLeft",
     {{alTop, Bounds(0, 0, 1, 20), Bounds(0, 0, 200, 20)},
      {alBottom, Bounds(0, 0, 1, 10), Bounds(0, 90, 200, 10)},
      {alLeft, Bounds(0, 0, 40, 1), Bounds(0, 20, 40, 70)},
      {alRight, Bounds(0, 0, 30, 1), Bounds(170, 20, 30, 70)},
      {alClient, Bounds(0, 0, 1, 1), Bounds(40, 20, 130, 70)}}},
};

// Parameterised over AlignCases; the fixture holds no state, and each test builds its own windows.
class AlignTest : public ::testing::TestWithParam<AlignCase> {};

// Reads where the child's real window sits, to compare it with the framework's own rectangle.
// GetWindowRect gives screen coordinates, and MapWindowPoints with a count of 2 treats the RECT as
// two POINTs and converts both corners into the parent window's client coordinates.
TRect WindowBounds(TWinControl* c) {
    RECT r{};
    ::GetWindowRect(c->Handle(), &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(c->Handle()), reinterpret_cast<POINT*>(&r), 2);
    return TRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Children get their starting rectangle before they are parented and their Align last, so the
// positions come from the layout that runs when Align changes, with earlier siblings already
// aligned. Both the framework's BoundsRect and the real window rectangle must match.
TEST_P(AlignTest, AlignedChildrenTakeTheEdgesInOrder) {
    auto host = MakeOwned<TTestHost>();
    host->Hide();
    auto* box = New<TTestBox>(host.get());
    box->SetParent(host.get());
    box->SetBounds(0, 0, 200, 100);
    // Called only for its effect: the host's window exists before any child is added.
    host->Handle();
    std::vector<TTestBox*> children;
    for (const TChildLayout& child : GetParam().Children) {
        auto* c = New<TTestBox>(host.get());
        c->SetBoundsRect(child.Bounds);
        c->SetParent(box);
        c->SetAlign(child.Align);
        children.push_back(c);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The index streamed after each check names the failing child.
        EXPECT_EQ(children[i]->BoundsRect(), GetParam().Children[i].Expected) << i;
        EXPECT_EQ(WindowBounds(children[i]), GetParam().Children[i].Expected) << i;
    }
}

// Each case's Name becomes the test name suffix, so names must stay unique and made of identifier
// characters.
INSTANTIATE_TEST_SUITE_P(Layouts, AlignTest, ::testing::ValuesIn(AlignCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Worked from LeftRightStretches: the child keeps its left gap of 10 and its right gap of 200 - 60
// = 140, so in 260 it ends at 120 and is 110 wide. A right-only anchor instead moves the left edge
// by the 60 of growth, from 10 to 70.
struct AnchorCase {
    const char* Name;
    TAnchors Anchors;
    TRect Grown;  // after the container grows from 200 x 100 to 260 x 140
};

const AnchorCase AnchorCases[] = {
    {"LeftTop", {akLeft, akTop}, Bounds(10, 10, 50, 20)},
    {"RightTop", {akRight, akTop}, Bounds(70, 10, 50, 20)},
    {"LeftRightStretches", {akLeft, akRight, akTop}, Bounds(10, 10, 110, 20)},
    {"BottomOnlyMoves", {akLeft, akBottom}, Bounds(10, 50, 50, 20)},
    {"TopBottomStretches", {akLeft, akTop, akBottom}, Bounds(10, 10, 50, 60)},
    {"AllFourStretchBoth", {akLeft, akTop, akRight, akBottom}, Bounds(10, 10, 110, 60)},
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// A windowed and a windowless child get the same rectangle and anchors, so both kinds of control
// must follow the same anchor rule. Shrinking back must then restore the starting rectangle
// exactly.
TEST_P(AnchorTest, AnchoredEdgesKeepTheirDistances) {
    auto host = MakeOwned<TTestHost>();
    host->Hide();
    auto* box = New<TTestBox>(host.get());
    box->SetParent(host.get());
    box->SetBounds(0, 0, 200, 100);
    host->Handle();
    auto* windowed = New<TTestBox>(host.get());
    windowed->SetParent(box);
    windowed->SetBounds(10, 10, 50, 20);
    // Anchors are set after the bounds, so the kept distances are those of 10, 10, 50, 20 inside
    // the 200 x 100 box.
    windowed->SetAnchors(GetParam().Anchors);
    auto* graphic = New<TTestGraphic>(host.get());
    graphic->SetParent(box);
    graphic->SetBounds(10, 10, 50, 20);
    graphic->SetAnchors(GetParam().Anchors);

    // Growth of 60 in width and 40 in height, so BottomOnlyMoves expects its top at 10 + 40 = 50.
    box->SetBounds(0, 0, 260, 140);
    EXPECT_EQ(windowed->BoundsRect(), GetParam().Grown);
    EXPECT_EQ(graphic->BoundsRect(), GetParam().Grown);
    box->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(windowed->BoundsRect(), Bounds(10, 10, 50, 20));
    EXPECT_EQ(graphic->BoundsRect(), Bounds(10, 10, 50, 20));
}

INSTANTIATE_TEST_SUITE_P(Anchors, AnchorTest, ::testing::ValuesIn(AnchorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The box is never parented, so it has no window, yet Align still places the child. The left edge
// is 120 - 16 = 104 and the height is the box's full 80; after the resize they are 150 - 16 = 134
// and 90.
TEST(Layout, AlignWorksBeforeTheContainerHasAWindow) {
    auto host = MakeOwned<TTestHost>();
    host->Hide();
    auto* box = New<TTestBox>(host.get());
    box->SetBounds(0, 0, 120, 80);
    auto* right = New<TTestGraphic>(host.get());
    right->SetBounds(0, 0, 16, 16);
    right->SetParent(box);
    right->SetAlign(alRight);
    EXPECT_FALSE(box->HandleAllocated());
    EXPECT_EQ(right->BoundsRect(), Bounds(104, 0, 16, 80));
    box->SetBounds(0, 0, 150, 90);
    EXPECT_EQ(right->BoundsRect(), Bounds(134, 0, 16, 90));
}

// The four siblings overlap at 10, 10, 50, 50, so point 20, 20 hits all of them. The windowed pair
// is ordered by the system and read back through GW_CHILD, which gives the topmost child window.
// The windowless pair is read back through ControlAtPos.
TEST(Layout, BringToFrontAndSendToBackReorderSiblings) {
    auto host = MakeOwned<TTestHost>();
    host->Hide();
    auto* a = New<TTestBox>(host.get());
    auto* b = New<TTestBox>(host.get());
    auto* g1 = New<TTestGraphic>(host.get());
    auto* g2 = New<TTestGraphic>(host.get());
    for (TControl* c : std::initializer_list<TControl*>{a, b, g1, g2}) {
        c->SetParent(host.get());
        c->SetBounds(10, 10, 50, 50);
    }
    // Windows are made after all four are parented. Since a and b are the only windowed siblings,
    // sending a to the back leaves b on top.
    host->Handle();
    a->BringToFront();
    EXPECT_EQ(::GetWindow(host->Handle(), GW_CHILD), a->Handle());
    a->SendToBack();
    EXPECT_EQ(::GetWindow(host->Handle(), GW_CHILD), b->Handle());
    // Windowless: the topmost one answers for the point.
    EXPECT_EQ(host->ControlAtPos(Point(20, 20)), g2);
    g1->BringToFront();
    EXPECT_EQ(host->ControlAtPos(Point(20, 20)), g1);
    g1->SendToBack();
    EXPECT_EQ(host->ControlAtPos(Point(20, 20)), g2);
    // The disabled g2 is skipped by the one-argument ControlAtPos, so g1 answers. With true as the
    // second argument, g2 is found again as the topmost.
    g2->SetEnabled(false);
    EXPECT_EQ(host->ControlAtPos(Point(20, 20)), g1);
    EXPECT_EQ(host->ControlAtPos(Point(20, 20), true), g2);
}
