#pragma once
// A turret that fires a lazer pulse along its barrel each time its cooldown
// runs out. The pulse flies straight and takes Energy from every object it
// crosses. Drawing a circle with it turns it by a quarter.

#include <functional>
#include <string>

#include "game/gizmos/gizmo.h"

namespace game {

class LazerPulse;

class PulseLazerGizmo : public Gizmo {
public:
    /// Builds one pulse under `parent` and returns it, awake.
    using PulseFactory = std::function<LazerPulse&(engine::Transform& parent)>;

    /// World units per second.
    static constexpr float baseLaserSpeed = 200;
    static constexpr float baseLength = 55;

    PulseFactory PulseTemplate;
    /// Where pulses appear: the barrel's mouth.
    engine::Transform* ProjectileSpawnPoint = nullptr;

    GizmoType Type() const override { return GizmoType::PulseLazer; }
    GizmoCycle Cycle() const override { return GizmoCycle::ActsOnce; }
    /// The base, then cooling in phase with the purchase.
    void Initialize() override;
    std::string GizmoRotationHintText() const override { return "Drag in a circle to aim"; }

    /// One pulse from the spawn point along the gizmo's up axis at 200 x
    /// Speed; none without a template.
    LazerPulse* Fire();

protected:
    /// Entering Active fires, and the gizmo cools again at once.
    void EnterState() override;
};

}  // namespace game
