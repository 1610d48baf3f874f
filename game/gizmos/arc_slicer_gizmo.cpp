/*
 * Turns the lazer a little further at each beam update, with the orientation giving only the sign
 * of the speed.
 */
#include "game/gizmos/arc_slicer_gizmo.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"

namespace game {

void ArcSlicerGizmo::Initialize() {
    LazerGizmo::Initialize();
    transform().SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
}

void ArcSlicerGizmo::OnUpdate() {
    LazerGizmo::OnUpdate();
    Size = BaseSize * GizmoLevelConfig.Size;
}

void ArcSlicerGizmo::OnRotateGesture(bool clockwise) {
    SetOrientation(clockwise ? 1 : 0);
    OnRotateGestureSuccess();
}

float ArcSlicerGizmo::RotationSpeed() const {
    const float speed = baseRotationDegreesPerSecond * GizmoLevelConfig.Speed;
    // At `Speed` 2 this is 300, or -300 for orientation 1.
    return orientation == 1 ? -speed : speed;
}

void ArcSlicerGizmo::UpdateLazer() {
    LazerGizmo::UpdateLazer();
    const float angle = transform().localRotation() + RotationSpeed() * engine::Time::deltaTime();
    // Keeps the angle from growing without end; the sign survives, so -370 becomes -10.
    transform().SetLocalRotation(std::fmod(angle, 360.0f));
}

}  // namespace game
