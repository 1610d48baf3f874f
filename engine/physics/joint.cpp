/*
 * Builds the Box2D joints behind the engine's joint components and keeps them matched to their
 * settings. Enabling a joint puts it on the world's list and marks it dirty; the world's PreStep
 * then calls Create, which finds both bodies, works out the anchors and lets JointBuilder fill in
 * the solver's definition. Setters store their value first, then either push it into the live
 * solver joint or mark the joint dirty so that it is made again. Lengths turn into metres and
 * angles into radians where values enter the solver, and back where they are read.
 */
#include "engine/physics/joint.h"

#include <algorithm>

#include "engine/physics/distance_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_internal.h"

namespace engine {

// A friend of both joint classes, so it can read their private settings and write a measured
// distance back. Both builders expect two different live bodies and anchors already in metres.
struct JointBuilder {
    static b2Joint* Distance(DistanceJoint& j, b2World& world, b2Body* own, b2Body* other,
                             b2Vec2 worldA, b2Vec2 worldB, bool collide) {
        b2DistanceJointDef def;
        def.bodyA = own;
        def.bodyB = other;
        // The solver keeps anchors relative to each body, so both bodies must stand at their
        // current poses here. PreStep sees to that by moving bodies before it makes joints.
        def.localAnchorA = own->GetLocalPoint(worldA);
        def.localAnchorB = other->GetLocalPoint(worldB);
        // The measured length is written back in units, so distance() reports it from now on. Each
        // remake measures again.
        if (j.autoDistance_) j.distance_ = b2Distance(worldA, worldB) * kUnitsPerMeter;
        // A length of zero, as when both anchors coincide, is raised to the solver's slop.
        float length = std::max(j.distance_ * kMetersPerUnit, b2_linearSlop);
        def.length = length;
        def.maxLength = length;
        // With equal minimum and maximum the anchors are held rigidly; a minimum of 0 lets them
        // come together and limits only how far apart they get. Zero stiffness means no spring
        // acts in between.
        def.minLength = j.maxDistanceOnly_ ? 0.0f : length;
        def.stiffness = 0;
        def.damping = 0;
        def.collideConnected = collide;
        return world.CreateJoint(&def);
    }

    static b2Joint* Hinge(HingeJoint& j, b2World& world, b2Body* own, b2Body* other, b2Vec2 worldA,
                          bool collide) {
        // The connected side is the solver's body A, so that the motor turns
        // this body relative to it.
        b2RevoluteJointDef def;
        def.bodyA = other;
        def.bodyB = own;
        def.localAnchorA = other->GetLocalPoint(worldA);
        def.localAnchorB = own->GetLocalPoint(worldA);
        // Makes the current pose angle 0, from which limits and jointAngle() count. With this body
        // at 30 degrees and the other at 10 the reference is 20; turning this body to 50 then
        // reads as 50 - 10 - 20 = 20.
        def.referenceAngle = own->GetAngle() - other->GetAngle();
        def.enableMotor = j.useMotor_;
        def.motorSpeed = j.motorSpeed_ * kDeg2Rad;
        // Torque holds a length squared, so the unit conversion applies twice.
        def.maxMotorTorque = j.maxMotorTorque_ * kMetersPerUnit * kMetersPerUnit;
        def.enableLimit = j.useLimits_;
        def.lowerAngle = j.lowerAngle_ * kDeg2Rad;
        def.upperAngle = j.upperAngle_ * kDeg2Rad;
        def.collideConnected = collide;
        return world.CreateJoint(&def);
    }
};

Joint::~Joint() = default;

Rigidbody* Joint::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody>();
}

void Joint::OnEnable() {
    // The world is looked up while none is known, so a joint stays with the first one it finds.
    // Without a world it joins no list and nothing is built.
    if (world_ == nullptr) world_ = PhysicsWorld::Current();
    if (world_ == nullptr) return;
    auto& list = world_->impl().joints;
    // The search keeps a joint from being listed twice when it is enabled again.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    dirty_ = true;
}

