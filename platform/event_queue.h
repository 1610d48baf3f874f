#pragma once
// A bounded first-in first-out queue of records between the main thread and
// a worker that sends them on (the event file's writer now, a batch poster
// later). Push never waits for the worker: the lock is held only to append
// or to take a batch, never while a record is written. When the queue is
// full the oldest record makes room and is counted as dropped, so what
// reaches the worker after a stall is the latest play.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class EventQueue {
public:
    explicit EventQueue(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    /// Appends `record`, dropping the oldest one when the queue is full.
    void Push(std::string record);
    /// Waits until there is a record or Close was called, then takes up to
    /// `max` records, oldest first. Empty once closed and drained.
    std::vector<std::string> WaitAndTake(size_t max);
    /// Takes up to `max` records without waiting.
    std::vector<std::string> TryTake(size_t max);
    /// Wakes the worker for good; later pushes are still queued.
    void Close();

    size_t Size() const;
    size_t Capacity() const { return capacity_; }
    uint64_t DroppedCount() const;

private:
    std::vector<std::string> TakeLocked(size_t max);

    const size_t capacity_;
    mutable std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::string> records_;
    uint64_t dropped_ = 0;
    bool closed_ = false;
};

}  // namespace platform
