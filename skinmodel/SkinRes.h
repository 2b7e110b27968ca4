// Sliced skin resources: the skin images that are not drawn as stored. The scroll bar images are
// cut into state frames and thumb pieces, turned for horizontal bars and given the track colour
// where the skin has its transparent colour; the progress bar pieces are kept in both
// orientations. The engine owns one resource per family and re-cuts both after every skin load
// (scroll resource first), so painting is a handful of copies and stretches.
#pragma once

#include <array>
#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

class TvelSkinReader;

class TvelSkinRes : public TObject {
public:
    TvelSkinRes() = default;
    ~TvelSkinRes() override = default;
    TvelSkinRes(const TvelSkinRes&) = delete;
    TvelSkinRes& operator=(const TvelSkinRes&) = delete;

    // Re-cuts the images from the reader. Nothing in the base class.
    virtual void Reload() {}
    // Remembers the reader (not owned; may be null), then Reload.
    void Load(TvelSkinReader* reader);
    TvelSkinReader* Reader() const { return FReader; }

protected:
    TvelSkinReader* FReader = nullptr;
};

class TvelSkinScrollBtnRes : public TvelSkinRes {
public:
    TvelSkinScrollBtnRes() = default;
    ~TvelSkinScrollBtnRes() override;

    // Frees every image; with a ready reader cuts the 22 pieces (24-bit) from
    // SKIN2_SCROLLBARUPBUTTON, SKIN2_SCROLLBARDOWNBUTTON and SKIN2_SCROLLBAR.
    void Reload() override;

    // Getters take a 1-based index. Without a ready reader, and for an index outside the range,
    // they return null. With a skin loaded they return the piece, which is an empty (0 x 0)
    // bitmap when the skin lacks its source image. Owned by the resource until the next Reload.
    // 1-3: the left button's three state frames, 4-6: the right button's.
    TBitmap* HorzButton(int index) const;
    // 1-3: the up button's three state frames, 4-6: the down button's.
    TBitmap* VertButton(int index) const;
    // Left cap, left part, grip, right part, right cap.
    TBitmap* HorzThumbPart(int index) const;
    // Top cap, upper part, grip, lower part, bottom cap.
    TBitmap* VertThumbPart(int index) const;

    // Whole-template mode: the thumb is drawn from the whole template (when longer than 15
    // pixels). The templates are null outside that mode.
    bool WholeThumbMode() const { return FWholeThumbMode; }
    TBitmap* WholeThumbHorz() const { return FWholeThumbHorz.get(); }
    TBitmap* WholeThumbVert() const { return FWholeThumbVert.get(); }

private:
    void FreeImages();

    std::array<std::unique_ptr<TBitmap>, 6> FHorzButtons;
    std::array<std::unique_ptr<TBitmap>, 6> FVertButtons;
    std::array<std::unique_ptr<TBitmap>, 5> FHorzThumb;
    std::array<std::unique_ptr<TBitmap>, 5> FVertThumb;
    std::unique_ptr<TBitmap> FWholeThumbHorz;
    std::unique_ptr<TBitmap> FWholeThumbVert;
    bool FWholeThumbMode = false;
};

class TvelSkinProgressBarRes : public TvelSkinRes {
public:
    TvelSkinProgressBarRes() = default;
    ~TvelSkinProgressBarRes() override;

    // Frees every image; with a ready reader copies SKIN2_PROGRESSBAR1..4 (an empty bitmap for a
    // missing entry) and turns each counter-clockwise for vertical bars.
    void Reload() override;

    // 1-based (1..4); null without a ready reader or for an index outside the range.
    TBitmap* HorzPiece(int index) const;
    TBitmap* VertPiece(int index) const;
    // Widths of SKIN2_PROGRESSBAR1 and SKIN2_PROGRESSBAR4; 0 without a skin.
    int StartWidth() const { return FStartWidth; }
    int EndWidth() const { return FEndWidth; }

private:
    void FreeImages();

    std::array<std::unique_ptr<TBitmap>, 4> FHorz;
    std::array<std::unique_ptr<TBitmap>, 4> FVert;
    int FStartWidth = 0;
    int FEndWidth = 0;
};

// The thumb length (exclusive) up to which the thumb is drawn from the pieces even in
// whole-template mode.
constexpr int WholeThumbMinLength = 15;

// Paints a skinned scroll bar: the track in scrollBarColor over the whole bar, frame 1 of each
// end button stretched into the square at its end, then (when drawThumb) the thumb into its
// rectangle — from the whole template in whole-template mode when longer than 15 pixels, else
// from the caps, grip and the two stretched parts. The engine calls this with its scroll
// resource and SKIN2_SCROLLBARCOLOR of its reader; it is only called while a skin is loaded.
// The canvas is normally an off-screen bitmap's; its stretch mode is left at halftone.
void DrawSkinScrollBar(TCanvas& canvas, const TvelSkinScrollBtnRes& scrollRes, TColor scrollBarColor,
                       const TRect& bar, const TRect& thumb, bool drawThumb, bool vertical);
