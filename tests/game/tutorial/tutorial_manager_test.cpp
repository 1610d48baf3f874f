// The introduction's shared machinery on the real scene: entering, leaving
// and resuming a step, the typewriter and its tap, the texts built from the
// locale lines, the skip from the options and a new game without tutorials.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/locale/locale_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_typewriter.h"
#include "game/ui/options_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/files.h"
#include "tests/apps/script_run.h"
#include "tests/support/headless_game.h"

namespace {

using S = game::TutorialState;

// The shipped configuration with the trigger of one locale row replaced.
std::string WithTrigger(const std::string& id, const std::string& from, const std::string& to) {
    std::string text =
        platform::ReadFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv").value_or("");
    const std::string row = "\t" + id + "\t";
    size_t at = text.find(row);
    if (at == std::string::npos) return text;
    size_t trigger = text.find("\t" + from + "\t", at);
    if (trigger != std::string::npos) text.replace(trigger + 1, from.size(), to);
    return text;
}

class TutorialManagerTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg{{.tutorial = true}};
    game::Game& g = hg.Game();
    game::TutorialManager& tutorial = *g.TutorialManager;

    void TypeOut() {
        for (int i = 0; i < 60 * 30 && tutorial.IsTyping(); ++i) hg.Frames(1);
    }
    int Steps(const std::string& state) {
        return hg.Analytics().Count("tutorial_step", "step_complete", state);
    }
    int Run(const std::string& text) {
        std::string errors;
        int status = scripttest::RunScript(hg, text, &errors, false);
        EXPECT_EQ(status, 0) << errors;
        return status;
    }
};

TEST_F(TutorialManagerTest, ANewGameStartsTheIntroductionAndEachStepIsSavedAtOnce) {
    EXPECT_EQ(tutorial.State(), S::WaitForFade);
    EXPECT_EQ(Steps("TutorialStart"), 1);
    EXPECT_TRUE(g.PlayerData->AgreedToPolicies);
    EXPECT_TRUE(g.UIManager->IntroTutorialIsActive());
    hg.Seconds(2.2);
    EXPECT_EQ(tutorial.State(), S::IntroText1) << "the fade lasts 2 s";
    EXPECT_EQ(g.PlayerData->TutorialState, S::IntroText1);
    // No save from the autosave yet; the step is there all the same.
    game::Game& back = hg.Restart();
    EXPECT_EQ(back.TutorialManager->State(), S::IntroText1);
}

// A resume enters the step again: its set-up (arrow, texts) restarts, and
// no step is reported for it.
TEST_F(TutorialManagerTest, AResumeEntersTheStepAgainWithoutReportingIt) {
    tutorial.SetState(S::MakeMoreText);
    TypeOut();
    hg.Frames(2);
    ASSERT_TRUE(tutorial.TutorialArrow->IsShowing());
    EXPECT_EQ(tutorial.ActionText->text, "Make 10 more");
    tutorial.HideTutorialArrow();
    tutorial.Initialize();
    EXPECT_EQ(tutorial.State(), S::MakeMoreText);
    EXPECT_TRUE(tutorial.TutorialArrow->IsShowing()) << "the set-up ran again";
    EXPECT_EQ(tutorial.ActionText->text, "") << "the action line waits for the dialog again";
    EXPECT_EQ(Steps("MakeMoreText"), 0);
    tutorial.SetState(S::WaitForDrag);
    EXPECT_EQ(Steps("MakeMoreText"), 1) << "leaving it reports it, once";
}

