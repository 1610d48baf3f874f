#pragma once
// The seeker's missile: picks the object nearest to it and keeps chasing that
// one until it is gone (merged away, removed), then the nearest again. Close
// enough (half the target's width), it pays a plain bounce's worth of Energy,
// kicks the target away from itself, leaves an explosion among the universe's
// doodads and fades.

#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "game/gizmos/gizmo_projectile.h"

namespace engine {
class Collider;
}

namespace game {

class Game;

class SeekerMissle : public GizmoProjectile {
public:
    /// Builds the explosion under `parent` at `worldPosition`, unrotated.
    using ExplosionFactory =
        std::function<engine::GameObject&(engine::Transform& parent, engine::Vec2 worldPosition)>;

    /// The kick's factor: an impulse of this x the gizmo's Force x the target's RelativeMass.
    static constexpr float kKickFactor = 300;

    game::Game* Game = nullptr;
    engine::Collider* TriggerCollider = nullptr;
    ExplosionFactory ExplosionTemplate;
    /// The object chased, or none.
    engine::Ref<MergeableObject> target;

    void FadeOutAndDestroy() override;
    void OnWallCollision(Wall& wall) override;

protected:
    void OnFrame() override;

private:
    void Hit(MergeableObject& object, engine::Vec2 toTarget);
};

}  // namespace game
