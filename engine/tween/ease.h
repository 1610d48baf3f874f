#pragma once
// Easing curves for value animations: progress 0..1 in, eased progress out
// (0 at 0 and 1 at 1; Back and Elastic overshoot in between).

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease of an animation that names none: quick start, soft landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for `t`, clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace engine
