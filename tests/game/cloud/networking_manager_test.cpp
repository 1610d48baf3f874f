/*
 * Checks that a request is answered on the test's own thread, during a later frame, though the
 * HTTP call itself runs on a worker. The fake client parks the worker inside Get until the test
 * calls Release or the game raises the cancel flag, so the test decides what is still open while
 * frames run. One mutex guards what the two threads share; the callback's counters need none, as
 * they are touched from the frames the test steps.
 */
#include "game/cloud/networking_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "game/core/game.h"
#include "tests/support/headless_game.h"

namespace {

// Answers each request when the test says so, from the worker thread.
class HeldClient final : public platform::HttpClient {
public:
    // Holds the lock except while waiting, and fills seen and workerThread before started is set,
    // so a test returning from AwaitStart can read both without the lock. The wait has a timeout
    // because raising the cancel flag does not notify changed_.
    platform::HttpResponse Get(const platform::HttpRequest& request,
                               const std::atomic<bool>* cancel) override {
        std::unique_lock<std::mutex> lock(mutex_);
        seen = request;
        workerThread = std::this_thread::get_id();
        started = true;
        changed_.notify_all();
        // Polls the cancel flag as the real client does.
        while (!released && !(cancel != nullptr && cancel->load()))
            changed_.wait_for(lock, std::chrono::milliseconds(10));
        // A release that comes together with a cancel still wins, since released is tested again
        // here.
        if (!released) return {false, 0, "", "", "cancelled"};
        return answer;
    }
    // Good for one request only: released is not reset, so each case builds a new client.
    void Release(platform::HttpResponse response) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer = std::move(response);
        released = true;
        changed_.notify_all();
    }
    void AwaitStart() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return started; });
    }
    platform::HttpRequest seen;
    std::thread::id workerThread;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started = false, released = false;
    platform::HttpResponse answer;
};

TEST(NetworkingManager, AnswersOnceOnTheMainThreadInALaterFrameWhileFramesGoOn) {
    testsupport::HeadlessGame g;
    game::NetworkingManager& net = *g.Game().NetworkingManager;
    struct Case {
        platform::HttpResponse answer;
        std::string body;  // what GetRequest hands on
    };
    const Case cases[] = {{{true, 200, "text", "\"e\"", ""}, "text"},
                          {{false, 200, "", "", "Transferred a partial file"}, ""},
                          {{true, 500, "error page", "", ""}, "error page"}};
    for (const Case& c : cases) {
        HeldClient held;
        net.Http = &held;
        int calls = 0;
        // Tells a callback given an empty text from one that was not called.
        std::string body = "unset";
        std::thread::id calledOn;
        net.GetRequest("http://127.0.0.1:1/x", [&](const std::string& text) {
            ++calls;
            body = text;
            calledOn = std::this_thread::get_id();
        });
        held.AwaitStart();
        EXPECT_EQ(held.seen.maxBodyBytes, game::NetworkingManager::kMaxBodyBytes);
        EXPECT_EQ(held.seen.totalTimeoutMs, game::NetworkingManager::kTotalTimeoutMs);
        g.Frames(3);  // the frames do not wait for the network
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(net.PendingRequests(), 1);
        held.Release(c.answer);
        for (int i = 0; i < 500 && calls == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            g.Frames(1);
        }
        // The loop stops at the first call, so only these extra frames could show a second one.
        g.Frames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(calledOn, std::this_thread::get_id());
        EXPECT_NE(held.workerThread, std::this_thread::get_id());
        EXPECT_EQ(net.PendingRequests(), 0);
    }
    // Drops the pointer to the last case's client, which died with the loop body.
    net.Http = nullptr;
}

TEST(NetworkingManager, WithoutAClientARequestFailsInALaterFrame) {
    testsupport::HeadlessGame g;
    game::NetworkingManager& net = *g.Game().NetworkingManager;
    ASSERT_FALSE(net.HasHttp());
    platform::HttpResponse got;
    int calls = 0;
    net.Get({"http://127.0.0.1:1/x"}, [&](const platform::HttpResponse& r) {
        got = r;
        ++calls;
    });
    // Even without a client, the failure is not reported from inside Get.
    EXPECT_EQ(calls, 0);
    g.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got.completed);
}

// A game that ends while a request is open: the worker is cancelled and
// joined, and its answer never reaches the game that is gone.
TEST(NetworkingManager, AGameThatEndsCancelsWhatIsInFlight) {
    // Lives outside the inner scope because the worker is still inside Get while the game is torn
    // down.
    HeldClient held;
    int calls = 0;
    {
        testsupport::HeadlessGame g;
        g.Game().NetworkingManager->Http = &held;
        g.Game().NetworkingManager->GetRequest("http://127.0.0.1:1/x",
                                               [&](const std::string&) { ++calls; });
        // Makes sure the request is really in flight. Release is not called, so only the cancel
        // flag lets the worker out.
        held.AwaitStart();
    }
    testsupport::HeadlessGame next;
    next.Frames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
