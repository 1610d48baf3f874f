#pragma once
// The engine's clocks, read anywhere on the main thread. The engine advances
// them once per frame (step 2 of the frame loop).

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled game time since start-up, seconds.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    /// Scaled duration of this frame.
    static float deltaTime() { return deltaTime_; }
    /// Unscaled time of the game clock (sum of capped real frame times).
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    /// Real duration of this frame, uncapped.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Real time since start-up, seconds.
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float timeScale() { return timeScale_; }
    /// Global speed of game time; 0 stops it.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int frameCount() { return frameCount_; }
    /// Scaled seconds per physics step.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    /// A frame never advances game time by more than this (before scaling).
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    /// True while the fixed steps of a frame run.
    static bool inFixedTimeStep() { return inFixedStep_; }

    // For the engine's frame loop only.
    /// Starts the clocks at real time `realNow`; the first frame then lasts `firstFrameSeconds`.
    static void ResetClocks(double realNow = 0, double firstFrameSeconds = 1.0 / 60.0);
    static void AdvanceFrame(double realNow);
    static void SetInFixedStep(bool value) { inFixedStep_ = value; }

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double lastRealtime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int frameCount_ = 0;
    static inline float fixedDeltaTime_ = 1.0f / 60.0f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
