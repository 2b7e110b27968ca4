// Skin files: the reader of the skin data container inside a skin archive. The archive member
// "SKINDATA.SK2" is extracted to a temporary file, every entry is read into four name-indexed
// lists (bitmaps, integers, flags, strings), and the temporary file is deleted again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/StringList.h"
#include "skinfile/SkinArchive.h"

// The container member every skin archive carries.
inline constexpr const char* SkinDataMemberName = "SKINDATA.SK2";

// Entry types of the container.
enum : std::uint8_t { SkinEntryBitmap = 0, SkinEntryInteger = 1, SkinEntryFlag = 2, SkinEntryString = 3 };

class Tsk2SkinFileReader : public TObject {
public:
    // Reads the archive; raises Exception("Wrong password!") or Exception("Failed to read skin
    // file!"), or the bitmap decoder's exception for an invalid bitmap entry. No reader exists then.
    Tsk2SkinFileReader(const std::string& fileName, const std::string& password);
    ~Tsk2SkinFileReader() override;
    Tsk2SkinFileReader(const Tsk2SkinFileReader&) = delete;
    Tsk2SkinFileReader& operator=(const Tsk2SkinFileReader&) = delete;

    // Replaces the lists with the entries of the given archive. On failure the lists are unchanged.
    void LoadFromArchive(const std::string& fileName, const std::string& password);

    // The bitmap entry of that name (case-insensitive), owned by the reader, or null.
    TBitmap* GetBitmap(const std::string& name) const;
    // The integer entry of that name, or -1.
    std::int32_t GetInteger(const std::string& name) const;
    // The flag entry of that name, or 0. Any non-zero value means true.
    std::uint8_t GetFlag(const std::string& name) const;
    // Gives every bitmap a fixed transparent colour.
    void SetTransparentColor(TColor color);

    // The system's directory for temporary files, ending in a path separator.
    static std::string GetTempDirectory();

    // The four lists in container order; bitmaps are the objects of FBitmaps' items.
    const TStringList& Bitmaps() const { return FBitmaps; }
    const TStringList& Integers() const { return FIntegers; }
    const TStringList& Flags() const { return FFlags; }
    const TStringList& Strings() const { return FStrings; }

private:
    void FreeBitmaps();

    TStringList FBitmaps;
    TStringList FIntegers;
    TStringList FFlags;
    TStringList FStrings;
};
