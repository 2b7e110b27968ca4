/*
 * Fills the buffer from BCryptGenRandom's system-preferred generator and raises std::runtime_error
 * on a negative status; an empty request returns at once.
 */
#include "platform/os/WinApi.h"

#include <bcrypt.h>

#include <stdexcept>

#include "tools/vsk/RandomBytes.h"

void FillRandomBytes(std::uint8_t* data, std::size_t count) {
    if (count == 0) return;
    if (BCryptGenRandom(nullptr, data, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
        throw std::runtime_error("the system's random source is not available");
}
