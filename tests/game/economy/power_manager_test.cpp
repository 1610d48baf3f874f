// Powers: the lottery and its group limit, a slot's life from Ready to a
// new power, the skips, each power's effect on a short run against the same
// run without it, and a running power across a restart and time away.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/auto_merge_button.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_transform_toggle.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_floor.h"
#include "game/universe/universe_manager.h"
#include "platform/ntp_client.h"
#include "tests/game/universe/universe_fixture.h"
#include "tests/support/headless_game.h"

namespace {

using game::PowerConfig;
using game::PowerState;
using game::PowerType;
using Type = platform::PlatformEvent::Type;

PowerConfig Power(PowerType type, float strength = 2, float duration = 60, float cooldown = 600,
                  float lotteryMax = 100, int32_t groupMax = 3) {
    PowerConfig c;
    c.Type = type;
    c.Name = game::EnumName(type);
    c.ActiveText = "On!";
    c.IconSpriteName = "power-income";
    c.Strength = strength;
    c.Duration = duration;
    c.Cooldown = cooldown;
    c.LotteryMax = lotteryMax;
    c.GroupMax = groupMax;
    return c;
}

std::vector<game::PowerStateData> ReadySlots(const std::vector<PowerConfig>& configs) {
    std::vector<game::PowerStateData> records;
    for (const PowerConfig& c : configs) {
        game::PowerStateData d;
        d.PowerState = PowerState::Ready;
        d.PowerConfig = c;
        records.push_back(d);
    }
    return records;
}

class PowerTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::PowerManager& powers = *g.PowerManager;

    /// The three slots hold `configs`, Ready.
    void UseSlots(const std::vector<PowerConfig>& configs) {
        powers.SetPowerStates(ReadySlots(configs));
        ASSERT_EQ(powers.PowerListItems.size(), 3u);
    }
    game::PowerListItem& Slot(int i) { return *powers.PowerListItems[static_cast<size_t>(i)]; }
};

// ---------------------------------------------------------------- the lottery

TEST_F(PowerTest, EachPowerIsDrawnAsOftenAsItsBandIsWide) {
    struct Case {
        const char* name;
        std::vector<float> bands;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {"three bands", {50, 80, 100}, {0.5, 0.3, 0.2}},
        {"the shipped bands", {25, 45, 62, 80, 92, 100}, {0.25, 0.20, 0.17, 0.18, 0.12, 0.08}},
        {"uneven top", {1, 2, 40}, {0.025, 0.025, 0.95}},
    };
    // 40000 draws: one standard deviation of a share is at most 0.0025, so
    // 0.01 is four of them.
    constexpr int kDraws = 40000;
    constexpr double kTolerance = 0.01;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.Config->PowerConfigList.clear();
        for (size_t i = 0; i < c.bands.size(); ++i) {
            PowerConfig p = Power(PowerType::IncomeMultiply, 2, 60, 600, c.bands[i]);
            p.Name = "band" + std::to_string(i);
            g.Config->PowerConfigList.push_back(p);
        }
        for (uint32_t seed : {1u, 2u, 3u}) {
            engine::Random::InitState(seed);
            std::map<std::string, int> counts;
            for (int i = 0; i < kDraws; ++i) ++counts[powers.GetPowerConfigFromLottery().Name];
            for (size_t i = 0; i < c.bands.size(); ++i) {
                const double share = counts["band" + std::to_string(i)] / double(kDraws);
                EXPECT_NEAR(share, c.shares[i], kTolerance) << "band " << i << " seed " << seed;
                if (seed == 1)
                    std::cout << "[lottery] " << c.name << " band " << i << ": expected "
                              << c.shares[i] << ", drawn " << share << "\n";
            }
        }
    }
}

