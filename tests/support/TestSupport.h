// Helpers shared by the test suites: where the generated fixtures are, scratch files that clean
// up after themselves, whole-file reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Path of a file in the fixtures folder the tree's fixture step wrote (VELSKIN_FIXTURES), in the
// form the running program opens: under Wine a Unix path is given its drive letter.
std::string FixturePath(const std::string& name);

// Converts a Unix path to the form this program opens (identity natively).
std::string NativePath(const std::string& unixPath);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A unique file name in the temporary directory, removed (if it exists) when this goes away.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& suffix = "");
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// Number of files in the temporary directory whose name has the braced GUID form the skin
// reader uses for its temporary files; lets tests prove that none is left behind.
int CountGuidNamedTempFiles();

}  // namespace testsupport
