#pragma once
// Where the game's analytics records go. A record is one JSON object as
// text; the sink decides how and when it leaves the process. Submit is called
// on the main thread, in the middle of a frame, so it must never wait for a
// disk or a network.

#include <cstdint>
#include <string>

namespace platform {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// Hands one record over; returns at once whatever the sink is doing.
    virtual void Submit(std::string record) = 0;
    /// Records given up because the sink could not keep up (or write).
    virtual uint64_t DroppedCount() const = 0;
};

}  // namespace platform
