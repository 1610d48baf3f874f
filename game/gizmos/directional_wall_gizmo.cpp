#include "game/gizmos/directional_wall_gizmo.h"

namespace game {

void DirectionalWallGizmo::OnUpdate() {
    Gizmo::OnUpdate();
    const float length = GizmoLevelConfig.Size;
    transform().SetLocalScale(engine::Vec2{1, length});
    Size = {BaseSize.x, BaseSize.y * length};
}

void DirectionalWallGizmo::SetOrientation(int32_t value) {
    orientation = value;
    transform().SetLocalRotation(static_cast<float>(value) * 90 + kDiagonal);
}

}  // namespace game
