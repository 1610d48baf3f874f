#pragma once
// The headless game with a small chain of object kinds and a recorder of the
// universe's effects. Kinds are filled into the configuration after start
// (the universe is then initialised again for them).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/core/game_event.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_effects.h"
#include "game/universe/universe_floor.h"
#include "game/universe/universe_manager.h"
#include "game/universe/wall.h"
#include "tests/support/headless_game.h"

namespace universetest {

struct RecordingEffects : game::UniverseEffects {
    std::vector<engine::Vec2> mergeCoinTexts;
    std::vector<engine::Vec2> mergeEffects;
    std::vector<double> energyTexts;
    std::vector<float> wallGlows;
    std::vector<engine::Color> flashes;
    int lightImpacts = 0;
    int createEffects = 0;
    std::vector<bool> draggingModes;
    std::vector<std::string> typedTexts;

    void TypeUpperRightText(const std::string& text, float) override { typedTexts.push_back(text); }
    void LightImpact() override { ++lightImpacts; }
    void FlashScreen(engine::Color color, float duration) override { flashes.push_back(color); }
    void SetObjectDraggingMode(bool dragging) override { draggingModes.push_back(dragging); }
    void ShowEnergyText(const game::MergeableObject& o) override {
        energyTexts.push_back(o.energyFadingText.amount);
    }
    void ShowMergeCoinText(engine::Vec2 p) override { mergeCoinTexts.push_back(p); }
    void ShowMergeEffect(const game::MergeableObject& o) override {
        mergeEffects.push_back(o.transform().position());
    }
    void ShowCreateEffect(engine::GameObject&, const game::MergeableObject&) override {
        ++createEffects;
    }
    void ShowWallGlow(const game::Wall& w) override { wallGlows.push_back(w.Glow.size); }
};

/// Counts the raises of an event while it lives.
struct EventCounter {
    game::GameEvent& event;
    int count = 0;
    explicit EventCounter(game::GameEvent& e) : event(e) {
        event.Subscribe(this, &EventCounter::Hit);
    }
    ~EventCounter() { event.Unsubscribe(this, &EventCounter::Hit); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    void Hit() { ++count; }
};

/// A kind of the test chain: id n merges into n + 1.
inline game::ObjectConfig Kind(int32_t id, double width, int32_t mergeCount = 3) {
    game::ObjectConfig c;
    c.Id = id;
    c.MergeCount = mergeCount;
    c.MergedId = id + 1;
    c.Speed = 100;
    c.Mass = 1 + id;
    c.IncomeValue = 10.0 * (id + 1);
    c.ScaleRatio = 1;
    c.Width = width;
    c.Semitones = {0, 2, 4, 7, 9};
    c.SpriteScale = 1;
    c.SpriteColor = {0.2f * static_cast<float>(id % 5), 0.5f, 1.0f, 1.0f};
    c.SpriteName = "obj-quark";
    c.RealDiameter = 0.5;
    return c;
}

class UniverseTest : public ::testing::Test {
protected:
    // Before the game, so that it outlives every call the game makes to it.
    RecordingEffects effects;
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::MergeableObjectManager& objects = *g.MergeableObjectManager;
    game::UniverseManager& universe = *g.UniverseManager;

    void SetUp() override {
        universe.Effects = &effects;
        // The universe alone: the floor does not follow the HUD's store pane.
        universe.Floor->CoverTop = nullptr;
        universe.Floor->Follow();
        UseKinds({Kind(0, 100), Kind(1, 160), Kind(2, 240), Kind(3, 320)}, 1);
    }
    void TearDown() override { universe.Effects = &game::UniverseEffects::None(); }

    /// Makes `kinds` the object chain with `highest` unlocked.
    void UseKinds(std::vector<game::ObjectConfig> kinds, int32_t highest) {
        g.Config->ObjectConfigList = std::move(kinds);
        g.PlayerData->HighestCurrentObjectIdUnlocked = highest;
        universe.Initialize();
    }

    /// A Normal object of kind `id` at `position` (universe units) moving at `velocity`.
    game::MergeableObject& Spawn(int32_t id, engine::Vec2 position, engine::Vec2 velocity = {}) {
        game::MergeableObject* o = objects.CreateMergeableObject(id);
        EXPECT_NE(o, nullptr);
        o->SetRelativePosition(position);
        o->Body->SetVelocity(velocity);
        return *o;
    }

    /// Objects do not speed themselves up (their minimum speed is 0).
    void StillUniverse() { objects.GlobalSpeedModifier = 0; }

    void Frames(int n) { hg.Frames(n); }

    /// Sound cues played so far, by name.
    int Cues(const std::string& cue) const { return hg.Audio().Count(cue); }

    int CountOf(int32_t id) const {
        return static_cast<int>(objects.GetMergeableObjectsInUniverse(id).size());
    }
};

}  // namespace universetest
