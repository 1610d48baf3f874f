/*
 * Turns numbers into display text and holds the small rounding and vector arithmetic that goes
 * with it. FormatDistance picks a unit from the table, rounds the quotient to three significant
 * digits and passes it to FormatGroupedThreeDecimals, which works on decimal digits instead of on
 * the double. The scientific form takes its digits from the same DecimalDigits type.
 * RandomPartition draws from the engine's random stream, so a call also moves that stream on for
 * its other users.
 */
#include "game/numbers/number_helper.h"

#include <cfloat>
#include <cmath>

#include "engine/random.h"
#include "game/numbers/number_text.h"

namespace game {
namespace {

// The "###,###,###,###.###" pattern: digits as a double shows them (15
// significant), at most three decimals, groups of three, no leading zero.
std::string FormatGroupedThreeDecimals(double value) {
    // Fifteen digits drop the binary noise that the scaling in RoundToSignificantDigits can leave,
    // so no stray tail reaches the text.
    DecimalDigits d = DecimalDigits::Of(value, 15);
    d.RoundAtPower(-3);
    // Zero has no digits, and neither has a magnitude below 0.0005 once it is rounded to three
    // decimals.
    if (d.digits.empty()) return "";
    const int n = static_cast<int>(d.digits.size());
    auto digitAt = [&](int power) {  // digit of 10^power
        int index = d.exponent - power;
        return index >= 0 && index < n ? d.digits[static_cast<size_t>(index)] : '0';
    };
    std::string text = d.negative ? "-" : "";
    // Powers below the last held digit read as '0': 1500 is held as "15" with exponent 3 and comes
    // out as "1,500". Below 1 the exponent is negative, so the loop writes nothing and the text
    // starts with the point.
    for (int p = d.exponent; p >= 0; --p) {
        text += digitAt(p);
        if (p > 0 && p % 3 == 0) text += ',';
    }
    // Power of the last held digit. 0.05 has exponent -2 and one digit, so lowest is -2 and the
    // loop writes ".05", the first 0 coming from digitAt.
    int lowest = d.exponent - n + 1;
    if (lowest < 0) {
        text += '.';
        for (int p = -1; p >= lowest; --p) text += digitAt(p);
    }
    return text;
}

}  // namespace

const std::array<NumberHelper::DistanceConversion, 13>& NumberHelper::DistanceConversions() {
    // Rows must stay in rising order of maxValue, because the search takes the first one that
    // fits. The DBL_MAX of the last row catches every finite distance.
    static const std::array<DistanceConversion, 13> table = {{
        {"Femtometer", 1e-12, 1e-15},
        {"Picometer", 1e-9, 1e-12},
        {"Nanometer", 1e-6, 1e-9},
        {"Micron", 0.001, 1e-6},
        {"Millimeter", 0.01, 0.001},
        // Up to 10 cm: from there on a size reads better in metres (".5 Meters", "1 Meter").
        {"Centimeter", 0.1, 0.01},
        {"Meter", 500, 1},
        {"Kilometer", 1e9, 1000},
        {"Million Kilometer", 1.499e11, 1e9},
        {"Astronomical Unit", 4.7305e15, 1.496e11},
        {"Light Year", 3.086e22, 9.461e15},
        {"Megaparsec", 3.086e25, 3.086e22},
        {"Gigaparsec", DBL_MAX, 3.086e25},
    }};
    return table;
}

const std::array<std::string, 12>& NumberHelper::NumberWords() {
    static const std::array<std::string, 12> words = {"Zero",  "One",  "Two", "Three",
                                                      "Four",  "Five", "Six", "Seven",
                                                      "Eight", "Nine", "Ten", "Eleven"};
    return words;
}

std::string NumberHelper::FormatDistance(double m) {
    for (const DistanceConversion& unit : DistanceConversions()) {
        // Written as a negated >= so that not-a-number fails every row and reaches the fallback
        // after the loop, as positive infinity does.
        if (!(unit.maxValue >= m)) continue;
        std::string text = FormatGroupedThreeDecimals(RoundToSignificantDigits(m / unit.meters, 3));
        // The singular is decided on the rounded text, so 0.9999 m also reads "1 Meter".
        return text + " " + unit.name + (text == "1" ? "" : "s");
    }
    return FormatGeneral(m, 3) + " Meters";
}

double NumberHelper::RoundToSignificantDigits(double x, int digits) {
    // log10(0) is minus infinity, which would make the scale 0 and the result 0 / 0.
    if (x == 0) return 0;
    // The scale is the place value of the last digit kept: for 1234 and 3 digits it is 10^(4 - 3)
    // = 10, and 123.4 rounds to 123, giving 1230.
    double scale = std::pow(10.0, std::ceil(std::log10(std::fabs(x))) - digits);
    return std::nearbyint(x / scale) * scale;
}

float NumberHelper::RoundToSignificantDigits(float x, int digits) {
    if (x == 0) return 0;
    float scale = std::pow(10.0f, std::ceil(std::log10(std::fabs(x))) - static_cast<float>(digits));
    return std::nearbyint(x / scale) * scale;
}

engine::Vec2 NumberHelper::RoundToSignificantDigits(engine::Vec2 v, int digits) {
    return {RoundToSignificantDigits(v.x, digits), RoundToSignificantDigits(v.y, digits)};
}

Double2 NumberHelper::RoundToSignificantDigits(Double2 v, int digits) {
    return {RoundToSignificantDigits(v.x, digits), RoundToSignificantDigits(v.y, digits)};
}

Int2 NumberHelper::RoundToInt2(engine::Vec2 v) {
    return {static_cast<int32_t>(std::nearbyint(v.x)), static_cast<int32_t>(std::nearbyint(v.y))};
}

int32_t NumberHelper::RoundToNearestMultiple(int32_t number, int32_t multiple) {
    // multiple x anything is 0; skipping the division keeps NaN out of the cast.
    if (multiple == 0) return 0;
    float quotient = static_cast<float>(number) / static_cast<float>(multiple);
    // 25 to multiples of 10 has the quotient 2.5, which goes to the even 2 and gives 20; 35 has
    // 3.5 and gives 40.
    return multiple * static_cast<int32_t>(std::nearbyint(quotient));
}

double NumberHelper::LerpDouble(double a, double b, double t) {
    return a + (b - a) * t;
}

engine::Vec2 NumberHelper::RotateVector(engine::Vec2 size, float theta) {
    float c = std::cos(theta);
    float s = std::sin(theta);
    // Each side adds up the absolute projections of both edges, which makes the signs of sine and
    // cosine irrelevant: a 4 x 2 box turned by a quarter circle measures 2 x 4.
    return {std::fabs(size.x * c) + std::fabs(size.y * s),
            std::fabs(size.x * s) + std::fabs(size.y * c)};
}

engine::Vec2 NumberHelper::HadamardProduct(engine::Vec2 v1, engine::Vec2 v2) {
    return {v1.x * v2.x, v1.y * v2.y};
}

std::vector<int32_t> NumberHelper::RandomPartition(int32_t total, int32_t parts) {
    if (parts <= 0) return {};
    std::vector<int32_t> counters(static_cast<size_t>(parts), 0);
    // One draw per unit, so the cost grows with total. A total of 0 or less leaves all counters at
    // 0.
    for (int32_t i = 0; i < total; ++i)
        ++counters[static_cast<size_t>(engine::Random::Range(0, parts))];
    return counters;
}

std::string NumberHelper::IntArrayToString(const std::vector<int32_t>& array) {
    std::string text;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(array[i]);
    }
    return text;
}

std::string NumberHelper::NumberToWord(int32_t number) {
    if (number >= 0 && number < static_cast<int32_t>(NumberWords().size()))
        return NumberWords()[static_cast<size_t>(number)];
    return std::to_string(number);
}

std::string NumberHelper::FormatNumberScientific(double number, int significantFigures) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Rounding comes before the exponent is read, so a carry shows in both parts: 99950 with 3
    // figures becomes the digit "1" with exponent 5, "1E05".
    DecimalDigits d = DecimalDigits::Of(number, significantFigures < 1 ? 1 : significantFigures);
    if (d.digits.empty()) return "0E00";
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    std::string e = std::to_string(std::abs(d.exponent));
    if (e.size() < 2) e = "0" + e;
    return text + "E" + (d.exponent < 0 ? "-" : "") + e;
}

}  // namespace game
