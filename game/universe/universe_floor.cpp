#include "game/universe/universe_floor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

void UniverseFloor::Follow() {
    float floor = Universe.yMin();
    if (CoverTop && Objects != nullptr && Objects->MergeRoot != nullptr) {
        const float cover = Objects->MergeRoot->InverseTransformPoint({0, CoverTop()}).y;
        floor = std::clamp(cover, Universe.yMin(),
                           std::max(Universe.yMin(), Universe.yMax() - kMinRoom));
    }
    if (!placed_ || floor != floorY_) {
        floorY_ = floor;
        placed_ = true;
        if (BottomWall != nullptr && BottomWall->parent() != nullptr && Objects != nullptr &&
            Objects->MergeRoot != nullptr) {
            const engine::Vec2 world =
                Objects->MergeRoot->TransformPoint({Universe.Center().x, floor});
            const engine::Vec2 local = BottomWall->parent()->InverseTransformPoint(world);
            BottomWall->SetLocalPosition({local.x, local.y - WallThickness / 2});
        }
    }
    if (Objects == nullptr || floor <= Universe.yMin()) return;
    // The wall jumps rather than sweeps, and a resume or a drop can put an
    // object below it: whatever lies under the floor is put on top of it,
    // heading up, as a bounce off the floor would leave it.
    for (MergeableObject* object : Objects->AllObjects) {
        if (object == nullptr || object->IsBeingDragged()) continue;
        const float radius = object->transform().localScale().y / 2;
        engine::Vec2 p = object->RelativePosition();
        if (p.y >= floor) continue;  // resting on the wall or above it: the wall's own business
        p.y = floor + radius;
        object->SetRelativePosition(p);
        if (object->Body != nullptr) {
            engine::Vec2 v = object->Body->velocity();
            if (v.y < 0) object->Body->SetVelocity({v.x, -v.y});
        }
    }
}

}  // namespace game
