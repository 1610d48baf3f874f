/*
 * Shifts an object's speed modifier down by 1 and back up; relative steps leave other
 * contributions intact, so calls must pair.
 */
#include "game/obstacles/dead_zone.h"

#include "game/universe/mergeable_object.h"

namespace game {

ZoneObjectList& DeadZone::objectList() {
    static ZoneObjectList list;
    return list;
}

void DeadZone::Apply(MergeableObject& object) {
    object.LocalSpeedModifier -= 1;
}

void DeadZone::Release(MergeableObject& object) {
    object.LocalSpeedModifier += 1;
}

}  // namespace game
