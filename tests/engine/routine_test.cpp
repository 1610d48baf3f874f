/*
 * Runs component coroutines in a headless engine, one frame at a time, and checks when they resume
 * and when they end. Ticker's routines leave their traces in two vectors and a step counter, which
 * the tests read after a fixed number of frames. StartRoutine comes first, then the frames advance
 * the waits. The scene's routine count tells whether finished or stopped routines have been
 * dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/headless/headless_backend.h"

namespace {

struct Ticker : engine::Component {
    std::vector<float> gameTimes;
    std::vector<float> realTimes;
    int steps = 0;
    bool flag = false;

    engine::Routine EveryGameSecond() {
        while (true) {
            co_await engine::WaitForSeconds(1.0f);
            gameTimes.push_back(engine::Time::time());
        }
    }
    engine::Routine EveryRealSecond() {
        while (true) {
            co_await engine::WaitForSecondsRealtime(1.0f);
            realTimes.push_back(engine::Time::realtimeSinceStartup());
        }
    }
    engine::Routine ThreeSteps() {
        for (int i = 0; i < 3; ++i) {
            ++steps;
            co_await engine::NextFrame();
        }
    }
    engine::Routine UntilFlag() {
        // The condition reads flag through the component, so a test can set it between frames and
        // let the routine go on.
        co_await engine::WaitUntil([this] { return flag; });
        ++steps;
        StopAllRoutines();  // stopping itself from inside is safe
        co_await engine::NextFrame();
        ++steps;  // never reached
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { scene.FinishLoading(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Declared before the engine, which holds a pointer to it: members are destroyed in reverse
    // order, so the engine goes first.
    platform::HeadlessBackend backend;
    engine::Engine engine{{.backend = &backend}};
    engine::Scene& scene = engine.scene();
};

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Ticker& t = scene.CreateObject("t").AddComponent<Ticker>();
    t.StartRoutine(t.EveryGameSecond());
    t.StartRoutine(t.EveryRealSecond());
    engine::Time::SetTimeScale(0.5f);
    Frames(240);  // 4 s of real time, 2 s of game time
    EXPECT_EQ(t.realTimes.size(), 3u)
        << "real time is 0 in the first frame, so 3 s have passed by frame 240";
    EXPECT_EQ(t.gameTimes.size(), 2u);
}

TEST_F(Routines, BodyRunsAtOnceThenOncePerFrame) {
    Ticker& t = scene.CreateObject("t").AddComponent<Ticker>();
    t.StartRoutine(t.ThreeSteps());
    EXPECT_EQ(t.steps, 1);
    Frames(1);
    EXPECT_EQ(t.steps, 2);
    // The first of these frames takes the third step; the routine then ends when its last
    // NextFrame resumes, which brings the count to 0.
    Frames(5);
    EXPECT_EQ(t.steps, 3);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(Routines, StopWithTheirOwnerOnDestroyAndOnDeactivation) {
    auto& a = scene.CreateObject("a");
    Ticker& ta = a.AddComponent<Ticker>();
    ta.StartRoutine(ta.EveryRealSecond());
    auto& b = scene.CreateObject("b");
    Ticker& tb = b.AddComponent<Ticker>();
    tb.StartRoutine(tb.EveryRealSecond());
    EXPECT_EQ(scene.Routines().Count(), 2u);

    scene.Destroy(a);
    b.SetActive(false);
    Frames(2);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(Routines, ConditionWaitAndSelfStop) {
    Ticker& t = scene.CreateObject("t").AddComponent<Ticker>();
    t.StartRoutine(t.UntilFlag());
    Frames(3);
    EXPECT_EQ(t.steps, 0);
    t.flag = true;
    Frames(3);
    // One step, not two: the routine stopped itself before its NextFrame, so the second increment
    // is not reached.
    EXPECT_EQ(t.steps, 1);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
