/*
 * Checks how a kind's collection record comes into being, grows and unlocks its kind, using the
 * fixture's short config tables. The fixture empties the collection first, so records appear
 * through the calls under test. A level lookup goes from kind to record to the row for that
 * record's level, and cards and coins then move the record up a level. Results are read from the
 * records, the events and the analytics log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/event_manager.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "tests/game/gizmos/gizmo_fixture.h"
#include "tests/game/universe/universe_fixture.h"

namespace gizmotest {
namespace {

using game::GizmoType;

TEST_F(GizmoTest, AKindNeverAskedForGetsItsFirstLevelAndARecordWithNoCards) {
    const size_t before = collection.CollectionData->size();
    // The lookup has a side effect: it adds the missing record at level 1, and that level picks
    // the row. The fixture gives a level 1 bumper a cooldown of 4.
    game::GizmoLevelConfig row = collection.GetGizmoLevelConfig(GizmoType::Bumper);
    EXPECT_EQ(row.Level, 1);
    EXPECT_EQ(row.CooldownTime, 4);
    ASSERT_EQ(collection.CollectionData->size(), before + 1);
    // The reference points into the collection's own container, so it is read before the later
    // calls that can add a record.
    const game::GizmoCollectionStateData& record = collection.CollectionData->back();
    EXPECT_EQ(record.GizmoType, GizmoType::Bumper);
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.CardCount, 0);
    // Asked again, the same record answers.
    collection.GetStateData(GizmoType::Bumper);
    EXPECT_EQ(collection.CollectionData->size(), before + 1);

    // A level without a row: one clear line and stats of 0.
    game::GizmoLevelConfig missing = collection.GetGizmoLevelConfig(GizmoType::Lazer);
    EXPECT_EQ(LogLines("Missing GizmoLevelConfig for GizmoType: Lazer Level: 1"), 1);
    EXPECT_EQ(missing.CooldownTime, 0);
    EXPECT_EQ(missing.EnergyMultiplier, 0);
    EXPECT_EQ(missing.MaxCount, 0);
}

TEST_F(GizmoTest, AnUpgradeSpendsTheLevelsCardsAndCoinsAndIsAnnounced) {
    // Both fixture rows ask for 10 cards and 50 coins. From 12 cards and 60 coins, 2 and 10 are
    // left, and the cooldown moves from row 1's 4 to row 2's 3.
    collection.IncrementGizmoCards(GizmoType::Bumper, 12);
    g.SetMergeCoins(60);
    universetest::EventCounter upgraded(g.EventManager->onGizmoUpgraded);
    collection.UpgradeGizmo(GizmoType::Bumper);
    const game::GizmoCollectionStateData& record = collection.GetStateData(GizmoType::Bumper);
    EXPECT_EQ(record.Level, 2);
    EXPECT_EQ(record.CardCount, 2);
    EXPECT_EQ(g.MergeCoins(), 10);
    EXPECT_EQ(upgraded.count, 1);
    EXPECT_EQ(collection.GetGizmoLevelConfig(GizmoType::Bumper).CooldownTime, 3);

    int logged = 0;
    for (const std::string& text : hg.Analytics().Records()) {
        // Parsing without exceptions turns bad text into a discarded value, which the next line
        // skips along with events of other names.
        nlohmann::json event = nlohmann::json::parse(text, nullptr, false);
        if (event.is_discarded() || event.value("name", "") != "gizmo_upgraded") continue;
        EXPECT_EQ(event["properties"]["gizmo_type"], "Bumper");
        EXPECT_EQ(event["properties"]["new_level"], 2);
        ++logged;
    }
    EXPECT_EQ(logged, 1);
}

TEST_F(GizmoTest, AKindAboveThePlayerLevelUnlocksWithItsFirstCard) {
    ASSERT_EQ(g.PlayerLevel(), 1);
    EXPECT_TRUE(collection.IsUnlocked(GizmoType::Bumper));
    EXPECT_FALSE(collection.IsUnlocked(GizmoType::Lazer));  // unlocks at level 5
    // The list is read again at each call, so one helper serves before and after the card. The
    // comparison also fixes the order, bumper before lazer.
    auto kinds = [this] {
        std::vector<GizmoType> out;
        for (const auto& record : collection.GetUnlockedGizmoStateData())
            out.push_back(record.GizmoType);
        return out;
    };
    EXPECT_EQ(kinds(), std::vector<GizmoType>{GizmoType::Bumper});

    universetest::EventCounter received(g.EventManager->onGizmoCardReceived);
    // The player stays at level 1, below the lazer's 5, so the card alone must open the kind.
    collection.IncrementGizmoCards(GizmoType::Lazer, 1);
    EXPECT_EQ(received.count, 1);
    EXPECT_TRUE(collection.IsUnlocked(GizmoType::Lazer));
    EXPECT_EQ(kinds(), (std::vector<GizmoType>{GizmoType::Bumper, GizmoType::Lazer}));
}

}  // namespace
}  // namespace gizmotest
