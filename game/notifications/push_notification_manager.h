#pragma once
// Reminders for the time away: the next object the player can unlock, an
// object whose zap has charged, powers that are all ready again. Every save
// schedules them afresh and every resume cancels them. The desktop's
// notification service cannot schedule, so the game's reminder scheduler
// keeps them and shows each at its time while the game is in the background
// (minimised or hidden); a closed game shows none.

#include <string>
#include <vector>

#include "game/core/base_manager.h"

namespace platform {
class ReminderScheduler;
}

namespace game {

class PushNotificationManager : public BaseManager {
public:
    /// A reminder further away than this is not scheduled (30 days).
    static constexpr double kMaxDelaySeconds = 2592000;
    /// The one channel reminders go out on.
    static constexpr const char* kChannelId = "game_channel0";
    static constexpr const char* kChannelName = "Default Game Channel";
    static constexpr const char* kChannelDescription = "Generic Notifications";

    struct ScheduledNotification {
        /// Device clock, UTC seconds.
        double deliverAt = 0;
        std::string title;
        std::string body;
        int badge = 1;
    };

    /// What keeps and shows the reminders; not owned, outlives the scene
    /// (null: none are shown).
    platform::ReminderScheduler* Scheduler = nullptr;
    bool isRegistered = false;

    /// Once: registers the channel (the game's initialisation).
    void Initialize();
    /// From the save sequence: replaces the schedule with fresh reminders.
    void Suspend();
    /// From the resume sequence: cancels every reminder.
    void Resume() override;
    void CancelAllNotifications();
    /// Schedules `message` as a reminder `secondsInFuture` from now (nothing
    /// beyond 30 days, nothing before the channel is registered).
    void ScheduleNotification(double secondsInFuture, const std::string& message);

    void ScheduleNextUnlockPN();
    void ScheduleZapReadyPN();
    void SchedulePowersReadyPN();

    /// The reminders of the last save (until a resume cancels them).
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }

    /// Reminders go out only while the game is away.
    void OnApplicationPause(bool paused) override;

private:
    void HandOver();

    std::vector<ScheduledNotification> scheduled;
    bool initialized = false;
};

}  // namespace game
