/*
 * Stretches the bar along its own y axis by the level's `Size` and keeps its rectangle in step.
 */
#include "game/gizmos/directional_wall_gizmo.h"

namespace game {

void DirectionalWallGizmo::Initialize() {
    // Read before the base call, whose OnUpdate overwrites the local scale.
    if (DisplayOnly) baseScale = transform().localScale();
    Gizmo::Initialize();
}

void DirectionalWallGizmo::OnUpdate() {
    Gizmo::OnUpdate();
    const float length = GizmoLevelConfig.Size;
    transform().SetLocalScale(engine::Vec2{baseScale.x, baseScale.y * length});
    Size = {BaseSize.x, BaseSize.y * length};
}

void DirectionalWallGizmo::SetOrientation(int32_t value) {
    orientation = value;
    transform().SetLocalRotation(static_cast<float>(value) * 90 + kDiagonal);
}

}  // namespace game
