/*
 * Plays the side lessons on zapping, offers and Regenesis through their states, from the event
 * that starts a lesson to the flag that marks it done. Events are raised and incomes set by hand,
 * so a lesson can begin without the play that would lead to it. Some states change at once when an
 * event is raised; others change in a later frame, once the tutorial sees that a card, button or
 * dialog has changed, so Frames or Seconds must run before those are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_event.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/economy/prestige_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/store/random_offer_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::ObjectStoreListItem;
using S = game::TutorialState;
using ItemState = game::ObjectStoreListItemState;

// Lets states be compared by their order in the enum, and gives gtest a plain number to print.
int Number(S state) {
    return static_cast<int>(state);
}

// A game past its introduction, every side tutorial still to come unless a
// test says otherwise.
class SideTutorialsTest : public ::testing::Test {
protected:
    // The references are taken from hg, which is declared before them and therefore exists by
    // then. The flags are cleared before the first frames run, so the tutorial sees all four
    // lessons as still to come.
    SideTutorialsTest()
        : g(hg.Game()),
          tutorial(*g.TutorialManager),
          player(*g.PlayerData),
          events(*g.EventManager) {
        player.ZapTutorialCompleted = false;
        player.RandomOfferTutorialCompleted = false;
        player.PrestigeReadyTutorialCompleted = false;
        player.FirstPrestigeTutorialCompleted = false;
        hg.Frames(2);
    }

    S State() const { return tutorial.State(); }
    void Next() {
        tutorial.OnClickNextButton();
        hg.Frames(1);
    }
    // Counts the times a state was completed. The event is sent when a state is left, so a state
    // that is still running adds nothing.
    int Steps(S state) {
        return hg.Analytics().Count(game::AnalyticsEventName(game::AnalyticsEvent::TutorialStep),
                                    "step_complete", game::EnumName(state));
    }
    ObjectStoreListItem& FirstCard() { return *g.ObjectStoreManager->StoreListItems.front(); }
    bool ArrowShowing() const { return tutorial.TutorialArrow->IsShowing(); }
    // A run that may take its Regenesis: earnings of 3 against a goal of 2.
    void MakePrestigePossible() {
        game::PrestigeConfig tier;
        tier.TierMaxProfitMultiplier = 2;
        tier.ExponentialWeight = 1;
        tier.ExponentialDivisor = 1;
        tier.ExponentialPower = 1;
        g.Config->PrestigeConfigList = {tier};
        player.PrestigeMultiplier = 1;
        player.TotalIncomeSinceLastPrestige = 3;
        // ASSERT_TRUE returns from this helper only; a test that calls it goes on even after a
        // failure here.
        ASSERT_TRUE(g.PrestigeManager->CanPrestige());
    }
    void MergeAtIncome(double rate) {
        // The rate is written before the event is raised because the tutorial reads it while
        // handling the merge.
        g.IncomeTracker->CurrentIncomeRateDisplayed = rate;
        events.onObjectsMerged.Raise();
    }

    testsupport::HeadlessGame hg;
    game::Game& g;
    game::TutorialManager& tutorial;
    game::PlayerPropertiesData& player;
    game::EventManager& events;
};

// ---------------------------------------------------------------- starts

TEST_F(SideTutorialsTest, TheZapAndOfferTutorialsStartOnlyOnceAndNeverOverAnother) {
    struct Case {
        const char* what;
        S running;
        bool done;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"nothing running, not done", S::Disabled, false, true},
        {"done before", S::Disabled, true, false},
        {"another tutorial running", S::PrestigeReady1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tutorial.SetState(c.running);
        player.ZapTutorialCompleted = c.done;
        events.onObjectReadyToZap.Raise();
        EXPECT_EQ(State(), c.starts ? S::ExplainZapStart : c.running);

        // The zap half may have started its lesson, so the running state is set again before the
        // offer half.
        tutorial.SetState(c.running);
        player.RandomOfferTutorialCompleted = c.done;
        MergeAtIncome(g.Config->RandomOfferTutorialIncomeRate + 1);
        EXPECT_EQ(State(), c.starts ? S::RandomOfferStart : c.running);
    }
    // The offer's lesson wants an income above its threshold, not at it.
    tutorial.SetState(S::Disabled);
    MergeAtIncome(g.Config->RandomOfferTutorialIncomeRate);
    EXPECT_EQ(State(), S::Disabled);
}

TEST_F(SideTutorialsTest, TheFirstPrestigeLessonFollowsOnlyTheFirstRegenesisFromAnyState) {
    player.FirstPrestigeTutorialCompleted = true;  // its flag is not looked at
    tutorial.SetState(S::ExplainZap1);
    // A second Regenesis leaves the zap lesson running, while a count of 1 replaces it even though
    // the lesson's own flag is set.
    player.PrestigeCount = 2;
    events.onPlayerPrestiged.Raise();
    EXPECT_EQ(State(), S::ExplainZap1);
    player.PrestigeCount = 1;
    events.onPlayerPrestiged.Raise();
    EXPECT_EQ(State(), S::FirstPrestigeStart);
}

TEST_F(SideTutorialsTest, EachQualifyingUnlockTakesOverFiveSecondsLaterWhateverRuns) {
    // The unlocks at 0, 0 and 2 s are due at 5, 5 and 7 s. At 5.2 s the first two have switched
    // the state; Next then moves on to PrestigeReady1, and two seconds later the third sets it
    // back to the start.
    MakePrestigePossible();
    events.onObjectUnlocked.Raise();
    events.onObjectUnlocked.Raise();  // in the same frame
    hg.Seconds(2);
    events.onObjectUnlocked.Raise();  // 2 s later
    tutorial.SetState(S::RandomOffer2);
    hg.Seconds(3.2);
    ASSERT_EQ(State(), S::PrestigeReadyStart) << "taken over from the running offer lesson";
    EXPECT_EQ(Steps(S::PrestigeReadyStart), 0) << "entered twice in a row, never left";
    Next();
    ASSERT_EQ(State(), S::PrestigeReady1);
    EXPECT_EQ(Steps(S::PrestigeReadyStart), 1);
    hg.Seconds(2);
    EXPECT_EQ(State(), S::PrestigeReadyStart) << "the third unlock's own switch";

    // Without a Regenesis in reach, or with the lesson done, nothing is scheduled.
    tutorial.SetState(S::Disabled);
    // Each of these two unlocks fails on one condition alone: the first on the flag while the
    // income is still 3, the second on the income after the flag is cleared. The conditions are
    // looked at when the unlock happens, since clearing the flag afterwards does not bring the
    // first one back.
    player.PrestigeReadyTutorialCompleted = true;
    events.onObjectUnlocked.Raise();
    player.PrestigeReadyTutorialCompleted = false;
    player.TotalIncomeSinceLastPrestige = 0;
    events.onObjectUnlocked.Raise();
    // Longer than the five-second delay, so a switch that had been scheduled would show.
    hg.Seconds(6);
    EXPECT_EQ(State(), S::Disabled);
}

// ---------------------------------------------------------------- runs

TEST_F(SideTutorialsTest, TheZapLessonFollowsTheFirstCardUntilItIsPromotedAndGone) {
    ObjectStoreListItem& card = FirstCard();
    // The card is put into its states by hand, so the test need not wait for a charge or a zap to
    // run its course.
    card.SetState(ItemState::ReadyToZap);
    events.onObjectReadyToZap.Raise();
    ASSERT_EQ(State(), S::ExplainZapStart);
    EXPECT_EQ(tutorial.targetStoreItem, &card);
    EXPECT_TRUE(ArrowShowing());
    EXPECT_NE(tutorial.TardigradeSpeechText, nullptr);
    hg.Frames(1);
    // The line must name the kind on the card, so its name has to be filled in by the first frame.
    EXPECT_NE(tutorial.tardigradeText.find(card.ObjectConfig.Name()), std::string::npos)
        << tutorial.tardigradeText;

    card.SetState(ItemState::Zapping);
    hg.Frames(1);
    EXPECT_EQ(State(), S::ExplainZap1);
    // Charged before WaitForZapping is entered: it moves on in its first frame.
    card.SetState(ItemState::ReadyToPromote);
    hg.Frames(1);
    EXPECT_EQ(State(), S::WaitForZapping);
    hg.Frames(1);
    EXPECT_EQ(State(), S::ExplainZap3);
    EXPECT_TRUE(ArrowShowing());

    // The player promotes it: the card's show ends by taking it out of the
    // list, and it is destroyed at the end of that frame.
    card.OnClick();
    hg.Frames(1);
    ASSERT_EQ(State(), S::WaitForPromotion);
    // The card is destroyed during these seconds, so `card` must not be used from here on; the
    // lesson now points at the last item in the list instead.
    hg.Seconds(3);
    ASSERT_EQ(State(), S::ExplainZap4);
    EXPECT_EQ(tutorial.targetStoreItem, g.ObjectStoreManager->StoreListItems.back());

    Next();
    EXPECT_EQ(State(), S::Disabled);
    EXPECT_TRUE(player.ZapTutorialCompleted);
    EXPECT_EQ(Steps(S::ExplainZapStart), 1);
    // The end state is passed through within the same Next, so it never shows in State and only
    // its completed step proves it was reached.
    EXPECT_EQ(Steps(S::ExplainZapEnd), 1);
    events.onObjectReadyToZap.Raise();
    EXPECT_EQ(State(), S::Disabled) << "once only";
}

TEST_F(SideTutorialsTest, AnOfferButtonLeftToGoEndsTheLessonUnflaggedAndTheNextMergeStartsIt) {
    game::RandomOfferManager& offers = *g.RandomOfferManager;
    MergeAtIncome(1e9);
    ASSERT_EQ(State(), S::RandomOfferStart);
    EXPECT_TRUE(offers.IsShowingOfferButton());
    EXPECT_TRUE(ArrowShowing());
    EXPECT_EQ(tutorial.TutorialArrow->FollowTarget, g.UIManager->OfferButton);

    // The button goes without its offer being opened. That ends the lesson but leaves its flag
    // unset, and the unset flag is what lets the next merge start it again.
    offers.HideOfferButton();  // dismissed or expired, never opened
    hg.Frames(2);
    EXPECT_EQ(State(), S::Disabled);
    EXPECT_FALSE(player.RandomOfferTutorialCompleted);

    MergeAtIncome(1e9);
    ASSERT_EQ(State(), S::RandomOfferStart) << "started again by the next merge";
    offers.OnOfferButtonClicked();
    hg.Frames(2);
    ASSERT_EQ(State(), S::RandomOffer1);
    game::OfferDialog& dialog = *g.UIManager->OfferDialog;
    ASSERT_TRUE(dialog.gameObject().activeInHierarchy());
    // With the dialog open, the arrow has moved from the offer button to the gem price inside it.
    EXPECT_EQ(tutorial.TutorialArrow->FollowTarget, &dialog.GemButtonText->transform());
    dialog.Hide();
    hg.Frames(2);
    EXPECT_EQ(State(), S::RandomOffer2);
    Next();
    Next();
    EXPECT_EQ(State(), S::Disabled);
    EXPECT_TRUE(player.RandomOfferTutorialCompleted);
}

TEST_F(SideTutorialsTest, FromThePrestigeButtonThroughARegenesisToTheFirstRunAfterIt) {
    MakePrestigePossible();
    events.onObjectUnlocked.Raise();
    // Just past the five seconds between the unlock and the lesson.
    hg.Seconds(5.1);
    ASSERT_EQ(State(), S::PrestigeReadyStart);
    Next();
    Next();
    ASSERT_EQ(State(), S::PrestigeReady2);
    EXPECT_EQ(tutorial.TutorialArrow->FollowTarget, g.UIManager->PrestigeIcon);

    game::PrestigeDialog& dialog = *g.UIManager->PrestigeDialog;
    dialog.Show();
    hg.Frames(2);
    ASSERT_EQ(State(), S::PrestigeReady3);
    EXPECT_EQ(tutorial.TutorialArrow->FollowTarget, &dialog.PrestigeButton->transform());
    // Runs the button's own listeners, so the Regenesis starts the way a press would start it.
    dialog.PrestigeButton->onClick.Invoke();
    hg.Frames(2);
    EXPECT_TRUE(player.PrestigeReadyTutorialCompleted);
    // Adds up the count, the fade, the pause and the sequence that follow the press, with a second
    // to spare. In that second the new lesson may already have left its first state, so the check
    // below accepts a later one as well.
    hg.Seconds(game::PrestigeDialog::kCountUpTime + game::PrestigeDialog::kContentFadeTime +
               game::PrestigeDialog::kPauseTime + game::PrestigeManager::kSequenceTime + 1);
    ASSERT_EQ(player.PrestigeCount, 1);
    ASSERT_GE(Number(State()), Number(S::FirstPrestigeStart));

    // Two seconds of rest, two lines, then the player makes an object and earns.
    hg.Seconds(2.5);
    Next();
    Next();
    ASSERT_EQ(State(), S::FirstPrestigeMakeObject);
    EXPECT_TRUE(ArrowShowing());
    // With energy at zero the lesson stops at waiting for income after the object is made. Setting
    // it to 5 below lets it go on, so both states can be seen.
    g.SetEnergy(0);
    g.MergeableObjectManager->CreateMergeableObject(FirstCard().ObjectConfig.Id);
    hg.Frames(2);
    ASSERT_EQ(State(), S::FirstPrestigeWaitForIncome);
    g.SetEnergy(5);
    hg.Frames(2);
    ASSERT_EQ(State(), S::FirstPrestigeObserveIncome);
    // The placeholders must have been replaced by real values before the line is shown.
    EXPECT_EQ(tutorial.tardigradeText.find("{amount}"), std::string::npos)
        << tutorial.tardigradeText;
    EXPECT_EQ(tutorial.tardigradeText.find("{energy}"), std::string::npos);
    Next();
    Next();
    EXPECT_EQ(State(), S::Disabled);
    EXPECT_TRUE(player.FirstPrestigeTutorialCompleted);
    EXPECT_EQ(Steps(S::FirstPrestigeIntroEnd), 1);
}

}  // namespace
