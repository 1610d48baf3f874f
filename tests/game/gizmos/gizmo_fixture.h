#pragma once
// The headless game with a gizmo kind of the tests' own: a small gizmo that
// does nothing but the base's cycle, registered under a kind's number, and
// level rows the tests choose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/circle_collider.h"
#include "engine/scene.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/time/time_manager.h"
#include "tests/support/headless_game.h"

namespace gizmotest {

/// The base gizmo and nothing more; its kind and cycle are the test's.
struct TestGizmo : game::Gizmo {
    game::GizmoType kind = game::GizmoType::Bumper;
    game::GizmoCycle cycle = game::GizmoCycle::WorkingPeriod;
    std::vector<game::GizmoState> entered;
    std::string hint;

    game::GizmoType Type() const override { return kind; }
    std::string GizmoRotationHintText() const override { return hint; }
    game::GizmoCycle Cycle() const override { return cycle; }
    void Initialize() override {
        Gizmo::Initialize();
        if (cycle != game::GizmoCycle::None) InitializeCooling();
    }

protected:
    void EnterState() override { entered.push_back(State()); }
};

/// A template for TestGizmo: a 100 x 60 gizmo with a trigger on its own
/// object, so the finger can find it.
inline game::GizmoManager::GizmoTemplate TestTemplate(
    game::GizmoType kind, game::GizmoCycle cycle = game::GizmoCycle::WorkingPeriod) {
    return [kind, cycle](engine::Transform& parent) -> game::Gizmo& {
        engine::GameObject& o = parent.gameObject().scene().CreateObject("TestGizmo", &parent);
        auto& collider = o.AddComponent<engine::CircleCollider>();
        collider.SetRadius(30);
        collider.SetTrigger(true);
        auto& gizmo = o.AddComponent<TestGizmo>();
        gizmo.kind = kind;
        gizmo.cycle = cycle;
        gizmo.Size = {100, 60};
        return gizmo;
    };
}

inline game::GizmoLevelConfig LevelRow(game::GizmoType kind, int32_t level, float cooldown,
                                       float active, int32_t maxCount = 0) {
    game::GizmoLevelConfig row;
    row.GizmoType = kind;
    row.Level = level;
    row.CooldownTime = cooldown;
    row.ActiveTime = active;
    row.MaxCount = maxCount;
    row.CardCost = 10;
    row.UpgradeCost = 50;
    return row;
}

inline game::GizmoConfig KindRow(game::GizmoType kind, std::vector<int32_t> cost,
                                 int32_t unlockLevel = 1) {
    game::GizmoConfig row;
    row.GizmoType = kind;
    row.Name = game::EnumName(kind);
    row.Cost = std::move(cost);
    row.UnlockPlayerLevel = unlockLevel;
    return row;
}

class GizmoTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::GizmoManager& gizmos = *g.GizmoManager;
    game::GizmoCollectionManager& collection = *g.GizmoCollectionManager;

    void SetUp() override {
        // Bumpers cool for 4 s and work for 1 s; lazers have no row at level 1.
        g.Config->GizmoConfigList = {KindRow(game::GizmoType::Bumper, {10, 20, 40}),
                                     KindRow(game::GizmoType::Lazer, {30}, 5)};
        g.Config->GizmoLevelConfigList = {LevelRow(game::GizmoType::Bumper, 1, 4, 1, 2),
                                          LevelRow(game::GizmoType::Bumper, 2, 3, 2, 3)};
        gizmos.GizmoTemplates[game::GizmoType::Bumper] = TestTemplate(game::GizmoType::Bumper);
        // The live pictures of the shipped kinds' cards asked for their
        // records at the start; these tests begin with none.
        collection.CollectionData->clear();
    }

    TestGizmo& Make(game::GizmoType kind = game::GizmoType::Bumper) {
        game::Gizmo* gizmo = gizmos.CreateGizmoAndInitialize(kind);
        EXPECT_NE(gizmo, nullptr);
        return static_cast<TestGizmo&>(*gizmo);
    }

    double Now() const { return g.TimeManager->TrustedGameTimestamp(); }
    /// Jumps the trusted game clock (a time skip) and runs one frame.
    void Skip(double seconds) {
        g.TimeManager->SkippedTimeSeconds += seconds;
        hg.Frames(1);
    }

    /// Log lines that contain `text`.
    int LogLines(const std::string& text) { return hg.Log().CountContaining(text); }
};

}  // namespace gizmotest
