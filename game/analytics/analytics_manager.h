#pragma once

#include <map>
#include <string>

#include "game/core/base_manager.h"

namespace game {

/// Product analytics: named events with properties.
class AnalyticsManager : public BaseManager {
public:
    /// Sends an event. Until the analytics sink exists it goes to the log.
    virtual void LogEvent(const std::string& eventName,
                          const std::map<std::string, std::string>& properties = {});
};

}  // namespace game
