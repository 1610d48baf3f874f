/*
 * Keeps one obstacle set loaded under ObstacleRoot, chosen by the obstacle number in the player's
 * data. ColdBoot loads the set for the stored number, while a prestige clears the root and moves
 * the number on. Loading doesn't remove the previous set, so callers retire it first.
 */
#include "game/obstacles/obstacle_manager.h"

#include <vector>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/game.h"
#include "game/obstacles/obstacle_set.h"
#include "game/persistence/game_state_data.h"

namespace game {

int32_t ObstacleManager::CurrentObstacleId() const {
    return game->PlayerData->CurrentObstacleId;
}

void ObstacleManager::SetCurrentObstacleId(int32_t value) {
    game->PlayerData->CurrentObstacleId = value;
}

int32_t ObstacleManager::TemplateIndexOf(int32_t obstacleId) const {
    const auto count = static_cast<int32_t>(ObstacleSetTemplates.size());
    if (count == 0) return -1;
    // A negative number (an edited save) still picks a set instead of
    // indexing before the list.
    return ((obstacleId % count) + count) % count;
}

void ObstacleManager::Initialize() {
    BaseManager::Resume();
}

void ObstacleManager::ColdBoot() {
    ClearRoot();
    LoadObstacle(CurrentObstacleId());
}

void ObstacleManager::ClearRoot() {
    if (ObstacleRoot != nullptr) {
        for (engine::Transform* child : ObstacleRoot->children()) Retire(child->gameObject());
    }
    currentObstacleSet.Reset();
}

void ObstacleManager::Retire(engine::GameObject& set) {
    // Off at once: a set still touching objects gives them back their speed
    // now, and placement tests of this frame no longer see it.
    set.SetActive(false);
    set.scene().Destroy(set);
}

void ObstacleManager::LoadObstacle(int32_t obstacleId) {
    int32_t index = TemplateIndexOf(obstacleId);
    // Without templates or a root nothing is built, and currentObstacleSet stays as it was.
    if (index < 0 || ObstacleRoot == nullptr) return;
    ObstacleSet& set = ObstacleSetTemplates[static_cast<size_t>(index)](*ObstacleRoot);
    // Recorded before Initialize, so a query made during the set's setup already finds it.
    currentObstacleSet = &set;
    set.Initialize();
    if (Verbose)
        engine::Log::Info("Obstacle set " + std::to_string(index) + " placed for obstacle number " +
                          std::to_string(obstacleId));
}

void ObstacleManager::DestroyCurrentSet() {
    if (ObstacleSet* set = currentObstacleSet.Get()) Retire(set->gameObject());
    currentObstacleSet.Reset();
}

void ObstacleManager::Advance() {
    // The number rises even when no set can be loaded.
    SetCurrentObstacleId(CurrentObstacleId() + 1);
    LoadObstacle(CurrentObstacleId());
}

bool ObstacleManager::ObstacleColliderContainsPoint(engine::Vec2 point) const {
    ObstacleSet* set = currentObstacleSet.Get();
    if (set == nullptr) return false;
    // Moving parts turned this frame: test against where they are, not where
    // the last physics step left them.
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) world->SyncTransforms();
    std::vector<engine::Collider*> colliders;
    // Collected afresh on each call, so the cost grows with the colliders in the set.
    set->gameObject().GetComponentsInChildren(colliders);
    for (const engine::Collider* c : colliders)
        if (c->ClosestPoint(point) == point) return true;
    return false;
}

void ObstacleManager::ResetAfterPrestige() {
    if (ObstacleRoot != nullptr) {
        // A scale animation still running would overwrite the reset below, and the new set would
        // appear at the wrong size.
        engine::Tweens::Kill(*ObstacleRoot);
        ObstacleRoot->SetLocalScale(engine::Vec2{1, 1});
    }
    ClearRoot();
    Advance();
}

void ObstacleManager::ToggleNextObstacle() {
    if (currentObstacleSet.Get() == nullptr) {
        LoadObstacle(CurrentObstacleId());
        return;
    }
    DestroyCurrentSet();
    Advance();
}

void ObstacleManager::ClearObstacles() {
    DestroyCurrentSet();
    // The stored number is left alone, so the next Advance goes on from it and not from 0.
    LoadObstacle(0);
}

}  // namespace game
