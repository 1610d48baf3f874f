/*
 * Walks a pair of neighbouring Fibonacci terms and restarts it with a new random offset well
 * before the sums could overflow.
 */
#include "game/numbers/fibonacci_helper.h"

#include "engine/random.h"

namespace game {

void FibonacciHelper::Next() {
    int32_t oldB = b;
    c = a + b;
    b = c;
    a = oldB;
    if (oldB >= 63245987) {
        a = 0;
        b = 1;
        o = engine::Random::Range(0, offsetRange);
    }
}

}  // namespace game
