// The typed skin reader: owns the container reader of the loaded skin, prepares its bitmaps once
// at load (the transparent colour on every bitmap, the track bar channel recoloured), and answers
// requests by entry kind and number (the numbers of Skin2Define.h), with fixed defaults for
// entries the skin lacks or when no skin is loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/rtl/Object.h"
#include "skinfile/Skin2SkinReader.h"
#include "skinmodel/Skin2Define.h"

class TvelSkinReader : public TObject {
public:
    // The change notification: called with no arguments after every load that did not raise
    // (a missing file included). The engine sets it to its ApplySkin; the reader is the sender,
    // so a handler that needs it captures it.
    using TChangeEvent = std::function<void()>;

    // Not ready and without a file reader, then Load(fileName, password). An empty file name
    // leaves the reader not ready (and, as no handler is assigned yet, notifies nobody).
    explicit TvelSkinReader(const std::string& fileName = "", const std::string& password = "");
    ~TvelSkinReader() override;
    TvelSkinReader(const TvelSkinReader&) = delete;
    TvelSkinReader& operator=(const TvelSkinReader&) = delete;

    // Releases the current skin, then reads the archive. A file that does not exist leaves the
    // reader not ready and raises OnChange. Otherwise every bitmap gets SKIN2_TRANSCOLOR as its
    // fixed transparent colour and the pixels of that colour in SKIN2_TRACKBAR become
    // SKIN2_FORMCOLOR; then the reader is ready and OnChange is raised. When reading raises
    // (Exception "Wrong password!", "Failed to read skin file!", a bitmap decoder error) the
    // reader stays not ready, OnChange is not raised and the exception propagates.
    void Load(const std::string& fileName, const std::string& password);

    // True while a skin is loaded.
    bool Ready() const { return FReady; }

    // Entry look-ups by number within the kind. Defaults without a skin, for an entry the skin
    // lacks, or for a number outside the kind: colour and integer -1, flag 0, bitmap null.
    // Bitmaps stay owned by the skin: draw or copy them, never free them, and do not keep them
    // across a Load.
    TColor GetColor(int number) const;
    TBitmap* GetBitmap(int number) const;
    std::int32_t GetInteger(int number) const;
    std::uint8_t GetFlag(int number) const;

    // The container reader of the loaded skin (its raw entry lists), or null.
    Tsk2SkinFileReader* FileReader() const { return FFileReader.get(); }

    const TChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TChangeEvent handler) { FOnChange = std::move(handler); }

private:
    std::unique_ptr<Tsk2SkinFileReader> FFileReader;
    bool FReady = false;
    TChangeEvent FOnChange;
};