TEST_F(PowerTest, BandsThatDoNotReachTheTopStillDrawSafely) {
    struct Case {
        const char* name;
        std::vector<float> bands;
        std::vector<int32_t> groupMax;
        std::optional<size_t> always;  ///< the one band every draw gives, if any
    };
    const Case cases[] = {
        // No band has width: r is 0 and below no bound, so the last is taken.
        {"all bands zero", {0, 0, 0}, {3, 3, 3}, 2},
        // The last bound is below an earlier one: r never passes the first.
        {"falling bounds", {50, 30}, {3, 3}, 0},
        // No type may be drawn at all: the 500th draw is taken.
        {"no group room", {10, 20}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.Config->PowerConfigList.clear();
        for (size_t i = 0; i < c.bands.size(); ++i) {
            PowerConfig p =
                Power(static_cast<PowerType>(2 + i), 2, 60, 600, c.bands[i], c.groupMax[i]);
            p.Name = "band" + std::to_string(i);
            g.Config->PowerConfigList.push_back(p);
        }
        for (int i = 0; i < 200; ++i) {
            const std::string name = powers.GetNewPowerConfig().Name;
            ASSERT_TRUE(name == "band0" || name == "band1" || name == "band2") << name;
            if (c.always) {
                EXPECT_EQ(name, "band" + std::to_string(*c.always));
            }
        }
        // Redrawing the slots works as well.
        powers.ResetAfterPrestige();
        EXPECT_EQ(powers.ReadySlotCount(), 3);
    }

    // No power configured at all: the slots hold an empty power that does nothing.
    g.Config->PowerConfigList.clear();
    powers.SetPowerStates({});
    ASSERT_EQ(powers.PowerListItems.size(), 3u);
    EXPECT_EQ(Slot(0).PowerConfig.Name, "");
    Slot(0).OnClick();
    hg.Frames(2);
    EXPECT_EQ(powers.IncomeMultiplier, 1);
}

TEST_F(PowerTest, NoTwoReadySlotsEverShareATypeWhoseGroupMaxIsOne) {
    // The shipped powers: every type at most once among the Ready slots.
    ASSERT_GE(g.Config->PowerConfigList.size(), 3u);
    auto check = [&] {
        std::map<PowerType, int> ready;
        for (game::PowerListItem* item : powers.PowerListItems)
            if (item->State() == PowerState::Ready) ++ready[item->PowerConfig.Type];
        for (const auto& [type, count] : ready)
            for (const PowerConfig& c : g.Config->PowerConfigList)
                if (c.Type == type) {
                    ASSERT_LE(count, c.GroupMax) << game::EnumName(type);
                }
    };
    engine::Random::InitState(7);
    for (int round = 0; round < 400; ++round) {
        // One slot at a time draws again, the other two keep theirs.
        Slot(round % 3).SetState(PowerState::SelectingNewPower);
        check();
    }
    for (int round = 0; round < 100; ++round) {
        powers.ResetAfterPrestige();
        check();
    }
}

// ---------------------------------------------------------------- a slot's life

TEST_F(PowerTest, ASlotRunsCoolsAndDrawsANewPower) {
    g.Config->PowerSkipSecondsPerGem = 60;
    UseSlots({Power(PowerType::IncomeMultiply, 2, 10, 600), Power(PowerType::ObjectDiscount, 0.5f),
              Power(PowerType::AutoMerge, 1)});
    game::PowerListItem& slot = Slot(0);
    const int activated = g.PlayerData->Stats.PowersActivated;
    universetest::EventCounter started(g.EventManager->onPowerActivated);
    universetest::EventCounter ended(g.EventManager->onPowerCleanedUp);

    slot.OnClick();
    EXPECT_EQ(slot.State(), PowerState::Executing);
    EXPECT_EQ(powers.IncomeMultiplier, 2);
    EXPECT_TRUE(powers.IsAnyPowerActive());
    EXPECT_EQ(g.PlayerData->Stats.PowersActivated, activated + 1);
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(hg.Audio().Count("on-power-activated"), 1);
    EXPECT_EQ(powers.GetPowerStateData()[0].PowerState, PowerState::Executing);
    slot.OnClick();  // a running power is not fired again
    EXPECT_EQ(powers.IncomeMultiplier, 2);

    // Skipped game time does not shorten a running power.
    g.TimeManager->SkippedTimeSeconds += 500;
    hg.Seconds(5);
    EXPECT_EQ(slot.State(), PowerState::Executing);
    EXPECT_NEAR(slot.StateTimeRemaining(), 5, 0.1);
    EXPECT_EQ(slot.TitleText->text, "00:05") << "the title counts the power down";
    hg.Seconds(5.1);
    EXPECT_EQ(slot.State(), PowerState::Cooling);
    EXPECT_EQ(powers.IncomeMultiplier, 1);
    EXPECT_FALSE(powers.IsAnyPowerActive());
    EXPECT_EQ(ended.count, 1);

    // It shortens a cooldown: 600 s less 475 skipped leaves 125, 3 gems at 60 s a gem.
    g.TimeManager->SkippedTimeSeconds += 475;
    hg.Frames(1);
    EXPECT_NEAR(slot.StateTimeRemaining(), 125, 0.2);
    EXPECT_EQ(slot.GetOfferGemCost(), 3);
    EXPECT_EQ(slot.SkipCostText->text, "3");

    // Too few gems: nothing; enough: they are spent and a new power is drawn.
    g.SetGems(2);
    slot.OnClick();
    EXPECT_EQ(slot.State(), PowerState::Cooling);
    g.SetGems(10);
    slot.OnClick();
    EXPECT_EQ(g.Gems(), 7);
    EXPECT_EQ(slot.State(), PowerState::Ready);
    EXPECT_EQ(powers.GetPowerStateData()[0].PowerState, PowerState::Ready);
    EXPECT_EQ(powers.GetPowerStateData()[0].PowerConfig.Name, slot.PowerConfig.Name);

    // A cooldown that runs out draws on its own.
    slot.OnClick();
    hg.Seconds(slot.PowerConfig.Duration + 0.2);
    ASSERT_EQ(slot.State(), PowerState::Cooling);
    g.TimeManager->SkippedTimeSeconds += slot.PowerConfig.Cooldown;
    hg.Frames(1);
    EXPECT_EQ(slot.State(), PowerState::Ready);
}

TEST_F(PowerTest, ARewardedVideoSkipsTheCooldown) {
    g.Config->PowerConfigList = {Power(PowerType::IncomeMultiply, 2, 1, 600)};
    UseSlots({Power(PowerType::IncomeMultiply, 2, 1, 600), Power(PowerType::ObjectDiscount, 0.5f),
              Power(PowerType::AutoMerge, 1)});
    game::PowerListItem& slot = Slot(0);
    slot.OnClick();
    hg.Seconds(1.2);
    ASSERT_EQ(slot.State(), PowerState::Cooling);
    game::SimulatedVideoAdAgent& agent = *g.AdManager->SimulatedVideoAdAgent;
    ASSERT_TRUE(agent.IsAdAvailable());
    EXPECT_TRUE(slot.VideoButton->interactable());

    // An advert left early pays nothing.
    agent.CloseNextEarly();
    slot.OnVideoClick();
    hg.Seconds(3);
    EXPECT_EQ(slot.State(), PowerState::Cooling);
    hg.Seconds(3);

    hg.Seconds(1.2);  // the next advert loads
    ASSERT_TRUE(agent.IsAdAvailable());
    slot.OnVideoClick();
    hg.Seconds(5.5);
    ASSERT_TRUE(agent.HasRewarded());
    agent.CloseAd();
    hg.Frames(2);
    EXPECT_EQ(slot.State(), PowerState::Ready);

    // No advert ready: the video button cannot be pressed.
    slot.OnClick();
    hg.Seconds(1.2);
    agent.SetFill(game::SimulatedAdFill::NoFill);
    hg.Frames(1);
    EXPECT_EQ(slot.State(), PowerState::Cooling);
    EXPECT_FALSE(slot.VideoButton->interactable());
}

TEST_F(PowerTest, OverlappingPowersMultiplyAndEndBackAtOne) {
    const PowerConfig discount = Power(PowerType::ObjectDiscount, 0.5f, 10);
    const PowerConfig merge = Power(PowerType::AutoMerge, 1, 20);
    powers.Execute(discount);
    powers.Execute(discount, 5);
    EXPECT_EQ(g.ObjectStoreManager->GlobalCostMultiplier, 0.25);
    powers.Execute(merge);
    // Neither a discount nor an auto-merge makes income "powered".
    EXPECT_FALSE(powers.IsAnyPowerActive());
    EXPECT_TRUE(powers.IsPowerActive(PowerType::AutoMerge));
    hg.Seconds(5.1);
    EXPECT_EQ(g.ObjectStoreManager->GlobalCostMultiplier, 0.5);
    hg.Seconds(5);
    EXPECT_EQ(g.ObjectStoreManager->GlobalCostMultiplier, 1);
    EXPECT_FALSE(powers.IsPowerActive(PowerType::ObjectDiscount));

    // Income powers of 2 and 3 make 6; a strength of 1/3 never leaves a
    // crumb behind.
    powers.Execute(Power(PowerType::IncomeMultiply, 2, 4));
    powers.Execute(Power(PowerType::IncomeMultiply, 3, 2));
    EXPECT_EQ(powers.IncomeMultiplier, 6);
    EXPECT_EQ(powers.IncomeModifierCount, 2);
    hg.Seconds(2.1);
    EXPECT_EQ(powers.IncomeMultiplier, 2);
    hg.Seconds(2);
    EXPECT_EQ(powers.IncomeMultiplier, 1);
    EXPECT_EQ(powers.IncomeModifierCount, 0);
    powers.Execute(Power(PowerType::ObjectDiscount, 1 / 3.0f, 1));
    powers.Execute(Power(PowerType::ObjectDiscount, 1 / 3.0f, 2));
    hg.Seconds(2.1);
    EXPECT_EQ(g.ObjectStoreManager->GlobalCostMultiplier, 1);

    // The HUD button follows the power that ends last: a shorter one does not restart it.
    powers.Execute(Power(PowerType::IncomeMultiply, 2, 10));
    hg.Seconds(5);
    const float fill = powers.PowerButtonFill();
    EXPECT_NEAR(fill, 0.5, 0.02);
    powers.Execute(Power(PowerType::IncomeMultiply, 2, 2));
    EXPECT_FLOAT_EQ(powers.PowerButtonFill(), fill);
    powers.Execute(Power(PowerType::IncomeMultiply, 2, 8));
    EXPECT_FLOAT_EQ(powers.PowerButtonFill(), 0);
    EXPECT_TRUE(g.UIManager->PowerButtonImage->gameObject().activeSelf());
    hg.Seconds(8.1);
    EXPECT_FALSE(powers.IsPowerButtonFilling());
    EXPECT_FALSE(g.UIManager->PowerButtonImage->gameObject().activeSelf());

    // The two types without an effect only say so.
    powers.Execute(Power(PowerType::DragObjects));
    EXPECT_TRUE(hg.Log().Contains("Unhandled power execute type: DragObjects"));
}

TEST_F(PowerTest, TheAutoMergeShortcutShowsWhileAMergeWouldHelpAndNoneRuns) {
    game::AutoMergeButton& shortcut = *g.UIManager->AutoMergeButtonController;
    game::UITransformToggle& slide = *shortcut.SlideToggle;
    g.Config->AutoMergeMinObjectCount = 3;
    g.PlayerData->HighestCurrentObjectIdUnlocked = 2;
    hg.Frames(1);
    EXPECT_TRUE(slide.IsToggledOn()) << "out of sight in an empty universe";
    // Objects of the best kind do not count; four below it are more than three.
    for (int id : {2, 2, 0, 1, 0})
        g.MergeableObjectManager->CreateNewMergeableObject(g.Config->ObjectConfigList[id]);
    EXPECT_TRUE(slide.IsToggledOn());
    g.MergeableObjectManager->CreateNewMergeableObject(g.Config->ObjectConfigList[1]);
    EXPECT_FALSE(slide.IsToggledOn());
    powers.Execute(Power(PowerType::AutoMerge, 1, 2));
    EXPECT_TRUE(slide.IsToggledOn()) << "an auto-merge runs";
    // Two and two of a kind cannot merge in threes: when the auto-merge
    // ends they are still there, and the shortcut is back at once.
    hg.Seconds(2.1);
    EXPECT_FALSE(powers.IsPowerActive(PowerType::AutoMerge));
    EXPECT_TRUE(shortcut.IsButtonShowing());
    EXPECT_FALSE(slide.IsToggledOn());
}

TEST_F(PowerTest, ThePowerButtonOpensAndClosesThePowersTab) {
    using TabName = game::BottomTabs::TabName;
    game::UIManager& ui = *g.UIManager;
    ui.DeselectAllTabs();
    auto* button = ui.PowerStoreButton->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(ui.SelectedTabName(), TabName::Powers);
    EXPECT_EQ(ui.PowerStoreUI->anchoredPosition().y, 0) << "the pane is in view";
    button->onClick.Invoke();
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);
}

