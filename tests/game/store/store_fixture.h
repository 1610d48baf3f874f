#pragma once
// The headless game with a small chain of kinds whose prices are easy to
// follow (the first copy costs 10, each next one half again as much) and a
// store rebuilt for them.

#include <gtest/gtest.h>

#include <vector>

#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/game/universe/universe_fixture.h"
#include "tests/support/headless_game.h"

namespace storetest {

/// Kind `id` of the test chain: copies cost 10 × 1.5^k, MaxCount 10 + id,
/// a one-hour charge, a zap of 10, unlocks at 100 × id.
inline game::ObjectConfig StoreKind(int32_t id) {
    game::ObjectConfig c = universetest::Kind(id, 100 + 20.0 * id, 3);
    c.InitialCost = 10;
    c.CostIncrease = 1.5;
    c.MaxCount = 10 + id;
    c.MaxTime = 3600;
    c.MaxBonusCount = 10;
    c.UnlockCost = 100.0 * id;
    c.FirstUnlockGemBonus = 5;
    c.UnlockGemBonus = 1;
    c.ScaleRatio = 1.6f;
    return c;
}

inline std::vector<game::ObjectConfig> StoreChain(int count) {
    std::vector<game::ObjectConfig> kinds;
    for (int i = 0; i < count; ++i) kinds.push_back(StoreKind(i));
    return kinds;
}

class StoreTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::ObjectStoreManager& store = *g.ObjectStoreManager;
    game::MergeableObjectManager& objects = *g.MergeableObjectManager;
    game::PlayerPropertiesData& player = *g.PlayerData;

    void SetUp() override { UseKinds(StoreChain(8)); }

    /// The chain `kinds` with kinds up to `highest` unlocked (ever and in
    /// this run), the run starting at `start`, and a fresh store for them.
    void UseKinds(std::vector<game::ObjectConfig> kinds, int32_t highest = 0, int32_t start = 0) {
        g.Config->ObjectConfigList = std::move(kinds);
        player.HighestCurrentObjectIdUnlocked = highest;
        player.HighestEverObjectIdUnlocked = highest;
        player.StartingObjectIdAfterPrestige = start;
        objects.RemoveAllMergeableObjects();
        g.UniverseManager->Initialize();
        store.ClearPurchaseListItems();
        store.GetStoreDataList()->clear();
        store.RebuildStoreItems();
    }

    game::ObjectStoreListItem& Item(int32_t id) {
        game::ObjectStoreListItem* item = store.GetListItemByObjectId(id);
        EXPECT_NE(item, nullptr) << "no card for " << id;
        return *item;
    }
    game::StoreItemStateData& Record(int32_t id) { return *store.GetStoreData(id); }

    /// Moves trusted time on (as a time skip does).
    void SkipTrustedTime(double seconds) { g.TimeManager->SkippedTimeSeconds += seconds; }

    /// The game state of the settings copy of the save.
    game::GameStateData SavedState() const {
        game::GameStateData saved;
        EXPECT_TRUE(
            game::FromJson(hg.Host().Settings().GetString(game::PersistenceManager::SaveMirrorKey),
                           saved, nullptr));
        return saved;
    }

    int CountOf(int32_t id) const {
        return static_cast<int>(objects.GetMergeableObjectsInUniverse(id).size());
    }
    int Cues(const std::string& cue) const { return hg.Audio().Count(cue); }
};

}  // namespace storetest
