/*
 * Splits a duration into clock fields, or scales it to a single unit and prints two significant
 * digits. The three one-word forms share OneWord and differ just in the unit texts they pass.
 */
#include "game/numbers/time_formatter.h"

#include <cmath>
#include <string>

#include "game/numbers/number_text.h"

namespace game {
namespace {

// The sign goes before the padding, so -5 is "-05".
void AppendTwoDigits(std::string& text, long long v) {
    if (v < 0) {
        text += '-';
        v = -v;
    }
    if (v < 10) text += '0';
    text += std::to_string(v);
}

struct UnitWords {
    const char* seconds;
    const char* minutes;
    const char* hours;
    const char* days;
};

std::string OneWord(double d, const UnitWords& w) {
    // The unit is chosen before rounding: 59.7 gives "60 seconds", and 5400 is past 3600, so it
    // becomes 1.5 hours.
    if (d <= 60) return FormatGeneral(d, 2) + w.seconds;
    if (d <= 3600) return FormatGeneral(d / 60, 2) + w.minutes;
    if (d <= 86400) return FormatGeneral(d / 3600, 2) + w.hours;
    return FormatGeneral(d / 86400, 2) + w.days;
}

}  // namespace

std::string TimeFormatter::FormatDurationHMS(double d) {
    // Countdowns call this every frame: one buffer serves every call.
    static thread_local std::string text;
    // The return copies the text, so a caller's string outlives the next call.
    text.clear();
    long long h = static_cast<long long>(d / 3600);
    long long m = static_cast<long long>(std::fmod(d / 60, 60));
    // The casts drop fractions, so 59.9 still shows "00:59".
    long long s = static_cast<long long>(std::fmod(d, 60));
    if (h > 0) {
        AppendTwoDigits(text, h);
        text += ':';
    }
    AppendTwoDigits(text, m);
    text += ':';
    AppendTwoDigits(text, s);
    return text;
}

std::string TimeFormatter::FormatDurationOneWord(double d) {
    return OneWord(d, {" seconds", " minutes", " hours", " days"});
}

std::string TimeFormatter::FormatDurationOneWordMedium(double d) {
    return OneWord(d, {" sec", " min", " hr", " day"});
}

std::string TimeFormatter::FormatDurationOneWordShort(double d) {
    return OneWord(d, {"s", "m", "h", "d"});
}

}  // namespace game
