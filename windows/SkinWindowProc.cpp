// The skinned window's replacement window procedure, the non-client size calculation and the
// hit-test correction.
#include "draw/VELSkinUtils.h"
#include "engine/SkinMessages.h"
#include "engine/VELSkinEngine.h"
#include "platform/ui/Forms.h"
#include "windows/FrameGeometry.h"
#include "windows/SkinWindow.h"

namespace {

// Screen point of a mouse message's lParam (signed, for monitors left of or above the primary).
POINT PointOf(LPARAM lParam) {
    // Each 16-bit half is read as a signed short, so x 0xFFF6 becomes -10 rather than 65526.
    return {static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
            static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

bool EngineFormIsMDIChild(const TvelSkinEngine& engine) {
    // An owner that is not a form gives null here, and the answer is false.
    const auto* form = dynamic_cast<const TCustomForm*>(engine.Owner());
    return form && form->FormStyle() == fsMDIChild;
}

// Whether a screen point (a message's lParam) lies on the window's caption or system-menu area.
bool IsCaptionPoint(HWND window, LPARAM lParam) {
    if (lParam == -1) return false;  // from the keyboard: no point
    // The hit test is sent to the window itself, so it passes through SkinWindowProc and
    // CorrectNonClientHit and sees the skinned caption parts.
    const LRESULT hit = ::SendMessageW(window, WM_NCHITTEST, 0, lParam);
    return hit == HTCAPTION || hit == HTSYSMENU;
}

// After their default processing the window (and this object) may be gone.
bool EndsAfterDefault(UINT msg) {
    return msg == WM_DESTROY || msg == WM_ACTIVATEAPP || msg == WM_COMMAND || msg == WM_SYSCOMMAND ||
           msg == CM_RELEASE;
}

}  // namespace

void TvelSkinWindow::SkinWindowProc(TMessage& message) {
    const UINT msg = message.Msg;
    // Without InitializesAtOnce, initialisation waits for the first WM_PAINT if SetSkinned found
    // the window hidden. Initialize then applies the skin state before this paint is processed.
    if (!FInitialized && !InitializesAtOnce() && msg == WM_PAINT) Initialize();
    // WM_NULL (0) ends here and never reaches the default procedure.
    if (msg == 0) return;

    if (!FEngine->SkinningActive() || !FSkinnable) {
        // The size is recorded while the window is plain, so a later apply starts from the current
        // client size.
        if (msg == WM_SIZE) RememberClientSize();
        CallDefaultProc(message);
        return;
    }

    switch (msg) {
    case WM_NCPAINT:
        // The default non-client painting never runs; the skin draws the whole frame.
        PaintFrame();
        return;
    case WM_NCLBUTTONDOWN: {
        FPressed = true;
        PaintFrame();
        TRect work;
        GetMonitorWorkArea(Handle(), work);
        // PaintFrame has just recomputed FHotPart with FPressed set. The default processing then
        // sees the code PressHitCode derives from the hot part, the maximised state and the window
        // and work-area sizes.
        message.WParam = static_cast<WPARAM>(PressHitCode(static_cast<int>(message.WParam), FHotPart,
                                                          ::IsZoomed(Handle()) != 0, WindowWidth(), WindowHeight(),
                                                          work.Width(), work.Height()));
        ::SetActiveWindow(Handle());
        break;
    }
    case WM_NCLBUTTONDBLCLK:
        PaintFrame();
        // A double click on free caption toggles maximise, and one on the icon closes the window.
        // Any other double click reaches the default procedure as HTNOWHERE, so nothing happens.
        if (FHotPart == cpNone && message.WParam == HTCAPTION) {
            MaximizeOrRestore();
            FPressed = false;
            PaintFrame();
            return;
        }
        if (FHotPart == cpIcon) {
            CloseWindow();
            FPressed = false;
            return;
        }
        message.WParam = HTNOWHERE;
        break;
    case WM_CTLCOLORDLG:
        // The dialog background is painted with the engine's form brush.
        message.Result = reinterpret_cast<LRESULT>(FEngine->FormBrush());
        return;
    case WM_CONTEXTMENU:
        // The skinned caption opens its own system menu when the right button goes down; the
        // system's would follow it when the button comes up.
        if (IsCaptionPoint(Handle(), message.LParam)) return;
        break;
    case WM_NCACTIVATE:
        PaintFrame();
        // A result of 1 (TRUE) lets the activation change go ahead, and the default processing,
        // which would draw the system's caption, is skipped.
        if (AnswersActivation() && !IsMDIFrame() && !EngineFormIsMDIChild(*FEngine)) {
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }

    // False from BeforeMessage consumes the message, and default processing is skipped too.
    if (!BeforeMessage(message)) return;
    CallDefaultProc(message);
    // This check comes before AfterMessage and the switch below, which both use members.
    if (EndsAfterDefault(msg)) return;
    AfterMessage(message);

    switch (msg) {
    case WM_NCCALCSIZE:
        CalcNonClientSize(message);
        break;
    case WM_NCACTIVATE:
        // Only the low byte is tested: WParam 0x100 counts as inactive.
        FActive = (message.WParam & 0xFF) != 0;
        PaintFrame();
        break;
    case WM_NCLBUTTONUP:
        FPressed = false;
        PaintFrame();
        // FHotPart was just recomputed by PaintFrame at the release point, so releasing away from
        // every part triggers no action.
        switch (FHotPart) {
        case cpIcon: ShowSystemMenuAtIcon(); break;
        case cpClose: CloseWindow(); break;
        case cpMaximize: MaximizeOrRestore(); break;
        case cpMinimize: MinimizeOrRestore(); break;
        case cpHelp: ContextHelp(); break;
        default: break;
        }
        break;
    case WM_NCRBUTTONDOWN:
        PaintFrame();
        // A right press on plain caption opens the system menu at the press point. This is why
        // WM_CONTEXTMENU over the caption is swallowed above.
        if (message.WParam == HTCAPTION && FHotPart == cpNone) ShowSystemMenuAt(PointOf(message.LParam));
        break;
    case WM_NCMOUSEMOVE:
        if (message.WParam != HTCAPTION) break;
        // While pressed, the first paint recomputes FHotPart. If the cursor has left every part,
        // the press is dropped and the second paint shows the released state.
        if (FPressed) {
            PaintFrame();
            if (FHotPart == cpNone) FPressed = false;
        }
        PaintFrame();
        break;
    case WM_ACTIVATE:
        FActive = LOWORD(message.WParam) != WA_INACTIVE;
        PaintFrame();
        // Painting refills the frame buffers, so the region is cut again from them.
        UpdateRegion();
        break;
    case WM_SETTEXT:
    case CM_TEXTCHANGED:
        PaintFrame();
        UpdateRegion();
        break;
    case SKM_ISACTIVE:
        // Both answers are nonzero, so a caller can tell them apart from a result of 0.
        message.Result = FActive ? 1 : 2;
        break;
    case SKM_GETMENUBARHEIGHT:
        message.Result = MenuBarHeight();
        break;
    case SKM_QUERYSKINNED:
        // This answers 1 whenever skinning is active and the window is skinnable, even while
        // FSkinned is false.
        message.Result = 1;
        break;
    case SKM_REPAINTFRAME:
        if (IsMDIFrame()) PaintFrame();
        break;
    case WM_NCHITTEST:
        CorrectNonClientHit(message);
        break;
    default:
        break;
    }
}

void TvelSkinWindow::CalcNonClientSize(TMessage& message) {
    // A window skinned as a dialog keeps the system's calculation until it is initialised.
    if (FSkinnedAsDialog && !FInitialized) return;
    // When WParam is FALSE, lParam is a plain RECT, not NCCALCSIZE_PARAMS; the rectangle from
    // default processing stays and the result is 0.
    if ((message.WParam & 0xFF) == 0) {
        message.Result = 0;
        return;
    }
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
    if (!params || !params->lppos) return;
    const RECT& proposed = params->rgrc[0];
    const WINDOWPOS& pos = *params->lppos;
    TNcCalcInput in;
    in.Proposed = {proposed.left, proposed.top, proposed.right, proposed.bottom};
    in.X = pos.x;
    in.Y = pos.y;
    in.Cx = pos.cx;
    in.Cy = pos.cy;
    in.TitleBarHeight = TitleBarHeight();
    in.PlainTopFrame = FPlainTopFrame;
    in.IsMDIChild = IsMDIChild();
    in.IsMDIFrame = IsMDIFrame();
    in.Maximized = ::IsZoomed(Handle()) != 0;
    in.BordersVisible = FBordersVisible;
    in.LeftBorderWidth = FEngine->LeftBorderWidth();
    in.RightBorderWidth = FEngine->RightBorderWidth();
    in.BottomBorderHeight = FEngine->BottomBorderHeight();
    in.MinSideFrame = FMinSideFrame;
    in.MinBottomFrame = FMinBottomFrame;
    TNcCalcResult out = ComputeNcCalcRect(in);
    // FTitleOffset keeps its previous value unless the geometry result sets it.
    if (out.TitleOffsetSet) FTitleOffset = out.TitleOffset;
    RECT client{out.Client.Left, out.Client.Top, out.Client.Right, out.Client.Bottom};
    params->rgrc[0] = client;
    params->rgrc[1] = client;
    // With WVR_VALIDRECTS the system treats rgrc[1] as the valid destination area; here that is
    // the whole new client rectangle.
    message.Result = WVR_VALIDRECTS;
}

void TvelSkinWindow::CorrectNonClientHit(TMessage& message) {
    POINT p = PointOf(message.LParam);
    ::ScreenToClient(Handle(), &p);
    THitTestInput in;
    // CorrectHitTest starts from the code default processing produced and may keep it or replace
    // it.
    in.DefaultHit = static_cast<int>(message.Result);
    in.ClientX = p.x;
    in.ClientY = p.y;
    in.ButtonsTop = ClampSkinCoordinate(FEngine->ButtonsTop());
    in.ButtonsRight = ClampSkinCoordinate(FEngine->ButtonsRight());
    in.LeftBorderWidth = FEngine->LeftBorderWidth();
    in.SkinTitleHeight = FEngine->SkinTitleHeight();
    in.ButtonStripLeft = FButtonStripLeft;
    in.WindowWidth = WindowWidth();
    message.Result = CorrectHitTest(in);
}
