// Traditional PKWARE encryption of archive members: the same three keys as the reader's
// decryption, fed with each plaintext byte, and the 12-byte header that starts every encrypted
// member.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TPkwareEncryptor {
public:
    // Initialises the keys with the password bytes.
    explicit TPkwareEncryptor(std::string_view password);

    std::uint8_t EncryptByte(std::uint8_t plain);
    void Encrypt(std::uint8_t* data, std::size_t count);

    // Encrypts the 12-byte header in place: the first 11 bytes should be random, the 12th is set
    // to the check byte the reader compares (the high byte of the member's CRC-32 when the member
    // has no data descriptor).
    void EncryptHeader(std::array<std::uint8_t, 12>& header, std::uint8_t checkByte);

private:
    void UpdateKeys(std::uint8_t plain);

    std::uint32_t FKey0 = 0x12345678;
    std::uint32_t FKey1 = 0x23456789;
    std::uint32_t FKey2 = 0x34567890;
};
