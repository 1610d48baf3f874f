// Where the run's Energy came from: the boost split, the sources' save keys,
// a played stretch with gizmos, powers and the bonus boost whose parts add
// up to what the balance gained, the hours of the chart, the save, the
// Regenesis reset, and the statistics dialog that shows it all.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/economy/prestige_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/numbers/double_extension.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/ui/options_dialog.h"
#include "game/ui/statistics_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::EnergyBreakdown;
using game::EnergySource;
using game::EnergySourceKind;
using game::GizmoType;

EnergySource Of(EnergySourceKind kind) {
    return EnergySource::Of(kind);
}

// SplitBoost leaves the source what it would have earned unmultiplied, 100 / (power * bonus), and
// divides the extra in the ratio of the logarithms. For power 4 and bonus 2 the source keeps 100 /
// 8 = 12.5; log 4 to log 2 is 2 to 1, so of the other 87.5 power takes 58.33 and bonus 29.17.
// Logarithms suit factors that multiply: 4 is 2 applied twice and so weighs double.
TEST(EnergyBreakdownSplit, TheExtraOfEachMultiplierGoesToItInProportionToItsLog) {
    struct Case {
        double power, bonus;
        double source, byPower, byBonus;  // of 100 earned
    };
    const Case cases[] = {
        {1, 1, 100, 0, 0},
        {2, 1, 50, 50, 0},
        {1, 3, 100.0 / 3, 0, 200.0 / 3},
        {2, 2, 25, 37.5, 37.5},
        {4, 2, 12.5, 87.5 * 2 / 3, 87.5 / 3},  // log 4 is twice log 2
        {0.5, 2, 50, 0, 50},                   // a factor below 1 adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << ", bonus " << c.bonus);
        const EnergyBreakdown::Split s = EnergyBreakdown::SplitBoost(100, c.power, c.bonus);
        EXPECT_NEAR(s.Source, c.source, 1e-9);
        EXPECT_NEAR(s.Power, c.byPower, 1e-9);
        EXPECT_NEAR(s.Bonus, c.byBonus, 1e-9);
        // The parts have to make up the whole, or the run total would drift away from the balance.
        EXPECT_DOUBLE_EQ(s.Source + s.Power + s.Bonus, 100);
    }
}

// A key is a letter for the kind, followed by an id where the kind has one: a bounce of object
// kind 3 is b3. Keys go into the save, so changing one would leave earlier saves with sources that
// no longer read back.
TEST(EnergyBreakdownKeys, EverySourceReadsBackFromItsKeyAndStrangeKeysAreRefused) {
    const std::pair<EnergySource, const char*> known[] = {
        {EnergySource::Bounce(3), "b3"},
        {EnergySource::Gizmo(static_cast<int32_t>(GizmoType::EnergyBox)), "g11"},
        {EnergySource::Projectile(static_cast<int32_t>(GizmoType::PulseLazer)), "s14"},
        {Of(EnergySourceKind::Power), "p"},
        {Of(EnergySourceKind::BonusBoost), "x"},
        {Of(EnergySourceKind::IdleIncome), "i"},
        {Of(EnergySourceKind::TimeSkip), "t"},
        {Of(EnergySourceKind::Reward), "r"},
        {Of(EnergySourceKind::Developer), "d"},
    };
    for (auto [source, key] : known) {
        EXPECT_EQ(source.Key(), key);
        EXPECT_EQ(EnergySource::FromKey(key), source) << key;
    }
    // Refused are a missing id (b), an id that is no number (bx) or has a tail (b3x), an id on a
    // kind without one (p1), and letters of no kind.
    for (const char* strange : {"", "b", "bx", "b3x", "p1", "q", "zz"})
        EXPECT_FALSE(EnergySource::FromKey(strange).has_value()) << strange;
}

