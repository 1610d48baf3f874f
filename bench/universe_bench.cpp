// The universe at scale: the headless game with N objects of mixed kinds and
// all of its logic on, against a bare Box2D world holding the same bodies,
// stepped side by side in the same run. Prints the game's frame, the bare
// step and their ratio, with body and contact counts.
//
// The kinds merge into a kind that is still locked, so the population stays
// the same through the run; every contact still goes through the glue test,
// every wall bounce pays Energy and plays its note. The bare world has no
// minimum speed: before each step (untimed) it takes the game's velocities,
// and every 60 steps its poses too, so both worlds stay in the same state of
// motion and the ratio shows what the game adds to the solver's work.
//
// The game's objects carry their drawing (skins, trails); a headless frame
// draws nothing unless asked, so the recorded case shows what drawing a
// frame into the test recorder adds.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "apps/host/game_host.h"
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

using Clock = std::chrono::steady_clock;
constexpr float kMeters = 1.0f / engine::kUnitsPerMeter;

std::vector<game::ObjectConfig> MixedKinds() {
    const double widths[] = {10, 14, 18, 22, 26, 30};
    std::vector<game::ObjectConfig> kinds;
    for (int i = 0; i < 6; ++i) {
        game::ObjectConfig c;
        c.Id = i;
        c.MergeCount = 3;
        c.MergedId = 7;  // locked: the population stays as it is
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
    game::ObjectConfig locked = kinds.back();
    locked.Id = 6;
    kinds.push_back(locked);
    locked.Id = 7;
    kinds.push_back(locked);
    return kinds;
}

struct Universe {
    std::unique_ptr<host::GameHost> host;
    game::Game* game = nullptr;
    std::vector<game::MergeableObject*> objects;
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
    u.game->PlayerData->HighestCurrentObjectIdUnlocked = 5;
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
        u.objects.push_back(o);
    }
    u.host->Engine().RunFrame();
    return u;
}

// The same bodies, fixtures and materials in a plain world.
struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;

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
        for (const game::MergeableObject* o : u.objects) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.linearDamping = game::MergeableObjectTemplate::kLinearDamping;
            def.angularDamping = game::MergeableObjectTemplate::kAngularDamping;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = o->MinRelativeWidth() * 0.5f * kMeters;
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
            mass.I *= o->RelativeMass() / mass.mass;
            mass.mass = o->RelativeMass();
            body->SetMassData(&mass);
            bodies.push_back(body);
        }
        Sync(u);
    }

    void Sync(const Universe& u, bool poses = true) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const engine::Rigidbody& r = *u.objects[i]->Body;
            if (poses)
                bodies[i]->SetTransform(kMeters * b2Vec2(r.position().x, r.position().y),
                                        r.rotation() * engine::kDeg2Rad);
            bodies[i]->SetLinearVelocity(kMeters * b2Vec2(r.velocity().x, r.velocity().y));
            bodies[i]->SetAngularVelocity(r.angularVelocity() * engine::kDeg2Rad);
        }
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
    for (int i = 0; i < 120; ++i) engine.RunFrame();  // settle
    BareWorld bare(u);

    double gameSeconds = 0;
    double bareSeconds = 0;
    long long frames = 0;
    long long gameContacts = 0;
    long long bareContacts = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.RunFrame();
        auto t1 = Clock::now();
        bare.Sync(u, frames % 60 == 0);
        auto t2 = Clock::now();
        bare.world.Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations,
                        engine::PhysicsWorld::kPositionIterations);
        auto t3 = Clock::now();
        double game = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += game;
        bareSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(game);
        ++frames;
        gameContacts += engine.physics().TouchingCount();
        bareContacts += bare.TouchingContacts();
    }
    double f = static_cast<double>(frames);
    state.counters["objects"] =
        static_cast<double>(u.game->MergeableObjectManager->AllObjects.size());
    state.counters["bodies"] = engine.physics().BodyCount();
    state.counters["game_us"] = gameSeconds / f * 1e6;
    state.counters["bare_us"] = bareSeconds / f * 1e6;
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["touching"] = static_cast<double>(gameContacts) / f;
    state.counters["bare_touching"] = static_cast<double>(bareContacts) / f;
}
// The reported time is the game's frame alone: as the headless game runs it
// (nothing drawn unless a screenshot asks), and once with every frame drawn
// into the recorder, as the tests run it.
BENCHMARK(BM_Universe)
    ->ArgNames({"objects", "recorded"})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({1000, 0})
    ->Args({300, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
