#pragma once
// No window, no sound: every frame lasts exactly 1/60 s of real time, so runs
// are repeatable. Tests and scripts inject platform events by hand.

#include <deque>

#include "platform/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessBackend(WindowSize size = {1080, 1920}) : size_(size) {}

    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    double RealTimeSeconds() override {
        return static_cast<double>(frames_) * kFrameSeconds + extra_;
    }
    void EndFrame(double targetFrameSeconds) override { ++frames_; }
    WindowSize GetWindowSize() const override { return size_; }
    void RequestQuit() override { Push({PlatformEvent::Type::Quit}); }

    /// Queues an event for the next poll.
    void Push(PlatformEvent event) { pending_.push_back(std::move(event)); }
    /// Makes the next frame look as if `seconds` more real time had passed
    /// (a long frame, or time spent suspended).
    void AddRealTime(double seconds) { extra_ += seconds; }
    void SetWindowSize(WindowSize size) { size_ = size; }

private:
    WindowSize size_;
    std::deque<PlatformEvent> pending_;
    long long frames_ = 0;
    double extra_ = 0;
};

}  // namespace platform
