// The vsk subcommands. Each takes the arguments after its name and returns the exit status.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Tsk2SkinFileReader;

// Exit statuses shared by the subcommands (ExitUsage, 64, is in CommandLine.h).
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;         // unreadable or invalid input, a problem found, a file not written
constexpr int ExitWrongPassword = 2;  // the archive is encrypted and the password is missing or wrong

int RunExtractCommand(const std::vector<std::string>& args);
int RunDumpCommand(const std::vector<std::string>& args);
int RunPackCommand(const std::vector<std::string>& args);
int RunUnpackCommand(const std::vector<std::string>& args);
int RunListCommand(const std::vector<std::string>& args);
int RunVerifyCommand(const std::vector<std::string>& args);
int RunPreviewCommand(const std::vector<std::string>& args);
int RunEmbedCommand(const std::vector<std::string>& args);
int RunExtractEmbeddedCommand(const std::vector<std::string>& args);

// Reads a skin archive's container for the command; on failure prints "vsk COMMAND: ARCHIVE: why"
// and returns ExitFailed or ExitWrongPassword, else ExitOk with reader set.
int OpenSkinArchive(const char* command, const std::string& archive, const std::string& password,
                    std::unique_ptr<Tsk2SkinFileReader>& reader);

// Prints the usage error and the command's usage line; returns ExitUsage.
int UsageError(const char* command, const std::string& message);
