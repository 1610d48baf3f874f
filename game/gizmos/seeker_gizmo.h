#pragma once
// A launcher pod: each time it turns Active (ActiveTime on, CooldownTime
// off) it launches a missile that chases the nearest object. A display-only
// pod launches nothing; its light shows the cycle.

#include <functional>

#include "game/gizmos/gizmo.h"

namespace game {

class SeekerMissle;

class SeekerGizmo : public Gizmo {
public:
    /// Builds one missile under `parent` and returns it, awake.
    using MissileFactory = std::function<SeekerMissle&(engine::Transform& parent)>;

    /// World units per second.
    static constexpr float baseProjectileSpeed = 200;

    MissileFactory MissileTemplate;
    /// Lit while Active (optional).
    engine::GameObject* ActiveLight = nullptr;

    GizmoType Type() const override { return GizmoType::Seeker; }
    GizmoCycle Cycle() const override { return GizmoCycle::WorkingPeriod; }
    /// The base, then cooling in phase with the purchase.
    void Initialize() override;

    /// One missile at the gizmo's position, at 200 x Speed; none without a template.
    SeekerMissle* Launch();

protected:
    void EnterState() override;
};

}  // namespace game
