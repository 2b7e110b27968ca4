/*
 * Splits the words after a subcommand into positional arguments and options. Every word that
 * starts with a dash must be one of the listed value options. It takes its value either inline
 * after '=' (in the "--" form only) or from the next word.
 */
#include "tools/vsk/CommandLine.h"

#include <algorithm>
#include <stdexcept>

TCommandLine::TCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as positional. A word that follows a value option never reaches this
        // test, because it is consumed as that option's value.
        if (arg.size() > 1 && arg[0] == '-') {
            std::string name = arg;
            std::string value;
            bool inlineValue = false;
            // Only "--name=value" is split at '='. A word such as "-o=x" stays whole, so it is
            // looked up as the option name "-o=x" and rejected unless that name is listed.
            if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                inlineValue = true;
            }
            if (std::find(valueOptions.begin(), valueOptions.end(), name) == valueOptions.end())
                throw std::invalid_argument("unknown option " + name);
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw std::invalid_argument("option " + name + " needs a value");
                value = args[++i];
            }
            // When an option is repeated, its last value wins.
            FOptions[name] = value;
        } else {
            FPositional.push_back(arg);
        }
    }
}

std::optional<std::string> TCommandLine::Option(const std::string& name) const {
    auto it = FOptions.find(name);
    if (it == FOptions.end()) return std::nullopt;
    return it->second;
}

std::string TCommandLine::OptionOr(const std::string& name, const std::string& fallback) const {
    return Option(name).value_or(fallback);
}
