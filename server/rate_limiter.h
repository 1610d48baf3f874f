#pragma once
// Requests per minute for one caller (a user or an address), as a bucket
// that refills steadily: a burst up to the limit, then the limit's pace.
// Held in memory by one server process; several processes behind a balancer
// each count their own share.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    /// `perMinute` 0 turns the limit off.
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    /// Takes one request for `caller` at `nowMs` (a steady clock). 0 when it
    /// may go on; otherwise the whole seconds until it may try again.
    int Take(const std::string& caller, int64_t nowMs);

private:
    struct Bucket {
        double tokens = 0;
        int64_t updatedMs = 0;
    };
    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t lastSweepMs_ = 0;
};

}  // namespace server
