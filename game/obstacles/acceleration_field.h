#pragma once

#include "engine/object.h"
#include "game/obstacles/zone_object_list.h"

namespace game {

class MergeableObject;

/// A trigger area that takes over how objects move: inside it their minimum
/// speed is zero and a steady force pushes them along the field's up
/// direction, the same acceleration for every kind.
class AccelerationField : public engine::Component {
public:
    /// Acceleration in multiples of baseForce (world units per second squared
    /// per unit of relative mass).
    float Strength = 1;
    static constexpr float baseForce = 400;

    /// Objects inside any acceleration field.
    static ZoneObjectList& objectList();

    /// The push on an object of relative mass 1, world units (a force).
    engine::Vec2 Force() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// A field switched off or taken away lets go of what is inside it (no
    /// exit arrives for a collider that went away with its object).
    void OnDisable() override;

private:
    void Leave(MergeableObject& object);

    /// The objects inside this field.
    ZoneObjectList inside;
};

}  // namespace game
