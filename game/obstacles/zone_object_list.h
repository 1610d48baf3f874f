#pragma once

#include <vector>

#include "engine/object.h"

namespace engine {
class Collider;
}

namespace game {

class MergeableObject;

/// The objects inside any area of one kind (every dead zone shares one,
/// every acceleration field another), so overlapping areas of a kind act
/// once. Handles are weak: an object removed inside an area leaves no
/// dangling entry behind, and a new game starts with none.
class ZoneObjectList {
public:
    bool Contains(const MergeableObject& object) const;
    /// Adds `object` unless it is listed; false when it already was.
    bool Add(MergeableObject& object);
    /// Removes `object`; false when it was not listed.
    bool Remove(const MergeableObject& object);
    /// Listed objects that still exist.
    int Count() const;
    /// The listed objects that still exist, in the order they came.
    std::vector<MergeableObject*> Objects() const;
    void Clear() { objects.clear(); }

    /// The mergeable object a collider belongs to (on the collider's object
    /// or its body's), or null.
    static MergeableObject* ObjectOf(const engine::Collider& collider);

private:
    void Prune();

    std::vector<engine::Ref<MergeableObject>> objects;
};

}  // namespace game