void Joint::OnDisable() {
    if (world_ == nullptr) return;
    // The solver's joint goes first, so a disabled joint stops acting at once rather than at the
    // next step.
    Destroy();
    auto& list = world_->impl().joints;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Joint::Rebuild() {
    // The old solver joint keeps acting until PreStep calls Create, so several changes between
    // steps cost one remake.
    dirty_ = true;
}

void Joint::Destroy() {
    if (joint_ == nullptr) return;
    world_->impl().world.DestroyJoint(joint_);
    // Box2D does not call the destruction listener for a joint destroyed directly, so the pointer
    // has to be cleared here.
    joint_ = nullptr;
}

void Joint::Create() {
    Destroy();
    // Cleared up front; the returns below that should be retried at the next step set it again.
    // The others leave the joint inactive until a setter or OnEnable marks it dirty.
    dirty_ = false;
    PhysicsWorld::Impl& w = world_->impl();
    Rigidbody* ownBody = attachedRigidbody();
    b2Body* own = ownBody != nullptr ? PhysicsWorldAccess::Body(*ownBody) : nullptr;
    if (own == nullptr || !own->IsEnabled()) {
        dirty_ = true;  // tried again once the body is there
        return;
    }
    Rigidbody* connected = connectedBody_.Get();
    b2Body* other = w.ground;
    // Tells a partner that was set and has since gone from one that was never set; the latter uses
    // the ground body.
    if (hasConnectedBody_) {
        if (connected == nullptr) return;  // the partner is gone: the joint stays broken
        other = PhysicsWorldAccess::Body(*connected);
        if (other == nullptr || !other->IsEnabled()) {
            dirty_ = true;
            return;
        }
    }
    // Box2D does not allow a joint between a body and itself.
    if (other == own) return;

    Vec2 worldA = transform().TransformPoint(anchor_);
    Vec2 worldB;
    if (autoConnectedAnchor_) {
        worldB = worldA;
        // Stored in the partner's local units, or as a world point without a partner, which is the
        // form the other branch reads back.
        connectedAnchor_ =
            connected != nullptr ? connected->transform().InverseTransformPoint(worldA) : worldA;
    } else {
        worldB = connected != nullptr ? connected->transform().TransformPoint(connectedAnchor_)
                                      : connectedAnchor_;
    }
    b2Vec2 a = ToMeters(worldA);
    b2Vec2 b = ToMeters(worldB);
    // The casts rely on kind_, which each derived class passes to the base constructor.
    if (kind_ == Kind::Distance)
        joint_ = JointBuilder::Distance(static_cast<DistanceJoint&>(*this), w.world, own, other, a,
                                        b, enableCollision_);
    else
        joint_ = JointBuilder::Hinge(static_cast<HingeJoint&>(*this), w.world, own, other, a,
                                     enableCollision_);
    // Lets the destruction listener find this joint when the solver removes it along with a body,
    // so that joint_ does not dangle.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    hasConnectedBody_ = body != nullptr;
    Rebuild();
}

void Joint::SetAnchor(Vec2 value) {
    anchor_ = value;
    Rebuild();
}

void Joint::SetConnectedAnchor(Vec2 value) {
    // While the automatic anchor is on, the next Create overwrites this value.
    connectedAnchor_ = value;
    Rebuild();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConnectedAnchor_ = value;
    Rebuild();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision_ = value;
    Rebuild();
}

// ---------------------------------------------------------------- DistanceJoint

void DistanceJoint::SetDistance(float value) {
    distance_ = value;
    // With automatic distance on, the remake measures the anchors and replaces the value just
    // stored; a live joint with it off is changed in place.
    if (joint_ == nullptr || autoDistance_) {
        Rebuild();
        return;
    }
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    float length = std::max(value * kMetersPerUnit, b2_linearSlop);
    j->SetLength(length);
    j->SetMaxLength(length);
    j->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
}

void DistanceJoint::SetAutoConfigureDistance(bool value) {
    autoDistance_ = value;
    Rebuild();
}

void DistanceJoint::SetMaxDistanceOnly(bool value) {
    maxDistanceOnly_ = value;
    Rebuild();
}

// ---------------------------------------------------------------- HingeJoint

void HingeJoint::ApplyMotor() {
    // Changing the live joint in place, rather than making it again, keeps the reference angle and
    // so the zero point of the limits. Without a live joint the stored values wait for Create.
    if (joint_ == nullptr) return;
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motorSpeed_ * kDeg2Rad);
    j->SetMaxMotorTorque(maxMotorTorque_ * kMetersPerUnit * kMetersPerUnit);
    // Body B is this joint's own body. Asleep, it would not respond to the new motor settings.
    j->GetBodyB()->SetAwake(true);
}

void HingeJoint::SetUseMotor(bool value) {
    useMotor_ = value;
    ApplyMotor();
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    ApplyMotor();
}

void HingeJoint::SetMaxMotorTorque(float value) {
    maxMotorTorque_ = value;
    ApplyMotor();
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    if (joint_ != nullptr) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(value);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // Box2D requires the lower limit not to exceed the upper one.
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (joint_ != nullptr)
        static_cast<b2RevoluteJoint*>(joint_)->SetLimits(lowerDegrees * kDeg2Rad,
                                                         upperDegrees * kDeg2Rad);
}

float HingeJoint::jointAngle() const {
    // The solver measures body B relative to body A less the reference angle, which is this body
    // relative to the connected one.
    return joint_ != nullptr ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg
                             : 0.0f;
}

float HingeJoint::jointSpeed() const {
    return joint_ != nullptr ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg
                             : 0.0f;
}

}  // namespace engine
