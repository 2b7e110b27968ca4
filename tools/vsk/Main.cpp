// vsk: the skin author's command-line tool for skin archives.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/Os.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"

namespace {

// One row of the command table: the subcommand name, its entry point, the one-line usage shown in
// the overview and in usage errors, and the long help text.
struct TCommand {
    const char* Name;
    int (*Run)(const std::vector<std::string>&);
    const char* Usage;
    const char* Help;
};

// The single table that dispatch and help both go through; its order is the order of the overview.
// A new command needs a row here and its Run function declared in Commands.h.
const TCommand Commands[] = {
    {"pack", RunPackCommand, "vsk pack DIR -o SKIN.vsk [--password PW]",
     "Builds a skin archive from a folder: one NAME.bmp per bitmap entry (SKIN2_TITLEBAR1.bmp) and\n"
     "skin.txt with one NAME = value per line for colours, integers, flags and strings:\n"
     "  ; a comment\n"
     "  SKIN2_FORMCOLOR = #C0C0C0       colour as #RRGGBB (stored as 0x00BBGGRR)\n"
     "  SKIN2_SCROLLBARCOLOR = 0xCBCBCB raw stored value, decimal or 0x hex\n"
     "  SKIN2_TITLEBARBUTTONPOSX = 5    integer\n"
     "  SKIN2_TITLEFIVESECT = 1         flag, 0 to 255\n"
     "  SKIN2_AUTHOR = \"A. Author\"      string (\\\" and \\\\ inside)\n"
     "  flag SKIN2_SHOWICON = 1         a kind keyword (colour, integer, flag, string) sets\n"
     "                                  the kind of a name the vocabulary does not know\n"
     "Known names take their kind from the vocabulary. Unknown names are kept with a warning: a\n"
     "quoted value makes a string, #RRGGBB a colour, anything else an integer, unless a kind keyword\n"
     "says otherwise.\n"
     "Errors (bad lines, unreadable BMP files, duplicate entries) are reported as FILE:LINE and\n"
     "nothing is written. With --password the member is encrypted (traditional PKWARE)."},
    {"unpack", RunUnpackCommand, "vsk unpack SKIN.vsk -o DIR [--password PW]",
     "Writes the skin's bitmaps as 24-bit NAME.bmp files and everything else as skin.txt into DIR,\n"
     "which must not exist or be empty. vsk pack of DIR gives the same entries again."},
    {"list", RunListCommand, "vsk list SKIN.vsk [--password PW]",
     "Lists every entry with its kind (bitmap, colour, integer, flag, string) and value, then\n"
     "every known entry the skin lacks as \"missing\"."},
    {"verify", RunVerifyCommand, "vsk verify SKIN.vsk [--password PW]",
     "Loads the skin as the engine does and reports what would draw wrongly: missing frame\n"
     "bitmaps (title bar, borders, caption buttons), strips whose width does not divide into\n"
     "their frames, region rows outside their images. Exit status 1 when anything is wrong."},
    {"preview", RunPreviewCommand, "vsk preview SKIN.vsk -o SHEET.png [--password PW]",
     "Draws a sheet of the skin's parts with the engine's own drawing code into a PNG file:\n"
     "title bars, caption buttons, push buttons, check boxes, radio buttons, scroll bars,\n"
     "progress bars, tabs and the menu and tool bar gradients."},
    {"extract", RunExtractCommand, "vsk extract ARCHIVE [--password PW] [--member NAME] -o OUT",
     "Extracts one member (SKINDATA.SK2 by default) of a skin archive. The exit status is the\n"
     "archive reader's result: 0 extracted, 1 unreadable or no such member, 2 wrong password."},
    {"dump", RunDumpCommand, "vsk dump ARCHIVE [--password PW]",
     "Prints every entry of the skin's container, kind by kind in container order."},
    {"embed", RunEmbedCommand, "vsk embed SKIN.vsk FORMFILE [--password PW]",
     "Stores the skin archive's bytes in the TvelSkinEngine object of a form file (its \"SkinData\")\n"
     "and sets its BuiltIn, so that the form is skinned from them when it is loaded. The skin must\n"
     "open with the password the form gives the engine: --password PW, which is then also stored\n"
     "as the engine's Password, or else the Password the form already has. The form file is\n"
     "rewritten in the standard layout (comments are not kept); on any error it is left as it was."},
    {"extract-embedded", RunExtractEmbeddedCommand, "vsk extract-embedded FORMFILE -o SKIN.vsk",
     "Writes the skin archive stored in the TvelSkinEngine object of a form file (its \"SkinData\")\n"
     "to SKIN.vsk, byte for byte."},
};

// Printed after the overview and after each command's help.
const char ExitStatusHelp[] =
    "exit status: 0 success; 1 failure (unreadable or invalid input, problems found by verify,\n"
    "a file not written); 2 the archive needs a password or the password is wrong; 64 bad\n"
    "command line. vsk extract returns the archive reader's result code instead.\n";

// Matches names exactly and case-sensitively; an unknown name gives null.
const TCommand* FindCommand(const std::string& name) {
    for (const TCommand& c : Commands)
        if (name == c.Name) return &c;
    return nullptr;
}

void PrintOverview(std::FILE* out) {
    std::fprintf(out, "vsk: build, inspect and preview skin archives (.vsk)\n\nusage:\n");
    for (const TCommand& c : Commands) std::fprintf(out, "  %s\n", c.Usage);
    std::fprintf(out, "  vsk --help | vsk help COMMAND | vsk COMMAND --help\n\n%s", ExitStatusHelp);
}

void PrintCommandHelp(const TCommand& c) {
    std::printf("usage: %s\n\n%s\n\n%s", c.Usage, c.Help, ExitStatusHelp);
}

// All three forms count only as the first word after vsk. After a subcommand only "--help" and
// "-h" count, so "vsk pack help" passes "help" on as a positional argument.
bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

}  // namespace

