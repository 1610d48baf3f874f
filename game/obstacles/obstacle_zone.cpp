/*
 * An entering object goes into this area's own list and the one shared by its kind; Apply and
 * Release run only when the shared list changes.
 */
#include "game/obstacles/obstacle_zone.h"

namespace game {

void ObstacleZone::OnTriggerEnter(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    inside.Add(*object);
    if (SharedList().Add(*object)) Apply(*object);
}

void ObstacleZone::OnTriggerExit(engine::Collider& other) {
    if (MergeableObject* object = ZoneObjectList::ObjectOf(other)) Leave(*object);
}

void ObstacleZone::Leave(MergeableObject& object) {
    inside.Remove(object);
    if (SharedList().Remove(object)) Release(object);
}

void ObstacleZone::OnDisable() {
    // Objects() returns a separate vector, so Leave can erase from inside during the loop.
    for (MergeableObject* object : inside.Objects()) Leave(*object);
    inside.Clear();
}

}  // namespace game
