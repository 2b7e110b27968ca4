// Cutting, turning and recolouring the scroll bar images, and the progress bar pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skinmodel/SkinReader.h"
#include "skinmodel/SkinRes.h"
#include "tests/skinmodel/SkinTestFiles.h"

using namespace testsupport;
using namespace skinmodeltest;

namespace {

// The piece holds rows [first, first + rows) of the template, recoloured.
void ExpectRows(const TBitmap* piece, std::uint32_t (*thumb)(int, int), int first, int rows, TColor track) {
    // Checks width, height and then every pixel, each compared with the template pixel after the
    // same recolouring.
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->Width(), ThumbWidth);
    ASSERT_EQ(piece->Height(), rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < ThumbWidth; ++x)
            ASSERT_EQ(piece->Pixel(x, y), Recoloured(thumb(x, first + y), track)) << "x " << x << " row " << first + y;
}

// Frame `frame` (1..3) of a three-frame button picture, recoloured.
void ExpectFrame(const TBitmap* piece, std::uint32_t (*button)(int, int), int frame, TColor track) {
    ASSERT_NE(piece, nullptr);
    // Each frame is 12 by 12. Frame f starts at column (f - 1) * 12 of the picture, so frame 2
    // covers columns 12 to 23.
    ASSERT_EQ(piece->Width(), 12);
    ASSERT_EQ(piece->Height(), 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(piece->Pixel(x, y), Recoloured(button((frame - 1) * 12 + x, y), track)) << x << "," << y;
}

enum class TTurn { Left, Right, Half };

// turned is source turned a quarter counter-clockwise (Left), clockwise (Right) or half round.
void ExpectTurned(const TBitmap* turned, const TBitmap* source, TTurn turn) {
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(source, nullptr);
    // A quarter turn swaps width and height; a half turn keeps them.
    const int w = source->Width(), h = source->Height();
    if (turn == TTurn::Half) {
        ASSERT_EQ(turned->Width(), w);
        ASSERT_EQ(turned->Height(), h);
    } else {
        ASSERT_EQ(turned->Width(), h);
        ASSERT_EQ(turned->Height(), w);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TColor got = 0;
            switch (turn) {
                // Left: source (x, y) lands at column y, row w - 1 - x. With w = 12, the source's
                // top-left corner ends up at the bottom-left.
                case TTurn::Left: got = turned->Pixel(y, w - 1 - x); break;
                // Right: column h - 1 - y, row x, so the source's top row becomes the right-hand
                // column.
                case TTurn::Right: got = turned->Pixel(h - 1 - y, x); break;
                // Half: both coordinates are mirrored.
                case TTurn::Half: got = turned->Pixel(w - 1 - x, h - 1 - y); break;
            }
            ASSERT_EQ(got, source->Pixel(x, y)) << x << "," << y;
        }
}

bool HasPixel(const TBitmap& bitmap, TColor colour) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) == colour) return true;
    return false;
}

// Indexes 0 to 7 reach one past both ends of the buttons (1-6) and of the thumb parts (1-5), and
// none of them may return an image.
void ExpectEmptyResource(const TvelSkinScrollBtnRes& res) {
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(res.HorzButton(i), nullptr) << i;
        EXPECT_EQ(res.VertButton(i), nullptr) << i;
        EXPECT_EQ(res.HorzThumbPart(i), nullptr) << i;
        EXPECT_EQ(res.VertThumbPart(i), nullptr) << i;
    }
    EXPECT_FALSE(res.WholeThumbMode());
    EXPECT_EQ(res.WholeThumbHorz(), nullptr);
    EXPECT_EQ(res.WholeThumbVert(), nullptr);
}

}  // namespace

TEST(ScrollRes, WithoutSkinEveryImageIsNone) {
    TvelSkinScrollBtnRes res;
    ExpectEmptyResource(res);
    // A null reader also leaves the resource empty.
    res.Load(nullptr);
    ExpectEmptyResource(res);

    // A reader with no skin counts the same as no reader.
    TvelSkinReader notReady("", "");
    res.Load(&notReady);
    ExpectEmptyResource(res);

    // A skin that goes away takes the images with it at the next reload.
    LoadedScrollSkin loaded({});
    // Part 3 exists while the default skin is loaded.
    ASSERT_NE(loaded.Res.VertThumbPart(3), nullptr);
    loaded.Reader.Load("", "");
    // Reload takes no reader yet still sees the unloaded skin, so it reads again from the reader
    // passed to Load.
    loaded.Res.Reload();
    ExpectEmptyResource(loaded.Res);
}

