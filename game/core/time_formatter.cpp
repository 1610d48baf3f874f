/*
 * Turns durations and plain numbers into short texts without keeping any state. The three one-word
 * styles share one helper that picks the unit and passes the scaled value to the
 * two-significant-digit formatter; the clock style does its own arithmetic. That formatter rounds
 * first and then chooses between fixed-point and exponent form.
 */
#include "game/core/time_formatter.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {
namespace {

std::string TwoDigits(long long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string OneWord(double d, const char* sec, const char* min, const char* hr, const char* day) {
    // Limits are inclusive and tested before rounding: 60 gives "60 seconds", while 90 gives 90 /
    // 60, "1.5 minutes".
    if (d <= 60) return TimeFormatter::FormatTwoSignificant(d) + sec;
    if (d <= 3600) return TimeFormatter::FormatTwoSignificant(d / 60) + min;
    if (d <= 86400) return TimeFormatter::FormatTwoSignificant(d / 3600) + hr;
    return TimeFormatter::FormatTwoSignificant(d / 86400) + day;
}

}  // namespace

std::string TimeFormatter::FormatDurationHMS(double d) {
    // Hours never wrap into days, and fractions are cut, not rounded: 90061.9 gives "25:01:01".
    long long h = static_cast<long long>(d / 3600);
    long long m = static_cast<long long>(std::fmod(d / 60, 60));
    long long s = static_cast<long long>(std::fmod(d, 60));
    std::string text;
    if (h > 0) text += TwoDigits(h) + ":";
    text += TwoDigits(m) + ":" + TwoDigits(s);
    return text;
}

std::string TimeFormatter::FormatDurationOneWord(double d) { return OneWord(d, " seconds", " minutes", " hours", " days"); }

std::string TimeFormatter::FormatDurationOneWordMedium(double d) { return OneWord(d, " sec", " min", " hr", " day"); }

std::string TimeFormatter::FormatDurationOneWordShort(double d) { return OneWord(d, "s", "m", "h", "d"); }

std::string TimeFormatter::FormatTwoSignificant(double value) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // Round to two significant digits first; the form depends on the rounded value.
    char buffer[64];
    // Rounding can move a value across the limit below: 99.6 becomes "1.0e+02" here and ends as
    // "1e+02", not "100".
    std::snprintf(buffer, sizeof buffer, "%.1e", value);
    double rounded = std::strtod(buffer, nullptr);
    double magnitude = std::fabs(rounded);
    if (magnitude >= 0.0001 && magnitude < 100) {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        // Decimals needed for two digits: 45 has exponent 1 and takes none, 1.5 takes one, 0.012
        // has exponent -2 and takes three.
        int decimals = exponent >= 1 ? 0 : 1 - exponent;
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
        std::string s = buffer;
        // Zeros are stripped only behind a point, so "20" stays whole while "2.0" becomes "2".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s;
    }
    // Exponent form: one-digit mantissa, at most one decimal, two exponent digits.
    std::string s = buffer;  // d.de[+-]XX
    size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    if (mantissa.size() > 1 && mantissa.back() == '0') mantissa = mantissa.substr(0, mantissa.size() - 2);
    char sign = exponent[0];
    std::string digits = exponent.substr(1);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    return mantissa + "e" + sign + digits;
}

}  // namespace game
