// vsk pack: a skin folder (NAME.bmp files and skin.txt) into a skin archive.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/rtl/Exception.h"
#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"
#include "tools/vsk/FileUtil.h"
#include "tools/vsk/SkinFolder.h"
#include "tools/vsk/ZipWriter.h"

// Parses the arguments, reads and checks the folder, writes the archive, then opens it again.
// Returns ExitOk only when every step succeeds; each failure is reported on stderr before
// ExitFailed or a usage error is returned.
int RunPackCommand(const std::vector<std::string>& args) {
    std::string folder, output, password;
    try {
        TCommandLine line(args, {"-o", "--password"});
        if (line.Positional().size() != 1 || !line.Option("-o")) throw std::invalid_argument("pack needs one DIR and -o SKIN.vsk");
        folder = line.Positional()[0];
        output = *line.Option("-o");
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        return UsageError("pack", e.what());
    }

    TSkinSource source = ReadSkinFolder(folder);
    for (const std::string& w : source.Warnings) std::fprintf(stderr, "vsk pack: warning: %s\n", w.c_str());
    for (const std::string& e : source.Errors) std::fprintf(stderr, "vsk pack: error: %s\n", e.c_str());
    // Warnings alone do not stop the pack, but any error means no output file is written at all.
    if (!source.Errors.empty()) {
        std::fprintf(stderr, "vsk pack: %s not written\n", output.c_str());
        return ExitFailed;
    }

    try {
        TZipOptions options;
        options.Password = password;
        CurrentDosTime(options.DosTime, options.DosDate);
        std::vector<std::uint8_t> archive =
            WriteZipArchive({{SkinDataMemberName, WriteSk2Container(source.Entries)}}, options);
        if (!WriteFileBytes(output, archive)) {
            std::fprintf(stderr, "vsk pack: %s: cannot write the file\n", output.c_str());
            return ExitFailed;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vsk pack: %s\n", e.what());
        return ExitFailed;
    }

    // Read it back the way the engine will.
    std::unique_ptr<Tsk2SkinFileReader> reader;
    // The file is already on disk when this check runs, so a failed re-read returns ExitFailed but
    // does not remove the file.
    if (OpenSkinArchive("pack", output, password, reader) != ExitOk) return ExitFailed;
    std::fprintf(stderr, "vsk pack: wrote %s (%zu entries%s)\n", output.c_str(), source.Entries.size(),
                 password.empty() ? "" : ", encrypted");
    return ExitOk;
}