// Commands that report usage errors through this get their usage line from the table. A command
// name missing from the table falls back to pointing at "vsk --help".
int UsageError(const char* command, const std::string& message) {
    const TCommand* c = FindCommand(command);
    std::fprintf(stderr, "vsk %s: %s\nusage: %s\n", command, message.c_str(), c ? c->Usage : "vsk --help");
    return ExitUsage;
}

// args[0] is the program, args[1] picks the subcommand or help, and the rest goes to the command.
// With no arguments the overview goes to stderr with status 64, while "vsk --help" prints it to
// stdout with status 0.
int main(int argc, char** argv) {
    std::vector<std::string> args = os::CommandLineArguments(argc, argv);
    if (args.size() < 2) {
        PrintOverview(stderr);
        return ExitUsage;
    }
    if (IsHelp(args[1])) {
        // "vsk help" alone prints the overview. "vsk help X" prints X's help, and any words after
        // X are ignored.
        if (args.size() == 2) {
            PrintOverview(stdout);
            return ExitOk;
        }
        if (const TCommand* c = FindCommand(args[2])) {
            PrintCommandHelp(*c);
            return ExitOk;
        }
        std::fprintf(stderr, "vsk: unknown command \"%s\"\n", args[2].c_str());
        return ExitUsage;
    }
    const TCommand* c = FindCommand(args[1]);
    if (!c) {
        std::fprintf(stderr, "vsk: unknown command \"%s\"\n", args[1].c_str());
        PrintOverview(stderr);
        return ExitUsage;
    }
    // A help option anywhere after the command wins over its other arguments, even in a value
    // position: "vsk unpack A -o --help" shows help instead of using --help as the folder name.
    for (std::size_t i = 2; i < args.size(); ++i)
        if (args[i] == "--help" || args[i] == "-h") {
            PrintCommandHelp(*c);
            return ExitOk;
        }
    // The command receives only the words after its name.
    return c->Run({args.begin() + 2, args.end()});
}
