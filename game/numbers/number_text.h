#pragma once
// Number texts. Two kinds: the shortest text that reads back to the same value
// of the number's own width (logs, saves, JSON), and the "general" form with a
// fixed number of significant digits that the screens show. All use "." as the
// decimal point, whatever the machine's locale.

#include <string>

namespace game {

/// The shortest text that reads back to exactly `value` as a double,
/// fixed-point for decimal exponents from -4 to 14 ("1798000000", "0.1"),
/// else "1.5e+20".
std::string FormatGeneral(double value);
/// The same for a float; fixed-point for exponents from -4 to 6.
std::string FormatGeneral(float value);

/// `value` with at most `significantDigits` significant digits (1 to 17),
/// rounded half away from zero on its exact decimal value, trailing zeros
/// dropped. Fixed-point while the decimal exponent after rounding lies in
/// [-4, significantDigits - 1], else exponent form with a lower-case "e", a
/// sign and at least two exponent digits: 1.5, 0.0001, 2e+02, 1e-05.
/// Not-a-number is "NaN", infinities "Infinity" and "-Infinity", zero "0".
std::string FormatGeneral(double value, int significantDigits);

/// The decimal digits of a finite double: value = d1.d2d3... x 10^exponent.
/// `digits` holds no leading and no trailing zeros; zero has no digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    /// The digits of `value` rounded half away from zero to
    /// `significantDigits` (1 to 40) significant digits.
    static DecimalDigits Of(double value, int significantDigits);
    /// The digits of the shortest text that reads back to `value`: the
    /// decimal number the double stands for (1e23 rather than the binary
    /// 99999999999999991611392, 0.29 rather than 0.28999...).
    static DecimalDigits Shortest(double value);
    /// Rounds half away from zero so that no digit below 10^`lowestPower`
    /// remains (2 decimals: lowestPower = -2). May carry into a new leading
    /// digit or round everything away to zero.
    void RoundAtPower(int lowestPower);
    /// Cuts towards minus infinity so that no digit below 10^`lowestPower`
    /// remains: positive values drop the rest, negative ones step away from
    /// zero when anything non-zero was dropped (-5.678 at -2 is -5.68).
    void FloorAtPower(int lowestPower);
    /// The nearest double.
    double Value() const;
};

}  // namespace game
