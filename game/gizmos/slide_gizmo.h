#pragma once

#include <string>

#include "game/gizmos/gizmo.h"

namespace game {

class MergeableObject;

/// A conveyor on the floor: every physics step an object spends on it is
/// pushed along the slide's up direction with baseForce x `Force`, the same
/// acceleration for every kind. It points up, left, down or right
/// (orientation x 90 degrees). No cycle.
class SlideGizmo : public Gizmo {
public:
    static constexpr float baseForce = 500;

    GizmoType Type() const override { return GizmoType::Slide; }
    /// Lies under the objects: they win the finger.
    bool LiesOnFloor() const override { return true; }
    std::string GizmoRotationHintText() const override {
        return "Drag in a circle to change direction";
    }

    /// The force on `object` for one step (world units).
    engine::Vec2 Push(const MergeableObject& object) const;

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
