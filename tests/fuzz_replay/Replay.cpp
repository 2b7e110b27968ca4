// Replays a fuzz target's corpus as an ordinary test: every file in the folder given as argument
// goes through the target once. A crash or sanitizer report fails the test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(testsupport::NativePath(argv[1]))))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::u8string name = file.u8string();
        std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(std::string(name.begin(), name.end()));
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu passed, 0 failed\n", files.size());
    return files.empty() ? 1 : 0;
}
