#pragma once
// The tween manager: every running value animation of the game, advanced once
// a frame in the engine's LateTick (after the timed routines). Animations run
// on real time unless told otherwise, so a slowed game (a zoom, the prestige
// sequence) still animates its screens at full speed.
//
// Safe by construction: an animation whose target is destroyed stops at its
// next step without touching it; handles to finished animations do nothing.
// Callbacks may start or kill animations; new ones take their first step in
// the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_target.h"

namespace engine {

class TweenManager final : public EngineModule {
public:
    static constexpr int kDefaultTweenCapacity = 1000;
    static constexpr int kDefaultSequenceCapacity = 300;

    /// The capacities are hints: more animations are allowed (developer
    /// builds warn once when there are).
    explicit TweenManager(int tweenCapacity = kDefaultTweenCapacity,
                          int sequenceCapacity = kDefaultSequenceCapacity);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager of the running engine (the facade Tweens uses it); a
    /// manager that never steps when no engine runs.
    static TweenManager& Current();
    /// Makes `manager` current (null: the idle fallback). Returns the previous one.
    static TweenManager* SetCurrent(TweenManager* manager);

    /// Advances by the frame's real and scaled time.
    void LateTick() override;
    /// Advances every animation by `unscaledSeconds` (real-time ones) or
    /// `scaledSeconds` (game-time ones).
    void Step(float unscaledSeconds, float scaledSeconds);

    /// A new animation of `duration` seconds: `readStart` runs at its first
    /// step (after the delay), then `apply` receives the eased progress
    /// (0..1, beyond for overshooting eases) at every step.
    Tween Create(TweenTarget target, float duration, std::function<void()> readStart,
                 std::function<void(float eased)> apply);
    /// A new, empty sequence.
    Sequence CreateSequence(TweenTarget target = {});

    /// Kills every running animation of the target (not those inside a sequence).
    /// Returns how many.
    int Kill(const void* targetKey, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const void* targetKey) { return SetPlaying(targetKey, false); }
    int Play(const void* targetKey) { return SetPlaying(targetKey, true); }
    /// Whether an animation of the target is running.
    bool IsTweening(const void* targetKey) const;
    /// Animations alive, children of sequences included.
    int Count() const { return static_cast<int>(records_.size()); }

private:
    friend class Tween;
    friend class Sequence;
    struct Record;
    struct Child;

    Record* Find(uint64_t id) const;
    Record& NewRecord(TweenTarget target, bool isSequence);
    void Advance(Record& r, float dt);
    void Begin(Record& r);
    void ApplyAt(Record& r, int loopIndex, float local);
    void SequenceGoTo(Record& seq, float position);
    void SetChildTime(Child& child, float t, bool forward);
    void Finish(Record& r);
    void RewindSequence(Record& seq);
    void ResetFired(Record& seq);
    void KillRecord(Record& r, bool complete);
    void MarkKilled(Record& r);
    void Forget(Record& r);
    void Collect();
    void AddChild(Record& seq, float at, Tween tween);
    void AddCallback(Record& seq, float at, std::function<void()> callback);
    void CheckCapacity();
    int KillWhere(const std::function<bool(const Record&)>& match, bool complete);
    int SetPlaying(const void* targetKey, bool playing);

    std::unordered_map<uint64_t, std::unique_ptr<Record>> records_;
    std::vector<Record*> running_;
    std::vector<Record*> started_;  // created while stepping; they join next step
    uint64_t nextId_ = 1;
    int tweenCapacity_;
    int sequenceCapacity_;
    int sequences_ = 0;
    int depth_ = 0;  // > 0 while callbacks may run: records are removed only at 0
    bool stepping_ = false;
    bool warnedCapacity_ = false;
};

}  // namespace engine
