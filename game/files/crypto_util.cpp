/*
 * Encrypts and decrypts text under a passphrase and hashes text, leaving the algorithms to
 * platform::crypto. Encrypt draws a salt and an IV and hands them to EncryptWith, which derives
 * the key and packs everything into one Base64 string. Decrypt cuts that string at the same
 * offsets and derives the same key from the stored salt. No state is kept between calls, and a
 * failing step ends the call with nullopt.
 */
#include "game/files/crypto_util.h"

#include "platform/crypto/crypto.h"

namespace game {
namespace {

using platform::crypto::Bytes;

constexpr size_t kKeyBytes = CryptoUtil::Keysize / 8;

// A null error drops the message; on success the caller's string is left untouched.
bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
}

// Both directions must derive the key here: a change to the rounds or the key length makes texts
// encrypted before it unreadable.
std::optional<Bytes> DeriveKey(const std::string& passPhrase, const Bytes& salt) {
    return platform::crypto::Pbkdf2HmacSha1(passPhrase, salt, CryptoUtil::DerivationIterations,
                                            kKeyBytes);
}

}  // namespace

std::optional<std::string> CryptoUtil::Encrypt(const std::string& plainText,
                                               const std::string& passPhrase, std::string* error) {
    auto salt = Generate256BitsOfRandomEntropy();
    auto iv = Generate256BitsOfRandomEntropy();
    if (!salt || !iv) {
        Fail(error, "the secure random source failed");
        return std::nullopt;
    }
    return EncryptWith(plainText, passPhrase, *salt, *iv, error);
}

std::optional<std::string> CryptoUtil::EncryptWith(const std::string& plainText,
                                                   const std::string& passPhrase,
                                                   const std::array<uint8_t, kSaltBytes>& salt,
                                                   const std::array<uint8_t, kIvBytes>& iv,
                                                   std::string* error) {
    Bytes saltBytes(salt.begin(), salt.end());
    Bytes ivBytes(iv.begin(), iv.end());
    auto key = DeriveKey(passPhrase, saltBytes);
    if (!key) {
        Fail(error, "key derivation failed");
        return std::nullopt;
    }
    auto cipher = platform::crypto::RijndaelCbcEncrypt(
        *key, ivBytes, reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size());
    if (!cipher) {
        Fail(error, "encryption failed");
        return std::nullopt;
    }
    // Decrypt relies on this order. A 5-byte text pads to one 32-byte block, so the packed form
    // has 32 + 32 + 32 = 96 bytes, or 128 Base64 characters.
    Bytes all;
    all.reserve(saltBytes.size() + ivBytes.size() + cipher->size());
    all.insert(all.end(), saltBytes.begin(), saltBytes.end());
    all.insert(all.end(), ivBytes.begin(), ivBytes.end());
    all.insert(all.end(), cipher->begin(), cipher->end());
    return platform::crypto::Base64Encode(all.data(), all.size());
}

std::optional<std::string> CryptoUtil::Decrypt(const std::string& cipherText,
                                               const std::string& passPhrase, std::string* error) {
    auto bytes = platform::crypto::Base64Decode(cipherText);
    if (!bytes) {
        Fail(error, "not Base64");
        return std::nullopt;
    }
    // Keeps the slices below in range. Exactly 64 bytes pass with no cipher text left, and the
    // decryption call then decides.
    if (bytes->size() < kSaltBytes + kIvBytes) {
        Fail(error, "too short for salt and IV");
        return std::nullopt;
    }
    Bytes salt(bytes->begin(), bytes->begin() + kSaltBytes);
    Bytes iv(bytes->begin() + kSaltBytes, bytes->begin() + kSaltBytes + kIvBytes);
    auto key = DeriveKey(passPhrase, salt);
    if (!key) {
        Fail(error, "key derivation failed");
        return std::nullopt;
    }
    const size_t offset = kSaltBytes + kIvBytes;
    auto plain = platform::crypto::RijndaelCbcDecrypt(*key, iv, bytes->data() + offset,
                                                      bytes->size() - offset);
    if (!plain) {
        Fail(error, "does not decrypt (wrong passphrase, or cut or altered)");
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

std::string CryptoUtil::Sha256(const std::string& str) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The high half of each byte comes first: 0x3f gives '3', then 'f'.
    for (uint8_t b : platform::crypto::Sha256(str)) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::optional<std::array<uint8_t, 32>> CryptoUtil::Generate256BitsOfRandomEntropy() {
    std::array<uint8_t, 32> bytes{};
    // A failure gives nullopt instead of the zeroed array, so Encrypt stops before using a salt or
    // IV that was not drawn.
    if (!platform::crypto::RandomBytes(bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace game
