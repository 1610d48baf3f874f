// Store purchases killed at random moments: every start after a kill finds
// each purchase either paid and granted, or neither.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_copies.h"
#include "platform/settings_store.h"
#include "tests/support/killable_child.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PurchaseCrash, KilledAroundPurchasesTheNextStartHasEachPaidAndGrantedOrNeither) {
    testsupport::TempDir dir;
    std::mt19937 rng(20261224);
    // The child buys 50 Merge Coins for 10 Gems, from 100000 Gems.
    constexpr int kWorth = 100000 * 5;
    int lastGems = 100000;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::KillableChild child({MV_SAVE_CRASH_CHILD, dir.Path(), "purchases"});
        ASSERT_TRUE(child.Started());
        std::string lines;
        ASSERT_TRUE(child.ReadLine(lines, 20000)) << "the child never bought";
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        child.Kill();

        game::DataFileManager files;
        files.DataPath = dir.Path();
        auto settings = platform::OpenSqliteSettingsStore(dir.File("settings.sqlite"), nullptr);
        ASSERT_TRUE(settings);
        game::SaveCopies copies(files, *settings);
        game::SaveCopies::LoadResult loaded = copies.Load();
        ASSERT_TRUE(loaded.text);
        game::GameStateData state;
        ASSERT_TRUE(game::FromJson(*loaded.text, state, nullptr));
        const game::PlayerPropertiesData& p = state.PlayerData;
        // Paid and granted together: the Gems and the coins always add up.
        EXPECT_EQ(p.Gems * 5 + p.MergeCoins, kWorth) << p.Gems << " " << p.MergeCoins;
        EXPECT_LE(p.Gems, lastGems) << "a purchase the last start had is never lost";
        lastGems = p.Gems;
        if (HasFailure()) break;
    }
    EXPECT_LT(lastGems, 100000) << "the child bought something";
}

}  // namespace
