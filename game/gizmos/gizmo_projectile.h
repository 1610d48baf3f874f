#pragma once
// Base of what gizmos fire: lives for a time (or until it has done its work),
// fades out, and hands its contacts to an object handler and a wall handler.
//
// Units: a projectile's speed is world units per second and it moves in the
// world frame, whatever the scale of the root it lives under.

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Gizmo;
class MergeableObject;
class Wall;

class GizmoProjectile : public engine::Component {
public:
    static constexpr float kFadeOutTime = 0.3f;
    /// Lifetime of a shot fired by a display-only gizmo, seconds.
    static constexpr float kDisplayLifeTime = 1.0f;

    /// The gizmo that fired it; its level row gives the multiplier and force.
    engine::Ref<Gizmo> ParentGizmo;
    /// World units per second; set by the gizmo at firing.
    float Speed = 0;
    /// Seconds; 0 or less is unlimited (1 for pulses of a display-only gizmo).
    float LifeTime = 0;
    engine::SpriteRenderer* Skin = nullptr;
    /// Game seconds at firing.
    float initTime = 0;

    /// Starts the lifetime clock (game time).
    virtual void Initialize();
    /// Stops, fades the skin out over kFadeOutTime, then destroys the projectile.
    virtual void FadeOutAndDestroy();
    virtual void OnObjectCollision(MergeableObject& /*object*/) {}
    virtual void OnWallCollision(Wall& /*wall*/) {}
    bool IsFading() const { return fading; }

    /// Where `gizmo`'s shots live: the gizmo root; beside the gizmo for a
    /// display-only one, so that its shots stay in its picture.
    static engine::Transform* ParentFor(const Gizmo& gizmo);
    /// Fires this projectile (built under ParentFor(gizmo)) for `gizmo`: at
    /// `worldPosition`, turned to `worldRotation` degrees, moving at `speed`,
    /// then Initialize. A display-only gizmo's shot takes the gizmo's layer
    /// (so it never meets the universe's objects) and lives kDisplayLifeTime.
    void Launch(Gizmo& gizmo, engine::Vec2 worldPosition, float worldRotation, float speed);

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// A kind's own per-frame step after the lifetime check.
    virtual void OnFrame() {}
    /// Moves `distance` world units along the projectile's own up axis.
    void MoveForward(float distance);
    /// The projectile's up axis, world frame (unit length).
    engine::Vec2 Up() const;

    bool fading = false;

private:
    void Dispatch(engine::GameObject& other);
};

}  // namespace game
