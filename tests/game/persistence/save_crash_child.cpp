// The child of the crash test: plays headless on a data folder and saves in a
// loop until it is killed. Each round adds a Gem, suspends the game (which
// saves both copies) and, once the save is done, writes the Gem count as a
// line to standard output; then it resumes and goes round again.
//
// With "purchases" after the folder it buys instead: a new game gets its
// Gems once (saved), then every round buys the store's first Merge Coin
// offer (which saves at once) and writes the Gem count, until the Gems run
// out.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "apps/host/game_host.h"
#include "game/core/game.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/merge_coin_offer_list.h"
#include "game/store/store_list_item_base.h"
#include "game/ui/store_dialog.h"
#include "game/ui/ui_manager.h"

namespace {

// The Gems a new game of the purchase mode starts with.
constexpr int kPurchaseGems = 100000;

}  // namespace
#include "platform/headless/headless_backend.h"

int main(int argc, char** argv) {
    const bool purchases = argc == 3 && std::string(argv[2]) == "purchases";
    if (argc != 2 && !purchases) {
        std::fprintf(stderr, "usage: save_crash_child DATA_DIR [purchases]\n");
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
    if (purchases) {
        if (game.Gems() == 0 && game.MergeCoins() == 0) {
            game.SetGems(kPurchaseGems);
            game.PersistenceManager->SaveGame();
        }
        game::StoreListItemBase* offer =
            game.UIManager->StoreDialog->MergeCoinOfferList->ListItems.front();
        for (;;) {
            offer->OnClick();
            host->Engine().RunFrame();
            std::string line = std::to_string(game.Gems()) + "\n";
            if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
        }
    }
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
