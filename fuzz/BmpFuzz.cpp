// libFuzzer target for the BMP decoder: any input must load or raise one of the framework's
// exceptions. A crash, a sanitizer report, a hang or any other exception type is a finding.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TBytesStream stream(data, size);
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        return 0;
    } catch (const Exception&) {
        return 0;
    }
    // A loaded bitmap must be readable in full.
    std::uint32_t sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) sum += bitmap.ScanLine(y)[x];
    volatile std::uint32_t sink = sum;
    (void)sink;
    return 0;
}
