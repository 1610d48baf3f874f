#pragma once
// The cryptographic primitives the game uses, behind plain functions so that
// no game code sees the library that serves them (OpenSSL here; the
// Rijndael cipher is our own, see rijndael.h). All of them are stateless and
// safe to call from any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

using Bytes = std::vector<uint8_t>;

/// Fills `out` with `count` bytes from the cryptographically secure random
/// source. False when the source fails (then `out` must not be used).
bool RandomBytes(uint8_t* out, size_t count);

/// PBKDF2 (RFC 2898) with HMAC-SHA-1: `keyBytes` bytes derived from
/// `password` and `salt` over `iterations` rounds. nullopt when the library
/// refuses (for example zero iterations).
std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations,
                                    size_t keyBytes);

/// SHA-256 of `data`.
std::array<uint8_t, 32> Sha256(std::string_view data);

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(const uint8_t* data, size_t size);
/// Decodes standard Base64 exactly as Base64Encode writes it: length a
/// multiple of 4, only the standard alphabet, at most two "=" at the end, no
/// white space. nullopt for anything else.
std::optional<Bytes> Base64Decode(std::string_view text);

/// Rijndael in CBC mode with PKCS#7 padding (1 to one whole block of padding
/// bytes). The block size is the size of `iv` (16, 24 or 32 bytes); `key` is
/// 16, 24 or 32 bytes. nullopt when a size is not allowed.
std::optional<Bytes> RijndaelCbcEncrypt(const Bytes& key, const Bytes& iv, const uint8_t* plain,
                                        size_t size);
/// The inverse of RijndaelCbcEncrypt. nullopt when a size is not allowed, the
/// cipher text is empty or not whole blocks, or the padding is not valid
/// PKCS#7 (the usual sign of a wrong key: the format carries no other check).
std::optional<Bytes> RijndaelCbcDecrypt(const Bytes& key, const Bytes& iv, const uint8_t* cipher,
                                        size_t size);

}  // namespace platform::crypto
