#pragma once

#include "game/gizmos/gizmo.h"

namespace game {

class GizmoCooldownIndicator;

/// A glowing cube: an object that hits it while it is charged pays
/// `EnergyMultiplier` bounces' worth of Energy, then the box cools for
/// `CooldownTime`. It does not turn.
class EnergyBoxGizmo : public Gizmo {
public:
    GizmoCooldownIndicator* CooldownIndicator = nullptr;
    /// The cube's glow, bright while charged (a template part; may be null).
    engine::GameObject* ChargedGlow = nullptr;

    GizmoType Type() const override { return GizmoType::EnergyBox; }
    GizmoCycle Cycle() const override { return GizmoCycle::ActsOnce; }
    void Initialize() override;
    void OnRotateGesture(bool /*clockwise*/) override {}

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void EnterState() override;
    /// The ring; a picture in a dialog discharges as soon as it is charged.
    void OnFrame() override;
};

}  // namespace game
