#pragma once
// Base of the collider shapes. A collider belongs to the nearest rigidbody on
// its object or above it; without one it is a static collider that follows
// its transform when game code moves it. Shapes follow the object's world
// scale and its layer (see PhysicsWorld for collision rules).

#include <cstdint>

#include "engine/math.h"
#include "engine/object.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and pushes
    /// nothing. Triggers do not report each other.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool value);
    /// Centre of the shape in the object's local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);
    /// Material. Friction 0.4 and bounciness 0 unless set; of two touching
    /// colliders the larger bounciness and the geometric mean of friction count.
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    /// Share of the body's mass relative to its other colliders (triggers have none).
    float density() const { return density_; }
    void SetDensity(float value);

    /// The body carrying this collider, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    /// Whether the collider takes part in the simulation now.
    bool HasShape() const { return fixture_ != nullptr; }

    /// The point of this collider nearest to `worldPoint`; the point itself
    /// when it lies inside. A collider without a shape (disabled) answers its
    /// object's position.
    Vec2 ClosestPoint(Vec2 worldPoint) const;
    bool OverlapPoint(Vec2 worldPoint) const;
    /// World bounding box of the shape (empty at the object's position when
    /// there is no shape).
    Rect bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Kind { Circle, Box };
    explicit Collider(Kind kind);
    /// The shape's size changed: update it in place (contacts are kept).
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct PhysicsWorldAccess;

    void CreateFixture();
    void DestroyFixture();
    void UpdateShape();

    Kind kind_;
    PhysicsWorld* world_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    b2Fixture* fixture_ = nullptr;
    // Changes with every new fixture, so buffered contacts of an old one are
    // recognised after it is gone.
    uint32_t generation_ = 0;
    // Creation order: contacts are reported in this order, never in an
    // order that depends on where objects happen to sit in memory.
    uint64_t serial_ = 0;
    int syncedLayer_ = -1;
    Vec2 syncedScale_{1, 1};

    bool trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
};

}  // namespace engine
