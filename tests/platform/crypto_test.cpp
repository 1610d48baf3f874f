/*
 * Checks the Rijndael block cipher, its CBC mode with PKCS#7 padding, Base64 and PBKDF2 against
 * fixed answers, and compares the CBC mode with libmcrypt on random input. Small helpers build the
 * byte strings: from hex, as counting bytes, or from a seeded generator. Results that may be
 * refused are tested, or replaced by empty bytes, before they are compared.
 */
#include <gtest/gtest.h>
#include <mcrypt.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/crypto/crypto.h"
#include "platform/crypto/rijndael.h"

namespace {

using platform::crypto::Bytes;

// Takes two digits at a time, so "0c60" gives 0x0c, 0x60. Comparing i + 1 with the size, not i
// with size - 1, keeps an empty string from wrapping round; an odd last digit is dropped. A pair
// such as "zz" makes std::stoi throw.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Values start again at 0 after 255, so byte 256 of a long text is 0 once more.
Bytes Counting(size_t n) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i);
    return out;
}

// The generator comes by reference: each call moves it on, so a key and the IV drawn after it
// differ.
Bytes RandomBytes(std::mt19937& rng, size_t n) {
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

TEST(Rijndael, KnownAnswersForEveryBlockShapeWeRelyOn) {
    struct Case {
        const char* what;
        const char* key;
        const char* plain;
        const char* cipher;
    };
    // The length of the plaintext also chooses the block size: 64 hex digits make a 32-byte block,
    // 32 digits a 16-byte one.
    const Case cases[] = {
        {"256-bit block, 256-bit key",
         "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
         "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
         "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
        // AES (16-byte block) from FIPS-197 appendix C: the same code path with other shifts.
        {"AES-128", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"AES-256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes key = Hex(c.key), plain = Hex(c.plain), expected = Hex(c.cipher);
        platform::crypto::Rijndael r;
        ASSERT_TRUE(r.Init(key.data(), key.size(), plain.size()));
        Bytes out(plain.size());
        r.EncryptBlock(plain.data(), out.data());
        EXPECT_EQ(out, expected);
        // Decrypts in place, so the cipher must cope with input and output being the same buffer.
        r.DecryptBlock(out.data(), out.data());
        EXPECT_EQ(out, plain);
    }
    platform::crypto::Rijndael bad;
    // One argument is wrong at a time, first the 20-byte key and then the 8-byte block, so each
    // refusal has a single cause.
    EXPECT_FALSE(bad.Init(Counting(20).data(), 20, 32));
    EXPECT_FALSE(bad.Init(Counting(32).data(), 32, 8));
}

TEST(Rijndael, CbcKnownAnswerAndPkcs7Padding) {
    // Key 00..1f, zero IV, plaintext 00..1f: one full block, so the padding
    // adds a whole second block after the known cipher block.
    Bytes key = Counting(32), iv(32, 0), plain = Counting(32);
    auto cipher = platform::crypto::RijndaelCbcEncrypt(key, iv, plain.data(), plain.size());
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 64u);
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 32),
              Hex("623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"));

    // Sizes on both sides of a block's edge. Padding adds 1 to 32 bytes, so 31 gives 32 * (0 + 1)
    // = 32 bytes, 32 gives 64 and 100 gives 128; even an empty text becomes one block.
    for (size_t n : {0, 1, 31, 32, 33, 100}) {
        SCOPED_TRACE(n);
        Bytes text = Counting(n);
        auto c = platform::crypto::RijndaelCbcEncrypt(key, iv, text.data(), text.size());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), 32 * (n / 32 + 1));
        auto back = platform::crypto::RijndaelCbcDecrypt(key, iv, c->data(), c->size());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, text);
    }

    // Blocks whose padding is not PKCS#7 are refused: none, more than a
    // block, or pad bytes that disagree. With a zero IV one block is E(P).
    platform::crypto::Rijndael r;
    ASSERT_TRUE(r.Init(key.data(), 32, 32));
    for (auto [last, beforeLast] : {std::pair{0, 0}, {33, 33}, {2, 3}}) {
        // The case {2, 3} ends in 7, 3, 2: the last byte claims two bytes of padding, but the one
        // before it is not 2. The block is encrypted directly because the CBC function would add
        // correct padding of its own.
        Bytes p(32, 7);
        p[31] = static_cast<uint8_t>(last);
        p[30] = static_cast<uint8_t>(beforeLast);
        Bytes c(32);
        r.EncryptBlock(p.data(), c.data());
        EXPECT_FALSE(platform::crypto::RijndaelCbcDecrypt(key, iv, c.data(), c.size())) << last;
    }
    // 40 bytes are one block and 8 bytes over. No bytes at all are refused too, since an empty
    // text already encrypts to a whole block.
    EXPECT_FALSE(platform::crypto::RijndaelCbcDecrypt(key, iv, cipher->data(), 40))
        << "not whole blocks";
    EXPECT_FALSE(platform::crypto::RijndaelCbcDecrypt(key, iv, cipher->data(), 0));
}

