// Screenshots of the statistics for looking at, not for checking: the
// dialog after a few minutes of play with gizmos, a power and the bonus
// boost, the same with a day of earlier hours behind it, and the options
// with the button that opens it. Written only
// when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='StatisticsLooksShots.*'

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/options_dialog.h"
#include "game/ui/statistics_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/looks_shots.h"

namespace {

using game::GizmoType;

class StatisticsLooksShots : public testsupport::GameLooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        // A player a few kinds in, with gizmos of each way of paying.
        game::Game& g = StartGameAtKind(4);
        for (int i = 0; i < 18; ++i) {
            game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(i % 4);
            o->SetRelativePosition(
                {-380.0f + 45 * i, -500.0f + static_cast<float>((i * 311) % 1000)});
            o->Body->SetVelocity({static_cast<float>((i * 37) % 240 - 120),
                                  static_cast<float>((i * 53) % 240 - 120)});
        }
        const std::pair<GizmoType, engine::Vec2> gizmos[] = {{GizmoType::Lazer, {-200, 250}},
                                                             {GizmoType::EnergyBox, {200, -150}},
                                                             {GizmoType::PulseLazer, {0, -450}},
                                                             {GizmoType::Seeker, {250, 400}},
                                                             {GizmoType::SonicPulse, {-250, -400}}};
        for (auto [type, at] : gizmos)
            if (game::Gizmo* gizmo = g.GizmoManager->CreateGizmoAndInitialize(type))
                gizmo->SetRelativePosition(at);
        // Two minutes of plain play, then a minute under a power and the boost.
        hg_->Seconds(120);
        g.BonusIncomeManager->AddTime(600);
        game::PowerManager& powers = *g.PowerManager;
        powers.Execute(powers.GetPowerConfig(game::PowerType::IncomeMultiply), 60);
        hg_->Seconds(60);
    }
};

TEST_F(StatisticsLooksShots, TheDialogAfterAFewMinutesOfPlay) {
    G().UIManager->StatisticsDialog->Show();
    Shot("statistics-minutes", 30);
}

TEST_F(StatisticsLooksShots, TheOptionsWithTheWayToTheStatistics) {
    G().UIManager->OptionsDialog->Show();
    Shot("statistics-options", 30);
}

TEST_F(StatisticsLooksShots, TheDialogWithADayOfHoursBehindIt) {
    // The earlier hours as a day of play would have left them: more in the
    // evening, nothing overnight.
    game::EnergyBreakdownData& data = G().EnergyBreakdown->Data();
    for (game::EnergySourceData& source : data.Sources) {
        source.EarlierHours.clear();
        for (int h = 0; h < 23; ++h) {
            const double weight = h < 6 ? 0 : 0.2 + 0.05 * (h - 6) + (h % 3 == 0 ? 0.3 : 0);
            source.EarlierHours.push_back(std::to_string(source.ThisHour * weight));
        }
    }
    G().UIManager->StatisticsDialog->Show();
    Shot("statistics-day", 30);
}

}  // namespace
