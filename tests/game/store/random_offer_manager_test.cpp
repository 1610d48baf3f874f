/*
 * Runs the random offers in a headless game, from the button that slides in when an offer is due,
 * through the dialog, to the reward and its claim limit. An offer appears only when several
 * conditions hold together: the unlocked kind, the tutorial state, the due time and the remaining
 * claims. The tests therefore open the other conditions and vary one at a time. Time moves in two
 * ways: hg.Seconds runs the game, while SkipTrustedTime only shifts the clock, so a skip is
 * followed by some running time where the button has to react.
 */
#include "game/store/random_offer_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/power_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::ResourceType;

class RandomOfferTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    // A pointer rather than a reference, because a restart yields another game and the tests then
    // point it there. Offers, Dialog and Row go through it on each call and so follow along.
    game::Game* g = &hg.Game();

    game::RandomOfferManager& Offers() const { return *g->RandomOfferManager; }
    game::OfferDialog& Dialog() const { return *g->UIManager->OfferDialog; }
    /// Far enough into the chain, no tutorial, and quick offers.
    void Ready() const {
        g->PlayerData->TutorialState = game::TutorialState::Disabled;
        // Exactly the enabling kind, the lowest that qualifies. These settings belong to the
        // current game, so a test that restarts and needs them calls Ready again.
        g->PlayerData->HighestCurrentObjectIdUnlocked = g->Config->RandomOfferEnableAtObjectId;
        game::Config& c = *g->Config;
        c.RandomOfferMinDelay = 10;
        c.RandomOfferMaxDelay = 20;
        c.RandomOfferDuration = 30;
    }
    void SkipTrustedTime(double seconds) const { g->TimeManager->SkippedTimeSeconds += seconds; }
    const game::OfferConfig& Row(ResourceType type) const {
        // A negative index becomes a huge size_t in the cast, so at() throws for a missing kind
        // instead of reading outside the list.
        return g->Config->OfferConfigList.at(static_cast<size_t>(Offers().GetOfferIndex(type)));
    }
};

TEST_F(RandomOfferTest, TheButtonComesWhenDueStaysItsTimeAndTheNextIsScheduled) {
    ASSERT_FALSE(Offers().IsShowingOfferButton());
    // Not before the enabling kind, nor while a tutorial runs.
    g->PlayerData->TutorialState = game::TutorialState::Disabled;
    g->PlayerData->HighestCurrentObjectIdUnlocked = g->Config->RandomOfferEnableAtObjectId - 1;
    // Zero makes the offer overdue, which leaves the kind, one short of the threshold, as the
    // condition that holds the button back.
    g->PlayerData->RandomOfferShowAt = 0;
    hg.Seconds(2);
    EXPECT_FALSE(Offers().IsShowingOfferButton());
    Ready();
    // Has to come after Ready, which switches the tutorial off.
    g->PlayerData->TutorialState = game::TutorialState::TutorialStart;
    hg.Seconds(2);
    EXPECT_FALSE(Offers().IsShowingOfferButton());

    g->PlayerData->TutorialState = game::TutorialState::Disabled;
    hg.Seconds(2);
    ASSERT_TRUE(Offers().IsShowingOfferButton());
    EXPECT_TRUE(g->UIManager->OfferButton->gameObject().activeSelf());
    // The button is active before it has finished sliding, so its position is compared only after
    // another second.
    hg.Seconds(1);
    EXPECT_FLOAT_EQ(g->UIManager->OfferButton->anchoredPosition().x,
                    game::RandomOfferManager::kShownX);

    // Not tapped: gone after its time, the next one 10 to 20 s later.
    SkipTrustedTime(31);
    // The clock has moved 31 s, one more than the 30 s an offer lasts; the game needs running time
    // to notice and hide the button.
    hg.Seconds(2);
    EXPECT_FALSE(Offers().IsShowingOfferButton());
    // The new delay is at least 10 s, but part of the 2 s just run may already have been used up,
    // so the bound leaves 3 s of slack.
    EXPECT_GE(Offers().TimeUntilShowOffer(), 10 - 3);
    EXPECT_LE(Offers().TimeUntilShowOffer(), 20);
    hg.Seconds(1);
    EXPECT_FLOAT_EQ(g->UIManager->OfferButton->anchoredPosition().x,
                    game::RandomOfferManager::kHiddenX);
}

