/*
 * Pins down how enum values are parsed and listed, and how EnumCounter keeps a separate sum per
 * value.
 */
#include "game/util/enum_util.h"

#include <gtest/gtest.h>

#include "game/core/game_layer.h"
#include "game/core/resource_type.h"
#include "game/util/enum_counter.h"

namespace {

using game::EnumUtil;
using game::ResourceType;

TEST(EnumUtil, ParsesExactNamesAndNumbers) {
    EXPECT_EQ(EnumUtil::ParseEnum<ResourceType>("MergeCoin"), ResourceType::MergeCoin);
    EXPECT_EQ(EnumUtil::ParseEnum<ResourceType>("19"), ResourceType::UpgradeCoin);
    // Differs from the accepted name in case alone; a failed parse gives nullopt, not a default
    // value.
    EXPECT_EQ(EnumUtil::ParseEnum<ResourceType>("mergecoin"), std::nullopt);
    EXPECT_EQ(EnumUtil::ParseEnum<ResourceType>("Mana"), std::nullopt);
    // Vector equality also fixes the order and number of the layers.
    EXPECT_EQ(
        EnumUtil::GetValues<game::GameLayer>(),
        (std::vector<game::GameLayer>{
            game::GameLayer::UI, game::GameLayer::Objects, game::GameLayer::ObjectsAutoMerging,
            game::GameLayer::ObjectsForming, game::GameLayer::GizmoProjectiles}));
}

TEST(EnumCounter, CountsPerValue) {
    game::EnumCounter<ResourceType> counter;
    // A value that was never added reads as 0.
    EXPECT_EQ(counter.Get(ResourceType::Gem), 0);
    counter.Add(ResourceType::Gem, 2);
    counter.Add(ResourceType::Gem, 3);
    counter.Add(ResourceType::Energy, -1);
    EXPECT_EQ(counter.Get(ResourceType::Gem), 5);
    // Sums may go below zero.
    EXPECT_EQ(counter.Get(ResourceType::Energy), -1);
}

}  // namespace
