/*
 * Checks a limiter whose tokens grow back with trusted time, MaxRequests of them per TimeInterval
 * seconds and never above MaxRequests. The tests spend tokens with MakeRequest, move time with
 * Advance and read the balance, and two of them also go through the JSON state kept in the
 * application settings.
 */
#include "game/time/rate_limiter.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "game/numbers/number_text.h"
#include "game/time/time_manager.h"
#include "platform/settings_store.h"
#include "tests/support/headless_game.h"

namespace {

class RateLimiterTest : public ::testing::Test {
protected:
    // Trusted time moves by hand: skipped time adds to it directly.
    void Advance(double seconds) { time.SkippedTimeSeconds += seconds; }
    // The constructor sees only the id and the clock; the limits follow afterwards, so a full
    // balance has to be worked out from MaxRequests later on.
    game::RateLimiter Make(const std::string& id, float max, float interval) {
        game::RateLimiter limiter(id, &time);
        limiter.MaxRequests = max;
        limiter.TimeInterval = interval;
        return limiter;
    }

    testsupport::HeadlessGame hg;
    game::TimeManager& time = *hg.Game().TimeManager;
};

TEST_F(RateLimiterTest, RefillsContinuouslyAndANewLimiterIsFullAtOnce) {
    auto limiter = Make("randomOffers02", 3, 3600);
    EXPECT_FLOAT_EQ(limiter.RequestsAvailable(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(limiter.CanRequest());
        limiter.MakeRequest(1);
    }
    EXPECT_FLOAT_EQ(limiter.RequestsAvailable(), 0);
    EXPECT_FALSE(limiter.CanRequest());
    // A third of the interval earns a third of the three tokens: 1200 / 3600 × 3 = 1.
    Advance(1200);
    EXPECT_NEAR(limiter.RequestsAvailable(), 1, 1e-3);
    EXPECT_TRUE(limiter.CanRequest());
    limiter.MakeRequest(1);
    Advance(3600);
    EXPECT_FLOAT_EQ(limiter.RequestsAvailable(), 3);
}

TEST_F(RateLimiterTest, OverdrawnTokensMustBeEarnedBack) {
    auto limiter = Make("overdraw", 1, 100);
    // A request larger than the balance still goes through and leaves a debt: 1 - 2 = -1. At one
    // token per 100 s, 150 s bring it to 0.5, too little for a request, and 50 s more to 1.
    limiter.MakeRequest(2);
    EXPECT_FLOAT_EQ(limiter.RequestsAvailable(), -1);
    Advance(150);
    EXPECT_FALSE(limiter.CanRequest());
    Advance(50);
    EXPECT_TRUE(limiter.CanRequest());
}

TEST_F(RateLimiterTest, StateIsStoredUnderItsKeyAndReadBack) {
    auto limiter = Make("scoreSubmitLimiter", 1, 30);
    limiter.MakeRequest(1);
    const std::string key = "kx_rateLimiter_scoreSubmitLimiter";
    std::string stored = engine::Application::Settings().GetString(key);
    // The whole string is compared, so the field names, their order and the number format are all
    // part of the stored form.
    EXPECT_EQ(stored, "{\"LastUpdateTime\":" + game::FormatGeneral(time.TrustedGameTimestamp()) +
                          ",\"LastRequestsAvailable\":0}");

    auto again = Make("scoreSubmitLimiter", 1, 30);  // as after a restart
    EXPECT_EQ(again.State().LastUpdateTime, limiter.State().LastUpdateTime);
    EXPECT_FALSE(again.CanRequest());
    again.Reset();
    EXPECT_TRUE(again.CanRequest());
    EXPECT_EQ(again.State().LastUpdateTime, 0);
    EXPECT_EQ(again.State().LastRequestsAvailable, 1);
}

TEST_F(RateLimiterTest, AStateFromTheFutureHoldsTokensBackAndGarbageIsIgnored) {
    double now = time.TrustedGameTimestamp();
    engine::Application::Settings().SetString(
        "kx_rateLimiter_future",
        "{\"LastUpdateTime\":" + game::FormatGeneral(now + 50) + ",\"LastRequestsAvailable\":1}");
    auto future = Make("future", 1, 100);
    // The last update lies 50 s ahead, so the elapsed time is negative and takes tokens away: 1 -
    // 50 / 100 = 0.5.
    EXPECT_NEAR(future.RequestsAvailable(), 0.5f, 1e-3);
    EXPECT_FALSE(future.CanRequest());
    Advance(50);
    EXPECT_TRUE(future.CanRequest());

    engine::Application::Settings().SetString("kx_rateLimiter_broken", "{not json");
    auto broken = Make("broken", 2, 10);
    EXPECT_TRUE(hg.Log().Contains("Unreadable rate limiter state broken"));
    EXPECT_FLOAT_EQ(broken.RequestsAvailable(), 2);
}

}  // namespace