// libmcrypt is an independent Rijndael with the large blocks; it serves only here.
TEST(Rijndael, AgreesWithLibmcryptForEveryBlockAndKeySize) {
    // The fixed seed gives the same numbers on every run, so a failing trial comes back.
    std::mt19937 rng(7);
    const std::pair<size_t, const char*> blocks[] = {
        {16, "rijndael-128"}, {24, "rijndael-192"}, {32, "rijndael-256"}};
    for (auto [block, name] : blocks) {
        for (size_t keySize : {16, 24, 32}) {
            for (int trial = 0; trial < 20; ++trial) {
                SCOPED_TRACE(std::string(name) + " key " + std::to_string(keySize) + " trial " +
                             std::to_string(trial));
                Bytes key = RandomBytes(rng, keySize), iv = RandomBytes(rng, block);
                // Lengths run from 0 to 8 * block - 1. With a block of 16 the smallest is 16 * 1 -
                // 1 - 15 = 0, so the unsigned subtraction never wraps. The order of the two draws
                // is up to the compiler, so the lengths may differ between builds.
                Bytes plain = RandomBytes(rng, block * (1 + rng() % 8) - 1 - rng() % block);
                auto ours =
                    platform::crypto::RijndaelCbcEncrypt(key, iv, plain.data(), plain.size());
                ASSERT_TRUE(ours);

                // libmcrypt does no padding: give it our padded text.
                Bytes theirs = plain;
                // Between 1 and block: a text of 16 bytes with a block of 16 gets 16 more, not 0.
                size_t pad = block - plain.size() % block;
                theirs.insert(theirs.end(), pad, static_cast<uint8_t>(pad));
                MCRYPT td = mcrypt_module_open(const_cast<char*>(name), nullptr,
                                               const_cast<char*>("cbc"), nullptr);
                ASSERT_TRUE(td != MCRYPT_FAILED);
                // The padding above was worked out for our block size, so the module has to agree
                // on it before it is given the text.
                ASSERT_EQ(mcrypt_enc_get_block_size(td), static_cast<int>(block));
                ASSERT_EQ(mcrypt_generic_init(td, key.data(), static_cast<int>(keySize), iv.data()),
                          0);
                // Encrypts in place: from here on theirs holds the cipher text, no longer the
                // padded plaintext.
                ASSERT_EQ(mcrypt_generic(td, theirs.data(), static_cast<int>(theirs.size())), 0);
                mcrypt_generic_deinit(td);
                mcrypt_module_close(td);
                EXPECT_EQ(*ours, theirs);
            }
        }
    }
}

TEST(Base64, StandardFormExactLengthsAndRefusals) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        // strlen leaves out the closing null, which would otherwise be encoded as one more byte.
        Bytes bytes(plain, plain + std::strlen(plain));
        EXPECT_EQ(platform::crypto::Base64Encode(bytes.data(), bytes.size()), encoded);
        auto back = platform::crypto::Base64Decode(encoded);
        ASSERT_TRUE(back) << encoded;
        EXPECT_EQ(*back, bytes) << "padding is not decoded as zero bytes: " << encoded;
    }
    // Long texts stay on one line and come back whole.
    Bytes big = Counting(10000);
    // 10000 bytes are 3333 groups of three and one byte over, so the text has 3334 * 4 = 13336
    // characters and ends in "==".
    std::string text = platform::crypto::Base64Encode(big.data(), big.size());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(platform::crypto::Base64Decode(text).value_or(Bytes{}), big);

    // Refused are lengths that are not a multiple of four, white space, characters outside the
    // alphabet, and "=" in the middle, three in a row or as a whole group. Skipping such
    // characters instead of refusing them would break this.
    for (const char* bad :
         {"Zm9", "Zm9v\n", " Zm9v", "Zm9v-", "Zm=v", "Z===", "Zm9*", "Zm9vYmFy====", "é"})
        EXPECT_FALSE(platform::crypto::Base64Decode(bad)) << bad;
}

TEST(Pbkdf2, MatchesRfc6070) {
    Bytes salt = {'s', 'a', 'l', 't'};
    // 20 bytes are exactly one SHA-1 output, so these vectors cover only the first derived block.
    // A refusal turns into empty bytes, which cannot equal the 20 expected ones.
    EXPECT_EQ(platform::crypto::Pbkdf2HmacSha1("password", salt, 1, 20).value_or(Bytes{}),
              Hex("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    EXPECT_EQ(platform::crypto::Pbkdf2HmacSha1("password", salt, 4096, 20).value_or(Bytes{}),
              Hex("4b007901b765489abead49d926f721d065a429c1"));
    // The iteration count must be at least 1.
    EXPECT_FALSE(platform::crypto::Pbkdf2HmacSha1("password", salt, 0, 20));
}

}  // namespace
