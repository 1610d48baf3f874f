/*
 * Drives a wheel on a child body with a hinge motor whose settings come from the level config and
 * the orientation. UpdatePhysics writes them all, so it has to run again after a change to either;
 * OnUpdate and OnRotateGesture both do so.
 */
#include "game/gizmos/flywheel_gizmo.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"

namespace game {

void FlywheelGizmo::Initialize() {
    Gizmo::Initialize();
    if (Flywheel != nullptr)
        Flywheel->transform().SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
    UpdatePhysics();
}

void FlywheelGizmo::OnUpdate() {
    Gizmo::OnUpdate();
    UpdatePhysics();
}

float FlywheelGizmo::SpinDegreesPerSecond() const {
    const float speed = baseSpeed * GizmoLevelConfig.Speed;
    return Orientation() == 1 ? speed : -speed;
}

void FlywheelGizmo::UpdatePhysics() {
    if (Flywheel == nullptr) return;
    Flywheel->SetMass(baseMass * GizmoLevelConfig.Mass);
    if (MotorJoint == nullptr) return;
    MotorJoint->SetUseMotor(true);
    // Uses the mass set just above, so the order matters: `Mass` 2 and `Force` 1 give mass 14 and
    // torque 56000.
    MotorJoint->SetMaxMotorTorque(Flywheel->mass() * baseForce * GizmoLevelConfig.Force);
    // The hinge counts counter-clockwise; the spin is counted the way the
    // player draws it, clockwise positive.
    MotorJoint->SetMotorSpeed(-SpinDegreesPerSecond());
}

void FlywheelGizmo::OnRotateGesture(bool clockwise) {
    SetOrientation(clockwise ? 1 : 0);
    // This override replaces the base gesture, so it has to refresh the bounds for the new
    // rotation itself.
    CalculateDragBounds();
    UpdatePhysics();
    OnRotateGestureSuccess();
}

GizmoStateData FlywheelGizmo::GetStateData() const {
    GizmoStateData data = Gizmo::GetStateData();
    data.Float1 = Flywheel != nullptr ? Flywheel->angularVelocity() : 0;
    return data;
}

void FlywheelGizmo::SetStateData(const GizmoStateData& data) {
    Gizmo::SetStateData(data);
    // Gives the wheel its saved rate at once, so the motor need not spin it up from rest.
    if (Flywheel != nullptr) Flywheel->SetAngularVelocity(data.Float1);
}

}  // namespace game
