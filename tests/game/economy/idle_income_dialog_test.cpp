#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/ui/offline_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/ntp_client.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;
constexpr double kHour = 3600;

// A time server that follows the device clock until it is cut off.
struct SwitchableNtp : platform::NtpClient {
    const platform::DeviceClock* clock = nullptr;
    bool online = true;
    std::optional<double> RequestUnixTime(const std::string&, std::string* error) override {
        if (clock == nullptr || !online) {
            if (error != nullptr) *error = "offline";
            return std::nullopt;
        }
        return clock->UtcNowSeconds();
    }
};

struct Counter {
    int count = 0;
    void Add() { ++count; }
};

// A player earning 10 Energy a second who leaves and comes back.
struct Away {
    SwitchableNtp ntp;
    testsupport::HeadlessGame hg{{.ntp = &ntp}};
    game::Game& g = hg.Game();
    game::IdleIncomeDialog& dialog = *g.UIManager->IdleIncomeDialog;

    Away() {
        ntp.clock = &hg.Clock();
        game::Config& c = *g.Config;
        c.NTPServers = {"time.test"};
        c.MaxTimeAway = static_cast<float>(8 * kHour);
        c.MinTimeAwayForIdleDialog = 300;
        c.IdleIncomeBonusSecondsPerGem = 1800;
        c.IdleIncomeMaxAdBonusDuration = static_cast<float>(2 * kHour);
        c.MaxOfflineTimeDrift = 600;
        g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(10);
        // An empty universe that earns is a broken state, and is not saved.
        g.MergeableObjectManager->CreateMergeableObject(0);
    }
    void Leave(double seconds) {
        hg.Send(Type::Pause);
        hg.Clock().Advance(seconds);
        hg.Send(Type::Unpause);
    }
    // The player record as the save on disk holds it now.
    game::PlayerPropertiesData Stored() const {
        game::GameStateData data;
        std::optional<std::string> text = g.PersistenceManager->LoadGameStateData();
        std::string error = "no save";
        EXPECT_TRUE(text && game::FromJson(*text, data, &error)) << error;
        return data.PlayerData;
    }
};

TEST(IdleIncomeDialog, PricesAndTextsFollowTheTimeAway) {
    struct Row {
        double away;
        float adMultiplier;
        const char* adText;  // with the ad amount filled in
        int gemCost;
    };
    // 30 min: under the ad's 2 h, so it doubles (shown as 2); 8 h: the ad adds
    // 2 h of income; 30 h: the gem price stops at the 8 h cap.
    const Row rows[] = {
        {1700, 2.00001f, "Watch a video: x2, 34k", 1},
        {8 * kHour, 1.25f, "Watch a video: +2 h, ", 16},
        {30 * kHour, 1 + 2.0f / 30, "Watch a video: +2 h, ", 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.away);
        Away a;
        a.hg.Frames(70);  // the house advert is ready after a second
        a.Leave(row.away);
        ASSERT_TRUE(a.dialog.IsShowing());
        EXPECT_FLOAT_EQ(a.dialog.IdleIncomeAdMultiplier(), row.adMultiplier);
        EXPECT_EQ(a.dialog.GetGemCost(), row.gemCost);
        EXPECT_TRUE(a.dialog.AdButtonText->text.starts_with(row.adText))
            << a.dialog.AdButtonText->text;
        EXPECT_NE(a.dialog.AwayTextLabel->text.find("You were away"), std::string::npos);
        EXPECT_EQ(a.dialog.GemCostText->text, std::to_string(row.gemCost));
    }
}

TEST(IdleIncomeDialog, ButtonsFollowGemsAndTheAdvertWhileOpen) {
    Away a;
    a.g.AdManager->SimulatedVideoAdAgent->SetFill(game::SimulatedAdFill::NoFill);
    a.g.SetGems(0);
    a.Leave(2 * kHour);
    ASSERT_TRUE(a.dialog.IsShowing());
    a.hg.Frames(70);
    EXPECT_FALSE(a.dialog.ClaimForGemsButton->interactable());
    EXPECT_FALSE(a.dialog.ClaimForAdButton->interactable());
    EXPECT_TRUE(a.dialog.AdButtonText->text.starts_with("Video loading... 1"))
        << a.dialog.AdButtonText->text;
    EXPECT_FALSE(a.dialog.ClaimForRegularButton->gameObject().activeSelf());

    a.g.SetGems(a.dialog.GetGemCost());
    a.g.AdManager->SimulatedVideoAdAgent->SetFill(game::SimulatedAdFill::Fill);
    a.hg.Frames(70);
    EXPECT_TRUE(a.dialog.ClaimForGemsButton->interactable());
    EXPECT_TRUE(a.dialog.ClaimForAdButton->interactable());
    EXPECT_TRUE(a.dialog.AdButtonText->text.starts_with("Watch a video"))
        << a.dialog.AdButtonText->text;
}

