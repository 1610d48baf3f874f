#pragma once
// A handle to one value animation of the tween manager. Handles are cheap
// copies; once the animation has finished or was killed every call on the
// handle does nothing and IsActive() is false.
//
//     engine::Tweens::Scale(dialog.transform(), {1, 1}, 0.35f)
//         .SetEase(engine::Ease::OutBack)
//         .OnComplete([] { ... });

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class TweenManager;

enum class LoopType {
    Restart,  ///< every loop runs from the start value to the end value
    Yoyo,     ///< every other loop runs back from the end value to the start value
};

class Tween {
public:
    /// A handle to nothing.
    Tween() = default;

    /// The easing curve (the default is kDefaultEase; sequences default to Linear).
    Tween& SetEase(Ease ease);
    /// Seconds to wait before the first step; inside a sequence it shifts the
    /// animation within its slot.
    Tween& SetDelay(float seconds);
    /// Plays `loops` times (-1: for ever; a sequence plays an endless child once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True (the default): runs on real time; false: on the engine's scaled game time.
    Tween& SetIgnoreTimeScale(bool ignore);
    /// Called once, with the first step (after the delay), after the start value is read.
    Tween& OnStart(std::function<void()> callback);
    /// Called after every step that changed the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called once when the last loop ends (not when killed, nor when the target is gone).
    Tween& OnComplete(std::function<void()> callback);

    /// Stops it where it is; with `complete`, jumps to the end value first and
    /// calls OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end and completes (an endless animation ends its current loop).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    /// False once finished or killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds of one loop (a sequence: its whole timeline).
    float Duration() const;

    uint64_t Id() const { return id_; }
    bool operator==(const Tween& other) const {
        return id_ == other.id_ && manager_ == other.manager_;
    }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, uint64_t id) : manager_(manager), id_(id) {}

    TweenManager* manager_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
