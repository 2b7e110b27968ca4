// The vsk command line: a subcommand, positional arguments and --options with values.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Exit status for a command line that cannot be understood.
constexpr int ExitUsage = 64;

class TCommandLine {
public:
    // args: everything after the subcommand. valueOptions: the options that take a value ("-o",
    // "--password", ...). Raises std::invalid_argument with a readable message on a bad line.
    TCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions);

    const std::vector<std::string>& Positional() const { return FPositional; }
    std::optional<std::string> Option(const std::string& name) const;
    std::string OptionOr(const std::string& name, const std::string& fallback) const;

private:
    std::vector<std::string> FPositional;
    std::map<std::string, std::string> FOptions;
};