// ---------------------------------------------------------------- effects on a run

// The same universe twice, with and without a power: a few objects of the
// first kinds bouncing about.
struct EffectRun {
    universetest::RecordingEffects effects;
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();

    explicit EffectRun(int32_t highest = 0, uint32_t seed = 12345) : hg({.seed = seed}) {
        game::UniverseManager& universe = *g.UniverseManager;
        universe.Effects = &effects;
        universe.Floor->CoverTop = nullptr;
        universe.Floor->Follow();
        std::vector<game::ObjectConfig> kinds;
        for (int32_t id = 0; id < 5; ++id) kinds.push_back(universetest::Kind(id, 60 + 30.0 * id));
        g.Config->ObjectConfigList = kinds;
        g.PlayerData->HighestCurrentObjectIdUnlocked = highest;
        universe.Initialize();
    }
    ~EffectRun() { g.UniverseManager->Effects = &game::UniverseEffects::None(); }

    void Spawn(int32_t id, int count, float speed = 300) {
        for (int i = 0; i < count; ++i) {
            game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(id);
            const float k = static_cast<float>(g.MergeableObjectManager->AllObjects.size());
            o->SetRelativePosition(
                {-400 + std::fmod(k * 170, 800.0f), -600 + std::fmod(k * 290, 1200.0f)});
            o->Body->SetVelocity({std::cos(k) * speed, std::sin(k) * speed});
        }
    }
    /// Mean speed of the objects over `seconds`, sampled every frame.
    double MeanSpeed(double seconds) {
        double sum = 0;
        int samples = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            hg.Frames(1);
            for (game::MergeableObject* o : g.MergeableObjectManager->AllObjects) {
                sum += o->Body->velocity().Length();
                ++samples;
            }
        }
        return samples > 0 ? sum / samples : 0;
    }
};

