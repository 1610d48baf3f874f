#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/income_tracker.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/ntp_client.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;
constexpr float kHour = 3600;

struct ClockNtp : platform::NtpClient {
    const platform::DeviceClock* clock = nullptr;
    std::optional<double> RequestUnixTime(const std::string&, std::string* error) override {
        if (clock == nullptr) {
            if (error != nullptr) *error = "not connected";
            return std::nullopt;
        }
        return clock->UtcNowSeconds();
    }
};

struct Counter {
    int count = 0;
    void Add() { ++count; }
};

// Tiers ×2, ×3, ×4 of four hours each: a full meter holds twelve.
struct Boost {
    ClockNtp ntp;
    testsupport::HeadlessGame hg{{.ntp = &ntp}};
    game::Game& g = hg.Game();
    game::BonusIncomeManager& bonus = *g.BonusIncomeManager;

    Boost() {
        ntp.clock = &hg.Clock();
        game::Config& c = *g.Config;
        c.NTPServers = {"time.test"};
        c.BonusIncomeTiers = {2, 3, 4};
        c.BonusIncomeTierDuration = 4 * kHour;
        c.MaxTimeAway = 8 * kHour;
        c.MinTimeAwayForIdleDialog = 300;
        g.MergeableObjectManager->CreateMergeableObject(0);  // a universe that earns is saved
    }
    void Left(float seconds) {
        g.PlayerData->BoostStartTime = g.TimeManager->TrustedGameTimestamp();
        g.PlayerData->BoostTotalDuration = seconds;
    }
};

TEST(BonusIncome, TheMultiplierFollowsTheBandOfTimeLeft) {
    Boost b;
    struct Row {
        float left;
        double multiplier;
        int tierIndex;
    };
    const Row rows[] = {
        {0, 1, 0},              // no boost
        {1, 2, 1},              // the lowest band starts above 0
        {3 * kHour, 2, 1},      //
        {4 * kHour, 2, 1},      // exactly one tier left: still the lowest
        {4 * kHour + 1, 3, 1},  //
        {5 * kHour, 3, 1},      //
        {7 * kHour, 3, 2},      //
        {8 * kHour, 3, 2},      //
        {8 * kHour + 1, 4, 2},  //
        {12 * kHour, 4, 2},     // a full meter
        {20 * kHour, 4, 2},     // more than a full meter stays in the top tier
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        b.Left(row.left);
        EXPECT_EQ(b.bonus.IsActive(), row.left > 0);
        EXPECT_FLOAT_EQ(b.bonus.BonusMultiplier(), static_cast<float>(row.multiplier));
        EXPECT_EQ(b.bonus.IncomeMultiplier(), row.multiplier);
        EXPECT_EQ(b.bonus.CurrentTierIndex(), row.tierIndex);
    }
}

TEST(BonusIncome, AddedTimeExtendsARunningBoostOrStartsANewOne) {
    Boost b;
    Counter changed;
    b.g.EventManager->onBonusIncomeChanged.Subscribe(&changed, &Counter::Add);
    game::PlayerPropertiesData& p = *b.g.PlayerData;
    b.bonus.AddTime(2);
    const double start = p.BoostStartTime;
    EXPECT_EQ(changed.count, 1);
    b.hg.Seconds(1);
    b.bonus.AddTime(4 * kHour);
    EXPECT_EQ(p.BoostStartTime, start);
    EXPECT_FLOAT_EQ(p.BoostTotalDuration, 4 * kHour + 2);
    EXPECT_FLOAT_EQ(b.bonus.BonusMultiplier(), 3);  // 1 s into 4 h and 2 s: above one tier

    // Run out; about a second later the end is announced once.
    b.Left(1);
    b.bonus.OnBonusIncomeChanged();
    const int before = changed.count;
    b.hg.Seconds(2.5);
    EXPECT_FALSE(b.bonus.IsActive());
    EXPECT_EQ(changed.count, before + 1);
    b.bonus.AddTime(60);
    EXPECT_NEAR(p.BoostStartTime, b.g.TimeManager->TrustedGameTimestamp(), 1e-6);
    EXPECT_FLOAT_EQ(p.BoostTotalDuration, 60);
}

