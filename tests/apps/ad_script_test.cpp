/*
 * Drives rewarded video adverts and the banner through a headless game and checks what the player,
 * the callbacks and the analytics see. Most tests run a small script whose expect lines do the
 * checking, and a nonzero status from the runner fails the test. The callback and banner tests
 * also call the game's objects directly, stepping time with Seconds and Frames so that loads,
 * videos and callbacks get their turn before the results are read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "apps/script/script.h"
#include "apps/script/script_clock.h"
#include "apps/script/script_runner.h"
#include "engine/audio/audio.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/ads/banner_ad_agent_base.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/core/event_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/review/in_app_review_manager.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/ui_manager.h"
#include "tests/apps/script_run.h"
#include "tests/support/headless_game.h"
#include "tests/support/recording_services.h"

namespace {

class AdScriptTest : public ::testing::Test {
protected:
    // Runs against the fixture's own game, so the analytics and player data the script leaves
    // behind can be read afterwards.
    int Run(const std::string& text, std::string* errors = nullptr) {
        return scripttest::RunScript(hg, text, errors);
    }
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const std::string& r : hg.Analytics().Records()) {
            // A record without a name yields null here, which equals no string, so it is passed
            // over. Matches keep the order in which they were recorded.
            auto j = nlohmann::json::parse(r);
            if (j["name"] == name) out.push_back(j);
        }
        return out;
    }

    testsupport::HeadlessGame hg;
};

// Every placement pays through a watched advert, and hears false through a
// display that fails; the view count, the analytics and the availability
// follow each.
TEST_F(AdScriptTest, EveryPlacementsRewardAndFailurePathsPlay) {
    // The opening wait gives the first advert time to load, since each round of the loop starts
    // with a show and no wait of its own.
    std::string text = "seconds 1.2\nexpect ad.available == true\n";
    int placements = 0;
    for (const game::EnumEntry& e : game::EnumInfo<game::AdPlacement>::kEntries) {
        if (e.name == "BannerAdTop") continue;  // the banner's, no video shows there
        ++placements;
        std::string p(e.name);
        // One game plays all the rounds, so AdsViewed accumulates: the third placement expects 3
        // after its watch. That exact count also proves that the failed show in the round before
        // added nothing. After a failure ad.closed is none, meaning the close callback was not
        // heard at all, unlike false for an early close.
        text += "ad show " + p +
                "\n"
                "expect ad.showing == true\n"
                "ad watch\n"
                "expect ad.rewarded == true\n"
                "expect ad.closed == true\n"
                "expect PlayerData.Stats.AdsViewed == " +
                std::to_string(placements) +
                "\n"
                "seconds 1.2\n"  // the next advert loads
                "ad fail\n"
                "ad show " +
                p +
                "\n"
                "expect ad.rewarded == false\n"
                "expect ad.closed == none\n"
                "expect ad.showing == false\n"
                "seconds 1.2\n";
    }
    text += "quit\n";
    std::string errors;
    ASSERT_EQ(Run(text, &errors), 0) << errors;

    std::vector<nlohmann::json> rewarded = Events("video_ad_rewarded");
    // Stops the test on a wrong size, because the first and last elements are read next. They
    // belong to the first and last video placements in the enum's order.
    ASSERT_EQ(rewarded.size(), static_cast<size_t>(placements));
    EXPECT_EQ(rewarded[0]["properties"],
              nlohmann::json({{"ad_placement", "IdleIncome2x"}, {"success", true}}));
    EXPECT_EQ(rewarded.back()["properties"]["ad_placement"], "OfferAutoMerge");
    std::vector<nlohmann::json> errorsSent = Events("video_ad_error");
    ASSERT_EQ(errorsSent.size(), static_cast<size_t>(placements));
    EXPECT_EQ(errorsSent[0]["properties"]["error_message"],
              "Display failed: the advert could not be shown");
    // The attribution milestones of the first, fifth and tenth view.
    EXPECT_EQ(hg.Analytics().Count("ad_view_1"), 1);
    EXPECT_EQ(hg.Analytics().Count("ad_view_5"), 1);
    EXPECT_EQ(hg.Analytics().Count("ad_view_10"), 1);
}

struct NetworkCase {
    const char* what;
    const char* script;
};

// The network's other answers, each from a fresh game.
TEST(AdScriptNetwork, NoFillLoadFailuresAndAnEarlyCloseEachEndAsTheyShould) {
    // In these scripts none means the callback never came, while false means it came with a
    // failure. None of them ends in quit, and the runner must still return 0.
    const NetworkCase cases[] = {
        {"an early close pays nothing and says so to the close callback",
         "seconds 1.2\nad closeearly\nad show BonusIncome2x\nseconds 3\n"
         "expect ad.showing == false\nexpect ad.rewarded == none\nexpect ad.closed == false\n"
         "expect PlayerData.Stats.AdsViewed == 0\n"
         "seconds 1.2\nexpect ad.available == true\n"},
        {"skipping the advert on screen is an early close",
         "seconds 1.2\nad show OfferInstantIncome\nframes 30\nad skip\n"
         "expect ad.closed == false\nexpect ad.rewarded == none\n"},
        {"no fill: nothing to show, and asking is a failure",
         "ad nofill\nseconds 1.2\nexpect ad.available == false\n"
         "ad show IdleIncome2x\nexpect ad.rewarded == false\nexpect ad.showing == false\n"},
        {"a failed load is not retried until the network fills again",
         "ad loadfail\nseconds 3\nexpect ad.available == false\nexpect ad.loading == false\n"
         "ad fill\nexpect ad.loading == true\nseconds 1.2\nexpect ad.available == true\n"},
        {"no fill withdraws the advert that was ready",
         "seconds 1.2\nexpect ad.available == true\nad nofill\nexpect ad.available == false\n"},
    };
    for (const NetworkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps settings such as nofill or loadfail from leaking into the
        // next one.
        testsupport::HeadlessGame hg;
        std::string why;
        auto script = script::Parse(c.script, &why);
        // A script that does not parse ends the whole test, whereas a failed expectation below
        // lets the remaining cases run.
        ASSERT_TRUE(script) << why;
        std::FILE* err = std::tmpfile();
        script::ScriptClock clock(hg.Backend(), hg.DataDir());
        int status = script::ScriptRunner(hg.Host(), clock, std::tmpfile(), err).Run(*script);
        // The runner has just written to this stream, so it must be repositioned before it can be
        // read. Messages beyond the buffer's 2048 bytes are cut off.
        std::rewind(err);
        char buffer[2048];
        size_t n = std::fread(buffer, 1, sizeof buffer, err);
        EXPECT_EQ(status, 0) << std::string(buffer, n);
        std::fclose(err);
    }
}

// The callbacks' own rules: a second ShowAd takes over the callbacks, the
// game is silent for the advert, and a reward after an error still counts
// but calls no one.
TEST(SimulatedVideoAd, ASecondShowReplacesTheCallbacksAndTheGameIsMutedMeanwhile) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    hg.Seconds(1.2);
    game::VideoAdAgentBase& agent = *g.AdManager->VideoAgent();
    ASSERT_TRUE(agent.IsAdAvailable());
    int availability = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&availability};
    // Subscribed only after the first advert has loaded, so that load is not counted and the close
    // alone accounts for the expected 1.
    g.EventManager->onVideoAdAvailabilityChanged.Subscribe(&counter, &Counter::Count);

    std::vector<std::string> heard;
    // This callback would record "first" whatever its result, so the word's absence from the list
    // below proves that it was replaced.
    agent.ShowAd(game::AdPlacement::IdleIncome2x, [&](bool ok) { heard.push_back("first"); });
    EXPECT_TRUE(engine::Audio::IsMuted());
    agent.ShowAd(
        game::AdPlacement::IdleIncome2x, [&](bool ok) { heard.push_back(ok ? "reward" : "no"); },
        [&](bool ok) { heard.push_back(ok ? "closed" : "closed-early"); });
    // The extra 0.1 seconds carries the video past its end, so the close counts as complete and
    // reports true.
    hg.Seconds(game::SimulatedVideoAdAgent::kVideoSeconds + 0.1);
    g.AdManager->SimulatedVideoAdAgent->CloseAd();
    hg.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed"}));
    // Compared with the player's own setting rather than with false, since the advert must restore
    // the sound as it was.
    EXPECT_EQ(engine::Audio::IsMuted(), g.PlayerData->SoundIsMuted);
    EXPECT_EQ(availability, 1) << "the close announces the advert gone";

    // An error has paid the caller false; the reward that still comes counts.
    heard.clear();
    // Set directly on the agent, without a show, to test the error and the late reward in
    // isolation.
    agent.OnRewardedCallback = [&](bool ok) { heard.push_back(ok ? "reward" : "no"); };
    agent.OnAdError("Display failed: test");
    hg.Frames(1);
    agent.OnAdRewarded("IdleIncome2x", true);
    hg.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"no"}));
    // One view from the watched advert and one from the late reward, although the latter reached
    // no callback.
    EXPECT_EQ(g.PlayerData->Stats.AdsViewed, 2);
    EXPECT_EQ(hg.Analytics().Count("video_ad_rewarded"), 2);
}

// Past the introduction the banner shows above the HUD; tapping it counts
// the click and opens its page (the game's store page) in the browser.
TEST(SimulatedBanner, ShowsAboveTheHudPastTheIntroductionAndATapOpensItsPage) {
    // Declared before the game, which holds its address, so that it is destroyed after it.
    testsupport::RecordingUrlOpener opener;
    testsupport::HeadlessGame hg{{.urlOpener = &opener, .tutorial = true}};
    game::Game& g = hg.Game();
    g.UIManager->SetUpBannerAd(0);
    EXPECT_FALSE(g.UIManager->IsShowingBanner()) << "the introduction keeps the top free";
    // Sets the state directly instead of playing through the introduction; the banner is then set
    // up again under the new state.
    g.PlayerData->TutorialState = game::TutorialState::ExplainZapStart;
    g.UIManager->SetUpBannerAd(0);
    ASSERT_TRUE(g.UIManager->IsShowingBanner());
    hg.Frames(2);
    const float banner = game::BannerAdAgentBase::GetBannerCanvasDimensions().y;
    EXPECT_FLOAT_EQ(banner, 131.25f);
    // The HUD's top edge moves down by the banner's height, so a height of 131.25 gives an offset
    // of -131.25.
    EXPECT_NEAR(g.UIManager->ResourcesHudUI->offsetMax().y, -banner, 0.01);

    std::string why;
    auto script = script::Parse("tap BannerAdButton\nframes 1\n", &why);
    ASSERT_TRUE(script) << why;
    script::ScriptClock clock(hg.Backend(), hg.DataDir());
    // The tap is scripted against the same game, so its counters and the opener can be checked
    // right after the run.
    ASSERT_EQ(script::ScriptRunner(hg.Host(), clock, std::tmpfile(), std::tmpfile()).Run(*script),
              0);
    EXPECT_EQ(g.PlayerData->Stats.BannerAdsClicked, 1);
    EXPECT_EQ(g.PlayerData->Stats.BannerAdsLeftApplication, 1);
    // Comparing the whole list also shows that the page was opened just once.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{game::InAppReviewManager::StorePageUrl()}));
}

}  // namespace
