#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Lifetime statistics: counts cold boots and resumes, and the time spent
/// playing.
class StatsManager : public BaseManager {
public:
    /// Frames at least this long (seconds, unscaled) are not play time: the
    /// first frame after the app comes back, or a hang.
    static constexpr float kLongestCountedFrame = 1.0f;

    void Resume() override;
    void Update() override;

    /// Trusted game seconds since the install.
    double SecondsSinceInstall() const;
    double DaysSinceInstall() const { return SecondsSinceInstall() / 86400.0; }

protected:
    void ColdBoot() override;
};

}  // namespace game
