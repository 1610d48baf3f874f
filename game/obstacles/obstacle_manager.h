#pragma once

#include "engine/math.h"
#include "game/core/base_manager.h"

namespace game {

/// Places the obstacle set of the current run.
class ObstacleManager : public BaseManager {
public:
    /// Places the current obstacle set (every resume).
    void Initialize();
    /// Whether `point` (world units) lies inside or on a collider of the
    /// loaded obstacle set; false when no set is loaded.
    bool ObstacleColliderContainsPoint(engine::Vec2 point) const;

protected:
    engine::GameObject* currentObstacleSet = nullptr;
};

}  // namespace game
