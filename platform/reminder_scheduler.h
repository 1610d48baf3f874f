#pragma once
// Keeps the game's reminders and shows each at its time, for a notification
// service that can only show now. A thread of its own watches the clock, so
// reminders come while the game's frames are stopped (minimised, hidden);
// they go out only while the game is away, and none survive the process.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop_notifier.h"

namespace platform {

class DeviceClock;

struct ScheduledReminder {
    /// Device clock, UTC seconds.
    double deliverAt = 0;
    DesktopNotification notification;
};

class ReminderScheduler {
public:
    /// Neither is owned; both outlive the scheduler. The clock is read every
    /// `pollSeconds`, so a clock that jumps (the system's, or a test's) is
    /// followed within that time.
    ReminderScheduler(DesktopNotifier& notifier, const DeviceClock& clock,
                      double pollSeconds = 0.25);
    ~ReminderScheduler();
    ReminderScheduler(const ReminderScheduler&) = delete;
    ReminderScheduler& operator=(const ReminderScheduler&) = delete;

    /// The reminders from now on, in place of any before.
    void Replace(std::vector<ScheduledReminder> reminders);
    /// Drops every reminder and takes back those on the desktop.
    void CancelAll();
    /// Whether the game is away (in the background); only then do reminders
    /// go out. One that falls due while the player is there is dropped: what
    /// it announces is on screen.
    void SetAway(bool away);

    /// Delivers what is due now (the thread does this on its own; tests
    /// call it to run in step with their clock).
    void Poll();
    size_t PendingCount() const;
    int ShownCount() const;

private:
    void Run();
    void PollLocked();

    DesktopNotifier& notifier_;
    const DeviceClock& clock_;
    const double pollSeconds_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::vector<ScheduledReminder> reminders_;
    bool away_ = false;
    bool stop_ = false;
    int shown_ = 0;
    bool onDesktop_ = false;
    std::thread thread_;
};

}  // namespace platform
