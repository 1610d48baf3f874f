#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace server {

int RateLimiter::Take(const std::string& caller, int64_t nowMs) {
    if (perMinute_ <= 0) return 0;
    const double capacity = perMinute_;
    const double perMs = capacity / 60000.0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Full buckets carry no information: dropping them keeps the map as
    // small as the callers of the last minute.
    if (nowMs - lastSweepMs_ > 60000) {
        std::erase_if(buckets_, [&](const auto& entry) {
            return entry.second.tokens + (nowMs - entry.second.updatedMs) * perMs >= capacity;
        });
        lastSweepMs_ = nowMs;
    }
    auto [it, fresh] = buckets_.try_emplace(caller, Bucket{capacity, nowMs});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens = std::min(capacity, b.tokens + static_cast<double>(nowMs - b.updatedMs) * perMs);
        b.updatedMs = nowMs;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / perMs / 1000.0)));
}

}  // namespace server
