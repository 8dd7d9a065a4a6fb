// The background writer of the analytics file: lines arrive whole and in order, a frame's Flush
// never waits for the disk (shown with a writer stuck on a pipe nobody reads yet), a failing
// folder keeps the lines for the next try, and what cannot be kept is counted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_sink.h"
#include "support.h"

using engine::Analytics;
using engine::AnalyticsFileSink;
using svc_test::ReadFile;
using svc_test::TempDir;
using svc_test::TraceCapture;

namespace {

std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("{\"n\":" + std::to_string(i) + "}");
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

TEST(AnalyticsSink, WritesEveryBatchWholeAndInOrder) {
    TempDir dir;
    AnalyticsFileSink sink(dir.path() / "data", "analytics.jsonl");
    EXPECT_EQ(sink.FilePath(), dir.path() / "data" / "analytics.jsonl");
    sink.Write(Numbered(0, 3));
    sink.Write({});
    sink.Write(Numbered(3, 50));
    ASSERT_TRUE(sink.Drain().ok);
    EXPECT_EQ(ReadFile(sink.FilePath()), Joined(Numbered(0, 50)));
    EXPECT_EQ(sink.Queued(), 0u);
    EXPECT_TRUE(sink.TakeProblems().empty());
    ASSERT_TRUE(sink.Close().ok);
}

// The writer is held in open() on a pipe with no reader: Flush and the next events still return,
// the lines stay queued, and once a reader comes they arrive in order.
TEST(AnalyticsSink, AFlushNeverWaitsForTheWriter) {
    TempDir dir;
    const auto fifo = dir.path() / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto analytics = Analytics::InBackground(dir.path());
    ASSERT_TRUE(analytics->Report("level_start", {{"level_number", int64_t(1)}}).ok);
    ASSERT_TRUE(analytics->Flush().ok);  // the writer takes it and blocks opening the pipe
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(analytics->Report("level_finish", {{"time", int64_t(i)}}).ok);
        ASSERT_TRUE(analytics->Flush().ok);
    }
    EXPECT_EQ(analytics->Pending(), 0u);

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(analytics->Drain().ok);
    analytics.reset();  // the writer closes its end: the read below ends
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
    ::close(reader);
    std::string want = "{\"name\":\"level_start\",\"params\":{\"level_number\":1}}\n";
    for (int i = 0; i < 5; ++i) want += "{\"name\":\"level_finish\",\"params\":{\"time\":" + std::to_string(i) + "}}\n";
    EXPECT_EQ(got, want);
}

TEST(AnalyticsSink, AFailedWriteKeepsTheLinesForTheNextTry) {
    engine::Log::SetConsoleLevel("off");
    TempDir dir;
    const auto data = dir.path() / "data";
    svc_test::WriteFile(data, "in the way");  // a file where the folder should be
    AnalyticsFileSink sink(data, "analytics.jsonl");
    sink.Write(Numbered(0, 2));
    const engine::Status failed = sink.Drain();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find(data.string()), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find("2 events kept"), std::string::npos) << failed.error;
    EXPECT_EQ(sink.Queued(), 2u);
    const auto problems = sink.TakeProblems();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(data.string()), std::string::npos);

    std::filesystem::remove(data);
    sink.Write(Numbered(2, 3));
    ASSERT_TRUE(sink.Drain().ok);
    EXPECT_EQ(ReadFile(data / "analytics.jsonl"), Joined(Numbered(0, 3))) << "each line once, in order";
    ASSERT_TRUE(sink.Close().ok);
}

TEST(AnalyticsSink, WhatCannotBeKeptIsCountedAsLost) {
    engine::Log::SetConsoleLevel("off");
    TempDir dir;
    const auto data = dir.path() / "data";
    svc_test::WriteFile(data, "in the way");
    AnalyticsFileSink sink(data, "analytics.jsonl");
    sink.Write(Numbered(0, 2));
    ASSERT_FALSE(sink.Drain().ok);
    sink.Write(Numbered(2, static_cast<int>(AnalyticsFileSink::kMaxQueuedLines) + 7));
    EXPECT_LE(sink.Queued(), AnalyticsFileSink::kMaxQueuedLines);
    const engine::Status closed = sink.Close();
    EXPECT_FALSE(closed.ok);
    // Every line was dropped or left unwritten: the count says how many.
    EXPECT_NE(closed.error.find(std::to_string(AnalyticsFileSink::kMaxQueuedLines + 7) + " events lost"),
              std::string::npos)
        << closed.error;
    sink.Write(Numbered(0, 1));  // after Close: refused, counted
    EXPECT_NE(sink.Close().error.find(std::to_string(AnalyticsFileSink::kMaxQueuedLines + 8) + " events lost"),
              std::string::npos);
}

// The game's bundle: problems the writer met reach the log on the frame's thread, at the next
// call; the last events are written when the service goes.
TEST(AnalyticsSink, TheBackgroundServiceLogsTheWritersProblemsAndWritesAtTheEnd) {
    engine::Log::SetConsoleLevel("off");
    TempDir dir;
    const auto data = dir.path() / "data";
    {
        auto analytics = Analytics::InBackground(data);
        EXPECT_EQ(analytics->FilePath(), data / "analytics.jsonl");
        ASSERT_TRUE(analytics->Report("level_start", {}).ok);
        ASSERT_TRUE(analytics->Flush().ok);
        ASSERT_TRUE(analytics->Drain().ok);
        EXPECT_EQ(ReadFile(data / "analytics.jsonl"), "{\"name\":\"level_start\",\"params\":{}}\n");
        ASSERT_TRUE(analytics->Report("level_finish", {}).ok);  // pending at the end
    }
    EXPECT_EQ(ReadFile(data / "analytics.jsonl"),
              "{\"name\":\"level_start\",\"params\":{}}\n{\"name\":\"level_finish\",\"params\":{}}\n");

    const auto blocked = dir.path() / "blocked";
    svc_test::WriteFile(blocked, "in the way");
    TraceCapture trace;
    {
        auto analytics = Analytics::InBackground(blocked);
        ASSERT_TRUE(analytics->Report("level_start", {}).ok);
        ASSERT_TRUE(analytics->Flush().ok) << "a frame is never told of the disk";
        EXPECT_FALSE(analytics->Drain().ok);
        EXPECT_FALSE(trace.Errors().empty()) << "the writer's failure is logged";
    }
    const auto errors = trace.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("1 events lost"), std::string::npos) << errors.back();
}

}  // namespace
