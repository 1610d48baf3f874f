/*
 * Drives a headless game with platform events and counts how often it suspends and resumes. Events
 * are pushed to the backend and take effect when frames run, or go through Send. The tests then
 * read PersistenceManager's state and counters, the session and cold boot counts in PlayerData,
 * and the log. Restart stands for a new process on the same save, so it shows what survives and
 * what starts over.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/resume_manager.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;

// Handler target for a game event. The subscription holds a pointer to the object and its method,
// so the counter must stay alive while the event can still be raised.
struct Counter {
    int calls = 0;
    void Count() { ++calls; }
};

TEST(Lifecycle, TheSceneResumesOnceBeforeTheFirstFrame) {
    testsupport::HeadlessGame hg;
    game::PersistenceManager& pm = *hg.Game().PersistenceManager;
    EXPECT_EQ(pm.State(), game::PersistenceManagerState::Resumed);
    // The start itself counts as the first resume, so the later tests expect one more than the
    // resumes they cause.
    EXPECT_EQ(pm.ResumeCount(), 1);
    EXPECT_EQ(hg.Log().Count("Game resumed"), 1);
    EXPECT_EQ(hg.Game().PlayerData->SessionCount, 1);
    EXPECT_EQ(hg.Game().PlayerData->ColdBootCount, 1);
}

TEST(Lifecycle, PauseThenFocusLossSavesOnceAndUnpauseThenFocusGainResumesOnce) {
    testsupport::HeadlessGame hg;
    game::PersistenceManager& pm = *hg.Game().PersistenceManager;
    hg.Frames(10);
    hg.Backend().Push({Type::Pause});
    hg.Backend().Push({Type::FocusLost});
    // Both events wait in the queue and are handled in this one frame. The focus loss finds the
    // game already suspended and must not save a second time.
    hg.Frames(1);
    EXPECT_EQ(pm.SuspendCount(), 1);
    EXPECT_EQ(pm.State(), game::PersistenceManagerState::Suspended);

    hg.Backend().Push({Type::Unpause});
    hg.Backend().Push({Type::FocusGained});
    hg.Frames(1);
    // One resume from the start and one from this pair of events.
    EXPECT_EQ(pm.ResumeCount(), 2);
    EXPECT_EQ(pm.State(), game::PersistenceManagerState::Resumed);
    EXPECT_EQ(hg.Game().PlayerData->SessionCount, 2);
    EXPECT_EQ(hg.Game().PlayerData->ColdBootCount, 1) << "the cold boot runs once per process";
}

TEST(Lifecycle, QuitWhileSuspendedSavesNothingMore) {
    testsupport::HeadlessGame hg;
    game::PersistenceManager& pm = *hg.Game().PersistenceManager;
    hg.Send(Type::Pause);
    EXPECT_EQ(pm.SuspendCount(), 1);
    hg.Quit();
    // The pause has already saved, so quitting adds neither a suspend nor a second log line.
    EXPECT_EQ(pm.SuspendCount(), 1);
    EXPECT_EQ(hg.Log().Count("Game suspended"), 1);
}

TEST(Lifecycle, EscapeAsksThenQuitsThroughTheQuitNotification) {
    testsupport::HeadlessGame hg;
    game::PersistenceManager& pm = *hg.Game().PersistenceManager;
    game::QuitDialog& ask = *hg.Game().UIManager->QuitDialog;
    hg.Backend().Push({Type::KeyDown, platform::Key::Escape});
    hg.Frames(3);
    // Escape only opens the dialog. The game keeps running until the button is clicked.
    EXPECT_FALSE(hg.Host().Engine().HasQuit());
    ASSERT_TRUE(ask.IsShowing());
    ask.QuitButton->onClick.Invoke();
    hg.Frames(3);
    EXPECT_TRUE(hg.Host().Engine().HasQuit());
    // Quitting from a running game goes through one suspend, which is what saves it.
    EXPECT_EQ(pm.SuspendCount(), 1);
}

TEST(Lifecycle, AFreshInstallRaisesNewInstallAtTheEndOfEveryResumeOfThatProcess) {
    testsupport::HeadlessGame hg({.start = false});
    // Subscribe before the scene resumes: the event comes at the end of the first resume.
    hg.Start();
    game::Game& g = hg.Game();
    EXPECT_TRUE(g.PersistenceManager->ResumeManager->IsNewInstall());
    Counter installs;
    g.EventManager->onNewInstall.Subscribe(&installs, &Counter::Count);
    hg.Send(Type::Pause);
    hg.Send(Type::Unpause);
    // The counter was subscribed after Start, so this call comes from the resume after the pause.
    // It shows that the event is not limited to the first resume.
    EXPECT_EQ(installs.calls, 1);

    game::Game& again = hg.Restart();
    // The second run finds the save of the first and so is no new install.
    EXPECT_FALSE(again.PersistenceManager->ResumeManager->IsNewInstall());
}

TEST(Lifecycle, ResumingFiveTimesAddsNoSubscriptions) {
    testsupport::HeadlessGame hg;
    game::EventManager& events = *hg.Game().EventManager;
    std::vector<game::GameEvent*> all = {&events.onEnergyChanged, &events.onConfigUpdated,
                                         &events.onObjectUnlocked, &events.onObjectsMerged,
                                         &events.onGemsChanged};
    std::vector<int> before;
    for (auto* e : all) before.push_back(e->HandlerCount());
    for (int i = 0; i < 5; ++i) {
        hg.Send(Type::FocusLost);
        hg.Send(Type::FocusGained);
    }
    // One resume at the start plus the five of the loop. If a resume subscribed again each time, a
    // count below would have grown by five.
    EXPECT_EQ(hg.Game().PersistenceManager->ResumeCount(), 6);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->HandlerCount(), before[i]);
}

TEST(Lifecycle, TheSaveSurvivesARestart) {
    testsupport::HeadlessGame hg;
    hg.Game().SetGems(321);
    // Copied as a string, so the first run's id is at hand to compare with the new game's.
    std::string id = hg.Game().PlayerData->PlayerId;
    game::Game& g = hg.Restart(60);
    EXPECT_EQ(g.Gems(), 321);
    EXPECT_EQ(g.PlayerData->PlayerId, id);
    EXPECT_EQ(g.PlayerData->SessionCount, 2);
    // A restart raises both counts, while a pause and resume within one run raises only
    // SessionCount.
    EXPECT_EQ(g.PlayerData->ColdBootCount, 2);
}

}  // namespace
