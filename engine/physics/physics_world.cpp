/*
 * Runs the Box2D world: feeds it the game's transforms, steps it, writes the poses back and turns
 * contacts into component callbacks. Contact changes seen during the solver's step wait in
 * `buffered`, those from outside it in `pendingExits`, and Dispatch and FlushPendingExits send the
 * callbacks from there. `touching` holds the pairs whose enter has been handled; a callback can
 * end pairs, so it is looked up again between callbacks. Overlap and cast queries read the
 * solver's state, which takes in changed transforms through PreStep, run by both Step and
 * SyncTransforms.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

// The world constructed last, not owned here. Joints fetch it through Current() when they are
// enabled.
PhysicsWorld* gCurrent = nullptr;

enum Phase { kEnter = 0, kStay = 1, kExit = 2 };

// Lets a lambda serve as Box2D's query callback. Returning true goes on to the next fixture, false
// ends the query.
template <class F>
struct QueryFn final : b2QueryCallback {
    explicit QueryFn(F fn) : f(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
    F f;
};

// The broad phase compares enlarged boxes, so `fn` receives candidates and has to make its own
// exact test.
template <class F>
void Query(const b2World& world, const b2AABB& box, F fn) {
    QueryFn<F> callback(std::move(fn));
    world.QueryAABB(&callback, box);
}

b2AABB BoxAround(b2Vec2 center, float halfExtent) {
    b2AABB box;
    box.lowerBound = center - b2Vec2(halfExtent, halfExtent);
    box.upperBound = center + b2Vec2(halfExtent, halfExtent);
    return box;
}

// The solver's manifold of two solid fixtures as they stand now. Returns the
// point count; `out` gets points and a normal from `a` toward `b`.
int CurrentManifold(b2Fixture* a, b2Fixture* b, b2WorldManifold& out) {
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    b2Shape* sa = a->GetShape();
    b2Shape* sb = b->GetShape();
    b2Manifold m;
    // Stays 0 for shape pairs that match no branch below, which then count as not touching.
    m.pointCount = 0;
    bool flipped = false;
    const auto circle = b2Shape::e_circle;
    const auto polygon = b2Shape::e_polygon;
    if (sa->GetType() == circle && sb->GetType() == circle) {
        b2CollideCircles(&m, static_cast<b2CircleShape*>(sa), xa, static_cast<b2CircleShape*>(sb),
                         xb);
    } else if (sa->GetType() == polygon && sb->GetType() == circle) {
        b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(sa), xa,
                                  static_cast<b2CircleShape*>(sb), xb);
    } else if (sa->GetType() == circle && sb->GetType() == polygon) {
        // Box2D has this test with the polygon first, so the arguments trade places and `flipped`
        // remembers it.
        b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(sb), xb,
                                  static_cast<b2CircleShape*>(sa), xa);
        flipped = true;
    } else if (sa->GetType() == polygon && sb->GetType() == polygon) {
        b2CollidePolygons(&m, static_cast<b2PolygonShape*>(sa), xa,
                          static_cast<b2PolygonShape*>(sb), xb);
    }
    if (m.pointCount == 0) return 0;
    if (flipped) {
        // The manifold must be read with the shapes in the order they were collided. Its normal
        // then runs from b to a, so it is turned to keep the promise of a toward b.
        out.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
        out.normal = -out.normal;
    } else {
        out.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    }
    return m.pointCount;
}

// Whether a circle (metres) overlaps a fixture's exact shape.
bool CircleOverlaps(b2Vec2 center, float radius, const b2Fixture& fixture) {
    // The circle is handed to Box2D's distance routine as a single vertex with a radius. The
    // vertex is already in world metres, hence the identity transform, and the proxy points at the
    // local `center`, which outlives the call.
    b2DistanceInput input;
    ExactProxy(fixture, input.proxyA);
    input.proxyB.m_vertices = &center;
    input.proxyB.m_count = 1;
    input.proxyB.m_radius = radius;
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB.SetIdentity();
    input.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes the distance search start fresh; it would otherwise read uninitialised
    // indices.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // The same tolerance as Box2D's own overlap test, so shapes that just touch count as
    // overlapping.
    return output.distance < 10.0f * b2_epsilon;
}

// The points, normal and velocities of a solid begin between fixtures `fa`
// and `fb`, turned to the pair's order.
void FillSolidBegin(BufferedContact& e, b2Fixture* fa, b2Fixture* fb, const b2WorldManifold& wm,
                    int count) {
    // The pair's a is the older collider, while the solver may list either one first. If `fa`
    // belongs to the younger, a normal of (1, 0) from fa to fb becomes (-1, 0), and the velocities
    // trade places. Points and separations do not depend on the order.
    bool flipped = e.key.a != PhysicsWorld::Impl::ColliderOf(fa);
    e.pointCount = count;
    for (int i = 0; i < count; ++i) {
        e.points[i] = wm.points[i];
        e.separations[i] = wm.separations[i];
    }
    e.normal = flipped ? -wm.normal : wm.normal;
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    e.velocityA = flipped ? vb : va;
    e.velocityB = flipped ? va : vb;
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough to
    // land in (-180, 180]. For example 540 gives 180, -190 gives 170 and -180 gives 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void ExactProxy(const b2Fixture& fixture, b2DistanceProxy& proxy) {
    // Takes child 0, which is the whole shape for circles and polygons. A circle's radius is its
    // real size and stays; a polygon's is just the solver's skin and is removed.
    proxy.Set(fixture.GetShape(), 0);
    if (fixture.GetShape()->GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
}

b2Body* PhysicsWorldAccess::BodyOf(const Collider& c) {
    return c.fixture_ != nullptr ? c.fixture_->GetBody() : nullptr;
}

// ---------------------------------------------------------------- callbacks

void ContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = PhysicsWorld::Impl::ColliderOf(fa);
    Collider* cb = PhysicsWorld::Impl::ColliderOf(fb);
    if (ca == nullptr || cb == nullptr) return;
    // Game code must not run while the solver is stepping, because it could create or destroy
    // bodies there. The event is copied and sent later by Dispatch.
    BufferedContact e;
    e.key = PairKey::Of(ca, PhysicsWorldAccess::Generation(*ca), cb,
                        PhysicsWorldAccess::Generation(*cb));
    e.begin = true;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.contact = contact;
    // Points and velocities are recorded now because the solver goes on to change them in the same
    // step; reading them at dispatch would give the speeds after the impact.
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        FillSolidBegin(e, fa, fb, wm, contact->GetManifold()->pointCount);
    }
    impl_.buffered.push_back(e);
}

void ContactListener::EndContact(b2Contact* contact) {
    Collider* ca = PhysicsWorld::Impl::ColliderOf(contact->GetFixtureA());
    Collider* cb = PhysicsWorld::Impl::ColliderOf(contact->GetFixtureB());
    if (ca == nullptr || cb == nullptr) return;
    PairKey key = PairKey::Of(ca, PhysicsWorldAccess::Generation(*ca), cb,
                              PhysicsWorldAccess::Generation(*cb));
    // Outside a step, an end comes from a change such as a fixture being destroyed or a body
    // disabled. The pair leaves `touching` at once and its exit waits for the next flush.
    if (!impl_.stepping) {
        impl_.PairEndedNow(key);
        return;
    }
    BufferedContact e;
    e.key = key;
    e.begin = false;
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    impl_.buffered.push_back(e);
}

bool ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // This replaces Box2D's own test of category and mask bits, so the layer matrix read by
    // PairAllowed decides.
    return impl_.PairAllowed(a, b);
}

void DestructionListener::SayGoodbye(b2Joint* joint) {
    // Box2D calls this for joints that go because one of their bodies is destroyed. ForgetJoint
    // clears the pointer and marks the joint dirty, so PreStep tries to build it again.
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) {
        PhysicsWorldAccess::ForgetJoint(*j);
    }
}

void DestructionListener::SayGoodbye(b2Fixture* fixture) {
    // Called for fixtures that go with their body; the collider must not keep a pointer to freed
    // memory.
    if (Collider* c = PhysicsWorld::Impl::ColliderOf(fixture))
        PhysicsWorldAccess::ForgetFixture(*c);
}

// ---------------------------------------------------------------- Impl

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), world(b2Vec2(0, 0)), contactListener(*this), contactFilter(*this) {
    world.SetContactListener(&contactListener);
    world.SetContactFilter(&contactFilter);
    world.SetDestructionListener(&destructionListener);
    // The ground has no fixtures, so it touches nothing and merely gives joints a fixed body to
    // hold on to. BodyCount leaves it out.
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world.CreateBody(&def);
    // Sets the lowest kMaxLayers bits in each row, so at first every layer meets every other. The
    // shift needs kMaxLayers to stay below 32.
    for (LayerMask& row : matrix) row = (1u << kMaxLayers) - 1;
    layerNames[0] = "Default";
}

bool PhysicsWorld::Impl::LayersCollide(const Collider& a, const Collider& b) const {
    int la = a.gameObject().layer;
    int lb = b.gameObject().layer;
    // An object on a layer out of range collides with nothing. One row is enough to look at, since
    // SetLayerCollision changes both directions together.
    if (la < 0 || la >= kMaxLayers || lb < 0 || lb >= kMaxLayers) return false;
    return (matrix[la] & (1u << lb)) != 0;
}

bool PhysicsWorld::Impl::PairAllowed(b2Fixture* a, b2Fixture* b) const {
    // Two triggers do not notice each other; at least one side has to be solid.
    if (a->IsSensor() && b->IsSensor()) return false;
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return false;
    return LayersCollide(*ca, *cb);
}

b2Filter PhysicsWorld::Impl::FilterFor(int layer) const {
    b2Filter f;
    // No category and no mask for a layer out of range, matching LayersCollide.
    if (layer < 0 || layer >= kMaxLayers) {
        f.categoryBits = 0;
        f.maskBits = 0;
        return f;
    }
    f.categoryBits = static_cast<uint16>(1u << layer);
    f.maskBits = static_cast<uint16>(matrix[layer]);
    return f;
}

void PhysicsWorld::Impl::RefilterAll() {
    for (Collider* c : colliders) {
        // Setting filter data makes Box2D check the fixture's existing contacts again, so a
        // changed matrix also reaches pairs that already touch.
        if (b2Fixture* f = PhysicsWorldAccess::Fixture(*c))
            f->SetFilterData(FilterFor(c->gameObject().layer));
    }
}

bool PhysicsWorld::Impl::FixtureAlive(const Collider* c, uint32_t gen) {
    // The generation tells the fixture a pair was seen with from a later one on the same collider.
    return PhysicsWorldAccess::Fixture(*c) != nullptr && PhysicsWorldAccess::Generation(*c) == gen;
}

PairKey PairKey::Of(Collider* x, uint32_t gx, Collider* y, uint32_t gy) {
    const uint64_t sx = PhysicsWorldAccess::Serial(*x);
    const uint64_t sy = PhysicsWorldAccess::Serial(*y);
    // Both argument orders give the same key. With serials 7 and 3 the collider with 3 comes
    // first, and its generation moves with it.
    if (sy < sx) return {y, x, gy, gx, sy, sx};
    return {x, y, gx, gy, sx, sy};
}

void PhysicsWorld::Impl::PairEndedNow(const PairKey& key) {
    auto it = touching.find(key);
    // A pair that is not listed had no enter, so it gets no exit either.
    if (it == touching.end()) return;
    // The trigger flag is saved because the fixtures may be gone by the time the exit is sent.
    pendingExits.emplace_back(key, it->second.trigger);
    touching.erase(it);
}

void PhysicsWorld::Impl::EndPairsOf(const Collider* collider) {
    for (auto it = touching.begin(); it != touching.end();) {
        // Exits are queued rather than sent, so no callback can change `touching` during this
        // walk.
        if (it->first.Involves(collider)) {
            pendingExits.emplace_back(it->first, it->second.trigger);
            it = touching.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Impl::EndManualPairsOf(const Rigidbody* body) {
    for (auto it = touching.begin(); it != touching.end();) {
        const PairKey& k = it->first;
        // These pairs have no solver contact behind them, so no EndContact will report their end.
        if (it->second.manual &&
            (k.a->attachedRigidbody() == body || k.b->attachedRigidbody() == body)) {
            pendingExits.emplace_back(k, it->second.trigger);
            it = touching.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Impl::FlushPendingExits() {
    // A flush requested from inside an exit callback returns at once; the loop already running
    // picks up whatever that callback queued.
    if (flushDepth > 0) return;
    ++flushDepth;
    std::vector<std::pair<PairKey, bool>> batch;
    while (!pendingExits.empty()) {
        batch.clear();
        // Swapping the list out lets callbacks append to pendingExits without disturbing the walk
        // over `batch`.
        batch.swap(pendingExits);
        for (const auto& [key, trigger] : batch) SendExit(key, trigger);
    }
    --flushDepth;
}

// Moves game-made changes of transforms, scales and layers into the solver.
void PhysicsWorld::Impl::PreStep() {
    // Colliders go before bodies, because the body loop clears the hasChanged flag that colliders
    // on the same object still need to see. Joints go last, since they are built from the updated
    // poses.
    for (Collider* c : colliders) {
        b2Fixture* f = PhysicsWorldAccess::Fixture(*c);
        if (f == nullptr) continue;
        int layer = c->gameObject().layer;
        if (layer != PhysicsWorldAccess::SyncedLayer(*c)) {
            PhysicsWorldAccess::SetSyncedLayer(*c, layer);
            // Assigning a layer to an object does not notify the solver, so the change is found by
            // comparing with the layer synced last.
            f->SetFilterData(FilterFor(layer));
        }
        Transform& t = c->transform();
        if (!t.hasChanged) continue;
        // A new scale changes the shape itself and not just its place, so the shape is refreshed
        // before any pose is set.
        PhysicsWorldAccess::UpdateShape(*c);
        Rigidbody* r = c->attachedRigidbody();
        if (r == nullptr) {
            // Without a rigidbody the collider's own transform places the solver body that carries
            // its fixture.
            f->GetBody()->SetTransform(ToMeters(t.position()), t.rotation() * kDeg2Rad);
            t.hasChanged = false;
        } else if (&t != &r->transform()) {
            t.hasChanged = false;  // the body's own transform is handled with the body
        }
    }
    for (Rigidbody* r : bodies) {
        b2Body* b = PhysicsWorldAccess::Body(*r);
        if (b == nullptr) continue;
        if (r->IsDestroying()) {
            // Gone at the end of the frame; out of the solver now, so that
            // later steps of this frame no longer meet it.
            PhysicsWorldAccess::Drop(*r);
            continue;
        }
        Transform& t = r->transform();
        if (!t.hasChanged) continue;
        t.hasChanged = false;
        Vec2 p = t.position();
        float rot = t.rotation();
        // Moves the body straight to the new pose without sweeping through the space between.
        b->SetTransform(ToMeters(p), rot * kDeg2Rad);
        PhysicsWorldAccess::SetSynced(*r, p, rot);
    }
    for (size_t i = 0; i < joints.size(); ++i) {
        Joint* j = joints[i];
        // A disabled joint keeps its dirty flag. Create may also leave the flag set when a body is
        // not ready, so the joint is tried again at the next step.
        if (PhysicsWorldAccess::Dirty(*j) && j->isActiveAndEnabled() && !j->IsDestroying())
            PhysicsWorldAccess::CreateJoint(*j);
    }
    // Sends the exits caused by dropped bodies and remade shapes before the solver starts, while
    // callbacks may still change the world.
    FlushPendingExits();
}

// Writes the solver's poses back to the transforms of bodies that moved.
void PhysicsWorld::Impl::PostStep() {
    // Bodies mostly share a parent (the object root): its inverse is worked
    // out once for a run of them.
    const Transform* cachedParent = nullptr;
    float inv[6] = {1, 0, 0, 1, 0, 0};  // [a c tx; b d ty] of world -> parent local
    float parentRotation = 0;
    for (Rigidbody* r : bodies) {
        b2Body* b = PhysicsWorldAccess::Body(*r);
        // Sleeping and static bodies were not moved by the solver, so their transforms are left
        // alone.
        if (b == nullptr || b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled())
            continue;
        Transform& t = r->transform();
        Vec2 p = ToUnits(b->GetPosition());
        float degrees = WrapDegrees(b->GetAngle() * kRad2Deg);
        const Transform* parent = t.parent();
        if (parent == nullptr) {
            t.SetLocalPose(p, degrees);
        } else {
            // ex and ey are the parent's local axes in world space and o is its origin. For a
            // parent at (10, 0) turned by 90 degrees, ex is (0, 1) and ey is (-1, 0), which gives
            // inv = {0, -1, 1, 0, 0, 10}. A body at (10, 5) then gets the local position (5, 0).
            if (parent != cachedParent) {
                cachedParent = parent;
                Vec2 o = parent->TransformPoint({0, 0});
                Vec2 ex = parent->TransformVector({1, 0});
                Vec2 ey = parent->TransformVector({0, 1});
                float det = ex.x * ey.y - ey.x * ex.y;
                // A parent scaled to zero has no inverse; the tiny value avoids a division by
                // zero.
                if (std::abs(det) < 1e-20f) det = 1e-20f;
                inv[0] = ey.y / det;
                inv[1] = -ex.y / det;
                inv[2] = -ey.x / det;
                inv[3] = ex.x / det;
                inv[4] = -(inv[0] * o.x + inv[2] * o.y);
                inv[5] = -(inv[1] * o.x + inv[3] * o.y);
                parentRotation = parent->rotation();
            }
            t.SetLocalPose(
                {inv[0] * p.x + inv[2] * p.y + inv[4], inv[1] * p.x + inv[3] * p.y + inv[5]},
                WrapDegrees(degrees - parentRotation));
        }
        // Keeps the next PreStep from taking the solver's own result for a change made by the
        // game.
        t.hasChanged = false;
        PhysicsWorldAccess::SetSynced(*r, p, degrees);
        // This body is itself the cached parent and has just moved, so the stored inverse no
        // longer fits its children.
        if (&t == cachedParent) cachedParent = nullptr;
    }
}

void PhysicsWorld::Impl::FindFullKinematicContacts() {
    // Box2D makes no contacts between two bodies that are both not dynamic. For kinematic bodies
    // that ask for them, the pairs are searched here and compared with `touching`; differences
    // become the same buffered events the listener makes.
    std::vector<PairKey> found;
    std::vector<std::pair<b2Fixture*, b2Fixture*>> foundFixtures;
    for (Rigidbody* r : bodies) {
        b2Body* body = PhysicsWorldAccess::Body(*r);
        if (body == nullptr || !r->useFullKinematicContacts() ||
            r->bodyType() != BodyType::Kinematic || !body->IsEnabled())
            continue;
        found.clear();
        foundFixtures.clear();
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            Query(world, f->GetAABB(0), [&](b2Fixture* g) {
                b2Body* other = g->GetBody();
                // Pairs with a dynamic body are left out because the solver reports those itself.
                if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled())
                    return true;
                if (!PairAllowed(f, g)) return true;
                bool trigger = f->IsSensor() || g->IsSensor();
                bool touchingNow;
                if (trigger) {
                    // A trigger pair needs a plain yes or no, while a solid pair must have at
                    // least one manifold point.
                    touchingNow = b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0,
                                                body->GetTransform(), other->GetTransform());
                } else {
                    b2WorldManifold wm;
                    touchingNow = CurrentManifold(f, g, wm) > 0;
                }
                if (touchingNow) {
                    Collider* cf = ColliderOf(f);
                    Collider* cg = ColliderOf(g);
                    found.push_back(PairKey::Of(cf, PhysicsWorldAccess::Generation(*cf), cg,
                                                PhysicsWorldAccess::Generation(*cg)));
                    foundFixtures.emplace_back(f, g);
                }
                return true;
            });
        }
        // Pairs that ended.
        for (const auto& [key, pair] : touching) {
            if (!pair.manual) continue;
            if (key.a->attachedRigidbody() != r && key.b->attachedRigidbody() != r) continue;
            if (std::find(found.begin(), found.end(), key) != found.end()) continue;
            BufferedContact e;
            e.key = key;
            e.begin = false;
            e.trigger = pair.trigger;
            buffered.push_back(e);
        }
        // Pairs that began.
        for (size_t i = 0; i < found.size(); ++i) {
            if (touching.count(found[i]) != 0) continue;
            bool seenBefore = false;
            // A query can report one fixture several times when its shape has several children,
            // and one enter per pair is enough. A pair of two full kinematic bodies may still be
            // buffered once from each side; SendEnter drops the second.
            for (size_t j = 0; j < i; ++j) seenBefore = seenBefore || found[j] == found[i];
            if (seenBefore) continue;
            auto [f, g] = foundFixtures[i];
            BufferedContact e;
            e.key = found[i];
            e.begin = true;
            e.trigger = f->IsSensor() || g->IsSensor();
            if (!e.trigger) {
                b2WorldManifold wm;
                // Nothing has moved since the search, so this gives the same manifold again.
                // `contact` stays null, which marks the pair as manual in SendEnter.
                int count = CurrentManifold(f, g, wm);
                FillSolidBegin(e, f, g, wm, count);
            }
            buffered.push_back(e);
        }
    }
}

namespace {

// Calls `fn` on every live component that hears about `self`'s contacts: those
// on its object and, when its body sits higher up, on the body's object.
template <class F>
void ForEachReceiver(Collider& self, F fn) {
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* r = self.attachedRigidbody(); r != nullptr && &r->gameObject() != receivers[0])
        receivers[1] = &r->gameObject();
    for (GameObject* object : receivers) {
        // Checked on each turn, because callbacks on the first object may have destroyed or
        // deactivated the second.
        if (object == nullptr || object->IsDestroying() || !object->activeInHierarchy()) continue;
        // By index: a callback may add components (a joint) to this object.
        for (size_t i = 0; i < object->components().size(); ++i) {
            // Looked up afresh for each index, since a callback that adds components may make the
            // list reallocate.
            Component* comp = object->components()[i].get();
            if (comp->enabled() && !comp->IsDestroying()) fn(*comp);
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::SendCollision(Collider& self, Collider& other, const Collision& c,
                                       int phase) {
    ForEachReceiver(self, [&](Component& comp) {
        switch (phase) {
            case kEnter:
                comp.OnCollisionEnter(c);
                break;
            case kStay:
                comp.OnCollisionStay(c);
                break;
            default:
                comp.OnCollisionExit(c);
                break;
        }
    });
}

void PhysicsWorld::Impl::SendTrigger(Collider& self, Collider& other, int phase) {
    ForEachReceiver(self, [&](Component& comp) {
        switch (phase) {
            case kEnter:
                comp.OnTriggerEnter(other);
                break;
            case kStay:
                comp.OnTriggerStay(other);
                break;
            default:
                comp.OnTriggerExit(other);
                break;
        }
    });
}

namespace {

Collision SideOf(Collider& self, Collider& other, Vec2 relativeVelocity) {
    Collision c;
    // `relativeVelocity` is the other side's velocity minus the receiver's, worked out by the
    // caller. Exits send this as it is, without calling FillPoints.
    c.collider = &other;
    c.thisCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.thisRigidbody = self.attachedRigidbody();
    c.relativeVelocity = relativeVelocity;
    return c;
}

void FillPoints(Collision& c, int count, const b2Vec2* points, const float* separations,
                Vec2 normal) {
    c.contactCount = count;
    // A Box2D manifold has at most two points, so the bound on i guards the array without dropping
    // any.
    for (int i = 0; i < count && i < 2; ++i)
        c.contacts[i] = {ToUnits(points[i]), normal, separations[i] * kUnitsPerMeter};
}

Vec2 VelocityOf(const Collider& c) {
    const Rigidbody* r = c.attachedRigidbody();
    // A collider without a rigidbody counts as standing still.
    return r != nullptr ? r->velocity() : Vec2{};
}

}  // namespace

void PhysicsWorld::Impl::SendEnter(const BufferedContact& e) {
    const PairKey& key = e.key;
    // An earlier callback in the same dispatch may have removed or remade one of the fixtures; the
    // event then speaks of a contact that no longer exists.
    if (!FixtureAlive(key.a, key.genA) || !FixtureAlive(key.b, key.genB)) return;
    // Listed before any callback runs, so that a callback which ends the pair finds it and queues
    // its exit. A repeated begin fails to insert and is dropped.
    if (!touching.emplace(key, TouchingPair{e.contact, e.trigger, e.contact == nullptr, stepCount})
             .second)
        return;
    if (e.trigger) {
        SendTrigger(*key.a, *key.b, kEnter);
        // The first side's callback may have ended the pair; the second side then hears no enter.
        if (touching.count(key) != 0) SendTrigger(*key.b, *key.a, kEnter);
        return;
    }
    Vec2 n{e.normal.x, e.normal.y};
    Vec2 va = ToUnits(e.velocityA);
    Vec2 vb = ToUnits(e.velocityB);
    // Each side sees the contact from its own place. With a on the left moving at (2, 0), b at
    // rest and n = (1, 0), a gets the relative velocity (-2, 0) and normal (-1, 0), while b gets
    // (2, 0) and (1, 0). The normal thus points toward the receiver.
    Collision ca = SideOf(*key.a, *key.b, vb - va);
    FillPoints(ca, e.pointCount, e.points, e.separations, -n);
    SendCollision(*key.a, *key.b, ca, kEnter);
    if (touching.count(key) == 0) return;  // ended by the first side's callback
    Collision cb = SideOf(*key.b, *key.a, va - vb);
    FillPoints(cb, e.pointCount, e.points, e.separations, n);
    SendCollision(*key.b, *key.a, cb, kEnter);
}

void PhysicsWorld::Impl::SendExit(const PairKey& key, bool trigger) {
    // The pair has left `touching` before this call, so both sides are told without a check in
    // between.
    if (trigger) {
        SendTrigger(*key.a, *key.b, kExit);
        SendTrigger(*key.b, *key.a, kExit);
        return;
    }
    // The velocities are those at the time of sending, not at the moment of parting.
    Vec2 va = VelocityOf(*key.a);
    Vec2 vb = VelocityOf(*key.b);
    SendCollision(*key.a, *key.b, SideOf(*key.a, *key.b, vb - va), kExit);
    SendCollision(*key.b, *key.a, SideOf(*key.b, *key.a, va - vb), kExit);
}

void PhysicsWorld::Impl::SendStay(const PairKey& key, const TouchingPair& pair) {
    if (pair.trigger) {
        SendTrigger(*key.a, *key.b, kStay);
        if (touching.count(key) != 0) SendTrigger(*key.b, *key.a, kStay);
        return;
    }
    b2Fixture* fa = PhysicsWorldAccess::Fixture(*key.a);
    b2Fixture* fb = PhysicsWorldAccess::Fixture(*key.b);
    b2WorldManifold wm;
    int count = 0;
    if (pair.contact != nullptr) {
        pair.contact->GetWorldManifold(&wm);
        count = pair.contact->GetManifold()->pointCount;
        // The solver's normal runs from its own fixture A, which need not be the pair's a.
        if (pair.contact->GetFixtureA() != fa) wm.normal = -wm.normal;
    } else {
        // A manual pair has no solver contact to read, so its manifold is computed from the
        // current poses.
        count = CurrentManifold(fa, fb, wm);
    }
    Vec2 n{wm.normal.x, wm.normal.y};
    Vec2 va = VelocityOf(*key.a);
    Vec2 vb = VelocityOf(*key.b);
    Collision ca = SideOf(*key.a, *key.b, vb - va);
    FillPoints(ca, count, wm.points, wm.separations, -n);
    SendCollision(*key.a, *key.b, ca, kStay);
    if (touching.count(key) == 0) return;
    Collision cb = SideOf(*key.b, *key.a, va - vb);
    FillPoints(cb, count, wm.points, wm.separations, n);
    SendCollision(*key.b, *key.a, cb, kStay);
}

void PhysicsWorld::Impl::Dispatch() {
    dispatching.clear();
    // Swapping empties `buffered` for the next step and keeps the memory of both lists for reuse.
    dispatching.swap(buffered);
    for (const BufferedContact& e : dispatching) {
        if (e.begin) {
            SendEnter(e);
        } else {
            auto it = touching.find(e.key);
            // The pair may have no entry because its enter was dropped or because a callback has
            // already ended it, in which case its exit went out through pendingExits.
            if (it == touching.end()) continue;
            bool trigger = it->second.trigger;
            // Removed before sending, so an exit callback that destroys the collider cannot queue
            // a second exit for the same pair.
            touching.erase(it);
            SendExit(e.key, trigger);
        }
        // Exits caused by this event's callbacks go out before the next event is handled.
        FlushPendingExits();
    }
    dispatching.clear();

    stayKeys.clear();
    // The keys are copied first because stay callbacks can change `touching`. A pair that began in
    // this step is left out: one entered in step 5 gets its first stay in step 6.
    for (const auto& [key, pair] : touching)
        if (pair.beganStep < stepCount) stayKeys.push_back(key);
    for (const PairKey& key : stayKeys) {
        auto it = touching.find(key);
        if (it == touching.end()) continue;
        // A copy, since the callbacks may erase the entry while SendStay is still using it.
        TouchingPair pair = it->second;
        SendStay(key, pair);
        FlushPendingExits();
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    // A newer world replaces the earlier one as current.
    gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A world that has already been replaced leaves the current one in place.
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kMaxLayers) return;
    // A name belongs to one layer at a time: any layer that had it loses it, so NameToLayer has a
    // single answer.
    for (std::string& n : impl_->layerNames)
        if (n == name) n.clear();
    impl_->layerNames[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string kNone;
    if (layer < 0 || layer >= kMaxLayers) return kNone;
    return impl_->layerNames[layer];
}

LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    // Unknown names are skipped, so a list without a known name gives 0. Names on layers 0 and 3
    // give 1 + 8 = 9.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return;
    // Both rows change together to keep the matrix symmetric, which LayersCollide relies on when
    // it reads just one.
    if (collide) {
        impl_->matrix[a] |= 1u << b;
        impl_->matrix[b] |= 1u << a;
    } else {
        impl_->matrix[a] &= ~(1u << b);
        impl_->matrix[b] &= ~(1u << a);
    }
    impl_->RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
    return (impl_->matrix[a] & (1u << b)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) return 0;
    return impl_->matrix[layer];
}

Vec2 PhysicsWorld::gravity() const {
    return ToUnits(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 value) {
    impl_->world.SetGravity(ToMeters(value));
}

namespace {

bool Accepted(const b2Fixture* f, LayerMask mask) {
    const Collider* c = PhysicsWorld::Impl::ColliderOf(f);
    // Disabled bodies stay out of query results. Triggers are not filtered, so they can be
    // returned.
    if (c == nullptr || !f->GetBody()->IsEnabled()) return false;
    int layer = c->gameObject().layer;
    return layer >= 0 && layer < PhysicsWorld::kMaxLayers && (mask & (1u << layer)) != 0;
}

}  // namespace

Collider* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
    b2Vec2 p = ToMeters(point);
    Collider* result = nullptr;
    // The small box, in metres, gathers candidates and TestPoint decides. The search stops at the
    // first match, which follows no order of distance or depth.
    Query(impl_->world, BoxAround(p, 1e-4f), [&](b2Fixture* f) {
        if (!Accepted(f, mask) || !f->TestPoint(p)) return true;
        result = Impl::ColliderOf(f);
        return false;
    });
    return result;
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
    b2Vec2 c = ToMeters(center);
    // A negative radius counts as 0, which turns the circle into a point.
    float r = std::max(radius, 0.0f) * kMetersPerUnit;
    Collider* result = nullptr;
    Query(impl_->world, BoxAround(c, r), [&](b2Fixture* f) {
        if (!Accepted(f, mask) || !CircleOverlaps(c, r, *f)) return true;
        result = Impl::ColliderOf(f);
        return false;
    });
    return result;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& results,
                                   LayerMask mask) const {
    b2Vec2 c = ToMeters(center);
    float r = std::max(radius, 0.0f) * kMetersPerUnit;
    int count = 0;
    Query(impl_->world, BoxAround(c, r), [&](b2Fixture* f) {
        if (Accepted(f, mask) && CircleOverlaps(c, r, *f)) {
            // Results are appended; what the caller already had in the list stays, and the return
            // value counts the new entries alone.
            results.push_back(Impl::ColliderOf(f));
            ++count;
        }
        return true;
    });
    return count;
}

int PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                std::vector<RaycastHit>& hits, LayerMask mask) const {
    Vec2 d = direction.Normalized();
    // Without a direction, or with a negative distance, there is no cast. A distance of 0 still
    // finds what the circle overlaps at its start.
    if (d == Vec2{} || distance < 0) return 0;
    b2Vec2 start = ToMeters(origin);
    float r = std::max(radius, 0.0f) * kMetersPerUnit;
    b2Vec2 travel = ToMeters(d * distance);
    b2AABB box;
    // Covers the circle at both ends of its path, and with that everything in between.
    box.lowerBound = b2Min(start, start + travel) - b2Vec2(r, r);
    box.upperBound = b2Max(start, start + travel) + b2Vec2(r, r);
    size_t first = hits.size();
    Query(impl_->world, box, [&](b2Fixture* f) {
        if (!Accepted(f, mask)) return true;
        Collider* collider = Impl::ColliderOf(f);
        RaycastHit hit;
        hit.collider = collider;
        // A shape cast gives no useful normal for shapes that overlap from the start, so these
        // hits get one that faces straight back along the path.
        if (CircleOverlaps(start, r, *f)) {
            hit.point = collider->ClosestPoint(origin);
            hit.normal = -d;
            hit.centroid = origin;
            hits.push_back(hit);
            return true;
        }
        b2ShapeCastInput input;
        ExactProxy(*f, input.proxyA);
        input.transformA = f->GetBody()->GetTransform();
        b2Vec2 zero(0, 0);
        // The moving circle is a single point at `start` with radius r, swept along `travel`.
        input.proxyB.m_vertices = &zero;
        input.proxyB.m_count = 1;
        input.proxyB.m_radius = r;
        input.transformB.Set(start, 0);
        input.translationB = travel;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) return true;
        Vec2 n{output.normal.x, output.normal.y};
        // Turned if needed so that the normal faces against the movement.
        if (Vec2::Dot(n, d) > 0) n = -n;
        hit.point = ToUnits(output.point);
        hit.normal = n;
        hit.fraction = output.lambda;
        // lambda is the share of the path covered before contact: 0.25 of a distance of 8 gives 2,
        // and the centroid is then the origin moved 2 along d.
        hit.distance = output.lambda * distance;
        hit.centroid = origin + d * hit.distance;
        hits.push_back(hit);
        return true;
    });
    // Sorts the hits added by this call, nearest first, and leaves earlier entries of the list
    // where they were.
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
              [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return static_cast<int>(hits.size() - first);
}

bool PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                              RaycastHit* hit, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    if (CircleCastAll(origin, radius, direction, distance, hits, mask) == 0) return false;
    // The list is sorted, so the front is the nearest hit. On a miss `hit` is left as it was.
    if (hit != nullptr) *hit = hits.front();
    return true;
}

void PhysicsWorld::SyncTransforms() {
    // The full PreStep runs, so this may also build joints, drop bodies that are being destroyed
    // and send exit callbacks.
    impl_->PreStep();
}

namespace {

// How far a shape reaches from its centre at the least: a circle's radius,
// a polygon's distance to its nearest side. Edges and chains have no inside.
float InnerReach(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            return shape.m_radius;
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            // The dot product of a side's outward normal with the way from the centroid to one of
            // its vertices is the distance to that side. A box 2 wide and 1 high gives 1 and 0.5,
            // so its reach is 0.5.
            float reach = std::numeric_limits<float>::max();
            for (int i = 0; i < polygon.m_count; ++i)
                reach = std::min(
                    reach, b2Dot(polygon.m_normals[i], polygon.m_vertices[i] - polygon.m_centroid));
            return std::max(reach, 0.0f);
        }
        default:
            return 0;
    }
}

// The share of the distance a body could pass unseen that it may move in a
// step without the time-of-impact pass: a margin below where it stops being
// safe.
constexpr float kTunnelShare = 0.75f;

// The least inner reach of a body's solid fixtures; max() for one of sensors only.
float InnerReachOf(const b2Body& body) {
    float reach = std::numeric_limits<float>::max();
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext())
        if (!f->IsSensor()) reach = std::min(reach, InnerReach(*f->GetShape()));
    return reach;
}

// Box2D's time-of-impact pass keeps fast bodies from passing through walls
// between two steps, but it walks the whole contact list for every impact:
// with thousands of objects it was most of the step. Only static and
// kinematic bodies stop a moving body that way (moving bodies meet each
// other without it unless one is a bullet). A body whose centre moves less
// than its own inner reach plus a wall's in a step cannot come out on the
// far side of the wall's middle: the discrete solver sees the overlap and
// pushes it back out the side it came in. So the pass runs only in steps
// where some body is faster than kTunnelShare of that, or is a bullet (the
// thin walls of edges and chains have no reach, which keeps it on for any
// body moving more than kTunnelShare of its own reach).
bool SomeBodyCouldTunnel(const b2World& world, float dt) {
    // The thinnest obstacle in the world stands for all of them. That may turn the pass on without
    // need, but avoids comparing each body with each wall.
    float wall = std::numeric_limits<float>::max();
    for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
        if (b->GetType() != b2_dynamicBody && b->IsEnabled())
            wall = std::min(wall, InnerReachOf(*b));
    if (wall == std::numeric_limits<float>::max()) return false;  // nothing to pass through
    for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        if (b->IsBullet()) return true;
        const float reach = InnerReachOf(*b);
        if (reach == std::numeric_limits<float>::max()) continue;  // sensors only
        // With a reach of 0.5, a wall of 0.25 and dt = 0.02, the limit is 0.75 x 0.75 = 0.5625
        // metres per step, or about 28 metres per second.
        if (b->GetLinearVelocity().Length() * dt >= kTunnelShare * (reach + wall)) return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    // Raised first, so pairs that begin in this step carry its number and Dispatch can hold back
    // their stay.
    ++m.stepCount;
    m.PreStep();
    // Decided after PreStep, when the solver has the shapes and bodies it will step with.
    m.world.SetContinuousPhysics(SomeBodyCouldTunnel(m.world, dt));
    // While this is set, EndContact buffers its events instead of queueing exits directly.
    m.stepping = true;
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    m.stepping = false;
    // Poses are written back before Dispatch, so callbacks find objects where this step left them.
    // The kinematic search comes in between, so its events go out together with the solver's.
    m.PostStep();
    m.FindFullKinematicContacts();
    m.Dispatch();
    m.FlushPendingExits();
}

int PhysicsWorld::BodyCount() const {
    // Leaves out the ground body, which the constructor made.
    return impl_->world.GetBodyCount() - 1;
}

int PhysicsWorld::TouchingCount() const {
    // Counts solid, trigger and manual pairs alike.
    return static_cast<int>(impl_->touching.size());
}

uint64_t PhysicsWorld::StepCount() const {
    return impl_->stepCount;
}

}  // namespace engine
