#pragma once
// Hashing and passphrase encryption of texts. The encrypted form is Base64
// of salt (32 bytes) ‖ IV (32 bytes) ‖ Rijndael-256/CBC/PKCS#7 cipher text,
// keyed by PBKDF2-HMAC-SHA-1 of the passphrase over 1000 rounds. Salt and IV
// are new every time, so one text never encrypts the same way twice.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class CryptoUtil {
public:
    /// Bits of key, and of cipher block.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;
    static constexpr size_t kSaltBytes = Keysize / 8;
    static constexpr size_t kIvBytes = Keysize / 8;

    /// `plainText` (UTF-8) encrypted under `passPhrase` with fresh random
    /// salt and IV. nullopt with `error` set when the random source fails.
    static std::optional<std::string> Encrypt(const std::string& plainText,
                                              const std::string& passPhrase,
                                              std::string* error = nullptr);
    /// Encrypt with the given salt and IV (32 bytes each) instead of random
    /// ones; for known answers in tests. Never reuse a salt and IV for saves.
    static std::optional<std::string> EncryptWith(const std::string& plainText,
                                                  const std::string& passPhrase,
                                                  const std::array<uint8_t, kSaltBytes>& salt,
                                                  const std::array<uint8_t, kIvBytes>& iv,
                                                  std::string* error = nullptr);
    /// The plain text of `cipherText`. nullopt with `error` set when it is not
    /// Base64, is shorter than salt and IV, or does not decrypt with valid
    /// padding. The format has no check of its own beyond the padding, so
    /// about 1 in 256 wrong passphrases yields garbage instead of an error:
    /// callers parse what they get.
    static std::optional<std::string> Decrypt(const std::string& cipherText,
                                              const std::string& passPhrase,
                                              std::string* error = nullptr);
    /// SHA-256 of the UTF-8 bytes of `str`: 64 lower-case hexadecimal digits.
    static std::string Sha256(const std::string& str);
    /// 32 bytes from the secure random source; nullopt when it fails.
    static std::optional<std::array<uint8_t, 32>> Generate256BitsOfRandomEntropy();
};

}  // namespace game
