// The host's command line: "--skin FILE" and "--password PW" (also "--skin=FILE",
// "--password=PW"). Anything else is reported, and the host starts anyway.
#pragma once

#include <string>
#include <vector>

struct THostArguments {
    std::string SkinFile;  // empty: no skin, the standard look
    std::string Password;
    // One line per argument that could not be used.
    std::vector<std::string> Problems;
};

// args without the program name.
THostArguments ParseHostArguments(const std::vector<std::string>& args);

// The text that tells how the host is started.
extern const char* const HostUsage;
