/*
 * Checks the encrypted text form of a save and the way it reaches the disk. The CryptoUtil tests
 * Base64-decode the stored text to compare its bytes or length, then damage it or change the
 * passphrase to see it refused. The DataFileManager tests derive name, path and passphrase from a
 * file id, then save, load and delete in a temporary folder. EncryptWith takes a given salt and IV
 * where bytes must repeat from run to run, while Encrypt draws fresh ones.
 */
#include <gtest/gtest.h>
#include <mcrypt.h>

#include <mv_build_settings.h>

#include <string>

#include "engine/log.h"
#include "game/files/crypto_util.h"
#include "game/files/data_file_manager.h"
#include "platform/crypto/crypto.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

using game::CryptoUtil;
using platform::crypto::Bytes;

// Fills 32 bytes in steps of 7, wrapping at 256. As 7 is odd, no value repeats within 32 steps, so
// a shifted or swapped byte shows. Pattern(100) runs 100, 107 and so on, and its last byte is 317
// - 256 = 61.
std::array<uint8_t, 32> Pattern(uint8_t start) {
    std::array<uint8_t, 32> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(start + 7 * i);
    return a;
}

Bytes Decoded(const std::string& text) {
    return platform::crypto::Base64Decode(text).value();
}

TEST(CryptoUtil, StoredFormIsSaltIvAndRijndael256CbcUnderThePbkdf2Key) {
    // Rebuild the stored form independently: PBKDF2 for the key, libmcrypt
    // for the cipher, our own bytes for the layout.
    const std::string plain = "{\"a\":{\"d\":10}} and some more text to fill two blocks";
    const std::string pass = "passphrase";
    auto salt = Pattern(1), iv = Pattern(100);
    std::string stored = CryptoUtil::EncryptWith(plain, pass, salt, iv).value();

    Bytes key =
        platform::crypto::Pbkdf2HmacSha1(pass, Bytes(salt.begin(), salt.end()), 1000, 32).value();
    Bytes cipher(plain.begin(), plain.end());
    // The padding fills the last block, and each added byte holds the pad length. The 52 bytes
    // here leave 52 % 32 = 20, so 12 bytes of value 12 make 64. A text of whole blocks would get
    // 32 more, never zero, so the length can be read back from the last byte.
    size_t pad = 32 - plain.size() % 32;
    cipher.insert(cipher.end(), pad, static_cast<uint8_t>(pad));
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    ASSERT_TRUE(td != MCRYPT_FAILED);
    // This cipher has 32-byte blocks, unlike AES with its 16, so the IV must be 32 bytes long too.
    ASSERT_EQ(mcrypt_generic_init(td, key.data(), 32, iv.data()), 0);
    // Encrypts in place: up to here the buffer holds the padded plain text. CBC takes whole blocks
    // only, so the padding has to come first.
    ASSERT_EQ(mcrypt_generic(td, cipher.data(), static_cast<int>(cipher.size())), 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);

    Bytes expected;
    expected.reserve(salt.size() + iv.size() + cipher.size());
    expected.insert(expected.end(), salt.begin(), salt.end());
    expected.insert(expected.end(), iv.begin(), iv.end());
    expected.insert(expected.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(Decoded(stored), expected);
    EXPECT_EQ(CryptoUtil::Decrypt(stored, pass).value_or("?"), plain);
}

TEST(CryptoUtil, LengthGrowsByWholeBlocksAndEveryEncryptionDiffers) {
    // Lengths on both sides of a block edge: 31 still fits one block with its padding, while 32
    // needs a second block.
    for (size_t n : {0, 1, 31, 32, 33, 64, 1000}) {
        std::string text(n, 'x');
        std::string stored = CryptoUtil::Encrypt(text, "p").value();
        // 64 bytes of salt and IV, then the padded blocks. For 0 and 31 that is 96, for 32 and 33
        // it is 128, and for 1000 it is 64 + 32 * 32 = 1088.
        EXPECT_EQ(Decoded(stored).size(), 64 + 32 * (n / 32 + 1)) << n;
        EXPECT_EQ(CryptoUtil::Decrypt(stored, "p").value_or("?"), text) << n;
    }
    std::string a = CryptoUtil::Encrypt("same text", "p").value();
    std::string b = CryptoUtil::Encrypt("same text", "p").value();
    EXPECT_NE(a, b) << "fresh salt and IV every time";
    EXPECT_EQ(CryptoUtil::Decrypt(b, "p").value_or("?"), "same text");
}

TEST(CryptoUtil, DecryptRefusesWrongPassphraseCutTextAndNonBase64) {
    const std::string pass = game::DataFileManager::PassPhrase(game::DataFileId::SaveGameState);
    // A given salt and IV make the stored text the same on every run, so the wrong-passphrase case
    // below cannot come out differently by chance.
    std::string stored = CryptoUtil::EncryptWith("{\"a\":{}} a save of a few blocks, long enough",
                                                 pass, Pattern(3), Pattern(9))
                             .value();
    Bytes bytes = Decoded(stored);
    auto encode = [](const Bytes& b) { return platform::crypto::Base64Encode(b.data(), b.size()); };
    // The 44 characters pad to 64 cipher bytes. Taking 5 away leaves 59, which is no whole number
    // of blocks.
    Bytes cut(bytes.begin(), bytes.end() - 5);

    struct Case {
        const char* what;
        std::string text;
        std::string pass;
    };
    // The cases of 64 and 60 bytes stand on either side of the header's end. Even an empty text
    // encrypts to one block, so a header with nothing after it cannot be a stored text.
    const Case cases[] = {
        {"the passphrase of another file id", stored,
         std::string(mv_build::kSaveSecret) + "OtherFile"},
        {"the last block cut short", encode(cut), pass},
        {"not Base64", "not base64 at all!", pass},
        {"Base64 with a line break", stored.substr(0, 40) + "\n" + stored.substr(40), pass},
        {"salt and IV only", encode(Bytes(bytes.begin(), bytes.begin() + 64)), pass},
        {"shorter than salt and IV", encode(Bytes(bytes.begin(), bytes.begin() + 60)), pass},
        {"empty", "", pass},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by an earlier refusal cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(CryptoUtil::Decrypt(c.text, c.pass, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The untouched text still decrypts, so the refusals above come from the changes made to it.
    EXPECT_TRUE(CryptoUtil::Decrypt(stored, pass));
}

TEST(CryptoUtil, Sha256IsLowerCaseHex) {
    EXPECT_EQ(CryptoUtil::Sha256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CryptoUtil::Sha256(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(DataFileManager, NamesPathsAndPassphrase) {
    EXPECT_EQ(game::DataFileManager::FileName(game::DataFileId::SaveGameState),
              "SaveGameState1000.txt");
    std::string pass = game::DataFileManager::PassPhrase(game::DataFileId::SaveGameState);
    // 32 characters, then the 13 of the id's name. The file name's "1000" and ".txt" are not part
    // of the passphrase.
    EXPECT_EQ(pass.size(), 32u + 13u);
    EXPECT_EQ(pass.substr(32), "SaveGameState");
    game::DataFileManager files;
    files.DataPath = "/some/folder";
    EXPECT_EQ(files.FilePath(game::DataFileId::SaveGameState),
              "/some/folder/SaveGameState1000.txt");
}

TEST(DataFileManager, SavingReplacesTheFileAndEncryptedTextsComeBack) {
    testsupport::TempDir dir;
    engine::CaptureLogSink log;
    game::DataFileManager files;
    files.DataPath = dir.Path();
    files.Verbose = true;
    const auto id = game::DataFileId::SaveGameState;
    std::string path = dir.File("SaveGameState1000.txt");

    std::string error;
    EXPECT_FALSE(files.DataFileExists(id));
    EXPECT_FALSE(files.LoadFile(id, &error));
    EXPECT_TRUE(error.empty()) << "a missing file is no error";
    EXPECT_EQ(log.Count("File " + path + " doesn't exist."), 1);

    ASSERT_TRUE(files.SaveFile(id, "a first, longer text", &error)) << error;
    ASSERT_TRUE(files.SaveFile(id, "second", &error)) << error;
    // The second text is shorter on purpose. Writing over the old bytes without replacing the file
    // would give "secondt, longer text".
    EXPECT_EQ(files.LoadFile(id).value_or("?"), "second");

    ASSERT_TRUE(files.SaveFileEncrypted(id, "{\"secret\":true}", &error)) << error;
    EXPECT_EQ(platform::ReadFile(path).value_or("").find("secret"), std::string::npos);
    EXPECT_EQ(files.LoadFileEncrypted(id, &error).value_or("?"), "{\"secret\":true}");

    EXPECT_TRUE(files.DeleteFile(id));
    EXPECT_EQ(log.Count("Deleting File at: " + path), 1);
    EXPECT_FALSE(files.DataFileExists(id));
    // The encrypted load reports a missing file as an error, whereas LoadFile above left the error
    // empty.
    EXPECT_FALSE(files.LoadFileEncrypted(id, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
