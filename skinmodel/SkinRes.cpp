#include "skinmodel/SkinRes.h"

#include <algorithm>
#include <cstring>

#include "draw/BitmapDrawing.h"
#include "draw/Colors.h"
#include "skinmodel/SkinReader.h"

namespace {

// The highlight colour and thumb template height that mark a skin whose thumb is one picture to
// be stretched as a whole rather than cut into pieces.
constexpr TColor WholeThumbTrackColor = 0xCBCBCB;
constexpr int WholeThumbTemplateHeight = 33;
constexpr TColor WholeThumbMarkColor = 0xB23901;
constexpr int WholeThumbMarkX = 1;
constexpr int WholeThumbMarkY = 10;

// Height of the two thumb caps in the template.
constexpr int ThumbCapRows = 3;

std::unique_ptr<TBitmap> NewPiece() {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    return bitmap;
}

// dest becomes rowCount rows of source starting at firstRow, source's width; rows that lie
// outside source keep the blank colour of a new bitmap.
void CopyRows(const TBitmap& source, TBitmap& dest, int firstRow, int rowCount) {
    const int width = source.Width();
    dest.SetSize(width, rowCount);
    if (width <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    const int from = std::max(firstRow, 0);
    const int to = std::min(firstRow + rowCount, source.Height());
    for (int y = from; y < to; ++y) std::memcpy(dest.ScanLine(y - firstRow), source.ScanLine(y), bytes);
}

// A copy of source in dest, turned a quarter counter-clockwise (left) or clockwise.
void AssignRotated(TBitmap& dest, const TBitmap& source, bool left) {
    dest.Assign(source);
    dest.SetPixelFormat(TPixelFormat::pf24bit);
    if (left)
        RotateBitmapLeft(dest);
    else
        RotateBitmapRight(dest);
}

// Whether row 1 of the grip is one colour from x = 4 to x = Width - 4: such a grip looks the
// same turned either way. Rows or columns that do not exist compare as equal.
bool IsPlainGrip(const TBitmap& grip) {
    const TColor first = grip.Pixel(4, 1);
    for (int x = 4; x <= grip.Width() - 4; ++x)
        if (grip.Pixel(x, 1) != first) return false;
    return true;
}

template <std::size_t N>
TBitmap* Piece(const std::array<std::unique_ptr<TBitmap>, N>& pieces, int index) {
    if (index < 1 || index > static_cast<int>(N)) return nullptr;
    return pieces[static_cast<std::size_t>(index - 1)].get();
}

}  // namespace

void TvelSkinRes::Load(TvelSkinReader* reader) {
    FReader = reader;
    Reload();
}

TvelSkinScrollBtnRes::~TvelSkinScrollBtnRes() = default;

void TvelSkinScrollBtnRes::FreeImages() {
    for (auto& b : FHorzButtons) b.reset();
    for (auto& b : FVertButtons) b.reset();
    for (auto& b : FHorzThumb) b.reset();
    for (auto& b : FVertThumb) b.reset();
    FWholeThumbHorz.reset();
    FWholeThumbVert.reset();
    FWholeThumbMode = false;
}

TBitmap* TvelSkinScrollBtnRes::HorzButton(int index) const { return Piece(FHorzButtons, index); }
TBitmap* TvelSkinScrollBtnRes::VertButton(int index) const { return Piece(FVertButtons, index); }
TBitmap* TvelSkinScrollBtnRes::HorzThumbPart(int index) const { return Piece(FHorzThumb, index); }
TBitmap* TvelSkinScrollBtnRes::VertThumbPart(int index) const { return Piece(FVertThumb, index); }

void TvelSkinScrollBtnRes::Reload() {
    FreeImages();
    if (FReader == nullptr || !FReader->Ready()) return;

    const TColor transparent = FReader->GetColor(SKIN2_TRANSCOLOR);
    const TColor track = FReader->GetColor(SKIN2_SCROLLBARCOLOR);
    for (auto* group : {&FHorzButtons, &FVertButtons})
        for (auto& b : *group) b = NewPiece();
    for (auto* group : {&FHorzThumb, &FVertThumb})
        for (auto& b : *group) b = NewPiece();

    // Buttons: three state frames each; horizontal bars show them turned to the left.
    const TBitmap* up = FReader->GetBitmap(SKIN2_SCROLLBARUPBUTTON);
    const TBitmap* down = FReader->GetBitmap(SKIN2_SCROLLBARDOWNBUTTON);
    for (int i = 0; i < 3; ++i) {
        ExtractBitmapFrame(up, *FVertButtons[static_cast<std::size_t>(i)], 3, i + 1);
        ExtractBitmapFrame(down, *FVertButtons[static_cast<std::size_t>(i + 3)], 3, i + 1);
    }
    for (std::size_t i = 0; i < 6; ++i) AssignRotated(*FHorzButtons[i], *FVertButtons[i], true);

    // Without a thumb template the thumb pieces stay empty and nothing is recoloured.
    const TBitmap* thumb = FReader->GetBitmap(SKIN2_SCROLLBAR);
    if (thumb == nullptr) return;
    const int w = thumb->Width();
    const int h = thumb->Height();

    if (track == WholeThumbTrackColor && h == WholeThumbTemplateHeight &&
        thumb->Pixel(WholeThumbMarkX, WholeThumbMarkY) == WholeThumbMarkColor) {
        FWholeThumbMode = true;
        FWholeThumbVert = NewPiece();
        FWholeThumbVert->Assign(*thumb);
        FWholeThumbHorz = NewPiece();
        AssignRotated(*FWholeThumbHorz, *thumb, true);
    }

    // Vertical pieces, top to bottom: cap, upper part, grip, lower part, cap. Row 3 belongs to
    // no piece; row h - f - 3 ends the grip and starts the lower part.
    CopyRows(*thumb, *FVertThumb[0], 0, ThumbCapRows);
    CopyRows(*thumb, *FVertThumb[4], h - ThumbCapRows, ThumbCapRows);
    const int f = (h - 2 * ThumbCapRows) / 3;
    if (f > 0) {
        CopyRows(*thumb, *FVertThumb[1], 4, f);
        CopyRows(*thumb, *FVertThumb[2], f + 4, h - 2 * ThumbCapRows - 2 * f);
        CopyRows(*thumb, *FVertThumb[3], h - f - 3, f);
    } else {
        // Too short a template for parts: one blank row each.
        for (std::size_t i = 1; i <= 3; ++i) FVertThumb[i]->SetSize(w, 1);
    }

    // Horizontal pieces. A plain grip is turned to the left like the buttons; a patterned one is
    // turned to the right so that it reads the same, which reverses the piece order, and the
    // buttons follow: left and right change places and are turned half round.
    if (IsPlainGrip(*FVertThumb[2])) {
        for (std::size_t i = 0; i < 5; ++i) AssignRotated(*FHorzThumb[i], *FVertThumb[i], true);
    } else {
        for (std::size_t i = 0; i < 5; ++i) AssignRotated(*FHorzThumb[4 - i], *FVertThumb[i], false);
        for (std::size_t i = 0; i < 3; ++i) std::swap(FHorzButtons[i], FHorzButtons[i + 3]);
        for (auto& b : FHorzButtons) RotateBitmap180(*b);
    }

    // The template's transparent colour shows the track. The whole templates keep theirs.
    for (auto* group : {&FHorzButtons, &FVertButtons})
        for (auto& b : *group) ReplaceBitmapColor(*b, transparent, track);
    for (auto* group : {&FHorzThumb, &FVertThumb})
        for (auto& b : *group) ReplaceBitmapColor(*b, transparent, track);
}

TvelSkinProgressBarRes::~TvelSkinProgressBarRes() = default;

void TvelSkinProgressBarRes::FreeImages() {
    for (auto& b : FHorz) b.reset();
    for (auto& b : FVert) b.reset();
    FStartWidth = 0;
    FEndWidth = 0;
}

TBitmap* TvelSkinProgressBarRes::HorzPiece(int index) const { return Piece(FHorz, index); }
TBitmap* TvelSkinProgressBarRes::VertPiece(int index) const { return Piece(FVert, index); }

void TvelSkinProgressBarRes::Reload() {
    FreeImages();
    if (FReader == nullptr || !FReader->Ready()) return;
    for (std::size_t i = 0; i < 4; ++i) {
        FHorz[i] = NewPiece();
        if (const TBitmap* source = FReader->GetBitmap(SKIN2_PROGRESSBAR1 + static_cast<int>(i)))
            FHorz[i]->Assign(*source);
        FVert[i] = NewPiece();
        AssignRotated(*FVert[i], *FHorz[i], true);
    }
    FStartWidth = FHorz[0]->Width();
    FEndWidth = FHorz[3]->Width();
}
