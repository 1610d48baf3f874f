#include "game/obstacles/dead_zone.h"

#include "game/universe/mergeable_object.h"

namespace game {

ZoneObjectList& DeadZone::objectList() {
    static ZoneObjectList list;
    return list;
}

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr || !objectList().Add(*object)) return;
    object->LocalSpeedModifier -= 1;
}

void DeadZone::OnTriggerExit(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr || !objectList().Remove(*object)) return;
    object->LocalSpeedModifier += 1;
}

}  // namespace game
