// The universe with gizmos at work: the headless game with N objects of mixed
// kinds and G gizmos of every kind this build can make (placed on a grid,
// turned every way, the guns firing on their cooldowns), against a bare
// Box2D world holding the same bodies, stepped side by side in the same run.
// Prints the game's frame, the bare step and their ratio, with body, shot
// and contact counts.
//
// The bare world is a copy of the game's physics world as it stands after
// each frame (untimed): every body (objects, walls, gizmo parts, shots) with
// its fixtures, materials, layers' collision filter, mass, pose and
// velocity, and the joints (the objects' glue, the flywheels' motors). So
// the ratio shows what the game adds to the solver's work: the gizmos'
// cycles, the shots' moves and contacts, the objects' logic.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "apps/host/game_host.h"
#include "bench/side_by_side.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_projectile.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/universe_scene.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "platform/headless/headless_backend.h"

namespace {

using engine::Vec2;
constexpr float kMeters = 1.0f / engine::kUnitsPerMeter;

b2Vec2 M(Vec2 v) {
    return {v.x * kMeters, v.y * kMeters};
}

std::vector<game::ObjectConfig> MixedKinds() {
    const double widths[] = {10, 14, 18, 22, 26, 30};
    std::vector<game::ObjectConfig> kinds;
    for (int i = 0; i < 8; ++i) {
        game::ObjectConfig c;
        c.Id = i;
        c.MergeCount = 3;
        c.MergedId = i + 1;  // the last merges into no kind: the end of the line
        c.Speed = 120 + 20 * std::min(i, 5);
        c.Mass = 1 + std::min(i, 5);
        c.IncomeValue = 10 * (i + 1);
        c.ScaleRatio = 1;
        c.Width = widths[std::min(i, 5)];
        c.Semitones = {0, 2, 4, 7, 9};
        c.SpriteScale = 1;
        c.SpriteName = "obj-quark";
        kinds.push_back(c);
    }
    return kinds;
}

struct Universe {
    std::unique_ptr<host::GameHost> host;
    game::Game* game = nullptr;
    int count = 0;

    void Refill() {
        game::MergeableObjectManager& manager = *game->MergeableObjectManager;
        const float w = game::UniverseScene::kWidth * 0.9f;
        const float h = game::UniverseScene::kHeight * 0.9f;
        while (static_cast<int>(manager.AllObjects.size()) < count) {
            game::MergeableObject* o = manager.CreateMergeableObject(engine::Random::Range(0, 3));
            o->SetRelativePosition(
                {engine::Random::Range(-w / 2, w / 2), engine::Random::Range(-h / 2, h / 2)});
        }
    }

    int Shots() const {
        std::vector<game::GizmoProjectile*> shots;
        game->GizmoManager->GizmoRoot->gameObject().GetComponentsInChildren(shots);
        return static_cast<int>(shots.size());
    }
};

Universe MakeUniverse(int count, int gizmoCount, std::string* error) {
    Universe u;
    std::string dir = (std::filesystem::temp_directory_path() / "mergeverse-gizmo-bench").string();
    std::filesystem::remove_all(dir);
    host::GameHostOptions options;
    options.dataDir = dir;
    options.seed = 11;
    options.infoToStderr = false;
    options.recordEveryFrame = false;
    u.host = host::GameHost::Create(std::make_unique<platform::HeadlessBackend>(), options, error);
    if (!u.host) return u;
    u.game = &u.host->Start();
    u.game->Config->ObjectConfigList = MixedKinds();
    u.game->PlayerData->HighestCurrentObjectIdUnlocked = 7;
    u.count = count;
    u.game->UniverseManager->Initialize();

    // Every kind this build makes, in turn, on a grid over the placement frame.
    game::GizmoManager& gizmos = *u.game->GizmoManager;
    std::vector<game::GizmoType> kinds;
    for (game::GizmoType type : game::EnumValues<game::GizmoType>())
        if (gizmos.CanCreateGizmo(type)) kinds.push_back(type);
    const engine::Rect frame = gizmos.GizmoBoundsRect;
    const int columns = 5;
    const int rows = (gizmoCount + columns - 1) / columns;
    for (int i = 0; i < gizmoCount && !kinds.empty(); ++i) {
        game::Gizmo* gizmo = gizmos.CreateGizmoAndInitialize(kinds[i % kinds.size()]);
        if (gizmo == nullptr) continue;
        const float x = frame.x + frame.width * (static_cast<float>(i % columns) + 0.5f) / columns;
        const float y = frame.y + frame.height * (static_cast<float>(i / columns) + 0.5f) /
                                      static_cast<float>(rows);
        gizmo->SetRelativePosition({x, y});
        gizmo->SetOrientation(i % 4);
    }

    game::MergeableObjectManager& manager = *u.game->MergeableObjectManager;
    const float w = game::UniverseScene::kWidth * 0.9f;
    const float h = game::UniverseScene::kHeight * 0.9f;
    for (int i = 0; i < count; ++i) {
        game::MergeableObject* o = manager.CreateMergeableObject(i % 6);
        o->SetRelativePosition(
            {engine::Random::Range(-w / 2, w / 2), engine::Random::Range(-h / 2, h / 2)});
    }
    u.host->Engine().RunFrame();
    return u;
}

// The game's rule beside the layers' filter: triggers do not meet each other.
struct NoTriggerPairs : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() && b->IsSensor()) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

