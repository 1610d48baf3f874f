/*
 * Multiplies an object's speed modifier when it enters a pad and divides it back when it leaves.
 * onPad holds the objects on this pad, while the static objectList, shared by all pads, holds each
 * boosted object with its factor. OnTriggerEnter fills them, and Leave, reached from an exit or
 * from OnDisable, takes the object out again.
 */
#include "game/gizmos/speed_pad_gizmo.h"

#include <algorithm>

#include "game/universe/mergeable_object.h"

namespace game {
namespace {

std::vector<SpeedPadGizmo::Boost>::iterator Find(std::vector<SpeedPadGizmo::Boost>& list,
                                                 const MergeableObject& object) {
    return std::find_if(list.begin(), list.end(),
                        [&](const SpeedPadGizmo::Boost& b) { return b.object.Get() == &object; });
}

// Drops the entries whose object no longer exists, as no Leave will come for them.
void Prune(std::vector<SpeedPadGizmo::Boost>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const SpeedPadGizmo::Boost& b) { return !b.object; }),
               list.end());
}

}  // namespace

std::vector<SpeedPadGizmo::Boost>& SpeedPadGizmo::objectList() {
    static std::vector<Boost> list;
    return list;
}

bool SpeedPadGizmo::IsBoosted(const MergeableObject& object) {
    auto& list = objectList();
    return Find(list, object) != list.end();
}

void SpeedPadGizmo::Initialize() {
    // Read before anything else because OnUpdate overwrites the local scale with baseScale x Size.
    if (DisplayOnly) baseScale = transform().localScale();
    Gizmo::Initialize();
}

void SpeedPadGizmo::OnUpdate() {
    Gizmo::OnUpdate();
    const float size = GizmoLevelConfig.Size;
    transform().SetLocalScale(baseScale * size);
    Size = BaseSize * size;
}

void SpeedPadGizmo::OnTriggerEnter(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    onPad.Add(*object);
    auto& list = objectList();
    Prune(list);
    // Already boosted by some pad: the object stays in onPad, but no second factor is applied.
    if (Find(list, *object) != list.end()) return;
    const float factor = GizmoLevelConfig.Speed;
    // A zero factor could never be taken back.
    if (!(factor > 0)) return;
    object->LocalSpeedModifier *= factor;
    // The factor is stored for Leave: at 1.5 a modifier of 2 becomes 3, and 3 / 1.5 brings back 2.
    list.push_back({object, factor});
}

void SpeedPadGizmo::OnTriggerExit(engine::Collider& other) {
    if (MergeableObject* object = ZoneObjectList::ObjectOf(other)) Leave(*object);
}

void SpeedPadGizmo::Leave(MergeableObject& object) {
    onPad.Remove(object);
    auto& list = objectList();
    auto it = Find(list, object);
    // Another pad's exit may have ended the boost already; returning here keeps the factor from
    // being divided out twice.
    if (it == list.end()) return;
    object.LocalSpeedModifier /= it->factor;
    list.erase(it);
}

void SpeedPadGizmo::OnDisable() {
    for (MergeableObject* object : onPad.Objects()) Leave(*object);
    onPad.Clear();
}

}  // namespace game
