#include "game/analytics/analytics_manager.h"

#include "engine/log.h"

namespace game {

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& properties) {
    std::string line = "Analytics event: " + eventName;
    for (const auto& [key, value] : properties) line += " " + key + "=" + value;
    engine::Log::Info(line);
}

}  // namespace game
