#pragma once
// The analytics events the game reports. Each is sent under its name in
// lower case with underscores (FileManagersLoadError: file_managers_load_error).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/util/enum_traits.h"

namespace game {

#define MV_ANALYTICS_EVENTS(X)     \
    X(VideoAdRewarded, 0)          \
    X(VideoAdError, 1)             \
    X(NewObjectUnlocked, 2)        \
    X(GizmoUnlocked, 3)            \
    X(GizmoPurchased, 4)           \
    X(PrestigeStarted, 5)          \
    X(TutorialStep, 6)             \
    X(GemSpent, 8)                 \
    X(OfflineSession, 9)           \
    X(ErrorIdleIncomeNegative, 10) \
    X(ErrorCorruptGameState, 11)   \
    X(GizmoUpgraded, 12)           \
    X(FeedbackSubmitted, 13)       \
    X(StarRatingSubmitted, 14)     \
    X(ReturnFromIdle, 15)          \
    X(FileManagerSaveError, 16)    \
    X(FileManagersLoadError, 17)
MV_DESCRIBED_ENUM(AnalyticsEvent, int32_t, MV_ANALYTICS_EVENTS);

/// The name an event is sent under.
std::string AnalyticsEventName(AnalyticsEvent event);
/// The event of an enumeration name ("ReturnFromIdle"), if there is one.
std::optional<AnalyticsEvent> AnalyticsEventFromName(std::string_view name);

/// One property value: a text, a whole number, a number or a yes/no, kept
/// as its own kind so the record says 3, not "3".
struct AnalyticsValue {
    enum class Kind { Text, Int, Number, Bool };
    Kind kind = Kind::Text;
    std::string text;
    int64_t integer = 0;
    double number = 0;
    bool flag = false;

    AnalyticsValue() = default;
    AnalyticsValue(std::string value) : text(std::move(value)) {}        // NOLINT(*-explicit-*)
    AnalyticsValue(const char* value) : text(value) {}                   // NOLINT(*-explicit-*)
    AnalyticsValue(int32_t value) : kind(Kind::Int), integer(value) {}   // NOLINT(*-explicit-*)
    AnalyticsValue(int64_t value) : kind(Kind::Int), integer(value) {}   // NOLINT(*-explicit-*)
    AnalyticsValue(double value) : kind(Kind::Number), number(value) {}  // NOLINT(*-explicit-*)
    AnalyticsValue(float value)                                          // NOLINT(*-explicit-*)
        : kind(Kind::Number), number(static_cast<double>(value)) {}
    AnalyticsValue(bool value) : kind(Kind::Bool), flag(value) {}  // NOLINT(*-explicit-*)

    /// The value as a log shows it.
    std::string Show() const;
    bool operator==(const AnalyticsValue&) const = default;
};

using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

}  // namespace game
