/*
 * Moves a pulse forward each frame and charges the objects it crosses, ending it when its hits run
 * out or a wall is met. The base class drives all of this: its update calls the frame step, and
 * its contact dispatch calls the two collision handlers, none of them once fading has begun.
 */
#include "game/gizmos/lazer_pulse.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_type.h"
#include "game/universe/mergeable_object.h"

namespace game {

void LazerPulse::OnFrame() {
    MoveForward(Speed * engine::Time::deltaTime());
}

void LazerPulse::FadeOutAndDestroy() {
    if (IsFading()) return;
    if (TriggerCollider != nullptr) TriggerCollider->SetEnabled(false);
    GizmoProjectile::FadeOutAndDestroy();
}

void LazerPulse::OnObjectCollision(MergeableObject& object) {
    // An object that touches the pulse twice (it turned back into it) pays once.
    if (std::any_of(paid.begin(), paid.end(), [&](const auto& o) { return o == &object; })) return;
    paid.emplace_back(&object);
    const double multiplier = ParentGizmo ? ParentGizmo->GizmoLevelConfig.EnergyMultiplier : 1.0;
    object.ProduceEnergy(multiplier,
                         EnergySource::Projectile(static_cast<int32_t>(GizmoType::PulseLazer)));
    engine::Audio::PlayCue("lazer-hit");
    // Starting from 3, the third different object brings the count to 0 and begins the fade.
    // Repeat contacts returned earlier and cost no hit.
    if (--HitCount <= 0) FadeOutAndDestroy();
}

void LazerPulse::OnWallCollision(Wall& /*wall*/) {
    FadeOutAndDestroy();
}

}  // namespace game