TEST(ScrollRes, ButtonsAreTheStateFramesRecoloured) {
    LoadedScrollSkin s({.Thumb = PlainThumb});
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        // Buttons 1-3 are the up picture's three frames; buttons 4-6 are the down picture's.
        ExpectFrame(s.Res.VertButton(frame), UpButton, frame, Track);
        ExpectFrame(s.Res.VertButton(frame + 3), DownButton, frame, Track);
        // A plain grip: the horizontal buttons are the vertical ones turned to the left.
        ExpectTurned(s.Res.HorzButton(frame), s.Res.VertButton(frame), TTurn::Left);
        ExpectTurned(s.Res.HorzButton(frame + 3), s.Res.VertButton(frame + 3), TTurn::Left);
    }
    for (int i = 1; i <= 6; ++i) {
        // The recoloured buttons are stored at 24 bits per pixel.
        EXPECT_EQ(s.Res.VertButton(i)->PixelFormat(), TPixelFormat::pf24bit);
        // Recolouring has left no pixel of the transparent colour.
        EXPECT_FALSE(HasPixel(*s.Res.HorzButton(i), Trans));
    }
}

// The thumb template is cut into caps of 3 rows and three parts of f = (H - 6) div 3 rows; row 3
// belongs to no piece and the grip's last row is the lower part's first.
TEST(ScrollRes, VerticalThumbPiecesByTemplateHeight) {
    struct Case {
        int Height;
        int Rows[5][2];  // first row and row count of each piece
    };
    // The grip takes what the other parts leave: rows 4 + f through H - 3 - f, which is H - 6 - 2f
    // rows. For 32, f = 8 and the grip has 10 rows, 12 to 21; for 33, f = 9 and it has 9.
    const Case cases[] = {
        {33, {{0, 3}, {4, 9}, {13, 9}, {21, 9}, {30, 3}}},
        {32, {{0, 3}, {4, 8}, {12, 10}, {21, 8}, {29, 3}}},
        {20, {{0, 3}, {4, 4}, {8, 6}, {13, 4}, {17, 3}}},
        {9, {{0, 3}, {4, 1}, {5, 1}, {5, 1}, {6, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Height);
        LoadedScrollSkin s({.ThumbHeight = c.Height});
        EXPECT_FALSE(s.Res.WholeThumbMode());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            ExpectRows(s.Res.VertThumbPart(i + 1), UniqueThumb, c.Rows[i][0], c.Rows[i][1], Track);
        }
    }
}

// Here f = (8 - 6) / 3 = 0, yet each middle part is still one row high, and the bottom cap starts
// at row 5 = H - 3.
TEST(ScrollRes, EightPixelTemplateHasOneRowParts) {
    LoadedScrollSkin s({.ThumbHeight = 8});
    ExpectRows(s.Res.VertThumbPart(1), UniqueThumb, 0, 3, Track);
    ExpectRows(s.Res.VertThumbPart(5), UniqueThumb, 5, 3, Track);
    for (int i = 2; i <= 4; ++i) {
        const TBitmap* part = s.Res.VertThumbPart(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Width(), ThumbWidth) << i;
        EXPECT_EQ(part->Height(), 1) << i;
    }
    // A one-row grip counts as plain: the horizontal pieces are turned to the left, in order.
    for (int i = 1; i <= 5; ++i) ExpectTurned(s.Res.HorzThumbPart(i), s.Res.VertThumbPart(i), TTurn::Left);
}

TEST(ScrollRes, TemplateShorterThanTheCapsKeepsBlankRows) {
    LoadedScrollSkin s({.ThumbHeight = 2});
    const TBitmap* top = s.Res.VertThumbPart(1);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Height(), 3);
    for (int x = 1; x < ThumbWidth; ++x) {
        // The top cap takes template rows 0 and 1 as its first two rows.
        EXPECT_EQ(top->Pixel(x, 0), static_cast<TColor>(UniqueThumb(x, 0)));
        EXPECT_EQ(top->Pixel(x, 1), static_cast<TColor>(UniqueThumb(x, 1)));
    }
    const TBitmap* bottom = s.Res.VertThumbPart(5);
    ASSERT_NE(bottom, nullptr);
    ASSERT_EQ(bottom->Height(), 3);
    // The bottom cap is aligned to its end: template rows 0 and 1 fill its rows 1 and 2, and its
    // row 0 is blank.
    EXPECT_EQ(bottom->Pixel(5, 1), static_cast<TColor>(UniqueThumb(5, 0)));
    EXPECT_EQ(bottom->Pixel(5, 2), static_cast<TColor>(UniqueThumb(5, 1)));
}

