/*
 * Ties a scene component to a Box2D body. Settings live in fields and are also passed to the body
 * while one exists, so they can be set before enabling and outlast the body. Enabling builds the
 * body from those fields and takes over colliders below it; disabling hands the colliders on and
 * saves the velocities. World units and degrees become metres and radians at this boundary.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Torque is force times length, so the length scale applies twice: at 100 units per metre, 20000
// becomes 2.
constexpr float kTorqueToB2 = kMetersPerUnit * kMetersPerUnit;

}  // namespace

// Starts at the object itself, so a body there wins over one on a parent. Disabled or dying bodies
// are passed over and the search goes on upward; null means no live body up to the root.
Rigidbody* PhysicsWorldAccess::NearestBody(const Transform& start) {
    for (const Transform* t = &start; t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* r = dynamic_cast<Rigidbody*>(c.get());
            if (r != nullptr && r->live_ && !r->IsDestroying()) return r;
        }
    }
    return nullptr;
}

// Takes the body out of the simulation while the component still exists. The flag makes a second
// call do nothing and keeps SetSimulated from enabling the body again; CreateBody clears it.
void PhysicsWorldAccess::Drop(Rigidbody& r) {
    if (r.dropped_ || r.body_ == nullptr) return;
    r.dropped_ = true;
    r.world_->impl().EndManualPairsOf(&r);
    r.body_->SetEnabled(false);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    // Must be set before CreateBody, whose NearestBody calls ignore a body that is not live;
    // otherwise no collider below would be taken over.
    live_ = true;
    CreateBody();
}

void Rigidbody::OnDisable() {
    // Cleared first so that NearestBody already looks past this body while its colliders get new
    // fixtures.
    live_ = false;
    DestroyBody();
}

void Rigidbody::CreateBody() {
    if (body_ != nullptr) return;
    world_ = PhysicsWorld::Current();
    if (world_ == nullptr) return;
    PhysicsWorld::Impl& w = world_->impl();
    Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2(type_);
    Vec2 p = t.position();
    float rot = t.rotation();
    def.position = ToMeters(p);
    def.angle = rot * kDeg2Rad;
    def.linearVelocity = ToMeters(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = detection_ == CollisionDetectionMode::Continuous;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w.world.CreateBody(&def);
    dropped_ = false;
    // The body was just built from this pose, so it is recorded as synced and must not count as a
    // move by game code.
    syncedPosition_ = p;
    syncedRotation_ = rot;
    t.hasChanged = false;
    w.bodies.push_back(this);

    // Colliders below that belong to this body now (they were static or on a
    // body further up until it appeared).
    std::vector<Collider*> below;
    gameObject().GetComponentsInChildren(below, true);
    for (Collider* c : below) {
        if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
        // Leaves alone colliders with a nested body nearer to them, and those already attached
        // here.
        if (PhysicsWorldAccess::NearestBody(c->transform()) != this || c->rigidbody_ == this)
            continue;
        // A Box2D fixture cannot change body, so it is destroyed and made anew.
        c->DestroyFixture();
        c->CreateFixture();
    }
    ApplyMass();
    for (Joint* j : w.joints)
        if (j->attachedRigidbody() == this || j->connectedBody() == this)
            PhysicsWorldAccess::ForgetJoint(*j);
    // Exits go out last, when the body, its fixtures and its mass are settled.
    w.FlushPendingExits();
}

void Rigidbody::DestroyBody() {
    if (body_ == nullptr) return;
    PhysicsWorld::Impl& w = world_->impl();
    w.EndManualPairsOf(this);
    std::vector<Collider*> attached = colliders_;
    for (Collider* c : attached) c->DestroyFixture();
    // Colliders that live on become static, or join a body further up.
    for (Collider* c : attached)
        if (c->isActiveAndEnabled() && !c->IsDestroying()) c->CreateFixture();
    // Saved while the body still exists, so CreateBody can resume the same motion on the next
    // enable.
    velocity_ = ToUnits(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
    w.world.DestroyBody(body_);
    body_ = nullptr;
    w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), this), w.bodies.end());
    w.FlushPendingExits();
}

// Keeps the centre Box2D derives from the fixtures, replaces the mass with mass_ and scales
// inertia by the same ratio. Shapes giving mass 2 and inertia 3, with mass_ 10, end at inertia 3 *
// 10 / 2 = 15.
void Rigidbody::ApplyMass() {
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0) {
        data.I *= mass_ / data.mass;
    } else {
        // Without mass from fixtures there is no ratio to scale by. Zero inertia means torque will
        // not turn the body.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody::SetBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (body_ == nullptr) return;
    PhysicsWorld::Impl& w = world_->impl();
    if (type != BodyType::Kinematic) w.EndManualPairsOf(this);
    body_->SetType(ToB2(type));
    // SetType resets the mass data from the fixtures, so the chosen mass has to be put back.
    ApplyMass();
    w.FlushPendingExits();
}

void Rigidbody::SetUseFullKinematicContacts(bool value) {
    if (value == fullKinematicContacts_) return;
    fullKinematicContacts_ = value;
    if (!value && body_ != nullptr) {
        world_->impl().EndManualPairsOf(this);
        world_->impl().FlushPendingExits();
    }
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    detection_ = mode;
    if (body_ != nullptr) body_->SetBullet(mode == CollisionDetectionMode::Continuous);
}

Vec2 Rigidbody::velocity() const {
    return body_ != nullptr ? ToUnits(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec2 value) {
    velocity_ = value;
    if (body_ != nullptr) body_->SetLinearVelocity(ToMeters(value));
}

float Rigidbody::angularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody::SetMass(float value) {
    // Written as a negated test so that NaN is rejected along with zero and negatives; the old
    // mass stays.
    if (!(value > 0) || !std::isfinite(value)) return;
    mass_ = value;
    ApplyMass();
}

void Rigidbody::SetLinearDamping(float value) {
    linearDamping_ = value;
    if (body_ != nullptr) body_->SetLinearDamping(value);
}

void Rigidbody::SetAngularDamping(float value) {
    angularDamping_ = value;
    if (body_ != nullptr) body_->SetAngularDamping(value);
}

void Rigidbody::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_ != nullptr) body_->SetGravityScale(value);
}

void Rigidbody::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_ == nullptr) return;
    body_->SetFixedRotation(value);
    // Changing fixed rotation also makes Box2D recompute the mass.
    ApplyMass();
}

void Rigidbody::SetSimulated(bool value) {
    if (value == simulated_) return;
    simulated_ = value;
    if (body_ == nullptr || dropped_) return;
    PhysicsWorld::Impl& w = world_->impl();
    if (!value) w.EndManualPairsOf(this);
    body_->SetEnabled(value);
    w.FlushPendingExits();
}

// Without a body the force is lost, not stored. An impulse of 500 on mass 2 becomes 5 in the
// solver, adding 2.5 m/s, or 250 units per second.
void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode::Force)
        body_->ApplyForceToCenter(ToMeters(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToMeters(force), true);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode::Force)
        body_->ApplyForce(ToMeters(force), ToMeters(worldPoint), true);
    else
        body_->ApplyLinearImpulse(ToMeters(force), ToMeters(worldPoint), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode::Force)
        body_->ApplyTorque(torque * kTorqueToB2, true);
    else
        body_->ApplyAngularImpulse(torque * kTorqueToB2, true);
}

// Reads the solver's pose, which can differ from the transform until the two are synced.
Vec2 Rigidbody::position() const {
    return body_ != nullptr ? ToUnits(body_->GetPosition()) : transform().position();
}

float Rigidbody::rotation() const {
    return body_ != nullptr ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody::Sleep() {
    // Box2D also zeroes velocity and pending forces here, so waking does not resume the motion.
    if (body_ != nullptr) body_->SetAwake(false);
}

void Rigidbody::WakeUp() {
    if (body_ != nullptr) body_->SetAwake(true);
}

bool Rigidbody::IsAwake() const {
    return body_ != nullptr && body_->IsAwake();
}

}  // namespace engine