// A copy of the game's bodies and joints, kept up to date after each frame.
struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    NoTriggerPairs filter;
    // By what the body stands for: the rigidbody, or the collider of a static one.
    struct Mirror {
        b2Body* body = nullptr;
        Vec2 position;
        float rotation = 0;
    };
    std::unordered_map<const void*, Mirror> bodies;
    std::unordered_map<const engine::Joint*, b2Joint*> joints;
    const engine::PhysicsWorld& physics;

    explicit BareWorld(const engine::PhysicsWorld& p) : physics(p) {
        world.SetContactFilter(&filter);
    }

    void AddFixture(b2Body& body, const engine::Collider& c, Vec2 bodyPosition,
                    float bodyRotation) {
        const engine::Transform& t = c.transform();
        const Vec2 scale = t.lossyScale();
        const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
        const Vec2 center =
            (t.TransformPoint(c.offset()) - bodyPosition).Rotated(-bodyRotation * engine::kDeg2Rad);
        const float angle = (t.rotation() - bodyRotation) * engine::kDeg2Rad;
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fd;
        if (const auto* round = dynamic_cast<const engine::CircleCollider*>(&c)) {
            circle.m_radius = round->radius() * s * kMeters;
            circle.m_p = M(center);
            fd.shape = &circle;
        } else if (const auto* square = dynamic_cast<const engine::BoxCollider*>(&c)) {
            const Vec2 half{square->size().x * std::fabs(scale.x) / 2,
                            square->size().y * std::fabs(scale.y) / 2};
            box.SetAsBox(std::max(half.x * kMeters, b2_linearSlop),
                         std::max(half.y * kMeters, b2_linearSlop), M(center), angle);
            fd.shape = &box;
        } else {
            return;
        }
        fd.isSensor = c.isTrigger();
        fd.friction = c.friction();
        fd.restitution = c.bounciness();
        fd.restitutionThreshold = engine::PhysicsWorld::kRestitutionThreshold * kMeters;
        fd.density = c.isTrigger() ? 0 : c.density();
        const int layer = c.gameObject().layer;
        fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
        fd.filter.maskBits = static_cast<uint16_t>(physics.CollisionMask(layer));
        body.CreateFixture(&fd);
    }

    b2Body* Make(const engine::Rigidbody* rb, const std::vector<const engine::Collider*>& colliders,
                 Vec2 position, float rotation) {
        b2BodyDef def;
        def.position = M(position);
        def.angle = rotation * engine::kDeg2Rad;
        if (rb != nullptr) {
            def.type = rb->bodyType() == engine::BodyType::Dynamic     ? b2_dynamicBody
                       : rb->bodyType() == engine::BodyType::Kinematic ? b2_kinematicBody
                                                                       : b2_staticBody;
            def.linearDamping = rb->linearDamping();
            def.angularDamping = rb->angularDamping();
            def.fixedRotation = rb->freezeRotation();
        }
        b2Body* body = world.CreateBody(&def);
        for (const engine::Collider* c : colliders) AddFixture(*body, *c, position, rotation);
        if (rb != nullptr && def.type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            if (mass.mass > 0) {
                mass.I *= rb->mass() / mass.mass;
                mass.mass = rb->mass();
                body->SetMassData(&mass);
            }
        }
        return body;
    }

    void Sync(engine::Scene& scene) {
        std::vector<engine::Collider*> all;
        for (engine::GameObject* root : scene.Roots()) root->GetComponentsInChildren(all);
        // Each body with its colliders; a collider without a body is a body of its own.
        std::unordered_map<const void*, std::vector<const engine::Collider*>> groups;
        std::unordered_map<const void*, const engine::Rigidbody*> owners;
        for (const engine::Collider* c : all) {
            if (!c->HasShape() || c->gameObject().layer >= engine::PhysicsWorld::kMaxLayers)
                continue;
            const engine::Rigidbody* rb = c->attachedRigidbody();
            if (rb != nullptr && !rb->simulated()) continue;
            const void* key = rb != nullptr ? static_cast<const void*>(rb) : c;
            groups[key].push_back(c);
            owners[key] = rb;
        }
        std::unordered_map<const void*, Mirror> kept;
        for (auto& [key, colliders] : groups) {
            const engine::Rigidbody* rb = owners[key];
            // The transforms: the bodies' poses after the step, and where game
            // code put what it moved since (new objects, dragged parts).
            const engine::Transform& pose =
                rb != nullptr ? rb->transform() : colliders.front()->transform();
            const Vec2 position = pose.position();
            const float rotation = pose.rotation();
            auto it = bodies.find(key);
            Mirror m;
            if (it == bodies.end()) {
                m.body = Make(rb, colliders, position, rotation);
            } else {
                m = it->second;
                bodies.erase(it);
                // A static body is moved only when the game moved it (a drag).
                if (m.position.x != position.x || m.position.y != position.y ||
                    m.rotation != rotation)
                    m.body->SetTransform(M(position), rotation * engine::kDeg2Rad);
            }
            m.position = position;
            m.rotation = rotation;
            if (rb != nullptr) {
                m.body->SetLinearVelocity(M(rb->velocity()));
                m.body->SetAngularVelocity(rb->angularVelocity() * engine::kDeg2Rad);
            }
            kept[key] = m;
        }
        // Bodies that went take their joints with them.
        for (auto& [key, gone] : bodies) {
            for (b2JointEdge* e = gone.body->GetJointList(); e != nullptr; e = e->next)
                for (auto j = joints.begin(); j != joints.end(); ++j)
                    if (j->second == e->joint) {
                        joints.erase(j);
                        break;
                    }
            world.DestroyBody(gone.body);
        }
        bodies = std::move(kept);
        SyncJoints(scene);
    }

    void SyncJoints(engine::Scene& scene) {
        std::vector<engine::Joint*> all;
        for (engine::GameObject* root : scene.Roots()) root->GetComponentsInChildren(all);
        std::unordered_map<const engine::Joint*, b2Joint*> kept;
        for (const engine::Joint* j : all) {
            if (!j->IsActive()) continue;
            auto a = bodies.find(j->attachedRigidbody());
            auto b = bodies.find(j->connectedBody());
            if (a == bodies.end() || b == bodies.end()) continue;
            auto it = joints.find(j);
            if (it != joints.end()) {
                kept[j] = it->second;
                joints.erase(it);
                continue;
            }
            if (const auto* glue = dynamic_cast<const engine::DistanceJoint*>(j)) {
                b2DistanceJointDef def;
                def.bodyA = a->second.body;
                def.bodyB = b->second.body;
                const float length = std::max(glue->distance() * kMeters, b2_linearSlop);
                def.length = def.minLength = def.maxLength = length;
                kept[j] = world.CreateJoint(&def);
            } else if (const auto* hinge = dynamic_cast<const engine::HingeJoint*>(j)) {
                b2RevoluteJointDef def;
                def.Initialize(a->second.body, b->second.body,
                               M(j->transform().TransformPoint(j->anchor())));
                def.enableMotor = hinge->useMotor();
                def.motorSpeed = hinge->motorSpeed() * engine::kDeg2Rad;
                def.maxMotorTorque = hinge->maxMotorTorque() * kMeters * kMeters;
                kept[j] = world.CreateJoint(&def);
            }
        }
        for (auto& [key, joint] : joints) world.DestroyJoint(joint);
        joints = std::move(kept);
    }

    int TouchingContacts() {
        int n = 0;
        for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
            if (c->IsTouching()) ++n;
        return n;
    }
};

