#pragma once
// Limits how often something may happen, across restarts: up to MaxRequests
// tokens, refilled continuously at MaxRequests per TimeInterval seconds of
// trusted game time. The state lives in the settings store under
// "kx_rateLimiter_" + id.

#include <string>

namespace game {

class TimeManager;

class RateLimiter {
public:
    struct StateData {
        /// Trusted time of the last change.
        double LastUpdateTime = 0;
        /// Tokens at that time.
        float LastRequestsAvailable = 0;
    };

    static constexpr const char* kKeyPrefix = "kx_rateLimiter_";

    /// Capacity, and tokens added per interval.
    float MaxRequests = 1;
    /// Seconds of the refill interval.
    float TimeInterval = 1;

    /// Loads the stored state of `id`; a limiter never stored is full.
    /// `timeManager` is not owned and must outlive the limiter.
    RateLimiter(std::string id, const TimeManager* timeManager);

    /// min(MaxRequests, stored tokens + MaxRequests x elapsed / TimeInterval).
    float RequestsAvailable() const;
    bool CanRequest() const { return RequestsAvailable() >= 1; }
    /// Takes `count` tokens (the stock may go negative) and stores the state.
    void MakeRequest(float count = 1);
    /// Full again; stores the state.
    void Reset();

    const StateData& State() const { return stateData; }
    const std::string& Id() const { return id; }

private:
    void Store() const;

    const TimeManager* timeManager;
    StateData stateData;
    std::string id;
};

}  // namespace game
