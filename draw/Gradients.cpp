/*
 * Draws gradients one pen line at a time. Both end colours are split into channels once. The first
 * and last lines take the end colours exactly, and every line between them gets each channel
 * blended linearly by Blend.
 */
#include <cstdint>

#include "draw/Colors.h"
#include "draw/Shapes.h"

namespace {

struct TChannels {
    int R, G, B;
};

TChannels Channels(TColor color) {
    std::uint8_t r, g, b;
    SplitColor(color, r, g, b);
    return {r, g, b};
}

// ch1 + Trunc((ch2 - ch1) / extent * step), kept to a byte.
std::uint8_t Blend(int ch1, int ch2, int extent, int step) {
    // The cast truncates toward zero: ch1 0, ch2 255, extent 10, step 4 gives 102; ch1 255, ch2 0,
    // extent 10, step 3 gives 255 - 76 = 179. A step below the extent keeps the result between ch1
    // and ch2.
    const double delta = static_cast<double>(ch2 - ch1) / extent * step;
    return static_cast<std::uint8_t>(ch1 + static_cast<int>(delta));
}

TColor ToColor(const TChannels& c) {
    return MakeRGB(static_cast<std::uint8_t>(c.R), static_cast<std::uint8_t>(c.G), static_cast<std::uint8_t>(c.B));
}

TColor BlendColor(const TChannels& c1, const TChannels& c2, int extent, int step) {
    return MakeRGB(Blend(c1.R, c2.R, extent, step), Blend(c1.G, c2.G, extent, step), Blend(c1.B, c2.B, extent, step));
}

void HorizontalLine(TCanvas& canvas, const TRect& rect, int y, TColor color) {
    canvas.Pen().SetColor(color);
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
}

void VerticalLine(TCanvas& canvas, const TRect& rect, int x, TColor color) {
    canvas.Pen().SetColor(color);
    canvas.MoveTo(x, rect.Top);
    canvas.LineTo(x, rect.Bottom);
}

}  // namespace

void FillGradientVertical(TCanvas& canvas, const TRect& rect, TColor topColor, TColor bottomColor) {
    const int extent = rect.Bottom - rect.Top;
    // An empty or inverted rectangle draws nothing.
    if (extent <= 0) return;
    const TChannels c1 = Channels(topColor);
    const TChannels c2 = Channels(bottomColor);
    HorizontalLine(canvas, rect, rect.Top, ToColor(c1));
    // Row Top + 1 uses step 0, so it repeats topColor. With extent 10, rows Top + 1 to Top + 8 use
    // steps 0 to 7.
    for (int y = rect.Top + 1; y <= rect.Bottom - 2; ++y)
        HorizontalLine(canvas, rect, y, BlendColor(c1, c2, extent, y - rect.Top - 1));
    // With a height of 1 this is row Top again, so bottomColor overwrites it.
    HorizontalLine(canvas, rect, rect.Bottom - 1, ToColor(c2));
}

void FillGradientHorizontal(TCanvas& canvas, const TRect& rect, TColor leftColor, TColor rightColor) {
    const int extent = rect.Right - rect.Left;
    if (extent <= 0) return;
    const TChannels c1 = Channels(leftColor);
    const TChannels c2 = Channels(rightColor);
    VerticalLine(canvas, rect, rect.Left, ToColor(c1));
    // The columns use the step x - Left, one more than the rows of the vertical form.
    for (int x = rect.Left + 1; x <= rect.Right - 2; ++x)
        VerticalLine(canvas, rect, x, BlendColor(c1, c2, extent, x - rect.Left));
    VerticalLine(canvas, rect, rect.Right - 1, ToColor(c2));
}
