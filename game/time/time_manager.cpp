#include "game/time/time_manager.h"

#include <cmath>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/numbers/number_text.h"
#include "platform/device_clock.h"
#include "platform/ntp_client.h"

namespace game {

void TimeManager::Initialize(double gameTimestamp) {
    BaseManager::Resume();
    lastGameTimestamp = gameTimestamp;
    networkTimestamp = GetNewNetworkTimestamp();
}

double TimeManager::OldestValidTimestamp() const {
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
    if (networkTimestamp <= 0) {
        if (Verbose)
            engine::Log::Info("Network time failed for new player, using local timestamp.");
        return LocalTimestamp();
    }
    if (game != nullptr && game->EventManager != nullptr)
        game->EventManager->onNetworkTimestampFailed.Raise();
    if (Verbose)
        engine::Log::Info(
            "Network time failed for existing player. Using last trusted timestamp. "
            "lastGameTimestamp: " +
            FormatGeneral(lastGameTimestamp) +
            " SkippedTimeSeconds: " + FormatGeneral(SkippedTimeSeconds));
    return lastGameTimestamp - SkippedTimeSeconds;
}

std::optional<double> TimeManager::RequestNetworkTimestamp(std::string* error) {
    size_t answered = 0;
    auto t = AskServers(0, &answered, error);
    if (!t) return std::nullopt;
    if (*t > OldestValidTimestamp()) return t;
    if (auto present = ConfirmedPresent(*t, answered + 1)) return present;
    if (Verbose) engine::Log::Info("Network timestamp: " + FormatGeneral(*t) + " is too old.");
    if (error) *error = "Invalid Network Timestamp: " + FormatGeneral(*t);
    return std::nullopt;
}

std::optional<double> TimeManager::ConfirmedPresent(double t, size_t nextServer) {
    // Older than the last save is either a server behind the times, which
    // must not take time back, or the present behind a saved future (one
    // answer far ahead, or a device clock ahead at a start without network).
    // Refusing the present would stop every clock until real time caught up
    // with the save, so a second witness decides: the device clock, or a
    // later server. Answers before the fixed date are never the present.
    if (t <= kOldestValidTimestamp) return std::nullopt;
    double present = t;
    std::string witness;
    double device = engine::Application::DeviceClock().UtcNowSeconds();
    if (std::abs(device - t) <= kAgreementSeconds) {
        witness = "the device clock";
    } else {
        std::string ignored;
        size_t answered = 0;
        for (size_t from = nextServer; auto other = AskServers(from, &answered, &ignored);
             from = answered + 1) {
            if (std::abs(*other - t) > kAgreementSeconds) continue;
            present = *other;
            witness = game->Config->NTPServers[answered];
            break;
        }
    }
    if (witness.empty()) return std::nullopt;
    double savedNetwork = OldestValidTimestamp();
    engine::Log::Warning("Network timestamp: " + FormatGeneral(t) +
                         " is before the last saved network time " + FormatGeneral(savedNetwork) +
                         " but agrees with " + witness + ": using " + FormatGeneral(present) +
                         "; the " + FormatGeneral(savedNetwork - present) +
                         " s in between do not count as time away.");
    // The saved future no longer bounds this run's clocks.
    lastGameTimestamp = present + SkippedTimeSeconds;
    return present;
}

std::optional<double> TimeManager::RequestNetworkDateTime(std::string* error) {
    size_t answered = 0;
    return AskServers(0, &answered, error);
}

std::optional<double> TimeManager::AskServers(size_t from, size_t* answered, std::string* error) {
    if (Ntp != nullptr && game != nullptr && game->Config != nullptr) {
        const std::vector<std::string>& hosts = game->Config->NTPServers;
        for (size_t i = from; i < hosts.size(); ++i) {
            std::string why;
            if (auto t = Ntp->RequestUnixTime(hosts[i], &why)) {
                *answered = i;
                return t;
            }
            // Every failure is worth a line in a player's log (a blocked port
            // or a dead server explains a missing idle income); the reason
            // is detail for verbose runs.
            engine::Log::Warning("NTP Server Failed: " + hosts[i]);
            if (Verbose) engine::Log::Info("(" + hosts[i] + ": " + why + ")");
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
    if (TimeScale > 1.0001f) SkippedTimeSeconds += static_cast<double>(real) * (TimeScale - 1.0f);
}

}  // namespace game
