// Custom draw: the native bar's NM_CUSTOMDRAW, reflected to the bar as CN_NOTIFY, becomes
// OnCustomDraw (before anything is painted) and OnCustomDrawButton (before each button), with the
// bar's Canvas bound to the paint DC while they run.
#include "platform/ui/ToolBar.h"
#include "platform/ui/ToolBarPrivate.h"

namespace {

// Binds a control canvas to a DC for the duration of a scope.
class TCanvasBinding {
public:
    TCanvasBinding(TControlCanvas& canvas, HDC dc) : FCanvas(canvas) { FCanvas.SetHandle(dc); }
    ~TCanvasBinding() { FCanvas.SetHandle(nullptr); }
    TCanvasBinding(const TCanvasBinding&) = delete;
    TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
    TControlCanvas& FCanvas;
};

TCustomDrawState StateOf(UINT itemState) {
    static constexpr struct {
        UINT Native;
        TCustomDrawStateFlag Flag;
    } map[] = {
        {CDIS_SELECTED, cdsSelected}, {CDIS_GRAYED, cdsGrayed},   {CDIS_DISABLED, cdsDisabled},
        {CDIS_CHECKED, cdsChecked},   {CDIS_FOCUS, cdsFocused},   {CDIS_DEFAULT, cdsDefault},
        {CDIS_HOT, cdsHot},           {CDIS_MARKED, cdsMarked},   {CDIS_INDETERMINATE, cdsIndeterminate},
    };
    TCustomDrawState state;
    for (const auto& m : map)
        if (itemState & m.Native) state.Include(m.Flag);
    return state;
}

}  // namespace

void TToolBar::CNNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    if (header && header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        message.Result = CustomDraw(message.LParam);
        return;
    }
    inherited::Dispatch(message);
}

LRESULT TToolBar::CustomDraw(LPARAM drawInfo) {
    auto& draw = *reinterpret_cast<NMTBCUSTOMDRAW*>(drawInfo);
    Canvas();  // makes FCanvas
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
        bool defaultDraw = true;
        if (OnCustomDraw) {
            TCanvasBinding binding(*FCanvas, draw.nmcd.hdc);
            OnCustomDraw(this, ClientRect(), defaultDraw);
        }
        // Without the default drawing nothing else is drawn in this paint, buttons included.
        FSkipButtonDraw = !defaultDraw;
        return defaultDraw ? CDRF_NOTIFYITEMDRAW : CDRF_NOTIFYITEMDRAW | CDRF_SKIPDEFAULT;
    }
    case CDDS_ITEMPREPAINT: {
        if (FSkipButtonDraw) return CDRF_SKIPDEFAULT;
        TToolButton* button = FindButtonById(static_cast<UINT>(draw.nmcd.dwItemSpec));
        if (!button || !OnCustomDrawButton) return CDRF_DODEFAULT;
        TCustomDrawState state = StateOf(draw.nmcd.uItemState);
        // The button whose menu is dropped looks pressed whatever the native state says.
        if (button == FMenuButton) state.Include(cdsSelected);
        bool defaultDraw = true;
        {
            TCanvasBinding binding(*FCanvas, draw.nmcd.hdc);
            OnCustomDrawButton(this, button, state, defaultDraw);
        }
        return defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}
