/*
 * Drives a physics body at a set speed and ends the pulse at the first object or wall it meets.
 * OnFrame writes the velocity anew each time, so a slowdown from physics does not last. Both
 * collision handlers finish in FadeOutAndDestroy, which stops the body before the base class fades
 * the pulse.
 */
#include "game/gizmos/sonic_pulse.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_type.h"
#include "game/universe/mergeable_object.h"

namespace game {

void SonicPulse::OnFrame() {
    if (Body != nullptr) Body->SetVelocity(Up() * Speed);
}

void SonicPulse::FadeOutAndDestroy() {
    if (IsFading()) return;
    // Out of the simulation, the fading pulse can no longer drift or shove anything.
    if (Body != nullptr) {
        Body->SetVelocity({0, 0});
        Body->SetAngularVelocity(0);
        Body->SetSimulated(false);
    }
    if (Collider != nullptr) Collider->SetEnabled(false);
    GizmoProjectile::FadeOutAndDestroy();
}

void SonicPulse::OnObjectCollision(MergeableObject& object) {
    // A pulse whose gizmo is gone still pays, at a multiplier of 1.
    const double multiplier = ParentGizmo ? ParentGizmo->GizmoLevelConfig.EnergyMultiplier : 1.0;
    object.ProduceEnergy(multiplier,
                         EnergySource::Projectile(static_cast<int32_t>(GizmoType::SonicPulse)));
    object.ResetEnergyProductionCooldown();
    engine::Audio::PlayCue("lazer-hit");
    FadeOutAndDestroy();
}

void SonicPulse::OnWallCollision(Wall& /*wall*/) {
    FadeOutAndDestroy();
}

}  // namespace game
