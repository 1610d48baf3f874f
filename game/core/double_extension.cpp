#include "game/core/double_extension.h"

#include <cmath>

#include "game/core/number_text.h"

namespace game {

const std::array<std::string, 102>& DoubleExtension::NumberSuffixes() {
    static const std::array<std::string, 102> suffixes = [] {
        std::array<std::string, 102> s{"", "k", "m", "b", "t", "q"};
        for (int i = 6; i < 102; ++i) {
            int n = i - 6;
            s[static_cast<size_t>(i)] = {static_cast<char>('a' + n / 26), static_cast<char>('a' + n % 26)};
        }
        return s;
    }();
    return suffixes;
}

std::string DoubleExtension::ToLetterSuffix(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    constexpr int kLastSuffix = 101;
    int tens = n < 10 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(n))));
    double rounded;
    if (tens < 3 * (kLastSuffix + 1)) {
        // n * 100 overflows only for negative numbers this large; they keep their value.
        double scaled = n * 100;
        rounded = std::isinf(scaled) ? n : std::floor(scaled / std::pow(10.0, tens)) * 0.01;
        double multiplied = rounded * std::pow(10.0, tens % 3);
        return FormatGeneral(multiplied, 15) + NumberSuffixes()[static_cast<size_t>(tens / 3)];
    }
    // Past the last suffix: the mantissa cut to three digits, in units of "dr".
    rounded = std::floor(n / std::pow(10.0, tens) * 100) * 0.01;
    double multiplied = rounded * std::pow(10.0, tens - 3 * kLastSuffix);
    return FormatGeneral(multiplied, 15) + NumberSuffixes()[kLastSuffix];
}

}  // namespace game
