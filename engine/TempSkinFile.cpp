// Temporary skin files (see TempSkinFile.h).
#include "engine/TempSkinFile.h"

#include <exception>

#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

std::string UniqueFileName(const std::string& base, const std::string& extension) {
    std::string name = base + extension;
    // Example: with "skin.tmp" taken, base "skin" and extension ".tmp" give "skin1.tmp", or
    // "skin2.tmp" if that is taken too.
    for (int n = 1; os::FileExists(name); ++n) name = base + IntToStr(n) + extension;
    return name;
}

TTemporaryFileName::~TTemporaryFileName() { Reset(""); }

void TTemporaryFileName::Reset(std::string name) {
    // An empty name removes nothing.
    if (!FName.empty()) os::RemoveFile(FName);
    FName = std::move(name);
}

void SaveToUniqueFile(const TMemoryStream& data, TTemporaryFileName& file, std::string (*makeBase)(),
                      const std::string& extension, int attempts) {
    for (int attempt = 1;; ++attempt) {
        // Each attempt asks makeBase for a new base and deletes the previous attempt's file.
        file.Reset(UniqueFileName(makeBase(), extension));
        try {
            data.SaveToFile(file.Name());
            return;
        } catch (const Exception&) {
            // A half-written file is removed with the next name or by the owner.
            if (attempt >= attempts) throw;
        }
    }
}
