/*
 * Shows desktop notifications through the session bus on a worker thread, so callers do not wait
 * for the bus. Show and CloseAll queue jobs under lock_, and Run takes them in order and hands
 * each to Do, which opens the connection on first use. The first failure to connect or to show a
 * notification goes through Report, which marks the service unavailable and empties the queue;
 * later requests are then refused.
 */
#include "platform/dbus_notifier.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace platform {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

}  // namespace

struct DbusNotifier::Bus {
    sd_bus* bus = nullptr;
    ~Bus() {
        // Sends what is still queued on the connection before closing it.
        if (bus != nullptr) sd_bus_flush_close_unref(bus);
    }
};

DbusNotifier::DbusNotifier(std::string appName, std::function<void(const std::string&)> warn)
    : appName_(std::move(appName)), warn_(std::move(warn)) {
    thread_ = std::thread([this] { Run(); });
}

DbusNotifier::~DbusNotifier() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    // Run returns only once the queue is empty, so jobs queued before destruction are still
    // carried out, and this may wait for them.
    if (thread_.joinable()) thread_.join();
}

bool DbusNotifier::Show(const DesktopNotification& notification) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (unavailable_) return false;
        // True from Show means queued, not displayed; a failure comes later, through warn_.
        jobs_.push_back({false, notification});
    }
    wake_.notify_one();
    return true;
}

void DbusNotifier::CloseAll() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (unavailable_) return;
        // Closing goes through the same queue, so it covers notifications requested before it and
        // leaves later ones alone.
        jobs_.push_back({true, {}});
    }
    wake_.notify_one();
}

void DbusNotifier::Flush() {
    std::unique_lock<std::mutex> hold(lock_);
    // An empty queue is not enough: the last job may have been taken out and still be running,
    // which busy_ tells.
    idle_.wait(hold, [this] { return jobs_.empty() && !busy_; });
}

int DbusNotifier::ShownCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return shown_;
}

bool DbusNotifier::Unavailable() const {
    std::lock_guard<std::mutex> hold(lock_);
    return unavailable_;
}

void DbusNotifier::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set in the same locked section that removes the job, so Flush cannot find the queue
            // empty and the worker idle in between.
            busy_ = true;
        }
        // Runs without the lock, so Show is not held up by a slow bus call.
        Do(job);
        {
            std::lock_guard<std::mutex> hold(lock_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void DbusNotifier::Report(const std::string& why) {
    bool first = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        first = !unavailable_;
        unavailable_ = true;
        jobs_.clear();
    }
    // Called on the worker thread, once, and outside the lock, so the callback may call Show. It
    // must not call Flush, which would wait for the very job that is reporting.
    if (first && warn_) warn_(why);
}

void DbusNotifier::Do(const Job& job) {
    if (!bus_) {
        auto bus = std::make_unique<Bus>();
        int rc = sd_bus_open_user(&bus->bus);
        if (rc < 0) {
            bus->bus = nullptr;
            Report(std::string("No desktop notifications: no session bus (") + std::strerror(-rc) +
                   ")");
            return;
        }
        sd_bus_set_method_call_timeout(bus->bus, kCallTimeoutMicros);
        bus_ = std::move(bus);
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (job.close) {
        for (uint32_t id : ids_) {
            sd_bus_call_method(bus_->bus, kService, kPath, kInterface, "CloseNotification", &error,
                               nullptr, "u", id);
            // The error must be empty again before the next call can use it. A notification that
            // cannot be closed is passed over, and the rest are still tried.
            sd_bus_error_free(&error);
            error = SD_BUS_ERROR_NULL;
        }
        ids_.clear();
        return;
    }
    const DesktopNotification& n = job.notification;
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints,
    // expire_timeout): no actions, the server's own time-out. The badge has
    // no standard hint; it goes as a vendor hint beside the desktop entry.
    int rc = sd_bus_call_method(bus_->bus, kService, kPath, kInterface, "Notify", &error, &reply,
                                "susssasa{sv}i", appName_.c_str(), 0U, "", n.title.c_str(),
                                n.body.c_str(), 0, 2, "desktop-entry", "s", "mergeverse",
                                "x-mergeverse-badge", "i", n.badge, -1);
    if (rc < 0) {
        // The name is copied because freeing the error releases the text it points to.
        std::string name = error.name != nullptr ? error.name : std::strerror(-rc);
        sd_bus_error_free(&error);
        Report("No desktop notifications: the notification service did not answer (" + name + ")");
        return;
    }
    uint32_t id = 0;
    // The id the server chose is kept so that a later close job can name this notification.
    if (sd_bus_message_read(reply, "u", &id) >= 0) ids_.push_back(id);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    // ShownCount reads the counter from other threads, so the lock is needed here though the bus
    // work above ran without it.
    std::lock_guard<std::mutex> hold(lock_);
    ++shown_;
}

}  // namespace platform
