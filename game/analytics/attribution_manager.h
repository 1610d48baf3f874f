#pragma once
// Attribution: where installs come from, measured by an outside service
// that receives a few milestone events, each known to it by a token. The
// tokens come from the localisation data (one entry, a "name:token" line
// each), so they change with the configuration, not the build.

#include <functional>
#include <map>
#include <string>

#include "game/core/base_manager.h"

namespace game {

class AttributionManager : public BaseManager {
public:
    /// The locale entry that lists the milestone tokens.
    static constexpr const char* kEventTokensLocaleId = "attribution-event-tokens";

    /// What the service says about an install's origin.
    struct Attribution {
        std::string trackerName, trackerToken, network, campaign, adgroup, creative, clickLabel,
            adid;
    };

    /// Milestone name to the service's token.
    std::map<std::string, std::string> AttributionEventCodes;
    /// "sandbox" in a developer build, "production" otherwise (set at cold boot).
    std::string Environment;
    /// Whether the service was started (cold boot with an app token).
    bool IsStarted() const { return started; }

    /// Rebuilds AttributionEventCodes from the locale entry.
    void UpdateKeyMap();
    /// Sends the milestone's token; an unknown or empty name is a warning and
    /// sends nothing.
    void TrackCustomEvent(const std::string& eventName);
    /// The service's news about where the install came from.
    void AttributionChangedCallback(const Attribution& attribution);
    /// Asks for tracking authorisation; `done` gets the status. The desktop
    /// has no such prompt and answers 0 (not determined) at once.
    void RequestTrackingAuthorization(const std::function<void(int)>& done);

    void CheckOnVideoAdRewarded();
    void CheckOnPrestige();
    void CheckOnObjectUnlocked();

protected:
    void ColdBoot() override;

private:
    bool started = false;
};

}  // namespace game
