// Scroll bars painted from the sliced images, compared pixel by pixel with the skin's pictures.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"
#include "tests/skinmodel/SkinTestFiles.h"

using namespace testsupport;
using namespace skinmodeltest;

namespace {

constexpr TColor Background = 0x0F0E0D;
constexpr int BarLength = 120;
constexpr int ThumbOffset = 20;  // from the bar's start

// An expected colour at (along, across) a part of the bar; none where it is not pinned.
using TExpect = std::function<std::optional<TColor>(int along, int across)>;

struct TPainted {
    TBitmap Surface;
    TRect Bar;
    TRect Thumb;
};

// Paints a bar 12 pixels thick and BarLength long on a background, the thumb (when length > 0)
// ThumbOffset pixels from the bar's start.
void Paint(TPainted& p, const LoadedScrollSkin& skin, bool vertical, int thumbLength) {
    const TColor track = skin.Reader.GetColor(SKIN2_SCROLLBARCOLOR);
    if (vertical) {
        p.Surface.SetSize(24, BarLength + 12);
        p.Bar = Rect(4, 6, 4 + ThumbWidth, 6 + BarLength);
        p.Thumb = Rect(p.Bar.Left, p.Bar.Top + ThumbOffset, p.Bar.Right, p.Bar.Top + ThumbOffset + thumbLength);
    } else {
        p.Surface.SetSize(BarLength + 12, 24);
        p.Bar = Rect(6, 4, 6 + BarLength, 4 + ThumbWidth);
        p.Thumb = Rect(p.Bar.Left + ThumbOffset, p.Bar.Top, p.Bar.Left + ThumbOffset + thumbLength, p.Bar.Bottom);
    }
    TCanvas& canvas = p.Surface.Canvas();
    canvas.Brush().SetColor(Background);
    canvas.FillRect(Rect(0, 0, p.Surface.Width(), p.Surface.Height()));
    DrawSkinScrollBar(canvas, skin.Res, track, p.Bar, p.Thumb, thumbLength > 0, vertical);
}

// Every pixel of the surface: the background outside the bar, the buttons in the squares at the
// ends, the thumb where it lies, the track elsewhere.
void ExpectBar(const TPainted& p, bool vertical, TColor track, const TExpect& startButton, const TExpect& endButton,
               const TExpect& thumb) {
    const int side = ThumbWidth;
    for (int y = 0; y < p.Surface.Height(); ++y)
        for (int x = 0; x < p.Surface.Width(); ++x) {
            std::optional<TColor> expected;
            const char* where = "";
            if (x < p.Bar.Left || x >= p.Bar.Right || y < p.Bar.Top || y >= p.Bar.Bottom) {
                expected = Background;
                where = "outside";
            } else {
                const int along = vertical ? y - p.Bar.Top : x - p.Bar.Left;
                const int across = vertical ? x - p.Bar.Left : y - p.Bar.Top;
                const int thumbStart = vertical ? p.Thumb.Top - p.Bar.Top : p.Thumb.Left - p.Bar.Left;
                const int thumbLength = vertical ? p.Thumb.Height() : p.Thumb.Width();
                if (along < side) {
                    expected = startButton(along, across);
                    where = "start button";
                } else if (along >= BarLength - side) {
                    expected = endButton(along - (BarLength - side), across);
                    where = "end button";
                } else if (thumb && along >= thumbStart && along < thumbStart + thumbLength) {
                    expected = thumb(along - thumbStart, across);
                    where = "thumb";
                } else {
                    expected = track;
                    where = "track";
                }
            }
            if (expected) {
                ASSERT_EQ(p.Surface.Pixel(x, y), *expected) << where << " at " << x << "," << y;
            }
        }
}

TExpect TrackOnly(TColor track) {
    return [track](int, int) -> std::optional<TColor> { return track; };
}

// Frame 1 of a button picture: upright (vertical bars), or turned a quarter to the left or right.
enum class TTurn { None, Left, Right };
TExpect Button(std::uint32_t (*button)(int, int), TTurn turn, TColor track) {
    return [=](int a, int b) -> std::optional<TColor> {
        switch (turn) {
            case TTurn::None: return Recoloured(button(b, a), track);
            case TTurn::Left: return Recoloured(button(11 - b, a), track);
            case TTurn::Right: return Recoloured(button(b, 11 - a), track);
        }
        return std::nullopt;
    };
}

// A thumb of the given length drawn from the pieces of BandedThumb (33 rows: caps 0-2 and
// 30-32, upper part 4-12, grip 13-21, lower part 21-29), upright: along is the row.
std::optional<TColor> PieceThumb(std::uint32_t (*tpl)(int, int), int length, int along, int x, TColor track) {
    const auto at = [&](int row) { return Recoloured(tpl(x, row), track); };
    if (along < 3) return at(along);
    if (along >= length - 3) return at(30 + along - (length - 3));
    const int inner = length - 6;
    const int grip = 9;
    if (grip >= inner) return at(13);  // the grip alone, stretched; one colour per column
    const int d = (inner - grip) / 2;
    if (along < 3 + d) return at(4);
    if (along < 3 + d + grip) return at(13 + along - 3 - d);
    // The lower part starts with the grip's last row; only its end is pinned.
    if (along >= length - 3 - 4) return at(22);
    return std::nullopt;
}

// The thumb of a horizontal bar with a patterned grip is the upright one turned to the right.
TExpect Thumb(std::uint32_t (*tpl)(int, int), int length, bool vertical, TColor track) {
    return [=](int a, int b) {
        return vertical ? PieceThumb(tpl, length, a, b, track) : PieceThumb(tpl, length, length - 1 - a, b, track);
    };
}

}  // namespace

