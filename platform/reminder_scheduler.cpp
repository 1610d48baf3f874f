/*
 * Checks a list of timed reminders against a clock on its own thread and hands the due ones to the
 * notifier. Run and Poll both go through PollLocked, which expects the mutex to be held already.
 * Replace and SetAway only change the shared state, which the next pass acts on.
 */
#include "platform/reminder_scheduler.h"

#include <chrono>

#include "platform/device_clock.h"

namespace platform {

ReminderScheduler::ReminderScheduler(DesktopNotifier& notifier, const DeviceClock& clock,
                                     double pollSeconds)
    : notifier_(notifier), clock_(clock), pollSeconds_(pollSeconds) {
    thread_ = std::thread([this] { Run(); });
}

ReminderScheduler::~ReminderScheduler() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock so it cannot slip in between Run's test of the flag and its sleep,
        // where the notification would be lost.
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ReminderScheduler::Replace(std::vector<ScheduledReminder> reminders) {
    std::lock_guard<std::mutex> hold(lock_);
    reminders_ = std::move(reminders);
}

void ReminderScheduler::CancelAll() {
    bool close = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        reminders_.clear();
        close = onDesktop_;
        onDesktop_ = false;
    }
    if (close) notifier_.CloseAll();
}

void ReminderScheduler::SetAway(bool away) {
    std::lock_guard<std::mutex> hold(lock_);
    away_ = away;
}

void ReminderScheduler::Poll() {
    std::lock_guard<std::mutex> hold(lock_);
    PollLocked();
}

void ReminderScheduler::PollLocked() {
    if (reminders_.empty()) return;
    const double now = clock_.UtcNowSeconds();
    std::vector<ScheduledReminder> keep;
    for (ScheduledReminder& r : reminders_) {
        // A due reminder leaves the list whether or not it gets shown, so a failed Show is not
        // retried. At 100.0, one set for 100.0 is due and one for 100.5 stays.
        if (r.deliverAt > now) {
            keep.push_back(std::move(r));
            continue;
        }
        // The notifier only queues (its calls go out on its own thread), so
        // showing under the lock holds nobody up.
        if (away_ && notifier_.Show(r.notification)) {
            ++shown_;
            onDesktop_ = true;
        }
    }
    reminders_ = std::move(keep);
}

size_t ReminderScheduler::PendingCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return reminders_.size();
}

int ReminderScheduler::ShownCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return shown_;
}

void ReminderScheduler::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stop_) {
        PollLocked();
        // The wait releases the lock, letting other calls in.
        wake_.wait_for(hold, std::chrono::duration<double>(pollSeconds_), [this] { return stop_; });
    }
}

}  // namespace platform
