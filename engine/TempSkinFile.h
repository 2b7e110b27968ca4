// Temporary skin files: the archive bytes stored with a form are written to a file of a name no
// other file has, read from there like any skin file, and the file is removed again.
#pragma once

#include <string>

class TMemoryStream;

// base + extension when no file has that name, else the first of base + "1" + extension,
// base + "2" + extension, ... that is free.
std::string UniqueFileName(const std::string& base, const std::string& extension);

// A file name that is removed (if the file exists) when the owner goes, on every path.
class TTemporaryFileName {
public:
    TTemporaryFileName() = default;
    ~TTemporaryFileName();
    TTemporaryFileName(const TTemporaryFileName&) = delete;
    TTemporaryFileName& operator=(const TTemporaryFileName&) = delete;

    const std::string& Name() const { return FName; }
    // Removes the previous file, if any, and takes over name.
    void Reset(std::string name);

private:
    std::string FName;
};

// Writes data to a fresh file called UniqueFileName(base, extension) and hands the name to file.
// A save that fails is tried again under a new unique name (from makeBase) up to attempts times
// in all; then the last error is raised.
void SaveToUniqueFile(const TMemoryStream& data, TTemporaryFileName& file, std::string (*makeBase)(),
                      const std::string& extension, int attempts);
