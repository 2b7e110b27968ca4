/*
 * Implements the traditional PKWARE key schedule: the constructor feeds each password byte through
 * UpdateKeys, and afterwards each data byte is XORed with KeyStreamByte before the keys advance by
 * the plaintext byte. The decryptor and the encryptor use the same order, so they stay in step
 * only when they process the same bytes in the same sequence.
 */
#include "skinfile/PkwareCrypt.h"

#include "skinfile/Crc32.h"

TPkwareKeys::TPkwareKeys(std::string_view password) {
    for (char c : password) UpdateKeys(static_cast<std::uint8_t>(c));
}

void TPkwareKeys::UpdateKeys(std::uint8_t plain) {
    FKey0 = Crc32Update(FKey0, plain);
    FKey1 = (FKey1 + (FKey0 & 0xFF)) * 0x08088405u + 1;
    FKey2 = Crc32Update(FKey2, static_cast<std::uint8_t>(FKey1 >> 24));
}

std::uint8_t TPkwareKeys::KeyStreamByte() const {
    // Unsigned throughout: the 16-bit product overflows an int.
    std::uint32_t temp = (FKey2 | 2) & 0xFFFF;
    return static_cast<std::uint8_t>((temp * (temp ^ 1)) >> 8);
}

std::uint8_t TPkwareDecryptor::DecryptByte(std::uint8_t cipher) {
    auto plain = static_cast<std::uint8_t>(cipher ^ KeyStreamByte());
    // The keys advance with the recovered plaintext, not the cipher byte, which matches
    // EncryptByte.
    UpdateKeys(plain);
    return plain;
}

void TPkwareDecryptor::Decrypt(std::uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) data[i] = DecryptByte(data[i]);
}

std::uint8_t TPkwareEncryptor::EncryptByte(std::uint8_t plain) {
    auto cipher = static_cast<std::uint8_t>(plain ^ KeyStreamByte());
    UpdateKeys(plain);
    return cipher;
}

void TPkwareEncryptor::Encrypt(std::uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) data[i] = EncryptByte(data[i]);
}

void TPkwareEncryptor::EncryptHeader(std::array<std::uint8_t, PkwareHeaderSize>& header, std::uint8_t checkByte) {
    // The check byte is placed before encryption, so the reader finds it after it has decrypted
    // all 12 bytes.
    header[PkwareHeaderSize - 1] = checkByte;
    Encrypt(header.data(), header.size());
}