// A tap while a line is typed makes the typing four times faster; it is not
// the tap a Tap step waits for, which counts only once the line is out.
TEST(TutorialTapTest, ATapDuringTypingSpeedsItUpAndOnlyALaterTapMovesOn) {
    testsupport::HeadlessGame hg{
        {.configText = WithTrigger("tutorial-IntroText1", "NextButton", "Tap"), .tutorial = true}};
    game::TutorialManager& tutorial = *hg.Game().TutorialManager;
    hg.Seconds(2.2);
    ASSERT_EQ(tutorial.State(), S::IntroText1);
    ASSERT_TRUE(tutorial.IsTyping());
    std::string errors;
    ASSERT_EQ(scripttest::RunScript(hg, "tap NarratorText\nframes 1\n", &errors, false), 0)
        << errors;
    EXPECT_EQ(tutorial.DialogTypewriter().TimeScale(), 4);
    EXPECT_EQ(tutorial.State(), S::IntroText1) << "the tap only hurried the line";
    for (int i = 0; i < 600 && tutorial.IsTyping(); ++i) hg.Frames(1);
    hg.Frames(30);
    EXPECT_EQ(tutorial.State(), S::IntroText1) << "a Tap step waits for a tap";
    EXPECT_FALSE(tutorial.TutorialActionIcon->gameObject().activeSelf())
        << "no next button for a Tap step";
    ASSERT_EQ(scripttest::RunScript(hg, "tap NarratorText\nframes 2\n", &errors, false), 0)
        << errors;
    EXPECT_EQ(tutorial.State(), S::IntroText2);
}

TEST_F(TutorialManagerTest, TheMergeCountFallsByTwoAMergeCoinAndItsLineCountsRight) {
    const int32_t start = g.Config->StartingMergeCoins;
    struct Case {
        int32_t gained;
        int32_t remaining;
    };
    const Case cases[] = {{0, 30}, {1, 28}, {14, 2}, {15, 0}, {16, -2}, {-3, 36}};
    tutorial.SetState(S::WaitForMergesAndManipulate);
    for (const Case& c : cases) {
        g.SetMergeCoins(start + c.gained);
        EXPECT_EQ(tutorial.GetMergeCountRemaining(), c.remaining) << c.gained;
    }
    // The line itself, at the step's entry: "s" for every count but 1.
    g.SetMergeCoins(start + 14);
    tutorial.SetState(S::WaitForMerges);
    hg.Frames(1);
    EXPECT_EQ(tutorial.State(), S::WaitForMergesAndManipulate) << "2 is at most 10";
    TypeOut();
    hg.Frames(1);
    EXPECT_EQ(tutorial.ActionText->text, "2 more Protons to merge");
    g.SetMergeCoins(start + 10);  // spent: the count rises again
    hg.Frames(1);
    EXPECT_EQ(tutorial.ActionText->text, "10 more Protons to merge");
}

TEST_F(TutorialManagerTest, TheEnergyNameIsSingularForOneAndColouredByWhoSpeaks) {
    tutorial.SetState(S::EnergyIntroText);  // the tardigrade speaks
    EXPECT_EQ(tutorial.EnergyReplacementText(1), "<color=#FFAC00>Energy</color>");
    EXPECT_EQ(tutorial.EnergyReplacementText(2), "<color=#FFAC00>Energy</color>");
    tutorial.SetState(S::IntroText1);  // the player's own voice: the resource's colour
    EXPECT_EQ(tutorial.EnergyReplacementText(1), "<color=#FFEB04>Energy</color>");
    // The line of the step as it is typed: the colour tags do not count as letters.
    tutorial.SetState(S::EnergyIntroText);
    EXPECT_NE(tutorial.tardigradeText.find("<color=#FFAC00>Energy</color>"), std::string::npos);
    EXPECT_EQ(tutorial.DialogTypewriter().Length(),
              static_cast<int>(tutorial.tardigradeText.size()) - 23);
}

