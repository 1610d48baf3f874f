/*
 * Checks the easing curves and how animations and sequences advance, loop, stop and report
 * completion. Most tests make their own manager the current one, create animations through Tweens,
 * and call Step by hand with a real and a game time delta, so each expected value follows from
 * simple fractions of a duration. The last test instead lets an engine's frame loop do the
 * stepping. Animated floats are captured by reference and must outlive the steps that write them.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "platform/headless/headless_backend.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

// A manager of our own, current for the test, stepped by hand.
class TweenTest : public ::testing::Test {
protected:
    // SetCurrent hands back the manager it replaces; TearDown reinstates it so that later tests
    // don't find a pointer to this fixture's destroyed member.
    void SetUp() override { previous = engine::TweenManager::SetCurrent(&manager); }
    void TearDown() override { engine::TweenManager::SetCurrent(previous); }

    // Linear easing keeps expected values easy to work out: half the duration is half the
    // distance. Getter and setter both refer to the caller's variable, so it must stay alive while
    // the animation runs.
    engine::Tween FloatTo(float& value, float to, float duration, engine::TweenTarget target = {}) {
        return Tweens::To<float>(
                   target, [&value] { return value; }, [&value](float v) { value = v; }, to,
                   duration)
            .SetEase(Ease::Linear);
    }
    void Steps(int n, float dt) {
        // The same delta for real and game time, so it makes no difference here which clock an
        // animation follows.
        for (int i = 0; i < n; ++i) manager.Step(dt, dt);
    }

    engine::TweenManager manager;
    engine::TweenManager* previous = nullptr;
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    // Walks the enum by number, so a curve added between these two is covered too, while one
    // placed outside them is not.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(engine::EaseValue(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(engine::EaseValue(static_cast<Ease>(e), 1), 1) << e;
    }
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InQuart, 0.5f), 0.0625f);
    EXPECT_NEAR(engine::EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    // 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125.
    EXPECT_NEAR(engine::EaseValue(Ease::InExpo, 0.5f), 0.03125f, 1e-6f);
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    EXPECT_GT(engine::EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuad, 2.0f), 1);  // progress is clamped
}

TEST_F(TweenTest, RunsFromTheValueAtItsFirstStepToTheEndAndCompletesOnce) {
    float v = 10;
    int completed = 0;
    auto t = FloatTo(v, 20, 1).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Steps(1, 0.25f);
    v = 12;  // changed during the delay: the animation starts from here
    Steps(1, 0.25f);
    // The delay has just run out at 0.5 s, so progress is still 0 and the value stays where the
    // test put it.
    EXPECT_FLOAT_EQ(v, 12);
    Steps(2, 0.25f);
    // Half of the one second has passed since the delay: 12 + (20 - 12) * 0.5 = 16.
    EXPECT_FLOAT_EQ(v, 16);
    // Runs to 1.75 s, past the end at 1.5 s, to show that the value stops at 20 and completion
    // isn't reported again.
    Steps(3, 0.25f);
    EXPECT_FLOAT_EQ(v, 20);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(manager.Count(), 0);
    t.Kill(true);  // handles of finished animations do nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsRunUntilKilled) {
    float v = 0;
    FloatTo(v, 1, 1).SetLoops(2, LoopType::Yoyo);
    Steps(3, 0.5f);  // 1.5 s: half way back
    EXPECT_FLOAT_EQ(v, 0.5f);
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(v, 0);

    float w = 0;
    int completed = 0;
    auto endless =
        FloatTo(w, 1, 1).SetLoops(-1, LoopType::Restart).OnComplete([&] { ++completed; });
    Steps(25, 0.1f);  // 2.5 loops
    EXPECT_NEAR(w, 0.5f, 1e-4f);
    EXPECT_TRUE(endless.IsPlaying());
    // Killing with true jumps to the end value and reports completion, even for an animation that
    // would have looped forever.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(w, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetPauseAndScaledClock) {
    engine::Scene scene;
    scene.FinishLoading();
    engine::GameObject& a = scene.CreateObject("a");
    engine::GameObject& b = scene.CreateObject("b");
    Tweens::Scale(a.transform(), {2, 2}, 1).SetEase(Ease::Linear);
    Tweens::LocalMove(a.transform(), {5, 0}, 1);
    // Follows game time, the second argument of Step; the animations on a are left on real time,
    // the first.
    Tweens::Scale(b.transform(), {3, 3}, 1).SetEase(Ease::Linear).SetIgnoreTimeScale(false);

    manager.Step(0.5f, 0);  // game time stands still: only real-time animations move
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);

    // Both the scale and the move have this transform as their target, so two are killed.
    EXPECT_EQ(Tweens::Kill(a.transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(a.transform()));
    EXPECT_EQ(Tweens::Pause(b.transform()), 1);
    manager.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);
    Tweens::Play(b.transform());
    manager.Step(0.5f, 0.5f);
    // Only this last step counts for b: the first had no game time and the second fell in the
    // pause. Half way from 1 to 3 is 2.
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.5f);
}

TEST_F(TweenTest, AnimationOfADestroyedObjectStopsWithoutTouchingIt) {
    engine::Scene scene;
    scene.FinishLoading();
    engine::GameObject& doomed = scene.CreateObject("doomed");
    int completed = 0;
    auto t = Tweens::Scale(doomed.transform(), {2, 2}, 1).OnComplete([&] { ++completed; });
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMove(doomed.transform(), {1, 1}, 0.5f));
    manager.Step(0.1f, 0.1f);
    scene.Destroy(doomed);
    // Flushes the destruction before the next step, so the animations meet an object that is
    // already gone.
    scene.FlushDestroyed();
    Steps(20, 0.1f);  // a freed transform would be written here
    EXPECT_FALSE(t.IsActive());
    // Ending because the target is gone is not a completion, so the callback stays silent.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(seq.IsActive());  // the sequence itself ran to its end
}

TEST_F(TweenTest, SequencePlacesItsChildrenOnOneTimeline) {
    float a = 0, b = 0;
    std::vector<std::string> events;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(a, 1, 1))
        .Join(FloatTo(b, 2, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("beat"); })
        .Append(FloatTo(a, 0, 1));
    seq.OnComplete([&] { events.push_back("done"); });
    // Join starts b together with a at 0 s, so it adds no length: 1 s move + 0.5 s pause + 1 s
    // move = 2.5 s. The callback sits at 1.5 s and takes no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 2);
    Steps(2, 0.5f);  // 1.5 s: the pause, then the beat
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(events, std::vector<std::string>{"beat"});
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);  // the second move starts from where the first ended
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"beat", "done"}));
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(TweenTest, LoopingSequenceRewindsAndFiresItsCallbacksEveryLoop) {
    float v = 0;
    int beats = 0;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(v, 1, 1)).AppendCallback([&] { ++beats; }).Append(FloatTo(v, 3, 1));
    seq.SetLoops(2);
    Steps(5, 0.5f);  // 2.5 s: a quarter into the second loop's first move
    // One loop lasts 2 s, so 0.5 s into the second the first move is half way from 0 to 1. Without
    // the rewind it would start from 3, where the first loop ended.
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(beats, 1);
    Steps(3, 0.5f);
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_EQ(beats, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillAnimations) {
    float v = 0, w = 0;
    engine::Tween second;
    auto first = FloatTo(v, 1, 0.5f).OnComplete([&] {
        second = FloatTo(w, 1, 1);
        // Killed before its first step, so it must not pull w toward 5; the check for 0.5 below
        // would show it.
        FloatTo(w, 5, 1).Kill();
    });
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FLOAT_EQ(w, 0);  // started in this step: its first step is the next
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(w, 0.5f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenTest, ChildrenBelongToTheirSequence) {
    float v = 0;
    auto child = FloatTo(v, 1, 1);
    auto seq = Tweens::NewSequence();
    seq.Append(child);
    child.Kill();  // a child cannot be killed on its own
    Steps(1, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    auto late = FloatTo(v, 9, 1);
    // Starts the sequence and also steps late, which is still independent. Both write v here, so v
    // isn't checked after this.
    Steps(1, 0.1f);
    seq.Append(late);  // too late: the sequence runs already
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Steps(1, 0.5f);
    // Late has run 0.6 s of its 1 s. Had the sequence taken it in, killing the sequence would have
    // ended it as well.
    EXPECT_TRUE(late.IsActive());
}

TEST(TweenEngine, TheFrameLoopStepsAnimationsOnRealTimeEvenWhenGameTimeStops) {
    platform::HeadlessBackend backend;
    engine::Engine e{{.backend = &backend}};
    e.scene().FinishLoading();
    engine::GameObject& o = e.scene().CreateObject("o");
    Tweens::Scale(o.transform(), {2, 2}, 0.5f);
    float before = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    // Half a second is 30 frames at 60 a second; one more leaves room for a first frame in which
    // no time has passed.
    for (int i = 0; i < 31; ++i) e.RunFrame();
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(before);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2);
    EXPECT_EQ(e.tweens().Count(), 0);
}

}  // namespace
