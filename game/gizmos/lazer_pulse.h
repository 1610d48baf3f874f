#pragma once
// The pulse lazer's shot: a short bolt that flies straight along its own up
// axis, passes through objects without pushing them and takes Energy from
// each it crosses, until its hits are spent or it meets a wall.

#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "game/gizmos/gizmo_projectile.h"

namespace engine {
class Collider;
}

namespace game {

class LazerPulse : public GizmoProjectile {
public:
    /// Hits left (a template value).
    int32_t HitCount = 3;
    engine::Collider* TriggerCollider = nullptr;

    void FadeOutAndDestroy() override;
    /// Energy x the parent's multiplier, "lazer-hit", one hit used; each
    /// object pays once per pulse.
    void OnObjectCollision(MergeableObject& object) override;
    void OnWallCollision(Wall& wall) override;

protected:
    void OnFrame() override;

private:
    std::vector<engine::Ref<MergeableObject>> paid;
};

}  // namespace game
