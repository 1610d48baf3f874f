/*
 * Kicks an object that hits the pad while it is Active, then switches to Cooling, so later hits
 * are ignored until Gizmo::Update finds the cooldown over. The effect image and the cooldown
 * indicator are optional, and the kick works without them.
 */
#include "game/gizmos/bumper_gizmo.h"

#include "engine/audio/audio.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/gizmos/gizmo_parts.h"
#include "game/obstacles/zone_object_list.h"
#include "game/universe/mergeable_object.h"

namespace game {

void BumperGizmo::Initialize() {
    // Must come first: it fetches the clock and the level config that InitializeCooling reads.
    Gizmo::Initialize();
    InitializeCooling();
}

engine::Vec2 BumperGizmo::KickImpulse(const MergeableObject& object) const {
    engine::Vec2 away = object.transform().position() - transform().position();
    // An object dead on the centre is sent up rather than nowhere.
    engine::Vec2 direction = away.SqrLength() > 1e-6f ? away.Normalized() : engine::Vec2::Up();
    // With `Force` 2 and relative mass 0.5 the impulse is 300 x 2 x 0.5 = 300.
    return direction * (kKickFactor * GizmoLevelConfig.Force * object.RelativeMass());
}

void BumperGizmo::OnCollisionEnter(const engine::Collision& collision) {
    if (State() != GizmoState::Active || collision.collider == nullptr) return;
    MergeableObject* object = ZoneObjectList::ObjectOf(*collision.collider);
    // An object held by the player is neither kicked nor uses up the charge.
    if (object == nullptr || object->IsBeingDragged() || object->Body == nullptr) return;
    engine::Audio::PlayCue("bumper-hit");
    if (BumpEffectImage != nullptr) {
        // Ends the tween of an earlier kick, which would otherwise go on writing the same scale.
        engine::Tweens::Kill(*BumpEffectImage);
        BumpEffectImage->SetLocalScale(kBumpScale);
        engine::Tweens::Scale(*BumpEffectImage, {1, 1}, kBumpSeconds);
    }
    object->Body->AddForce(KickImpulse(*object), engine::ForceMode::Impulse);
    object->ResetEnergyProductionCooldown();
    SetState(GizmoState::Cooling);
}

void BumperGizmo::EnterState() {
    if (State() == GizmoState::Active && CooldownIndicator != nullptr)
        CooldownIndicator->fillAmount = 1;
}

void BumperGizmo::OnFrame() {
    if (CooldownIndicator != nullptr) CooldownIndicator->fillAmount = CooldownFill(*this);
}

}  // namespace game