// A headless game with short ways to its energy figures. Breakdown and Data go through g on each
// call, so after a restart it is enough to point g at the new Game.
class EnergyBreakdownGame : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg{{.recordEveryFrame = false}};
    game::Game* g = &hg.Game();

    EnergyBreakdown& Breakdown() { return *g->EnergyBreakdown; }
    game::EnergyBreakdownData& Data() { return Breakdown().Data(); }
    // Whole hours since 1970 on the network clock, the numbering the breakdown uses. Time skips
    // leave that clock alone, so they do not move the hour either.
    int32_t Hour() const {
        return static_cast<int32_t>(std::floor(g->TimeManager->TrustedNetworkTimestamp() / 3600));
    }

    /// Small objects in flight, a few kinds in.
    void Universe() {
        g->PlayerData->HighestCurrentObjectIdUnlocked = 3;
        g->UniverseManager->Initialize();
        // Positions and velocities come from i alone, so each run starts alike: x steps from -380
        // to 370, y is spread within -500 to 499 and each velocity component within -120 to 119.
        for (int i = 0; i < 16; ++i) {
            game::MergeableObject* o = g->MergeableObjectManager->CreateMergeableObject(i % 3);
            o->SetRelativePosition(
                {-380.0f + 50 * i, -500.0f + static_cast<float>((i * 311) % 1000)});
            o->Body->SetVelocity({static_cast<float>((i * 37) % 240 - 120),
                                  static_cast<float>((i * 53) % 240 - 120)});
        }
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Place(GizmoType type, engine::Vec2 at) {
        game::Gizmo* gizmo = g->GizmoManager->CreateGizmoAndInitialize(type);
        ASSERT_NE(gizmo, nullptr) << game::EnumName(type);
        gizmo->SetRelativePosition(at);
    }
    // Adds up a kind over its ids, since the bounces of object kinds 0, 1 and 2, for instance, are
    // separate sources.
    double Sum(EnergySourceKind kind) {
        double sum = 0;
        for (const auto& t : Breakdown().RunTotals())
            if (t.Source.Kind == kind) sum += t.Energy;
        return sum;
    }
};

TEST_F(EnergyBreakdownGame, ThePartsOfAPlayedStretchAddUpToWhatTheBalanceGained) {
    Universe();
    Place(GizmoType::Lazer, {-200, 250});
    Place(GizmoType::EnergyBox, {200, -150});
    Place(GizmoType::PulseLazer, {0, -450});
    Place(GizmoType::Seeker, {250, 400});
    Place(GizmoType::SonicPulse, {-250, -400});
    hg.Seconds(2);
    const double energyBefore = g->Energy();
    const double countedBefore = Breakdown().RunTotal();

    // A stretch of plain play, then one under the bonus boost and both
    // powers, a reward, and a time skip claimed at twice its worth.
    hg.Seconds(20);
    g->BonusIncomeManager->AddTime(900);
    // Without a multiplier above 1 the boost's part would be 0 and its split would go untested;
    // the same holds for the powers below.
    ASSERT_GT(g->BonusIncomeManager->IncomeMultiplier(), 1);
    game::PowerManager& powers = *g->PowerManager;
    powers.Execute(powers.GetPowerConfig(game::PowerType::IncomeMultiply), 15);
    powers.Execute(powers.GetPowerConfig(game::PowerType::SpeedMultiply), 15);
    ASSERT_GT(powers.IncomeMultiplier, 1);
    hg.Seconds(20);
    // The reward and the skip are both priced by this average, so at 0 they would add nothing.
    ASSERT_GT(g->IncomeTracker->IdleIncomeTracker.MovingAverage(), 0);
    g->IncrementResource(game::ResourceType::IncomeSecond, 60);
    g->SkipGameTime(600, game::SkipTimeIdleDialogBehavior::None);
    g->IncomeTracker->ClaimIdleIncome(2);
    g->UIManager->IdleIncomeDialog->Hide();
    hg.Seconds(10);

    const double gained = g->Energy() - energyBefore;
    const double counted = Breakdown().RunTotal() - countedBefore;
    ASSERT_GT(gained, 0);
    // Both figures add up the same gains in a different order, so only rounding may part them.
    EXPECT_NEAR(counted, gained, gained * 1e-12);
    for (EnergySourceKind kind :
         {EnergySourceKind::Bounce, EnergySourceKind::Gizmo, EnergySourceKind::Projectile,
          EnergySourceKind::Power, EnergySourceKind::BonusBoost, EnergySourceKind::Reward,
          EnergySourceKind::TimeSkip})
        EXPECT_GT(Sum(kind), 0) << game::EnumName(kind);
    // Nothing was away-time: the skip's claim is all the skip's.
    EXPECT_EQ(Sum(EnergySourceKind::IdleIncome), 0);
    // The chart's current hour holds the same Energy as the run.
    const std::vector<EnergyBreakdown::Hour> hours = Breakdown().History();
    double thisHour = 0;
    for (const auto& t : hours.back().Sources) thisHour += t.Energy;
    // This needs the whole stretch to fall in one hour: 52 seconds are played, and the 600 skipped
    // do not touch the network clock.
    EXPECT_NEAR(thisHour, Breakdown().RunTotal(), Breakdown().RunTotal() * 1e-12);
}

