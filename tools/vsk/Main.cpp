// vsk: the skin author's command-line tool for skin archives.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/Os.h"
#include "tools/vsk/CommandLine.h"
#include "tools/vsk/Commands.h"

namespace {

struct TCommand {
    const char* Name;
    int (*Run)(const std::vector<std::string>&);
    const char* Usage;
};

const TCommand Commands[] = {
    {"extract", RunExtractCommand, "vsk extract ARCHIVE [--password PW] [--member NAME] -o OUT"},
    {"dump", RunDumpCommand, "vsk dump ARCHIVE [--password PW]"},
};

int Usage() {
    std::fprintf(stderr, "usage:\n");
    for (const TCommand& c : Commands) std::fprintf(stderr, "  %s\n", c.Usage);
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = os::CommandLineArguments(argc, argv);
    if (args.size() < 2) return Usage();
    for (const TCommand& c : Commands)
        if (args[1] == c.Name) return c.Run({args.begin() + 2, args.end()});
    std::fprintf(stderr, "vsk: unknown command \"%s\"\n", args[1].c_str());
    return Usage();
}
