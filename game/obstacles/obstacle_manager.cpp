#include "game/obstacles/obstacle_manager.h"

#include <vector>

#include "engine/physics/collider.h"

namespace game {

void ObstacleManager::Initialize() { BaseManager::Resume(); }

bool ObstacleManager::ObstacleColliderContainsPoint(engine::Vec2 point) const {
    if (currentObstacleSet == nullptr) return false;
    std::vector<engine::Collider*> colliders;
    currentObstacleSet->GetComponentsInChildren(colliders);
    for (const engine::Collider* c : colliders)
        if (c->ClosestPoint(point) == point) return true;
    return false;
}

}  // namespace game
