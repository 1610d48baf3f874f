/*
 * Pins down how numbers become short display text, from plain values through the suffix table to
 * what lies beyond it, including infinities and NaN.
 */
#include "game/core/double_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using game::DoubleExtension;

TEST(DoubleExtension, LetterSuffixCutsToThreeDigitsAndNeverRoundsUp) {
    struct Case {
        double n;
        const char* text;
    };
    // 12345 is 12.345 thousands and is cut to 12.3k; 999999 stays 999k and doesn't become 1000k.
    // Negative numbers take another path: two rounded decimals and no suffix.
    const Case cases[] = {
        {0, "0"},           {0.5, "0.5"},        {5.678, "5.67"},         {9.999, "9.99"},
        {10.999, "10.9"},   {99.99, "99.9"},     {999, "999"},            {999.999, "999"},
        {1000, "1k"},       {1234, "1.23k"},     {12345, "12.3k"},        {999999, "999k"},
        {1234567, "1.23m"}, {2.5e12, "2.5t"},    {1e15, "1q"},            {1e18, "1aa"},
        {3.3e19, "33aa"},   {1.5e21, "1.5ab"},   {1e96, "1ba"},           {1e303, "1dr"},
        {9.99e305, "999dr"}, {-5.678, "-5.68"},  {-12345.678, "-12345.68"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleExtension::ToLetterSuffix(c.n), c.text) << c.n;
}

TEST(DoubleExtension, SuffixTableRunsFromThousandsToDr) {
    const auto& s = DoubleExtension::NumberSuffixes();
    EXPECT_EQ(s[0], "");
    // Index i stands for 1000 to the power i, so 5 is 1e15 and 6 is 1e18, where the letter pairs
    // begin.
    EXPECT_EQ(s[5], "q");
    EXPECT_EQ(s[6], "aa");
    EXPECT_EQ(s[31], "az");
    EXPECT_EQ(s[32], "ba");
    EXPECT_EQ(s[101], "dr");
}

TEST(DoubleExtension, BeyondTheTableStaysInTheLastSuffix) {
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(1e306), "1000dr");
    // The largest double is about 179769 times 1e303; three digits are kept and the rest become
    // zeros.
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(std::numeric_limits<double>::max()), "179000dr");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(std::nan("")), "NaN");
    EXPECT_EQ(DoubleExtension::ToLetterSuffix(-std::numeric_limits<double>::max()), "-1.79769313486232e+308");
}

}  // namespace
