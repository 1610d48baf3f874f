#pragma once
// The Rijndael block cipher in all its block sizes. AES fixed the block at 16
// bytes; the save format uses the 32-byte block, which no maintained library
// offers, so it lives here. Table-driven, no OpenSSL.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::crypto {

/// One Rijndael key schedule. Block and key sizes are 16, 24 or 32 bytes each
/// (a 16-byte block is AES). Encrypts and decrypts single blocks in place or
/// out of place; stateless between calls, so one instance may serve many.
class Rijndael {
public:
    /// Expands `key` for blocks of `blockBytes`. False (and unusable) when a
    /// size is not 16, 24 or 32.
    bool Init(const uint8_t* key, size_t keyBytes, size_t blockBytes);

    /// Block size in bytes; 0 before a successful Init.
    size_t BlockBytes() const { return static_cast<size_t>(nb_) * 4; }

    /// Encrypts one block of BlockBytes() bytes; `in` and `out` may be the same.
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    /// Decrypts one block of BlockBytes() bytes; `in` and `out` may be the same.
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

private:
    using RoundTables = std::array<std::array<uint32_t, 256>, 4>;
    using ColumnSources = std::array<std::array<uint8_t, 8>, 3>;
    void RunRounds(const uint32_t* keys, const RoundTables& tables,
                   const std::array<uint8_t, 256>& box, const ColumnSources& from,
                   const uint8_t* in, uint8_t* out) const;

    // Words of the largest schedule: 8-word block, 14 rounds, 15 round keys.
    static constexpr size_t kMaxScheduleWords = 8 * 15;

    int nb_ = 0;  // block length in 32-bit words
    int nr_ = 0;  // rounds
    // Source column of rows 1 to 3 for each output column: ShiftRows and its inverse.
    ColumnSources encryptFrom_{};
    ColumnSources decryptFrom_{};
    std::array<uint32_t, kMaxScheduleWords> encryptKeys_{};
    std::array<uint32_t, kMaxScheduleWords> decryptKeys_{};
};

}  // namespace platform::crypto
