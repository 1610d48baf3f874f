#include "game/numbers/double_extension.h"

#include <algorithm>
#include <cmath>

#include "game/numbers/number_text.h"

namespace game {

const std::array<std::string, 102>& DoubleExtension::NumberSuffixes() {
    static const std::array<std::string, 102> suffixes = [] {
        std::array<std::string, 102> s{"", "k", "m", "b", "t", "q"};
        for (int i = 6; i < 102; ++i) {
            int n = i - 6;
            s[static_cast<size_t>(i)] = {static_cast<char>('a' + n / 26),
                                         static_cast<char>('a' + n % 26)};
        }
        return s;
    }();
    return suffixes;
}

std::string DoubleExtension::ToLetterSuffix(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // The cut works on decimal digits, never on n scaled by powers of ten:
    // 1e21 / 10^21 or 2.5e20 * 100 / 10^20 can land a hair below the whole
    // value and lose a digit. The shortest digits that read back to n are
    // the number it stands for, so 1e23 (held as 99999999999999991611392)
    // still shows as 100ab.
    DecimalDigits d = DecimalDigits::Shortest(n);
    if (n < 10) {
        d.FloorAtPower(-2);
        return FormatGeneral(d.Value(), 15);
    }
    constexpr int kLastSuffix = 101;
    const int tens = d.exponent;
    d.FloorAtPower(tens - 2);
    // Past the last suffix the value stays in units of "dr".
    const int suffix = std::min(tens / 3, kLastSuffix);
    d.exponent -= 3 * suffix;
    return FormatGeneral(d.Value(), 15) + NumberSuffixes()[static_cast<size_t>(suffix)];
}

}  // namespace game
