#pragma once
// The obstacle sets, one factory per set, in the order runs meet them: the
// first run has the open universe, every prestige moves on to the next set
// and the list starts over after the last. docs/balancing.md says what each
// set does to a run. Positions are universe units (the universe is 1080 x
// 1500, centred on the origin); every collider is on the Default layer.

#include <vector>

#include "game/obstacles/obstacle_manager.h"

namespace engine {
class Transform;
}

namespace game {

class ObstacleSet;

struct ObstacleSetTemplates {
    /// Bar thickness, universe units.
    static constexpr float kBarThickness = 28;

    /// Nothing in the way: the universe as the tutorial shows it.
    static ObstacleSet& OpenUniverse(engine::Transform& parent);
    /// Two fixed lane bars along the lower side walls and a roof in the
    /// middle that sends objects into the lanes.
    static ObstacleSet& Lanes(engine::Transform& parent);
    /// A dead zone in the lower middle where objects coast to rest.
    static ObstacleSet& SlowPool(engine::Transform& parent);
    /// A cross of two bars turning about the universe's lower middle.
    static ObstacleSet& RotatingCross(engine::Transform& parent);
    /// An acceleration field up the middle that throws objects at the top wall.
    static ObstacleSet& Updraft(engine::Transform& parent);
    /// A barrier across the universe whose door slides from one side to the
    /// other and back, opening a gap on each side in turn.
    static ObstacleSet& SlidingGate(engine::Transform& parent);

    /// Every set, in order.
    static std::vector<ObstacleManager::ObstacleSetTemplate> All();
    /// Makes the obstacle root under `universeRoot` (at its origin, scale 1)
    /// and gives `manager` the root and every set.
    static void Wire(engine::Transform& universeRoot, ObstacleManager& manager);
};

}  // namespace game
