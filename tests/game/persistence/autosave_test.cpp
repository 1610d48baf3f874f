#include <gtest/gtest.h>

#include "engine/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/autosave.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;

class AutoSaveTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::AutoSave* found =
        hg.Host().Engine().scene().Find("Game/Persistence")->GetComponent<game::AutoSave>();
    game::AutoSave& autosave = *found;

    void SetUp() override { ASSERT_NE(found, nullptr) << "the scene has no autosave"; }

    /// The gems of the stored save, or -1 when nothing is stored.
    int StoredGems() {
        auto text = g.PersistenceManager->LoadGameStateData();
        if (!text) return -1;
        game::GameStateData state;
        std::string error;
        EXPECT_TRUE(game::FromJson(*text, state, &error)) << error;
        return state.PlayerData.Gems;
    }
};

TEST_F(AutoSaveTest, APlayedGameIsSavedEveryIntervalWithoutAnySuspend) {
    g.SetGems(777);
    hg.Seconds(game::AutoSave::kIntervalSeconds - 1);
    EXPECT_EQ(autosave.SaveCount(), 0);
    EXPECT_NE(StoredGems(), 777);
    hg.Seconds(1.5);
    EXPECT_EQ(autosave.SaveCount(), 1);
    EXPECT_EQ(StoredGems(), 777);
    EXPECT_EQ(g.PersistenceManager->SuspendCount(), 0);
    g.SetGems(778);
    hg.Seconds(game::AutoSave::kIntervalSeconds);
    EXPECT_EQ(autosave.SaveCount(), 2);
    EXPECT_EQ(StoredGems(), 778);

    // Suspended, the game saved on its way out and saves nothing more; back,
    // the interval counts from the resume.
    hg.Send(Type::Pause);
    hg.Seconds(2 * game::AutoSave::kIntervalSeconds);
    hg.Send(Type::Unpause);
    hg.Seconds(game::AutoSave::kIntervalSeconds - 1);
    EXPECT_EQ(autosave.SaveCount(), 2);
    hg.Seconds(1.5);
    EXPECT_EQ(autosave.SaveCount(), 3);
}

TEST_F(AutoSaveTest, PurchasesSaveSoonButAHeldBuyButtonWritesOnlyEveryFewSeconds) {
    // Ten seconds of a purchase every frame.
    for (int frame = 0; frame < 600; ++frame) {
        g.SetGems(frame);
        g.EventManager->onObjectPurchased.Raise();
        hg.Frames(1);
    }
    EXPECT_EQ(autosave.SaveCount(), static_cast<int>(10 / game::AutoSave::kPurchaseGapSeconds));
    EXPECT_GE(StoredGems(), 600 - static_cast<int>(60 * game::AutoSave::kPurchaseGapSeconds));

    // The last purchases are not lost: they are saved once the gap is over.
    // After a quiet spell longer than the gap, a purchase is saved in its frame.
    hg.Seconds(2 * game::AutoSave::kPurchaseGapSeconds + 0.5);
    EXPECT_EQ(StoredGems(), 599);
    int saves = autosave.SaveCount();
    g.SetGems(4321);
    g.EventManager->onObjectPurchased.Raise();
    hg.Frames(1);
    EXPECT_EQ(autosave.SaveCount(), saves + 1);
    EXPECT_EQ(StoredGems(), 4321);
    EXPECT_FALSE(autosave.IsDirty());
}

}  // namespace
