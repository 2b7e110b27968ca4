// Traditional PKWARE decryption: three 32-bit keys driven by the password and by every
// plaintext byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TPkwareDecryptor {
public:
    // Initialises the keys with the password bytes.
    explicit TPkwareDecryptor(std::string_view password);

    std::uint8_t DecryptByte(std::uint8_t cipher);
    void Decrypt(std::uint8_t* data, std::size_t count);

private:
    void UpdateKeys(std::uint8_t plain);

    std::uint32_t FKey0 = 0x12345678;
    std::uint32_t FKey1 = 0x23456789;
    std::uint32_t FKey2 = 0x34567890;
};
