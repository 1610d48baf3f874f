#pragma once

#include <array>
#include <string>

#include "game/gizmos/gizmo.h"

namespace engine {
class Collider;
}

namespace game {

class GizmoCooldownIndicator;

/// Two posts with a beam between them: the first object to cross the beam
/// while it is charged pays `EnergyMultiplier` bounces' worth of Energy, then
/// the beam goes out for `CooldownTime`. Turns in quarters.
class EnergyBeamGizmo : public Gizmo {
public:
    /// The name the beam's object carries; a crossing counts when the object
    /// touches it.
    static constexpr const char* kBeamName = "Beam";
    /// A picture in a dialog shows the beam this long before it cools again.
    static constexpr float kDisplayActiveSeconds = 1;

    GizmoCooldownIndicator* CooldownIndicator = nullptr;
    /// The child carrying the beam's trigger and picture; shown while Active.
    engine::GameObject* Beam = nullptr;
    /// The colliders touching the one that came in, read at each entry.
    std::array<engine::Collider*, 5> collider2Ds{};

    GizmoType Type() const override { return GizmoType::EnergyBeam; }
    GizmoCycle Cycle() const override { return GizmoCycle::ActsOnce; }
    void Initialize() override;
    std::string GizmoRotationHintText() const override { return "Drag in a circle to aim"; }

    /// Wires the beam: its trigger's contacts come here. Called by the template.
    void SetBeam(engine::GameObject& beam);
    void OnBeamEnter(engine::Collider& other);

protected:
    void EnterState() override;
    void OnFrame() override;

private:
    /// Fills collider2Ds with what touches `collider` (its own object's
    /// colliders left out) and returns how many.
    int ReadContacts(const engine::Collider& collider);
};

}  // namespace game