TEST_F(EnergyBreakdownGame, AClaimAfterTimeAwayAndASkipIsSharedByWhatEachAdded) {
    g->PlayerData->UnclaimedIdleIncome = 300;  // from time away
    g->IncomeTracker->IdleIncomeTracker.SetMovingAverage(1);
    g->SkipGameTime(100, game::SkipTimeIdleDialogBehavior::None);
    const double unclaimed = g->PlayerData->UnclaimedIdleIncome;
    const double skipped = unclaimed - 300;
    ASSERT_GT(skipped, 0);
    g->IncomeTracker->ClaimIdleIncome(2);
    // The claim's factor of 2 applies to both parts alike. If the skip added 100, the claim of 800
    // splits into 200 for the skip and 600 for the time away.
    EXPECT_DOUBLE_EQ(Breakdown().RunTotal(Of(EnergySourceKind::TimeSkip)), 2 * skipped);
    EXPECT_DOUBLE_EQ(Breakdown().RunTotal(Of(EnergySourceKind::IdleIncome)), 600);
    // The skip was paid: the next claim is all time away.
    g->PlayerData->UnclaimedIdleIncome = 50;
    g->IncomeTracker->ClaimIdleIncome(1);
    // 600 from the first claim plus this 50; a skip still remembered would draw part of the 50 to
    // itself.
    EXPECT_DOUBLE_EQ(Breakdown().RunTotal(Of(EnergySourceKind::IdleIncome)), 650);
}

TEST_F(EnergyBreakdownGame, HoursMoveOnWithTheClockAndTheChartKeepsADay) {
    const int32_t now = Hour();
    ASSERT_GT(now, 400000) << "the network clock is set";
    // Three hours ago the bounces of kind 0 had made 5, and 1 and 2 the
    // hours before; rewards had made 7 in an earlier run, none in this one.
    Data().Hour = now - 3;
    // Each row holds the key, the run total, this hour and the earlier hours as text, oldest
    // first. For b0 the run's 8 is 1 + 2 + 5. The 7 of r lies in the hour before Data().Hour, four
    // hours ago.
    Data().Sources = {{"b0", 8, 5, {"1", "2"}}, {"r", 0, 0, {"7"}}};
    Breakdown().Record(EnergySource::Bounce(0), 4);

    EXPECT_EQ(Data().Hour, now);
    const game::EnergySourceData& bounces = Data().Sources[0];
    // Three hours have passed: the 5 becomes an earlier hour, two empty hours follow it, and the
    // new 4 opens the current one, taking the run total from 8 to 12.
    EXPECT_EQ(bounces.EarlierHours, (std::vector<std::string>{"1", "2", "5", "0", "0"}));
    EXPECT_EQ(bounces.ThisHour, 4);
    EXPECT_EQ(bounces.RunTotal, 12);
    const std::vector<EnergyBreakdown::Hour> hours = Breakdown().History();
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours.back().Index, now);
    // The current hour is the last of the 24, so the hour n back is at index 23 - n.
    auto at = [&](int ago) {
        double sum = 0;
        for (const auto& t : hours[static_cast<size_t>(23 - ago)].Sources) sum += t.Energy;
        return sum;
    };
    EXPECT_EQ(at(0), 4);
    EXPECT_EQ(at(3), 5);
    EXPECT_EQ(at(4), 2 + 7);
    EXPECT_EQ(at(5), 1);

    // A day later only this run's totals are left; a source of nothing goes.
    Data().Hour = now - 30;
    // Thirty hours empty the 24-hour chart. b0 stays for its run total of 12, while r, with
    // neither a run total nor hours left, is dropped.
    Breakdown().Record(EnergySource::Bounce(1), 1);
    ASSERT_EQ(Data().Sources.size(), 2u);
    EXPECT_EQ(Data().Sources[0].Source, "b0");
    EXPECT_TRUE(Data().Sources[0].EarlierHours.empty());
    EXPECT_EQ(Data().Sources[0].RunTotal, 12);
    EXPECT_EQ(Data().Sources[1].Source, "b1");
}

