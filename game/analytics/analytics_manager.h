#pragma once
// Product analytics: named game events with their properties, each sent
// with a snapshot of the player's state (the user properties) at that moment.

#include <cstdint>
#include <map>
#include <string>

#include "game/analytics/analytics_event.h"
#include "game/core/base_manager.h"

namespace platform {
class AnalyticsSink;
}

namespace game {

class AnalyticsManager : public BaseManager {
public:
    /// Where records go; not owned, outlives the scene (the host's). Null:
    /// events are only logged when Verbose.
    platform::AnalyticsSink* Sink = nullptr;

    /// Refreshes the user properties, then sends `event`.
    void LogEvent(AnalyticsEvent event, const AnalyticsProperties& properties = {});
    /// The same by the event's enumeration name ("ReturnFromIdle"); an unknown
    /// name is logged as a warning and sent nowhere.
    void LogEvent(const std::string& eventName, const AnalyticsProperties& properties = {});

    /// Builds every user property from the game's state and keeps it.
    void UpdateUserProperties();
    void SetUserProperty(const std::string& name, const AnalyticsValue& value);
    const AnalyticsProperties& UserProperties() const { return userProperties; }
    /// The player id events are sent for (empty until the save is loaded).
    std::string UserId() const;

    /// Writes a record of another kind ("attribution") through the same
    /// sink, with the same id, time and user fields as an event.
    void SendRecord(const std::string& type, const std::string& name,
                    const AnalyticsProperties& properties);

    /// Records sent since start (every kind).
    int64_t RecordsSent() const { return recordsSent; }

protected:
    void ColdBoot() override;

private:
    AnalyticsProperties userProperties;
    int64_t recordsSent = 0;
};

}  // namespace game
