#include "game/obstacles/dead_zone.h"

#include "game/universe/mergeable_object.h"

namespace game {

ZoneObjectList& DeadZone::objectList() {
    static ZoneObjectList list;
    return list;
}

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    inside.Add(*object);
    if (objectList().Add(*object)) object->LocalSpeedModifier -= 1;
}

void DeadZone::OnTriggerExit(engine::Collider& other) {
    if (MergeableObject* object = ZoneObjectList::ObjectOf(other)) Leave(*object);
}

void DeadZone::Leave(MergeableObject& object) {
    inside.Remove(object);
    if (objectList().Remove(object)) object.LocalSpeedModifier += 1;
}

void DeadZone::OnDisable() {
    for (MergeableObject* object : inside.Objects()) Leave(*object);
    inside.Clear();
}

}  // namespace game
