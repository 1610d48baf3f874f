/*
 * Runs a state machine over a three-value enum inside a headless engine and checks its hooks, its
 * game-clock timing and its trusted timestamps. The fixture puts one lamp in the scene, and the
 * lamp's enter and exit hooks write to a journal. A test changes the lamp's state, runs frames
 * where time matters, then compares the journal or the entry times. Trusted times need a time
 * manager, which two tests add and attach themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/util/state_machine.h"
#include "platform/device_clock.h"
#include "platform/headless/headless_backend.h"

#define MV_LIGHTS(X) X(Off, 0) X(Red, 1) X(Green, 2)

namespace {

MV_ENUM_CLASS(Light, int32_t, MV_LIGHTS);

}  // namespace

namespace game {
// Built from the same list as the enum, so names and values can't drift apart. The journal and the
// log line depend on these names.
MV_ENUM_INFO(Light, "Light", MV_LIGHTS);
}  // namespace game

namespace {

struct Lamp : game::StateMachine<Light> {
    std::vector<std::string> journal;
    // State() is read inside the hook, so the journal also proves the order: on exit it must still
    // give the old state, on enter already the new one.
    void EnterState() override { journal.push_back("enter " + game::EnumName(State())); }
    void ExitState() override { journal.push_back("exit " + game::EnumName(State())); }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scene().FinishLoading();
        lamp = &engine.scene().CreateObject("Lamp").AddComponent<Lamp>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    platform::HeadlessBackend backend;
    platform::ManualDeviceClock clock{1800000000.0};
    // The engine is given the addresses of the backend and the clock, so both are declared before
    // it and destroyed after it.
    engine::Engine engine{{.backend = &backend, .deviceClock = &clock}};
    Lamp* lamp = nullptr;
};

TEST_F(StateMachineTest, ChangingStateExitsTheOldAndEntersTheNew) {
    lamp->SetState(Light::Red);
    lamp->SetState(Light::Green);
    EXPECT_EQ(lamp->journal,
              (std::vector<std::string>{"exit Off", "enter Red", "exit Red", "enter Green"}));
}

TEST_F(StateMachineTest, SettingTheSameStateRestartsItWithoutExiting) {
    lamp->SetState(Light::Red);
    // 30 frames make 0.5 s, so a frame is 1/60 s.
    Frames(30);
    EXPECT_NEAR(lamp->StateElapsedTime(), 0.5f, 1e-4f);
    lamp->journal.clear();
    lamp->SetState(Light::Red);
    EXPECT_EQ(lamp->journal, (std::vector<std::string>{"enter Red"}));
    EXPECT_FLOAT_EQ(lamp->StateElapsedTime(), 0.0f);
}

TEST_F(StateMachineTest, NeverSetReportsTheZeroStateAndTheGameClock) {
    Frames(12);
    EXPECT_EQ(lamp->State(), Light::Off);
    EXPECT_FLOAT_EQ(lamp->StateElapsedTime(), engine::Time::time());
    EXPECT_TRUE(lamp->journal.empty());
    EXPECT_EQ(lamp->StateEnterTrustedGameTime(), 0) << "no time manager: trusted entry times are 0";
}

TEST_F(StateMachineTest, VerboseChangesAreLogged) {
    engine::CaptureLogSink log;
    lamp->VerboseStateChanges = true;
    lamp->SetState(Light::Green);
    EXPECT_EQ(log.Count("StateMachine: Setting State of Lamp from Off to Green"), 1);
}

TEST_F(StateMachineTest, ResumeStateSetsOnlyTheTrustedEntryTimes) {
    auto& tm = engine.scene().CreateObject("TimeManager").AddComponent<game::TimeManager>();
    tm.Initialize(0);  // no time server: the device clock
    tm.SkippedTimeSeconds = 30;
    lamp->TrustedTimeManager = &tm;
    // Moves the game clock to about 0.1 s, so an entry time of 0 can't be mistaken for the current
    // time.
    Frames(6);
    lamp->ResumeState(Light::Green, 1700000000.0);
    EXPECT_TRUE(lamp->journal.empty());
    EXPECT_EQ(lamp->State(), Light::Green);
    EXPECT_EQ(lamp->StateEnterTrustedGameTime(), 1700000000.0);
    EXPECT_EQ(lamp->StateEnterTrustedNetworkTime(), 1700000000.0 - 30);
    EXPECT_FLOAT_EQ(lamp->StateEnterTime(), 0.0f) << "the game clock entry is left as it was";
}

TEST_F(StateMachineTest, ElapsedTrustedTimeIsA32BitFloat) {
    auto& tm = engine.scene().CreateObject("TimeManager").AddComponent<game::TimeManager>();
    tm.Initialize(0);
    lamp->TrustedTimeManager = &tm;
    // The true elapsed time is 31557600 - 0.7 = 31557599.3 s, which as a float becomes 31557600.
    double yearAgo = tm.TrustedGameTimestamp() - 365.25 * 86400 + 0.7;
    lamp->ResumeState(Light::Red, yearAgo);
    float elapsed = lamp->StateElapsedTrustedGameTime();
    // Around 3.2e7 s a float steps in 2 s: the 0.7 s is lost.
    EXPECT_EQ(std::fmod(elapsed, 2.0f), 0.0f);
    EXPECT_NEAR(elapsed, 365.25 * 86400, 2.0);
}

}  // namespace
