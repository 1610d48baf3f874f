/*
 * Keeps a token stock as a count and the trusted time it was taken, and works out the refill only
 * when asked. The constructor reads that pair from the settings store; MakeRequest and Reset write
 * it back.
 */
#include "game/time/rate_limiter.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/application.h"
#include "engine/log.h"
#include "game/numbers/number_text.h"
#include "game/time/time_manager.h"
#include "platform/settings_store.h"

namespace game {

RateLimiter::RateLimiter(std::string limiterId, const TimeManager* manager)
    : timeManager(manager), id(std::move(limiterId)) {
    if (!engine::Application::HasSettings()) return;
    std::string text = engine::Application::Settings().GetString(kKeyPrefix + id);
    if (text.empty()) return;
    // With exceptions off, malformed text yields a value that is not an object and ends in the
    // warning below, leaving the defaults.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object() && json.value("LastUpdateTime", nlohmann::json()).is_number() &&
        json.value("LastRequestsAvailable", nlohmann::json()).is_number()) {
        stateData.LastUpdateTime = json["LastUpdateTime"].get<double>();
        stateData.LastRequestsAvailable = json["LastRequestsAvailable"].get<float>();
    } else {
        engine::Log::Warning("Unreadable rate limiter state " + id + ": " + text);
    }
}

float RateLimiter::RequestsAvailable() const {
    double now = timeManager != nullptr ? timeManager->TrustedGameTimestamp() : 0;
    float elapsed = static_cast<float>(now - stateData.LastUpdateTime);
    // With MaxRequests 5, TimeInterval 60, 2 tokens stored and 24 s elapsed, this gives 2 + 5 x
    // 0.4 = 4.
    return std::min(MaxRequests,
                    stateData.LastRequestsAvailable + MaxRequests * (elapsed / TimeInterval));
}

void RateLimiter::MakeRequest(float count) {
    // The refill is measured from the old LastUpdateTime, so the count must be taken before the
    // time moves. Nothing is refused here; callers ask CanRequest first.
    stateData.LastRequestsAvailable = RequestsAvailable() - count;
    stateData.LastUpdateTime = timeManager != nullptr ? timeManager->TrustedGameTimestamp() : 0;
    Store();
}

void RateLimiter::Reset() {
    stateData.LastUpdateTime = 0;
    stateData.LastRequestsAvailable = MaxRequests;
    Store();
}

void RateLimiter::Store() const {
    if (!engine::Application::HasSettings()) return;
    // Written by hand so that each number keeps the shortest text of its own width.
    engine::Application::Settings().SetString(
        kKeyPrefix + id,
        "{\"LastUpdateTime\":" + FormatGeneral(stateData.LastUpdateTime) +
            ",\"LastRequestsAvailable\":" + FormatGeneral(stateData.LastRequestsAvailable) + "}");
}

}  // namespace game