TEST(PowerEffects, AnIncomePowerMultipliesTheEnergyOfTheSameBounces) {
    // Any income power lifts the walls' cooldown, so a power of strength 1
    // gives the same bounces and the same pay per bounce as no power
    // gives... per bounce; the strength-2 power pays twice that exactly.
    auto energyOver = [](std::optional<float> strength) {
        EffectRun run;
        run.Spawn(0, 6);
        run.hg.Frames(1);
        if (strength) run.g.PowerManager->Execute(Power(PowerType::IncomeMultiply, *strength, 30));
        const double before = run.g.Energy();
        run.hg.Seconds(20);
        return run.g.Energy() - before;
    };
    const double none = energyOver(std::nullopt);
    const double one = energyOver(1.0f);
    const double two = energyOver(2.0f);
    const double three = energyOver(3.0f);
    std::cout << "[effect] income over 20 s: no power " << none << ", strength 1 " << one
              << ", strength 2 " << two << ", strength 3 " << three << "\n";
    ASSERT_GT(none, 0);
    EXPECT_GE(one, none) << "the walls pay on every bounce while it runs";
    EXPECT_NEAR(two / one, 2.0, 1e-9);
    EXPECT_NEAR(three / one, 3.0, 1e-9);
    EXPECT_GE(two / none, 2.0);
}

