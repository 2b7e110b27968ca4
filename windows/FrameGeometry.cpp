/*
 * Each rule takes plain integers or a small input struct and returns a value or a plan struct, so
 * no call depends on another and no state is shared. The frame painter feeds skin values, after
 * ClampSkinCoordinate, into CaptionButtonReserve, CaptionPlace, IconRowTop, LayoutCaptionButtons,
 * PlanNarrowBar, TitleFillBelow and PlanFrameStrips. The caption actions use SystemMenuIconPoint
 * and the two command rules. All rectangles are right- and bottom-exclusive except the one
 * CaptionPartHit tests.
 */
#include "windows/FrameGeometry.h"

#include <algorithm>

#include "draw/Geometry.h"

// The clamp is done in long long and narrowed only afterwards: 40000 gives 32767, -50000 gives
// -32767.
int ClampSkinCoordinate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -MaxSkinCoordinate, MaxSkinCoordinate));
}

// normal starts at 16, which is also the close frame. Hot adds 1 and hot plus pressed adds 2. So a
// hot, pressed maximise button on a maximised window shows 12, and a hot minimise button on a
// normal window shows 14.
int CaptionButtonFrame(TCaptionButton button, bool windowMaximized, bool windowMinimized, bool hot, bool pressed) {
    int normal = 16;
    switch (button) {
    case TCaptionButton::Help: normal = 4; break;
    case TCaptionButton::Maximize: normal = windowMaximized ? 10 : 7; break;
    case TCaptionButton::Minimize: normal = windowMinimized ? 10 : 13; break;
    case TCaptionButton::Close: normal = 16; break;
    }
    if (!hot) return normal;
    return pressed ? normal + 2 : normal + 1;
}

// Frame width 20 with 3 buttons gives 60 + 4 + 15 = 79. With no buttons the gap term goes
// negative: 0 - 2 + 15 = 13.
int CaptionButtonReserve(int frameWidth, int buttonCount) { return frameWidth * buttonCount + 2 * (buttonCount - 1) + 15; }

int IconRowTop(bool minimized, int iconPosY, int frameHeight) {
    if (minimized) {
        // Integer division truncates toward zero, and max keeps tall frames at 0. frameHeight 18
        // gives 4, and 18 + 4 is not under 22, so 4 stays. frameHeight 14 gives 6, then 8.
        // frameHeight 30 gives -2, clamped to 0.
        int top = std::max(0, (26 - frameHeight) / 2);
        if (frameHeight + top < 22) top += 2;
        return top;
    }
    // iconPosY 3, 0 or any negative value gives 4; 5 stays 5.
    return iconPosY <= 3 ? 4 : iconPosY;
}

int IconRowLeft(int iconPosX) { return std::max(0, iconPosX); }

TCaptionPlace CaptionPlace(int windowWidth, int iconPosX, int reserve, bool hasSystemIcon) {
    TCaptionPlace place;
    // Width 300, iconPosX 5, reserve 79: X 25 and ShortenWidth 300 - 25 - 79 - 4 = 192. Without an
    // icon X becomes 5 and the width stays 192. On a narrow window the width can come out
    // negative.
    place.X = iconPosX + 20;
    place.ShortenWidth = windowWidth - place.X - reserve - 4;
    if (!hasSystemIcon) place.X -= 20;
    return place;
}

TCaptionButtonLayout LayoutCaptionButtons(const TCaptionButtonsInput& in) {
    TCaptionButtonLayout layout;
    // A minimised window starts 5 pixels from its right edge. Any other window starts ButtonsRight
    // from it.
    int x = in.Minimized ? in.WindowWidth - in.FrameWidth - 5 : in.WindowWidth - in.ButtonsRight - in.FrameWidth;
    const int y = in.Minimized ? in.IconTop : in.ButtonsTop;
    // The order matches the TCaptionButton enumerators (Close 0 to Help 3), so the index casts
    // straight to the button and to layout slots.
    const bool present[4] = {in.HasClose, in.HasMaximize, in.HasMinimize, in.HasHelp};
    for (int i = 0; i < 4; ++i) {
        if (!present[i]) continue;
        auto index = static_cast<std::size_t>(i);
        layout.Present[index] = true;
        layout.Rects[index] = {x, y, x + in.FrameWidth, y + in.FrameHeight};
        // The help button is the last of the strip: nothing moves after it.
        if (static_cast<TCaptionButton>(i) != TCaptionButton::Help) x -= in.FrameWidth + 2;
    }
    // Width 300, ButtonsRight 6, fw 20, with close, maximise and minimise: close 274-294, maximise
    // 252-272, minimise 230-250, and x ends at 208, so StripLeft is 228, the gap left of minimise.
    // With help, x is not stepped, so StripLeft is help's right edge. This always overwrites the
    // 10000 default.
    layout.StripLeft = x + in.FrameWidth;
    return layout;
}

