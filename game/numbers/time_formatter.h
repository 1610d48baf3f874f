#pragma once
// Duration texts: "01:00:05", "1.5 hours", "1.5 hr", "1.5h". Durations are in
// seconds.

#include <string>

namespace game {

class TimeFormatter {
public:
    /// Hours (only when above 0), minutes and seconds, each with at least
    /// two digits: 65 is "01:05", 90061 is "25:01:01".
    static std::string FormatDurationHMS(double seconds);
    /// "45 seconds", "1.5 minutes", "1.5 hours", "1.2 days" (no singular).
    /// Each unit's upper threshold belongs to it: 60 is "60 seconds".
    static std::string FormatDurationOneWord(double seconds);
    /// "45 sec", "1.5 min", "1.5 hr", "1.2 day".
    static std::string FormatDurationOneWordMedium(double seconds);
    /// "45s", "1.5m", "1.5h", "1.2d".
    static std::string FormatDurationOneWordShort(double seconds);
};

}  // namespace game
