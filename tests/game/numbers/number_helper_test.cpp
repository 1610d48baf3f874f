/*
 * Checks the number helpers behind distances, rounding, vectors, random partitions and number
 * texts. Most tests are tables of an input and its exact expected text or value, so a change in a
 * rounding rule or a unit threshold shows up as one failing row. Two rounding rules live side by
 * side: the NumberHelper rounding functions send halves to the even neighbour, while FormatGeneral
 * with a digit count sends them away from zero.
 */
#include "game/numbers/number_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/random.h"
#include "game/numbers/number_text.h"

namespace {

using game::NumberHelper;

// The value is rounded to three digits before the text is made, and singular or plural follows the
// rounded value: 1.001 becomes "1 Meter". 500 still counts as meters, 501 moves on to kilometers.
// The zero before the decimal point is dropped, which leaves 0 with no digits at all, and NaN ends
// up in meters.
TEST(NumberHelper, FormatDistancePicksTheFirstUnitThatHoldsIt) {
    struct Case {
        double meters;
        const char* text;
    };
    const Case cases[] = {
        {1e-13, "100 Femtometers"},
        {2.5e-10, "250 Picometers"},
        {0.05, "5 Centimeters"},
        {0.5, ".5 Meters"},
        {1, "1 Meter"},
        {1.7, "1.7 Meters"},
        {500, "500 Meters"},
        {501, ".501 Kilometers"},
        {600, ".6 Kilometers"},
        {1234567, "1,230 Kilometers"},
        {1.5e11, "1 Astronomical Unit"},
        {9.461e15, "1 Light Year"},
        {1e26, "3.24 Gigaparsecs"},
        {1.001, "1 Meter"},
        {1.23e-6, "1.23 Microns"},
        {0, " Femtometers"},
        {std::nan(""), "NaN Meters"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberHelper::FormatDistance(c.meters), c.text) << c.meters;
}

// The digit count starts at the leading digit: 35 to one digit is 3.5 tens, which goes to the even
// 4 and gives 40. Zero has no leading digit and must come back as zero. The vector forms round
// each component by itself, so 1234 becomes 1000 whatever x is.
TEST(NumberHelper, RoundToSignificantDigitsSendsHalvesToEven) {
    EXPECT_EQ(NumberHelper::RoundToSignificantDigits(2.5, 1), 2);
    EXPECT_EQ(NumberHelper::RoundToSignificantDigits(3.5, 1), 4);
    EXPECT_EQ(NumberHelper::RoundToSignificantDigits(0.0, 3), 0);
    EXPECT_DOUBLE_EQ(NumberHelper::RoundToSignificantDigits(1234567.0, 3), 1230000);
    EXPECT_DOUBLE_EQ(NumberHelper::RoundToSignificantDigits(-0.012345, 2), -0.012);
    EXPECT_EQ(NumberHelper::RoundToSignificantDigits(2.5f, 1), 2.0f);
    EXPECT_FLOAT_EQ(NumberHelper::RoundToSignificantDigits(123.456f, 4), 123.5f);
    engine::Vec2 v = NumberHelper::RoundToSignificantDigits(engine::Vec2{2.5f, 35.f}, 1);
    EXPECT_EQ(v, (engine::Vec2{2, 40}));
    game::Double2 d = NumberHelper::RoundToSignificantDigits(game::Double2{3.5, 1234.0}, 1);
    EXPECT_EQ(d.x, 4);
    EXPECT_DOUBLE_EQ(d.y, 1000);
}

TEST(NumberHelper, IntegerRoundingSendsHalvesToEven) {
    EXPECT_EQ(NumberHelper::RoundToInt2({0.5f, 1.5f}), (game::Int2{0, 2}));
    EXPECT_EQ(NumberHelper::RoundToInt2({-2.5f, 2.6f}), (game::Int2{-2, 3}));
    // 25 / 10 is 2.5 and goes to the even 2, so 20; 35 / 10 is 3.5 and goes to 4, so 40. A
    // multiple of 0 must give 0 instead of dividing by it.
    EXPECT_EQ(NumberHelper::RoundToNearestMultiple(25, 10), 20);
    EXPECT_EQ(NumberHelper::RoundToNearestMultiple(35, 10), 40);
    EXPECT_EQ(NumberHelper::RoundToNearestMultiple(44, 5), 45);
    EXPECT_EQ(NumberHelper::RoundToNearestMultiple(7, 0), 0);
}

TEST(NumberHelper, VectorHelpers) {
    engine::Vec2 r = NumberHelper::RotateVector({4, 2}, engine::kPi / 2);
    EXPECT_NEAR(r.x, 2, 1e-5);
    EXPECT_NEAR(r.y, 4, 1e-5);
    r = NumberHelper::RotateVector({2, 2}, engine::kPi / 4);
    EXPECT_NEAR(r.x, 2 * std::sqrt(2.0f), 1e-5);
    EXPECT_EQ(NumberHelper::HadamardProduct({2, 3}, {4, -1}), (engine::Vec2{8, -3}));
    // The factor is not clamped to 1: 1 + (3 - 1) * 1.5 = 4.
    EXPECT_EQ(NumberHelper::LerpDouble(1, 3, 1.5), 4);
}

TEST(NumberHelper, RandomPartitionAlwaysSumsToTheTotal) {
    // The fixed seed makes the twenty rounds repeatable, while each round still draws fresh
    // numbers.
    engine::Random::InitState(7);
    for (int round = 0; round < 20; ++round) {
        auto parts = NumberHelper::RandomPartition(10, 3);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 10);
    }
    EXPECT_TRUE(NumberHelper::RandomPartition(5, 0).empty());
}

// Words exist for 0 to 11; numbers outside that range, negative ones too, come back as digits.
TEST(NumberHelper, WordsAndLists) {
    EXPECT_EQ(NumberHelper::NumberToWord(0), "Zero");
    EXPECT_EQ(NumberHelper::NumberToWord(11), "Eleven");
    EXPECT_EQ(NumberHelper::NumberToWord(12), "12");
    EXPECT_EQ(NumberHelper::NumberToWord(-1), "-1");
    EXPECT_EQ(NumberHelper::IntArrayToString({1, -2, 30}), "1,-2,30");
    EXPECT_EQ(NumberHelper::IntArrayToString({}), "");
}

// The exponent has at least two digits and no plus sign, and trailing zeros of the mantissa are
// dropped. Rounding can carry into the exponent: 99999 to three figures is 1E05, not 10E04.
TEST(NumberHelper, FormatNumberScientific) {
    struct Case {
        double n;
        int figures;
        const char* text;
    };
    const Case cases[] = {
        {12345, 3, "1.23E04"},   {12000, 3, "1.2E04"}, {99999, 3, "1E05"},
        {0.00125, 2, "1.3E-03"}, {-5, 3, "-5E00"},     {0, 3, "0E00"},
        {1.5e123, 4, "1.5E123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberHelper::FormatNumberScientific(c.n, c.figures), c.text) << c.n;
}

// The exponent form starts once the rounded value's exponent reaches the digit count or falls
// below -4. 99.5 to two digits rounds to 100, whose exponent 2 is no longer below 2, so it prints
// as 1e+02, while 99.4 stays 99.
TEST(NumberText, GeneralFormatWithFixedSignificantDigits) {
    struct Case {
        double n;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {1.5, 2, "1.5"},
        {1.25, 2, "1.3"},
        {99.4, 2, "99"},
        {99.5, 2, "1e+02"},
        {200, 2, "2e+02"},
        {0.0001, 2, "0.0001"},
        {0.00001, 2, "1e-05"},
        {-0.125, 2, "-0.13"},
        {1.2300000000000002, 15, "1.23"},
        {123456789012345678.0, 15, "1.23456789012346e+17"},
        {0, 2, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::FormatGeneral(c.n, c.digits), c.text) << c.n;
}

// The float overload must work on the float itself: 0.1f widened to double would need many more
// digits than "0.1". It also turns to the exponent form sooner, already at 12345678, where a
// double of 1798000000 is still written out.
TEST(NumberText, ShortestRoundTripText) {
    EXPECT_EQ(game::FormatGeneral(1798000000.0), "1798000000");
    EXPECT_EQ(game::FormatGeneral(0.1), "0.1");
    EXPECT_EQ(game::FormatGeneral(0.1f), "0.1");
    EXPECT_EQ(game::FormatGeneral(1696011200.5), "1696011200.5");
    EXPECT_EQ(game::FormatGeneral(1.5e20), "1.5e+20");
    EXPECT_EQ(game::FormatGeneral(-0.00001), "-1e-05");
    EXPECT_EQ(game::FormatGeneral(12345678.0f), "1.2345678e+07");
}

}  // namespace
