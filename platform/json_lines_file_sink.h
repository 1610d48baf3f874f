#pragma once
// The desktop's analytics service: every record is appended as one line to
// a file in the data folder (readable by its owner only), by a thread of its
// own, so a slow or full disk never holds up a frame. When the file would
// grow past its size it becomes `<name>.1` (replacing the one before) and a
// new file is started.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_sink.h"
#include "platform/event_queue.h"

namespace platform {

struct JsonLinesFileSinkOptions {
    /// Records waiting for the writer at most; more drop the oldest.
    size_t queueCapacity = 4096;
    /// The size at which the file is turned over, bytes.
    uint64_t maxFileBytes = 4u << 20;
    /// Called by the writer thread with each batch before it is written
    /// (tests hold the writer here).
    std::function<void(const std::vector<std::string>&)> beforeWrite;
    /// Told once (from the writer thread) when the file cannot be written;
    /// unset: stderr.
    std::function<void(const std::string&)> warn;
};

class JsonLinesFileSink final : public AnalyticsSink {
public:
    JsonLinesFileSink(std::string path, JsonLinesFileSinkOptions options = {});
    /// Writes what is still queued, then stops the writer.
    ~JsonLinesFileSink() override;
    JsonLinesFileSink(const JsonLinesFileSink&) = delete;
    JsonLinesFileSink& operator=(const JsonLinesFileSink&) = delete;

    void Submit(std::string record) override;
    /// Dropped because the queue was full, plus lines the disk refused.
    uint64_t DroppedCount() const override;
    /// Records written to the file so far.
    uint64_t WrittenCount() const { return written_.load(); }
    /// Records waiting for the writer.
    size_t QueuedCount() const { return queue_.Size(); }
    const std::string& Path() const { return path_; }

private:
    void Run();
    bool WriteLines(const std::vector<std::string>& lines);

    std::string path_;
    JsonLinesFileSinkOptions options_;
    EventQueue queue_;
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> failed_{0};
    bool warned_ = false;  // writer thread only
    std::thread writer_;
};

}  // namespace platform
