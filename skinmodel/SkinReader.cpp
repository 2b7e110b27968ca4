/*
 * Wraps the container reader with look-ups by number. Each getter turns a kind and a number into
 * an entry name through SkinEntryName, and returns the kind's default when the name is empty or no
 * skin is loaded. Load drops the old skin first, then builds and prepares the new reader before
 * installing it.
 */
#include "skinmodel/SkinReader.h"

#include <string>

#include "draw/Colors.h"
#include "platform/os/Os.h"

TvelSkinReader::TvelSkinReader(const std::string& fileName, const std::string& password) {
    Load(fileName, password);
}

TvelSkinReader::~TvelSkinReader() = default;

void TvelSkinReader::Load(const std::string& fileName, const std::string& password) {
    // The previous skin goes first, before the new archive is read.
    FFileReader.reset();
    // Cleared before any reading, so a raise below leaves Ready false with no file reader.
    FReady = false;
    if (os::FileExists(fileName)) {
        // On a raise the half-prepared reader is released here and nothing is notified.
        auto reader = std::make_unique<Tsk2SkinFileReader>(fileName, password);
        // A missing transparent-colour entry gives -1, which then becomes every bitmap's
        // transparent colour.
        const TColor transparent = reader->GetInteger(std::string(SkinEntryName(TSkinEntryKind::Color, SKIN2_TRANSCOLOR)));
        reader->SetTransparentColor(transparent);
        if (TBitmap* track = reader->GetBitmap(std::string(SkinEntryName(TSkinEntryKind::Bitmap, SKIN2_TRACKBAR)))) {
            const TColor form = reader->GetInteger(std::string(SkinEntryName(TSkinEntryKind::Color, SKIN2_FORMCOLOR)));
            ReplaceBitmapColor(*track, transparent, form);
        }
        // Installed only after preparation, so a half-prepared reader is never reachable through
        // FileReader.
        FFileReader = std::move(reader);
        FReady = true;
    }
    if (FOnChange) FOnChange();
}

TColor TvelSkinReader::GetColor(int number) const {
    const std::string_view name = SkinEntryName(TSkinEntryKind::Color, number);
    // A number outside the kind gives an empty name, and so the default without a look-up.
    if (!FFileReader || name.empty()) return -1;
    return FFileReader->GetInteger(std::string(name));
}

TBitmap* TvelSkinReader::GetBitmap(int number) const {
    const std::string_view name = SkinEntryName(TSkinEntryKind::Bitmap, number);
    if (!FFileReader || name.empty()) return nullptr;
    return FFileReader->GetBitmap(std::string(name));
}

std::int32_t TvelSkinReader::GetInteger(int number) const {
    const std::string_view name = SkinEntryName(TSkinEntryKind::Integer, number);
    if (!FFileReader || name.empty()) return -1;
    return FFileReader->GetInteger(std::string(name));
}

std::uint8_t TvelSkinReader::GetFlag(int number) const {
    const std::string_view name = SkinEntryName(TSkinEntryKind::Flag, number);
    if (!FFileReader || name.empty()) return 0;
    return FFileReader->GetFlag(std::string(name));
}
