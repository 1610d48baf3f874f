// The child of the crash test: plays headless on a data folder and saves in a
// loop until it is killed. Each round adds a Gem, suspends the game (which
// saves both copies) and, once the save is done, writes the Gem count as a
// line to standard output; then it resumes and goes round again.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "apps/host/game_host.h"
#include "game/core/game.h"
#include "platform/headless/headless_backend.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_crash_child DATA_DIR\n");
        return 2;
    }
    host::GameHostOptions options;
    options.dataDir = argv[1];
    options.seed = 1;
    options.infoToStderr = false;
    auto backend = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& events = *backend;
    std::string error;
    auto host = host::GameHost::Create(std::move(backend), options, &error);
    if (!host) {
        std::fprintf(stderr, "save_crash_child: %s\n", error.c_str());
        return 1;
    }
    game::Game& game = host->Start();
    for (;;) {
        game.SetGems(game.Gems() + 1);
        events.Push({platform::PlatformEvent::Type::Pause});
        host->Engine().RunFrame();
        std::string line = std::to_string(game.Gems()) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
        events.Push({platform::PlatformEvent::Type::Unpause});
        host->Engine().RunFrame();
    }
}
