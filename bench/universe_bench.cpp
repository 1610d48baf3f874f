// The universe at scale: the headless game with N objects of mixed kinds and
// all of its logic on, against a bare Box2D world holding the same bodies,
// stepped side by side in the same run. Prints the game's frame, the bare
// step and their ratio, with body and contact counts.
//
// Three of a kind that touch glue and merge into the next kind, as in play;
// after every frame (untimed) new objects of the first kinds come in where
// merges took some away, so the population stays at N. Every contact goes
// through the glue test, every wall bounce pays Energy and plays its note.
// The bare world has no minimum speed: before each step (untimed) it takes
// the game's bodies (made and removed as the game's are) and velocities,
// and every 60 steps its poses too, so both worlds stay in the same state
// of motion and the ratio shows what the game adds to the solver's work.
//
// The game's objects carry their drawing (skins, trails); a headless frame
// draws nothing unless asked, so the recorded case shows what drawing a
// frame into the test recorder adds.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "apps/host/game_host.h"
#include "bench/side_by_side.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/mergeable_object_template.h"
#include "game/scene/universe_scene.h"
#include "game/scene/wall_template.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "platform/headless/headless_backend.h"

namespace {

constexpr float kMeters = 1.0f / engine::kUnitsPerMeter;

std::vector<game::ObjectConfig> MixedKinds() {
    const double widths[] = {10, 14, 18, 22, 26, 30};
    std::vector<game::ObjectConfig> kinds;
    for (int i = 0; i < 6; ++i) {
        game::ObjectConfig c;
        c.Id = i;
        c.MergeCount = 3;
        c.MergedId = i + 1;
        c.Speed = 120 + 20 * i;
        c.Mass = 1 + i;
        c.IncomeValue = 10 * (i + 1);
        c.ScaleRatio = 1;
        c.Width = widths[i];
        c.Semitones = {0, 2, 4, 7, 9};
        c.SpriteScale = 1;
        c.SpriteName = "obj-quark";
        kinds.push_back(c);
    }
    game::ObjectConfig last = kinds.back();
    last.Id = 6;
    last.MergedId = 7;
    kinds.push_back(last);
    last.Id = 7;
    last.MergedId = 8;  // no such kind: the end of the line
    kinds.push_back(last);
    return kinds;
}

struct Universe {
    std::unique_ptr<host::GameHost> host;
    game::Game* game = nullptr;
    int count = 0;
    long long added = 0;

    // New objects of the first kinds where merges took some away.
    void Refill() {
        game::MergeableObjectManager& manager = *game->MergeableObjectManager;
        const float w = game::UniverseScene::kWidth * 0.9f;
        const float h = game::UniverseScene::kHeight * 0.9f;
        while (static_cast<int>(manager.AllObjects.size()) < count) {
            game::MergeableObject* o = manager.CreateMergeableObject(engine::Random::Range(0, 3));
            o->SetRelativePosition(
                {engine::Random::Range(-w / 2, w / 2), engine::Random::Range(-h / 2, h / 2)});
            ++added;
        }
    }
};

Universe MakeUniverse(int count, bool recorded, std::string* error) {
    Universe u;
    std::string dir =
        (std::filesystem::temp_directory_path() / "mergeverse-universe-bench").string();
    std::filesystem::remove_all(dir);
    host::GameHostOptions options;
    options.dataDir = dir;
    options.seed = 7;
    options.infoToStderr = false;
    // Recorded: every frame is drawn into the headless recorder, as in the tests.
    options.recordEveryFrame = recorded;
    u.host = host::GameHost::Create(std::make_unique<platform::HeadlessBackend>(), options, error);
    if (!u.host) return u;
    u.game = &u.host->Start();
    u.game->Config->ObjectConfigList = MixedKinds();
    u.game->PlayerData->HighestCurrentObjectIdUnlocked = 7;
    u.count = count;
    u.game->UniverseManager->Initialize();
    game::MergeableObjectManager& manager = *u.game->MergeableObjectManager;
    // A loose grid over the whole universe, so nothing starts inside anything.
    int columns = 1;
    while (columns * columns * 3 < count * 2) ++columns;
    int rows = (count + columns - 1) / columns;
    float w = game::UniverseScene::kWidth * 0.9f;
    float h = game::UniverseScene::kHeight * 0.9f;
    for (int i = 0; i < count; ++i) {
        game::MergeableObject* o = manager.CreateMergeableObject(i % 6);
        float x =
            -w / 2 + w * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
        float y = -h / 2 + h * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows);
        o->SetRelativePosition({x, y});
    }
    u.host->Engine().RunFrame();
    return u;
}

