/*
 * Splits the host's arguments into a skin file, a password and a list of problems. Each option
 * takes its value either after "=" in the same argument or from the next argument, and a later
 * occurrence overwrites an earlier one.
 */
#include "host/HostArguments.h"

#include <string_view>

const char* const HostUsage = "Usage: velhost [--skin FILE] [--password PASSWORD]";

THostArguments ParseHostArguments(const std::vector<std::string>& args) {
    THostArguments result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* target = nullptr;
        std::string_view option;
        // A name matches exactly or when followed by '=', so "--skinny" is unknown while
        // "--skin=blue.vsk" matches.
        for (std::string_view name : {"--skin", "--password"}) {
            if (arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                                arg[name.size()] == '=')) {
                option = name;
                target = name == "--skin" ? &result.SkinFile : &result.Password;
            }
        }
        if (!target) {
            result.Problems.push_back("Unknown argument: " + arg);
            continue;
        }
        // The "=" form: "--skin=blue.vsk" yields "blue.vsk", and "--skin=" yields an empty name,
        // which is reported below.
        if (arg.size() > option.size()) {
            *target = arg.substr(option.size() + 1);
        } else if (i + 1 < args.size()) {
            *target = args[++i];
        } else {
            result.Problems.push_back(std::string(option) + " needs a value");
            continue;
        }
        if (option == "--skin" && target->empty()) result.Problems.push_back("--skin needs a file name");
    }
    return result;
}