TEST(PowerEffects, ASpeedPowerRaisesTheMeanSpeedAndTheTrustedClockByItsStrength) {
    auto measure = [](std::optional<float> strength, double* trustedGain) {
        EffectRun run;
        // Slow starts: every object soon moves at its minimum speed.
        run.Spawn(0, 6, 5);
        run.hg.Frames(1);
        if (strength) run.g.PowerManager->Execute(Power(PowerType::SpeedMultiply, *strength, 30));
        const double t0 = run.g.TimeManager->TrustedGameTimestamp();
        const double mean = run.MeanSpeed(10);
        *trustedGain = run.g.TimeManager->TrustedGameTimestamp() - t0;
        return mean;
    };
    double clockNone = 0, clockTwo = 0;
    const double none = measure(std::nullopt, &clockNone);
    const double two = measure(2.0f, &clockTwo);
    std::cout << "[effect] mean object speed over 10 s: no power " << none << ", strength 2 " << two
              << " (x" << two / none << "); trusted clock " << clockNone << " s vs " << clockTwo
              << " s\n";
    EXPECT_NEAR(two / none, 2.0, 0.2);
    EXPECT_NEAR(clockTwo / clockNone, 2.0, 0.01);
}

TEST(PowerEffects, ADiscountLowersEveryStorePriceByItsStrength) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::ObjectStoreManager& store = *g.ObjectStoreManager;
    ASSERT_FALSE(store.StoreListItems.empty());
    std::vector<double> before;
    for (game::ObjectStoreListItem* item : store.StoreListItems)
        before.push_back(item->GetObjectCost());
    g.PowerManager->Execute(Power(PowerType::ObjectDiscount, 0.5f, 5));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(store.StoreListItems[i]->GetObjectCost(), before[i] * 0.5) << i;
    std::cout << "[effect] first card's price: " << before[0] << " -> "
              << store.StoreListItems[0]->GetObjectCost() << "\n";
    hg.Seconds(5.1);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(store.StoreListItems[i]->GetObjectCost(), before[i]) << i;
}

