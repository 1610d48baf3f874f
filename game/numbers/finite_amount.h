#pragma once
// Amounts (Energy and what counts it) stop at the largest finite double.
// One step further they would be infinity, which no save can hold and no
// spending can bring down again.

#include <cmath>
#include <limits>

namespace game {

/// `value`, with an infinity (or an overflow to one) turned into the largest
/// finite number of its sign. NaN is left as it is.
inline double FiniteAmount(double value) {
    if (!std::isinf(value)) return value;
    return std::copysign(std::numeric_limits<double>::max(), value);
}

}  // namespace game
