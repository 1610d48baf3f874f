#pragma once
// Base of what gizmos fire: lives for a time (or until it has done its work),
// fades out, and hands its contacts to an object handler and a wall handler.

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

    /// The gizmo that fired it; its level row gives the multiplier and force.
    engine::Ref<Gizmo> ParentGizmo;
    /// World units per second; set by the gizmo at firing.
    float Speed = 0;
    /// Seconds; 0 or less is unlimited (1 for pulses of a display-only gizmo).
    float LifeTime = 0;
    engine::SpriteRenderer* Skin = nullptr;
    /// Game seconds at firing.
    float initTime = 0;

    virtual void Initialize();
    /// Stops, fades the skin out over kFadeOutTime, then destroys the projectile.
    virtual void FadeOutAndDestroy();
    virtual void OnObjectCollision(MergeableObject& /*object*/) {}
    virtual void OnWallCollision(Wall& /*wall*/) {}
    bool IsFading() const { return fading; }

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// A kind's own per-frame step after the lifetime check.
    virtual void OnFrame() {}

    bool fading = false;

private:
    void Dispatch(engine::GameObject& other);
};

}  // namespace game
