// Screenshots of the powers for looking at, not for checking: the Powers
// tab with a slot ready, one running and one cooling, and the HUD with the
// power button's ring and the auto-merge shortcut. Written only when
// MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='PowersLooksShots.*'

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/auto_merge_button.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using game::PowerState;

class PowersLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        // A player a few kinds in with plenty of small objects to merge.
        game::Game& g = StartGameAtKind(3);
        g.SetEnergy(12345.6);
        g.SetGems(24);
        for (int i = 0; i < 16; ++i) {
            game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(i % 3);
            o->SetRelativePosition(
                {-380.0f + 50 * i, -500.0f + static_cast<float>((i * 311) % 1000)});
            o->Body->SetVelocity(
                {static_cast<float>((i * 37) % 120 - 60), static_cast<float>((i * 53) % 120 - 60)});
        }
        // The shipped income, speed and discount powers in the three slots.
        const auto& list = g.Config->PowerConfigList;
        std::vector<game::PowerStateData> slots;
        for (size_t i : {size_t{0}, size_t{1}, size_t{2}}) {
            game::PowerStateData d;
            d.PowerState = PowerState::Ready;
            d.PowerConfig = list[i];
            slots.push_back(d);
        }
        g.PowerManager->SetPowerStates(slots);
        hg_->Frames(60);
    }

    game::PowerListItem& Slot(int i) {
        return *G().PowerManager->PowerListItems[static_cast<size_t>(i)];
    }
};

TEST_F(PowersLooksShots, TheTabWithAReadyARunningAndACoolingSlot) {
    game::Game& g = G();
    // The third slot ran earlier and now cools; the second runs.
    Slot(2).OnClick();
    hg_->Seconds(Slot(2).PowerConfig.Duration + 0.5);
    g.TimeManager->SkippedTimeSeconds += 300;
    Slot(1).OnClick();
    hg_->Seconds(12);
    g.UIManager->ShowPowerStore();
    // Taken while the running slot's text blinks on.
    Shot("powers-tab", 45);
    // With the store put away: the power button's ring and, as any object
    // below the best kind counts here, the auto-merge shortcut.
    g.Config->AutoMergeMinObjectCount = 0;
    g.UIManager->AutoMergeButtonController->UpdateAvailability();
    g.UIManager->DeselectAllTabs();
    Shot("powers-hud", 30);
}

}  // namespace
