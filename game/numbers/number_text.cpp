/*
 * Converts floating-point values to decimal digits, rounds or cuts those digits as text, and lays
 * them out for display. Of starts from the exact binary value and Shortest from the round-trip
 * digits; both yield a DecimalDigits whose exponent belongs to its first digit. Rounding and
 * cutting then edit the digit string, carrying into the exponent where needed, so no binary error
 * creeps in between steps. Place makes the final choice between fixed-point and exponent form for
 * the FormatGeneral overloads.
 */
#include "game/numbers/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Keeps the first `keep` digits, rounding half away from zero on the rest.
void RoundDigits(DecimalDigits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value is less than a tenth of the last kept unit here, so it rounds to zero. With keep
    // equal to 0 the first digit can still round up: 0.0005 at power -3 becomes 0.001.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    // The digits hold the magnitude, so the first dropped digit alone settles rounding half away
    // from zero, for either sign.
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9')
            d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // All kept digits were nines, or none was kept. 9.996 cut to three digits turns "999"
            // into "1000" with exponent 1, which the stripping below reduces to "1", the number
            // 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d.digits);
    if (d.digits.empty()) d.exponent = 0;
}

}  // namespace

DecimalDigits DecimalDigits::Of(double value, int significantDigits) {
    DecimalDigits d;
    // Zero and non-finite values both come back without digits, so callers must sort out NaN and
    // infinity beforehand.
    if (value == 0 || !std::isfinite(value)) return d;
    d.negative = value < 0;
    // The C library prints the exact binary value; 60 digits are far more
    // than any rounding below needs.
    char buffer[96];
    // Starting from the exact value decides apparent ties: 2.675 is stored slightly below that
    // number and gives 2.67 at three digits, while 0.125 is exact and gives 0.13 at two.
    std::snprintf(buffer, sizeof buffer, "%.60e", std::fabs(value));
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    RoundDigits(d, significantDigits < 1 ? 1 : significantDigits);
    return d;
}

void DecimalDigits::RoundAtPower(int lowestPower) {
    // The count runs from the leading power down to lowestPower inclusive: 123.456 at -2 keeps 2 +
    // 2 + 1 = 5 digits, 123.46.
    RoundDigits(*this, exponent - lowestPower + 1);
}

DecimalDigits DecimalDigits::Shortest(double value) {
    DecimalDigits d;
    if (value == 0 || !std::isfinite(value)) return d;
    d.negative = value < 0;
    char buffer[64];
    // The last byte of the buffer is held back for the terminator that atoi needs.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                   std::chars_format::scientific);
    *end = '\0';
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    StripTrailingZeros(d.digits);
    return d;
}

void DecimalDigits::FloorAtPower(int lowestPower) {
    const int keep = exponent - lowestPower + 1;
    if (keep >= static_cast<int>(digits.size())) return;
    // Trailing zeros are never held, so something non-zero goes.
    if (keep <= 0) {
        digits.clear();
        exponent = 0;
    } else {
        digits.resize(static_cast<size_t>(keep));
    }
    if (negative) {
        // A negative value smaller than one unit still has to step down to a whole unit: -0.001 at
        // -2 becomes -0.01.
        if (digits.empty()) {
            digits = "1";
            exponent = lowestPower;
        } else {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // The carry ran through every kept digit: -9.999 at -2 goes from "999" to "1000"
                // with exponent 1, which is -10.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    StripTrailingZeros(digits);
    if (digits.empty()) exponent = 0;
}

double DecimalDigits::Value() const {
    if (digits.empty()) return 0;
    std::string text = negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "e" + std::to_string(exponent);
    double value = 0;
    // Parsing the text gives the nearest double in one rounding, where multiplying by a power of
    // ten could add an error of its own.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

namespace {

// Writes the digits fixed-point while the exponent lies in [-4, fixedBelow),
// else as d.ddde+XX.
std::string Place(const DecimalDigits& d, int fixedBelow) {
    // Tested before the sign is looked at, so a zero never carries a minus.
    if (d.digits.empty()) return "0";
    std::string text = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= -4 && d.exponent < fixedBelow) {
        if (d.exponent < 0) {
            text += "0.";
            text.append(static_cast<size_t>(-d.exponent - 1), '0');
            text += d.digits;
        } else if (n <= d.exponent + 1) {
            // The digits end at or before the units place, and zeros fill the gap: "15" with
            // exponent 6 gets five of them, 1500000.
            text += d.digits;
            text.append(static_cast<size_t>(d.exponent + 1 - n), '0');
        } else {
            const int whole = d.exponent + 1;
            text += d.digits.substr(0, static_cast<size_t>(whole));
            text += '.';
            text += d.digits.substr(static_cast<size_t>(whole));
        }
        return text;
    }
    text += d.digits[0];
    if (n > 1) text += "." + d.digits.substr(1);
    int e = d.exponent;
    text += e < 0 ? "e-" : "e+";
    std::string ed = std::to_string(e < 0 ? -e : e);
    if (ed.size() < 2) ed = "0" + ed;
    return text + ed;
}

// The shortest digits that read back to the same value of type T.
template <class T>
std::string Shortest(T value, int fixedBelow) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *end = '\0';  // to_chars does not end the text; the exponent is read with atoi
    DecimalDigits d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    StripTrailingZeros(d.digits);
    return Place(d, fixedBelow);
}

}  // namespace

std::string FormatGeneral(double value) {
    // The 15 only selects the layout and doesn't limit the digits: 0.1 + 0.2 still prints all 17,
    // as 0.30000000000000004.
    return Shortest(value, 15);
}

std::string FormatGeneral(float value) {
    // The value must stay a float up to to_chars: 0.1f prints as "0.1", but widened to double it
    // would need 0.10000000149011612.
    return Shortest(value, 7);
}

std::string FormatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;
    // The layout is chosen on the rounded exponent: 99.6 at two digits rounds to 100, whose
    // exponent 2 is no longer below 2, so it prints as "1e+02".
    return Place(DecimalDigits::Of(value, significantDigits), significantDigits);
}

}  // namespace game
