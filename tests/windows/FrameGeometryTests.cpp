// The portable rules of the skinned frame.
#include <gtest/gtest.h>

#include "windows/FrameGeometry.h"

namespace {

using B = TCaptionButton;

// Frames 4 to 18 go in blocks of three: plain, hot, then hot and pressed. Help uses 4 to 6,
// maximise 7 to 9, the restore look 10 to 12, minimise 13 to 15 and close 16 to 18. A maximised
// window's maximise button and a minimised window's minimise button both take the restore block.
TEST(CaptionButtonFrame, FollowsTheEighteenFrameTable) {
    struct Case {
        B button;
        bool maximized, minimized, hot, pressed;
        int frame;
    };
    // The last row shows that close ignores both window states: maximised and minimised together,
    // with hot, still give close's hot frame 17.
    const Case cases[] = {
        {B::Help, false, false, false, false, 4},     {B::Help, false, false, true, false, 5},
        {B::Help, false, false, true, true, 6},       {B::Maximize, false, false, false, false, 7},
        {B::Maximize, false, false, true, false, 8},  {B::Maximize, false, false, true, true, 9},
        {B::Maximize, true, false, false, false, 10}, {B::Maximize, true, false, true, false, 11},
        {B::Maximize, true, false, true, true, 12},   {B::Minimize, false, false, false, false, 13},
        {B::Minimize, false, false, true, false, 14}, {B::Minimize, false, false, true, true, 15},
        {B::Minimize, false, true, false, false, 10}, {B::Minimize, false, true, true, true, 12},
        {B::Close, false, false, false, false, 16},   {B::Close, false, false, true, false, 17},
        {B::Close, false, false, true, true, 18},
        // Pressed counts only while the cursor is over the button.
        {B::Close, false, false, false, true, 16},    {B::Maximize, false, false, false, true, 7},
        // A maximised window's minimise button and a minimised window's maximise button are plain.
        {B::Minimize, true, false, false, false, 13}, {B::Maximize, false, true, false, false, 7},
        {B::Close, true, true, true, false, 17},
    };
    // An EXPECT_EQ inside a loop reports only this line when it fails, so the streamed fields name
    // the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(CaptionButtonFrame(c.button, c.maximized, c.minimized, c.hot, c.pressed), c.frame)
            << "button " << static_cast<int>(c.button) << " max " << c.maximized << " min " << c.minimized
            << " hot " << c.hot << " pressed " << c.pressed;
}

// The expected values rise by 12 per step of the second argument (a 10-pixel frame plus a 2-pixel
// gap) on top of a fixed 13: 3 gives 36 + 13 = 49, 2 gives 37, 1 gives 25 and 0 gives 13.
TEST(CaptionButtonReserve, CountsFramesGapsAndMargin) {
    // A 180-pixel strip has 10-pixel frames.
    EXPECT_EQ(CaptionButtonReserve(180 / CaptionButtonFrameCount, 3), 49);
    EXPECT_EQ(CaptionButtonReserve(10, 2), 37);
    EXPECT_EQ(CaptionButtonReserve(10, 1), 25);
    EXPECT_EQ(CaptionButtonReserve(10, 0), 13);
    // With a zero frame width and a count of zero, the reserve is still the fixed 13, not zero.
    EXPECT_EQ(CaptionButtonReserve(0, 0), 13);
}

// For a minimised window iconPosY plays no part. The row starts at (26 - frameHeight) / 2, floored
// at 0, and moves down 2 while frameHeight plus that row is under 22 (5 to 7, 4 to 6, 13 to 15).
// Otherwise iconPosY is used as it is, with 4 as its floor.
TEST(IconRow, MinimisedRowComesFromTheFrameHeight) {
    struct Case {
        bool minimized;
        int iconPosY, frameHeight, top;
    };
    const Case cases[] = {
        {true, 9, 16, 7},   // (26 - 16) / 2 = 5, and 16 + 5 < 22 moves it to 7
        {true, 9, 17, 6},   // 4, and 17 + 4 < 22
        {true, 9, 18, 4},   // 4, and 18 + 4 = 22 stays
        {true, 9, 30, 0},   // taller than the row: never negative
        {true, 9, 0, 15},   // no strip: 13, moved to 15
        {false, 0, 16, 4},  // 3 or less becomes 4
        {false, 3, 16, 4},
        {false, -5, 16, 4},
        {false, 4, 16, 4},
        {false, 9, 16, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconRowTop(c.minimized, c.iconPosY, c.frameHeight), c.top)
            << "minimized " << c.minimized << " posY " << c.iconPosY << " fh " << c.frameHeight;
    // IconRowLeft floors negative positions at 0 and keeps others.
    EXPECT_EQ(IconRowLeft(-3), 0);
    EXPECT_EQ(IconRowLeft(6), 6);
}

// With an icon the caption starts 20 pixels after the icon's x (6 + 20 = 26) and gets 300 - 26 -
// 49 - 4 = 221 pixels before shortening. Without an icon it is drawn at the icon's x but keeps the
// same 221.
TEST(CaptionPlace, WithoutIconDrawsLeftButShortensAsIfAfterTheIcon) {
    TCaptionPlace withIcon = CaptionPlace(300, 6, 49, true);
    EXPECT_EQ(withIcon.X, 26);
    EXPECT_EQ(withIcon.ShortenWidth, 300 - 26 - 49 - 4);
    TCaptionPlace noIcon = CaptionPlace(300, 6, 49, false);
    EXPECT_EQ(noIcon.X, 6);
    EXPECT_EQ(noIcon.ShortenWidth, withIcon.ShortenWidth);
}

// Rects are indexed close, maximise, minimise, help. Each button is FrameWidth wide and
// FrameHeight high from ButtonsTop, and each next slot sits 12 pixels further left (10 plus a
// 2-pixel gap).
TEST(CaptionButtonLayout, RightToLeftWithTwoPixelGaps) {
    TCaptionButtonsInput in;
    in.WindowWidth = 300;
    in.FrameWidth = 10;
    in.FrameHeight = 14;
    in.ButtonsRight = 6;
    in.ButtonsTop = 3;
    in.HasClose = in.HasMaximize = in.HasMinimize = in.HasHelp = true;
    TCaptionButtonLayout l = LayoutCaptionButtons(in);
    EXPECT_EQ(l.Rects[0], (TRect{284, 3, 294, 17}));  // close: 300 - 6 - 10
    EXPECT_EQ(l.Rects[1], (TRect{272, 3, 282, 17}));
    EXPECT_EQ(l.Rects[2], (TRect{260, 3, 270, 17}));
    // StripLeft is the right edge of the slot the layout stopped on. Help is placed in the slot
    // after minimise (248..258) without moving on, so the strip edge is 258, not the next slot's
    // 246.
    EXPECT_EQ(l.Rects[3], (TRect{248, 3, 258, 17}));  // help: nothing moves after it
    EXPECT_EQ(l.StripLeft, 258);

    // Only close and help: help takes the place next to close.
    in.HasMaximize = in.HasMinimize = false;
    l = LayoutCaptionButtons(in);
    EXPECT_FALSE(l.Present[1]);
    EXPECT_FALSE(l.Present[2]);
    // Absent maximise and minimise take no slot, so help lands in the second slot, 272..282, and
    // StripLeft stays at that slot's right edge.
    EXPECT_EQ(l.Rects[3], (TRect{272, 3, 282, 17}));
    EXPECT_EQ(l.StripLeft, 282);

    // No buttons at all: the strip starts where the close button would end.
    in.HasClose = in.HasHelp = false;
    l = LayoutCaptionButtons(in);
    // With nothing placed the layout never leaves close's slot, 284..294, so StripLeft is that
    // slot's right edge, 294.
    EXPECT_EQ(l.StripLeft, 294);

    // A minimised window puts its buttons 5 pixels from the right edge, on the icon row.
    in.HasClose = true;
    in.Minimized = true;
    in.IconTop = 7;
    // Minimised, the right offset becomes 5 instead of ButtonsRight's 6 and the top comes from
    // IconTop, so close spans 285..295 by 7..21.
    l = LayoutCaptionButtons(in);
    EXPECT_EQ(l.Rects[0], (TRect{285, 7, 295, 21}));
}

// The Right and Bottom edges count as inside (110 and 18 hit). leftBorder is added to the point's
// x before the test, so with 4 the hit range for x is 96..106.
TEST(CaptionPartHit, EdgesIncludedAndMovedByTheLeftBorder) {
    const TRect part{100, 4, 110, 18};
    struct Case {
        TPoint p;
        int leftBorder;
        bool hit;
    };
    const Case cases[] = {
        {{100, 4}, 0, true},   {{110, 18}, 0, true},  {{99, 10}, 0, false}, {{111, 10}, 0, false},
        {{105, 3}, 0, false},  {{105, 19}, 0, false}, {{96, 10}, 4, true},   {{106, 10}, 4, true},
        {{107, 10}, 4, false}, {{95, 10}, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionPartHit(c.p, part, c.leftBorder), c.hit) << c.p.X << "," << c.p.Y << " lb " << c.leftBorder;
}

// The height is the larger of the two arguments; zero for both gives zero.
TEST(TitleBufferHeight, LargerOfSkinTitleAndOwnTopFrame) {
    EXPECT_EQ(TitleBufferHeight(20, 0), 20);
    EXPECT_EQ(TitleBufferHeight(20, 42), 42);
    EXPECT_EQ(TitleBufferHeight(0, 0), 0);
}

// A 300 x 200 window at (50, 60); default processing proposed a 4-pixel frame under a 23-pixel caption.
TNcCalcInput NcWindow() {
    TNcCalcInput in;
    in.X = 50;
    in.Y = 60;
    in.Cx = 300;
    in.Cy = 200;
    // Proposed is the window rectangle 50..350 by 60..260, less 4 on the left, right and bottom
    // and less the 23-pixel plain top frame (60 + 23 = 83).
    in.Proposed = {54, 83, 346, 256};
    in.TitleBarHeight = 20;
    in.PlainTopFrame = 23;
    in.LeftBorderWidth = 4;
    in.RightBorderWidth = 5;
    in.BottomBorderHeight = 6;
    return in;
}

// Traced from NcWindow, the ordinary client keeps the proposed left and top but takes the skin's
// right and bottom borders: 350 - 5 = 345 and 260 - 6 = 254. The offset is 23 - 20 = 3. A 30-pixel
// skin title moves the top to 60 + 30 = 90 with offset 0. Skin borders of 2 leave the proposed
// 4-pixel edges, and hidden borders reach the edges 50, 350 and 260.
TEST(NcCalcRect, Branches) {
    struct Case {
        const char* name;
        void (*adjust)(TNcCalcInput&);
        TRect client;
        bool offsetSet;
        int offset;
    };
    // An MDI frame with system minimums of 8 and 9 gets 50 + 8 = 58, 350 - 8 = 342 and 260 - 9 =
    // 251; with minimums of 2 the wider skin borders win. A maximised MDI child expects top 0 with
    // or without a title. Each case here without a title or without a plain top frame leaves the
    // offset unset.
    const Case cases[] = {
        {"ordinary", [](TNcCalcInput&) {}, {54, 83, 345, 254}, true, 3},
        {"skin title taller than own frame", [](TNcCalcInput& in) { in.TitleBarHeight = 30; },
         {54, 90, 345, 254}, true, 0},
        {"borders of 2 px keep 4", [](TNcCalcInput& in) { in.LeftBorderWidth = in.RightBorderWidth = in.BottomBorderHeight = 2; },
         {54, 83, 346, 256}, true, 3},
        {"borders hidden reach the edges", [](TNcCalcInput& in) { in.BordersVisible = false; },
         {50, 83, 350, 260}, true, 3},
        {"borders hidden without own top frame keep the bottom",
         [](TNcCalcInput& in) { in.BordersVisible = false; in.PlainTopFrame = 0; }, {50, 83, 350, 256}, false, 0},
        {"no title: client from the window top", [](TNcCalcInput& in) { in.TitleBarHeight = 0; },
         {54, 60, 345, 254}, false, 0},
        {"no own top frame leaves the top", [](TNcCalcInput& in) { in.PlainTopFrame = 0; }, {54, 83, 345, 254},
         false, 0},
        {"maximised MDI child", [](TNcCalcInput& in) { in.IsMDIChild = true; in.Maximized = true; in.MinSideFrame = 2; in.MinBottomFrame = 3; },
         {54, 0, 345, 254}, false, 0},
        {"maximised MDI child without title",
         [](TNcCalcInput& in) { in.IsMDIChild = true; in.Maximized = true; in.TitleBarHeight = 0; }, {54, 0, 345, 254},
         false, 0},
        {"MDI frame with a wide system frame",
         [](TNcCalcInput& in) { in.IsMDIFrame = true; in.MinSideFrame = 8; in.MinBottomFrame = 9; },
         {58, 83, 342, 251}, true, 3},
        {"MDI frame with skin borders wider", [](TNcCalcInput& in) { in.IsMDIFrame = true; in.MinSideFrame = 2; in.MinBottomFrame = 2; },
         {54, 83, 345, 254}, true, 3},
        {"MDI child without side frame keeps the sides",
         [](TNcCalcInput& in) { in.IsMDIChild = true; in.MinSideFrame = 0; }, {54, 83, 346, 256}, true, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh NcWindow, so one case's adjustments never reach the next.
        TNcCalcInput in = NcWindow();
        c.adjust(in);
        TNcCalcResult r = ComputeNcCalcRect(in);
        EXPECT_EQ(r.Client, c.client) << c.name << ": " << r.Client.Left << "," << r.Client.Top << ","
                                      << r.Client.Right << "," << r.Client.Bottom;
        EXPECT_EQ(r.TitleOffsetSet, c.offsetSet) << c.name;
        // TitleOffset is compared only when the result marks it as set.
        if (c.offsetSet) {
            EXPECT_EQ(r.TitleOffset, c.offset) << c.name;
        }
    }
}

// Client coordinates become title-bar coordinates by adding LeftBorderWidth to x and
// SkinTitleHeight to y, so (276, -17) becomes (280, 3).
THitTestInput HitWindow() {
    THitTestInput in;
    in.DefaultHit = HitTop;
    in.ButtonsTop = 2;
    in.ButtonsRight = 6;
    in.LeftBorderWidth = 4;
    in.SkinTitleHeight = 20;
    in.ButtonStripLeft = 250;
    in.WindowWidth = 300;
    // A point in the close button against the top edge: title-bar (280, 3).
    in.ClientX = 276;
    in.ClientY = -17;
    return in;
}

// Only HitTop and HitTopRight become HitCaption, and only with ButtonsTop 2 as here; 4 and 9 leave
// HitTop. The title-bar point must lie in rows ButtonsTop..7 (client y -19 gives row 1, -13 row 7,
// -12 row 8). It must also lie in columns ButtonStripLeft..WindowWidth - ButtonsRight inclusive:
// 245 + 4 = 249 misses, 250 and 294 hit, 295 misses.
TEST(HitTestCorrection, ButtonsAgainstTheTopEdgeStayClickable) {
    struct Case {
        const char* name;
        void (*adjust)(THitTestInput&);
        int hit;
    };
    const Case cases[] = {
        {"top over the strip", [](THitTestInput&) {}, HitCaption},
        {"top-right over the strip", [](THitTestInput& in) { in.DefaultHit = HitTopRight; }, HitCaption},
        {"other answers untouched", [](THitTestInput& in) { in.DefaultHit = 13; }, 13},
        {"caption untouched", [](THitTestInput& in) { in.DefaultHit = HitCaption; }, HitCaption},
        {"buttons top 4 never changes", [](THitTestInput& in) { in.ButtonsTop = 4; }, HitTop},
        {"buttons top 9 never changes", [](THitTestInput& in) { in.ButtonsTop = 9; }, HitTop},
        {"row 7 still", [](THitTestInput& in) { in.ClientY = -13; }, HitCaption},
        {"row 8 too low", [](THitTestInput& in) { in.ClientY = -12; }, HitTop},
        {"above the buttons' top", [](THitTestInput& in) { in.ClientY = -19; }, HitTop},
        {"left of the strip", [](THitTestInput& in) { in.ClientX = 245; }, HitTop},
        {"strip's left edge", [](THitTestInput& in) { in.ClientX = 246; }, HitCaption},
        {"right edge of the strip room", [](THitTestInput& in) { in.ClientX = 290; }, HitCaption},
        {"right of it", [](THitTestInput& in) { in.ClientX = 291; }, HitTop},
        {"no strip painted yet", [](THitTestInput& in) { in.ButtonStripLeft = 10000; }, HitTop},
    };
    for (const Case& c : cases) {
        THitTestInput in = HitWindow();
        c.adjust(in);
        EXPECT_EQ(CorrectHitTest(in), c.hit) << c.name;
    }
}

// A non-negative second argument turns both caption and top into HitNowhere. With -1 the hit
// passes through, except that a caption with the third argument true becomes HitNowhere when both
// sizes reach the last two (800 x 600, 810 x 610). One pixel short in either keeps HitCaption, and
// HitTop stays HitTop even at full size.
TEST(PressHitCode, PartsAndFullScreenMaximisedCaptionStartNoMove) {
    EXPECT_EQ(PressHitCode(HitCaption, 1, false, 300, 200, 800, 600), HitNowhere);
    EXPECT_EQ(PressHitCode(HitTop, 0, false, 300, 200, 800, 600), HitNowhere);
    EXPECT_EQ(PressHitCode(HitCaption, -1, false, 300, 200, 800, 600), HitCaption);
    EXPECT_EQ(PressHitCode(HitCaption, -1, true, 800, 600, 800, 600), HitNowhere);
    EXPECT_EQ(PressHitCode(HitCaption, -1, true, 810, 610, 800, 600), HitNowhere);
    EXPECT_EQ(PressHitCode(HitCaption, -1, true, 799, 600, 800, 600), HitCaption);
    EXPECT_EQ(PressHitCode(HitCaption, -1, true, 800, 599, 800, 600), HitCaption);
    EXPECT_EQ(PressHitCode(HitTop, -1, true, 800, 600, 800, 600), HitTop);
}

// With a reserve of 49 and a 40-pixel left end, 89 is still plain because 89 - 49 is not below 40,
// while 80 is narrow because 80 - 49 = 31 < 40.
TEST(NarrowBar, RightEndFlushRightThenOnlyItsRightMostPart) {
    // Wide enough: nothing special.
    EXPECT_FALSE(PlanNarrowBar(200, 49, 40, 30, 20, 4, 20).Narrow);
    EXPECT_FALSE(PlanNarrowBar(89, 49, 40, 30, 20, 4, 20).Narrow);

    // At 80 the whole 30-pixel right end goes flush right at 50..80. The left end is squeezed into
    // 4..50, between the border and the right end, with the last argument, 23, as its height.
    TNarrowBarPlan p = PlanNarrowBar(80, 49, 40, 30, 20, 4, 23);
    ASSERT_TRUE(p.Narrow);
    EXPECT_TRUE(p.WholeRightEnd);
    EXPECT_EQ(p.RightEndDest, (TRect{50, 0, 80, 20}));
    EXPECT_EQ(p.Title1Dest, (TRect{4, 0, 50, 23}));

    // 30 wide right end beside a 4-pixel border in a 20-pixel window: only its right 16 columns.
    p = PlanNarrowBar(20, 49, 40, 30, 20, 4, 20);
    ASSERT_TRUE(p.Narrow);
    EXPECT_FALSE(p.WholeRightEnd);
    EXPECT_EQ(p.RightEndSource, (TRect{14, 0, 30, 20}));
    EXPECT_EQ(p.RightEndDest, (TRect{4, 0, 20, 20}));
    EXPECT_TRUE(p.Title1Dest.IsEmpty());

    // Exactly as wide as border plus right end: the part rule applies (border not left of it).
    p = PlanNarrowBar(34, 49, 40, 30, 20, 4, 20);
    EXPECT_FALSE(p.WholeRightEnd);
    EXPECT_EQ(p.RightEndSource, (TRect{0, 0, 30, 20}));
}

// With borders visible the fill runs from 20 + 3 = 23 down to 26, between the borders at 4 and 300
// - 5 = 295. Hidden borders make it run from 20 across the full 300, ignoring the offset.
TEST(TitleFillBelow, InsideTheBordersOrEdgeToEdge) {
    EXPECT_EQ(TitleFillBelow(300, 20, 26, 3, true, 4, 5), (TRect{4, 23, 295, 26}));
    EXPECT_EQ(TitleFillBelow(300, 20, 26, 3, false, 4, 5), (TRect{0, 20, 300, 26}));
}

// Strips appear where a system minimum is wider than the skin's border. MinSideFrame 8 gives a
// left strip over x 4..8 and a right strip over 300 - 8 = 292 to 300 - 5 = 295. MinBottomFrame 9
// gives a bottom strip over y 200 - 9 = 191 to 200 - 6 = 194.
TEST(FrameStrips, OnlyWhereTheFrameIsWiderThanTheSkin) {
    TFrameStripsInput in;
    in.WindowWidth = 300;
    in.WindowHeight = 200;
    in.LeftBorderWidth = 4;
    in.RightBorderWidth = 5;
    in.BottomBorderHeight = 6;
    in.TitleBarHeight = 20;
    // Ordinary window: borders at least 4 wide, bottom 6 > 4: no strips.
    TFrameStrips s = PlanFrameStrips(in);
    EXPECT_FALSE(s.Left.Present);
    EXPECT_FALSE(s.Right.Present);
    EXPECT_FALSE(s.HasBottom);

    in.MinSideFrame = 8;
    in.MinBottomFrame = 9;
    in.MenuBarHeight = 19;
    in.TitleOffset = 3;
    s = PlanFrameStrips(in);
    ASSERT_TRUE(s.Left.Present);
    // The fill ends at 200 - 6 = 194 and starts at 39, which equals the title height plus the menu
    // bar height (20 + 19).
    EXPECT_EQ(s.Left.Fill, (TRect{4, 39, 8, 194}));
    EXPECT_TRUE(s.Left.HasMenuBand);
    // The menu band runs from 20 + 3 = 23 to 23 + 19 = 42, and the line sits at its bottom, 42.
    EXPECT_EQ(s.Left.MenuBand, (TRect{4, 23, 8, 42}));
    EXPECT_EQ(s.Left.LineY, 42);
    EXPECT_EQ(s.Left.LineLeft, 4);
    EXPECT_EQ(s.Left.LineRight, 8);
    ASSERT_TRUE(s.Right.Present);
    EXPECT_EQ(s.Right.Fill, (TRect{292, 39, 295, 194}));
    EXPECT_EQ(s.Right.MenuBand, (TRect{292, 23, 295, 42}));
    EXPECT_EQ(s.Right.LineLeft, 292);
    EXPECT_EQ(s.Right.LineRight, 295);
    ASSERT_TRUE(s.HasBottom);
    EXPECT_EQ(s.Bottom, (TRect{4, 191, 295, 194}));

    // With no menu bar, neither side plans a menu band.
    in.MenuBarHeight = 0;
    s = PlanFrameStrips(in);
    EXPECT_FALSE(s.Left.HasMenuBand);
    EXPECT_FALSE(s.Right.HasMenuBand);
}

// A negative x is raised to the second argument, 0 here. When minimised, y shifts by +4 for a last
// argument of 20 and by -6 for 30.
TEST(SystemMenuIconPoint, KeptInsideTheWorkAreaAndLoweredWhenMinimised) {
    EXPECT_EQ(SystemMenuIconPoint({100, 50}, 0, false, 20), (TPoint{100, 50}));
    EXPECT_EQ(SystemMenuIconPoint({-30, 50}, 0, false, 20), (TPoint{0, 50}));
    EXPECT_EQ(SystemMenuIconPoint({100, 50}, 0, true, 20), (TPoint{100, 54}));
    EXPECT_EQ(SystemMenuIconPoint({100, 50}, 0, true, 30), (TPoint{100, 44}));
}

// Either window state gives restore whatever the third argument is. Maximise is offered only when
// the third argument is true; otherwise the result is 0.
TEST(CaptionCommands, MaximiseOnlyWhenDrawnRestoreAlways) {
    EXPECT_EQ(MaximizeOrRestoreCommand(false, false, true), ScMaximize);
    EXPECT_EQ(MaximizeOrRestoreCommand(false, false, false), 0u);
    EXPECT_EQ(MaximizeOrRestoreCommand(true, false, false), ScRestore);
    EXPECT_EQ(MaximizeOrRestoreCommand(false, true, false), ScRestore);
    EXPECT_EQ(MinimizeOrRestoreCommand(true), ScRestore);
    EXPECT_EQ(MinimizeOrRestoreCommand(false), ScMinimize);
}

}  // namespace

namespace {

// Values at the 32-bit limits are cut to plus or minus MaxSkinCoordinate, while small values,
// negative ones included, pass unchanged.
TEST(HostileSkinValues, ClampedBeforeAnyArithmetic) {
    EXPECT_EQ(ClampSkinCoordinate(5), 5);
    EXPECT_EQ(ClampSkinCoordinate(-1), -1);
    EXPECT_EQ(ClampSkinCoordinate(2147483647LL), MaxSkinCoordinate);
    EXPECT_EQ(ClampSkinCoordinate(-2147483647LL - 1), -MaxSkinCoordinate);
    // The rules stay defined at the clamped extremes (the sanitizer build checks the arithmetic).
    for (int v : {MaxSkinCoordinate, -MaxSkinCoordinate}) {
        // At both extremes the checked results stay plain sums: close's left is 300 - v - 10, the
        // caption starts at v + 20, and the non-minimised icon row is v or its floor 4.
        TCaptionButtonsInput in;
        in.WindowWidth = 300;
        in.FrameWidth = 10;
        in.FrameHeight = 14;
        in.ButtonsRight = v;
        in.ButtonsTop = v;
        in.HasMaximize = in.HasMinimize = in.HasHelp = true;
        TCaptionButtonLayout l = LayoutCaptionButtons(in);
        EXPECT_EQ(l.Rects[0].Left, 300 - v - 10);
        THitTestInput hit;
        hit.DefaultHit = HitTop;
        hit.ButtonsTop = -MaxSkinCoordinate;
        hit.ButtonsRight = v;
        hit.WindowWidth = 300;
        // The hit test runs with ButtonsTop at the low extreme and the strip edge taken from the
        // layout. Its answer is not checked; only the call itself has to complete.
        hit.ButtonStripLeft = l.StripLeft;
        (void)CorrectHitTest(hit);
        TCaptionPlace place = CaptionPlace(300, v, CaptionButtonReserve(10, 3), true);
        EXPECT_EQ(place.X, v + 20);
        EXPECT_EQ(IconRowTop(false, v, 14), v > 3 ? v : 4);
    }
}

}  // namespace