TEST(ScrollRes, PatternedGripTurnsRightAndSwapsTheButtons) {
    LoadedScrollSkin s({.ThumbHeight = 33, .Thumb = UniqueThumb});
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // The order is reversed: vertical part 1, the top cap, becomes horizontal part 5, because
        // turning right brings the top to the right-hand end.
        ExpectTurned(s.Res.HorzThumbPart(6 - i), s.Res.VertThumbPart(i), TTurn::Right);
    }
    // Left and right change places and are turned half round: each horizontal button is the
    // other end's vertical button turned to the right.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // The down picture's frames become the left button, and the up picture's frames the right
        // one.
        ExpectTurned(s.Res.HorzButton(i), s.Res.VertButton(i + 3), TTurn::Right);
        ExpectTurned(s.Res.HorzButton(i + 3), s.Res.VertButton(i), TTurn::Right);
    }
}

TEST(ScrollRes, PlainGripTurnsLeft) {
    LoadedScrollSkin s({.ThumbHeight = 20, .Thumb = PlainThumb});
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // A plain grip keeps the order: horizontal part i is vertical part i turned left.
        ExpectTurned(s.Res.HorzThumbPart(i), s.Res.VertThumbPart(i), TTurn::Left);
    }
    // With H = 20, f = 4 and the grip is rows 8 to 13.
    ExpectRows(s.Res.VertThumbPart(3), PlainThumb, 8, 6, Track);
}

TEST(ScrollRes, WholeTemplateModeNeedsAllThreeMarks) {
    struct Case {
        const char* What;
        TColor TrackColor;
        int Height;
        std::uint32_t (*Thumb)(int, int);
        bool Whole;
    };
    // The mode needs the track colour WholeTrack, a template exactly 33 rows high and the mark
    // pixel. Each case after the first removes one of the three.
    const Case cases[] = {
        {"all three", WholeTrack, 33, MarkedThumb, true},
        {"32 pixels high", WholeTrack, 32, MarkedThumb, false},
        {"other track colour", 0xCBCBCA, 33, MarkedThumb, false},
        {"no mark pixel", WholeTrack, 33, UniqueThumb, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        LoadedScrollSkin s({.TrackColor = c.TrackColor, .ThumbHeight = c.Height, .Thumb = c.Thumb});
        EXPECT_EQ(s.Res.WholeThumbMode(), c.Whole);
        // The pieces are cut either way.
        const int f = (c.Height - 6) / 3;
        ExpectRows(s.Res.VertThumbPart(2), c.Thumb, 4, f, c.TrackColor);
        ExpectRows(s.Res.VertThumbPart(5), c.Thumb, c.Height - 3, 3, c.TrackColor);
        if (!c.Whole) {
            EXPECT_EQ(s.Res.WholeThumbVert(), nullptr);
            EXPECT_EQ(s.Res.WholeThumbHorz(), nullptr);
            continue;
        }
        // The whole template is kept as stored: its transparent pixels stay.
        const TBitmap* vert = s.Res.WholeThumbVert();
        ASSERT_NE(vert, nullptr);
        ASSERT_EQ(vert->Width(), ThumbWidth);
        ASSERT_EQ(vert->Height(), 33);
        // Compared with the raw template, not with Recoloured.
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < ThumbWidth; ++x)
                ASSERT_EQ(vert->Pixel(x, y), static_cast<TColor>(MarkedThumb(x, y))) << x << "," << y;
        // The horizontal whole thumb is the vertical one turned left.
        ExpectTurned(s.Res.WholeThumbHorz(), vert, TTurn::Left);
    }
}

TEST(ScrollRes, MissingButtonPicturesGiveEmptyButtons) {
    LoadedScrollSkin s({.Thumb = PlainThumb, .HasUp = false});
    for (int i = 1; i <= 3; ++i) {
        // A missing up picture gives empty bitmaps, not null, for buttons 1-3 in both directions.
        // The down picture is cut as usual.
        ASSERT_NE(s.Res.VertButton(i), nullptr);
        EXPECT_TRUE(s.Res.VertButton(i)->Empty()) << i;
        ASSERT_NE(s.Res.HorzButton(i), nullptr);
        EXPECT_TRUE(s.Res.HorzButton(i)->Empty()) << i;
        ExpectFrame(s.Res.VertButton(i + 3), DownButton, i, Track);
    }
}

TEST(ScrollRes, WithoutThumbTemplateNothingIsRecoloured) {
    LoadedScrollSkin s({.ThumbHeight = 0});
    for (int i = 1; i <= 5; ++i) {
        // Without a template, each part is an empty bitmap rather than null.
        ASSERT_NE(s.Res.VertThumbPart(i), nullptr);
        EXPECT_TRUE(s.Res.VertThumbPart(i)->Empty());
        ASSERT_NE(s.Res.HorzThumbPart(i), nullptr);
        EXPECT_TRUE(s.Res.HorzThumbPart(i)->Empty());
    }
    // The buttons are cut and turned left, but keep their transparent pixels.
    ASSERT_NE(s.Res.VertButton(1), nullptr);
    // Frame 1's pixel (11, 11) holds the transparent colour in the picture, and without a template
    // it keeps it.
    EXPECT_EQ(s.Res.VertButton(1)->Pixel(11, 11), Trans);
    // With no grip to judge, the horizontal buttons are turned left, as for a plain grip.
    ExpectTurned(s.Res.HorzButton(4), s.Res.VertButton(4), TTurn::Left);
    EXPECT_FALSE(s.Res.WholeThumbMode());
}

