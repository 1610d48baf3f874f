/*
 * Derives the game's clocks from real-time readings passed in by the caller: ResetClocks sets the
 * start, then each AdvanceFrame measures one frame.
 */
#include "engine/time.h"

#include <algorithm>

namespace engine {

void Time::ResetClocks(double realNow, double firstFrameSeconds) {
    time_ = 0;
    unscaledTime_ = 0;
    realtime_ = realNow;
    lastRealtime_ = realNow - firstFrameSeconds;
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    fixedDeltaTime_ = 1.0f / 60.0f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    inFixedStep_ = false;
}

void Time::AdvanceFrame(double realNow) {
    double real = std::max(0.0, realNow - lastRealtime_);
    lastRealtime_ = realNow;
    realtime_ = realNow;
    unscaledDeltaTime_ = static_cast<float>(real);
    // With the 1/3 s cap and a time scale of 0.5, a 0.5 s frame moves game time by about 0.167 s.
    double capped = std::min(real, static_cast<double>(maximumDeltaTime_));
    unscaledTime_ += capped;
    deltaTime_ = static_cast<float>(capped * timeScale_);
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
