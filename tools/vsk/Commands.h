// The vsk subcommands. Each takes the arguments after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

int RunExtractCommand(const std::vector<std::string>& args);
int RunDumpCommand(const std::vector<std::string>& args);
