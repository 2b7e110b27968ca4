// vsk embed / vsk extract-embedded: a skin archive into the engine object of a form file, and
// back out again.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/rtl/Exception.h"
#include "platform/rtl/FormFile.h"
#include "skinfile/Skin2SkinReader.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"
#include "tools/vsk/FileUtil.h"
#include "tools/vsk/FormSkinData.h"

namespace {

// Reads and parses a form file; prints the reason and answers false when it cannot.
bool ReadFormFile(const char* command, const std::string& name, TFormObject& form) {
    // The whole file is read before parsing, so an unreadable file and a malformed one get
    // different messages.
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(name);
    if (!bytes) {
        std::fprintf(stderr, "vsk %s: %s: cannot read the file\n", command, name.c_str());
        return false;
    }
    try {
        form = ParseFormFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name);
        return true;
    } catch (const Exception& e) {
        std::fprintf(stderr, "vsk %s: %s\n", command, e.Message().c_str());
        return false;
    }
}

// The one engine object of the form; prints the reason and answers null when there is not
// exactly one (a form can carry only one engine).
TFormObject* TheEngineObject(const char* command, const std::string& name, TFormObject& form) {
    // The search covers the whole tree, root included, so an engine nested in a child object
    // counts too. With zero or several engines, the command stops instead of picking one.
    std::vector<TFormObject*> engines = FindEngineObjects(form);
    if (engines.size() == 1) return engines.front();
    if (engines.empty())
        std::fprintf(stderr, "vsk %s: %s: the form has no %s object\n", command, name.c_str(), EngineClassName);
    else
        std::fprintf(stderr, "vsk %s: %s: the form has %zu %s objects; a form can carry only one\n", command,
                     name.c_str(), engines.size(), EngineClassName);
    return nullptr;
}

// Replaces the file through a new file beside it, so that a failed write leaves the old one whole.
bool ReplaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The new bytes go to NAME.vsk-new beside the target and are then renamed over it. When the
    // write fails, the partial temporary file is removed and the target is untouched.
    std::string temporary = name + ".vsk-new";
    if (!WriteFileBytes(temporary, bytes)) {
        std::error_code ignored;
        std::filesystem::remove(PathFromUtf8(temporary), ignored);
        return false;
    }
    std::error_code error;
    // std::filesystem::rename replaces an existing file of the target name.
    std::filesystem::rename(PathFromUtf8(temporary), PathFromUtf8(name), error);
    if (error) std::filesystem::remove(PathFromUtf8(temporary), error);
    return !error;
}

}  // namespace

// The order of steps matters. The form is parsed and its engine found first, so that its stored
// Password can open the skin. The skin must open before anything is written, and the form file is
// replaced only after every earlier step has succeeded.
int RunEmbedCommand(const std::vector<std::string>& args) {
    std::string skin, formName, password;
    bool passwordGiven = false;
    try {
        TCommandLine line(args, {"--password"});
        if (line.Positional().size() != 2) throw std::invalid_argument("embed needs SKIN.vsk and FORMFILE");
        skin = line.Positional()[0];
        formName = line.Positional()[1];
        // passwordGiven tells an explicit --password, even an empty one, apart from no option at
        // all; only an explicit, non-empty password ends up written into the form.
        passwordGiven = line.Option("--password").has_value();
        password = line.OptionOr("--password", "");
    } catch (const std::invalid_argument& e) {
        return UsageError("embed", e.what());
    }

    TFormObject form;
    if (!ReadFormFile("embed", formName, form)) return ExitFailed;
    TFormObject* engine = TheEngineObject("embed", formName, form);
    if (!engine) return ExitFailed;

    // The skin must open with the password the form will give it.
    if (!passwordGiven) {
        // Without --password, the engine's existing Password opens the skin when it is a string
        // value. A missing or non-string Password leaves the password empty.
        const TFormValue* stored = FindFormProperty(*engine, "Password");
        if (stored && stored->Kind == TFormValueKind::String) password = stored->Text;
    }
    std::unique_ptr<Tsk2SkinFileReader> reader;
    // Opening the archive through the reader only checks that it is a readable skin with this
    // password. The bytes that get embedded are the raw file, read separately just below.
    if (int status = OpenSkinArchive("embed", skin, password, reader); status != ExitOk) return status;
    std::optional<std::vector<std::uint8_t>> archive = ReadFileBytes(skin);
    if (!archive) {
        std::fprintf(stderr, "vsk embed: %s: cannot read the file\n", skin.c_str());
        return ExitFailed;
    }

    std::string text;
    try {
        // The password is stored in the form only when it came from the command line; otherwise
        // the form's existing Password stays as it was.
        EmbedSkinData(*engine, *archive, passwordGiven ? password : std::string());
        // The whole form is written out again from the parsed tree, not patched in place.
        text = WriteFormFile(form);
    } catch (const Exception& e) {
        std::fprintf(stderr, "vsk embed: %s: %s\n", formName.c_str(), e.Message().c_str());
        return ExitFailed;
    }
    if (!ReplaceFile(formName, std::vector<std::uint8_t>(text.begin(), text.end()))) {
        std::fprintf(stderr, "vsk embed: %s: cannot write the file (left unchanged)\n", formName.c_str());
        return ExitFailed;
    }
    // The engine is named by its Name, or by its class name when it has none.
    std::fprintf(stderr, "vsk embed: stored %s (%zu bytes) in %s of %s\n", skin.c_str(), archive->size(),
                 engine->Name.empty() ? EngineClassName : engine->Name.c_str(), formName.c_str());
    return ExitOk;
}

// Copies the engine's SkinData bytes to the output unchanged. No archive reader is involved, so no
// password is needed and the bytes are not checked to be a skin.
int RunExtractEmbeddedCommand(const std::vector<std::string>& args) {
    std::string formName, output;
    try {
        TCommandLine line(args, {"-o"});
        if (line.Positional().size() != 1 || !line.Option("-o"))
            throw std::invalid_argument("extract-embedded needs one FORMFILE and -o SKIN.vsk");
        formName = line.Positional()[0];
        output = *line.Option("-o");
    } catch (const std::invalid_argument& e) {
        return UsageError("extract-embedded", e.what());
    }

    TFormObject form;
    if (!ReadFormFile("extract-embedded", formName, form)) return ExitFailed;
    TFormObject* engine = TheEngineObject("extract-embedded", formName, form);
    if (!engine) return ExitFailed;
    const TFormValue* data = FindFormProperty(*engine, "SkinData");
    // A SkinData property that is missing, of another value kind, or empty all count as no skin
    // stored.
    if (!data || data->Kind != TFormValueKind::Binary || data->Bytes.empty()) {
        std::fprintf(stderr, "vsk extract-embedded: %s: no skin is stored in the form (no SkinData)\n", formName.c_str());
        return ExitFailed;
    }
    // ReplaceFile is used here too, so an existing output file is replaced only once the new bytes
    // have been written in full.
    if (!ReplaceFile(output, data->Bytes)) {
        std::fprintf(stderr, "vsk extract-embedded: %s: cannot write the file\n", output.c_str());
        return ExitFailed;
    }
    std::fprintf(stderr, "vsk extract-embedded: wrote %s (%zu bytes)\n", output.c_str(), data->Bytes.size());
    return ExitOk;
}
