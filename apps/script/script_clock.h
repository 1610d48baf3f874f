#pragma once
// Time in scripted play: a device clock that starts where the last scripted
// run in the same data folder stopped (a fixed date the first time), runs
// with the back-end's real time and jumps with `clock +S`; and a time server
// that answers with that same clock. Scripts are repeatable with a seed.

#include <string>

#include "platform/backend.h"
#include "platform/device_clock.h"
#include "platform/ntp_client.h"

namespace script {

class ScriptClock final : public platform::DeviceClock {
public:
    /// 2027-01-01 00:00 UTC: where a data folder's first scripted run starts.
    static constexpr double kFirstStart = 1798761600.0;

    /// Starts from the time kept in `dataDir` (or kFirstStart).
    ScriptClock(platform::Backend& backend, const std::string& dataDir);

    double UtcNowSeconds() const override { return start_ + backend_.RealTimeSeconds() + offset_; }
    void Advance(double seconds) { offset_ += seconds; }
    /// Keeps the current time in the data folder for the next run.
    bool Keep(std::string* error) const;

private:
    std::string Path() const { return dataDir_ + "/script-clock.txt"; }
    platform::Backend& backend_;
    std::string dataDir_;
    double start_ = kFirstStart;
    double offset_ = 0;
};

/// A time server that always answers with the script's clock.
class FakeTimeServer final : public platform::NtpClient {
public:
    explicit FakeTimeServer(const ScriptClock& clock) : clock_(clock) {}
    std::optional<double> RequestUnixTime(const std::string& host, std::string* error) override {
        return clock_.UtcNowSeconds();
    }

private:
    const ScriptClock& clock_;
};

}  // namespace script
