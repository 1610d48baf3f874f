/*
 * Keeps a network clock that is set on resume and then advanced frame by frame. A resume asks the
 * configured servers in turn, rejects answers that are too old, and falls back on the device clock
 * or the last saved time. Skipped game time is kept as a separate sum, so game time is the network
 * clock plus that sum.
 */
#include "game/core/time_manager.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/core/number_text.h"
#include "platform/device_clock.h"
#include "platform/ntp_client.h"

namespace game {

void TimeManager::Initialize(double gameTimestamp) {
    BaseManager::Resume();
    // Must come before the request: both the age check and the fallback for a failed request read
    // lastGameTimestamp.
    lastGameTimestamp = gameTimestamp;
    networkTimestamp = GetNewNetworkTimestamp();
}

double TimeManager::OldestValidTimestamp() const {
    // Saved game time includes the skips, so taking them off gives network time: 1700000500 with
    // 500 skipped is 1700000000.
    double lastNetwork = lastGameTimestamp - SkippedTimeSeconds;
    return lastNetwork > kOldestValidTimestamp ? lastNetwork : kOldestValidTimestamp;
}

double TimeManager::LocalTimestamp() const {
    double t = engine::Application::DeviceClock().UtcNowSeconds();
    double oldest = OldestValidTimestamp();
    if (t > oldest) return t;
    if (Verbose) engine::Log::Info("Local timestamp: " + FormatGeneral(t) + " is too old.");
    return oldest;
}

double TimeManager::GetNewNetworkTimestamp() {
    if (UseLocalTimeInEditor && engine::Application::isEditor()) return LocalTimestamp();
    std::string error;
    if (auto t = RequestNetworkTimestamp(&error)) {
        if (Verbose) engine::Log::Info("Using network time: " + FormatGeneral(*t));
        return *t;
    }
    // Still 0 means that no clock has been set in this process, so the device clock, held to the
    // oldest valid time, has to do.
    if (networkTimestamp <= 0) {
        if (Verbose) engine::Log::Info("Network time failed for new player, using local timestamp.");
        return LocalTimestamp();
    }
    if (game != nullptr && game->EventManager != nullptr) game->EventManager->onNetworkTimestampFailed.Raise();
    if (Verbose)
        engine::Log::Info("Network time failed for existing player. Using last trusted timestamp. lastGameTimestamp: " +
                          FormatGeneral(lastGameTimestamp) + " SkippedTimeSeconds: " + FormatGeneral(SkippedTimeSeconds));
    return lastGameTimestamp - SkippedTimeSeconds;
}

std::optional<double> TimeManager::RequestNetworkTimestamp(std::string* error) {
    auto t = RequestNetworkDateTime(error);
    if (!t) return std::nullopt;
    // The comparison is strict: an answer equal to the oldest valid time is refused too.
    if (*t > OldestValidTimestamp()) return t;
    if (Verbose) engine::Log::Info("Network timestamp: " + FormatGeneral(*t) + " is too old.");
    if (error) *error = "Invalid Network Timestamp: " + FormatGeneral(*t);
    return std::nullopt;
}

std::optional<double> TimeManager::RequestNetworkDateTime(std::string* error) {
    if (Ntp != nullptr && game != nullptr && game->Config != nullptr) {
        // Requests run one after another, so each server that fails delays the resume before the
        // next is tried.
        for (const std::string& host : game->Config->NTPServers) {
            std::string why;
            if (auto t = Ntp->RequestUnixTime(host, &why)) return t;
            // Every failure is worth a line in a player's log (a blocked port
            // or a dead server explains a missing idle income); the reason
            // is detail for verbose runs.
            engine::Log::Warning("NTP Server Failed: " + host);
            if (Verbose) engine::Log::Info("(" + host + ": " + why + ")");
        }
    }
    if (error) *error = "All NTP Servers Failed";
    return std::nullopt;
}

void TimeManager::Update() {
    // A frame of a second or more (a stall, or time in the background) does
    // not count: the next resume sets the clock from the server again.
    float real = engine::Time::unscaledDeltaTime();
    if (real >= 1.0f) return;
    networkTimestamp += real;
    // Only the part beyond real time is added: at TimeScale 3 a frame of 0.5 s moves the network
    // clock by 0.5 and the skipped sum by 1.0, so game time gains 1.5. The margin above 1 keeps a
    // scale that is 1 but for rounding from adding anything.
    if (TimeScale > 1.0001f) SkippedTimeSeconds += static_cast<double>(real) * (TimeScale - 1.0f);
}

}  // namespace game
