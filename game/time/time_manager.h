#pragma once
// Trusted time: a network clock set from a time server at every resume and
// advanced by real frame time, and trusted game time, which runs ahead of it
// by all the game time the player has skipped. Every timer that must survive
// a restart or resist changes of the device clock reads these. Timestamps are
// Unix seconds.

#include <cstddef>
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
    /// How far apart two clocks may be and still tell the same time: answers
    /// of two servers come a few seconds apart at worst (each request may
    /// take its time-outs), and a device clock kept by its system is seconds
    /// off, one left alone for weeks perhaps a minute.
    static constexpr double kAgreementSeconds = 120.0;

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
    float NetworkTimeDriftFromLocal() const {
        return static_cast<float>(LocalTimestamp() - networkTimestamp);
    }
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
    /// An earlier answer (but after 2023-09-09) still counts when the device
    /// clock or a later server agrees with it: the last save then lies in the
    /// future (a server far ahead, or a device clock ahead at a start without
    /// network), and the present replaces it; no time away counts for the span.
    std::optional<double> RequestNetworkTimestamp(std::string* error);
    /// The answer of the first configured server that answers, in order, or
    /// nullopt with `error` "All NTP Servers Failed".
    std::optional<double> RequestNetworkDateTime(std::string* error);

private:
    /// The first answer of the configured servers from index `from` on;
    /// `answered` is the index of the server that gave it.
    std::optional<double> AskServers(size_t from, size_t* answered, std::string* error);
    /// `t`, or a fresher answer that agrees with it, when the device clock
    /// or one of the servers from index `nextServer` on agrees with it.
    std::optional<double> ConfirmedPresent(double t, size_t nextServer);

    double networkTimestamp = 0;
    double lastGameTimestamp = 0;
};

}  // namespace game