TEST(ScrollRes, ReloadFollowsTheNextSkin) {
    SkinFile first(ScrollSkinEntries({.ThumbHeight = 33}));
    SkinFile second(ScrollSkinEntries({.TrackColor = 0x0A0B0C, .ThumbHeight = 20, .Thumb = PlainThumb}));
    TvelSkinReader reader(first.Path(), "");
    TvelSkinScrollBtnRes res;
    // OnChange drives Reload, so loading the second skin recuts the images without calling Load
    // again.
    reader.SetOnChange([&] { res.Reload(); });
    res.Load(&reader);
    ExpectRows(res.VertThumbPart(3), UniqueThumb, 13, 9, Track);
    reader.Load(second.Path(), "");
    // H = 20 gives grip rows 8 to 13, recoloured with the second skin's track colour.
    ExpectRows(res.VertThumbPart(3), PlainThumb, 8, 6, 0x0A0B0C);
    ExpectFrame(res.VertButton(2), UpButton, 2, 0x0A0B0C);
}

namespace {

// The top byte tells the three pieces apart, x * 20 fills the low byte and y the middle byte.
// Every pixel of a piece up to 12 wide is therefore distinct; BarFill(2, 3) is 0x200328.
std::uint32_t BarStart(int x, int y) { return static_cast<std::uint32_t>(0x100000 | (x * 20) | (y << 8)); }
std::uint32_t BarFill(int x, int y) { return static_cast<std::uint32_t>(0x200000 | (x * 20) | (y << 8)); }
std::uint32_t BarEnd(int x, int y) { return static_cast<std::uint32_t>(0x300000 | (x * 20) | (y << 8)); }

}  // namespace

TEST(ProgressBarRes, PiecesInBothOrientations) {
    TvelSkinProgressBarRes res;
    // Without a reader, every piece is null and both widths are 0.
    res.Load(nullptr);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(res.HorzPiece(i), nullptr);
        EXPECT_EQ(res.VertPiece(i), nullptr);
    }
    EXPECT_EQ(res.StartWidth(), 0);
    EXPECT_EQ(res.EndWidth(), 0);

    // No third piece in this skin.
    SkinFile file({IntegerEntry("SKIN2_TRANSCOLOR", Trans), BitmapEntry("SKIN2_PROGRESSBAR1", 4, 10, BarStart),
                   BitmapEntry("SKIN2_PROGRESSBAR2", 6, 10, BarFill), BitmapEntry("SKIN2_PROGRESSBAR4", 5, 10, BarEnd)});
    TvelSkinReader reader(file.Path(), "");
    res.Load(&reader);
    // StartWidth is piece 1's width and EndWidth is piece 4's.
    EXPECT_EQ(res.StartWidth(), 4);
    EXPECT_EQ(res.EndWidth(), 5);
    const struct {
        int Index;
        int Width;
        std::uint32_t (*Pattern)(int, int);
    } pieces[] = {{1, 4, BarStart}, {2, 6, BarFill}, {4, 5, BarEnd}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.Index);
        const TBitmap* horz = res.HorzPiece(p.Index);
        ASSERT_NE(horz, nullptr);
        ASSERT_EQ(horz->Width(), p.Width);
        ASSERT_EQ(horz->Height(), 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < p.Width; ++x) ASSERT_EQ(horz->Pixel(x, y), static_cast<TColor>(p.Pattern(x, y)));
        // A copy: the skin's bitmap is another object.
        EXPECT_NE(horz, reader.GetBitmap(SKIN2_PROGRESSBAR1 + p.Index - 1));
        // The vertical piece is the horizontal one turned left.
        ExpectTurned(res.VertPiece(p.Index), horz, TTurn::Left);
    }
    // A piece the skin lacks is an empty bitmap, whereas with no reader at all it is null.
    ASSERT_NE(res.HorzPiece(3), nullptr);
    EXPECT_TRUE(res.HorzPiece(3)->Empty());
    ASSERT_NE(res.VertPiece(3), nullptr);
    EXPECT_TRUE(res.VertPiece(3)->Empty());

    // Once the skin is unloaded, Reload returns the pieces to null and the widths to 0.
    reader.Load("", "");
    res.Reload();
    EXPECT_EQ(res.HorzPiece(1), nullptr);
    EXPECT_EQ(res.StartWidth(), 0);
}
