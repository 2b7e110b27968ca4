// Helpers the commands that read skin archives share.
#include <cstdio>

#include "platform/rtl/Exception.h"
#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"

// Turns a failed open into one stderr line and an exit status. The reader's "Wrong password!"
// message is recognised by its exact text, and the wording then depends on whether any password
// was given at all.
int OpenSkinArchive(const char* command, const std::string& archive, const std::string& password,
                    std::unique_ptr<Tsk2SkinFileReader>& reader) {
    try {
        reader = std::make_unique<Tsk2SkinFileReader>(archive, password);
        return ExitOk;
    } catch (const Exception& e) {
        bool wrongPassword = e.Message() == "Wrong password!";
        std::fprintf(stderr, "vsk %s: %s: %s\n", command, archive.c_str(),
                     wrongPassword ? (password.empty() ? "the skin is encrypted: give its --password (Wrong password!)"
                                                       : "wrong password, or damaged data (Wrong password!)")
                                   : e.Message().c_str());
        return wrongPassword ? ExitWrongPassword : ExitFailed;
    } catch (const std::exception& e) {
        // Any standard exception other than Exception is reported by its what() text and always
        // counts as a plain failure, never as a wrong password.
        std::fprintf(stderr, "vsk %s: %s: %s\n", command, archive.c_str(), e.what());
        return ExitFailed;
    }
}
