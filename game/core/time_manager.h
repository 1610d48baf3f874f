#pragma once
// Trusted time: a network clock set from a time server at every resume and
// advanced by real frame time, and trusted game time, which runs ahead of it
// by all the game time the player has skipped. Every timer that must survive
// a restart or resist changes of the device clock reads these.

#include <optional>
#include <string>

#include "game/core/base_manager.h"

namespace platform {
class NtpClient;
}

namespace game {

class TimeManager : public BaseManager {
public:
    /// 2023-09-09 00:00 UTC: no trusted time is ever earlier.
    static constexpr double kOldestValidTimestamp = 1694217600.0;
    /// Seconds from 1900-01-01 (the NTP epoch) to 1970-01-01.
    static constexpr double kNtpEpochOffset = 2208988800.0;

    bool UseLocalTimeInEditor = false;
    /// Speed of game time relative to real time; raised by the speed power.
    float TimeScale = 1;
    /// Total game time skipped so far (saved in PlayerData.SkippedTime).
    double SkippedTimeSeconds = 0;
    /// The time client; set with the scene. Without one every request fails.
    platform::NtpClient* Ntp = nullptr;

    /// Resumes the manager, keeps the last save's trusted time and sets the
    /// network clock (a time-server request, blocking). Every resume.
    void Initialize(double gameTimestamp);

    double TrustedGameTimestamp() const { return networkTimestamp + SkippedTimeSeconds; }
    double TrustedNetworkTimestamp() const { return networkTimestamp; }
    /// The device clock, never earlier than OldestValidTimestamp().
    double LocalTimestamp() const;
    float NetworkTimeDriftFromLocal() const { return static_cast<float>(LocalTimestamp() - networkTimestamp); }
    double OldestValidTimestamp() const;

    void Update() override;

    /// The request steps, public for tests.
    double GetNewNetworkTimestamp();
    /// A valid network time, or nullopt with `error` set.
    std::optional<double> RequestNetworkTimestamp(std::string* error);
    std::optional<double> RequestNetworkDateTime(std::string* error);

private:
    double networkTimestamp = 0;
    double lastGameTimestamp = 0;
};

}  // namespace game
