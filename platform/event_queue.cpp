/*
 * Passes records between threads under one mutex, with a condition variable that wakes a waiting
 * taker on a push or on Close. Both ways of taking share TakeLocked.
 */
#include "platform/event_queue.h"

namespace platform {

void EventQueue::Push(std::string record) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Making room before appending keeps the size within capacity, which is at least 1, so
        // there is a record to pop.
        if (records_.size() >= capacity_) {
            records_.pop_front();
            ++dropped_;
        }
        records_.push_back(std::move(record));
    }
    ready_.notify_one();
}

// The caller must already hold lock_; the mutex is not recursive, so it is not taken here.
std::vector<std::string> EventQueue::TakeLocked(size_t max) {
    std::vector<std::string> batch;
    while (!records_.empty() && batch.size() < max) {
        batch.push_back(std::move(records_.front()));
        records_.pop_front();
    }
    return batch;
}

std::vector<std::string> EventQueue::WaitAndTake(size_t max) {
    std::unique_lock<std::mutex> hold(lock_);
    // The condition is checked under the lock, so an earlier push or a spurious wake-up does no
    // harm. After Close, leftover records still come out in batches before the first empty one.
    ready_.wait(hold, [this] { return closed_ || !records_.empty(); });
    return TakeLocked(max);
}

std::vector<std::string> EventQueue::TryTake(size_t max) {
    std::lock_guard<std::mutex> hold(lock_);
    return TakeLocked(max);
}

void EventQueue::Close() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
    }
    ready_.notify_all();
}

size_t EventQueue::Size() const {
    std::lock_guard<std::mutex> hold(lock_);
    return records_.size();
}

uint64_t EventQueue::DroppedCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return dropped_;
}

}  // namespace platform
