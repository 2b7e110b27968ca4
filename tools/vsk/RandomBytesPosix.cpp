/*
 * Fills the buffer from getrandom, looping because a call may return fewer bytes than asked for or
 * be interrupted by EINTR. On any other failure it reads the rest from /dev/urandom with one fread
 * and raises std::runtime_error if the device cannot be opened or delivers fewer bytes.
 */
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "tools/vsk/RandomBytes.h"

void FillRandomBytes(std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = getrandom(data + done, count - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // Kernels without getrandom: the device serves the same pool.
            std::FILE* device = std::fopen("/dev/urandom", "rb");
            bool ok = device && std::fread(data + done, 1, count - done, device) == count - done;
            if (device) std::fclose(device);
            if (!ok) throw std::runtime_error("the system's random source is not available");
            return;
        }
    }
}
