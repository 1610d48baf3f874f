#include "game/notifications/push_notification_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "platform/dbus_notifier.h"
#include "platform/reminder_scheduler.h"
#include "tests/support/headless_game.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/recording_services.h"

namespace {

using Type = platform::PlatformEvent::Type;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A player with no Energy and no idle income: the next unlock (the Helium
// nucleus, 40 Energy) is 40 seconds away (the divisor is at least 1).
void NoIncome(testsupport::HeadlessGame& hg) {
    hg.Game().SetEnergy(0);
    hg.Game().IncomeTracker->IdleIncomeTracker.SetMovingAverage(0);
}

TEST(PushNotifications, AReminderIsShownAtItsTimeOnlyWhileAwayAndAResumeCancelsIt) {
    testsupport::RecordingNotifier notifier;
    testsupport::HeadlessGame hg{{.notifier = &notifier}};
    game::PushNotificationManager& pn = *hg.Game().PushNotificationManager;
    NoIncome(hg);
    const double suspendAt = hg.Clock().UtcNowSeconds();
    hg.Send(Type::Pause);
    ASSERT_EQ(pn.Scheduled().size(), 1u);
    EXPECT_EQ(pn.Scheduled()[0].title, "Ready to unlock Helium nucleus!");
    EXPECT_NEAR(pn.Scheduled()[0].deliverAt, suspendAt + 40, 0.1);

    // The game's frames stop while it is away; the scheduler's thread keeps
    // time. Poll runs it in step with the test's clock.
    platform::ReminderScheduler& reminders = *hg.Host().Reminders();
    hg.Clock().Advance(39);
    reminders.Poll();
    EXPECT_TRUE(notifier.Shown().empty()) << "not before its time";
    hg.Clock().Advance(2);
    reminders.Poll();
    std::vector<platform::DesktopNotification> shown = notifier.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Ready to unlock Helium nucleus!");
    EXPECT_EQ(shown[0].body, "");
    EXPECT_EQ(shown[0].badge, 1);
    EXPECT_EQ(reminders.PendingCount(), 0u);

    // Back: the reminder on the desktop is taken back; away again and back
    // before the time: the new one never shows.
    hg.Send(Type::Unpause);
    EXPECT_EQ(notifier.CloseAllCalls(), 1);
    NoIncome(hg);
    hg.Send(Type::Pause);
    ASSERT_EQ(pn.Scheduled().size(), 1u);
    hg.Send(Type::Unpause);
    EXPECT_TRUE(pn.Scheduled().empty());
    EXPECT_EQ(reminders.PendingCount(), 0u);
    hg.Clock().Advance(120);
    reminders.Poll();
    EXPECT_EQ(notifier.Shown().size(), 1u);
}

// A save while the player is there (the autosave) schedules too; what falls
// due in front of the player is dropped, not shown.
TEST(PushNotifications, AReminderDueWhileThePlayerIsThereIsNotShown) {
    testsupport::RecordingNotifier notifier;
    testsupport::HeadlessGame hg{{.notifier = &notifier}};
    NoIncome(hg);
    hg.Game().PushNotificationManager->Suspend();
    platform::ReminderScheduler& reminders = *hg.Host().Reminders();
    ASSERT_EQ(reminders.PendingCount(), 1u);
    hg.Clock().Advance(60);
    reminders.Poll();
    EXPECT_TRUE(notifier.Shown().empty());
    EXPECT_EQ(reminders.PendingCount(), 0u);
}

TEST(PushNotifications, DelaysBeyondThirtyDaysAndShortCooldownsScheduleNothing) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::PushNotificationManager& pn = *g.PushNotificationManager;
    pn.ScheduleNotification(40 * 86400.0, "too far");
    EXPECT_TRUE(pn.Scheduled().empty());
    pn.ScheduleNotification(30 * 86400.0, "just in");
    EXPECT_EQ(pn.Scheduled().size(), 1u);

    // The longest cooling power, rounded halves to even, must be over 60 s.
    struct Case {
        float cooldown;
        bool scheduled;
    };
    for (Case c : {Case{60.4f, false}, Case{60.5f, false}, Case{61, true}, Case{61.5f, true}}) {
        game::PowerStateData power;
        power.PowerState = game::PowerState::Cooling;
        power.StateEnterTrustedGameTime = g.TimeManager->TrustedGameTimestamp();
        power.PowerConfig.Cooldown = c.cooldown;
        game::PowerStateData ready = power;
        ready.PowerState = game::PowerState::Ready;
        ready.PowerConfig.Cooldown = 1000;  // not cooling: does not count
        g.PowerManager->SetPowerStates({power, ready});
        pn.CancelAllNotifications();
        pn.SchedulePowersReadyPN();
        ASSERT_EQ(pn.Scheduled().size(), c.scheduled ? 1u : 0u) << c.cooldown;
        if (c.scheduled) {
            EXPECT_EQ(pn.Scheduled()[0].title, "All powers are ready!");
        }
    }

    // A player who switched reminders off gets none.
    g.PlayerData->PushNotificationsDisabled = true;
    pn.CancelAllNotifications();
    pn.Suspend();
    EXPECT_TRUE(pn.Scheduled().empty());
}

// The whole road on a private session bus: what the mock service receives,
// and when.
TEST(PushNotifications, TheReminderReachesTheDesktopServiceOnAPrivateBus) {
    std::string why;
    auto bus = testsupport::PrivateSessionBus::Start(&why);
    if (!bus) GTEST_SKIP() << why;
    platform::DbusNotifier notifier("Mergeverse", nullptr);
    testsupport::HeadlessGame hg{{.notifier = &notifier}};
    NoIncome(hg);
    hg.Send(Type::Pause);
    platform::ReminderScheduler& reminders = *hg.Host().Reminders();
    hg.Clock().Advance(30);
    reminders.Poll();
    notifier.Flush();
    EXPECT_EQ(Count(bus->CallLog(), "Notify "), 0) << bus->CallLog();
    hg.Clock().Advance(11);
    reminders.Poll();
    notifier.Flush();
    EXPECT_EQ(
        Count(bus->CallLog(), "Notify \"Mergeverse\" 0 \"\" \"Ready to unlock Helium nucleus!\""),
        1)
        << bus->CallLog();

    hg.Send(Type::Unpause);
    notifier.Flush();
    EXPECT_EQ(Count(bus->CallLog(), "CloseNotification"), 1) << bus->CallLog();
    hg.Send(Type::Pause);
    hg.Send(Type::Unpause);
    hg.Clock().Advance(120);
    reminders.Poll();
    notifier.Flush();
    EXPECT_EQ(Count(bus->CallLog(), "Notify "), 1) << "the cancelled one never arrives";
    hg.Quit();
}

// No session bus at all: the first reminder finds out, says so once in the
// game's log, and the game plays on (suspends, resumes, saves).
TEST(PushNotifications, WithNoSessionBusTheGameSaysSoOnceAndPlaysOn) {
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mergeverse-test-bus", 1);
    {
        platform::DbusNotifier notifier(
            "Mergeverse", [](const std::string& line) { engine::Log::Warning(line); });
        testsupport::HeadlessGame hg{{.notifier = &notifier}};
        platform::ReminderScheduler& reminders = *hg.Host().Reminders();
        for (int away = 0; away < 2; ++away) {
            NoIncome(hg);
            hg.Send(Type::Pause);
            hg.Clock().Advance(60);
            reminders.Poll();
            notifier.Flush();
            hg.Send(Type::Unpause);
            hg.Frames(30);
        }
        EXPECT_EQ(hg.Log().CountContaining("No desktop notifications: no session bus"), 1);
        EXPECT_EQ(hg.Game().PlayerData->SessionCount, 3);
        hg.Quit();
    }
    if (previous != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
