// The bar's frame and background: sunken edges on the chosen sides plus BorderWidth of room, both
// in the non-client area, and the client background in Color unless the bar is Transparent.
#include "platform/ui/ToolBar.h"

#include "platform/gfx/win32/GdiObjects.h"
#include "platform/ui/ToolBarPrivate.h"

namespace {

// Each chosen edge is two pixels: a lowered outer line and a raised inner one.
constexpr int EdgeSize = 2;

}  // namespace

void TToolBar::WMNCCalcSize(TMessage& message) {
    inherited::Dispatch(message);
    // With wParam set the first rectangle of NCCALCSIZE_PARAMS; otherwise a plain RECT: the same
    // address either way.
    RECT& r = *reinterpret_cast<RECT*>(message.LParam);
    if (FEdgeBorders.Contains(ebLeft)) r.left += EdgeSize;
    if (FEdgeBorders.Contains(ebTop)) r.top += EdgeSize;
    if (FEdgeBorders.Contains(ebRight)) r.right -= EdgeSize;
    if (FEdgeBorders.Contains(ebBottom)) r.bottom -= EdgeSize;
    ::InflateRect(&r, -FBorderWidth, -FBorderWidth);
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
}

void TToolBar::WMNCPaint(TMessage& message) {
    inherited::Dispatch(message);
    if (FEdgeBorders.Empty() && FBorderWidth == 0) return;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    RECT r{0, 0, window.right - window.left, window.bottom - window.top};
    TWindowDC dc(FHandle, TWindowDC::TArea::Window);
    UINT sides = 0;
    if (FEdgeBorders.Contains(ebLeft)) sides |= BF_LEFT;
    if (FEdgeBorders.Contains(ebTop)) sides |= BF_TOP;
    if (FEdgeBorders.Contains(ebRight)) sides |= BF_RIGHT;
    if (FEdgeBorders.Contains(ebBottom)) sides |= BF_BOTTOM;
    // BF_ADJUST leaves r as the area inside the edges.
    if (sides) ::DrawEdge(dc.Get(), &r, BDR_SUNKENOUTER | BDR_RAISEDINNER, sides | BF_ADJUST);
    if (FBorderWidth > 0) {
        RECT client = r;
        ::InflateRect(&client, -FBorderWidth, -FBorderWidth);
        ::ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
        ::FillRect(dc.Get(), &r, BrushHandle());
    }
}

void TToolBar::WMEraseBkgnd(TMessage& message) {
    if (FTransparent) {
        // The native bar lets its parent paint the background.
        DefaultHandler(message);
        return;
    }
    RECT client{};
    ::GetClientRect(FHandle, &client);
    ::FillRect(reinterpret_cast<HDC>(message.WParam), &client, BrushHandle());
    message.Result = 1;
}
