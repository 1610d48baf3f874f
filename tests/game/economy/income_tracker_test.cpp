/*
 * Checks how changes in Energy become income rates. A tracker gathers gains and their durations
 * into a window, writes the window's mean rate into a ring once it covers a second, and averages
 * the ring. The first tests drive such a tracker alone. The fixture tests change Energy in a real
 * game and watch which gains reach the idle average, the realtime average and the player's totals.
 * The remaining ones cover what reads or resets those averages: claims, earning-time predictions,
 * prestige and the rate shown on the HUD.
 */
#include "game/economy/income_tracker.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/power_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/ui_manager.h"
#include "tests/game/universe/universe_fixture.h"
#include "tests/support/headless_game.h"

namespace {

using game::IncomeTracker;

TEST(IncomeTrackerWindow, GainsCloseAWindowOnceItCoversASecondAndTheSampleIsItsMeanRate) {
    struct Gain {
        double value;
        float seconds;
    };
    struct Case {
        const char* name;
        std::vector<Gain> gains;
        std::vector<double> samples;  // written, in order
    };
    // A sample is the summed gain over the summed time, not over one second: the overshooting row
    // gives (3 + 3) / (0.5 + 1.0) = 4, and the quiet spell 50 / 10 = 5.
    const Case cases[] = {
        {"three quick gains make one window", {{2, 0.25f}, {2, 0.5f}, {4, 0.25f}}, {8.0}},
        {"the closing gain may overshoot", {{3, 0.5f}, {3, 1.0f}}, {4.0}},
        {"a gain after a quiet spell covers the spell", {{50, 10.0f}}, {5.0}},
        {"short of a second nothing is written", {{9, 0.5f}, {9, 0.4f}}, {}},
        {"windows follow each other", {{1, 1.0f}, {6, 0.5f}, {6, 0.5f}}, {1.0, 12.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IncomeTracker::Tracker t(15, 1);
        for (const Gain& g : c.gains) t.LogDelta(g.value, g.seconds);
        ASSERT_EQ(t.SampleIndex(), static_cast<int32_t>(c.samples.size()));
        double sum = 0;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            EXPECT_DOUBLE_EQ(t.Samples()[i], c.samples[i]);
            sum += c.samples[i];
        }
        // The divisor is the ring's full length even when few slots are written, so a fresh
        // tracker starts low: one sample of 8 averages 8 / 15.
        EXPECT_DOUBLE_EQ(t.MovingAverage(), sum / 15);
    }
}

TEST(IncomeTrackerWindow, ASetAverageFillsTheRingAndNewSamplesReplaceItOneByOne) {
    IncomeTracker::Tracker t(15, 1);
    t.LogDelta(5, 0.5f);  // an open window is dropped by the reset
    t.SetMovingAverage(4);
    EXPECT_DOUBLE_EQ(t.MovingAverage(), 4);
    EXPECT_DOUBLE_EQ(t.CalculatedAverage(), 4);
    EXPECT_EQ(t.SampleIndex(), 0);
    // Had the earlier 0.5 s survived the reset, this half second would complete a window and write
    // a sample.
    t.LogDelta(1, 0.5f);
    EXPECT_EQ(t.SampleIndex(), 0) << "the old half window is gone";
    for (int i = 1; i <= 15; ++i) {
        t.LogSample(19);
        EXPECT_DOUBLE_EQ(t.CalculatedAverage(), (4.0 * (15 - i) + 19.0 * i) / 15);
        EXPECT_NEAR(t.MovingAverage(), t.CalculatedAverage(), 1e-12);
    }
    // LogSample writes to the ring directly, past the window. This sixteenth one replaces a single
    // 19, giving (266 + 34) / 15 = 20.
    t.LogSample(34);  // the ring wraps: the oldest 19 goes
    EXPECT_DOUBLE_EQ(t.CalculatedAverage(), (19.0 * 14 + 34) / 15);
}

// The real game with an empty universe, so that only the test changes Energy.
class IncomeTrackerTest : public ::testing::Test {
protected:
    // hg has to be declared first: members are initialised in declaration order, and the
    // references below are taken from its game.
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    IncomeTracker& income = *g.IncomeTracker;
    game::PlayerPropertiesData& player = *g.PlayerData;

    void SetUp() override {
        ASSERT_TRUE(g.MergeableObjectManager->AllObjects.empty());
        // The first kind earns 1 a bounce: ordinary gains are up to 10.
        ASSERT_DOUBLE_EQ(income.MaxEnergyDelta, 10);
    }
    // Goes through SetEnergy so that the tracker sees the change. A direct write to the record
    // would only show up as part of the next change.
    void Gain(double amount) { g.SetEnergy(g.Energy() + amount); }
    // Slightly over the one-second window, so that the next accepted gain closes a window by
    // itself and moves SampleIndex by one.
    void WaitASecond() { hg.Seconds(1.05); }
};

TEST_F(IncomeTrackerTest, GainsSplitBetweenTheIdleAndTheRealtimeAverage) {
    struct Case {
        const char* name;
        double gain;
        double powerIncomeMultiplier;
        bool dragging;
        int incomePowers;
        bool idle;
        bool realtime;
    };
    // The lump limit is MaxEnergyDelta times the power multiplier: with a multiplier of 2 it is
    // 20, so 15 passes and 25 does not. The idle average also needs no dragging and no active
    // modifier. The last row has a multiplier of 1, so it is the count that shuts the idle average
    // out.
    const Case cases[] = {
        {"ordinary bounce income", 5, 1, false, 0, true, true},
        {"the threshold itself", 10, 1, false, 0, true, true},
        {"a lump above it", 10.5, 1, false, 0, false, false},
        {"under an income power, up to the multiplied threshold", 15, 2, false, 1, false, true},
        {"above even that", 25, 2, false, 1, false, false},
        {"while dragging", 5, 1, true, 0, false, true},
        {"while a speed power runs", 5, 1, false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These settings outlast a row, so each row sets all three again.
        g.PowerManager->IncomeMultiplier = c.powerIncomeMultiplier;
        g.PowerManager->IncomeModifierCount = c.incomePowers;
        g.UIManager->SetIsDraggingObject(c.dragging);
        int32_t idle = income.IdleIncomeTracker.SampleIndex();
        int32_t realtime = income.RealtimeIncomeTracker.SampleIndex();
        double total = player.TotalIncomeSinceLastPrestige;
        double generated = player.Stats.EnergyGenerated;
        WaitASecond();
        Gain(c.gain);
        EXPECT_EQ(income.IdleIncomeTracker.SampleIndex() - idle, c.idle ? 1 : 0);
        EXPECT_EQ(income.RealtimeIncomeTracker.SampleIndex() - realtime, c.realtime ? 1 : 0);
        EXPECT_DOUBLE_EQ(player.TotalIncomeSinceLastPrestige - total, c.gain)
            << "every gain counts here";
        EXPECT_DOUBLE_EQ(player.Stats.EnergyGenerated - generated, c.gain);
    }
    EXPECT_DOUBLE_EQ(income.MaxEnergyDelta, 10) << "a power alone does not move the threshold";
    // A new level brings a new prestige multiplier, and bounces pay that much more.
    player.PrestigeMultiplier = 450;
    // The field was written directly, so the event is raised by hand to have the threshold worked
    // out again: 10 * 450 = 4500.
    g.EventManager->onPlayerLevelChanged.Raise();
    EXPECT_DOUBLE_EQ(income.MaxEnergyDelta, 4500);
}

TEST_F(IncomeTrackerTest, SpendingLowersTheNetStatisticAndItsTimeIsLostToTheWindows) {
    WaitASecond();
    Gain(4);  // closes a window: a clean start
    int32_t samples = income.IdleIncomeTracker.SampleIndex();
    double total = player.TotalIncomeSinceLastPrestige;
    double generated = player.Stats.EnergyGenerated;
    hg.Seconds(0.6);
    Gain(-3);
    EXPECT_DOUBLE_EQ(player.Stats.EnergyGenerated, generated - 3);
    EXPECT_DOUBLE_EQ(player.TotalIncomeSinceLastPrestige, total);
    // By the next gain 1.2 s have passed since the last sample, enough to close a window, but only
    // the 0.6 s after the purchase count. Another 0.5 s makes 1.1 s holding 2 + 2, hence the rate
    // 4 / 1.1.
    hg.Seconds(0.6);
    Gain(2);
    EXPECT_EQ(income.IdleIncomeTracker.SampleIndex(), samples)
        << "the 0.6 s before the purchase count for nothing";
    hg.Seconds(0.5);
    Gain(2);
    ASSERT_EQ(income.IdleIncomeTracker.SampleIndex(), samples + 1);
    EXPECT_NEAR(income.IdleIncomeTracker.Samples()[static_cast<size_t>(samples % 15)], 4 / 1.1,
                0.05);
}

TEST_F(IncomeTrackerTest, AClaimGoesStraightIntoTheRecordAndFoldsIntoTheNextChange) {
    universetest::EventCounter changes(g.EventManager->onEnergyChanged);
    player.UnclaimedIdleIncome = 500;
    player.UnclaimedIdleDuration = 3600;
    double energy = g.Energy();
    // The claim adds 500 * 2 without raising the change event, so the tracker still compares with
    // the earlier Energy, and the next gain of 5 arrives as 1005.
    income.ClaimIdleIncome(2);
    EXPECT_DOUBLE_EQ(g.Energy(), energy + 1000);
    EXPECT_EQ(player.UnclaimedIdleIncome, 0);
    EXPECT_EQ(player.UnclaimedIdleDuration, 0);
    EXPECT_EQ(changes.count, 0);

    int32_t idle = income.IdleIncomeTracker.SampleIndex();
    int32_t realtime = income.RealtimeIncomeTracker.SampleIndex();
    double total = player.TotalIncomeSinceLastPrestige;
    double generated = player.Stats.EnergyGenerated;
    WaitASecond();
    Gain(5);
    EXPECT_EQ(income.IdleIncomeTracker.SampleIndex(), idle) << "1005 is a lump";
    EXPECT_EQ(income.RealtimeIncomeTracker.SampleIndex(), realtime);
    EXPECT_DOUBLE_EQ(player.TotalIncomeSinceLastPrestige, total + 1005);
    EXPECT_DOUBLE_EQ(player.Stats.EnergyGenerated, generated + 1005);
}

TEST_F(IncomeTrackerTest, PredictionsTakeSlowRatesAsOnePerSecond) {
    const struct {
        double rate, amount;
        float seconds;
    } cases[] = {{0.5, 100, 100}, {0, 30, 30}, {4, 100, 25}, {1e6, 5e6, 5}};
    // The amount is divided by the rate, with rates below 1 taken as 1. That keeps a rate of 0
    // from dividing by zero: 30 Energy then takes 30 s.
    for (const auto& c : cases) {
        income.IdleIncomeTracker.SetMovingAverage(c.rate);
        EXPECT_FLOAT_EQ(income.PredictTimeToEarnIncome(c.amount), c.seconds) << c.rate;
    }
}

TEST_F(IncomeTrackerTest, APrestigeStartsEverythingAgain) {
    income.IdleIncomeTracker.SetMovingAverage(7);
    income.RealtimeIncomeTracker.SetMovingAverage(9);
    income.CurrentIncomeRateDisplayed = 9;
    player.TotalIncomeSinceLastPrestige = 1e6;
    // Energy has to be zeroed before the reset, which takes the current value as the base for the
    // next change.
    player.Energy = 0;
    income.ResetAfterPrestige();
    EXPECT_EQ(income.IdleIncomeTracker.MovingAverage(), 0);
    EXPECT_EQ(income.RealtimeIncomeTracker.MovingAverage(), 0);
    EXPECT_EQ(income.CurrentIncomeRateDisplayed, 0);
    EXPECT_EQ(player.TotalIncomeSinceLastPrestige, 0);
    WaitASecond();
    Gain(3);  // measured from 0 at the reset
    EXPECT_EQ(income.IdleIncomeTracker.SampleIndex(), 1);
    EXPECT_NEAR(income.IdleIncomeTracker.Samples()[0], 3 / 1.05, 0.02);
}

TEST_F(IncomeTrackerTest, TheHudRateGlidesAndIsLaidOutOnlyWhenItsMagnitudeMoves) {
    struct Case {
        double rate;
        int32_t bucket;
    };
    // The rows fit ten times the base-10 logarithm, rounded down: 1.26 gives 1.004 and so 1, while
    // 0.5 gives -3.01 and so -4, not -3. Zero has no logarithm and gets a value of its own.
    const Case buckets[] = {{0, std::numeric_limits<int32_t>::min()},
                            {1, 0},
                            {1.25, 0},
                            {1.26, 1},
                            {10, 10},
                            {0.5, -4},
                            {12345, 40}};
    for (const Case& c : buckets)
        EXPECT_EQ(IncomeTracker::IncomeRateBucket(c.rate), c.bucket) << c.rate;

    engine::ui::ContentSizeFitter& fitter = *income.IncomeRateContentSizeFitter;
    engine::ui::Text& label = *g.UIManager->IncomeRateText;
    income.CurrentIncomeRateDisplayed = 100;
    income.RealtimeIncomeTracker.SetMovingAverage(100.5);
    hg.Frames(1);
    EXPECT_EQ(label.text, "100/s");
    EXPECT_TRUE(fitter.enabled()) << "from nothing to 100: a new magnitude";
    hg.Frames(1);
    EXPECT_FALSE(fitter.enabled()) << "still 100";

    income.CurrentIncomeRateDisplayed = 0;
    income.RealtimeIncomeTracker.SetMovingAverage(60);
    hg.Frames(1);
    EXPECT_NEAR(income.CurrentIncomeRateDisplayed, 1, 1e-4)
        << "a 60th of the gap in a 60th of a second";
    EXPECT_EQ(label.text, "1/s");
    // Each frame closes a 60th of the remaining gap, so after 600 frames about 0.0025 is left. The
    // label cuts digits instead of rounding, which is why 59.997 reads 59.9.
    hg.Frames(600);
    EXPECT_NEAR(income.CurrentIncomeRateDisplayed, 60, 1e-2);
    EXPECT_EQ(label.text, "59.9/s");
    EXPECT_FALSE(fitter.enabled());
}

}  // namespace
