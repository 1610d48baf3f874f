#pragma once

#include "engine/physics/joint.h"

namespace engine {

/// Lets the two bodies turn about a shared point; optionally driven by a motor
/// and held between two angles.
class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(Kind::Hinge) {}

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool value);
    /// Degrees per second of this body relative to the connected one
    /// (counter-clockwise positive).
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    /// The most torque the motor may use, world units^2 x mass / s^2.
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float value);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    /// Degrees relative to the angle between the bodies when the joint was made.
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    /// Current angle and speed of this body relative to the connected one
    /// (degrees, degrees per second); 0 while the joint is not active.
    float jointAngle() const;
    float jointSpeed() const;

private:
    friend struct JointBuilder;
    void ApplyMotor();

    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
};

}  // namespace engine
