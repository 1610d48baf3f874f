/*
 * Passes each log line to the registered sinks in the order they were added, under one mutex
 * shared by writing and registration. The sinks here print to stderr, write to a file or keep
 * lines in memory.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

// Function-local statics are built on first use, so logging works even during static
// initialisation elsewhere.
std::mutex& Log::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<LogSink*>& Log::Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

// The lock is held while sinks run, so a sink must not log or change the sink list from its own
// Write.
void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(Mutex());
    for (LogSink* sink : Sinks()) sink->Write(level, line);
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(Mutex());
    Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && !includeInfo_) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

FileLogSink::FileLogSink(const std::string& path) {
    std::error_code ec;
    // A failed rename is ignored through ec; the old log is then overwritten by the "w" mode
    // below.
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
    file_ = std::fopen(path.c_str(), "w");
}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (file_ == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
    // A separate mutex, because readers such as Lines and Count do not take the log's lock.
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(line)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int CaptureLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

int CaptureLogSink::CountContaining(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(part) != std::string::npos;
    }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
