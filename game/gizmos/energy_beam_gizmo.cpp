/*
 * Pays Energy when an object crosses the beam, then switches the beam off for the cooldown.
 * SetBeam routes the trigger of the beam's child to OnBeamEnter, which checks the contacts, pays
 * and starts Cooling. EnterState shows or hides the child to match the state, and Gizmo::Update
 * brings the charge back.
 */
#include "game/gizmos/energy_beam_gizmo.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/gizmos/gizmo_parts.h"
#include "game/obstacles/zone_object_list.h"
#include "game/universe/mergeable_object.h"

namespace game {

void EnergyBeamGizmo::Initialize() {
    Gizmo::Initialize();
    InitializeCooling();
    if (Beam != nullptr) Beam->SetActive(State() == GizmoState::Active);
}

void EnergyBeamGizmo::SetBeam(engine::GameObject& beam) {
    Beam = &beam;
    beam.name = kBeamName;
    // The callback holds `this`, so the gizmo has to outlive the beam's trigger.
    beam.AddComponent<GizmoTriggerRelay>().onEnter = [this](engine::Collider& other) {
        OnBeamEnter(other);
    };
}

int EnergyBeamGizmo::ReadContacts(const engine::Collider& collider) {
    collider2Ds.fill(nullptr);
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) return 0;
    const engine::Rect box = collider.bounds();
    std::vector<engine::Collider*> found;
    // The search area is a circle around the bounding box's centre with half the longer side as
    // radius: a 40 by 60 box gives 30. It is an approximation of touching, not an exact shape
    // test.
    world->OverlapCircleAll(box.Center(), 0.5f * std::max(box.width, box.height), found);
    int count = 0;
    for (engine::Collider* c : found) {
        if (count == static_cast<int>(collider2Ds.size())) break;
        // Without the null check, two colliders that both lack a body would compare equal and
        // count as one object.
        const bool own = &c->gameObject() == &collider.gameObject() ||
                         (c->attachedRigidbody() != nullptr &&
                          c->attachedRigidbody() == collider.attachedRigidbody());
        if (!own) collider2Ds[static_cast<size_t>(count++)] = c;
    }
    return count;
}

void EnergyBeamGizmo::OnBeamEnter(engine::Collider& other) {
    if (State() != GizmoState::Active) return;
    const int touching = ReadContacts(other);
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    // The count is tested before slot 0 is used, because that slot is null when nothing was found.
    if (object == nullptr || touching == 0 || collider2Ds[0]->gameObject().name != kBeamName)
        return;
    object->ProduceEnergy(GizmoLevelConfig.EnergyMultiplier,
                          EnergySource::Gizmo(static_cast<int32_t>(Type())));
    engine::Audio::PlayCue("lazer-hit");
    SetState(GizmoState::Cooling);
}

void EnergyBeamGizmo::EnterState() {
    const bool on = State() == GizmoState::Active;
    if (on && CooldownIndicator != nullptr) CooldownIndicator->fillAmount = 1;
    if (Beam != nullptr) Beam->SetActive(on);
}

void EnergyBeamGizmo::OnFrame() {
    // A display-only beam is discharged by time; as in Gizmo::Update, elapsed time is read only
    // when there is a clock.
    if (DisplayOnly && State() == GizmoState::Active && TrustedTimeManager != nullptr &&
        StateElapsedTrustedGameTime() > kDisplayActiveSeconds)
        SetState(GizmoState::Cooling);
    if (CooldownIndicator != nullptr) CooldownIndicator->fillAmount = CooldownFill(*this);
}

}  // namespace game
