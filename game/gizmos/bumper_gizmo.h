#pragma once

#include "engine/object.h"
#include "game/gizmos/gizmo.h"

namespace game {

class GizmoCooldownIndicator;
class MergeableObject;

/// A round spring pad: an object that hits it while it is ready is kicked
/// straight away from its centre, and its next wall bounce pays at once.
/// Then the pad cools for `CooldownTime`. It does not turn.
class BumperGizmo : public Gizmo {
public:
    /// Impulse of a kick per unit of `Force` and of relative mass (world units).
    static constexpr float kKickFactor = 300;
    static constexpr float kBumpScale = 1.5f;
    static constexpr float kBumpSeconds = 0.3f;

    /// Pops out and shrinks back at every kick (scale 1 at rest).
    engine::Transform* BumpEffectImage = nullptr;
    /// Fills while cooling, full when ready.
    GizmoCooldownIndicator* CooldownIndicator = nullptr;

    GizmoType Type() const override { return GizmoType::Bumper; }
    GizmoCycle Cycle() const override { return GizmoCycle::ActsOnce; }
    void Initialize() override;
    /// Rotating it would change nothing: the gesture is ignored.
    void OnRotateGesture(bool /*clockwise*/) override {}

    /// The impulse `object` gets from a kick (world units).
    engine::Vec2 KickImpulse(const MergeableObject& object) const;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void EnterState() override;
    void OnFrame() override;
};

}  // namespace game