// The meter drains while the game is closed: idle income earns the boosted
// rate for the boost's part of the absence, top tier first, up to the cap.
TEST(BonusIncome, IdleIncomeEarnsTheBoostThatDrainedWhileAway) {
    struct Row {
        float boost;
        float away;
        double seconds;  // income in seconds of the plain rate
        float leftAfter;
    };
    const Row rows[] = {
        {0, 2 * kHour, 2 * kHour, 0},
        {5 * kHour, 2 * kHour, 1 * kHour * 3 + 1 * kHour * 2, 3 * kHour},
        // Beyond the 8 h cap: 1 h at ×3, 4 h at ×2, then 3 h plain.
        {5 * kHour, 30 * kHour, 1 * kHour * 3 + 4 * kHour * 2 + 3 * kHour, 0},
        {0, 30 * kHour, 8 * kHour, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.boost);
        SCOPED_TRACE(row.away);
        Boost b;
        b.g.IncomeTracker->IdleIncomeTracker.SetMovingAverage(10);
        if (row.boost > 0) b.bonus.AddTime(row.boost);
        b.hg.Send(Type::Pause);
        b.hg.Clock().Advance(row.away);
        b.hg.Send(Type::Unpause);
        EXPECT_NEAR(b.g.PlayerData->UnclaimedIdleIncome, 10 * row.seconds, 10 * 4)
            << "a few frames either side";
        EXPECT_NEAR(b.bonus.BoostTimeRemaining(), row.leftAfter, 2);
    }
}

TEST(BonusIncomeDialog, WhatIsOfferedFollowsTheMeter) {
    Boost b;
    game::Config& c = *b.g.Config;
    c.BonusIncomeTierGemCosts = {5, 10, 20};
    c.BonusIncomeSecondsPerGem = 600;
    c.BonusIncomeMaxAdBonusDuration = 8 * kHour;
    game::BonusIncomeDialog& dialog = *b.g.UIManager->BonusIncomeDialog;
    dialog.CreateTierSections();
    b.hg.Frames(70);  // the house advert loads
    b.g.SetGems(100);

    struct Row {
        float left;
        float canAdd;
        int gems;
        const char* adText;
        bool ad;
    };
    const Row rows[] = {
        {0, 4 * kHour, 5, "Add 4 Hours", true},
        {5 * kHour, 4 * kHour, 10, "Add 4 Hours", true},
        {10 * kHour, 2 * kHour, 12, "Fill To Max", false},  // 7200 s at 600 s a gem
        {12 * kHour, 0, 0, "Fill To Max", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        b.Left(row.left);
        dialog.Show();
        EXPECT_NEAR(dialog.MaxPossibleTimeToAdd(), row.canAdd, 0.1);
        EXPECT_EQ(dialog.GemCost(), row.gems);
        EXPECT_EQ(dialog.AdText->text, row.adText);
        EXPECT_EQ(dialog.AdButton->interactable(), row.ad);
        EXPECT_EQ(dialog.GemButton->interactable(), row.canAdd > 0);
        // The tiers below the time left are lit.
        for (size_t i = 0; i < dialog.TierSections.size(); ++i)
            EXPECT_EQ(dialog.TierSections[i].MultiplierText->color == dialog.ActiveMultiplierColor,
                      static_cast<float>(i) * 4 * kHour < row.left)
                << i;
        dialog.Hide();
    }

    // Paying fills one band, charges once, and shows on the HUD.
    b.Left(0);
    b.g.BonusIncomeManager->OnBonusIncomeChanged();
    EXPECT_FALSE(b.bonus.BoostTimeText->gameObject().activeSelf());
    dialog.Show();
    dialog.OnGemPurchaseButtonClicked();
    EXPECT_EQ(b.g.Gems(), 95);
    EXPECT_NEAR(b.bonus.BoostTimeRemaining(), 4 * kHour, 1);
    EXPECT_TRUE(b.bonus.BoostTimeText->gameObject().activeSelf());
    EXPECT_EQ(b.bonus.BoostTimeText->text, "200%");

    // The tutorial's step gives the first band free and keeps the video for later.
    b.Left(0);
    b.g.PlayerData->TutorialState = game::TutorialState::ActivateBonusIncome;
    dialog.UpdateUI();
    EXPECT_EQ(dialog.GemCost(), 0);
    EXPECT_EQ(dialog.GemCostText->text, "Free");
    EXPECT_FALSE(dialog.AdButton->interactable());
}

}  // namespace
