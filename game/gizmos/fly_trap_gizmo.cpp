/*
 * Ties one object at a time to the trap with a distance joint. A trigger entry or a restored
 * instance number leads to Tether, which sets up the joint, the pictures and the line; LetGo
 * undoes this. CheckTether runs in both the physics step and the frame, and frees an object that
 * is gone or too far away. `tethered` is the state they share.
 */
#include "game/gizmos/fly_trap_gizmo.h"

#include "engine/physics/distance_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/core/game.h"
#include "game/obstacles/zone_object_list.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

void FlyTrapGizmo::Initialize() {
    Gizmo::Initialize();
    if (Joint == nullptr) Joint = gameObject().GetComponent<engine::DistanceJoint>();
    if (TetherLine == nullptr)
        TetherLine = gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    // Only a free trap is reset, so an object tethered before this call stays held.
    if (!tethered) LetGo();
}

int32_t FlyTrapGizmo::ConnectedInstanceId() const {
    const MergeableObject* object = tethered.Get();
    return object != nullptr ? object->InstanceId : -1;
}

void FlyTrapGizmo::SetConnectedInstanceId(int32_t instanceId) {
    // A negative number is what ConnectedInstanceId gives for an empty trap. The objects must
    // already be known to their manager when this runs, or the lookup finds nothing to tether.
    if (instanceId < 0 || Game == nullptr || Game->MergeableObjectManager == nullptr) return;
    if (MergeableObject* object = Game->MergeableObjectManager->GetObjectByInstanceId(instanceId))
        Tether(*object);
}

void FlyTrapGizmo::Tether(MergeableObject& object) {
    if (object.Body == nullptr) return;
    tethered = &object;
    if (Joint != nullptr) {
        // Automatic set-up is turned off so that the length and the anchor given below are the
        // ones used.
        Joint->SetAutoConfigureDistance(false);
        Joint->SetAutoConfigureConnectedAnchor(false);
        Joint->SetConnectedAnchor({0, 0});
        Joint->SetDistance(JointDistance);
        Joint->SetConnectedBody(object.Body);
        // Enabled last, once the other body is connected; LetGo goes in the reverse order, so the
        // joint is not active without a partner.
        Joint->SetEnabled(true);
    }
    ShowHolding(true);
    DrawTether(object);
    object.UpdateSaveLocation(true);
}

void FlyTrapGizmo::LetGo() {
    tethered.Reset();
    if (Joint != nullptr) {
        Joint->SetEnabled(false);
        Joint->SetConnectedBody(nullptr);
    }
    ShowHolding(false);
}

void FlyTrapGizmo::OnTriggerEnter(engine::Collider& other) {
    if (tethered) return;
    if (MergeableObject* object = ZoneObjectList::ObjectOf(other)) Tether(*object);
}

MergeableObject* FlyTrapGizmo::CheckTether() {
    MergeableObject* object = tethered.Get();
    // The enabled joint shows that a release is still due, so LetGo runs once here and not at
    // every check.
    if (object == nullptr) {
        // The held object merged or was removed: free again.
        if (Joint != nullptr && Joint->enabled()) LetGo();
        return nullptr;
    }
    // The limit is twice the tether's length: at exactly 80 the object is still held, just beyond
    // it is freed.
    if ((object->transform().position() - transform().position()).Length() > kLetGoDistance) {
        LetGo();
        return nullptr;
    }
    return object;
}

void FlyTrapGizmo::OnFrame() {
    if (MergeableObject* object = CheckTether()) DrawTether(*object);
}

void FlyTrapGizmo::DrawTether(const MergeableObject& object) {
    if (TetherLine == nullptr) return;
    TetherLine->SetPositionCount(2);
    TetherLine->SetPosition(0, transform().position());
    TetherLine->SetPosition(1, object.transform().position());
}

void FlyTrapGizmo::ShowHolding(bool holding) {
    if (TetherLine != nullptr) TetherLine->gameObject().SetActive(holding);
    if (TrapActiveImage != nullptr) TrapActiveImage->SetActive(holding);
    if (TrapReadyImage != nullptr) TrapReadyImage->SetActive(!holding);
}

}  // namespace game
