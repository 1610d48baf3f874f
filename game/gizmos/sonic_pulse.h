#pragma once
// The sonic pulse's shot: a heavy body driven along its own up axis that
// shoves the first object it meets, takes Energy from it and clears the
// object's wall cooldown (its next wall bounce pays at once), then fades.

#include "game/gizmos/gizmo_projectile.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class SonicPulse : public GizmoProjectile {
public:
    engine::Collider* Collider = nullptr;
    /// Dynamic; its mass is set by the gizmo at firing.
    engine::Rigidbody* Body = nullptr;

    /// Freezes the body and turns the collider off first.
    void FadeOutAndDestroy() override;
    void OnObjectCollision(MergeableObject& object) override;
    void OnWallCollision(Wall& wall) override;

protected:
    void OnFrame() override;
};

}  // namespace game
