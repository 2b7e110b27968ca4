// vsk extract: one member of a skin archive into a file; the exit status is the reader's result code.
#include <cstdio>
#include <stdexcept>

#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"

// The archive is not opened through Tsk2SkinFileReader. ExtractArchiveMember does the whole job,
// and its byte result becomes the exit status unchanged, so a code other than ArchiveOk or
// ArchiveWrongPassword reaches the shell as its own number.
int RunExtractCommand(const std::vector<std::string>& args) {
    std::string archive, member, output, password;
    try {
        TCommandLine line(args, {"-o", "--password", "--member"});
        if (line.Positional().size() != 1 || !line.Option("-o"))
            throw std::invalid_argument("extract needs one ARCHIVE and -o OUT");
        archive = line.Positional()[0];
        output = *line.Option("-o");
        // Without --member, the member named by SkinDataMemberName is extracted.
        member = line.OptionOr("--member", SkinDataMemberName);
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "vsk extract: %s\nusage: vsk extract ARCHIVE [--password PW] [--member NAME] -o OUT\n", e.what());
        return ExitUsage;
    }

    std::uint8_t code = ExtractArchiveMember(archive, member, output, password);
    switch (code) {
        case ArchiveOk:
            std::fprintf(stderr, "vsk: extracted %s from %s to %s\n", member.c_str(), archive.c_str(), output.c_str());
            break;
        case ArchiveWrongPassword:
            std::fprintf(stderr, "vsk: wrong password for %s in %s (or its data is damaged)\n", member.c_str(), archive.c_str());
            break;
        // Every other result code, whatever its cause, gets the same general message.
        default:
            std::fprintf(stderr, "vsk: cannot read %s from %s (not a skin archive, damaged, or no such member)\n",
                         member.c_str(), archive.c_str());
            break;
    }
    return code;
}
