#pragma once

#include <cstdint>

namespace game {

/// A slowly growing number source: Fibonacci numbers plus a random offset
/// that changes each time the sequence wraps round.
class FibonacciHelper {
public:
    /// Offsets are drawn from [0, `offsetRange`).
    explicit FibonacciHelper(int32_t offsetRange) : offsetRange(offsetRange) {}

    /// The current Fibonacci number plus the offset.
    int32_t GetInt() const { return o + a; }
    /// Steps the sequence; after 63,245,986 it starts again from 0 with a new
    /// offset (the engine's random stream).
    void Next();

private:
    int32_t o = 0;
    int32_t a = 0;
    int32_t b = 1;
    int32_t c = 0;
    int32_t offsetRange;
};

}  // namespace game