// The same bodies, fixtures and materials in a plain world.
struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    std::unordered_map<int32_t, b2Body*> bodies;  // by the object's instance id
    // The glue: a rigid distance joint between two objects' centres, by their ids.
    std::map<std::pair<int32_t, int32_t>, b2Joint*> joints;

    explicit BareWorld(const Universe& u) {
        const engine::Rect rect{-game::UniverseScene::kWidth / 2, -game::UniverseScene::kHeight / 2,
                                game::UniverseScene::kWidth, game::UniverseScene::kHeight};
        const float t = game::WallTemplate::kThickness;
        const b2Vec2 walls[4][2] = {
            {{0, rect.yMax() + t / 2}, {rect.width + 2 * t, t}},
            {{0, rect.yMin() - t / 2}, {rect.width + 2 * t, t}},
            {{rect.xMin() - t / 2, 0}, {t, rect.height}},
            {{rect.xMax() + t / 2, 0}, {t, rect.height}},
        };
        for (const auto& wall : walls) {
            b2BodyDef def;
            def.position = kMeters * wall[0];
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(wall[1].x * kMeters / 2, wall[1].y * kMeters / 2);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.restitution = game::WallTemplate::kBounciness;
            fd.friction = 0;
            fd.restitutionThreshold = engine::PhysicsWorld::kRestitutionThreshold * kMeters;
            fd.filter.categoryBits = 0x0001;
            body->CreateFixture(&fd);
        }
        Sync(u, true);
    }

    b2Body* Add(const game::MergeableObject& o) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.linearDamping = game::MergeableObjectTemplate::kLinearDamping;
        def.angularDamping = game::MergeableObjectTemplate::kAngularDamping;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = o.MinRelativeWidth() * 0.5f * kMeters;
        b2FixtureDef solid;
        solid.shape = &circle;
        solid.restitution = game::MergeableObjectTemplate::kBounciness;
        solid.friction = game::MergeableObjectTemplate::kFriction;
        solid.restitutionThreshold = engine::PhysicsWorld::kRestitutionThreshold * kMeters;
        solid.filter.categoryBits = 0x0002;
        body->CreateFixture(&solid);
        // The trigger circle, which (as in the game) meets no other trigger.
        b2FixtureDef sensor = solid;
        sensor.isSensor = true;
        sensor.density = 0;
        sensor.filter.categoryBits = 0x0004;
        sensor.filter.maskBits = 0xFFFB;
        body->CreateFixture(&sensor);
        b2MassData mass;
        body->GetMassData(&mass);
        mass.I *= o.RelativeMass() / mass.mass;
        mass.mass = o.RelativeMass();
        body->SetMassData(&mass);
        return body;
    }

    // Bodies made and removed as the game's objects were; velocities, and
    // with `poses` (and for new bodies) positions too.
    void Sync(const Universe& u, bool poses) {
        const std::vector<game::MergeableObject*>& objects =
            u.game->MergeableObjectManager->AllObjects;
        std::unordered_map<int32_t, b2Body*> kept;
        kept.reserve(objects.size());
        for (const game::MergeableObject* o : objects) {
            if (o->Body == nullptr) continue;
            auto it = bodies.find(o->InstanceId);
            const bool fresh = it == bodies.end();
            b2Body* body = fresh ? Add(*o) : it->second;
            if (!fresh) bodies.erase(it);
            kept[o->InstanceId] = body;
            const engine::Rigidbody& r = *o->Body;
            if (poses || fresh)
                body->SetTransform(kMeters * b2Vec2(r.position().x, r.position().y),
                                   r.rotation() * engine::kDeg2Rad);
            body->SetLinearVelocity(kMeters * b2Vec2(r.velocity().x, r.velocity().y));
            body->SetAngularVelocity(r.angularVelocity() * engine::kDeg2Rad);
        }
        // Joints of bodies that went are gone with them.
        for (auto it = joints.begin(); it != joints.end();) {
            if (kept.count(it->first.first) == 0 || kept.count(it->first.second) == 0)
                it = joints.erase(it);
            else
                ++it;
        }
        for (auto& [id, body] : bodies) world.DestroyBody(body);
        bodies = std::move(kept);
        SyncJoints(objects);
    }

    void SyncJoints(const std::vector<game::MergeableObject*>& objects) {
        std::map<std::pair<int32_t, int32_t>, b2Joint*> kept;
        for (const game::MergeableObject* o : objects) {
            for (const auto& c : o->gameObject().components()) {
                const auto* j = dynamic_cast<const engine::DistanceJoint*>(c.get());
                if (j == nullptr || !j->enabled() || j->IsDestroying() ||
                    j->connectedBody() == nullptr)
                    continue;
                const auto* other =
                    j->connectedBody()->gameObject().GetComponent<game::MergeableObject>();
                if (other == nullptr || bodies.count(other->InstanceId) == 0) continue;
                const std::pair<int32_t, int32_t> key{o->InstanceId, other->InstanceId};
                auto it = joints.find(key);
                if (it != joints.end()) {
                    kept[key] = it->second;
                    joints.erase(it);
                    continue;
                }
                b2DistanceJointDef def;
                def.bodyA = bodies[o->InstanceId];
                def.bodyB = bodies[other->InstanceId];
                const float length = std::max(j->distance() * kMeters, b2_linearSlop);
                def.length = length;
                def.minLength = length;
                def.maxLength = length;
                kept[key] = world.CreateJoint(&def);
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

void BM_Universe(benchmark::State& state) {
    std::string error;
    Universe u = MakeUniverse(static_cast<int>(state.range(0)), state.range(1) != 0, &error);
    if (!u.host) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = u.host->Engine();
    for (int i = 0; i < 120; ++i) {  // settle
        engine.RunFrame();
        u.Refill();
    }
    BareWorld bare(u);
    const long long addedBefore = u.added;

    const bench::SideBySide run = bench::RunSideBySide(
        state, engine,
        [&] {
            u.Refill();
            bare.Sync(u, true);
        },
        [&] {
            bare.world.Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations,
                            engine::PhysicsWorld::kPositionIterations);
        },
        [&] { return bare.TouchingContacts(); });
    double f = static_cast<double>(run.frames);
    state.counters["objects"] =
        static_cast<double>(u.game->MergeableObjectManager->AllObjects.size());
    state.counters["bodies"] = engine.physics().BodyCount();
    // Each merge of three takes two objects away, which the refill puts back.
    state.counters["merges_per_s"] = static_cast<double>(u.added - addedBefore) / 2 / (f / 60);
    run.Report(state);
}
// The reported time is the game's frame alone: as the headless game runs it
// (nothing drawn unless a screenshot asks), and once with every frame drawn
// into the recorder, as the tests run it.
BENCHMARK(BM_Universe)
    ->ArgNames({"objects", "recorded"})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({300, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
