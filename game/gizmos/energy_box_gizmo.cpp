/*
 * Pays Energy for a hit while the box is Active and then switches to Cooling, which blocks further
 * hits until Gizmo::Update charges it again. The glow follows the state, and the indicator is
 * refreshed each frame.
 */
#include "game/gizmos/energy_box_gizmo.h"

#include "engine/audio/audio.h"
#include "engine/physics/collision.h"
#include "game/gizmos/gizmo_parts.h"
#include "game/obstacles/zone_object_list.h"
#include "game/universe/mergeable_object.h"

namespace game {

void EnergyBoxGizmo::Initialize() {
    Gizmo::Initialize();
    InitializeCooling();
    if (ChargedGlow != nullptr) ChargedGlow->SetActive(State() == GizmoState::Active);
}

void EnergyBoxGizmo::OnCollisionEnter(const engine::Collision& collision) {
    if (State() != GizmoState::Active || collision.collider == nullptr) return;
    MergeableObject* object = ZoneObjectList::ObjectOf(*collision.collider);
    // A dragged object leaves the charge in place, so the player cannot discharge the box by hand.
    if (object == nullptr || object->IsBeingDragged()) return;
    object->ProduceEnergy(GizmoLevelConfig.EnergyMultiplier,
                          EnergySource::Gizmo(static_cast<int32_t>(Type())));
    engine::Audio::PlayCue("bumper-hit");
    SetState(GizmoState::Cooling);
}

void EnergyBoxGizmo::EnterState() {
    const bool charged = State() == GizmoState::Active;
    if (charged && CooldownIndicator != nullptr) CooldownIndicator->fillAmount = 1;
    if (ChargedGlow != nullptr) ChargedGlow->SetActive(charged);
}

void EnergyBoxGizmo::OnFrame() {
    // OnFrame runs at the end of Gizmo::Update, so a picture that has just become Active goes back
    // to Cooling within the same call.
    if (DisplayOnly && State() == GizmoState::Active) SetState(GizmoState::Cooling);
    if (CooldownIndicator != nullptr) CooldownIndicator->fillAmount = CooldownFill(*this);
}

}  // namespace game
