#pragma once
// A value gliding from one end to the other over a time, advanced by the
// caller's clock. The universe's colour and alpha animations use it.

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace game {

enum class Ease { Linear, InQuad, OutQuad, InOutSine };

/// `t` (0..1) eased.
inline float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutSine: return -(std::cos(engine::kPi * t) - 1) / 2;
        default: return t;
    }
}

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline engine::Color LerpValue(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class T>
class ValueFade {
public:
    /// Starts at `from`; Tick moves toward `to` over `duration` seconds.
    void Start(T from, T to, float duration, Ease ease = Ease::Linear) {
        from_ = from;
        to_ = to;
        duration_ = duration;
        ease_ = ease;
        elapsed_ = 0;
        running_ = true;
    }
    /// Stops where it is.
    void Stop() { running_ = false; }
    bool IsRunning() const { return running_; }
    T Target() const { return to_; }

    /// Advances by `dt` seconds and returns the value; the end value once
    /// the time is up (the fade then stops).
    T Tick(float dt) {
        elapsed_ += dt;
        if (duration_ <= 0 || elapsed_ >= duration_) {
            running_ = false;
            return to_;
        }
        return LerpValue(from_, to_, Eased(ease_, elapsed_ / duration_));
    }

private:
    T from_{};
    T to_{};
    float duration_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    bool running_ = false;
};

}  // namespace game
