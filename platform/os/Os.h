// Operating-system services the portable layers need: temporary names, file existence and
// removal, opening files by UTF-8 name, and the critical-error guard. One interface, a POSIX and
// a Win32 implementation. No platform header leaks out of here.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace os {

// The directory for temporary files, always ending in the platform's path separator.
std::string TempDirectory();

// A newly created GUID in its braced string form, e.g. "{0F8FAD5B-D9CB-469F-A165-70867728950E}".
std::string NewGuidString();

bool FileExists(const std::string& path);

// Removes a file; true when it is gone afterwards because this call removed it.
bool RemoveFile(const std::string& path);

// Opens a file by UTF-8 name with fopen-style mode. Files opened for reading stay shareable with
// other readers and writers. Returns null on failure.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Size of an open file in bytes, or -1.
long long FileSize(std::FILE* file);

// Seeks with 64-bit offsets; returns false on failure.
bool SeekFile(std::FILE* file, long long offset, int origin);
long long TellFile(std::FILE* file);

// The program's arguments in UTF-8 (on Windows taken from the wide command line, so names in any
// script survive), program name first.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Suppresses the system's critical-error dialogs (e.g. "no disk in drive") while alive.
class ErrorModeGuard {
public:
    ErrorModeGuard();
    ~ErrorModeGuard();
    ErrorModeGuard(const ErrorModeGuard&) = delete;
    ErrorModeGuard& operator=(const ErrorModeGuard&) = delete;

private:
    unsigned FPrevious = 0;
};

}  // namespace os
