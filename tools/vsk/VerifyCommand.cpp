// vsk verify: loads a skin as the engine does and reports what would draw wrongly.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"
#include "skinmodel/SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"
#include "tools/vsk/SkinCheck.h"

// Exits with a usage error for bad arguments, ExitWrongPassword when loading fails with the wrong
// password message, ExitFailed for a missing file, a load failure or any problem found, and ExitOk
// otherwise.
int RunVerifyCommand(const std::vector<std::string>& args) {
    std::string archive, password;
    try {
        TCommandLine line(args, {"--password"});
        if (line.Positional().size() != 1) throw std::invalid_argument("verify needs one SKIN.vsk");
        archive = line.Positional()[0];
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        return UsageError("verify", e.what());
    }
    if (!os::FileExists(archive)) {
        std::fprintf(stderr, "vsk verify: %s: no such file\n", archive.c_str());
        return ExitFailed;
    }
    TvelSkinReader reader;
    try {
        reader.Load(archive, password);
    } catch (const Exception& e) {
        // The wrong password case is told apart only by the exception's message text.
        bool wrongPassword = e.Message() == "Wrong password!";
        std::fprintf(stderr, "vsk verify: %s: %s\n", archive.c_str(), e.Message().c_str());
        return wrongPassword ? ExitWrongPassword : ExitFailed;
    }
    // A Load that returns without throwing is still checked with Ready before the skin is
    // examined.
    if (!reader.Ready()) {
        std::fprintf(stderr, "vsk verify: %s: the skin did not load\n", archive.c_str());
        return ExitFailed;
    }
    std::vector<std::string> problems = CheckSkin(reader);
    // Problems go to standard output, one per line after the archive name, and any problem makes
    // the exit code ExitFailed.
    for (const std::string& p : problems) std::printf("%s: %s\n", archive.c_str(), p.c_str());
    if (!problems.empty()) return ExitFailed;
    std::printf("%s: ok\n", archive.c_str());
    return ExitOk;
}
