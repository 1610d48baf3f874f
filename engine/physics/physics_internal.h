#pragma once
// Inside the physics layer only: the solver's headers, unit conversion and the
// world's private state. Nothing outside engine/physics includes this.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

inline constexpr float kMetersPerUnit = 1.0f / kUnitsPerMeter;

inline b2Vec2 ToMeters(Vec2 v) {
    return {v.x * kMetersPerUnit, v.y * kMetersPerUnit};
}
inline Vec2 ToUnits(b2Vec2 v) {
    return {v.x * kUnitsPerMeter, v.y * kUnitsPerMeter};
}

/// Two colliders, in a fixed order, with the fixtures they had when the pair
/// was seen.
struct PairKey {
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint32_t genA = 0;
    uint32_t genB = 0;
    // The colliders' creation order: a is the older one.
    uint64_t serialA = 0;
    uint64_t serialB = 0;

    static PairKey Of(Collider* x, uint32_t gx, Collider* y, uint32_t gy);
    bool operator==(const PairKey& o) const {
        return serialA == o.serialA && serialB == o.serialB && genA == o.genA && genB == o.genB;
    }
    bool Involves(const Collider* c) const { return a == c || b == c; }
};

// Hashes the creation order, not the addresses: the walks over the touching
// pairs (stays, ends) then go the same way in every run.
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        size_t h = std::hash<uint64_t>{}(k.serialA);
        h ^= std::hash<uint64_t>{}(k.serialB) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= (static_cast<size_t>(k.genA) << 32) ^ k.genB;
        return h;
    }
};

/// A pair touching now.
struct TouchingPair {
    b2Contact* contact = nullptr;  // null for a pair found by the full kinematic search
    bool trigger = false;
    bool manual = false;
    uint64_t beganStep = 0;
};

/// A begin or end seen during the solver's step, handled after it.
struct BufferedContact {
    PairKey key;
    bool begin = false;
    bool trigger = false;
    b2Contact* contact = nullptr;
    // For a solid begin: the manifold and velocities when it began.
    int pointCount = 0;
    b2Vec2 points[2];
    float separations[2] = {0, 0};
    b2Vec2 normal{0, 0};  // from a toward b
    b2Vec2 velocityA{0, 0};
    b2Vec2 velocityB{0, 0};
};

class ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld::Impl& impl) : impl_(impl) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    PhysicsWorld::Impl& impl_;
};

class ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorld::Impl& impl_;
};

class DestructionListener final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);

    PhysicsWorld& owner;
    b2World world;
    ContactListener contactListener;
    ContactFilter contactFilter;
    DestructionListener destructionListener;
    b2Body* ground = nullptr;  // the fixed point of joints without a connected body

    std::string layerNames[kMaxLayers];
    LayerMask matrix[kMaxLayers];

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;

    std::unordered_map<PairKey, TouchingPair, PairKeyHash> touching;
    std::vector<BufferedContact> buffered;
    // Exits of pairs that ended outside the solver's step (a collider or body
    // went away, a joint was made): sent once the solver call has returned.
    std::vector<std::pair<PairKey, bool>> pendingExits;
    bool stepping = false;
    int flushDepth = 0;
    uint64_t stepCount = 0;

    // Scratch lists reused every step.
    std::vector<PairKey> stayKeys;
    std::vector<BufferedContact> dispatching;

    static Collider* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    bool LayersCollide(const Collider& a, const Collider& b) const;
    /// Whether two fixtures may form a pair at all (the contact filter's rule).
    bool PairAllowed(b2Fixture* a, b2Fixture* b) const;
    b2Filter FilterFor(int layer) const;
    void RefilterAll();

    void PreStep();
    void PostStep();
    void FindFullKinematicContacts();
    void Dispatch();
    void FlushPendingExits();
    /// A pair ended outside the solver's step.
    void PairEndedNow(const PairKey& key);
    /// Ends every pair of `collider` at once (before its fixture goes).
    void EndPairsOf(const Collider* collider);
    /// Ends the pairs a full kinematic body found by itself.
    void EndManualPairsOf(const Rigidbody* body);

    void SendEnter(const BufferedContact& event);
    void SendExit(const PairKey& key, bool trigger);
    void SendStay(const PairKey& key, const TouchingPair& pair);
    void SendCollision(Collider& self, Collider& other, const Collision& c, int phase);
    void SendTrigger(Collider& self, Collider& other, int phase);

    static bool FixtureAlive(const Collider* c, uint32_t gen);
};

/// The world's door into the components' private parts.
struct PhysicsWorldAccess {
    static b2Body* Body(const Rigidbody& r) { return r.body_; }
    static void SetSynced(Rigidbody& r, Vec2 p, float degrees) {
        r.syncedPosition_ = p;
        r.syncedRotation_ = degrees;
    }
    static void Drop(Rigidbody& r);
    /// The nearest live rigidbody at or above `start`, or null.
    static Rigidbody* NearestBody(const Transform& start);

    static b2Fixture* Fixture(const Collider& c) { return c.fixture_; }
    static uint32_t Generation(const Collider& c) { return c.generation_; }
    static uint64_t Serial(const Collider& c) { return c.serial_; }
    static int SyncedLayer(const Collider& c) { return c.syncedLayer_; }
    static void SetSyncedLayer(Collider& c, int layer) { c.syncedLayer_ = layer; }
    static void UpdateShape(Collider& c) { c.UpdateShape(); }
    static void ForgetFixture(Collider& c) { c.fixture_ = nullptr; }
    static b2Body* BodyOf(const Collider& c);

    static bool Dirty(const Joint& j) { return j.dirty_; }
    static void CreateJoint(Joint& j) { j.Create(); }
    static void ForgetJoint(Joint& j) {
        j.joint_ = nullptr;
        j.dirty_ = true;
    }
};

/// Fills a distance proxy of `fixture` without the polygon skin, so queries
/// see the exact box.
void ExactProxy(const b2Fixture& fixture, b2DistanceProxy& proxy);

}  // namespace engine
