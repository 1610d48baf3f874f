#pragma once
// Distance units, rounding and small numeric helpers shared by every screen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/numbers/double2.h"
#include "game/numbers/int2.h"

namespace game {

class NumberHelper {
public:
    /// One display unit: distances up to `maxValue` metres are shown in it.
    struct DistanceConversion {
        std::string name;
        double maxValue = 0;  ///< metres
        double meters = 0;    ///< metres per unit
    };

    /// The 13 units from femtometres to gigaparsecs, searched in order.
    static const std::array<DistanceConversion, 13>& DistanceConversions();
    /// "Zero" to "Eleven"; index = number.
    static const std::array<std::string, 12>& NumberWords();

    /// "1.5 Kilometers", ".6 Kilometers", "1 Meter": the first unit whose
    /// `maxValue` is at least the distance, three significant digits, then
    /// the pattern "###,###,###,###.###" (no leading zero, no trailing zeros,
    /// zero as the empty text), a space and the unit's name with an "s"
    /// unless the number reads exactly "1". Not-a-number: "NaN Meters".
    static std::string FormatDistance(double distanceInMeters);

    /// `number` rounded to `digits` significant digits, exact halves to the
    /// even neighbour; 0 stays 0.
    static double RoundToSignificantDigits(double number, int digits);
    /// The same computed in 32-bit floats.
    static float RoundToSignificantDigits(float number, int digits);
    static engine::Vec2 RoundToSignificantDigits(engine::Vec2 v, int digits);
    static Double2 RoundToSignificantDigits(Double2 v, int digits);

    /// Each component to the nearest integer, halves to even.
    static Int2 RoundToInt2(engine::Vec2 v);
    /// `multiple` x round(number / multiple), the quotient in 32-bit float,
    /// halves to even. A multiple of 0 gives 0.
    static int32_t RoundToNearestMultiple(int32_t number, int32_t multiple);
    /// a + (b - a) t, not clamped.
    static double LerpDouble(double a, double b, double t);
    /// Size of the axis-aligned box around a box of `size` rotated by `theta` radians.
    static engine::Vec2 RotateVector(engine::Vec2 size, float theta);
    static engine::Vec2 HadamardProduct(engine::Vec2 v1, engine::Vec2 v2);
    /// `parts` counters that sum to `total`: each unit goes to a uniformly
    /// random counter (the engine's random stream). No parts: an empty list.
    static std::vector<int32_t> RandomPartition(int32_t total, int32_t parts);
    /// "1,2,3".
    static std::string IntArrayToString(const std::vector<int32_t>& array);
    /// "Zero" to "Eleven" for 0 to 11, other numbers in digits.
    static std::string NumberToWord(int32_t number);
    /// One-digit mantissa, up to `significantFigures` - 1 further digits
    /// (trailing zeros dropped), "E" and an exponent of at least two digits
    /// with a sign only when negative: 12345 with 3 figures is "1.23E04".
    static std::string FormatNumberScientific(double number, int significantFigures);
};

}  // namespace game
