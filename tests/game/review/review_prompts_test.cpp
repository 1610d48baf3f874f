/*
 * Drives the privacy and review dialogs of a headless game and checks what they store, report and
 * open. Most interactions run as short scripts of taps and expectations through RunScript, after
 * which the test looks at player data, analytics, the log and a recording URL opener that stands
 * in for the browser. Other tests call the dialogs directly to check the cycle of questions and
 * the conditions for asking. The last one needs no game and checks which links the desktop opener
 * refuses.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "apps/script/script.h"
#include "apps/script/script_clock.h"
#include "apps/script/script_runner.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/review/in_app_review_manager.h"
#include "game/review/privacy_dialog.h"
#include "game/review/review_dialog.h"
#include "game/review/review_prompts.h"
#include "platform/url_opener.h"
#include "tests/support/headless_game.h"
#include "tests/support/recording_services.h"

namespace {

// Runs a script against the fixture's game and fails the calling test if it does not parse or ends
// with a status other than 0. What the runner wrote to its error stream, up to 2048 bytes, becomes
// the failure message.
int RunScript(testsupport::HeadlessGame& hg, const std::string& text) {
    std::string why;
    auto script = script::Parse(text, &why);
    EXPECT_TRUE(script) << why;
    // EXPECT_TRUE does not leave the function, so this return keeps an empty script from being
    // dereferenced below.
    if (!script) return -1;
    script::ScriptClock clock(hg.Backend(), hg.DataDir());
    std::FILE* err = std::tmpfile();
    int status = script::ScriptRunner(hg.Host(), clock, std::tmpfile(), err).Run(*script);
    // Goes back to the start of what the runner wrote; C also requires a reposition between
    // writing and reading on the same stream.
    std::rewind(err);
    char buffer[2048];
    size_t n = std::fread(buffer, 1, sizeof buffer, err);
    // fread adds no terminating zero, so the text is built from the number of bytes read.
    EXPECT_EQ(status, 0) << std::string(buffer, n);
    std::fclose(err);
    return status;
}

// Throws instead of returning null, so callers can use the reference unchecked and a missing
// component fails the test. The object belongs to the current scene, so look it up again after a
// restart.
game::ReviewPrompts& Prompts(testsupport::HeadlessGame& hg) {
    for (engine::GameObject* root : hg.Host().Engine().scene().Roots())
        if (auto* p = root->GetComponentInChildren<game::ReviewPrompts>(true)) return *p;
    throw std::runtime_error("no prompts");
}

struct Counter {
    int n = 0;
    void Count() { ++n; }
};

// The flag is still expected to be false after both links were tapped: reading the policies is not
// agreeing to them. The opened addresses are compared in order, terms first.
TEST(PrivacyDialog, TheLinksOpenInTheBrowserAndAcceptingIsStoredAndAnnounced) {
    testsupport::RecordingUrlOpener opener;
    testsupport::HeadlessGame hg{{.urlOpener = &opener}};
    Counter accepted;
    hg.Game().EventManager->onPrivacyPolicyAccepted.Subscribe(&accepted, &Counter::Count);
    RunScript(hg,
              "dialog privacy\n"
              "tap TermsOfServiceButton\n"
              "tap PrivacyPolicyButton\n"
              "expect PlayerData.AgreedToPolicies == false\n"
              "tap AcceptButton\n"
              "expect PlayerData.AgreedToPolicies == true\n");
    const game::Config& config = *hg.Game().Config;
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{config.TermsOfServiceUrl, config.PrivacyPolicyUrl}));
    EXPECT_EQ(accepted.n, 1);
    EXPECT_FALSE(Prompts(hg).PrivacyDialog->IsShowing());
    hg.Restart();  // the quit saved it
    EXPECT_TRUE(hg.Game().PlayerData->AgreedToPolicies);
}

// Four showings for three questions, so the last must repeat the first headline. The time in the
// app runs 0, 100, 200, 300, and the stored time must be that of the latest showing.
TEST(ReviewDialog, ShowingsCycleThroughTheQuestionsAndCountThemselves) {
    testsupport::HeadlessGame hg;
    game::ReviewDialog& dialog = *Prompts(hg).ReviewDialog;
    std::vector<std::string> headlines;
    for (int i = 0; i < 4; ++i) {
        hg.Game().PlayerData->SecondsInApp = 100.0f * static_cast<float>(i);
        Prompts(hg).ShowReviewDialog();
        headlines.push_back(dialog.HeadlineText->text);
        dialog.Hide();
    }
    EXPECT_EQ(headlines, (std::vector<std::string>{
                             "Enjoying Mergeverse?", "Is the universe treating you well?",
                             "Having fun merging the cosmos?", "Enjoying Mergeverse?"}));
    EXPECT_EQ(hg.Game().PlayerData->ReviewDialogDisplayCount, 4);
    EXPECT_EQ(hg.Game().PlayerData->ReviewDialogLastShowTime, 300.0f);
}

// Three stars ask for feedback; sending an empty box still reports it.
TEST(ReviewDialog, FewerThanFiveStarsAskForFeedbackAndSendIt) {
    testsupport::HeadlessGame hg;
    RunScript(hg, "dialog review\ntap Star3\ntap SubmitButton\n");
    EXPECT_EQ(hg.Analytics().Count("star_rating_submitted"), 1);
    std::string rating;
    for (const std::string& r : hg.Analytics().Records()) {
        auto j = nlohmann::json::parse(r);
        // dump() writes compact JSON, so comparing the whole text also proves that the rating is
        // the event's only property.
        if (j["name"] == "star_rating_submitted") rating = j["properties"].dump();
    }
    EXPECT_EQ(rating, "{\"rating\":3}");
    EXPECT_EQ(hg.Analytics().Count("feedback_submitted", "feedback", ""), 1);
    EXPECT_FALSE(Prompts(hg).ReviewDialog->IsShowing());
    // A low rating must not be stored as a visit to the store, the state that
    // ShouldShowReviewDialog treats as already rated.
    EXPECT_NE(hg.Game().PlayerData->ReviewDialogState, game::ReviewDialogState::ClickedReview);
}

// Five stars lead to the store: the desktop has no review sheet, so with
// in-app reviews on the request fails over to the store page, and with them
// off it goes there at once.
TEST(ReviewDialog, FiveStarsOpenTheStorePageInTheBrowser) {
    for (bool inApp : {true, false}) {
        SCOPED_TRACE(inApp ? "in-app reviews on" : "in-app reviews off");
        testsupport::RecordingUrlOpener opener;
        testsupport::HeadlessGame hg{{.urlOpener = &opener}};
        hg.Game().Config->UseAndroidInAppReviews = inApp;
        // Choosing five stars changes nothing yet; the state moves to ClickedReview only after the
        // review button is tapped.
        RunScript(hg,
                  "dialog review\ntap Star5\nexpect PlayerData.ReviewDialogState == NeverSeen\n"
                  "tap ReviewButton\nframes 1\n"
                  "expect PlayerData.ReviewDialogState == ClickedReview\n");
        EXPECT_EQ(opener.opened,
                  (std::vector<std::string>{game::InAppReviewManager::StorePageUrl()}));
        // Both settings open the same page once, so the log line is what tells the failed in-app
        // request from the direct route.
        EXPECT_EQ(hg.Log().CountContaining("In-app review unavailable (NoReviewService)"),
                  inApp ? 1 : 0);
        EXPECT_FALSE(Prompts(hg).ReviewDialog->IsShowing());
    }
}

TEST(ReviewDialog, AsksOnlyPlayersFarEnoughInWhoHaveNotRatedAndNotTooOften) {
    testsupport::HeadlessGame hg;
    game::PlayerPropertiesData& p = *hg.Game().PlayerData;
    const game::ReviewDialog& dialog = *Prompts(hg).ReviewDialog;
    const float interval = hg.Game().Config->ReviewDialogInterval;
    struct Case {
        int32_t prestiges, highestEver;
        float sinceLast;
        game::ReviewDialogState state;
        bool asks;
    };
    using S = game::ReviewDialogState;
    // One prestige or a highest object of 4 is enough on its own, while 3 without a prestige is
    // not. The interval must be exceeded, since exactly the interval gives no dialog. The last
    // case meets every other condition and is stopped by ClickedReview alone.
    for (Case c :
         {Case{1, 0, interval + 1, S::NeverSeen, true},
          Case{0, 4, interval + 1, S::NeverSeen, true},
          Case{0, 3, interval + 1, S::NeverSeen, false}, Case{1, 0, interval, S::NeverSeen, false},
          Case{1, 9, interval + 1, S::ClickedReview, false}}) {
        p.PrestigeCount = c.prestiges;
        p.HighestEverObjectIdUnlocked = c.highestEver;
        // A start of 10 instead of 0 makes the check depend on the difference between the two
        // times and not on the total time in the app.
        p.ReviewDialogLastShowTime = 10;
        p.SecondsInApp = 10 + c.sinceLast;
        p.ReviewDialogState = c.state;
        EXPECT_EQ(dialog.ShouldShowReviewDialog(), c.asks)
            << c.prestiges << " " << c.highestEver << " " << c.sinceLast;
    }
}

// Covers a local file, text that a command would take for an option, a script scheme and an empty
// string. Checking the message shows that the link itself was refused, as opposed to a browser
// that failed to start.
TEST(XdgUrlOpener, RefusesWhatIsNotAWebStoreOrMailLink) {
    platform::XdgUrlOpener opener;
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
        std::string error;
        EXPECT_FALSE(opener.Open(url, &error)) << url;
        EXPECT_NE(error.find("not a web, store or mail link"), std::string::npos) << url;
    }
}

}  // namespace
