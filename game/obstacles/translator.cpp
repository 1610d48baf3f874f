#include "game/obstacles/translator.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"

namespace game {

void Translator::Awake() {
    startTime = engine::Time::timeAsDouble();
    startPosition = transform().localPosition();
    endPosition = startPosition + PositionOffset;
    speed = Duration > 0 ? PositionOffset.Length() / Duration : 0;
}

void Translator::Update() {
    // A part without a period stays where it is instead of dividing by zero.
    if (!(Duration > 0)) return;
    double elapsed = engine::Time::timeAsDouble() - startTime;
    ApplyProgress(static_cast<float>(std::fmod(elapsed, static_cast<double>(Duration)) / Duration));
}

void Translator::SetProgress(float p) {
    // The next frame computes the phase from the clock again, so the clock's
    // origin moves with it; otherwise the phase would last one frame.
    if (Duration > 0) startTime = engine::Time::timeAsDouble() - static_cast<double>(p) * Duration;
    ApplyProgress(p);
}

void Translator::ApplyProgress(float p) {
    progress = p;
    engine::Vec2 position;
    if (Behavior == TranslatorType::Loop)
        position = engine::Vec2::Lerp(startPosition, endPosition, std::clamp(p, 0.0f, 1.0f));
    else if (p < 0.5f)
        position = engine::Vec2::Lerp(startPosition, endPosition, std::clamp(2 * p, 0.0f, 1.0f));
    else
        position =
            engine::Vec2::Lerp(endPosition, startPosition, std::clamp(2 * (p - 0.5f), 0.0f, 1.0f));
    transform().SetLocalPosition(position);
}

}  // namespace game