TEST(PowerEffects, AutoMergeMergesEveryAvailableGroup) {
    // Kinds 0 to 2 unlocked, so 0 and 1 can merge (three make one).
    auto after = [](bool autoMerge, int* merged) {
        EffectRun run(2);
        run.Spawn(0, 9);
        run.Spawn(1, 2);
        run.hg.Frames(1);
        if (autoMerge) run.g.PowerManager->Execute(Power(PowerType::AutoMerge, 1, 30));
        run.hg.Seconds(25);
        *merged = run.g.PlayerData->Stats.ObjectsMerged;
        std::map<int32_t, int> counts;
        for (game::MergeableObject* o : run.g.MergeableObjectManager->AllObjects)
            ++counts[o->Config.Id];
        return counts;
    };
    int mergedWithout = 0, mergedWith = 0;
    std::map<int32_t, int> without = after(false, &mergedWithout);
    std::map<int32_t, int> with = after(true, &mergedWith);
    std::cout << "[effect] merges in 25 s: without " << mergedWithout
              << " (kinds 0/1/2: " << without[0] << "/" << without[1] << "/" << without[2]
              << "), with auto-merge " << mergedWith << " (" << with[0] << "/" << with[1] << "/"
              << with[2] << ")\n";
    // Nine of kind 0 make three of kind 1; with the two there, five make
    // one of kind 2 and leave two, less than a group.
    EXPECT_EQ(mergedWith, 4);
    EXPECT_EQ(with[0], 0);
    EXPECT_EQ(with[1], 2);
    EXPECT_EQ(with[2], 1);
    EXPECT_LT(mergedWithout, mergedWith);
}