void BM_GizmoUniverse(benchmark::State& state) {
    std::string error;
    Universe u =
        MakeUniverse(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
    if (!u.host) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = u.host->Engine();
    for (int i = 0; i < 300; ++i) {  // settle; the guns reach their first shots
        engine.RunFrame();
        u.Refill();
    }
    BareWorld bare(engine.physics());
    bare.Sync(engine.scene());

    long long shots = 0;
    const bench::SideBySide run = bench::RunSideBySide(
        state, engine,
        [&] {
            u.Refill();
            bare.Sync(engine.scene());
            shots += u.Shots();
        },
        [&] {
            bare.world.Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations,
                            engine::PhysicsWorld::kPositionIterations);
        },
        [&] { return bare.TouchingContacts(); });
    const double f = static_cast<double>(run.frames);
    state.counters["objects"] =
        static_cast<double>(u.game->MergeableObjectManager->AllObjects.size());
    state.counters["gizmos"] = static_cast<double>(u.game->GizmoManager->AllGizmos.size());
    state.counters["shots"] = static_cast<double>(shots) / f;
    state.counters["bodies"] = engine.physics().BodyCount();
    state.counters["bare_bodies"] = bare.world.GetBodyCount();
    run.Report(state);
}
// The reported time is the game's frame alone, as the headless game runs it
// (nothing drawn).
BENCHMARK(BM_GizmoUniverse)
    ->ArgNames({"objects", "gizmos"})
    ->Args({300, 0})
    ->Args({300, 30})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
