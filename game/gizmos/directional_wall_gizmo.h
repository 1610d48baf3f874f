#pragma once

#include <string>

#include "game/gizmos/gizmo.h"

namespace game {

/// A deflector: a solid bar that always stands diagonally (orientation x 90
/// degrees + 45), its length following `Size`. No cycle.
class DirectionalWallGizmo : public Gizmo {
public:
    static constexpr float kDiagonal = 45;

    /// The bar's rectangle at scale 1, parent units (a template value).
    engine::Vec2 BaseSize{32, 240};

    GizmoType Type() const override { return GizmoType::DirectionalWall; }
    /// A picture keeps the scale its slot gave it, as the base of its own.
    void Initialize() override;
    /// Configs, then local scale (1, Size).
    void OnUpdate() override;
    void SetOrientation(int32_t value) override;
    std::string GizmoRotationHintText() const override { return "Drag in a circle to rotate"; }

private:
    engine::Vec2 baseScale{1, 1};
};

}  // namespace game
