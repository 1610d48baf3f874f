/*
 * Turns the text form of a play schedule into numbers and works out from them when the day's
 * sessions start. ParseSchedule splits the text at the comma and at its keywords, leaves the
 * pieces to the duration and hour parsers, and then checks that the parts fit together.
 * SessionStarts is the one place that lays out the day; the daily play time is derived from its
 * result.
 */
#include "apps/mergeverse-sim/schedule.h"

#include <cctype>
#include <charconv>

namespace sim {
namespace {

// The cast to unsigned char is needed because isspace is undefined for negative char values, which
// non-ASCII bytes can be.
std::string Trim(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::optional<int> ParseHour(const std::string& text) {
    int h = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), h);
    // The whole text must be consumed, so "8x" fails. 24 is accepted because a window may end at
    // midnight.
    if (ec != std::errc() || ptr != text.data() + text.size() || h < 0 || h > 24) return {};
    return h;
}

}  // namespace

std::optional<double> ParseDuration(const std::string& text) {
    if (text.size() < 2) return {};
    double unit = 0;
    switch (text.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        default:
            return {};
    }
    long long n = 0;
    // The unit letter is left out of the number's range, so the parse must stop exactly there:
    // "5m" gives 5 * 60 = 300, while "1.5h" stops at the point and is refused.
    const char* end = text.data() + text.size() - 1;
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end || n <= 0 || n > 1000000) return {};
    return static_cast<double>(n) * unit;
}

std::optional<Schedule> ParseSchedule(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Schedule> {
        if (error) *error = "the schedule '" + text + "' " + why;
        return {};
    };
    Schedule s;
    std::string head = text;
    std::string window;
    if (size_t comma = text.find(','); comma != std::string::npos) {
        head = text.substr(0, comma);
        window = Trim(text.substr(comma + 1));
    }
    head = Trim(head);
    const std::string every = " every ";
    // The blanks around the keyword are part of the match, and head is already trimmed, so text
    // that begins with "every" has no match and fails here.
    size_t at = head.find(every);
    if (at == std::string::npos)
        return fail(
            "does not read as LENGTH every PERIOD[, FROM to TO] (such as 5m every 2h, 8 to 23)");
    auto length = ParseDuration(Trim(head.substr(0, at)));
    auto period = ParseDuration(Trim(head.substr(at + every.size())));
    if (!length || !period)
        return fail("needs durations written as a whole number and s, m or h (such as 5m, 2h)");
    if (*length > *period) return fail("has sessions longer than the time between them");
    s.sessionSeconds = *length;
    s.periodSeconds = *period;
    // Without a window the whole day counts, unlike the struct's own default of 8 to 23.
    s.firstHour = 0;
    s.lastHour = 24;
    if (!window.empty()) {
        const std::string to = " to ";
        size_t t = window.find(to);
        if (t == std::string::npos) return fail("needs its hours written as FROM to TO (8 to 23)");
        auto from = ParseHour(Trim(window.substr(0, t)));
        auto until = ParseHour(Trim(window.substr(t + to.size())));
        if (!from || !until) return fail("needs hours from 0 to 24");
        if (*from >= *until) return fail("ends its day before it starts");
        s.firstHour = *from;
        s.lastHour = *until;
    }
    // This guarantees that a parsed schedule has at least one start: the first session always
    // fits. With 23 as the first hour, 82800 + 3600 is just allowed.
    if (s.firstHour * 3600.0 + s.sessionSeconds > 86400)
        return fail("has a session that runs into the next day");
    return s;
}

std::vector<double> Schedule::SessionStarts() const {
    std::vector<double> starts;
    // For 5m every 2h, 8 to 23, t runs from 28800 to 79200 in steps of 7200, which gives eight
    // starts and 2400 play seconds a day.
    for (double t = firstHour * 3600.0; t < lastHour * 3600.0; t += periodSeconds) {
        // A session must end the same day, before the first of the next.
        if (t + sessionSeconds > 86400) break;
        starts.push_back(t);
    }
    return starts;
}

double Schedule::PlaySecondsPerDay() const {
    return static_cast<double>(SessionStarts().size()) * sessionSeconds;
}

std::string Schedule::Describe() const {
    // Picks the largest unit that divides evenly: 7200 gives 2h, but 5400 gives 90m.
    auto duration = [](double seconds) {
        long long s = static_cast<long long>(seconds);
        if (s % 3600 == 0) return std::to_string(s / 3600) + "h";
        if (s % 60 == 0) return std::to_string(s / 60) + "m";
        return std::to_string(s) + "s";
    };
    return duration(sessionSeconds) + " every " + duration(periodSeconds) + ", " +
           std::to_string(firstHour) + " to " + std::to_string(lastHour);
}

}  // namespace sim
