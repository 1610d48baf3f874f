/*
 * Checks that FibonacciHelper steps through the Fibonacci numbers and, after 63,245,986, starts
 * over with a random offset below the constructor's argument added.
 */
#include "game/numbers/fibonacci_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"

namespace {

TEST(FibonacciHelper, CountsUpAndWrapsRoundWithANewOffset) {
    engine::Random::InitState(3);
    game::FibonacciHelper fib(5);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(fib.GetInt());
        fib.Next();
    }
    EXPECT_EQ(first, (std::vector<int>{0, 1, 1, 2, 3, 5, 8, 13}));
    // 63,245,986 is the last number before the sequence starts again.
    int last = 0;
    // When the loop ends, `last` is one step behind GetInt, so both sides of the final step can be
    // checked.
    while (fib.GetInt() < 63245986) {
        last = fib.GetInt();
        fib.Next();
    }
    EXPECT_EQ(last, 39088169);
    EXPECT_EQ(fib.GetInt(), 63245986);
    fib.Next();
    int offset = fib.GetInt();  // a = 0 again, plus the offset
    EXPECT_GE(offset, 0);
    EXPECT_LT(offset, 5);
    fib.Next();
    EXPECT_EQ(fib.GetInt(), offset + 1);
}

}  // namespace
