/*
 * Runs the dish's cycle: Initialize starts it cooling, and each entry into Active fires one pulse
 * and returns to Cooling. Fire builds the pulse, sets its mass and launches it from the spawn
 * point, or from the gizmo's own position without one.
 */
#include "game/gizmos/sonic_pulse_gizmo.h"

#include "engine/physics/rigidbody.h"
#include "game/gizmos/sonic_pulse.h"

namespace game {

void SonicPulseGizmo::Initialize() {
    Gizmo::Initialize();
    InitializeCooling();
}

void SonicPulseGizmo::EnterState() {
    Gizmo::EnterState();
    // Entering Cooling must stop here, or the SetState below would lead to another shot.
    if (State() != GizmoState::Active) return;
    Fire();
    SetState(GizmoState::Cooling);
}

SonicPulse* SonicPulseGizmo::Fire() {
    engine::Transform* parent = GizmoProjectile::ParentFor(*this);
    if (!PulseTemplate || parent == nullptr) return nullptr;
    SonicPulse& pulse = PulseTemplate(*parent);
    // A Mass of 2 gives 1.5 x 2 = 3.
    if (pulse.Body != nullptr) pulse.Body->SetMass(baseMass * GizmoLevelConfig.Mass);
    const engine::Vec2 at =
        ProjectileSpawnPoint != nullptr ? ProjectileSpawnPoint->position() : transform().position();
    pulse.Launch(*this, at, transform().rotation(), baseSpeed * GizmoLevelConfig.Speed);
    return &pulse;
}

}  // namespace game
