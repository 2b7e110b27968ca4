// vsk preview: a PNG sheet of the skin's parts, drawn as the engine draws them.
#include <cstdio>
#include <stdexcept>

#include "platform/gfx/Png.h"
#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"
#include "skinmodel/SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"
#include "tools/vsk/PreviewSheet.h"

// Loads the archive with the engine's reader, draws the preview sheet and saves it as a PNG.
// Returns ExitOk, ExitFailed, ExitWrongPassword or a usage error.
int RunPreviewCommand(const std::vector<std::string>& args) {
    std::string archive, output, password;
    try {
        TCommandLine line(args, {"-o", "--password"});
        if (line.Positional().size() != 1 || !line.Option("-o"))
            throw std::invalid_argument("preview needs one SKIN.vsk and -o SHEET.png");
        archive = line.Positional()[0];
        output = *line.Option("-o");
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        return UsageError("preview", e.what());
    }
    // Checked before loading so that a missing file gets a plain message rather than whatever Load
    // would raise.
    if (!os::FileExists(archive)) {
        std::fprintf(stderr, "vsk preview: %s: no such file\n", archive.c_str());
        return ExitFailed;
    }
    TvelSkinReader reader;
    try {
        reader.Load(archive, password);
    } catch (const Exception& e) {
        std::fprintf(stderr, "vsk preview: %s: %s\n", archive.c_str(), e.Message().c_str());
        // The exit code is chosen by exact comparison with the message text, so a reader message
        // worded any other way ends as ExitFailed.
        return e.Message() == "Wrong password!" ? ExitWrongPassword : ExitFailed;
    }
    try {
        std::unique_ptr<TBitmap> sheet = DrawPreviewSheet(reader);
        // Drawing and saving share one handler, so a failure in either is reported against the
        // output path.
        SaveBitmapToPng(*sheet, output);
        std::fprintf(stderr, "vsk preview: wrote %s (%dx%d)\n", output.c_str(), sheet->Width(), sheet->Height());
    } catch (const Exception& e) {
        std::fprintf(stderr, "vsk preview: %s: %s\n", output.c_str(), e.Message().c_str());
        return ExitFailed;
    }
    return ExitOk;
}
