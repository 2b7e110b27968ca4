// Files and folders by UTF-8 name, for the vsk commands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8FromPath(const std::filesystem::path& path);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& name);
// Replaces the file; false when it cannot be written in full.
bool WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& data);
