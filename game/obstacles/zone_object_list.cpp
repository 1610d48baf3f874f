/*
 * Keeps a duplicate-free list of weak references to mergeable objects and finds the object behind
 * a collider. Add and Remove first drop entries whose object is gone; the const readers pass over
 * them instead, so dead entries can stay until the next change.
 */
#include "game/obstacles/zone_object_list.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/universe/mergeable_object.h"

namespace game {

void ZoneObjectList::Prune() {
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& r) { return !r; }),
                  objects.end());
}

bool ZoneObjectList::Contains(const MergeableObject& object) const {
    return std::any_of(objects.begin(), objects.end(),
                       [&](const auto& r) { return r.Get() == &object; });
}

bool ZoneObjectList::Add(MergeableObject& object) {
    Prune();
    if (Contains(object)) return false;
    objects.emplace_back(&object);
    return true;
}

bool ZoneObjectList::Remove(const MergeableObject& object) {
    Prune();
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&](const auto& r) { return r.Get() == &object; });
    if (it == objects.end()) return false;
    objects.erase(it);
    return true;
}

int ZoneObjectList::Count() const {
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const auto& r) { return bool(r); }));
}

std::vector<MergeableObject*> ZoneObjectList::Objects() const {
    // A snapshot of raw pointers: later changes to the list do not show in it, and it keeps no
    // object alive.
    std::vector<MergeableObject*> alive;
    for (const auto& r : objects)
        if (MergeableObject* o = r.Get()) alive.push_back(o);
    return alive;
}

MergeableObject* ZoneObjectList::ObjectOf(const engine::Collider& collider) {
    // The collider's own object is asked first; the body's object is the fallback, for a collider
    // that sits on a child of it.
    if (auto* object = collider.gameObject().GetComponent<MergeableObject>()) return object;
    if (engine::Rigidbody* body = collider.attachedRigidbody())
        return body->gameObject().GetComponent<MergeableObject>();
    return nullptr;
}

}  // namespace game
