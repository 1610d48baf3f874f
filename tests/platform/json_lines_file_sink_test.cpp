#include "platform/json_lines_file_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The writer is held inside its first batch while the main thread keeps
// submitting: every submit returns (the test would hang otherwise), the queue
// stays at its capacity and the oldest records are the ones dropped.
TEST(JsonLinesFileSink, SubmitNeverWaitsForABlockedWriterAndCountsWhatItDrops) {
    testsupport::TempDir dir;
    const std::string path = dir.File("events.jsonl");
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    {
        platform::JsonLinesFileSinkOptions options;
        options.queueCapacity = 8;
        options.beforeWrite = [&](const std::vector<std::string>&) {
            if (!first) return;
            first = false;
            entered.set_value();
            released.wait();
        };
        platform::JsonLinesFileSink sink(path, options);
        sink.Submit("{\"n\":0}");
        entered.get_future().wait();  // the writer holds record 0 and waits

        for (int i = 1; i <= 100; ++i) sink.Submit("{\"n\":" + std::to_string(i) + "}");
        EXPECT_EQ(sink.QueuedCount(), 8u);
        EXPECT_EQ(sink.DroppedCount(), 92u);
        EXPECT_EQ(sink.WrittenCount(), 0u);

        release.set_value();
    }  // the destructor writes what is queued

    std::vector<std::string> expected = {"{\"n\":0}"};
    for (int i = 93; i <= 100; ++i) expected.push_back("{\"n\":" + std::to_string(i) + "}");
    EXPECT_EQ(ReadLines(path), expected);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(JsonLinesFileSink, TurnsTheFileOverAtItsSizeKeepingOneOlderFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("events.jsonl");
    const std::string record(99, 'x');  // 100 bytes with its newline
    {
        platform::JsonLinesFileSinkOptions options;
        options.maxFileBytes = 1000;
        platform::JsonLinesFileSink sink(path, options);
        for (int i = 0; i < 25; ++i) {
            sink.Submit(record);
            while (sink.WrittenCount() < static_cast<uint64_t>(i + 1)) std::this_thread::yield();
        }
    }
    // 25 records: ten in the first file (gone), ten in .1, five in the new one.
    EXPECT_EQ(ReadLines(path).size(), 5u);
    EXPECT_EQ(ReadLines(path + ".1").size(), 10u);
    struct stat st {};
    ASSERT_EQ(::stat((path + ".1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(JsonLinesFileSink, AFileThatCannotBeWrittenIsReportedOnceAndItsRecordsCounted) {
    testsupport::TempDir dir;
    std::vector<std::string> warnings;
    {
        platform::JsonLinesFileSinkOptions options;
        options.warn = [&](const std::string& line) { warnings.push_back(line); };
        platform::JsonLinesFileSink sink(dir.File("no-such-folder/events.jsonl"), options);
        for (int i = 0; i < 3; ++i) {
            sink.Submit("{}");
            while (sink.DroppedCount() < static_cast<uint64_t>(i + 1)) std::this_thread::yield();
        }
        EXPECT_EQ(sink.WrittenCount(), 0u);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot write analytics events"), std::string::npos);
}

}  // namespace
