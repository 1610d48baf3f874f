#pragma once
// Trusted time: a network clock set from a time server at every resume and
// advanced by real frame time, and trusted game time, which runs ahead of it
// by all the game time the player has skipped. Every timer that must survive
// a restart or resist changes of the device clock reads these. Timestamps are
// Unix seconds.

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

    bool UseLocalTimeInEditor = false;
    /// Speed of game time relative to real time; raised by the speed power.
    float TimeScale = 1;
    /// Total game time skipped so far (saved in PlayerData.SkippedTime).
    double SkippedTimeSeconds = 0;
    /// The time client, not owned; set with the scene. Without one every
    /// request fails at once.
    platform::NtpClient* Ntp = nullptr;

    /// Resumes the manager, keeps the last save's trusted time and sets the
    /// network clock (time-server requests, blocking: up to the client's
    /// time-outs per server). Every resume.
    void Initialize(double gameTimestamp);

    double TrustedGameTimestamp() const { return networkTimestamp + SkippedTimeSeconds; }
    double TrustedNetworkTimestamp() const { return networkTimestamp; }
    /// The device clock, never earlier than OldestValidTimestamp().
    double LocalTimestamp() const;
    float NetworkTimeDriftFromLocal() const { return static_cast<float>(LocalTimestamp() - networkTimestamp); }
    /// The later of 2023-09-09 and the network time of the last save.
    double OldestValidTimestamp() const;

    /// Advances the network clock by the real frame time (frames of a second
    /// or more are ignored) and, while TimeScale is above 1, adds the extra
    /// game time to SkippedTimeSeconds.
    void Update() override;

    /// The network time, else the device clock at the first resume of the
    /// process, else the network time of the last save (raising
    /// onNetworkTimestampFailed).
    double GetNewNetworkTimestamp();
    /// A network time later than OldestValidTimestamp(), or nullopt with `error` set.
    std::optional<double> RequestNetworkTimestamp(std::string* error);
    /// The answer of the first configured server that answers, in order, or
    /// nullopt with `error` "All NTP Servers Failed".
    std::optional<double> RequestNetworkDateTime(std::string* error);

private:
    double networkTimestamp = 0;
    double lastGameTimestamp = 0;
};

}  // namespace game
