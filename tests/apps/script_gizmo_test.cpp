/*
 * Plays gizmo scripts on a headless game and checks both what they do to the game and how they
 * fail. Run parses the text, lets a ScriptRunner play it on the fixture's game and hands back the
 * exit status and the error text. Most of the checking is done by expect lines inside the scripts,
 * with a few direct looks at the game's own objects afterwards. The last test needs no game, since
 * it stops at the parser.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "apps/script/script.h"
#include "apps/script/script_clock.h"
#include "apps/script/script_runner.h"
#include "platform/files.h"
#include "tests/game/gizmos/gizmo_fixture.h"

namespace {

using game::GizmoType;

// Scripts against the game with the tests' own bumper kind (bumpers cost
// 10, 20, 40, two at most, cooling 4 s; lazers unlock at level 5).
class ScriptGizmoTest : public gizmotest::GizmoTest {
protected:
    void SetUp() override {
        GizmoTest::SetUp();
        // The first script counts from these 100 coins: a bumper for 10 leaves 90, and the second
        // for 20 leaves 70.
        g.SetMergeCoins(100);
    }

    // Returns 0 for a script that played through and 1 for one that failed while running. A text
    // that does not parse gives -1 and also fails the test, so refusals by the parser have to be
    // tested without this helper.
    int Run(const std::string& text, std::string* errors = nullptr) {
        std::string why;
        auto script = script::Parse(text, &why);
        EXPECT_TRUE(script) << why;
        if (!script) return -1;
        // The runner writes to C streams, so temporary files catch its output; they vanish when
        // closed.
        std::FILE* err = std::tmpfile();
        std::FILE* out = std::tmpfile();
        script::ScriptClock clock(hg.Backend(), hg.DataDir());
        int status = script::ScriptRunner(hg.Host(), clock, out, err).Run(*script);
        if (errors) {
            // The stream stands at its end after the runner's writes, and moving back is also
            // required before switching from writing to reading. At most 4096 bytes are kept.
            std::rewind(err);
            char buffer[4096];
            size_t n = std::fread(buffer, 1, sizeof buffer, err);
            errors->assign(buffer, n);
        }
        std::fclose(err);
        std::fclose(out);
        return status;
    }
};

TEST_F(ScriptGizmoTest, AScriptBuysPlacesTurnsAndWatchesGizmos) {
    // A move to x = 5000 is expected to end here, 30 units inside the right border.
    const std::string edge = std::to_string(gizmos.GizmoBoundsRect.xMax() - 30);
    std::string errors;
    // The whole story is one script because a script's end quits the game. The wait of 4.2 seconds
    // is just longer than the bumper's 4 seconds of cooling, and a turn of -1 is expected back as
    // -1, not as 3.
    EXPECT_EQ(Run("expect gizmos.count == 0\n"
                  "expect collection(Bumper).IsUnlocked == true\n"
                  "expect collection(Lazer).IsUnlocked == false\n"
                  "expect collection(Lazer).Level == 1\n"
                  "gizmo buy Bumper at 100 200 turn 1\n"
                  "expect gizmos.count == 1\n"
                  "expect gizmos.count(Bumper) == 1\n"
                  "expect gizmos.count(Lazer) == 0\n"
                  "expect gizmo(0).Type == Bumper\n"
                  "expect gizmo(0).Orientation == 1\n"
                  "expect gizmo(0).X == 100\n"
                  "expect gizmo(0).Y == 200\n"
                  "expect gizmo(0).Level == 1\n"
                  "expect gizmo(0).State == Cooling\n"
                  "expect PlayerData.MergeCoins == 90\n"
                  "expect PlayerData.Stats.GizmosPurchased == 1\n"
                  "gizmo buy Bumper\n"  // the second costs the next price
                  "expect PlayerData.MergeCoins == 70\n"
                  "gizmo move 1 5000 0 turn -1\n"  // a finger would stop at the frame
                  "expect gizmo(1).X == " +
                      edge +
                      "\n"
                      "expect gizmo(1).Orientation == -1\n"
                      "expect gizmo(2).State == none\n"
                      "seconds 4.2\n"
                      "expect gizmo(0).State == Active\n",
                  &errors),
              0)
        << errors;
    // One event for each purchase; the move in between adds none.
    EXPECT_EQ(hg.Analytics().Count("gizmo_purchased", "gizmo_type", "Bumper"), 2);
    for (const auto& record : *collection.CollectionData)  // looking made no record
        EXPECT_NE(record.GizmoType, GizmoType::Lazer);
}

TEST_F(ScriptGizmoTest, TheDocumentedGizmoBlockPlaysAsWritten) {
    const std::string doc =
        platform::ReadFile(std::string(MV_TEST_SOURCE_DIR) + "/docs/scripting.md").value_or("");
    const size_t section = doc.find("\n## Gizmos");
    ASSERT_NE(section, std::string::npos);
    // The search starts at the section's heading, so it finds the first script block after it and
    // not an earlier one.
    const size_t begin = doc.find("```script\n", section);
    ASSERT_NE(begin, std::string::npos);
    const size_t end = doc.find("\n```", begin + 10);
    // The opening mark with its newline is 10 characters long. The extra 1 takes in the newline
    // before the closing mark, so the last command ends like the others.
    const std::string block = doc.substr(begin + 10, end - begin - 10 + 1);
    std::string errors;
    EXPECT_EQ(Run(block, &errors), 0) << block << errors;
}

TEST_F(ScriptGizmoTest, APurchaseTheShopWouldRefuseFailsTheScriptWithTheReason) {
    // One command each: a script's end quits the game, and a quit game runs
    // only a script's first command.
    struct Case {
        int32_t coins;
        int placed;  // bumpers placed before the script
        const char* script;
        const char* says;
    };
    // The second and third rows run the same script to check two parts of one message, the line it
    // names and the reason it gives.
    const Case cases[] = {
        {100, 0, "gizmo buy Lazer\n", "cannot buy a Lazer: Lazer is locked until player level 5"},
        {100, 2, "gizmo buy Bumper\n", "line 1: gizmo buy Bumper"},
        {100, 2, "gizmo buy Bumper\n", "Bumper is at its limit of 2"},
        {5, 0, "gizmo buy Bumper\n", "Bumper costs 10 Merge Coins, 5 held"},
        {100, 0, "gizmo buy Slide\n", "no gizmo of kind Slide is for sale"},
        {100, 0, "gizmo move 3 0 0\n", "there is no gizmo 3 (0 placed)"},
    };
    for (const Case& c : cases) {
        // All cases share the fixture's game, so each starts by clearing what the one before it
        // placed.
        gizmos.RemoveAllGizmos();
        for (int i = 0; i < c.placed; ++i) gizmos.CreateGizmoAndInitialize(GizmoType::Bumper);
        // Set after the bumpers are placed, so that the purse holds exactly the case's amount
        // whatever the placing did to it.
        g.SetMergeCoins(c.coins);
        std::string errors;
        EXPECT_EQ(Run(c.script, &errors), 1) << c.script;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        // A refused command must not take coins, not even part of the price.
        EXPECT_EQ(g.MergeCoins(), c.coins);
    }
}

TEST(ScriptGizmoLanguage, RefusesGizmoCommandsThatSayNothingSensible) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The kind must be given by name: a number is refused, and so is Null. The other rows have
    // missing, extra or unreadable words, or a turn outside what is accepted.
    const Case cases[] = {
        {"gizmo buy Rocket\n", "no gizmo kind is named 'Rocket'"},
        {"gizmo buy 4\n", "no gizmo kind is named '4'"},
        {"gizmo buy Null\n", "no gizmo kind is named 'Null'"},
        {"gizmo buy Bumper at 1\n", "gizmo takes buy KIND"},
        {"gizmo buy Bumper turn 5\n", "turn takes a whole number of quarter turns"},
        {"gizmo buy Bumper turn 1.5\n", "turn takes a whole number"},
        {"gizmo move x 1 2\n", "gizmo takes buy KIND"},
        {"gizmo move 0 1\n", "gizmo takes buy KIND"},
        {"gizmo sell 0\n", "gizmo takes buy KIND"},
        {"gizmo buy Bumper at 1 2 extra\n", "gizmo takes buy KIND"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(script::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Negative and fractional positions and a negative turn are all valid, and the caller may pass
    // no string for the error.
    auto ok = script::Parse("gizmo buy SpeedPad at -10.5 20 turn -3\ngizmo move 2 0 0\n", nullptr);
    ASSERT_TRUE(ok);
    const script::Command& buy = ok->commands[0];
    EXPECT_EQ(buy.value, "SpeedPad");
    EXPECT_TRUE(buy.hasPoint && buy.hasTurn);
    // Exact comparison works because -10.5 has an exact float value.
    EXPECT_EQ(buy.fromX, -10.5f);
    EXPECT_EQ(buy.turn, -3);
    EXPECT_EQ(ok->commands[1].index, 2);
    // Leaving the turn out is recorded, so that a move without one can be told from a turn of 0.
    EXPECT_FALSE(ok->commands[1].hasTurn);
}

}  // namespace
