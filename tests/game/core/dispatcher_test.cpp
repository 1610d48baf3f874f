/*
 * Queues work through the static dispatcher and lets the headless game's frames run it, checking
 * the thread, the order and the frame in which it runs.
 */
#include "game/core/dispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/headless_game.h"

namespace {

TEST(Dispatcher, WorkFromManyThreadsRunsOnTheMainThreadInOrder) {
    testsupport::HeadlessGame hg;
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    // All inner lists exist before a thread starts, so the outer vector never moves while work
    // refers to it.
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                game::Dispatcher::RunOnMainThread([&, t, i] {
                    // A plain bool is enough, since it is written by the queued work and not by
                    // the queueing threads.
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
        });
    // Frames run while the threads queue.
    for (int frame = 0; frame < 100000; ++frame) {
        // The loop is bounded so that lost work ends in a failed check, not a hang.
        hg.Frames(1);
        bool done = true;
        for (const auto& s : seen) done = done && s.size() == kPerThread;
        if (done) break;
        std::this_thread::yield();
    }
    for (std::thread& t : threads) t.join();
    hg.Frames(1);
    EXPECT_TRUE(allOnMain);
    // Order is promised within one thread's work; how the four threads interleave is left open.
    for (const auto& s : seen)
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], i);
}

TEST(Dispatcher, WorkQueuedByQueuedWorkWaitsForTheNextFrame) {
    testsupport::HeadlessGame hg;
    int first = 0;
    int second = 0;
    game::Dispatcher::RunOnMainThread([&] {
        ++first;
        game::Dispatcher::RunOnMainThread([&] { ++second; });
    });
    hg.Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    hg.Frames(1);
    EXPECT_EQ(second, 1);
}

}  // namespace
