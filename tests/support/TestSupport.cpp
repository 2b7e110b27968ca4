/*
 * Locates fixture files, reads and writes whole files, and makes unique scratch paths in the
 * temporary folder. FixturePath builds on NativePath; both file functions open UTF-8 paths and
 * throw std::runtime_error when the file cannot be opened or written.
 */
#include "tests/support/TestSupport.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/os/Os.h"

namespace testsupport {

std::string NativePath(const std::string& unixPath) {
#ifdef _WIN32
    // Only absolute Unix paths change: "/tmp/a" becomes "Z:\tmp\a"; relative paths pass through.
    if (!unixPath.empty() && unixPath[0] == '/') {
        std::string p = "Z:" + unixPath;  // Wine maps the Unix root to drive Z:
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    }
#endif
    return unixPath;
}

std::string FixturePath(const std::string& name) {
    const char* dir = std::getenv("VELSKIN_FIXTURES");
    // An unset or empty variable is an error rather than a path relative to the working folder.
    if (!dir || !*dir) throw std::runtime_error("VELSKIN_FIXTURES is not set; run the tests through ctest");
    return NativePath(std::string(dir) + "/" + name);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

ScratchFile::ScratchFile(const std::string& suffix)
    : FPath(os::TempDirectory() + "velskin-test-" + os::NewGuidString() + suffix) {}

ScratchFile::~ScratchFile() {
    // Only an existing file is removed, so a test that never wrote it costs nothing here.
    if (os::FileExists(FPath)) os::RemoveFile(FPath);
}

static bool IsBracedGuid(const std::string& name) {
    // Braced form, 38 characters: braces at both ends, dashes at 9, 14, 19 and 24, hex digits
    // everywhere else.
    if (name.size() != 38 || name.front() != '{' || name.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        char c = name[i];
        bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

int CountGuidNamedTempFiles() {
    int count = 0;
    std::error_code ec;
    // The error_code overload makes an unreadable temporary folder count as 0 instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(os::TempDirectory()), ec))
        if (IsBracedGuid(entry.path().filename().string())) ++count;
    return count;
}

}  // namespace testsupport
