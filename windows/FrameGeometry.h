// The pure rules of a skinned window's frame: caption-button frames and layout, the icon row,
// the caption's room, the client rectangle of WM_NCCALCSIZE, the hit-test correction, the title
// bar's narrow-bar rule and the extra frame strips of windows with a wider frame than the skin's.
// Portable: no window is involved, so every rule is tested natively.
#pragma once

#include <array>

#include "platform/rtl/Types.h"

// A position or size read from a skin, kept within what a window can have, so that arithmetic on
// hostile values cannot overflow.
inline constexpr int MaxSkinCoordinate = 32767;
int ClampSkinCoordinate(long long value);

// Caption buttons of the 18-frame strip SKIN2_TITLEBUTTONS.
inline constexpr int CaptionButtonFrameCount = 18;

enum class TCaptionButton { Close, Maximize, Minimize, Help };

// The frame (from 1) a caption button shows. The maximise button of a maximised window and the
// minimise button of a minimised one show the restore frames. pressed counts only while hot.
int CaptionButtonFrame(TCaptionButton button, bool windowMaximized, bool windowMinimized, bool hot, bool pressed);

// Width kept free for the caption buttons when the caption is shortened: frameWidth for each of
// buttonCount buttons (help not counted), 2 pixels between them, 15 more.
int CaptionButtonReserve(int frameWidth, int buttonCount);

// Top of the icon row. A minimised window centres the row in a 26-pixel title from the button
// frame height (2 pixels lower when frameHeight + row stays under 22); another window uses
// iconPosY, at least 4 when it is 3 or less.
int IconRowTop(bool minimized, int iconPosY, int frameHeight);
// Left of the icon: iconPosX, never negative.
int IconRowLeft(int iconPosX);

// Where the caption is drawn and how wide it may be.
struct TCaptionPlace {
    int X = 0;           // left of the caption text
    int ShortenWidth = 0;  // width the caption is shortened to
};
// The caption starts 20 pixels right of iconPosX; without a system icon it is drawn 20 pixels
// further left, yet shortened as if it started at iconPosX + 20.
TCaptionPlace CaptionPlace(int windowWidth, int iconPosX, int reserve, bool hasSystemIcon);

// The caption buttons, laid out from right to left: close, maximise, minimise, help.
struct TCaptionButtonLayout {
    std::array<bool, 4> Present{};  // indexed by TCaptionButton
    std::array<TRect, 4> Rects{};   // in title-bar coordinates; valid where Present
    int StripLeft = 10000;          // left edge of the strip (x + fw after the last step)
};
struct TCaptionButtonsInput {
    int WindowWidth = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
    bool Minimized = false;
    int ButtonsRight = 0;  // SKIN2_TITLEBARBUTTONPOSX
    int ButtonsTop = 0;    // SKIN2_TITLEBARBUTTONPOSY
    int IconTop = 0;       // the icon row (minimised windows put their buttons on it)
    bool HasClose = true;
    bool HasMaximize = false;
    bool HasMinimize = false;
    bool HasHelp = false;
};
TCaptionButtonLayout LayoutCaptionButtons(const TCaptionButtonsInput& in);

// The caption part a point hits: the part rectangle in title-bar coordinates is moved left by
// leftBorderWidth and hit with its edges included. point is in client coordinates with the title
// height added to y.
bool CaptionPartHit(const TPoint& point, const TRect& part, int leftBorderWidth);

// Height of the title buffer: the skin's title or the window's own top frame, the larger.
int TitleBufferHeight(int titleBarHeight, int plainTopFrame);

// The client rectangle of WM_NCCALCSIZE (wParam true) from the rectangle default processing
// computed and the new window position.
struct TNcCalcInput {
    TRect Proposed;        // the first rectangle after default processing
    int X = 0, Y = 0, Cx = 0, Cy = 0;  // the WINDOWPOS
    int TitleBarHeight = 0;
    int PlainTopFrame = 0;
    bool IsMDIChild = false;
    bool IsMDIFrame = false;
    bool Maximized = false;
    bool BordersVisible = true;
    int LeftBorderWidth = 0;
    int RightBorderWidth = 0;
    int BottomBorderHeight = 0;
    int MinSideFrame = 4;
    int MinBottomFrame = 4;
};
struct TNcCalcResult {
    TRect Client;
    bool TitleOffsetSet = false;  // TitleOffset is to be replaced by TitleOffset below
    int TitleOffset = 0;
};
TNcCalcResult ComputeNcCalcRect(const TNcCalcInput& in);