TEST(PowerEffects, AutoMergeFinishesInTimeWhateverTheSeed) {
    // The seed sets every object's rotation and spin, so each seed plays the
    // same objects out another way.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        EffectRun run(2, seed);
        run.Spawn(0, 9);
        run.Spawn(1, 2);
        run.hg.Frames(1);
        run.g.PowerManager->Execute(Power(PowerType::AutoMerge, 1, 30));
        double seconds = 0;
        while (seconds < 25 && run.g.PlayerData->Stats.ObjectsMerged < 4) {
            run.hg.Seconds(0.5);
            seconds += 0.5;
        }
        std::cout << "[effect] seed " << seed << ": auto-merge done in " << seconds << " s\n";
        EXPECT_EQ(run.g.PlayerData->Stats.ObjectsMerged, 4);
        EXPECT_EQ(run.g.MergeableObjectManager->GetMergeableObjectsInUniverse(0).size(), 0u);
    }
}

// ---------------------------------------------------------------- save and resume

// A time server that follows the device clock once it has one.
struct ClockNtp : platform::NtpClient {
    const platform::DeviceClock* clock = nullptr;
    std::optional<double> RequestUnixTime(const std::string&, std::string* error) override {
        if (clock != nullptr) return clock->UtcNowSeconds();
        if (error != nullptr) *error = "not yet";
        return std::nullopt;
    }
};

