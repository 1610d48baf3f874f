/*
 * Plays scripts on a headless game to check how the runner finds and presses interface elements,
 * moves the finger, reports a failed line and answers questions about the store and the powers.
 * Most tests use the fixture's Run, which lets the game quit when the script ends, so a later call
 * in the same test meets a game that has already quit. The test of power commands builds a new
 * game for each case.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "apps/script/script.h"
#include "apps/script/script_clock.h"
#include "apps/script/script_runner.h"
#include "engine/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "tests/apps/script_run.h"
#include "tests/support/headless_game.h"

namespace {

// Notes where the finger went down and came up, in canvas units.
struct FingerProbe : engine::Component {
    // The start values lie far from every point the test uses, so a press or release that was
    // never seen fails the comparisons.
    engine::Vec2 down{-9999, -9999};
    engine::Vec2 up{-9999, -9999};
    int moves = 0;
    void Update() override {
        if (engine::Input::PointerDown())
            down = engine::Screen::ScreenToCanvas(engine::Input::PointerPosition());
        // Counts updates with the finger down, whether or not it moved since the last one.
        if (engine::Input::PointerHeld()) ++moves;
        if (engine::Input::PointerUp())
            up = engine::Screen::ScreenToCanvas(engine::Input::PointerPosition());
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    int Run(const std::string& text, std::string* errors = nullptr) {
        return scripttest::RunScript(hg, text, errors);
    }

    testsupport::HeadlessGame hg;
};

TEST_F(ScriptRunnerTest, TapFindsAButtonByPathAndClicksIt) {
    engine::Scene& scene = hg.Host().Engine().scene();
    engine::ui::UIBuilder ui(scene);
    auto& canvas = ui.CreateCanvas("TestCanvas");
    auto& card = ui.CreateRect("Card7", canvas.transform(), {200, 0}, {300, 300});
    auto& button = ui.CreateButton("BuyButton", card, "Buy", nullptr, engine::Color::White(),
                                   {0, -100}, {200, 80});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The path and the bare name both lead to the same button, and the path need not begin at the
    // canvas.
    EXPECT_EQ(Run("tap Card7/BuyButton\ntap BuyButton\n"), 0);
    EXPECT_EQ(clicks, 2);

    std::string errors;
    // A BuyButton does exist, but under another parent, so the whole path has to match and not
    // just its last part.
    EXPECT_EQ(Run("tap Card8/BuyButton\n", &errors), 1);
    EXPECT_NE(errors.find("line 1: tap Card8/BuyButton"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no active element named Card8/BuyButton"), std::string::npos) << errors;
}

TEST_F(ScriptRunnerTest, DragMovesTheFingerBetweenCanvasPointsOverRealTime) {
    FingerProbe& probe =
        hg.Host().Engine().scene().CreateObject("probe").AddComponent<FingerProbe>();
    hg.Frames(1);
    // The points are canvas units; the tolerance of 1 below leaves room for converting them to the
    // screen and back.
    EXPECT_EQ(Run("drag -100 200 TO 300 -400 OVER 0.5\n"), 0);
    EXPECT_NEAR(probe.down.x, -100, 1);
    EXPECT_NEAR(probe.down.y, 200, 1);
    EXPECT_NEAR(probe.up.x, 300, 1);
    EXPECT_NEAR(probe.up.y, -400, 1);
    // Half a second is 30 frames at 60 frames a second.
    EXPECT_GE(probe.moves, 30) << "half a second of frames with the finger down";
}

TEST_F(ScriptRunnerTest, FailedExpectNamesTheLineTheWantAndTheActualValue) {
    std::string errors;
    // The first line has to pass, so that the 2 in the message shows that lines are counted and
    // the failing one is named.
    EXPECT_EQ(
        Run("expect PlayerData.SessionCount == 1\nexpect PlayerData.SessionCount > 4\nframes 1\n",
            &errors),
        1);
    EXPECT_NE(errors.find("line 2: expect PlayerData.SessionCount > 4"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("expected PlayerData.SessionCount > 4, actual 1"), std::string::npos)
        << errors;
    EXPECT_TRUE(hg.Host().Engine().HasQuit()) << "a failing script still quits the game normally";
}

TEST_F(ScriptRunnerTest, AFirstCommandPressesOnTheLaidOutScreen) {
    // Nothing has run yet: the store's buttons have no place until a frame ends.
    ASSERT_EQ(hg.Host().Engine().FramesRun(), 0);
    std::string errors;
    // The tap must hit on the very first command; one object on the board afterwards shows that
    // the press reached the button and bought exactly one.
    EXPECT_EQ(Run("tap StoreItem0/PurchaseButton\nframes 2\nexpect objects.count == 1\n", &errors),
              0)
        << errors;
}

TEST_F(ScriptRunnerTest, AFirstHoldBuysToo) {
    std::string errors;
    EXPECT_EQ(
        Run("hold StoreItem0/PurchaseButton 1\nframes 2\nexpect objects.count >= 1\n", &errors), 0)
        << errors;
}

TEST_F(ScriptRunnerTest, StoreEntriesAnswerForLockedCardsAndNoneForUnknownIds) {
    std::string errors;
    // An id the store does not have answers none and the script goes on, whereas asking for a
    // missing power slot ends it, as the power cases below show.
    EXPECT_EQ(Run("expect store(0).State == Normal\n"
                  "expect store(1).State == Locked\n"
                  "expect store(1).PurchaseCount == 0\n"
                  "expect store(99999).State == none\n",
                  &errors),
              0)
        << errors;
}

TEST_F(ScriptRunnerTest, PowerCommandsFireAReadySlotAndRefuseTheWrongState) {
    struct Case {
        const char* script;
        const char* says;  ///< the failure, or "" for a script that plays
    };
    // The first row fires one power and finds two still ready. The second fires the same slot
    // twice, and only the second try fails.
    const Case cases[] = {
        {"power fire 1\nexpect power(1).State == Executing\nexpect powers.ready == 2\n"
         "expect power(1).Remaining > 40\n",
         ""},
        {"power fire 0\npower fire 0\n", "power slot 0 is Executing, not Ready"},
        {"power skip 2 gems\n", "power slot 2 is Ready, not Cooling"},
        {"expect power(3).State == Ready\n", "there is no power slot 3"},
        {"expect powers.active(Flying) == 0\n", "no power type is named 'Flying'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A script's end quits its game and a fired power stays fired, so no case may inherit the
        // game of another.
        testsupport::HeadlessGame fresh;
        std::string why;
        auto script = script::Parse(c.script, &why);
        // Every case has to parse, even the one with the unknown power type: that name is refused
        // while the script runs, unlike an unknown gizmo kind, which the parser already rejects.
        ASSERT_TRUE(script) << why;
        std::FILE* err = std::tmpfile();
        std::FILE* out = std::tmpfile();
        script::ScriptClock clock(fresh.Backend(), fresh.DataDir());
        const int status = script::ScriptRunner(fresh.Host(), clock, out, err).Run(*script);
        std::fclose(out);
        std::rewind(err);
        char buffer[4096];
        // The text is copied out before the stream is closed, since closing deletes the temporary
        // file; it is cut at 4096 bytes.
        const std::string errors(buffer, std::fread(buffer, 1, sizeof buffer, err));
        std::fclose(err);
        // The first character is looked at because comparing the pointer with "" would compare
        // addresses, not text.
        if (*c.says == '\0') {
            EXPECT_EQ(status, 0) << errors;
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        }
    }
}

}  // namespace
