#pragma once

#include "game/obstacles/obstacle_zone.h"

namespace game {

/// A trigger area that takes one unit off the speed factor of the objects
/// inside, so that nothing but a speed pad keeps them moving and they may
/// come to rest.
class DeadZone : public ObstacleZone {
public:
    /// Objects inside any dead zone.
    static ZoneObjectList& objectList();

protected:
    ZoneObjectList& SharedList() const override { return objectList(); }
    void Apply(MergeableObject& object) override;
    void Release(MergeableObject& object) override;
};

}  // namespace game
