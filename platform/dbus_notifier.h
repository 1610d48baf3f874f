#pragma once
// Desktop notifications through the freedesktop notification service on
// the session bus (org.freedesktop.Notifications). Calls go out on a thread
// of the notifier's own, so a slow or hung service never holds a frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop_notifier.h"

namespace platform {

class DbusNotifier final : public DesktopNotifier {
public:
    /// `appName` is what the desktop shows as the sender; `warn` is told,
    /// once, when there is no session bus or no notification service (from
    /// the notifier's thread).
    DbusNotifier(std::string appName, std::function<void(const std::string&)> warn);
    /// Waits for calls still queued (each bounded by the call time-out).
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    /// Queues the notification; false once the service is known to be
    /// missing (the game then stops trying).
    bool Show(const DesktopNotification& notification) override;
    void CloseAll() override;

    /// Waits until every queued call has been made (tests).
    void Flush();
    /// Notifications the service accepted so far.
    int ShownCount() const;
    /// Whether a call found no bus or no service.
    bool Unavailable() const;

    /// Seconds a call may take before it is given up.
    static constexpr uint64_t kCallTimeoutMicros = 2'000'000;

private:
    struct Job {
        bool close = false;
        DesktopNotification notification;
    };
    void Run();
    void Do(const Job& job);
    void Report(const std::string& why);

    std::string appName_;
    std::function<void(const std::string&)> warn_;
    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    bool unavailable_ = false;
    int shown_ = 0;
    // Thread-only state: the connection and the ids of what is on screen.
    struct Bus;
    std::unique_ptr<Bus> bus_;
    std::vector<uint32_t> ids_;
    std::thread thread_;
};

}  // namespace platform
