#pragma once
// The headless game with the store's pieces at hand, and the save as it is
// stored right now (what a start after a kill would load).

#include <gtest/gtest.h>

#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/store/base_list_controller.h"
#include "game/store/store_list_item_base.h"
#include "game/ui/store_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace storetest {

inline game::GameStateData StoredState(testsupport::HeadlessGame& hg) {
    game::GameStateData saved;
    EXPECT_TRUE(game::FromJson(
        hg.Host().Settings().GetString(game::PersistenceManager::SaveMirrorKey), saved, nullptr));
    return saved;
}

inline game::StoreListItemBase& ItemOf(const game::BaseListController* list, size_t index) {
    EXPECT_NE(list, nullptr);
    EXPECT_LT(index, list->ListItems.size());
    return *list->ListItems.at(index);
}

}  // namespace storetest
