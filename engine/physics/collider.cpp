/*
 * Keeps a Box2D fixture in step with a collider's settings and its object's transform, and answers
 * point and bounds queries from it. Enabling builds the fixture on the nearest rigidbody's body,
 * or on a static body the collider owns; disabling removes it. Setters store their value first and
 * then touch the fixture if there is one, so a value set while disabled counts at the next
 * CreateFixture. A non-null fixture_ also means that world_ is set, which the code relies on.
 * Poses and sizes come in as units and degrees and reach the solver as metres and radians.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

// Smallest sizes the solver is given, metres: a shape scaled to nothing
// still has to be a valid shape.
constexpr float kMinRadius = 0.0005f;
constexpr float kMinHalfExtent = b2_linearSlop;

// Pose of a shape within its body, in metres and radians. The angle stays 0 when the collider
// shares the body's transform.
struct BodyFrame {
    b2Vec2 center{0, 0};
    float angle = 0;
};

}  // namespace

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Collider::Collider(Kind kind) : kind_(kind) {
    static uint64_t created = 0;  // colliders are made on the main thread only
    serial_ = ++created;
}

Collider::~Collider() = default;

void Collider::OnEnable() {
    CreateFixture();
}

void Collider::OnDisable() {
    if (fixture_ == nullptr) return;
    DestroyFixture();
    // Must follow DestroyFixture, which ends this collider's pairs; SetTrigger keeps the same
    // order.
    world_->impl().FlushPendingExits();
}

void Collider::CreateFixture() {
    if (fixture_ != nullptr) return;
    if (world_ == nullptr) world_ = PhysicsWorld::Current();
    // Without a current world the collider simply stays shapeless; the next OnEnable tries again.
    if (world_ == nullptr) return;
    PhysicsWorld::Impl& w = world_->impl();
    Transform& t = transform();

    rigidbody_ = PhysicsWorldAccess::NearestBody(t);
    b2Body* body = rigidbody_ != nullptr ? PhysicsWorldAccess::Body(*rigidbody_) : nullptr;
    // A rigidbody that has no Box2D body yet counts as none. Clearing rigidbody_ makes UpdateShape
    // and DestroyFixture take the static path as well.
    if (body == nullptr) {
        rigidbody_ = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToMeters(t.position());
        def.angle = t.rotation() * kDeg2Rad;
        ownBody_ = w.world.CreateBody(&def);
        body = ownBody_;
    }

    syncedScale_ = t.lossyScale();
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.restitutionThreshold = PhysicsWorld::kRestitutionThreshold * kMetersPerUnit;
    def.density = trigger_ ? 0.0f : density_;
    def.isSensor = trigger_;
    syncedLayer_ = gameObject().layer;
    def.filter = w.FilterFor(syncedLayer_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Only a minimal valid shape is passed in: Box2D clones it into the fixture, and UpdateShape
    // then writes the real size and place into that clone, so the sizing rules stay in one
    // function.
    if (kind_ == Kind::Circle) {
        circle.m_radius = kMinRadius;
        def.shape = &circle;
    } else {
        polygon.SetAsBox(kMinHalfExtent, kMinHalfExtent);
        def.shape = &polygon;
    }
    fixture_ = body->CreateFixture(&def);
    ++generation_;
    UpdateShape();
    if (rigidbody_ != nullptr) {
        rigidbody_->colliders_.push_back(this);
        rigidbody_->ApplyMass();
    }
    if (std::find(w.colliders.begin(), w.colliders.end(), this) == w.colliders.end())
        w.colliders.push_back(this);
    // The pose is unchanged, but the call makes Box2D recompute the broad-phase box, which was
    // first built around the minimal shape.
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void Collider::DestroyFixture() {
    if (fixture_ == nullptr) return;
    PhysicsWorld::Impl& w = world_->impl();
    w.EndPairsOf(this);
    // Fetched first, because the fixture is gone after the next call.
    b2Body* body = fixture_->GetBody();
    body->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (rigidbody_ != nullptr) {
        auto& list = rigidbody_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (rigidbody_->live_) rigidbody_->ApplyMass();
        rigidbody_ = nullptr;
    }
    // A collider's own body lives exactly as long as its fixture, and the next CreateFixture makes
    // a new one.
    if (ownBody_ != nullptr) {
        w.world.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), this), w.colliders.end());
}

// Puts the shape where the transform says, in place, so that contacts live on.
void Collider::UpdateShape() {
    if (fixture_ == nullptr) return;
    Transform& t = transform();
    Vec2 scale = t.lossyScale();
    BodyFrame frame;
    const Transform* bodyTransform = rigidbody_ != nullptr ? &rigidbody_->transform() : &t;
    if (bodyTransform == &t) {
        // Own transform: the body frame is the transform's pose without its scale.
        Vec2 local{offset_.x * scale.x, offset_.y * scale.y};
        frame.center = ToMeters(local);
    } else {
        Vec2 world = t.TransformPoint(offset_);
        // Turning the world difference back by the body's rotation gives body coordinates. With
        // the body at (10, 0) turned by 90 degrees and the centre at (10, 2), the difference (0,
        // 2) becomes (2, 0).
        Vec2 rel =
            (world - bodyTransform->position()).Rotated(-bodyTransform->rotation() * kDeg2Rad);
        frame.center = ToMeters(rel);
        frame.angle = (t.rotation() - bodyTransform->rotation()) * kDeg2Rad;
    }
    bool changed = false;
    if (kind_ == Kind::Circle) {
        auto* shape = static_cast<b2CircleShape*>(fixture_->GetShape());
        // A circle can't be stretched, so the larger factor wins, and abs lets mirrored objects
        // work: radius 0.5 at scale (2, -3) gives 1.5 units.
        float r = static_cast<const CircleCollider*>(this)->radius() *
                  std::max(std::abs(scale.x), std::abs(scale.y));
        float radius = std::max(r * kMetersPerUnit, kMinRadius);
        if (shape->m_radius != radius || shape->m_p != frame.center) {
            shape->m_radius = radius;
            shape->m_p = frame.center;
            changed = true;
        }
    } else {
        auto* shape = static_cast<b2PolygonShape*>(fixture_->GetShape());
        Vec2 size = static_cast<const BoxCollider*>(this)->size();
        float hx = std::max(std::abs(size.x * scale.x) * 0.5f * kMetersPerUnit, kMinHalfExtent);
        float hy = std::max(std::abs(size.y * scale.y) * 0.5f * kMetersPerUnit, kMinHalfExtent);
        b2PolygonShape fresh;
        fresh.SetAsBox(hx, hy, frame.center, frame.angle);
        // Exact comparison is enough, since equal inputs produce equal vertices. An unchanged box
        // then skips the copy and the mass update.
        bool same = fresh.m_count == shape->m_count;
        for (int i = 0; same && i < fresh.m_count; ++i)
            same = fresh.m_vertices[i] == shape->m_vertices[i];
        if (!same) {
            *shape = fresh;
            changed = true;
        }
    }
    syncedScale_ = scale;
    if (changed && rigidbody_ != nullptr && rigidbody_->live_) rigidbody_->ApplyMass();
}

// Edits the shape in place, then sets the same pose again so that the broad phase sees the new
// extent.
void Collider::ShapeChanged() {
    if (fixture_ == nullptr) return;
    UpdateShape();
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void Collider::SetTrigger(bool value) {
    if (value == trigger_) return;
    trigger_ = value;
    if (fixture_ == nullptr) return;
    // A pair changes kind (solid or trigger): end it and let it begin anew.
    DestroyFixture();
    CreateFixture();
    world_->impl().FlushPendingExits();
}

void Collider::SetOffset(Vec2 value) {
    offset_ = value;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    friction_ = value;
    if (fixture_ != nullptr) fixture_->SetFriction(value);
}

void Collider::SetBounciness(float value) {
    bounciness_ = value;
    if (fixture_ != nullptr) fixture_->SetRestitution(value);
}

void Collider::SetDensity(float value) {
    density_ = value;
    // A trigger's fixture keeps density 0; the stored value is used once SetTrigger(false)
    // rebuilds it.
    if (fixture_ == nullptr || trigger_) return;
    fixture_->SetDensity(value);
    if (rigidbody_ != nullptr) rigidbody_->ApplyMass();
}

// Inside points return early; otherwise b2Distance measures from the shape to a proxy made of the
// single point, both in world metres.
Vec2 Collider::ClosestPoint(Vec2 worldPoint) const {
    if (fixture_ == nullptr) return transform().position();
    b2Vec2 p = ToMeters(worldPoint);
    if (fixture_->TestPoint(p)) return worldPoint;
    b2DistanceInput input;
    ExactProxy(*fixture_, input.proxyA);
    float shapeRadius = input.proxyA.m_radius;
    // The radius is taken out so that b2Distance measures to the core, and is added back below.
    // For a circle of radius 1 at the origin and a point at (4, 0), pointA is (0, 0), the distance
    // 4 and the result (1, 0).
    input.proxyA.m_radius = 0;
    input.proxyB.m_vertices = &p;
    input.proxyB.m_count = 1;
    input.proxyB.m_radius = 0;
    input.transformA = fixture_->GetBody()->GetTransform();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so it has to be marked empty.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    b2Vec2 closest = output.pointA;
    if (shapeRadius > 0) {
        // Also keeps a distance of 0 out of the division below.
        if (output.distance <= shapeRadius) return worldPoint;
        b2Vec2 d = p - output.pointA;
        closest = output.pointA + (shapeRadius / output.distance) * d;
    }
    return ToUnits(closest);
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    return fixture_ != nullptr && fixture_->TestPoint(ToMeters(worldPoint));
}

Rect Collider::bounds() const {
    if (fixture_ == nullptr) {
        Vec2 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB box;
    // Uses the shape's own box rather than the enlarged one in the broad phase. Circles and
    // polygons have a single child, index 0.
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    Vec2 lo = ToUnits(box.lowerBound);
    Vec2 hi = ToUnits(box.upperBound);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Zero or a negative value is stored as given, but UpdateShape raises the solver's radius to
// kMinRadius.
void CircleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

// The sign of a side doesn't matter, as UpdateShape takes the absolute value; a zero side becomes
// kMinHalfExtent.
void BoxCollider::SetSize(Vec2 value) {
    size_ = value;
    ShapeChanged();
}

}  // namespace engine
