#pragma once
// Duration texts: "01:00:05", "1.5 hours", "1.5 hr", "1.5h".

#include <string>

namespace game {

class TimeFormatter {
public:
    /// Hours (only when above 0), minutes and seconds, two digits each at least.
    static std::string FormatDurationHMS(double seconds);
    /// "45 seconds", "1.5 minutes", "1.5 hours", "1.2 days" (no singular).
    static std::string FormatDurationOneWord(double seconds);
    /// "45 sec", "1.5 min", "1.5 hr", "1.2 day".
    static std::string FormatDurationOneWordMedium(double seconds);
    /// "45s", "1.5m", "1.5h", "1.2d".
    static std::string FormatDurationOneWordShort(double seconds);
    /// A value in general format with two significant digits: fixed-point from
    /// 0.0001 to below 100 after rounding, else "2e+02".
    static std::string FormatTwoSignificant(double value);
};

}  // namespace game
