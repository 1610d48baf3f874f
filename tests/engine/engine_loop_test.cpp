/*
 * Drives the engine frame by frame on a headless backend and counts which hooks a component
 * receives. Platform events are pushed into the backend and take effect in the next RunFrame, so
 * each test pushes, runs frames and reads the counters. Covered are the fixed clock, time scaling,
 * pausing, focus and the two ways of quitting.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/headless/headless_backend.h"

namespace {

using Type = platform::PlatformEvent::Type;

struct Counter : engine::Component {
    int updates = 0;
    int fixedUpdates = 0;
    int pauses = 0;
    int unpauses = 0;
    int focusLost = 0;
    int quits = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : unpauses); }
    void OnApplicationFocus(bool focused) override {
        if (!focused) ++focusLost;
    }
    void OnApplicationQuit() override { ++quits; }
};

class EngineLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading ends first, since components do not wake while the scene loads.
        engine.scene().FinishLoading();
        counter = &engine.scene().CreateObject("c").AddComponent<Counter>();
    }
    // Declared before the engine, which holds a pointer to it, so it is destroyed after it.
    platform::HeadlessBackend backend;
    engine::Engine engine{{.backend = &backend}};
    Counter* counter = nullptr;
};

TEST_F(EngineLoop, HeadlessFramesAreFixedSixtiethsOfASecond) {
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_EQ(engine::Time::frameCount(), 60);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(counter->fixedUpdates, 60);
}

TEST_F(EngineLoop, TimeScaleSlowsGameTimeAndPhysicsSteps) {
    engine::Time::SetTimeScale(0.05f);
    for (int i = 0; i < 100; ++i) engine.RunFrame();
    EXPECT_EQ(counter->updates, 100);
    // 100 frames at 0.05 give 100 * 0.05 / 60 = 0.083 s of game time, which holds five steps of
    // 1/60 s; Update still runs every frame.
    EXPECT_EQ(counter->fixedUpdates, 5);
    EXPECT_NEAR(engine::Time::time(), 100 * 0.05f / 60, 1e-4f);
}

TEST_F(EngineLoop, NoFramesRunWhilePausedOrOutOfFocus) {
    engine.RunFrame();
    backend.Push({Type::Pause});
    backend.Push({Type::Pause});  // a second pause is not news
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_EQ(counter->pauses, 1);
    // The one update is from the frame before the pause; the ten paused frames add none.
    EXPECT_EQ(counter->updates, 1);
    backend.Push({Type::Unpause});
    engine.RunFrame();
    EXPECT_EQ(counter->unpauses, 1);
    EXPECT_EQ(counter->updates, 2);

    backend.Push({Type::FocusLost});
    engine.RunFrame();
    EXPECT_EQ(counter->focusLost, 1);
    // The loss of focus is handled before the update, so the frame that receives it already skips
    // its own.
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(EngineLoop, QuitRequestArrivesAsTheQuitNotificationAndEndsTheLoop) {
    engine::Application::Quit();
    // Quit only leaves a request: this frame still completes, and the next one notifies and
    // returns false.
    EXPECT_TRUE(engine.RunFrame());
    EXPECT_EQ(counter->quits, 0);
    EXPECT_FALSE(engine.RunFrame());
    EXPECT_EQ(counter->quits, 1);
    EXPECT_TRUE(engine.HasQuit());
}

TEST_F(EngineLoop, RunWithAFrameLimitQuitsThroughTheNotification) {
    EXPECT_EQ(engine.Run(30), 30);
    // The quit notification comes after the thirtieth frame without an extra update.
    EXPECT_EQ(counter->updates, 30);
    EXPECT_EQ(counter->quits, 1);
}

}  // namespace
