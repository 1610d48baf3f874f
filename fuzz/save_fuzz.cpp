// Fuzzes the save loader with arbitrary stored texts: read as the JSON of a
// game state, and as the encrypted file. Nothing may crash, and every text
// that reads as a game state must write back to a text that reads to the
// same state again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/files/crypto_util.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "platform/crypto/crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    game::GameStateData state;
    if (game::FromJson(text, state, nullptr)) {
        std::string json = game::ToJson(state);
        game::GameStateData again;
        if (!game::FromJson(json, again, nullptr) || game::ToJson(again) != json) __builtin_trap();
    }
    game::ListUnknownMembers(game::GameStateData::Describe(), text);

    // The cipher and its padding check on raw bytes (cheap), then the whole
    // stored form, which derives a key when the text gets that far.
    const platform::crypto::Bytes key(32, 0x5a), iv(32, 0xa5);
    platform::crypto::RijndaelCbcDecrypt(key, iv, data, size);
    if (auto bytes = platform::crypto::Base64Decode(text)) {
        if (bytes->size() > 64) {
            std::string error;
            game::CryptoUtil::Decrypt(text, "passphrase", &error);
        }
    }
    return 0;
}
