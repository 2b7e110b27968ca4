/*
 * Collects readable problem messages about a loaded skin without changing it. It reports missing
 * or empty frame bitmaps (adding the fifth title section and third bottom section when their flags
 * are set), then strips whose width does not split evenly into their frames, then region row
 * ranges that are missing, reversed or outside their bitmap. CheckSkin returns the messages in
 * that order, or an empty vector when nothing is found, and each message names entries through
 * SkinEntryName.
 */
#include "tools/vsk/SkinCheck.h"

#include "skinmodel/SkinReader.h"

namespace {

std::string Name(int bitmap) { return std::string(SkinEntryName(TSkinEntryKind::Bitmap, bitmap)); }
std::string IntegerName(int number) { return std::string(SkinEntryName(TSkinEntryKind::Integer, number)); }

// Runs only when the flag is set and reports at most one problem per region. For example, rows
// 5..30 on a bitmap 30 rows high are reported, because its last row is 29.
void CheckRegion(const TvelSkinReader& reader, std::vector<std::string>& problems, int flag, int image, int minRow,
                 int maxRow) {
    if (!reader.GetFlag(flag)) return;
    const TBitmap* bitmap = reader.GetBitmap(image);
    const std::string why = " (" + std::string(SkinEntryName(TSkinEntryKind::Flag, flag)) + " is set)";
    int lo = reader.GetInteger(minRow), hi = reader.GetInteger(maxRow);
    if (lo < 0 || hi < 0) {
        problems.push_back("region rows " + IntegerName(minRow) + " and " + IntegerName(maxRow) +
                           " are missing or negative" + why);
        return;
    }
    if (lo > hi) {
        problems.push_back("region rows reversed: " + IntegerName(minRow) + " = " + std::to_string(lo) + " > " +
                           IntegerName(maxRow) + " = " + std::to_string(hi) + why);
        return;
    }
    if (!bitmap || bitmap->Empty()) return;  // reported as a missing bitmap already
    // lo needs no separate check here, because lo <= hi at this point.
    if (hi >= bitmap->Height())
        problems.push_back("region rows " + std::to_string(lo) + ".." + std::to_string(hi) + " (" + IntegerName(minRow) +
                           ", " + IntegerName(maxRow) + ") lie outside " + Name(image) + ", which has rows 0.." +
                           std::to_string(bitmap->Height() - 1) + why);
}

}  // namespace

std::vector<std::string> CheckSkin(const TvelSkinReader& reader) {
    std::vector<std::string> problems;

    std::vector<int> frame = {SKIN2_TITLEBAR1,      SKIN2_TITLEBAR2,         SKIN2_TITLEBAR3,
                              SKIN2_TITLEBAR4,      SKIN2_FORMLEFTBORDER,    SKIN2_FORMRIGHTBORDER,
                              SKIN2_FORMBOTTOMBORDER1, SKIN2_FORMBOTTOMBORDER2, SKIN2_TITLEBUTTONS};
    // These pieces are required only when their mode flag is set.
    if (reader.GetFlag(SKIN2_TITLEFIVESECT)) frame.push_back(SKIN2_TITLEBAR5);
    if (reader.GetFlag(SKIN2_BOTTOMBORDERTHREESECT)) frame.push_back(SKIN2_FORMBOTTOMBORDER3);
    for (int bitmap : frame) {
        const TBitmap* b = reader.GetBitmap(bitmap);
        // A missing bitmap and a present but empty one get different messages, and the empty one
        // includes its size.
        if (!b)
            problems.push_back("missing frame bitmap " + Name(bitmap));
        else if (b->Empty())
            problems.push_back("empty frame bitmap " + Name(bitmap) + " (" + std::to_string(b->Width()) + "x" +
                               std::to_string(b->Height()) + ")");
    }

    const struct {
        int Bitmap;
        int Frames;
    } strips[] = {{SKIN2_TITLEBUTTONS, 18}, {SKIN2_CHECKBOX, 6},          {SKIN2_RADIOBUTTON, 4},
                  {SKIN2_BUTTON, 3},        {SKIN2_TABCONTROL, 2},        {SKIN2_SCROLLBARUPBUTTON, 3},
                  {SKIN2_SCROLLBARDOWNBUTTON, 3}};
    for (const auto& strip : strips) {
        const TBitmap* b = reader.GetBitmap(strip.Bitmap);
        // Missing or empty strips are skipped here, since only the frame bitmaps above are treated
        // as required.
        if (!b || b->Empty()) continue;
        // For example, a check box strip 100 pixels wide leaves 4 pixels over its 6 frames and is
        // reported.
        if (b->Width() % strip.Frames != 0 || b->Width() < strip.Frames)
            problems.push_back(Name(strip.Bitmap) + " is " + std::to_string(b->Width()) +
                               " pixels wide, which does not divide into its " + std::to_string(strip.Frames) +
                               " frames");
    }

    CheckRegion(reader, problems, SKIN2_TITLEBARNEEDREGION, SKIN2_TITLEBAR1, SKIN2_TITLEBARREGIONMINY,
                SKIN2_TITLEBARREGIONMAXY);
    CheckRegion(reader, problems, SKIN2_BOTTOMBORDERNEEDREGION, SKIN2_FORMBOTTOMBORDER1, SKIN2_BOTTOMREGIONMINY,
                SKIN2_BOTTOMREGIONMAXY);
    return problems;
}
