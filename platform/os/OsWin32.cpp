/*
 * Implements the os interface on Win32: UTF-8 names are widened to UTF-16 for the W functions and
 * results are narrowed back, files open through _wfsopen and the CRT's 64-bit helpers, and the
 * error-mode guard saves and restores the process error mode.
 */
#include "platform/os/Os.h"

#include "platform/os/WinApi.h"
#include <objbase.h>
#include <shellapi.h>
#include <io.h>
#include <share.h>

#include <vector>

namespace os {
namespace {

std::wstring Widen(const std::string& s) {
    if (s.empty()) return {};
    // Two passes: the call without a buffer returns the UTF-16 length, and the second call
    // converts into a string of exactly that size.
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string Narrow(const wchar_t* w, int len) {
    // len counts UTF-16 units without a terminator, so the result has no trailing NUL.
    if (len <= 0) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w, len, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, len, s.data(), n, nullptr, nullptr);
    return s;
}

}  // namespace

std::string TempDirectory() {
    wchar_t buffer[MAX_PATH];  // the system's 260-unit limit
    DWORD n = GetTempPathW(MAX_PATH, buffer);
    // When the path fits, GetTempPathW returns its length without the terminator; otherwise it
    // returns a larger value. So 0 or anything of MAX_PATH or more falls back to the current
    // directory ".\\".
    std::string result = (n > 0 && n < MAX_PATH) ? Narrow(buffer, static_cast<int>(n)) : std::string(".\\");
    if (result.back() != '\\' && result.back() != '/') result += '\\';
    return result;
}

std::string NewGuidString() {
    GUID g;
    if (FAILED(CoCreateGuid(&g))) {
        // UuidCreate never needs COM; fall back to it when CoCreateGuid is unavailable.
        UuidCreate(&g);
    }
    wchar_t text[64];
    int n = StringFromGUID2(g, text, 64);
    // StringFromGUID2 counts the terminating NUL, hence n - 1; its 0 on failure gives an empty
    // string.
    return Narrow(text, n > 0 ? n - 1 : 0);
}

bool FileExists(const std::string& path) {
    DWORD attrs = GetFileAttributesW(Widen(path).c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

std::FILE* OpenFile(const std::string& path, const char* mode) {
    // _SH_DENYNO: readers never lock the file against other readers or writers.
    return _wfsopen(Widen(path).c_str(), Widen(mode).c_str(), _SH_DENYNO);
}

long long FileSize(std::FILE* file) {
    if (!file) return -1;
    return static_cast<long long>(_filelengthi64(_fileno(file)));
}

bool SeekFile(std::FILE* file, long long offset, int origin) { return _fseeki64(file, offset, origin) == 0; }

long long TellFile(std::FILE* file) { return static_cast<long long>(_ftelli64(file)); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // When the wide command line cannot be parsed, argv is used as given.
    if (!wide) return {argv, argv + argc};
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(Narrow(wide[i], lstrlenW(wide[i])));
    // The array is freed with LocalFree only after every argument has been copied into args.
    LocalFree(wide);
    return args;
}

// SetErrorMode returns the previous mode, which the destructor puts back.
ErrorModeGuard::ErrorModeGuard() : FPrevious(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
ErrorModeGuard::~ErrorModeGuard() { SetErrorMode(FPrevious); }

}  // namespace os
