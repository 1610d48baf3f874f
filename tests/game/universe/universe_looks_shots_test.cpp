// Screenshots of the universe for looking at it, not for checking it: a
// busy universe of the shipped kinds, a held object with its merge lines,
// and a zoom after an unlock, at the portrait sizes we ship for. Written
// only when MV_LOOKS_DIR names a folder:
//
//   MV_LOOKS_DIR=/tmp/looks SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
//       ./build/dev/tests/mergeverse_looks --gtest_filter='UniverseLooksShots.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/render_system.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/looks_shots.h"

namespace {

using engine::Vec2;
using game::MergeableObject;

// Each scene is shot at both sizes, each in a game of its own.
class UniverseLooksShots : public testsupport::LooksShots {
protected:
    template <class F>
    void AtEachSize(F&& scene) {
        for (platform::WindowSize size :
             {platform::WindowSize{1080, 1920}, platform::WindowSize{540, 960}}) {
            size_ = size;
            hg_ = std::make_unique<testsupport::HeadlessGame>();
            hg_->Backend().SetWindowSize(size);
            scene();
            hg_.reset();
        }
    }

    game::Game& G() { return hg_->Game(); }

    void Unlocked(int32_t highest) {
        G().PlayerData->HighestCurrentObjectIdUnlocked = highest;
        // Initialize resumes the backgrounds too.
        G().UniverseManager->Initialize();
    }

    MergeableObject& Spawn(int32_t id, Vec2 at, Vec2 velocity) {
        MergeableObject* o = G().MergeableObjectManager->CreateMergeableObject(id);
        o->SetRelativePosition(at);
        o->Body->SetVelocity(velocity);
        return *o;
    }

    // A mix of the kinds at and below the best one, spread over the universe.
    void Populate(int32_t highest, int count) {
        for (int i = 0; i < count; ++i) {
            int32_t id = std::max(0, highest - (i * 7) % 8);
            float x = -440 + static_cast<float>((i * 263) % 880);
            float y = -640 + static_cast<float>((i * 397) % 1280);
            Spawn(
                id, {x, y},
                {static_cast<float>((i * 37) % 120 - 60), static_cast<float>((i * 53) % 120 - 60)});
        }
    }

    // Named with the size, since each scene is shot at both.
    void Shot(const std::string& name, int frames = 1) {
        ShotOf(*hg_, name + "-" + std::to_string(size_.width) + "x" + std::to_string(size_.height),
               frames);
    }

    platform::WindowSize size_{};
    std::unique_ptr<testsupport::HeadlessGame> hg_;
};

TEST_F(UniverseLooksShots, Universe) {
    AtEachSize([&] {
        Unlocked(6);
        Populate(6, 26);
        Shot("universe", 150);
        // Fewer, bigger kinds later in the game.
        Unlocked(33);
        G().MergeableObjectManager->RemoveAllMergeableObjects();
        hg_->Frames(1);
        Populate(33, 18);
        Shot("universe-planets", 150);
    });
}

// The object store open over a busy universe: everything stays above its cards.
TEST_F(UniverseLooksShots, StoreOpen) {
    AtEachSize([&] {
        Unlocked(6);
        G().UIManager->ShowObjectStore();
        Populate(6, 40);
        Shot("store-open", 240);
    });
}

// Late in a run: many objects of big incomes bouncing at once, each bounce a popup.
TEST_F(UniverseLooksShots, LateRunPopups) {
    AtEachSize([&] {
        Unlocked(20);
        G().UIManager->ShowObjectStore();
        Populate(20, 60);
        for (MergeableObject* o : G().MergeableObjectManager->AllObjects)
            o->Body->SetVelocity({900, 700});
        Shot("late-run-popups", 200);
    });
}

// A pair thrown together whose next kind is still locked.
TEST_F(UniverseLooksShots, LockedPairHint) {
    AtEachSize([&] {
        Unlocked(3);
        Populate(2, 8);
        MergeableObject& thrown = Spawn(3, {-250, 100}, {});
        Spawn(3, {50, 100}, {});
        thrown.SetIsBeingDragged(true);
        thrown.OnDragStart(thrown.DragPosition());
        thrown.OnDrop({900, 0});
        thrown.SetIsBeingDragged(false);
        Shot("locked-pair-hint", 40);
    });
}

TEST_F(UniverseLooksShots, HeldObject) {
    AtEachSize([&] {
        Unlocked(8);
        Populate(8, 14);
        for (int i = 0; i < 3; ++i) Spawn(7, {-300.0f + 250 * i, -200.0f}, {});
        hg_->Frames(60);
        MergeableObject& held =
            *G().MergeableObjectManager->GetMergeableObjectsInUniverse(7).front();
        held.SetIsBeingDragged(true);
        held.OnDragStart(held.DragPosition());
        hg_->Frames(10);
        held.OnDrag({400, 300});
        Shot("held", 2);
    });
}

TEST_F(UniverseLooksShots, Zoom) {
    AtEachSize([&] {
        Unlocked(5);
        Populate(5, 20);
        hg_->Frames(120);
        Shot("zoom-before");
        game::Game& g = G();
        g.PlayerData->HighestCurrentObjectIdUnlocked = 6;
        g.UniverseManager->RelativeScaleTarget *= g.Config->ObjectConfigList[6].ScaleRatio;
        g.UniverseManager->SetState(game::UniverseState::Scaling);
        Shot("zoom-0.5s", 30);
        Shot("zoom-1.0s", 30);
        Shot("zoom-1.5s", 30);
        Shot("zoom-after", 60);
    });
}

// The backgrounds where one picture hands over to the next, as a zoom into
// that kind leaves them.
TEST_F(UniverseLooksShots, BackgroundsAfterZoom) {
    AtEachSize([&] {
        for (int32_t n : {4, 8, 9}) {
            Unlocked(n - 1);
            game::Game& g = G();
            g.PlayerData->HighestCurrentObjectIdUnlocked = n;
            g.UniverseManager->RelativeScaleTarget *= g.Config->ObjectConfigList[n].ScaleRatio;
            g.UniverseManager->SetState(game::UniverseState::Scaling);
            Shot("background-after-zoom-" + std::to_string(n), 180);
        }
    });
}

TEST_F(UniverseLooksShots, Backgrounds) {
    AtEachSize([&] {
        for (int32_t n : {0, 3, 5, 10, 17, 25, 35, 40, 44, 47}) {
            Unlocked(n);
            Shot("background-" + std::to_string(n));
        }
    });
}

}  // namespace

TEST_F(UniverseLooksShots, Moments) {
    AtEachSize([&] {
        Unlocked(6);
        Populate(6, 10);
        // A pair that glues, a trio that merges, two new objects forming.
        Spawn(5, {-200, 300}, {60, 0});
        Spawn(5, {-120, 300}, {-60, 0});
        Spawn(4, {150, -100}, {40, 0});
        Spawn(4, {195, -100}, {-40, 0});
        Spawn(4, {172, -60}, {0, -40});
        hg_->Frames(40);
        Shot("glued-and-merging");
        hg_->Frames(20);
        Shot("merged", 4);
        const game::ObjectConfig config = G().Config->ObjectConfigList[6];
        G().MergeableObjectManager->CreateNewMergeableObject(config);
        G().MergeableObjectManager->CreateNewMergeableObject(config);
        Shot("created", 10);
        G().UniverseManager->Effects->FlashScreen(config.SpriteColor, 0.3f);
        Shot("flash", 6);
    });
}
