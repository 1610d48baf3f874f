// libFuzzer target: any byte string read as a configuration text, the way
// the configuration manager reads a download. Nothing may crash, leak or
// touch memory it does not own, whatever the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/config/config_manager.h"
#include "game/core/game.h"

namespace {

struct Reader {
    Reader() {
        manager.game = &root;
        // Verbose, so that every failure line is built as well.
        manager.Verbose = true;
        root.ConfigManager = &manager;
    }
    game::Game root;
    game::ConfigManager manager;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Reader reader;
    reader.manager.ParseConfigTextToPendingConfig(
        std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
