// CBC chaining and PKCS#7 padding around our Rijndael block cipher.

#include "platform/crypto/crypto.h"
#include "platform/crypto/rijndael.h"

namespace platform::crypto {

std::optional<Bytes> RijndaelCbcEncrypt(const Bytes& key, const Bytes& iv, const uint8_t* plain,
                                        size_t size) {
    Rijndael cipher;
    // The IV's length is the block size, so this call checks both sizes before any key byte is
    // read.
    if (!cipher.Init(key.data(), key.size(), iv.size())) return std::nullopt;
    const size_t block = iv.size();
    // PKCS#7 always pads, a whole block when the text already fills its last one.
    const size_t pad = block - size % block;
    // With 32-byte blocks, 40 bytes of text get 24 bytes of padding and 32 bytes get 32; both come
    // to 64.
    Bytes out(size + pad);
    for (size_t i = 0; i < size; ++i) out[i] = plain[i];
    for (size_t i = size; i < out.size(); ++i) out[i] = static_cast<uint8_t>(pad);

    const uint8_t* chain = iv.data();
    for (size_t offset = 0; offset < out.size(); offset += block) {
        uint8_t* p = out.data() + offset;
        for (size_t i = 0; i < block; ++i) p[i] ^= chain[i];
        cipher.EncryptBlock(p, p);
        // p now holds cipher text, which the next block is mixed with. The pointer stays valid
        // because out is not resized again.
        chain = p;
    }
    return out;
}

std::optional<Bytes> RijndaelCbcDecrypt(const Bytes& key, const Bytes& iv, const uint8_t* cipher,
                                        size_t size) {
    Rijndael rijndael;
    if (!rijndael.Init(key.data(), key.size(), iv.size())) return std::nullopt;
    const size_t block = iv.size();
    if (size == 0 || size % block != 0) return std::nullopt;

    Bytes out(size);
    const uint8_t* chain = iv.data();
    for (size_t offset = 0; offset < size; offset += block) {
        uint8_t* p = out.data() + offset;
        rijndael.DecryptBlock(cipher + offset, p);
        for (size_t i = 0; i < block; ++i) p[i] ^= chain[i];
        // The chain must point into the cipher input, since the same block in out already holds
        // plain text.
        chain = cipher + offset;
    }

    const size_t pad = out.back();
    // The upper limit also keeps size - pad from going below zero, as size is at least one block.
    if (pad == 0 || pad > block) return std::nullopt;
    for (size_t i = size - pad; i < size; ++i)
        if (out[i] != pad) return std::nullopt;
    // A message that was empty before encryption is all padding and comes back as an empty value,
    // not as nullopt.
    out.resize(size - pad);
    return out;
}

}  // namespace platform::crypto