bool CaptionPartHit(const TPoint& point, const TRect& part, int leftBorderWidth) {
    // Width 20 part {274,5,294,23} with left border 4 becomes {270,5,290,23}, and (290,10) still
    // hits because the edges count.
    TRect moved{part.Left - leftBorderWidth, part.Top, part.Right - leftBorderWidth, part.Bottom};
    return PointInRectInclusive(point, moved);
}

int TitleBufferHeight(int titleBarHeight, int plainTopFrame) { return std::max(titleBarHeight, plainTopFrame); }

// When TitleBarHeight is non-zero, the window is no maximised MDI child and PlainTopFrame is 0 or
// less, Top keeps the proposed value. Y 100, title 24, plain frame 30 gives TitleOffset 6 and Top
// 130. A title of 40 gives offset 0 and Top 140.
TNcCalcResult ComputeNcCalcRect(const TNcCalcInput& in) {
    TNcCalcResult result;
    TRect& r = result.Client;
    r = in.Proposed;

    const bool maximizedChild = in.IsMDIChild && in.Maximized;
    if (in.TitleBarHeight == 0 && !maximizedChild) {
        r.Top = in.Y;
    } else if (maximizedChild) {
        r.Top = 0;
    } else if (in.PlainTopFrame > 0) {
        result.TitleOffsetSet = true;
        result.TitleOffset = std::max(0, in.PlainTopFrame - in.TitleBarHeight);
        r.Top = in.Y + std::max(in.TitleBarHeight, in.PlainTopFrame);
    }

    if (!in.BordersVisible) {
        r.Left = in.X;
        r.Right = in.X + in.Cx;
        if (in.PlainTopFrame > 0) r.Bottom = in.Y + in.Cy;
    } else if (in.IsMDIFrame || in.IsMDIChild) {
        if (in.MinSideFrame > 0) {
            r.Right = in.X + in.Cx - std::max(in.RightBorderWidth, in.MinSideFrame);
            r.Left = in.X + std::max(in.LeftBorderWidth, in.MinSideFrame);
            r.Bottom = in.Y + in.Cy - std::max(in.BottomBorderHeight, in.MinBottomFrame);
        }
    } else {
        // Other windows keep at least 4 pixels per side. X 50, Cx 400, borders 3 and 5 give Left
        // 54 and Right 445.
        r.Right = in.X + in.Cx - std::max(in.RightBorderWidth, 4);
        r.Left = in.X + std::max(in.LeftBorderWidth, 4);
        r.Bottom = in.Y + in.Cy - std::max(in.BottomBorderHeight, 4);
    }
    return result;
}

int CorrectHitTest(const THitTestInput& in) {
    // Only buttons placed within the top 4 pixels can overlap the sizing border, and only top or
    // top-right sizing hits are changed.
    if (in.ButtonsTop >= 4) return in.DefaultHit;
    if (in.DefaultHit != HitTop && in.DefaultHit != HitTopRight) return in.DefaultHit;
    const int x = in.ClientX + in.LeftBorderWidth;
    const int y = in.ClientY + in.SkinTitleHeight;
    // y is limited to 7 and x to the button strip. ButtonsTop 2, title 24 and ClientY -20 give y
    // 4, inside the range. With the 10000 default for ButtonStripLeft no x qualifies.
    if (y <= 7 && y >= in.ButtonsTop && x >= in.ButtonStripLeft && x <= in.WindowWidth - in.ButtonsRight)
        return HitCaption;
    return in.DefaultHit;
}

int PressHitCode(int hitCode, int hotPart, bool maximized, int windowWidth, int windowHeight, int workWidth,
                 int workHeight) {
    // Any hotPart other than -1 means a caption part is under the press.
    if (hotPart != -1) return HitNowhere;
    if (hitCode == HitCaption && maximized && windowHeight >= workHeight && windowWidth >= workWidth) return HitNowhere;
    return hitCode;
}

