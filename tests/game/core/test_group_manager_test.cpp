/*
 * Checks how players are drawn into test groups and how long a draw holds. The fixture runs one
 * real game but points it at its own configuration, record list and property map; Assign plays a
 * new player by emptying the records, setting the id and running CheckGroupAssignment. Tests that
 * follow a player further change config directly and leave the records in place, so the saved
 * record meets the new rows. The last test takes the question through a real save and restart.
 */
#include "game/core/test_group_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_program.h"

namespace {

using game::TestGroupConfig;
using game::TestGroupData;
using game::TestGroupManager;
using testsupport::HeadlessGame;

constexpr double kNow = HeadlessGame::kStartClock;

// A group whose window is open at kNow: it started a day ago and by default ends a day from now.
TestGroupConfig Row(const std::string& id, float odds, int32_t version = 1,
                    double end = kNow + 86400, bool newPlayerOnly = false) {
    TestGroupConfig row;
    row.GroupId = id;
    row.Odds = odds;
    row.Version = version;
    row.StartTimestamp = kNow - 86400;
    row.EndTimestamp = end;
    row.NewPlayerOnly = newPlayerOnly;
    return row;
}

// The real game, with the test groups of a configuration of the test's own
// and records of the test's own, so that one game can stand for many players.
class TestGroups : public ::testing::Test {
protected:
    // Member initialisers run before this body, so original and saved already hold the game's own
    // pointers when these are replaced.
    TestGroups() {
        config = *g.Game().Config;
        g.Game().Config = &config;
        manager().TestGroupStateData = &records;
        manager().SetUserProperty = [this](const std::string& name, const std::string& value) {
            properties[name] = value;
        };
    }
    // Members are destroyed in reverse order, config and records before g. Giving the game its own
    // pointers back first keeps it from shutting down with pointers into destroyed members.
    ~TestGroups() override {
        g.Game().Config = original;
        manager().TestGroupStateData = saved;
    }
    TestGroupManager& manager() { return *g.Game().TestGroupManager; }
    // A new player `id` under `rows`: its assignments.
    std::map<std::string, bool> Assign(const std::string& id,
                                       const std::vector<TestGroupConfig>& rows) {
        records.clear();
        g.Game().PlayerData->PlayerId = id;
        config.TestGroupConfigList = rows;
        manager().CheckGroupAssignment();
        std::map<std::string, bool> result;
        for (const TestGroupData& r : records) result[r.GroupId] = r.IsAssigned;
        return result;
    }

