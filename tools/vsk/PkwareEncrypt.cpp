/*
 * Implements the traditional PKWARE stream cipher: the constructor runs each password byte through
 * UpdateKeys, and then each encrypted byte both takes a keystream byte derived from FKey2 and
 * feeds its plaintext back into all three keys. Bytes must therefore be encrypted in member order,
 * with the header first.
 */
#include "tools/vsk/PkwareEncrypt.h"

#include "skinfile/Crc32.h"

TPkwareEncryptor::TPkwareEncryptor(std::string_view password) {
    for (char c : password) UpdateKeys(static_cast<std::uint8_t>(c));
}

void TPkwareEncryptor::UpdateKeys(std::uint8_t plain) {
    FKey0 = Crc32Update(FKey0, plain);
    FKey1 = (FKey1 + (FKey0 & 0xFF)) * 0x08088405u + 1;
    FKey2 = Crc32Update(FKey2, static_cast<std::uint8_t>(FKey1 >> 24));
}

std::uint8_t TPkwareEncryptor::EncryptByte(std::uint8_t plain) {
    std::uint32_t temp = (FKey2 | 2) & 0xFFFF;
    auto stream = static_cast<std::uint8_t>((temp * (temp ^ 1)) >> 8);
    // The keys advance on the plaintext only after the keystream byte has been taken, so a
    // decryptor, which learns the plaintext only after the XOR, stays in step.
    UpdateKeys(plain);
    return static_cast<std::uint8_t>(plain ^ stream);
}

void TPkwareEncryptor::Encrypt(std::uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) data[i] = EncryptByte(data[i]);
}

void TPkwareEncryptor::EncryptHeader(std::array<std::uint8_t, 12>& header, std::uint8_t checkByte) {
    header[11] = checkByte;
    Encrypt(header.data(), header.size());
}
