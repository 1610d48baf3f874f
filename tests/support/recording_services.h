#pragma once
// Recorders for the game's outside services: vibrations, analytics records,
// desktop notifications and the links it opens, kept for tests to read.

#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics_sink.h"
#include "platform/desktop_notifier.h"
#include "platform/haptics.h"
#include "platform/url_opener.h"

namespace testsupport {

class RecordingHaptics final : public platform::Haptics {
public:
    void Play(platform::HapticImpact impact) override { played.push_back(impact); }
    std::vector<platform::HapticImpact> played;
};

class RecordingAnalyticsSink final : public platform::AnalyticsSink {
public:
    void Submit(std::string record) override {
        std::lock_guard<std::mutex> hold(lock_);
        records_.push_back(std::move(record));
    }
    uint64_t DroppedCount() const override { return 0; }
    std::vector<std::string> Records() const {
        std::lock_guard<std::mutex> hold(lock_);
        return records_;
    }
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        records_.clear();
    }
    /// Records of that name ("return_from_idle"); with `key`, only those
    /// whose property `key` is the text `value`.
    int Count(const std::string& name, const std::string& key = "",
              const std::string& value = "") const;

private:
    mutable std::mutex lock_;
    std::vector<std::string> records_;
};

// Called from the reminder scheduler's thread as well as the test's.
class RecordingNotifier final : public platform::DesktopNotifier {
public:
    bool Show(const platform::DesktopNotification& notification) override {
        std::lock_guard<std::mutex> hold(lock_);
        shown_.push_back(notification);
        return true;
    }
    void CloseAll() override {
        std::lock_guard<std::mutex> hold(lock_);
        ++closeAllCalls_;
    }
    std::vector<platform::DesktopNotification> Shown() const {
        std::lock_guard<std::mutex> hold(lock_);
        return shown_;
    }
    int CloseAllCalls() const {
        std::lock_guard<std::mutex> hold(lock_);
        return closeAllCalls_;
    }

private:
    mutable std::mutex lock_;
    std::vector<platform::DesktopNotification> shown_;
    int closeAllCalls_ = 0;
};

class RecordingUrlOpener final : public platform::UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override {
        opened.push_back(url);
        if (!succeed && error != nullptr) *error = "no desktop";
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

}  // namespace testsupport
