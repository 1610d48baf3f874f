/*
 * Fires one pulse each time the gizmo becomes active and goes straight back to cooling, so the
 * active state lasts no longer than the shot.
 */
#include "game/gizmos/pulse_lazer_gizmo.h"

#include "game/gizmos/lazer_pulse.h"

namespace game {

void PulseLazerGizmo::Initialize() {
    Gizmo::Initialize();
    InitializeCooling();
}

void PulseLazerGizmo::EnterState() {
    Gizmo::EnterState();
    if (State() != GizmoState::Active) return;
    Fire();
    // Cooling begins even when Fire returned null, so a missing template or parent does not leave
    // the gizmo active.
    SetState(GizmoState::Cooling);
}

LazerPulse* PulseLazerGizmo::Fire() {
    engine::Transform* parent = GizmoProjectile::ParentFor(*this);
    if (!PulseTemplate || parent == nullptr) return nullptr;
    LazerPulse& pulse = PulseTemplate(*parent);
    const engine::Vec2 at =
        ProjectileSpawnPoint != nullptr ? ProjectileSpawnPoint->position() : transform().position();
    pulse.Launch(*this, at, transform().rotation(), baseLaserSpeed * GizmoLevelConfig.Speed);
    return &pulse;
}

}  // namespace game
