#include "platform/json_lines_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Taken at a time: large enough that a burst costs one write, small enough
// that records stay in order with little held outside the queue.
constexpr size_t kBatch = 256;

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

JsonLinesFileSink::JsonLinesFileSink(std::string path, JsonLinesFileSinkOptions options)
    : path_(std::move(path)), options_(std::move(options)), queue_(options_.queueCapacity) {
    writer_ = std::thread([this] { Run(); });
}

JsonLinesFileSink::~JsonLinesFileSink() {
    queue_.Close();
    if (writer_.joinable()) writer_.join();
}

void JsonLinesFileSink::Submit(std::string record) {
    queue_.Push(std::move(record));
}

uint64_t JsonLinesFileSink::DroppedCount() const {
    return queue_.DroppedCount() + failed_.load();
}

void JsonLinesFileSink::Run() {
    while (true) {
        std::vector<std::string> batch = queue_.WaitAndTake(kBatch);
        if (batch.empty()) return;  // closed and drained
        if (options_.beforeWrite) options_.beforeWrite(batch);
        if (WriteLines(batch)) {
            written_ += batch.size();
        } else {
            failed_ += batch.size();
        }
    }
}

bool JsonLinesFileSink::WriteLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) + text.size() > options_.maxFileBytes)
        std::rename(path_.c_str(), (path_ + ".1").c_str());
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (!warned_) {
            // Once: the log is on the same disk and would fill with this.
            std::string why = "cannot write analytics events to " + path_ + ": " +
                              std::strerror(errno) + " (they are dropped and counted)";
            if (options_.warn)
                options_.warn(why);
            else
                std::fprintf(stderr, "mergeverse: %s\n", why.c_str());
            warned_ = true;
        }
        return false;
    }
    ::fchmod(fd, 0600);  // a file made by an older build may be wider
    bool ok = WriteAll(fd, text);
    ::close(fd);
    return ok;
}

}  // namespace platform
