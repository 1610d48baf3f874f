#pragma once
// The physics world: rigid bodies, colliders and joints of the running scene,
// stepped by the engine at every fixed step. It speaks world units; inside it
// converts to metres with one constant, so the solver sees bodies of a few
// centimetres to a few metres whatever the game's scale.
//
// A fixed step runs in this order:
//  1. transforms that game code moved since the last step are pushed to their
//     bodies (teleports), colliders follow their object's scale and layer, and
//     joints waiting for their bodies are made;
//  2. the solver steps (contacts begin and end inside it are only buffered:
//     the world may not change while it runs);
//  3. bodies that moved write their pose back to their transforms;
//  4. kinematic bodies with full kinematic contacts find their contacts with
//     static and kinematic colliders;
//  5. enter and exit callbacks of the buffered contacts, in the order they
//     happened, then stay callbacks of every contact that began earlier.
// A collider disabled or destroyed while touching something sends the exit
// callbacks at once, while it still exists.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

/// World units per metre of the solver. Positions, velocities, forces and
/// impulses are divided by it on the way in; torques by its square.
inline constexpr float kUnitsPerMeter = 100.0f;

/// A set of layers as bits (bit n = layer n).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class PhysicsWorld final : public EngineModule {
public:
    /// Layers that take part in collisions. Objects on a layer at or above
    /// this number collide with nothing and are found by no query.
    static constexpr int kMaxLayers = 16;
    /// Solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    /// Closing speed below which contacts do not bounce, world units per
    /// second. The solver's usual 1 m/s would stop slow objects bouncing.
    static constexpr float kRestitutionThreshold = 1.0f;

    /// Becomes the current world (see Current) until it is destroyed.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the running engine, or null. Main thread only.
    static PhysicsWorld* Current();

    // ------------------------------------------------------------ layers

    /// Names layer `layer` (0 to kMaxLayers - 1). Names are unique; naming a
    /// second layer alike moves the name.
    void SetLayerName(int layer, std::string name);
    /// The layer named `name`, or -1.
    int NameToLayer(std::string_view name) const;
    /// The name of `layer`, empty when it has none.
    const std::string& LayerToName(int layer) const;
    /// Mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    /// Whether colliders on layers `a` and `b` touch. Every pair does until
    /// told otherwise. Symmetric.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    /// The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const;

    /// Acceleration of every dynamic body, world units per second squared. Zero
    /// unless set.
    Vec2 gravity() const;
    void SetGravity(Vec2 value);

    // ------------------------------------------------------------ queries
    // Queries see the poses of the last step plus whatever SyncTransforms
    // pushed. They find triggers as well as solid colliders, and only enabled
    // colliders on layers in `mask`.

    /// A collider that contains `point`, or null.
    Collider* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers) const;
    /// A collider that overlaps the circle, or null.
    Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers) const;
    /// Every collider that overlaps the circle, appended to `results` in no
    /// particular order. Returns how many were appended.
    int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& results,
                         LayerMask mask = kAllLayers) const;
    /// Sweeps a circle from `origin` along `direction` (any length but zero)
    /// for `distance` units and reports the first collider it touches. A
    /// collider that already overlaps the circle at the start is hit at
    /// distance 0 with the normal facing the cast.
    bool CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, RaycastHit* hit,
                    LayerMask mask = kAllLayers) const;
    /// Every collider the sweep touches, nearest first, appended to `hits`.
    int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                      std::vector<RaycastHit>& hits, LayerMask mask = kAllLayers) const;
    /// Pushes moved transforms to their bodies now, as the next step would.
    void SyncTransforms();

    // ------------------------------------------------------------ stepping

    /// One step of `dt` seconds: the whole sequence of the header comment.
    void Step(float dt);
    void FixedStep(float dt) override { Step(dt); }

    /// Bodies in the solver (one per rigidbody, one per collider without one).
    int BodyCount() const;
    /// Pairs of colliders touching now (solid and trigger).
    int TouchingCount() const;
    /// Steps taken so far.
    uint64_t StepCount() const;

    /// The solver's objects; for the physics components only.
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