TEST_F(EnergyBreakdownGame, TheFiguresComeBackWithTheSave) {
    // Neither 1234.5678 nor 0.1 is exact in binary, so a save that rounded its numbers would fail
    // the comparison below.
    Breakdown().Record(Of(EnergySourceKind::Reward), 1234.5678);
    Breakdown().Record(EnergySource::Bounce(2), 0.1);
    const std::vector<EnergyBreakdown::Total> totals = Breakdown().RunTotals();
    const int32_t hour = Data().Hour;

    g = &hg.Restart();
    const std::vector<EnergyBreakdown::Total> back = Breakdown().RunTotals();
    ASSERT_EQ(back.size(), totals.size());
    for (size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(back[i].Source, totals[i].Source);
        EXPECT_EQ(back[i].Energy, totals[i].Energy) << "to the last bit";
    }
    EXPECT_EQ(Data().Hour, hour);
}

TEST_F(EnergyBreakdownGame, RegenesisStartsTheFiguresAgain) {
    Breakdown().Record(Of(EnergySourceKind::Reward), 500);
    g->PrestigeManager->FinishPrestige();
    EXPECT_EQ(Breakdown().RunTotal(), 0);
    EXPECT_TRUE(Data().Sources.empty());
    for (const auto& hour : Breakdown().History()) EXPECT_TRUE(hour.Sources.empty());
}

TEST_F(EnergyBreakdownGame, TheDialogGroupsTheSmallSourcesAndClosesLikeEveryDialog) {
    // Twelve sources: bounces of kinds 0 to 9 (kind n made n + 1), powers
    // 100 and rewards 50, all this hour.
    for (int32_t id = 0; id < 10; ++id) Breakdown().Record(EnergySource::Bounce(id), id + 1.0);
    Breakdown().Record(Of(EnergySourceKind::Power), 100);
    Breakdown().Record(Of(EnergySourceKind::Reward), 50);
    const double total = 55 + 150;

    game::UIManager& ui = *g->UIManager;
    ui.OptionsDialog->Show();
    engine::Transform* button =
        ui.OptionsDialog->transform().Find("Panel/MoreRow/StatisticsButton");
    ASSERT_NE(button, nullptr);
    button->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
    game::StatisticsDialog& dialog = *ui.StatisticsDialog;
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_FALSE(ui.OptionsDialog->IsShowing());

    const auto rows = dialog.Table();
    // Nine sources get a row each and the rest share the tenth. By size these are 100, 50 and the
    // bounces from 10 down to 4, which leaves 3, 2 and 1 for the last row.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].Name, "Powers");
    EXPECT_NEAR(rows[0].Share, 100 / total * 100, 1e-9);
    EXPECT_EQ(rows[1].Name, "Rewards");
    EXPECT_EQ(rows[8].Energy, 4);  // the seventh bounce kind from the top: kind 3
    EXPECT_EQ(rows[9].Name, "Other (3 sources)");
    EXPECT_EQ(rows[9].Energy, 3 + 2 + 1);
    double shares = 0;
    for (const auto& row : rows) shares += row.Share;
    EXPECT_NEAR(shares, 100, 1e-9);
    EXPECT_EQ(dialog.RowNames[0]->text, "Powers");
    EXPECT_EQ(dialog.RowEnergies[0]->text, game::DoubleExtension::ToLetterSuffix(100));
    // 50 of the total of 205 is 24.39 percent.
    EXPECT_EQ(dialog.RowShares[1]->text, "24.4 %");

    const auto chart = dialog.Chart();
    ASSERT_EQ(chart.size(), 6u);
    EXPECT_EQ(chart[0].Name, "Powers");
    EXPECT_EQ(chart[5].Name, "Other");
    // The chart names only five sources, 100, 50, 10, 9 and 8, so 28 is left for Other.
    EXPECT_EQ(chart[5].Hours.back(), 55 - 10 - 9 - 8);
    EXPECT_EQ(dialog.LegendTexts[5]->text, "Other");
    EXPECT_TRUE(dialog.Bars.back()[0]->gameObject().activeSelf()) << "the tallest band shows";

    dialog.CloseButton->onClick.Invoke();
    EXPECT_FALSE(dialog.IsShowing());
    dialog.Show();
    hg.Frames(1);
    // Escape goes in as platform events, with a frame after each one so that the game gets to
    // handle it.
    hg.Backend().Push({platform::PlatformEvent::Type::KeyDown, platform::Key::Escape});
    hg.Frames(1);
    hg.Backend().Push({platform::PlatformEvent::Type::KeyUp, platform::Key::Escape});
    hg.Frames(1);
    EXPECT_FALSE(dialog.IsShowing());
}

}  // namespace
