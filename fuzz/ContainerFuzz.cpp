// Fuzzes the container reader: the input is the container, wrapped into a stored-block deflate
// stream inside a skin archive so that every byte reaches the container parser unchanged.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"
#include "skinfile/Skin2SkinReader.h"

namespace {

// Appends the low bytes of v, lowest first: Put(b, 0x1234, 2) appends 0x34, then 0x12.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Wraps the input in stored blocks: a final-block byte, the length and its ones' complement, then
// the bytes themselves. The length field has 16 bits, so chunks hold at most 65535 bytes.
std::vector<std::uint8_t> StoredArchive(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> raw;
    std::size_t at = 0;
    // A do-while, so an empty input still yields one final block of length 0. Input of 70000 bytes
    // yields a 65535-byte block flagged 0, then a 4465-byte block flagged 1.
    do {
        std::size_t n = std::min<std::size_t>(size - at, 65535);
        raw.push_back(at + n == size ? 1 : 0);
        Put(raw, static_cast<std::uint32_t>(n), 2);
        Put(raw, static_cast<std::uint32_t>(n ^ 0xFFFF), 2);
        raw.insert(raw.end(), data + at, data + at + n);
        at += n;
    } while (at < size);
    const std::string name = SkinDataMemberName;
    std::vector<std::uint8_t> a;
    Put(a, 0x04034B53, 4);  // "SK\3\4"
    Put(a, 20, 2); Put(a, 0, 2); Put(a, 8, 2); Put(a, 0, 4); Put(a, 0, 4);
    // Both records give the wrapped size (raw.size()) and the input's own size, so the reader's
    // size checks see consistent values.
    Put(a, static_cast<std::uint32_t>(raw.size()), 4); Put(a, static_cast<std::uint32_t>(size), 4);
    Put(a, static_cast<std::uint32_t>(name.size()), 2); Put(a, 0, 2);
    a.insert(a.end(), name.begin(), name.end());
    a.insert(a.end(), raw.begin(), raw.end());
    // The offset where the second record starts; the last record stores it together with that
    // record's length.
    std::uint32_t central = static_cast<std::uint32_t>(a.size());
    Put(a, 0x02014B50, 4); Put(a, 20, 2); Put(a, 20, 2); Put(a, 0, 2); Put(a, 8, 2); Put(a, 0, 4); Put(a, 0, 4);
    Put(a, static_cast<std::uint32_t>(raw.size()), 4); Put(a, static_cast<std::uint32_t>(size), 4);
    Put(a, static_cast<std::uint32_t>(name.size()), 2); Put(a, 0, 2); Put(a, 0, 2); Put(a, 0, 2); Put(a, 0, 2);
    Put(a, 0, 4); Put(a, 0, 4);
    a.insert(a.end(), name.begin(), name.end());
    std::uint32_t centralSize = static_cast<std::uint32_t>(a.size()) - central;
    Put(a, 0x06054B50, 4); Put(a, 0, 4); Put(a, 1, 2); Put(a, 1, 2); Put(a, centralSize, 4); Put(a, central, 4); Put(a, 0, 2);
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process: every input reuses the same unique temporary path.
    static const std::string archive = os::TempDirectory() + "velskin-fuzz-" + os::NewGuidString() + ".vsk";
    std::vector<std::uint8_t> bytes = StoredArchive(data, size);
    if (std::FILE* f = os::OpenFile(archive, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    try {
        // An empty password, so the archive written above is read without decryption.
        Tsk2SkinFileReader reader(archive, "");
        // Reading the last pixel of each non-empty bitmap touches the far end of its pixel data. A
        // size that disagrees with the decoded data then shows up as a sanitizer report.
        for (int i = 0; i < reader.Bitmaps().Count(); ++i) {
            auto* bitmap = static_cast<TBitmap*>(reader.Bitmaps().Objects(i));
            if (!bitmap->Empty()) (void)bitmap->Pixel(bitmap->Width() - 1, bitmap->Height() - 1);
        }
        (void)reader.GetInteger("SKIN2_FORMCOLOR");
        (void)reader.GetFlag("SKIN2_SHOWICON");
    } catch (const Exception&) {
        // Damaged containers and bitmaps are reported this way.
    }
    // Removed after every input, so no archive is left behind when the fuzzer stops.
    os::RemoveFile(archive);
    return 0;
}