TEST(PowerResume, ARunningPowerRunsOnOrHasEndedAsTrustedTimeSays) {
    struct Case {
        const char* how;
        bool restart;  ///< a new process, else the app in the background
        double away;   ///< seconds
        bool running;  ///< the power still runs afterwards
    };
    // The power runs 60 s, the player leaves after 10; its cooldown is 600 s.
    const Case cases[] = {
        {"restart, 20 s away", true, 20, true},
        {"restart, 100 s away", true, 100, false},
        {"background, 20 s away", false, 20, true},
        {"background, 100 s away", false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ClockNtp ntp;
        testsupport::HeadlessGame hg({.ntp = &ntp});
        ntp.clock = &hg.Clock();
        hg.Game().Config->NTPServers = {"time.test"};
        game::Game* g = &hg.Game();
        // An empty universe that earns is a broken state, and is not saved.
        g->MergeableObjectManager->CreateMergeableObject(0);
        g->PowerManager->SetPowerStates(
            ReadySlots({Power(PowerType::IncomeMultiply, 2, 60, 600),
                        Power(PowerType::ObjectDiscount, 0.5f), Power(PowerType::AutoMerge, 1)}));
        hg.Frames(1);
        g->PowerManager->PowerListItems[0]->OnClick();
        hg.Seconds(10);
        if (c.restart) {
            g = &hg.Restart(c.away);
        } else {
            hg.Send(Type::Pause);
            hg.Clock().Advance(c.away);
            hg.Send(Type::Unpause);
        }
        hg.Frames(1);
        game::PowerManager& powers = *g->PowerManager;
        game::PowerListItem& slot = *powers.PowerListItems[0];
        const double left = slot.StateTimeRemaining();
        std::cout << "[resume] " << c.how << ": " << game::EnumName(slot.State()) << ", " << left
                  << " s left, income x" << powers.IncomeMultiplier << "\n";
        if (c.running) {
            EXPECT_EQ(slot.State(), PowerState::Executing);
            EXPECT_NEAR(left, 60 - 10 - c.away, 0.5);
            EXPECT_EQ(powers.IncomeMultiplier, 2);
            EXPECT_TRUE(powers.IsAnyPowerActive());
            // It ends when its time is up, not a full duration later.
            hg.Seconds(left + 0.2);
            EXPECT_EQ(slot.State(), PowerState::Cooling);
            EXPECT_EQ(powers.IncomeMultiplier, 1);
            EXPECT_NEAR(slot.StateTimeRemaining(), 600, 0.5);
        } else {
            // It ended 50 s into the time away and has cooled since.
            EXPECT_EQ(slot.State(), PowerState::Cooling);
            EXPECT_NEAR(left, 600 - (c.away - 50), 0.5);
            EXPECT_EQ(powers.IncomeMultiplier, 1);
            EXPECT_FALSE(powers.IsAnyPowerActive());
            EXPECT_FALSE(powers.IsPowerActive(PowerType::IncomeMultiply));
        }
    }
}

TEST(PowerResume, GameTimeSkippedWhileAPowerRunsDoesNotShortenItOverARestart) {
    // A speed power adds its extra game time to the skipped time as it
    // runs, and time skips add theirs: neither counts against it later.
    testsupport::HeadlessGame hg;
    game::Game* g = &hg.Game();
    g->MergeableObjectManager->CreateMergeableObject(0);
    g->PowerManager->SetPowerStates(
        ReadySlots({Power(PowerType::SpeedMultiply, 2, 45, 600),
                    Power(PowerType::ObjectDiscount, 0.5f), Power(PowerType::AutoMerge, 1)}));
    hg.Frames(1);
    g->PowerManager->PowerListItems[0]->OnClick();
    hg.Seconds(10);
    g->TimeManager->SkippedTimeSeconds += 1000;
    g = &hg.Restart(5);
    hg.Frames(1);
    game::PowerListItem& slot = *g->PowerManager->PowerListItems[0];
    EXPECT_EQ(slot.State(), PowerState::Executing);
    EXPECT_NEAR(slot.StateTimeRemaining(), 45 - 10 - 5, 0.5);
    EXPECT_EQ(g->TimeManager->TimeScale, 2);
    EXPECT_EQ(g->MergeableObjectManager->GlobalSpeedModifier, 2);
}

TEST(PowerResume, SlotsKeepTheirPowersAndCooldownsOverARestart) {
    testsupport::HeadlessGame hg;
    game::Game* g = &hg.Game();
    g->MergeableObjectManager->CreateMergeableObject(0);
    std::vector<std::string> names;
    for (game::PowerListItem* item : g->PowerManager->PowerListItems)
        names.push_back(item->PowerConfig.Name);
    // A new game's slots are the starting powers.
    ASSERT_EQ(g->Config->StartingPowers.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(
            names[i],
            g->Config->PowerConfigList[static_cast<size_t>(g->Config->StartingPowers[i])].Name);
    game::PowerListItem& first = *g->PowerManager->PowerListItems[0];
    first.OnClick();
    hg.Seconds(first.PowerConfig.Duration + 1);
    ASSERT_EQ(first.State(), PowerState::Cooling);
    const float cooling = first.StateTimeRemaining();

    g = &hg.Restart(300);
    game::PowerManager& powers = *g->PowerManager;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(powers.PowerListItems[i]->PowerConfig.Name, names[i]);
    EXPECT_EQ(powers.PowerListItems[0]->State(), PowerState::Cooling);
    EXPECT_NEAR(powers.PowerListItems[0]->StateTimeRemaining(), cooling - 300, 1);
    EXPECT_EQ(powers.PowerListItems[1]->State(), PowerState::Ready);
}

}  // namespace