TEST_F(RandomOfferTest, EachRewardHasItsPriceWordsAndAdvert) {
    struct Case {
        ResourceType type;
        game::AdPlacement placement;
        const char* description;
    };
    const Case cases[] = {
        {ResourceType::Gem, game::AdPlacement::OfferInstantGems, "Watch a video for 5 Gems!"},
        {ResourceType::MergeCoin, game::AdPlacement::OfferInstantMergeCoins, "Get 25 Merge Coins!"},
        {ResourceType::TimeskipSecond, game::AdPlacement::OfferInstantTimeSkip,
         "Skip ahead 60 minutes!"},
        {ResourceType::AutoMerge, game::AdPlacement::OfferAutoMerge,
         "Merge everything for 30 seconds!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EnumName(c.type));
        game::OfferDialog::Offer offer = Offers().GetOffer(Offers().GetOfferIndex(c.type));
        EXPECT_EQ(offer.AdPlacement, c.placement);
        EXPECT_EQ(offer.OfferDescription, c.description);
        // The price is compared with the configuration row, so changing a price there does not
        // break this check, whereas the descriptions above are fixed text with their amounts.
        EXPECT_EQ(offer.GemCost(), Row(c.type).GemCost);
        EXPECT_FALSE(offer.MergeCoinCost) << "no offer has a Merge Coin price";
        // The auto-merge reports when the dialog closes, the others when paid.
        EXPECT_EQ(static_cast<bool>(offer.OnClosedCallback), c.type == ResourceType::AutoMerge);
    }
    // The free Gems are a video only: no gem button.
    Dialog().Show(Offers().GetOffer(Offers().GetOfferIndex(ResourceType::Gem)));
    EXPECT_FALSE(Dialog().AcceptWithGemsButton->gameObject().activeSelf());
    Dialog().Cancel();
}

TEST_F(RandomOfferTest, TappedTheButtonOpensTheOfferAndPayingGrantsAndSaves) {
    Ready();
    g->SetGems(50);
    const int coins = g->MergeCoins();
    // Shows a chosen offer directly, past the schedule and the conditions, so the reward is known
    // in advance.
    Offers().ShowOfferButton(Offers().GetOfferIndex(ResourceType::MergeCoin));
    Offers().OnOfferButtonClicked();
    EXPECT_FALSE(Offers().IsShowingOfferButton());
    EXPECT_FALSE(g->UIManager->OfferButton->gameObject().activeSelf());
    ASSERT_TRUE(Dialog().IsShowing());
    Dialog().OnAcceptWithGems();
    // The Merge Coin offer costs 5 Gems: 50 - 5 = 45.
    EXPECT_EQ(g->Gems(), 45);
    EXPECT_EQ(g->MergeCoins(), coins + 25);
    EXPECT_FALSE(Dialog().IsShowing());
    EXPECT_GE(hg.Audio().Count("on-resource-rewarded"), 1);

    // A time skip paid in Gems: the idle dialog without its own gem offer.
    Offers().ShowOfferDialog(Offers().GetOfferIndex(ResourceType::TimeskipSecond));
    const double skipped = g->TimeManager->SkippedTimeSeconds;
    Dialog().OnAcceptWithGems();
    // The 60 minutes of the offer are 3600 seconds.
    EXPECT_EQ(g->TimeManager->SkippedTimeSeconds, skipped + 3600);
    EXPECT_TRUE(g->UIManager->IdleIncomeDialog->IsShowing());
    EXPECT_FALSE(g->UIManager->IdleIncomeDialog->ClaimForGemsButtonShown);

    // Both in the save the moment they were paid.
    g = &hg.Restart();
    // 50 less 5 for the coins and 10 for the time skip. Nothing in the test saves explicitly, so
    // the purchases must have done it themselves.
    EXPECT_EQ(g->PlayerData->Gems, 35);
    EXPECT_EQ(g->PlayerData->MergeCoins, coins + 25);
}

TEST_F(RandomOfferTest, ACancelledAutoMergeGrantsNothingAndCountsNoClaim) {
    Ready();
    const float before = Offers().OfferRateLimiter()->RequestsAvailable();
    Offers().ShowAutoMergeOffer();
    ASSERT_TRUE(Dialog().IsShowing());
    EXPECT_TRUE(Dialog().AcceptWithAdButton->gameObject().activeSelf());
    Dialog().Cancel();
    // Closing the auto-merge dialog reports even without payment. The log line shows that the
    // report arrived as unsuccessful, so the unchanged claim count below is not merely a callback
    // that never ran.
    EXPECT_TRUE(hg.Log().Contains(
        "RandomOfferManager::OnOfferRewarded not successful, config: Auto Merge"));
    EXPECT_FLOAT_EQ(Offers().OfferRateLimiter()->RequestsAvailable(), before);
}

TEST_F(RandomOfferTest, APaidAutoMergeRunsThePowerForTheOffersSeconds) {
    Ready();
    g->SetGems(50);
    Offers().ShowAutoMergeOffer();
    ASSERT_TRUE(Dialog().IsShowing());
    Dialog().OnAcceptWithGems();
    EXPECT_EQ(g->Gems(), 50 - Row(ResourceType::AutoMerge).GemCost);
    EXPECT_TRUE(g->PowerManager->IsPowerActive(game::PowerType::AutoMerge));
    // One second beyond the reward's length, so the power must have run out; the check before it
    // shows that it had started.
    hg.Seconds(Row(ResourceType::AutoMerge).RewardAmount + 1);
    EXPECT_FALSE(g->PowerManager->IsPowerActive(game::PowerType::AutoMerge)) << "for its seconds";
}

TEST_F(RandomOfferTest, TheClaimLimitHoldsAcrossARestart) {
    Ready();
    const game::OfferConfig gems = Row(ResourceType::Gem);
    const int limit = g->Config->RandomOfferClaimLimit;
    ASSERT_EQ(limit, 3);
    // Reports successful rewards directly, without dialog or advert. Asking before each one proves
    // that the limit takes hold after the third claim and not sooner.
    for (int i = 0; i < limit; ++i) {
        ASSERT_TRUE(Offers().CanShowOffer()) << i;
        Offers().OnOfferRewarded(true, gems);
    }
    EXPECT_FALSE(Offers().CanShowOffer());

    g = &hg.Restart(60);
    Ready();
    // Makes the button due again, so that its absence below comes from the used-up claims and not
    // from the schedule.
    g->PlayerData->RandomOfferShowAt = 0;
    hg.Seconds(2);
    EXPECT_FALSE(Offers().CanShowOffer());
    EXPECT_FALSE(Offers().IsShowingOfferButton());
    // A third of the interval gives back one claim.
    SkipTrustedTime(g->Config->RandomOfferClaimLimitInterval / limit + 1);
    // The extra second takes the refill past one whole claim, so rounding cannot leave it just
    // short.
    EXPECT_TRUE(Offers().CanShowOffer());
    // Due once more, whatever time the blocked attempts may have left behind.
    g->PlayerData->RandomOfferShowAt = 0;
    hg.Seconds(2);
    EXPECT_TRUE(Offers().IsShowingOfferButton());
}

}  // namespace
