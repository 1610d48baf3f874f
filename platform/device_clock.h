#pragma once
// The device's wall clock (UTC). Untrusted: the game only uses it as a fallback.

#include <atomic>

namespace platform {

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    /// Seconds since 1970-01-01 00:00 UTC.
    virtual double UtcNowSeconds() const = 0;
};

/// The operating system's clock.
class SystemDeviceClock final : public DeviceClock {
public:
    double UtcNowSeconds() const override;
};

/// A clock that tests (and scripted play) set by hand.
class ManualDeviceClock final : public DeviceClock {
public:
    explicit ManualDeviceClock(double utcSeconds = 1767225600.0) : now_(utcSeconds) {}
    double UtcNowSeconds() const override { return now_.load(); }
    void Set(double utcSeconds) { now_.store(utcSeconds); }
    void Advance(double seconds) { now_.store(now_.load() + seconds); }

private:
    std::atomic<double> now_;
};

}  // namespace platform
