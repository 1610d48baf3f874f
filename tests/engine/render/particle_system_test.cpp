/*
 * Emits particles on a headless render harness and counts them after a set number of frames, each
 * 1/60 s. Timed bursts, flights to a target and the loss of that target are each checked just
 * before and after the moment something should change.
 */
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene.h"
#include "tests/support/render_harness.h"

namespace {

TEST(ParticleSystem, BurstsLiveTheirLifetimeAndDrawOneQuadEach) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    auto& fx = h.Scene().CreateObject("burst").AddComponent<engine::ParticleSystem>();
    fx.bursts = {{0, 12}, {0.5f, 3}};
    fx.duration = 1;
    fx.startLifetimeMin = fx.startLifetimeMax = 0.4f;
    fx.Play();
    h.Frames(1);
    EXPECT_EQ(fx.particleCount(), 12);
    int quads = 0;
    // Other kinds of draw are recorded too, so only the quads are counted.
    for (const auto& d : h.Device().Draws())
        quads += d.kind == platform::RecordedDraw::Kind::Quad ? 1 : 0;
    EXPECT_EQ(quads, 12);
    h.Frames(27);  // 0.47 s: the first burst is gone, the second not yet out
    EXPECT_EQ(fx.particleCount(), 0);
    // Now 32 frames, 0.53 s, have passed, so the burst at 0.5 s is out.
    h.Frames(4);
    EXPECT_EQ(fx.particleCount(), 3);
    h.Frames(60);
    EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleSystem, FlyingIconsReachTheTargetAndReportEachArrival) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& display = h.Scene().CreateObject("EnergyDisplay");
    display.transform().SetPosition({-400, 900});
    auto& fx = h.Scene().CreateObject("doobers").AddComponent<engine::ParticleSystem>();
    fx.startLifetimeMin = fx.startLifetimeMax = 0.8f;
    fx.homingDelay = 0.2f;
    fx.target = &display;
    int arrived = 0;
    fx.onParticleArrived = [&] { ++arrived; };
    // The value that this seed gives next is noted, then the seed is set again. A single number
    // drawn by the effect would shift the sequence and change the last check.
    engine::Random::InitState(99);
    const int expected = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(99);
    fx.Emit(15);
    // At 0.33 s the homing delay is over but the 0.8 s lifetime is not.
    h.Frames(20);
    EXPECT_EQ(arrived, 0);
    h.Frames(40);
    EXPECT_EQ(arrived, 15);
    EXPECT_EQ(fx.particleCount(), 0);
    // Effects draw their own numbers: the game's seeded sequence is untouched.
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
}

TEST(ParticleSystem, IconsWhoseTargetIsDestroyedFadeOutInstead) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& display = h.Scene().CreateObject("GemDisplay");
    auto& fx = h.Scene().CreateObject("doobers").AddComponent<engine::ParticleSystem>();
    fx.startLifetimeMin = fx.startLifetimeMax = 0.5f;
    fx.target = &display;
    int arrived = 0;
    fx.onParticleArrived = [&] { ++arrived; };
    fx.Emit(5);
    // The target goes at 0.25 s, halfway through the flight.
    h.Frames(15);
    h.Scene().Destroy(display);
    h.Frames(40);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(fx.particleCount(), 0);
}

}  // namespace
