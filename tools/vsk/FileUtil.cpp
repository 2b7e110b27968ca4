/*
 * Byte-level file helpers. They convert between UTF-8 std::string names and std::filesystem paths
 * by copying the bytes as char8_t, and read or write whole files through os::OpenFile.
 */
#include "tools/vsk/FileUtil.h"

#include <cstdio>

#include "platform/os/Os.h"

std::filesystem::path PathFromUtf8(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Reads in 64 KiB chunks until fread returns 0, then uses ferror to tell end of file from a read
// error. On an error the result is nothing rather than a truncated vector.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& name) {
    std::FILE* file = os::OpenFile(name, "rb");
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return data;
}

bool WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& data) {
    std::FILE* file = os::OpenFile(name, "wb");
    if (!file) return false;
    // The result of fclose counts too, since buffered data may fail to reach the file only when it
    // is closed.
    bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
