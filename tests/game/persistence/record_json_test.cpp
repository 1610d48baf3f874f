#include <gtest/gtest.h>

#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"

namespace {

TEST(RecordJson, WritesShortKeysInOrderAndShortestNumbers) {
    game::TestGroupData t{"skip_intro", 3, true};
    EXPECT_EQ(game::ToJson(t), R"({"a":"skip_intro","b":3,"c":true})");

    game::GizmoStateData g;
    g.Type = game::GizmoType::Bumper;
    g.RelativePosition = {0.1f, -2.5f};
    g.Float1 = 0.1f;
    g.CreationTime = 1700000000.25;
    EXPECT_EQ(game::ToJson(g),
              R"({"a":4,"b":{"x":0.1,"y":-2.5},"f":0,"g":0,"h":0.1,"i":1700000000.25})");
}

TEST(RecordJson, RoundTripKeepsNestedRecordsListsAndPowerConfigCopies) {
    game::GameStateData s;
    s.PlayerData.Energy = 1.2345678901234567e300;
    s.PlayerData.UnclaimedIdleDuration = 1.1f;
    s.PlayerData.PlayerId = "id \"quoted\"\n";
    s.PlayerData.Stats.ObjectsMerged = 9;
    s.PlayerData.TutorialState = game::TutorialState::WaitForDrag;
    s.MergeableObjects.push_back({3, {-120, 44}});
    game::PowerStateData p;
    p.PowerState = game::PowerState::Cooling;
    p.PowerConfig.Type = game::PowerType::IncomeMultiply;
    p.PowerConfig.Name = "Double";
    p.PowerConfig.Strength = 2.0f;
    s.PowerStateData.push_back(p);
    s.IncomeGraphData.DataValues = {"0", "1.5"};

    std::string text = game::ToJson(s);
    EXPECT_NE(text.find(R"("d":{"Type":3,"Name":"Double")"), std::string::npos) << text;

    game::GameStateData back;
    std::string error;
    ASSERT_TRUE(game::FromJson(text, back, &error)) << error;
    EXPECT_EQ(game::ToJson(back), text);
    EXPECT_EQ(back.PlayerData.Energy, s.PlayerData.Energy);
    EXPECT_EQ(back.PlayerData.UnclaimedIdleDuration, 1.1f);
    EXPECT_EQ(back.PlayerData.PlayerId, s.PlayerData.PlayerId);
    EXPECT_EQ(back.MergeableObjects.at(0).RelativePosition, (game::Int2{-120, 44}));
    EXPECT_EQ(back.PowerStateData.at(0).PowerConfig.Name, "Double");
}

TEST(RecordJson, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    game::GameStateData back;
    std::string error;
    ASSERT_TRUE(game::FromJson(R"({"a":{"d":5,"zz":[1,2]},"future":{"x":1}})", back, &error)) << error;
    EXPECT_EQ(back.PlayerData.Energy, 5);
    EXPECT_TRUE(back.TestGroupData.empty());
    EXPECT_EQ(back.IncomeGraphData.YMax, 0);
}

TEST(RecordJson, RefusesTextThatIsNoGameState) {
    game::GameStateData back;
    std::string error;
    EXPECT_FALSE(game::FromJson("not json", back, &error));
    EXPECT_FALSE(game::FromJson("[1,2]", back, &error));
    EXPECT_FALSE(game::FromJson(R"({"a":{"d":"lots"}})", back, &error));
    EXPECT_NE(error.find("a.d"), std::string::npos) << error;
    EXPECT_FALSE(game::FromJson(R"({"a":{"h":1.5}})", back, &error)) << "Merge Coins are whole";
}

}  // namespace
