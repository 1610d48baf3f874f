// Screenshots of the firing and spinning gizmos at work among objects, for
// looking at, not for checking: a flywheel flinging objects, pulse lazers and
// sonic dishes with their shots in flight, a seeker's missile on its way and
// its puff. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='FiringGizmosLooksShots.*'

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_projectile.h"
#include "game/gizmos/pulse_lazer_gizmo.h"
#include "game/gizmos/seeker_gizmo.h"
#include "game/gizmos/sonic_pulse_gizmo.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using engine::Vec2;
using game::GizmoType;

class FiringGizmosLooksShots : public testsupport::LooksShots {
protected:
    void SetUp() override {
        LooksShots::SetUp();
        if (IsSkipped()) return;
        hg_ = std::make_unique<testsupport::HeadlessGame>();
        G().PlayerData->HighestCurrentObjectIdUnlocked = 6;
        G().UniverseManager->Initialize();
    }

    game::Game& G() { return hg_->Game(); }

    game::Gizmo& Place(GizmoType type, Vec2 at, int32_t orientation = 0) {
        game::Gizmo* gizmo = G().GizmoManager->CreateGizmoAndInitialize(type);
        EXPECT_NE(gizmo, nullptr);
        gizmo->SetRelativePosition(at);
        gizmo->SetOrientation(orientation);
        return *gizmo;
    }

    void Populate(int count) {
        for (int i = 0; i < count; ++i) {
            int32_t id = std::max(0, 6 - (i * 7) % 8);
            float x = -440 + static_cast<float>((i * 263) % 880);
            float y = -640 + static_cast<float>((i * 397) % 1280);
            game::MergeableObject* o = G().MergeableObjectManager->CreateMergeableObject(id);
            o->SetRelativePosition({x, y});
            o->Body->SetVelocity(
                {static_cast<float>((i * 37) % 120 - 60), static_cast<float>((i * 53) % 120 - 60)});
        }
    }

    std::unique_ptr<testsupport::HeadlessGame> hg_;
};

// All four kinds at work among objects, shots in flight.
TEST_F(FiringGizmosLooksShots, AtWork) {
    Place(GizmoType::Flywheel, {-250, 250});
    Place(GizmoType::Flywheel, {280, -200}, 1);
    auto& lazer = dynamic_cast<game::PulseLazerGizmo&>(Place(GizmoType::PulseLazer, {-330, -250}));
    auto& lazer2 =
        dynamic_cast<game::PulseLazerGizmo&>(Place(GizmoType::PulseLazer, {350, 100}, 1));
    auto& sonic = dynamic_cast<game::SonicPulseGizmo&>(Place(GizmoType::SonicPulse, {0, -250}));
    auto& seeker = dynamic_cast<game::SeekerGizmo&>(Place(GizmoType::Seeker, {60, 420}));
    Populate(22);
    hg_->Seconds(2);
    // Shots at several points of their flight.
    lazer.Fire();
    lazer2.Fire();
    sonic.Fire();
    seeker.Launch();
    hg_->Seconds(0.5);
    lazer.Fire();
    ShotOf(*hg_, "firing-gizmos-at-work", 20);
    hg_->Seconds(1.2);
    seeker.Launch();
    ShotOf(*hg_, "firing-gizmos-later", 30);
}

// The four kinds up close, side by side, one of each shot beside its gun.
TEST_F(FiringGizmosLooksShots, Kinds) {
    Place(GizmoType::Flywheel, {-300, 300});
    auto& lazer = dynamic_cast<game::PulseLazerGizmo&>(Place(GizmoType::PulseLazer, {-100, 250}));
    auto& sonic = dynamic_cast<game::SonicPulseGizmo&>(Place(GizmoType::SonicPulse, {100, 250}));
    auto& seeker = dynamic_cast<game::SeekerGizmo&>(Place(GizmoType::Seeker, {320, 280}));
    game::MergeableObject* o = G().MergeableObjectManager->CreateMergeableObject(3);
    o->SetRelativePosition({320, -250});
    G().MergeableObjectManager->GlobalSpeedModifier = 0;
    hg_->Frames(2);
    lazer.Fire();
    sonic.Fire();
    seeker.Launch();
    ShotOf(*hg_, "firing-gizmos-kinds", 25);
}

// A held pulse lazer: the placement frame and the hint a player reads.
TEST_F(FiringGizmosLooksShots, HeldPulseLazer) {
    Populate(12);
    game::Gizmo& lazer = Place(GizmoType::PulseLazer, {-150, 200});
    hg_->Frames(30);
    lazer.OnDragStart(lazer.DragPosition());
    ShotOf(*hg_, "firing-gizmos-held", 60);
}

}  // namespace
