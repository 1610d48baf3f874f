#pragma once
// When the simulated player plays: sessions of a fixed length that start at a
// fixed period within a daily window of hours, every day alike. The text form
// is "5m every 2h, 8 to 23": five-minute sessions starting at 8:00, 10:00 ...
// 22:00 (the last start before 23:00). Without the window the day is 0 to 24.
// Durations are whole numbers with s, m or h.

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Schedule {
    double sessionSeconds = 300;
    double periodSeconds = 7200;
    int firstHour = 8;
    int lastHour = 23;

    /// Seconds after midnight at which the day's sessions start.
    std::vector<double> SessionStarts() const;
    /// Play seconds in one day.
    double PlaySecondsPerDay() const;
    std::string Describe() const;
};

/// Reads the text form; nullopt with `error` set when it does not parse.
std::optional<Schedule> ParseSchedule(const std::string& text, std::string* error);

/// "90s", "5m", "2h": seconds; nullopt for anything else (no fractions, above zero).
std::optional<double> ParseDuration(const std::string& text);

}  // namespace sim
