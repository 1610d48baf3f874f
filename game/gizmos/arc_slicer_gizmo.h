#pragma once

#include "game/gizmos/lazer_gizmo.h"

namespace game {

/// A lazer whose beam spins about its hub: `baseRotationDegreesPerSecond` x
/// `Speed`, counter-clockwise for orientation 0 and clockwise for 1. The
/// rotate gesture picks the direction (it does not turn the gizmo by a
/// quarter); it starts at a random angle.
class ArcSlicerGizmo : public LazerGizmo {
public:
    static constexpr float baseRotationDegreesPerSecond = 150;

    ArcSlicerGizmo() { BaseSize = {380, 380}; }

    GizmoType Type() const override { return GizmoType::ArcSlicer; }
    void Initialize() override;
    /// The lazer's step; the beam sweeps a circle, so its rectangle grows both ways.
    void OnUpdate() override;
    std::string GizmoRotationHintText() const override {
        return "Drag in a circle to change rotation";
    }
    /// The spin direction: 0 counter-clockwise, 1 clockwise. Setting it does
    /// not turn the gizmo.
    void SetOrientation(int32_t value) override { orientation = value; }
    /// Clockwise circles make it spin clockwise (1), the others counter-clockwise (0).
    void OnRotateGesture(bool clockwise) override;
    /// Degrees per second, counter-clockwise positive.
    float RotationSpeed() const;

protected:
    void UpdateLazer() override;
};

}  // namespace game
