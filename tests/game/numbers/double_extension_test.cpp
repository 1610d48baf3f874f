/*
 * Pins down the short text DoubleExtension makes of a double. Positive values are cut to three
 * digits and given a suffix from NumberSuffixes, one table step per factor of 1000. Finite
 * negative values take another path, with no suffix and a step away from zero at two decimals. The
 * cases run from small numbers through powers of ten and neighbouring doubles to the table's end,
 * infinity and NaN.
 */
#include "game/numbers/double_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using game::DoubleExtension;

// 12345 is 12.345 thousands and is cut to 12.3k. 999999 must stay 999k: rounding would show an
// amount the player has not reached.
TEST(DoubleExtension, LetterSuffixCutsToThreeDigitsAndNeverRoundsUp) {
    struct Case {
        double n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {5.678, "5.67"},
        {9.999, "9.99"},
        {10.999, "10.9"},
        {99.99, "99.9"},
        {999, "999"},
        {999.999, "999"},
        {1000, "1k"},
        {1234, "1.23k"},
        {12345, "12.3k"},
        {999999, "999k"},
        {1234567, "1.23m"},
        {2.5e12, "2.5t"},
        {1e15, "1q"},
        {1e18, "1aa"},
        {3.3e19, "33aa"},
        {1.5e21, "1.5ab"},
        {1e96, "1ba"},
        {1e303, "1dr"},
        {9.99e305, "999dr"},
        {-5.678, "-5.68"},
        {-12345.678, "-12345.68"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleExtension::ToLetterSuffix(c.n), c.text) << c.n;
}

TEST(DoubleExtension, LetterSuffixKeepsEveryDigitOfWholeValues) {
    const auto& suffixes = DoubleExtension::NumberSuffixes();
    // Every power of ten up to the last suffix shows as 1, 10 or 100.
    for (int tens = 1; tens < 306; ++tens) {
        // Parsing gives the double nearest to the power; multiplying up by ten would gather error.
        // For tens = 20 the remainder 2 gives two zeros and 20 / 3 = 6 gives "aa", so "100aa".
        const double n = std::stod("1e" + std::to_string(tens));
        const std::string expected = std::string("1") +
                                     std::string(static_cast<size_t>(tens % 3), '0') +
                                     suffixes[static_cast<size_t>(tens / 3)];
        EXPECT_EQ(DoubleExtension::ToLetterSuffix(n), expected) << tens;
    }
    struct Case {
        double n;
        const char* text;
    };
    // 0.57 * 100 comes out just under 57 in doubles, so a plain multiply and cut would show 0.56.
    // The double right below 0.57 must show 0.56, which rules out hiding this with a loose
    // tolerance.
    const Case cases[] = {
        // Prices and amounts a double holds exactly.
        {2.5e20, "250aa"},
        {7.2e19, "72aa"},
        {1180591620717411303424.0, "1.18ab"},  // 2^70
        {123456789, "123m"},
        {0.57, "0.57"},
        {0.29, "0.29"},
        {-0.57, "-0.57"},
        // Negative values step away from zero, carrying where they must.
        {-9.999, "-10"},
        {-0.001, "-0.01"},
        // Just below a boundary the cut stays below it.
        {std::nextafter(1e21, 0), "999aa"},
        {std::nextafter(1000.0, 0), "999"},
        {std::nextafter(10.0, 0), "9.99"},
        {std::nextafter(2.5e20, 0), "249aa"},
        {std::nextafter(0.57, 0), "0.56"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleExtension::ToLetterSuffix(c.n), c.text) << c.n;
}

// The index is the power of 1000. The two-letter suffixes start at 6, so "az" is 6 + 25 = 31 and
// "ba" follows at 32.
TEST(DoubleExtension, SuffixTableRunsFromThousandsToDr) {
    const auto& s = DoubleExtension::NumberSuffixes();
    EXPECT_EQ(s[0], "");
    EXPECT_EQ(s[5], "q");
    EXPECT_EQ(s[6], "aa");
    EXPECT_EQ(s[31], "az");
    EXPECT_EQ(s[32], "ba");
    EXPECT_EQ(s[101], "dr");
}

// Past 1e306 the suffix stays "dr" (1e303) and the number before it grows: the largest double is
// about 179769 of them, cut to 179000.
TEST(DoubleExtension, BeyondTheTableStaysInTheLastSuffix) {
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(1e306), "1000dr");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(std::numeric_limits<double>::max()), "179000dr");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(-std::numeric_limits<double>::infinity()),
              "-Infinity");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(std::nan("")), "NaN");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(-std::numeric_limits<double>::max()),
              "-1.79769313486232e+308");
}

}  // namespace
