/*
 * Checks a sample skin, reached through the TSkinLookup callbacks, against a fixed set of rules
 * and returns one message for each broken rule. A first pass walks every colour, integer, flag and
 * bitmap name of the vocabulary and checks only that each is present and in range. If anything
 * fails there it stops, because every later rule reads entries through lambdas that dereference
 * without checking. The second pass checks geometry: strip widths against frame counts, matching
 * heights of sliced pieces, offsets that must fit in the title bar, region rows inside their
 * images, and transparent pixels where the region flags ask for them.
 */
#include "tools/skingen/SkinCheck.h"

#include "skinmodel/Skin2Define.h"

namespace {

// Looks up the number-th name of the given kind, counting from zero at the row that
// SkinKindFirstRow gives for that kind.
std::string Name(TSkinEntryKind kind, int number) {
    return std::string(SkinEntryNames[SkinKindFirstRow(kind) + number]);
}

}  // namespace

std::vector<std::string> CheckSampleSkin(const TSkinLookup& skin) {
    std::vector<std::string> problems;
    auto fail = [&](const std::string& what) { problems.push_back(what); };

    // Colours are read through Integer and must lie in 0..0xFFFFFF. A missing colour is reported
    // only as missing, never also as out of range.
    for (int i = 0; i < SkinColorCount; ++i) {
        const auto v = skin.Integer(Name(TSkinEntryKind::Color, i));
        if (!v) fail("missing colour " + Name(TSkinEntryKind::Color, i));
        else if (*v < 0 || *v > 0xFFFFFF) fail(Name(TSkinEntryKind::Color, i) + " is not an RGB colour");
    }
    for (int i = 0; i < SkinIntegerCount; ++i)
        if (!skin.Integer(Name(TSkinEntryKind::Integer, i))) fail("missing integer " + Name(TSkinEntryKind::Integer, i));
    // A flag must be exactly 0 or 1; any other nonzero value fails even though later code treats
    // nonzero as true.
    for (int i = 0; i < SkinFlagCount; ++i) {
        const auto v = skin.Flag(Name(TSkinEntryKind::Flag, i));
        if (!v) fail("missing flag " + Name(TSkinEntryKind::Flag, i));
        else if (*v != 0 && *v != 1) fail(Name(TSkinEntryKind::Flag, i) + " is neither 0 nor 1");
    }
    // A bitmap fails both when the lookup returns null and when it returns an Empty image.
    for (int i = 0; i < SkinBitmapCount; ++i) {
        const TBitmap* b = skin.Bitmap(Name(TSkinEntryKind::Bitmap, i));
        if (!b) fail("missing bitmap " + Name(TSkinEntryKind::Bitmap, i));
        else if (b->Empty()) fail(Name(TSkinEntryKind::Bitmap, i) + " is empty");
    }
    // Returning here keeps the rules below from dereferencing a null bitmap or an empty optional.
    if (!problems.empty()) return problems;

    // These lambdas skip every check, so they hold only because the first pass found each entry.
    auto bmp = [&](const char* name) { return skin.Bitmap(name); };
    auto integer = [&](const char* name) { return *skin.Integer(name); };
    auto flag = [&](const char* name) { return *skin.Flag(name) != 0; };

    // State strips.
    const struct { const char* name; int frames; } strips[] = {
        {"SKIN2_TITLEBUTTONS", 18}, {"SKIN2_CHECKBOX", 6}, {"SKIN2_CHECKBOXLIST", 6}, {"SKIN2_RADIOBUTTON", 4},
        {"SKIN2_BUTTON", 3}, {"SKIN2_TABCONTROL", 6 /* 2 frames of 3 slices */},
        {"SKIN2_SCROLLBARUPBUTTON", 3}, {"SKIN2_SCROLLBARDOWNBUTTON", 3}, {"SKIN2_SCROLLBUTTON", 3},
        {"SKIN2_TRACKBAR", 3}};
    // The width must be a whole number of frames: SKIN2_TITLEBUTTONS at 270 pixels gives 18 frames
    // of 15, while 272 fails.
    for (const auto& s : strips)
        if (bmp(s.name)->Width() % s.frames != 0)
            fail(std::string(s.name) + " width " + std::to_string(bmp(s.name)->Width()) + " does not divide into " +
                 std::to_string(s.frames));
    // Once the strip divides evenly, a check box needs a width of at least 48 (6 x 8) and a radio
    // button at least 32 (4 x 8).
    if (bmp("SKIN2_CHECKBOX")->Width() / 6 < 8) fail("check box frames narrower than 8");
    if (bmp("SKIN2_RADIOBUTTON")->Width() / 4 < 8) fail("radio frames narrower than 8");

    // Title bar.
    const int th = bmp("SKIN2_TITLEBAR1")->Height();
    // Every later title rule measures against th, the height of SKIN2_TITLEBAR1, so all the pieces
    // must share it.
    for (const char* piece : {"SKIN2_TITLEBAR2", "SKIN2_TITLEBAR3", "SKIN2_TITLEBAR4", "SKIN2_TITLEBAR5"})
        if (bmp(piece)->Height() != th) fail(std::string(piece) + " is not as high as SKIN2_TITLEBAR1");
    // A caption button frame is one eighteenth of the strip width, and its height is the whole
    // strip height.
    const int fw = bmp("SKIN2_TITLEBUTTONS")->Width() / 18, fh = bmp("SKIN2_TITLEBUTTONS")->Height();
    if (fw < 10 || fh < 10) fail("caption buttons smaller than 10 x 10");
    const int buttonY = integer("SKIN2_TITLEBARBUTTONPOSY");
    // The button must end inside the title bar: with th 30 and fh 18, buttonY may run from 0 to
    // 12.
    if (buttonY < 0 || buttonY + fh > th) fail("caption buttons stick out of the title bar");
    if (integer("SKIN2_TITLEBARBUTTONPOSX") < 0) fail("negative SKIN2_TITLEBARBUTTONPOSX");
    const int iconX = integer("SKIN2_TITLEBARICONPOSX"), iconY = integer("SKIN2_TITLEBARICONPOSY");
    // The icon is taken as 16 rows high, so iconY + 16 must not pass th. iconX is checked only for
    // sign.
    if (iconX < 0 || iconY < 0 || iconY + 16 > th) fail("the icon does not fit the title bar");
    const int captionTop = integer("SKIN2_TITLEBARCAPTIONTOP");
    if (captionTop < 0 || captionTop >= th) fail("SKIN2_TITLEBARCAPTIONTOP outside the title bar");

    // Borders.
    if (bmp("SKIN2_FORMLEFTBORDER")->Width() < 1 || bmp("SKIN2_FORMRIGHTBORDER")->Width() < 1)
        fail("side borders without width");
    const int bb = bmp("SKIN2_FORMBOTTOMBORDER1")->Height();
    for (const char* piece : {"SKIN2_FORMBOTTOMBORDER2", "SKIN2_FORMBOTTOMBORDER3"})
        if (bmp(piece)->Height() != bb) fail(std::string(piece) + " is not as high as SKIN2_FORMBOTTOMBORDER1");
    // When SKIN2_BOTTOMBORDERTHREESECT is clear, SKIN2_FORMBOTTOMBORDER1 is taken as one image of
    // three equal slices, so its width must divide by 3.
    if (!flag("SKIN2_BOTTOMBORDERTHREESECT") && bmp("SKIN2_FORMBOTTOMBORDER1")->Width() % 3 != 0)
        fail("SKIN2_FORMBOTTOMBORDER1 does not divide into three slices");

    // Region rows.
    const int tMin = integer("SKIN2_TITLEBARREGIONMINY"), tMax = integer("SKIN2_TITLEBARREGIONMAXY");
    const int bMin = integer("SKIN2_BOTTOMREGIONMINY"), bMax = integer("SKIN2_BOTTOMREGIONMAXY");
    // Region rows are inclusive, so the rule is 0 <= tMin <= tMax <= th - 1; with th 30 the last
    // allowed row is 29.
    if (tMin < 0 || tMin > tMax || tMax >= th) fail("title region rows outside the title bar");
    if (bMin < 0 || bMin > bMax || bMax >= bb) fail("bottom region rows outside the bottom border");

    // A shaped skin must have something to cut away inside its region rows, and nothing below them.
    const TColor trans = *skin.Integer("SKIN2_TRANSCOLOR");
    // Counts the pixels equal to SKIN2_TRANSCOLOR in rows from..to inclusive and stops at the
    // bitmap's last row. A range that starts past to, or past the height, counts 0.
    auto transparentRows = [&](const TBitmap* b, int from, int to) {
        int found = 0;
        for (int y = from; y <= to && y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x)
                if (b->Pixel(x, y) == trans) ++found;
        return found;
    };
    if (flag("SKIN2_TITLEBARNEEDREGION")) {
        // The right end is SKIN2_TITLEBAR5 for a five-section title and SKIN2_TITLEBAR3 otherwise.
        // Both it and SKIN2_TITLEBAR1 need at least one transparent pixel in the region rows.
        const char* rightEnd = flag("SKIN2_TITLEFIVESECT") ? "SKIN2_TITLEBAR5" : "SKIN2_TITLEBAR3";
        if (transparentRows(bmp("SKIN2_TITLEBAR1"), tMin, tMax) == 0 || transparentRows(bmp(rightEnd), tMin, tMax) == 0)
            fail("shaped title bar without transparent corners in its region rows");
        // All five pieces are checked below tMax whatever SKIN2_TITLEFIVESECT says. With tMax = th
        // - 1 that range is empty and passes.
        for (const char* piece : {"SKIN2_TITLEBAR1", "SKIN2_TITLEBAR2", "SKIN2_TITLEBAR3", "SKIN2_TITLEBAR4", "SKIN2_TITLEBAR5"})
            if (transparentRows(bmp(piece), tMax + 1, th - 1) != 0)
                fail(std::string(piece) + " has transparent pixels below the region rows");
    }
    if (flag("SKIN2_BOTTOMBORDERNEEDREGION")) {
        const bool three = flag("SKIN2_BOTTOMBORDERTHREESECT");
        // The two counts are added, so one transparent pixel in either corner piece is enough.
        // SKIN2_FORMBOTTOMBORDER3 counts only when the border has three sections.
        const int corners = transparentRows(bmp("SKIN2_FORMBOTTOMBORDER1"), bMin, bMax) +
                            (three ? transparentRows(bmp("SKIN2_FORMBOTTOMBORDER3"), bMin, bMax) : 0);
        if (corners == 0) fail("shaped bottom border without transparent corners in its region rows");
    }

    // Sliced images.
    if (bmp("SKIN2_SCROLLBAR")->Height() < 9) fail("scroll bar thumb lower than 9 rows");
    // The progress pieces must all match the height of SKIN2_PROGRESSBAR1, and that height must be
    // at least 5.
    for (const char* piece : {"SKIN2_PROGRESSBAR2", "SKIN2_PROGRESSBAR3", "SKIN2_PROGRESSBAR4"})
        if (bmp(piece)->Height() != bmp("SKIN2_PROGRESSBAR1")->Height()) fail(std::string(piece) + " differs in height");
    if (bmp("SKIN2_PROGRESSBAR1")->Height() < 5) fail("progress bar pieces lower than 5 rows");
    const TBitmap* hs = bmp("SKIN2_TRACKBARSLIDER");
    const TBitmap* vs = bmp("SKIN2_TRACKBARVSLIDER");
    // For both the horizontal and the vertical thumb, this compares the bottom-left pixel with the
    // centre pixel; if they are equal, the rule fails.
    if (hs->Pixel(0, hs->Height() - 1) == hs->Pixel(hs->Width() / 2, hs->Height() / 2) ||
        vs->Pixel(0, vs->Height() - 1) == vs->Pixel(vs->Width() / 2, vs->Height() / 2))
        fail("a track bar thumb whose bottom-left pixel is its own face");
    return problems;
}