TNarrowBarPlan PlanNarrowBar(int windowWidth, int reserve, int title1Width, int rightEndWidth, int rightEndHeight,
                             int leftBorderWidth, int bufferHeight) {
    TNarrowBarPlan plan;
    const int w = windowWidth;
    // Width 200 with reserve 79 leaves 121, so a 150-wide TITLEBAR1 makes the bar narrow.
    if (w - reserve >= title1Width) return plan;
    plan.Narrow = true;
    // Right end 60, left border 4, width 200: whole right end at 140-200 and Title1Dest 4-140. At
    // width 50 only the right end's last 46 columns (source 14-60) go to 4-50, and Title1Dest
    // collapses to the empty 4-4.
    if (leftBorderWidth < w - rightEndWidth) {
        plan.WholeRightEnd = true;
        plan.RightEndSource = {0, 0, rightEndWidth, rightEndHeight};
        plan.RightEndDest = {w - rightEndWidth, 0, w, rightEndHeight};
    } else {
        plan.WholeRightEnd = false;
        plan.RightEndSource = {rightEndWidth - w + leftBorderWidth, 0, rightEndWidth, rightEndHeight};
        plan.RightEndDest = {leftBorderWidth, 0, w, rightEndHeight};
    }
    plan.Title1Dest = {leftBorderWidth, 0, std::max(leftBorderWidth, w - rightEndWidth), bufferHeight};
    return plan;
}

TRect TitleFillBelow(int windowWidth, int imageHeight, int bufferHeight, int titleOffset, bool bordersVisible,
                     int leftBorderWidth, int rightBorderWidth) {
    // With borders, the fill sits between the side borders and starts TitleOffset below the image;
    // without them it spans the window from the image's bottom.
    if (bordersVisible)
        return {leftBorderWidth, imageHeight + titleOffset, windowWidth - rightBorderWidth, bufferHeight};
    return {0, imageHeight, windowWidth, bufferHeight};
}

TFrameStrips PlanFrameStrips(const TFrameStripsInput& in) {
    TFrameStrips strips;
    const int h = in.WindowHeight, w = in.WindowWidth, bb = in.BottomBorderHeight;
    const int m = in.MenuBarHeight, t = in.TitleBarHeight, o = in.TitleOffset;
    if (in.MinSideFrame > in.LeftBorderWidth) {
        TSideStrip& s = strips.Left;
        s.Present = true;
        // The fill starts at menu plus title height, while the menu band and its line are also
        // moved down by TitleOffset.
        s.Fill = {in.LeftBorderWidth, m + t, in.MinSideFrame, h - bb};
        s.HasMenuBand = m != 0;
        s.MenuBand = {in.LeftBorderWidth, t + o, in.MinSideFrame, t + o + m};
        s.LineY = m + t + o;
        s.LineLeft = in.LeftBorderWidth;
        s.LineRight = in.MinSideFrame;
    }
    if (in.MinBottomFrame > bb) {
        strips.HasBottom = true;
        // Height 300, bottom border 3 and MinBottomFrame 4 give a one-pixel strip from 296 to 297.
        strips.Bottom = {in.LeftBorderWidth, h - in.MinBottomFrame, w - in.RightBorderWidth, h - bb};
    }
    if (in.MinSideFrame > in.RightBorderWidth) {
        TSideStrip& s = strips.Right;
        s.Present = true;
        s.Fill = {w - in.MinSideFrame, m + t, w - in.RightBorderWidth, h - bb};
        s.HasMenuBand = m != 0;
        s.MenuBand = {w - in.MinSideFrame, t + o, w - in.RightBorderWidth, t + o + m};
        s.LineY = m + t + o;
        s.LineLeft = w - in.MinSideFrame;
        s.LineRight = w - in.RightBorderWidth;
    }
    return strips;
}

TPoint SystemMenuIconPoint(const TPoint& clientOrigin, int workAreaLeft, bool minimized, int skinTitleHeight) {
    TPoint p = clientOrigin;
    // Origin (-8,100), work-area left 0, minimised, title 20: the point is (0,104).
    if (p.X < workAreaLeft) p.X = workAreaLeft;
    if (minimized) p.Y = p.Y + 24 - skinTitleHeight;
    return p;
}

unsigned MaximizeOrRestoreCommand(bool minimized, bool maximized, bool maximizeDrawn) {
    if (minimized || maximized) return ScRestore;
    // 0 makes PostSysCommand post nothing, so maximise does nothing when no maximise button was
    // drawn.
    return maximizeDrawn ? ScMaximize : 0;
}

unsigned MinimizeOrRestoreCommand(bool minimized) { return minimized ? ScRestore : ScMinimize; }
