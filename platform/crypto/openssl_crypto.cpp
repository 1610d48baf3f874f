// The primitives OpenSSL serves: random bytes, PBKDF2, SHA-256, Base64.

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "platform/crypto/crypto.h"

namespace platform::crypto {
namespace {

// Marks the 64 data characters at compile time. "=" is left out on purpose: Base64Decode counts
// padding itself and accepts it only at the end.
constexpr std::array<bool, 256> MakeBase64Table() {
    std::array<bool, 256> table{};
    for (char c :
         std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> kBase64Table = MakeBase64Table();

bool IsBase64Char(char c) {
    // A plain char may be negative, so it is made unsigned before it serves as an index.
    return kBase64Table[static_cast<unsigned char>(c)];
}

}  // namespace

bool RandomBytes(uint8_t* out, size_t count) {
    // RAND_bytes takes an int, so a larger count is refused before the cast could change it.
    if (count > static_cast<size_t>(INT_MAX)) return false;
    return RAND_bytes(out, static_cast<int>(count)) == 1;
}

std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations,
                                    size_t keyBytes) {
    if (iterations < 1 || keyBytes == 0 || keyBytes > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    Bytes key(keyBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(keyBytes), key.data()) != 1)
        return std::nullopt;
    return key;
}

std::array<uint8_t, 32> Sha256(std::string_view data) {
    std::array<uint8_t, 32> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

std::string Base64Encode(const uint8_t* data, size_t size) {
    std::string out;
    // EVP_EncodeBlock writes no line breaks (EVP_EncodeUpdate would, every 64 characters).
    constexpr size_t kChunk = 3 * 1024;
    for (size_t offset = 0; offset < size; offset += kChunk) {
        // A chunk is a multiple of 3 bytes, so only the last one can produce "=" padding and the
        // pieces join into one valid text.
        size_t n = size - offset < kChunk ? size - offset : kChunk;
        size_t at = out.size();
        // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 4 input bytes need 8
        // characters and room for 9.
        out.resize(at + 4 * ((n + 2) / 3) + 1);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at),
                                      data + offset, static_cast<int>(n));
        // Cuts off the NUL, so that the next chunk starts right after the last character.
        out.resize(at + static_cast<size_t>(written));
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // OpenSSL's decoder skips white space and stops at "-"; the stored text
    // has neither, so anything outside the exact form is refused up front.
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    // Both tests look only at a fixed place, so "ab=c" counts as one padding character. The loop
    // below then checks "ab=" and refuses it for the "=".
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;

    // EVP_DecodeBlock would count the padding as zero bytes; the update and
    // final pair reports the exact length.
    Bytes out(text.size() / 4 * 3 + 3);
    EVP_ENCODE_CTX* ctx = EVP_ENCODE_CTX_new();
    if (ctx == nullptr) return std::nullopt;
    EVP_DecodeInit(ctx);
    int length = 0;
    int tail = 0;
    // EVP_DecodeUpdate returns 0 when it has met the end of the data and 1 when more may follow;
    // only a negative result is an error. EVP_DecodeFinal then fails if an incomplete group is
    // left.
    bool ok = EVP_DecodeUpdate(ctx, out.data(), &length,
                               reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size())) >= 0 &&
              EVP_DecodeFinal(ctx, out.data() + length, &tail) == 1;
    EVP_ENCODE_CTX_free(ctx);
    if (!ok) return std::nullopt;
    // The buffer was sized generously; "TQ==" gets 6 bytes of room and ends as 1.
    out.resize(static_cast<size_t>(length + tail));
    return out;
}

}  // namespace platform::crypto
