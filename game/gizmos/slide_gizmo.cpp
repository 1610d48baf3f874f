/*
 * Pushes whatever lies on the slide: each trigger-stay call finds the object behind the collider
 * and adds the force from Push to its body.
 */
#include "game/gizmos/slide_gizmo.h"

#include "engine/physics/rigidbody.h"
#include "game/obstacles/zone_object_list.h"
#include "game/universe/mergeable_object.h"

namespace game {

engine::Vec2 SlideGizmo::Push(const MergeableObject& object) const {
    // Force 2 and RelativeMass 3 give 500 x 2 x 3 = 3000 along the up axis.
    return Up() * (baseForce * GizmoLevelConfig.Force * object.RelativeMass());
}

void SlideGizmo::OnTriggerStay(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr || object->Body == nullptr) return;
    object->Body->AddForce(Push(*object));
}

}  // namespace game
