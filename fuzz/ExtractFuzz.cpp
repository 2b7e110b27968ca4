// Fuzzes archive extraction: the input is written as an archive file and its skin member extracted.
// Any result code is fine; a crash, hang, sanitizer report or leftover output file is a finding.
#include <cstdlib>
#include <cstdio>

#include "fuzz/FuzzTarget.h"
#include "platform/os/Os.h"
#include "skinfile/Skin2SkinReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = os::TempDirectory();
    static const std::string archive = dir + "velskin-fuzz-" + os::NewGuidString() + ".vsk";
    static const std::string output = dir + "velskin-fuzz-" + os::NewGuidString() + ".out";
    if (std::FILE* f = os::OpenFile(archive, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    for (const char* password : {"", "fuzz"}) {
        std::uint8_t code = ExtractArchiveMember(archive, SkinDataMemberName, output, password);
        if (code > ArchiveWrongPassword || (code != ArchiveOk) == os::FileExists(output)) std::abort();
        os::RemoveFile(output);
    }
    os::RemoveFile(archive);
    return 0;
}
