#pragma once

#include "engine/math.h"
#include "game/obstacles/obstacle_zone.h"

namespace game {

/// A trigger area that takes over how objects move: inside it their minimum
/// speed is zero and a steady force pushes them along the field's up
/// direction, the same acceleration for every kind.
class AccelerationField : public ObstacleZone {
public:
    /// Acceleration in multiples of baseForce (world units per second squared
    /// per unit of relative mass).
    float Strength = 1;
    static constexpr float baseForce = 400;

    /// Objects inside any acceleration field.
    static ZoneObjectList& objectList();

    /// The push on an object of relative mass 1, world units (a force).
    engine::Vec2 Force() const;

    /// Every physics step while an object is inside.
    void OnTriggerStay(engine::Collider& other) override;

protected:
    ZoneObjectList& SharedList() const override { return objectList(); }
    void Apply(MergeableObject& object) override;
    void Release(MergeableObject& object) override;
};

}  // namespace game
