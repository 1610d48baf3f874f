// Screenshots of the contact gizmos at work among objects, for looking at
// them, not for checking them. Written only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='ContactGizmoLooksShots.*'

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/energy_beam_gizmo.h"
#include "game/gizmos/fly_trap_gizmo.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/contact_gizmo_templates.h"
#include "game/time/time_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using engine::Vec2;
using game::Gizmo;
using game::GizmoState;
using game::GizmoType;

// Each test creates hg_ itself, and G() and the helpers dereference it, so none of them can be
// used before that. This lets a test choose the window size for every game it starts.
class ContactGizmoLooksShots : public testsupport::LooksShots {
protected:
    game::Game& G() { return hg_->Game(); }

    // Works only for kinds the manager can make; FlyTrap and EnergyBeam have to go through Build.
    Gizmo& Place(GizmoType type, Vec2 at, int32_t orientation = 0) {
        Gizmo* gizmo = G().GizmoManager->CreateGizmoAndInitialize(type);
        EXPECT_NE(gizmo, nullptr);
        gizmo->SetRelativePosition(at);
        gizmo->SetOrientation(orientation);
        return *gizmo;
    }

    // The two kinds the shop never sells, built from their templates.
    template <class Kind>
    Kind& Build(Kind& gizmo, Vec2 at, int32_t orientation = 0) {
        // Supplies by hand the back references and the purchase time, which a gizmo built from a
        // bare template does not get from the manager. They are set before Initialize so that it
        // can rely on them.
        gizmo.Game = &G();
        gizmo.GizmoManager = G().GizmoManager;
        gizmo.CreationTime = G().TimeManager->TrustedGameTimestamp();
        gizmo.SetRelativePosition(at);
        gizmo.SetOrientation(orientation);
        gizmo.Initialize();
        // The configuration has no rows for them.
        gizmo.GizmoLevelConfig.CooldownTime = 3;
        gizmo.GizmoLevelConfig.EnergyMultiplier = 1;
        return gizmo;
    }

    game::MergeableObject& Spawn(int32_t id, Vec2 at, Vec2 velocity) {
        game::MergeableObject* o = G().MergeableObjectManager->CreateMergeableObject(id);
        o->SetRelativePosition(at);
        o->Body->SetVelocity(velocity);
        return *o;
    }

    std::unique_ptr<testsupport::HeadlessGame> hg_;
};

TEST_F(ContactGizmoLooksShots, EveryContactKindAtWork) {
    for (platform::WindowSize size :
         {platform::WindowSize{1080, 1920}, platform::WindowSize{540, 960}}) {
        hg_ = std::make_unique<testsupport::HeadlessGame>();
        hg_->Backend().SetWindowSize(size);
        G().PlayerData->HighestCurrentObjectIdUnlocked = 6;
        // Initialize comes after the window size and the unlocked kind, so the universe is set up
        // with both already in place.
        G().UniverseManager->Initialize();
        game::GizmoManager& gizmos = *G().GizmoManager;

        Place(GizmoType::Bumper, {-330, 520});
        // Orientation -1 is a quarter turn clockwise from up, so from the far left the beam points
        // to the right, across the field.
        Gizmo& lazer = Place(GizmoType::Lazer, {-440, 140}, -1);
        Gizmo& slicer = Place(GizmoType::ArcSlicer, {250, 420});
        Place(GizmoType::DirectionalWall, {-120, 300});
        Place(GizmoType::SpeedPad, {170, 80});
        Place(GizmoType::Slide, {370, -170}, 1);
        Gizmo& box = Place(GizmoType::EnergyBox, {-300, -170});
        auto& trap = Build(game::ContactGizmoTemplates::FlyTrap(*gizmos.GizmoRoot), {20, -230});
        auto& beam = Build(game::ContactGizmoTemplates::EnergyBeam(*gizmos.GizmoRoot), {60, 630});
        // Bought gizmos with a cycle start out cooling; switching them on by hand puts lit beams
        // and a charged box into the first picture.
        lazer.SetState(GizmoState::Active);
        slicer.SetState(GizmoState::Active);
        box.SetState(GizmoState::Active);
        beam.SetState(GizmoState::Active);

        // Fixed formulas scatter the objects the same way on every run, with x from -440 to 439
        // and y from -600 to 599. For i = 1 the kind is 5, the place is (-440 + 263, -600 + 397) =
        // (-177, -203) and the velocity is (37 - 80, 53 - 80) = (-43, -27).
        for (int i = 0; i < 16; ++i) {
            int32_t id = (i * 5) % 6;
            float x = -440 + static_cast<float>((i * 263) % 880);
            float y = -600 + static_cast<float>((i * 397) % 1200);
            Spawn(
                id, {x, y},
                {static_cast<float>((i * 37) % 160 - 80), static_cast<float>((i * 53) % 160 - 80)});
        }
        // Tethering directly makes sure the trap is shown with a catch. The object starts 40 units
        // to its side and moves at right angles to the joint, so it begins to circle.
        trap.Tether(Spawn(1, {60, -230}, {0, 120}));
        // The size goes into the name, as in contact-gizmos-1080x1920, so the second pass does not
        // write over the pictures of the first.
        const std::string suffix =
            "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
        ShotOf(*hg_, "contact-gizmos" + suffix, 90);
        // Later: the bumper and box have been hit and are cooling, the beams cycle.
        ShotOf(*hg_, "contact-gizmos-later" + suffix, 240);
        // Ends this game before the next one is built; assigning over hg_ alone would construct
        // the second while the first is still alive.
        hg_.reset();
    }
}

// Close up, one of each kind in a grid, to judge the pictures themselves.
TEST_F(ContactGizmoLooksShots, EveryContactKindCloseUp) {
    hg_ = std::make_unique<testsupport::HeadlessGame>();
    hg_->Backend().SetWindowSize({1080, 1920});
    G().PlayerData->HighestCurrentObjectIdUnlocked = 6;
    G().UniverseManager->Initialize();
    game::GizmoManager& gizmos = *G().GizmoManager;
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize = 520;
    camera->transform().SetLocalPosition({0, 160});

    Place(GizmoType::Bumper, {-200, 560});
    Place(GizmoType::Lazer, {0, 400});
    Place(GizmoType::EnergyBox, {200, 560});
    Place(GizmoType::DirectionalWall, {-200, 330}, 1);
    Gizmo& slicer = Place(GizmoType::ArcSlicer, {0, 230});
    Place(GizmoType::SpeedPad, {200, 330});
    Place(GizmoType::Slide, {-200, 80}, 3);
    auto& trap = Build(game::ContactGizmoTemplates::FlyTrap(*gizmos.GizmoRoot), {0, 60});
    auto& beam = Build(game::ContactGizmoTemplates::EnergyBeam(*gizmos.GizmoRoot), {200, 80}, 1);
    // Without this the kinds with a cycle would be pictured in the cooling look they start with,
    // their beams dark.
    for (Gizmo* g : G().GizmoManager->AllGizmos) g->SetState(GizmoState::Active);
    slicer.SetState(GizmoState::Active);
    beam.SetState(GizmoState::Active);
    trap.Tether(Spawn(2, {40, 60}, {0, 90}));
    ShotOf(*hg_, "contact-gizmos-close-up", 30);
}

}  // namespace
