/*
 * Implements the os interface with POSIX and libc calls: UTF-8 names pass through unchanged,
 * fseeko/ftello give 64-bit offsets, and the error-mode guard does nothing.
 */
#include "platform/os/Os.h"

#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

std::string TempDirectory() {
    // An unset or empty TMPDIR falls back to /tmp; a separator is added only when missing, so
    // "/var/tmp/" stays as it is.
    const char* dir = std::getenv("TMPDIR");
    std::string result = (dir && *dir) ? dir : "/tmp";
    if (result.back() != '/') result += '/';
    return result;
}

std::string NewGuidString() {
    unsigned char bytes[16];
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    bool filled = false;
    if (fd >= 0) {
        filled = ::read(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
        ::close(fd);
    }
    // A failed open or a short read leaves filled false, and random_device fills all 16 bytes
    // instead.
    if (!filled) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char hex[] = "0123456789ABCDEF";
    std::string s = "{";
    // The 16 bytes become 32 hex digits, with a dash before bytes 4, 6, 8 and 10, giving groups of
    // 8-4-4-4-12 digits inside braces.
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[bytes[i] >> 4];
        s += hex[bytes[i] & 15];
    }
    s += '}';
    return s;
}

bool FileExists(const std::string& path) {
    struct stat st;
    // stat follows symbolic links; directories and other non-regular files count as absent.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

long long FileSize(std::FILE* file) {
    struct stat st;
    if (!file || ::fstat(fileno(file), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool SeekFile(std::FILE* file, long long offset, int origin) {
    return ::fseeko(file, static_cast<off_t>(offset), origin) == 0;
}

long long TellFile(std::FILE* file) { return static_cast<long long>(::ftello(file)); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

ErrorModeGuard::ErrorModeGuard() = default;
ErrorModeGuard::~ErrorModeGuard() = default;

}  // namespace os
