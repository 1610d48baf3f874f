#pragma once
// A spoked wheel on an axle, turned by a motor: objects that meet it are
// flung along its rim. It has no cycle. Drawing a circle with it sets the
// spin to the circle's direction (and turns the whole gizmo to 90 degrees
// for clockwise, 0 for counter-clockwise); the wheel's spin rate is saved.

#include <string>

#include "game/gizmos/gizmo.h"

namespace engine {
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace game {

class FlywheelGizmo : public Gizmo {
public:
    static constexpr float baseForce = 4000;
    static constexpr float baseMass = 7;
    /// Degrees per second.
    static constexpr float baseSpeed = 360;

    /// The wheel's body (dynamic, on a child of the gizmo).
    engine::Rigidbody* Flywheel = nullptr;
    /// Ties the wheel to the axle and drives it.
    engine::HingeJoint* MotorJoint = nullptr;

    GizmoType Type() const override { return GizmoType::Flywheel; }
    /// Configs and physics, a random wheel angle, physics again.
    void Initialize() override;
    void OnUpdate() override;
    /// Float1 is the wheel's angular velocity (degrees per second, counter-clockwise).
    GizmoStateData GetStateData() const override;
    void SetStateData(const GizmoStateData& data) override;
    std::string GizmoRotationHintText() const override {
        return "Drag in a circle to change rotation";
    }
    /// Orientation 1 for a clockwise circle, 0 for a counter-clockwise one.
    void OnRotateGesture(bool clockwise) override;

    /// Wheel mass 7 x Mass; motor torque wheel mass x 4000 x Force; motor
    /// speed 360 x Speed, clockwise at Orientation 1.
    void UpdatePhysics();
    /// The motor's target spin, degrees per second, clockwise positive:
    /// +360 x Speed at Orientation 1, -360 x Speed otherwise.
    float SpinDegreesPerSecond() const;
};

}  // namespace game
