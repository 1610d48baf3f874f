#pragma once
// A rigid body: makes its object move under the solver. Colliders on the same
// object and on children without a body of their own make up its shape.

#include <vector>

#include "engine/math.h"
#include "engine/object.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType {
    /// Moved by forces, contacts and joints.
    Dynamic,
    /// Moved only by its velocity and by game code; pushes dynamic bodies.
    Kinematic,
    /// Never moves unless game code moves it.
    Static,
};

enum class CollisionDetectionMode {
    /// Tunnelling through other moving bodies is possible at high speed.
    Discrete,
    /// Sweeps against moving bodies too (costs more).
    Continuous,
};

enum class ForceMode {
    /// A force applied over the next step (world units x mass / s^2).
    Force,
    /// A change of momentum at once (world units x mass / s).
    Impulse,
};

/// Every value may be set before the body exists (while the scene loads or
/// while the object is inactive); it is applied when the body is made. The
/// body exists while the component is enabled on an active object.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    }

    /// A kinematic body that also reports contacts with static and kinematic
    /// colliders (it still pushes nothing but dynamic bodies). Off by default.
    bool useFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool value);

    CollisionDetectionMode collisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// 1 unless set. A value that is not a positive finite number is ignored.
    /// Spread over the solid colliders by their density.
    float mass() const { return mass_; }
    void SetMass(float value);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float value);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    /// A body that is not simulated keeps its colliders but takes no part in
    /// contacts, joints or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// Degrees are not involved: world units^2 x mass / s^2 (or / s for an impulse).
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    /// The body's world position as of the last step or teleport.
    Vec2 position() const;
    /// The body's world rotation in degrees as of the last step or teleport.
    float rotation() const;

    /// Stops the body (velocity kept at zero) until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return !IsAwake(); }
    bool IsAwake() const;

    /// Colliders whose shapes this body carries now.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    friend struct PhysicsWorldAccess;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    // True from OnEnable to OnDisable: colliders attach only to a live body.
    bool live_ = false;

    BodyType type_ = BodyType::Dynamic;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    bool fullKinematicContacts_ = false;
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    float mass_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    bool dropped_ = false;  // out of the solver because the object is being destroyed

    // The pose last written to or read from the transform, to tell game moves
    // from the body's own.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
};

}  // namespace engine