// The hit-test correction: caption buttons drawn against the top edge stay clickable instead of
// becoming the top sizing border. clientX/clientY: the point in client coordinates.
inline constexpr int HitCaption = 2;
inline constexpr int HitTop = 12;
inline constexpr int HitTopRight = 14;
inline constexpr int HitNowhere = 0;
struct THitTestInput {
    int DefaultHit = 0;
    int ClientX = 0, ClientY = 0;
    int ButtonsTop = 0;    // SKIN2_TITLEBARBUTTONPOSY
    int ButtonsRight = 0;  // SKIN2_TITLEBARBUTTONPOSX
    int LeftBorderWidth = 0;
    int SkinTitleHeight = 0;
    int ButtonStripLeft = 10000;
    int WindowWidth = 0;
};
int CorrectHitTest(const THitTestInput& in);

// The hit code a non-client press goes on with: a press on a caption part, or on the caption of
// a maximised window that fills its work area, starts no move or size.
int PressHitCode(int hitCode, int hotPart, bool maximized, int windowWidth, int windowHeight, int workWidth,
                 int workHeight);

// The narrow-bar rule: a window narrower than SKIN2_TITLEBAR1 plus the reserve shows the right
// end flush right (or only its right-most part when even that does not fit beside the left
// border) and SKIN2_TITLEBAR1 squeezed between the left border and the right end.
struct TNarrowBarPlan {
    bool Narrow = false;
    bool WholeRightEnd = true;  // draw the whole right end at RightEndDest.Left
    TRect RightEndSource;       // part of the right end copied when not whole
    TRect RightEndDest;
    TRect Title1Dest;           // SKIN2_TITLEBAR1 stretched here
};
TNarrowBarPlan PlanNarrowBar(int windowWidth, int reserve, int title1Width, int rightEndWidth, int rightEndHeight,
                             int leftBorderWidth, int bufferHeight);

// The fill under a title image shorter than the buffer.
TRect TitleFillBelow(int windowWidth, int imageHeight, int bufferHeight, int titleOffset, bool bordersVisible,
                     int leftBorderWidth, int rightBorderWidth);

// Extra frame strips of a window that keeps a wider frame than the skin's borders.
struct TFrameStripsInput {
    int WindowWidth = 0;
    int WindowHeight = 0;
    int LeftBorderWidth = 0;
    int RightBorderWidth = 0;
    int BottomBorderHeight = 0;
    int MinSideFrame = 4;
    int MinBottomFrame = 4;
    int MenuBarHeight = 0;
    int TitleBarHeight = 0;
    int TitleOffset = 0;
};
struct TSideStrip {
    bool Present = false;
    TRect Fill;
    bool HasMenuBand = false;
    TRect MenuBand;
    // The separator under the menu band: a grey line at LineY, a white one at LineY + 1, from
    // LineLeft to LineRight (end excluded).
    int LineY = 0;
    int LineLeft = 0;
    int LineRight = 0;
};
struct TFrameStrips {
    TSideStrip Left;
    TSideStrip Right;
    bool HasBottom = false;
    TRect Bottom;
};
TFrameStrips PlanFrameStrips(const TFrameStripsInput& in);

// Where the system menu opens at the icon: the client origin in screen coordinates, kept inside
// the work area's left edge, lowered by 24 - skinTitleHeight on a minimised window.
TPoint SystemMenuIconPoint(const TPoint& clientOrigin, int workAreaLeft, bool minimized, int skinTitleHeight);

// The WM_SYSCOMMAND a caption action posts; 0 for none.
inline constexpr unsigned ScMinimize = 0xF020;
inline constexpr unsigned ScMaximize = 0xF030;
inline constexpr unsigned ScClose = 0xF060;
inline constexpr unsigned ScRestore = 0xF120;
inline constexpr unsigned ScContextHelp = 0xF180;
unsigned MaximizeOrRestoreCommand(bool minimized, bool maximized, bool maximizeDrawn);
unsigned MinimizeOrRestoreCommand(bool minimized);
