#pragma once

#include <vector>

#include "engine/object.h"
#include "game/gizmos/gizmo.h"
#include "game/obstacles/zone_object_list.h"

namespace game {

class MergeableObject;

/// A plate on the floor: an object crossing it has its minimum speed
/// multiplied by `Speed` until it leaves. All pads share one list of boosted
/// objects, so overlapping pads boost an object once and leaving any of them
/// ends the boost. Its size follows `Size`. No cycle.
class SpeedPadGizmo : public Gizmo {
public:
    /// An object boosted by some pad, with the factor it was given (taken
    /// back as given, even when an upgrade has changed `Speed` since).
    struct Boost {
        engine::Ref<MergeableObject> object;
        float factor = 1;
    };
    /// The objects boosted by any speed pad now.
    static std::vector<Boost>& objectList();
    /// Whether `object` is boosted by some pad.
    static bool IsBoosted(const MergeableObject& object);

    /// The plate's rectangle at scale 1, parent units (a template value).
    engine::Vec2 BaseSize{150, 150};

    GizmoType Type() const override { return GizmoType::SpeedPad; }
    /// A picture keeps the scale its slot gave it, as the base of its own.
    void Initialize() override;
    /// Lies under the objects: they win the finger.
    bool LiesOnFloor() const override { return true; }
    /// Configs, then local scale (Size, Size).
    void OnUpdate() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// A pad taken away (or switched off) ends the boost of what is on it:
    /// no exit arrives for it.
    void OnDisable() override;

private:
    void Leave(MergeableObject& object);

    /// The objects on this pad.
    ZoneObjectList onPad;
    engine::Vec2 baseScale{1, 1};
};

}  // namespace game
