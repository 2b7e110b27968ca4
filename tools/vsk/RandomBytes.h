// Bytes from the operating system's cryptographic random source (getrandom or /dev/urandom;
// BCryptGenRandom on Windows). Raises std::runtime_error when the source cannot deliver: an
// encryption header is never made from a weaker source.
#pragma once

#include <cstddef>
#include <cstdint>

void FillRandomBytes(std::uint8_t* data, std::size_t count);
