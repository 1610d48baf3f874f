/*
 * Opens the offer dialog in a headless game and pays, cancels or lets the offer lapse by calling
 * the dialog's own handlers. The fixture builds each offer with two callbacks that store their
 * argument in an optional, so a test can tell a false answer from no answer. Those optionals keep
 * their last value until a test resets them.
 */
#include "game/ui/offer_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

class OfferDialogTest : public ::testing::Test {
protected:
    // Must stay the first member: g and dialog are references taken from it during construction.
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::OfferDialog& dialog = *g.UIManager->OfferDialog;
    std::optional<bool> rewarded;
    std::optional<bool> closed;

    // A negative price leaves that cost function unset, while 0 sets one that returns 0; the
    // dialog has to hide the button in both cases. The callbacks capture the fixture, so the offer
    // is only usable while the test runs.
    game::OfferDialog::Offer Priced(int gems, int coins) {
        game::OfferDialog::Offer offer;
        offer.OfferDescription = "Get 25 Merge Coins!";
        offer.AdPlacement = game::AdPlacement::OfferInstantMergeCoins;
        if (gems >= 0) offer.GemCost = [gems] { return gems; };
        if (coins >= 0) offer.MergeCoinCost = [coins] { return coins; };
        offer.OnRewardedCallback = [this](bool s) { rewarded = s; };
        offer.OnClosedCallback = [this](bool s) { closed = s; };
        return offer;
    }
    static bool Shown(const engine::ui::Button* b) { return b->gameObject().activeSelf(); }
};

TEST_F(OfferDialogTest, EachWayToPayShowsWithItsPriceAndAnswersWhenAffordable) {
    struct Case {
        int gems, coins;
        bool gemShown, coinShown;
    };
    // A price of 0 or none: that way is not offered.
    const Case cases[] = {
        {5, 0, true, false}, {0, 500, false, true}, {-1, -1, false, false}, {10, 500, true, true}};
    // 9 gems cover the price of 5 but not the price of 10, and 600 coins cover 500.
    g.SetGems(9);
    g.SetMergeCoins(600);
    for (const Case& c : cases) {
        dialog.Show(Priced(c.gems, c.coins));
        SCOPED_TRACE(std::to_string(c.gems) + " " + std::to_string(c.coins));
        EXPECT_TRUE(hg.Game().UIManager->OfferDialog->gameObject().activeInHierarchy());
        EXPECT_EQ(dialog.OfferDescription->text, "Get 25 Merge Coins!");
        EXPECT_EQ(Shown(dialog.AcceptWithGemsButton), c.gemShown);
        EXPECT_EQ(Shown(dialog.AcceptWithMergeCoinsButton), c.coinShown);
        EXPECT_TRUE(Shown(dialog.AcceptWithAdButton)) << "no rule: the video is offered";
        if (c.gemShown) {
            EXPECT_EQ(dialog.GemButtonText->text, std::to_string(c.gems));
            // At 10 gems the button is shown but disabled: being too dear does not hide a way to
            // pay.
            EXPECT_EQ(dialog.AcceptWithGemsButton->IsInteractable(), c.gems <= 9);
        }
        if (c.coinShown) {
            EXPECT_TRUE(dialog.AcceptWithMergeCoinsButton->IsInteractable());
        }
        dialog.Cancel();
    }
    // Too dear: nothing happens.
    dialog.Show(Priced(10, 0));
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse.
    // The loop above only cancelled, so rewarded is still empty.
    dialog.OnAcceptWithGems();
    EXPECT_EQ(g.Gems(), 9);
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_FALSE(rewarded.has_value());
}

TEST_F(OfferDialogTest, PayingRewardsThenClosesAndCancellingOnlyCloses) {
    g.SetGems(20);
    g.SetMergeCoins(600);
    dialog.Show(Priced(5, 500));
    dialog.OnAcceptWithGems();
    EXPECT_EQ(g.Gems(), 15);
    EXPECT_EQ(rewarded, true);
    EXPECT_EQ(closed, true);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(hg.Analytics().Count("gem_spent", "purchase_type", "skip_ad_OfferInstantMergeCoins"),
              1);

    rewarded.reset();
    dialog.Show(Priced(5, 500));
    dialog.OnAcceptWithMergeCoins();
    EXPECT_EQ(g.MergeCoins(), 100);
    EXPECT_EQ(rewarded, true);

    rewarded.reset();
    dialog.Show(Priced(5, 500));
    g.UIManager->OnBackPressed();  // the back key is a cancel
    // closed still held true from the purchases, so false can only come from this cancel.
    EXPECT_EQ(closed, false);
    EXPECT_FALSE(rewarded.has_value());
    EXPECT_EQ(g.Gems(), 15);
}

TEST_F(OfferDialogTest, AnOfferThatLapsesWhileShownClosesUnpaid) {
    bool valid = true;
    game::OfferDialog::Offer offer = Priced(5, 0);
    // Captured by reference, so changing the local flag makes the offer already on screen lapse.
    offer.IsStillValid = [&valid] { return valid; };
    g.SetGems(20);
    dialog.Show(offer);
    hg.Frames(game::OfferDialog::kUpdateFrames);
    EXPECT_TRUE(dialog.IsShowing());
    valid = false;
    hg.Frames(game::OfferDialog::kUpdateFrames);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(closed, false);
    EXPECT_FALSE(rewarded.has_value());
    // A payment in the same frame as the lapse is refused too.
    closed.reset();
    valid = true;
    dialog.Show(offer);
    valid = false;
    // No frame has run since the flag changed, so the periodic check cannot have closed the
    // dialog; the payment has to ask for itself.
    dialog.OnAcceptWithGems();
    EXPECT_EQ(g.Gems(), 20);
    EXPECT_EQ(closed, false);
}

TEST_F(OfferDialogTest, TheVideoPaysThroughTheAdvertsCallbacks) {
    hg.Seconds(2);  // the house advert is ready after a second
    game::OfferDialog::Offer offer = Priced(0, 0);
    dialog.Show(offer);
    ASSERT_TRUE(dialog.AcceptWithAdButton->IsInteractable());
    dialog.OnAcceptWithAd();
    // Accepting only starts the advert; the reward waits until it has played.
    EXPECT_FALSE(rewarded.has_value());
    hg.Seconds(7);  // the advert plays out and pays
    EXPECT_EQ(rewarded, true);

    offer.AllowAdView = [] { return false; };
    dialog.Show(offer);
    // A refused advert view hides the button instead of disabling it.
    EXPECT_FALSE(dialog.AcceptWithAdButton->gameObject().activeSelf());
}

}  // namespace
