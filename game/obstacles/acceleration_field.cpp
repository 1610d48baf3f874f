/*
 * Zeroes an object's speed multiplier inside the field, pushes it on each physics step and sets
 * the multiplier back to 1 on release.
 */
#include "game/obstacles/acceleration_field.h"

#include "engine/physics/rigidbody.h"
#include "game/universe/mergeable_object.h"

namespace game {

ZoneObjectList& AccelerationField::objectList() {
    static ZoneObjectList list;
    return list;
}

engine::Vec2 AccelerationField::Force() const {
    return transform().TransformDirection({0, 1}).Normalized() * (Strength * baseForce);
}

void AccelerationField::Apply(MergeableObject& object) {
    object.LocalSpeedMultiplier = 0;
}

void AccelerationField::Release(MergeableObject& object) {
    object.LocalSpeedMultiplier = 1;
}

void AccelerationField::OnTriggerStay(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    // Written again on each step, so a 1 set by another field's release doesn't last.
    object->LocalSpeedMultiplier = 0;
    object->Body->AddForce(Force() * object->RelativeMass());
}

}  // namespace game
