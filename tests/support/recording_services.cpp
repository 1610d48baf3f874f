/*
 * Counts the recorded analytics events with a given name and, when a key is given, a given value
 * for that property.
 */
#include "tests/support/recording_services.h"

#include <nlohmann/json.hpp>

namespace testsupport {

int RecordingAnalyticsSink::Count(const std::string& name, const std::string& key,
                                  const std::string& value) const {
    int n = 0;
    for (const std::string& text : Records()) {
        // With exceptions off, text that is not JSON comes back as discarded and is skipped.
        nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
        if (record.is_discarded() || record.value("name", "") != name) continue;
        if (!key.empty()) {
            // A record without properties yields null, which contains no key.
            const nlohmann::json& properties = record["properties"];
            if (!properties.contains(key) || properties[key] != value) continue;
        }
        ++n;
    }
    return n;
}

}  // namespace testsupport