TEST(DrawSkinScrollBar, ThumbFromPieces) {
    struct Case {
        bool Vertical;
        int Length;
    };
    // 41: the grip sits in the middle with 13 pixels on each side; 40: 12 above, 13 below; 14: the
    // grip is taller than the inner part and is stretched alone.
    const Case cases[] = {{true, 41}, {false, 41}, {true, 40}, {true, 14}, {false, 14}, {true, 6}};
    LoadedScrollSkin skin({.ThumbHeight = 33, .Thumb = BandedThumb});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Vertical ? "vertical " : "horizontal ") + std::to_string(c.Length));
        TPainted p;
        Paint(p, skin, c.Vertical, c.Length);
        if (c.Vertical)
            ExpectBar(p, true, Track, Button(UpButton, TTurn::None, Track), Button(DownButton, TTurn::None, Track),
                      Thumb(BandedThumb, c.Length, true, Track));
        else  // a patterned grip: the buttons changed ends and turned right
            ExpectBar(p, false, Track, Button(DownButton, TTurn::Right, Track), Button(UpButton, TTurn::Right, Track),
                      Thumb(BandedThumb, c.Length, false, Track));
    }
}

TEST(DrawSkinScrollBar, PlainGripHorizontalBarTurnsLeft) {
    LoadedScrollSkin skin({.ThumbHeight = 33, .Thumb = PlainThumb});
    TPainted p;
    Paint(p, skin, false, 41);
    // Caps and grip are copied at their size; pin them, turned left: along is the template's row,
    // across counts from the template's right edge.
    const TExpect thumb = [](int a, int b) -> std::optional<TColor> {
        const int x = ThumbWidth - 1 - b;
        if (a < 3) return Recoloured(PlainThumb(x, a), Track);
        if (a >= 38) return Recoloured(PlainThumb(x, 30 + a - 38), Track);
        if (a >= 16 && a < 25) return Recoloured(PlainThumb(x, 13 + a - 16), Track);
        return std::nullopt;
    };
    ExpectBar(p, false, Track, Button(UpButton, TTurn::Left, Track), Button(DownButton, TTurn::Left, Track), thumb);
}

TEST(DrawSkinScrollBar, WholeTemplateFromSixteenPixels) {
    LoadedScrollSkin skin({.TrackColor = WholeTrack, .ThumbHeight = 33, .Thumb = MarkedBandedThumb});
    ASSERT_TRUE(skin.Res.WholeThumbMode());
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const TExpect start = vertical ? Button(UpButton, TTurn::None, WholeTrack) : Button(DownButton, TTurn::Right, WholeTrack);
        const TExpect end = vertical ? Button(DownButton, TTurn::None, WholeTrack) : Button(UpButton, TTurn::Right, WholeTrack);

        // 15 pixels: the pieces (recoloured), the grip filling the inner part exactly.
        TPainted short15;
        Paint(short15, skin, vertical, 15);
        ExpectBar(short15, vertical, WholeTrack, start, end, Thumb(MarkedBandedThumb, 15, vertical, WholeTrack));

        // 16 pixels: the whole template as stored, a third of it as each cap; the end cap drawn
        // last over the start cap. Horizontal bars show it turned left.
        TPainted long16;
        Paint(long16, skin, vertical, 16);
        const TExpect whole = [vertical](int a, int b) -> std::optional<TColor> {
            const int x = vertical ? b : ThumbWidth - 1 - b;
            if (a < 5) return static_cast<TColor>(MarkedBandedThumb(x, a));
            return static_cast<TColor>(MarkedBandedThumb(x, 22 + a - 5));
        };
        ExpectBar(long16, vertical, WholeTrack, start, end, whole);
    }
}

TEST(DrawSkinScrollBar, NoButtonPicturesShowTheTrack) {
    LoadedScrollSkin skin({.ThumbHeight = 20, .Thumb = PlainThumb, .HasUp = false});
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        TPainted p;
        Paint(p, skin, vertical, 0);  // no thumb
        ExpectBar(p, vertical, Track, TrackOnly(Track),
                  vertical ? Button(DownButton, TTurn::None, Track) : Button(DownButton, TTurn::Left, Track), nullptr);
    }
}

TEST(DrawSkinScrollBar, NoThumbTemplateDrawsTrackAndButtonsOnly) {
    LoadedScrollSkin skin({.ThumbHeight = 0});
    TPainted p;
    Paint(p, skin, true, 30);
    // Without a template nothing is recoloured: the buttons keep their transparent pixel.
    ExpectBar(p, true, Track, Button(UpButton, TTurn::None, Trans), Button(DownButton, TTurn::None, Trans), nullptr);
}
