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

void AccelerationField::OnTriggerEnter(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    inside.Add(*object);
    if (objectList().Add(*object)) object->LocalSpeedMultiplier = 0;
}

void AccelerationField::OnTriggerStay(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    object->LocalSpeedMultiplier = 0;
    object->Body->AddForce(Force() * object->RelativeMass());
}

void AccelerationField::OnTriggerExit(engine::Collider& other) {
    if (MergeableObject* object = ZoneObjectList::ObjectOf(other)) Leave(*object);
}

void AccelerationField::Leave(MergeableObject& object) {
    inside.Remove(object);
    if (objectList().Remove(object)) object.LocalSpeedMultiplier = 1;
}

void AccelerationField::OnDisable() {
    for (MergeableObject* object : inside.Objects()) Leave(*object);
    inside.Clear();
}

}  // namespace game
