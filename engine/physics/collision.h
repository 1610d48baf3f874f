#pragma once
// What a contact callback and a query hand to game code. Every position is in
// world units, every velocity in world units per second.

#include "engine/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

/// One point of a solid contact.
struct ContactPoint {
    /// World position of the point.
    Vec2 point;
    /// Unit normal pointing from the other collider toward this one (the
    /// direction this side is pushed).
    Vec2 normal;
    /// Negative while the shapes overlap, world units.
    float separation = 0;
};

/// A solid contact as seen by one of its two sides. Valid only during the
/// callback that receives it.
struct Collision {
    /// The other side's collider.
    Collider* collider = nullptr;
    /// This side's collider.
    Collider* thisCollider = nullptr;
    /// The other side's body; null for a collider without one (static).
    Rigidbody* rigidbody = nullptr;
    /// This side's body; null for a collider without one.
    Rigidbody* thisRigidbody = nullptr;
    /// The other side's velocity minus this side's, at the moment of the callback.
    Vec2 relativeVelocity;
    /// 0 for an exit, else 1 or 2.
    int contactCount = 0;
    ContactPoint contacts[2];

    /// The other side's game object (the one its collider sits on).
    GameObject& gameObject() const;
};

/// The result of a cast query.
struct RaycastHit {
    Collider* collider = nullptr;
    /// Where the cast shape first touches the collider.
    Vec2 point;
    /// Surface normal of the collider at `point`.
    Vec2 normal;
    /// Distance travelled along the cast direction before the touch, world units.
    float distance = 0;
    /// `distance` divided by the cast length (0 for a start inside the collider).
    float fraction = 0;
    /// Centre of the cast circle at the moment of the touch.
    Vec2 centroid;
};

}  // namespace engine
