/*
 * Steers the missile frame by frame: OnFrame keeps or picks a target, turns towards it, moves, and
 * calls Hit once it is close enough. The hit is judged by the distance to the target's centre, not
 * by the trigger collider. Hit pays the Energy, kicks the target, builds the explosion and ends in
 * FadeOutAndDestroy, which a wall collision calls too.
 */
#include "game/gizmos/seeker_missle.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/time.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_type.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"

namespace game {

void SeekerMissle::OnFrame() {
    if (Game == nullptr || Game->MergeableObjectManager == nullptr) return;
    MergeableObject* chased = target.Get();
    if (chased == nullptr || chased->IsDestroying() || chased->gameObject().IsDestroying()) {
        chased = Game->MergeableObjectManager->GetNearestObjectToPosition(transform().position());
        target = chased;
    }
    if (chased == nullptr) return;  // an empty universe: it waits where it is

    const engine::Vec2 toTarget = chased->transform().position() - transform().position();
    const float distance = toTarget.Length();
    // At distance zero there is no direction, so the rotation stays. The -90 turns the up axis,
    // not the right axis, to the target: one straight above gives 90 - 90 = 0.
    if (distance > 0)
        transform().SetRotation(std::atan2(toTarget.y, toTarget.x) * engine::kRad2Deg - 90);
    MoveForward(Speed * engine::Time::deltaTime());

    // Its width is in universe units; the distance in world units.
    const float scale = Game->UniverseManager != nullptr ? Game->UniverseManager->CanvasScale : 1;
    // The distance is the one from before this frame's move. A RelativeWidth of 40 at a scale of
    // 0.5 hits below 40 x 0.5 x 0.5 = 10 world units.
    if (distance < chased->RelativeWidth() * 0.5f * scale) Hit(*chased, toTarget);
}

void SeekerMissle::Hit(MergeableObject& object, engine::Vec2 toTarget) {
    object.ProduceEnergy(1, EnergySource::Projectile(static_cast<int32_t>(GizmoType::Seeker)));
    const float force = ParentGizmo ? ParentGizmo->GizmoLevelConfig.Force : 1.0f;
    // A zero vector has no direction, so it gives no kick. Force 2 and RelativeMass 3 make an
    // impulse of 300 x 2 x 3 = 1800.
    if (object.Body != nullptr && toTarget.SqrLength() > 0)
        object.Body->AddForce(toTarget.Normalized() * (kKickFactor * force * object.RelativeMass()),
                              engine::ForceMode::Impulse);
    // Game needs no null check here: OnFrame, the caller, has already returned without it.
    if (ExplosionTemplate && Game->UniverseManager != nullptr &&
        Game->UniverseManager->DoodadRoot != nullptr)
        ExplosionTemplate(*Game->UniverseManager->DoodadRoot, transform().position());
    FadeOutAndDestroy();
}

void SeekerMissle::FadeOutAndDestroy() {
    if (IsFading()) return;
    if (TriggerCollider != nullptr) TriggerCollider->SetEnabled(false);
    GizmoProjectile::FadeOutAndDestroy();
}

void SeekerMissle::OnWallCollision(Wall& /*wall*/) {
    FadeOutAndDestroy();
}

}  // namespace game
