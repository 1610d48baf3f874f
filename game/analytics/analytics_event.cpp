/*
 * Converts events to names and back and renders property values as log text; events go out in
 * underscore form but are looked up by enumeration name.
 */
#include "game/analytics/analytics_event.h"

#include "game/numbers/number_text.h"
#include "game/util/helpers.h"

namespace game {

std::string AnalyticsEventName(AnalyticsEvent event) {
    return Helpers::CamelCaseToUnderscore(EnumName(event));
}

// Compares the whole name exactly, so "GemSpent" is found and "gem_spent" is not.
std::optional<AnalyticsEvent> AnalyticsEventFromName(std::string_view name) {
    for (const EnumEntry& entry : EnumInfo<AnalyticsEvent>::kEntries)
        if (entry.name == name) return static_cast<AnalyticsEvent>(entry.value);
    return std::nullopt;
}

std::string AnalyticsValue::Show() const {
    switch (kind) {
        case Kind::Text:
            return text;
        case Kind::Int:
            return std::to_string(integer);
        case Kind::Number:
            return FormatGeneral(number);
        case Kind::Bool:
            return flag ? "True" : "False";
    }
    // Reached only when `kind` holds a value outside the enumeration.
    return text;
}

}  // namespace game
