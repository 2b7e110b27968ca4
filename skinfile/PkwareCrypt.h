// Traditional PKWARE encryption: three 32-bit keys driven by the password and by every
// plaintext byte. The reader decrypts; the skin author's tool encrypts with the same keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Size of the header that starts every encrypted member; its last byte is the check byte.
constexpr std::size_t PkwareHeaderSize = 12;

class TPkwareKeys {
protected:
    // Initialises the keys with the password bytes.
    explicit TPkwareKeys(std::string_view password);
    void UpdateKeys(std::uint8_t plain);
    // The byte the next data byte is combined with.
    std::uint8_t KeyStreamByte() const;

private:
    std::uint32_t FKey0 = 0x12345678;
    std::uint32_t FKey1 = 0x23456789;
    std::uint32_t FKey2 = 0x34567890;
};

class TPkwareDecryptor : public TPkwareKeys {
public:
    explicit TPkwareDecryptor(std::string_view password) : TPkwareKeys(password) {}
    std::uint8_t DecryptByte(std::uint8_t cipher);
    void Decrypt(std::uint8_t* data, std::size_t count);
};

class TPkwareEncryptor : public TPkwareKeys {
public:
    explicit TPkwareEncryptor(std::string_view password) : TPkwareKeys(password) {}
    std::uint8_t EncryptByte(std::uint8_t plain);
    void Encrypt(std::uint8_t* data, std::size_t count);
    // Encrypts the header in place: the first 11 bytes should be random, the 12th is set to the
    // check byte the reader compares (the high byte of the member's CRC-32 without a data
    // descriptor, of its time with one).
    void EncryptHeader(std::array<std::uint8_t, PkwareHeaderSize>& header, std::uint8_t checkByte);
};
