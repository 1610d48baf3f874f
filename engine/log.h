#pragma once
// The engine log: information, warning and error lines of plain text.
// Lines go to every registered sink (stderr and the data folder's log file in
// the game; a capture in tests).

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    /// Sinks are not owned; remove a sink before it is destroyed.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

private:
    static std::mutex& Mutex();
    static std::vector<LogSink*>& Sinks();
};

/// Writes lines to stderr. Info lines can be silenced (the headless runner
/// keeps stderr for warnings unless asked to be verbose).
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(bool includeInfo = true) : includeInfo_(includeInfo) {}
    void Write(LogLevel level, std::string_view line) override;

private:
    bool includeInfo_;
};

/// Appends lines to a file, flushing each one so that a crash keeps them.
class FileLogSink final : public LogSink {
public:
    /// Opens `path` for writing, moving an older log to `path` + ".1" first.
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

/// Keeps every line in memory; for tests.
class CaptureLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    CaptureLogSink() { Log::AddSink(this); }
    ~CaptureLogSink() override { Log::RemoveSink(this); }
    void Write(LogLevel level, std::string_view line) override;

    std::vector<Line> Lines() const;
    /// Number of lines exactly equal to `text`.
    int Count(std::string_view text) const;
    /// Number of lines containing `part`.
    int CountContaining(std::string_view part) const;
    bool Contains(std::string_view part) const { return CountContaining(part) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine
