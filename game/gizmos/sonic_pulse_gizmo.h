#pragma once
// A dish that sends out a heavy sonic pulse each time its cooldown runs out.
// The pulse shoves the first object it meets and takes Energy from it.
// Drawing a circle with it turns it by a quarter.

#include <functional>
#include <string>

#include "game/gizmos/gizmo.h"

namespace game {

class SonicPulse;

class SonicPulseGizmo : public Gizmo {
public:
    /// Builds one pulse under `parent` and returns it, awake.
    using PulseFactory = std::function<SonicPulse&(engine::Transform& parent)>;

    static constexpr float baseMass = 1.5f;
    /// World units per second.
    static constexpr float baseSpeed = 200;
    static constexpr float baseLength = 55;

    PulseFactory PulseTemplate;
    /// Where pulses appear: in front of the dish.
    engine::Transform* ProjectileSpawnPoint = nullptr;

    GizmoType Type() const override { return GizmoType::SonicPulse; }
    GizmoCycle Cycle() const override { return GizmoCycle::ActsOnce; }
    /// The base, then cooling in phase with the purchase.
    void Initialize() override;
    std::string GizmoRotationHintText() const override { return "Drag in a circle to aim"; }

    /// One pulse of mass 1.5 x Mass from the spawn point along the gizmo's
    /// up axis at 200 x Speed; none without a template.
    SonicPulse* Fire();

protected:
    /// Entering Active fires, and the gizmo cools again at once.
    void EnterState() override;
};

}  // namespace game