// Each claim pays the held income once: a second tap pays nothing and
// charges nothing, and the save on disk already holds the payment when the
// tap returns, so a game killed right after it neither pays twice nor loses it.
TEST(IdleIncomeDialog, EachClaimPaysOnceAndIsSavedWithThePayment) {
    struct Row {
        const char* what;
        double multiplier;
        std::function<void(game::IdleIncomeDialog&)> claim;
    };
    const Row rows[] = {
        {"plain", 1, [](game::IdleIncomeDialog& d) { d.Claim1x(); }},
        {"gems", 3, [](game::IdleIncomeDialog& d) { d.ClaimForGems(); }},
        {"video", 2.00001, [](game::IdleIncomeDialog& d) { d.OnVideoRewarded(true); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Away a;
        a.g.SetGems(10);
        a.Leave(kHour);
        ASSERT_TRUE(a.dialog.IsShowing());
        const double held = a.g.PlayerData->UnclaimedIdleIncome;
        EXPECT_NEAR(held, 10 * kHour, 20);
        // Killed before a claim: the disk still has the absence to count again.
        EXPECT_EQ(a.Stored().UnclaimedIdleIncome, 0);
        EXPECT_LT(a.Stored().LastTrustedTimestamp, a.g.PlayerData->LastTrustedTimestamp + 1);

        const double energy = a.g.Energy();
        const int gemsAfter = row.multiplier == 3 ? 10 - a.dialog.GetGemCost() : 10;
        Counter collected;
        a.g.EventManager->onCollectedIdleIncome.Subscribe(&collected, &Counter::Add);
        row.claim(a.dialog);
        const double paid = energy + held * row.multiplier;
        EXPECT_NEAR(a.g.Energy(), paid, 1e-6 * paid);
        EXPECT_EQ(a.g.Gems(), gemsAfter);
        EXPECT_FALSE(a.dialog.IsShowing());
        EXPECT_EQ(collected.count, 1);
        game::PlayerPropertiesData stored = a.Stored();
        EXPECT_NEAR(stored.Energy, paid, 1e-6 * paid);
        EXPECT_EQ(stored.UnclaimedIdleIncome, 0);
        EXPECT_EQ(stored.Gems, a.g.Gems());

        row.claim(a.dialog);  // a second tap
        EXPECT_NEAR(a.g.Energy(), paid, 1e-6 * paid);
        EXPECT_EQ(a.g.Gems(), gemsAfter);

        game::Game& again = a.hg.Restart();
        EXPECT_NEAR(again.Energy(), paid, 1e-6 * paid);
        EXPECT_FALSE(again.UIManager->IdleIncomeDialog->IsShowing());
    }
}

TEST(IdleIncomeDialog, AFailedVideoLeavesTheIncomeForTheNextStart) {
    Away a;
    a.Leave(kHour);
    const double held = a.g.PlayerData->UnclaimedIdleIncome;
    const double energy = a.g.Energy();
    a.dialog.OnVideoRewarded(false);
    EXPECT_FALSE(a.dialog.IsShowing());
    EXPECT_EQ(a.g.Energy(), energy);
    EXPECT_EQ(a.g.PlayerData->UnclaimedIdleIncome, held);
    // Kept in the record: the next start offers it with its own time away added.
    game::Game& again = a.hg.Restart(kHour);
    EXPECT_TRUE(again.UIManager->IdleIncomeDialog->IsShowing());
    EXPECT_GT(again.PlayerData->UnclaimedIdleIncome, held);
    EXPECT_GT(again.PlayerData->UnclaimedIdleDuration, 2 * kHour - 5);
}

TEST(IdleIncomeDialog, ATimeSkipPaidWithGemsOffersOnlyThePlainClaim) {
    Away a;
    a.hg.Frames(70);
    a.g.SkipGameTime(static_cast<float>(kHour), game::SkipTimeIdleDialogBehavior::HideGems);
    a.g.SetGems(100);  // an event while open must not bring the gem claim back
    a.hg.Frames(1);
    EXPECT_TRUE(a.dialog.IsShowing());
    EXPECT_TRUE(a.dialog.AwayTextLabel->text.starts_with("You skipped"))
        << a.dialog.AwayTextLabel->text;
    EXPECT_FALSE(a.dialog.ClaimForGemsButton->gameObject().activeSelf());
    EXPECT_FALSE(a.dialog.ClaimForAdButton->gameObject().activeSelf());
    EXPECT_TRUE(a.dialog.ClaimForRegularButton->gameObject().activeSelf());
}

// With no time server, a device clock moved far either way is not believed:
// no time away counts and the offline notice says why.
TEST(OfflineDialog, AMovedClockWithoutNetworkEarnsNothingAndIsExplained) {
    for (double moved : {-3 * kHour, 3 * kHour, 24 * kHour}) {
        SCOPED_TRACE(moved);
        Away a;
        a.hg.Frames(60);
        const double energy = a.g.Energy();
        a.ntp.online = false;
        a.Leave(moved);
        EXPECT_TRUE(a.g.UIManager->OfflineDialog->IsShowing());
        EXPECT_FALSE(a.dialog.IsShowing());
        EXPECT_EQ(a.g.PlayerData->UnclaimedIdleIncome, 0);
        EXPECT_NEAR(a.g.Energy(), energy, 1);
        a.g.UIManager->OfflineDialog->Hide();
        EXPECT_EQ(a.hg.Analytics().Count("offline_session"), 1);
    }
}

}  // namespace