    HeadlessGame g;
    game::Config* original = g.Game().Config;
    std::vector<TestGroupData>* saved = g.Game().TestGroupManager->TestGroupStateData;
    game::Config config;
    std::vector<TestGroupData> records;
    std::map<std::string, std::string> properties;
};

TEST_F(TestGroups, EachGroupTakesItsShareOfPlayersWithinTwoPoints) {
    // 20,000 players: one standard deviation of a share is at most 0.35
    // points, so two points is more than five of them.
    const std::vector<TestGroupConfig> rows = {Row("a", 0.1f), Row("b", 0.5f), Row("c", 0.9f),
                                               Row("none", -1), Row("all", 1)};
    std::map<std::string, int> joined;
    const int players = 20000;
    for (int i = 0; i < players; ++i)
        for (const auto& [id, in] : Assign("player-" + std::to_string(i), rows)) joined[id] += in;
    for (const TestGroupConfig& row : rows) {
        const double share = static_cast<double>(joined[row.GroupId]) / players;
        // Odds outside 0 to 1 count as the nearer end: -1 is expected to take nobody.
        EXPECT_NEAR(share, std::clamp(row.Odds, 0.0f, 1.0f), 0.02) << row.GroupId;
    }
}

TEST_F(TestGroups, AnAssignmentStaysWhenOtherGroupsComeAndTheOddsChange) {
    for (int i = 0; i < 300; ++i) {
        const std::string id = "p" + std::to_string(i * 7919);
        // Assign empties the records each time, so agreement between two calls shows that the draw
        // itself repeats for the same player and group.
        const bool alone = Assign(id, {Row("g", 0.5f)})["g"];
        // Groups before and after it in the sheet draw on their own.
        EXPECT_EQ(Assign(id, {Row("first", 0.5f), Row("g", 0.5f), Row("last", 0.3f)})["g"], alone)
            << id;
        // A new configuration with other odds for the same version: the
        // saved record decides.
        config.TestGroupConfigList = {Row("g", alone ? 0.0f : 1.0f)};
        // The odds are set against the first result, 0 for a player who is in and 1 for one who is
        // out, so a new draw would flip it.
        manager().CheckGroupAssignment();
        EXPECT_EQ(manager().IsInGroup("g"), alone) << id;
    }
}

TEST_F(TestGroups, ANewVersionDrawsAgainAndKeepsThoseWhoWereIn) {
    int out = 0, joinedLater = 0;
    for (int i = 0; i < 400; ++i) {
        const bool first = Assign("v" + std::to_string(i), {Row("g", 0.5f, 1)})["g"];
        // The records are kept this time, so the check meets a version 1 record under a version 2
        // row.
        config.TestGroupConfigList = {Row("g", 0.5f, 2)};
        manager().CheckGroupAssignment();
        ASSERT_EQ(records.size(), 1u) << "the new version's record replaces the old one";
        EXPECT_EQ(records[0].Version, 2);
        if (first) {
            EXPECT_TRUE(manager().IsInGroup("g"));
        } else {
            ++out;
            joinedLater += manager().IsInGroup("g") ? 1 : 0;
        }
    }
    // Players left out draw again at 0.5. A count of 0 would mean that version 2 repeats version
    // 1's draw, and a count equal to out that everyone is let in.
    EXPECT_GT(joinedLater, 0);
    EXPECT_LT(joinedLater, out);
}

TEST_F(TestGroups, AGroupPastItsEndNoLongerAppliesButKeepsItsRecord) {
    Assign("p", {Row("g", 1)});
    EXPECT_TRUE(manager().IsInGroup("g"));
    EXPECT_EQ(properties["g"], "1");
    // Ended a second ago. No new check is run: IsGroupLive and IsInGroup consult the current
    // configuration when asked.
    config.TestGroupConfigList = {Row("g", 1, 1, kNow - 1)};
    EXPECT_FALSE(manager().IsGroupLive("g"));
    EXPECT_FALSE(manager().IsInGroup("g"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].IsAssigned);
    // Extended again, it applies again.
    config.TestGroupConfigList = {Row("g", 1, 1, kNow + 60)};
    EXPECT_TRUE(manager().IsInGroup("g"));
    // No row at all: the record alone answers; no record, no group.
    config.TestGroupConfigList.clear();
    EXPECT_TRUE(manager().IsInGroup("g"));
    EXPECT_FALSE(manager().IsInGroup(game::TestGroupNames::SkipIntro));
}

TEST_F(TestGroups, ANewPlayerOnlyGroupRecordsAnOldPlayerAsOut) {
    // Seven hours since the install is too old for a new-player group and the five hours below are
    // not, so the limit lies between them.
    g.Game().PlayerData->InstallTimestamp = kNow - 7 * 3600;
    Assign("old", {Row("n", 1, 1, kNow + 86400, true), Row("any", 1)});
    EXPECT_FALSE(manager().IsInGroup("n"));
    ASSERT_NE(manager().GetTestGroupStateData("n", 1), nullptr);
    EXPECT_EQ(properties["n"], "0");
    EXPECT_TRUE(manager().IsInGroup("any"));
    g.Game().PlayerData->InstallTimestamp = kNow - 5 * 3600;
    EXPECT_TRUE(Assign("new", {Row("n", 1, 1, kNow + 86400, true)})["n"]);
}

// The assignment is part of the save, and the saved record decides at the
// next start, even against odds that would draw otherwise.
TEST(TestGroupSave, TheSavedAssignmentDecidesAtTheNextStart) {
    testsupport::HeadlessGameOptions o;
    std::string text =
        testsupport::ReadWholeFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv");
    const std::string off = "TRUE\tskip_intro\t0.5\tTRUE\t1\t0\t0";
    // Odds of 1 put the player in at the first start. If the row's text is not found, replace
    // throws std::out_of_range, and the test stops instead of running on the unchanged sheet.
    text.replace(text.find(off), off.size(), "TRUE\tskip_intro\t1\tFALSE\t1\t0\t4000000000");
    o.configText = text;
    HeadlessGame g(o);
    TestGroupManager& manager = *g.Game().TestGroupManager;
    EXPECT_TRUE(manager.IsInGroup(game::TestGroupNames::SkipIntro));
    g.Frames(2);
    const std::vector<std::string> records = g.Analytics().Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(nlohmann::json::parse(records.back())["user_properties"]["skip_intro"], "1")
        << "analytics tell the players of a group apart";
    // Changed only in memory, so Restart has to carry it through the save. With odds of 1, a fresh
    // draw would put the player back in.
    manager.GetTestGroupStateData(game::TestGroupNames::SkipIntro, 1)->IsAssigned = false;
    g.Restart();
    EXPECT_FALSE(g.Game().TestGroupManager->IsInGroup(game::TestGroupNames::SkipIntro));
    EXPECT_FALSE(g.Game().TestGroupManager->IsInGroup(game::TestGroupNames::NoHighscores));
}

}  // namespace