TEST_F(TutorialManagerTest, SkippingFromTheOptionsEndsTheIntroductionIntoNormalPlay) {
    tutorial.SetState(S::WaitForDrag);
    g.OptionsManager->SkipTutorial();
    EXPECT_EQ(tutorial.State(), S::Disabled);
    EXPECT_TRUE(g.PlayerData->IntroTutorialCompleted);
    EXPECT_FALSE(g.UIManager->IntroTutorialIsActive());
    EXPECT_FALSE(tutorial.TutorialArrow->IsShowing());
    EXPECT_FALSE(tutorial.TardigradeRoot->gameObject().activeSelf());
    EXPECT_TRUE(g.UIManager->OptionsButton->activeSelf());
    EXPECT_EQ(Steps("TutorialEnd"), 1);
    // The game plays on: the first card sells, the income comes.
    game::ObjectStoreListItem& first = *g.ObjectStoreManager->StoreListItems.front();
    g.SetEnergy(100);
    Run("tap StoreItem0/PurchaseButton\nframes 5\n");
    EXPECT_EQ(first.StoreItemData->PurchaseCount, 1);
    hg.Seconds(5);
    EXPECT_EQ(tutorial.State(), S::Disabled);
    game::Game& back = hg.Restart();
    EXPECT_EQ(back.TutorialManager->State(), S::Disabled);

    // During a side tutorial too: it ends where the introduction ends.
    back.TutorialManager->SetState(S::ExplainZapStart);
    back.PlayerData->IntroTutorialCompleted = false;
    back.OptionsManager->SkipTutorial();
    EXPECT_EQ(back.TutorialManager->State(), S::Disabled);
    EXPECT_TRUE(back.PlayerData->IntroTutorialCompleted);
}

TEST(TutorialSkipIntroTest, TheSkipIntroGroupJumpsFromTheFirstLineToTheStore) {
    testsupport::HeadlessGame hg{{.tutorial = true}};
    game::Game& g = hg.Game();
    g.TestGroupManager->SetGroupAssignment("skip_intro", true);
    for (game::TestGroupConfig& row : g.Config->TestGroupConfigList) row.EndTimestamp = 4e9;
    ASSERT_TRUE(g.TestGroupManager->IsInGroup("skip_intro"));
    hg.Seconds(2.2);
    EXPECT_EQ(g.TutorialManager->State(), S::ShowPurchaseButtons);
    EXPECT_EQ(hg.Analytics().Count("tutorial_step", "step_complete", "TutorialStart"), 1);
    EXPECT_EQ(hg.Analytics().Count("tutorial_step"), 1) << "nothing for steps 3 to 19";
}

TEST(TutorialOffTest, ANewGameWithoutTheTutorialStartsWithEveryLessonDone) {
    testsupport::HeadlessGame hg;  // tests and scripts start this way (--no-tutorial)
    game::Game& g = hg.Game();
    const game::PlayerPropertiesData& p = *g.PlayerData;
    EXPECT_EQ(p.TutorialState, S::Disabled);
    EXPECT_TRUE(p.IntroTutorialCompleted && p.ZapTutorialCompleted &&
                p.RandomOfferTutorialCompleted && p.PrestigeReadyTutorialCompleted &&
                p.FirstPrestigeTutorialCompleted);
    EXPECT_EQ(g.UIManager->SelectedTabName(), game::BottomTabs::TabName::Objects)
        << "where the introduction would have left it";
    EXPECT_FALSE(g.TutorialManager->gameObject().activeSelf());
    EXPECT_EQ(hg.Analytics().Count("tutorial_step"), 0);
}

TEST(TutorialTypewriterTest, LettersComeOnRealTimeMarkupIsFreeAndTheScaleSpeedsThemUp) {
    engine::ui::Text text;
    game::TutorialTypewriter typing;
    int done = 0;
    typing.Start(&text, "a<color=#fff>bc</color>d", 0.1f, "");
    typing.OnComplete([&] { ++done; });
    EXPECT_EQ(typing.Length(), 4);
    EXPECT_EQ(text.maxVisibleCharacters, 0);
    typing.Step(0.15f);
    EXPECT_EQ(text.maxVisibleCharacters, 2) << "rounded up";
    typing.SetTimeScale(4);
    typing.Step(0.07f);  // 0.28 s of letters: past the 0.4 s of the line
    EXPECT_EQ(text.maxVisibleCharacters, 4);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(typing.IsRunning());
    typing.Step(1);
    EXPECT_EQ(done, 1) << "called once";

    typing.Start(&text, "at once", 0, "");
    EXPECT_FALSE(typing.IsRunning());
    EXPECT_EQ(text.maxVisibleCharacters, -1);
}

}  // namespace
