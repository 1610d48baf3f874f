#pragma once
// The letter-suffix form of large numbers (1.23k, 45.6aa, 999dr): every Energy
// amount, income rate and price on screen.

#include <array>
#include <string>
#include <string_view>

namespace game {

class DoubleExtension {
public:
    /// Suffix per power of 1000: "", "k", "m", "b", "t", "q", then "aa" to "dr".
    static const std::array<std::string, 102>& NumberSuffixes();

    /// Below 10 the value keeps two decimals, cut towards minus infinity;
    /// from 10 up three significant digits, cut (never rounded up into the
    /// next suffix), then the suffix of its power of 1000. The cut is taken
    /// on the decimal number the double stands for (its shortest round-trip
    /// digits), so 1e21 is "1ab" and 2.5e20 "250aa".
    /// Beyond the table (10^306 and more) the value stays in "dr" units with
    /// three significant digits cut, so 1e306 is "1000dr"; infinity is
    /// "Infinity" and not-a-number "NaN".
    static std::string ToLetterSuffix(double number);
};

}  // namespace game
