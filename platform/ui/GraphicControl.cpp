// TGraphicControl (windowless, painted by its parent) and TCustomControl (a window with a canvas).
#include "platform/ui/ControlsPrivate.h"

namespace {

// Binds a canvas to a paint DC for the duration of a paint, also when Paint raises.
class TPaintBinding {
public:
    TPaintBinding(TControlCanvas& canvas, HDC dc) : FCanvas(canvas) { FCanvas.SetHandle(dc); }
    ~TPaintBinding() { FCanvas.SetHandle(nullptr); }
    TPaintBinding(const TPaintBinding&) = delete;
    TPaintBinding& operator=(const TPaintBinding&) = delete;

private:
    TControlCanvas& FCanvas;
};

}  // namespace

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const { return FCanvas.get(); }

void TGraphicControl::Dispatch(TMessage& message) {
    if (message.Msg != WM_PAINT) {
        TControl::Dispatch(message);
        return;
    }
    // The parent paints us into its DC, origin moved to our top-left and clipped to us.
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    if (!dc) return;
    TPaintBinding binding(*FCanvas, dc);
    Paint();
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
    FControlState |= csCustomPaint;
}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() const { return FCanvas.get(); }

void TCustomControl::PaintWindow(HDC dc) {
    TPaintBinding binding(*FCanvas, dc);
    Paint();
}
