// The background writer of the analytics file: lines arrive whole and in order, a frame's Flush
// never waits for the disk (shown with a writer held inside a write), a failing
// folder keeps the lines for the next try, and what cannot be kept is counted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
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

// A disk that holds the writer until the test lets it go.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    int entered = 0;
    void Open() {
        { std::lock_guard<std::mutex> l(m); open = true; }
        cv.notify_all();
    }
    // Blocks until Open, after telling WaitEntered that a write has begun.
    void Pass() {
        std::unique_lock<std::mutex> l(m);
        ++entered;
        cv.notify_all();
        cv.wait(l, [&] { return open; });
    }
    void WaitEntered() {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return entered > 0; });
    }
};

// The writer is held inside a write: new lines still go in at once and stay queued, and once
// the disk answers they arrive in order.
TEST(AnalyticsSink, WritesNeverWaitForTheWriter) {
    TempDir dir;
    auto gate = std::make_shared<Gate>();
    AnalyticsFileSink sink(dir.path(), "analytics.jsonl",
                           [gate](const auto& d, const auto& f, const std::string& text) {
                               gate->Pass();
                               return engine::AppendWholeText(d, f, text);
                           });
    sink.Write(Numbered(0, 1));
    gate->WaitEntered();
    for (int i = 1; i < 6; ++i) sink.Write(Numbered(i, i + 1));
    EXPECT_EQ(sink.Queued(), 6u);
    gate->Open();
    ASSERT_TRUE(sink.Drain().ok);
    ASSERT_TRUE(sink.Close().ok);
    EXPECT_EQ(ReadFile(dir.path() / "analytics.jsonl"), Joined(Numbered(0, 6)));
}

// A write that never returns (a disk that stopped answering) must not hold the process's end:
// Close gives up after its wait and counts the lines as lost.
TEST(AnalyticsSink, CloseDoesNotWaitForEverOnAStuckWriter) {
    auto gate = std::make_shared<Gate>();
    TempDir dir;
    engine::Status closed;
    {
        AnalyticsFileSink sink(dir.path(), "analytics.jsonl",
                               [gate](const auto&, const auto&, const std::string&) {
                                   gate->Pass();
                                   return engine::Status::Ok();
                               },
                               /*closeWaitSeconds=*/0.01);
        sink.Write(Numbered(0, 3));
        gate->WaitEntered();
        closed = sink.Close();
    }
    gate->Open();  // the writer left behind ends on its own share of the state
    EXPECT_FALSE(closed.ok);
    EXPECT_NE(closed.error.find("did not finish"), std::string::npos) << closed.error;
    EXPECT_NE(closed.error.find("3 events lost"), std::string::npos) << closed.error;
}

// What stands at the file's place decides nothing but the answer: a FIFO (with or without a
// reader), a device, a symbolic link are refused at once and named; a new file is private.
TEST(AnalyticsSink, OnlyARegularFileIsWrittenAndANewOneIsPrivate) {
    TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    ASSERT_TRUE(engine::AppendWholeText(dir.path(), file, "{}\n").ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const auto fifo = dir.path() / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    engine::Status s = engine::AppendWholeText(dir.path(), fifo, "{}\n");  // no reader: must not block
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("is not a regular file"), std::string::npos) << s.error;
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    s = engine::AppendWholeText(dir.path(), fifo, "{}\n");
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("is not a regular file (a FIFO)"), std::string::npos) << s.error;
    char buf[8];
    EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "nothing went into the pipe";
    ::close(reader);

    s = engine::AppendWholeText("/dev", "/dev/null", "{}\n");
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("is not a regular file (a character device)"), std::string::npos) << s.error;

    const auto link = dir.path() / "link.jsonl";
    std::filesystem::create_symlink(file, link);
    s = engine::AppendWholeText(dir.path(), link, "{\"x\":1}\n");
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("is a symbolic link"), std::string::npos) << s.error;
    EXPECT_EQ(ReadFile(file), "{}\n") << "the link's target is untouched";
}

// The game's service on a FIFO: the events are refused and reported, and the service ends.
TEST(AnalyticsSink, TheServiceOnAFifoReportsAndEnds) {
    engine::Log::SetConsoleLevel("off");
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "analytics.jsonl").c_str(), 0600), 0);
    TraceCapture trace;
    {
        auto analytics = Analytics::InBackground(dir.path());
        ASSERT_TRUE(analytics->Report("level_start", {}).ok);
        ASSERT_TRUE(analytics->Flush().ok);
        const engine::Status drained = analytics->Drain();
        EXPECT_FALSE(drained.ok);
        EXPECT_NE(drained.error.find("is not a regular file"), std::string::npos) << drained.error;
    }
    const auto errors = trace.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("1 events lost"), std::string::npos) << errors.back();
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

// The writer without a thread (the browser build's): each Write is in the file when it returns,
// a failed batch waits for the next Write (each line once, in order), and what overflows the
// queue is counted when the sink closes.
TEST(AnalyticsSink, TheInlineWriterKeepsTheSameRulesOnTheCallersThread) {
    engine::Log::SetConsoleLevel("off");
    TempDir dir;
    const auto data = dir.path() / "data";
    AnalyticsFileSink sink(data, "analytics.jsonl", engine::AppendWholeText, AnalyticsFileSink::kCloseWaitSeconds,
                           AnalyticsFileSink::Mode::Inline);
    sink.Write(Numbered(0, 3));
    EXPECT_EQ(ReadFile(data / "analytics.jsonl"), Joined(Numbered(0, 3))) << "written before Write returns";

    std::filesystem::remove_all(data);
    svc_test::WriteFile(data, "in the way");
    sink.Write(Numbered(3, 5));
    EXPECT_EQ(sink.Queued(), 2u);
    const engine::Status failed = sink.Drain();
    EXPECT_NE(failed.error.find("2 events kept"), std::string::npos) << failed.error;
    EXPECT_FALSE(sink.TakeProblems().empty());
    std::filesystem::remove(data);
    sink.Write(Numbered(5, 6));
    EXPECT_EQ(ReadFile(data / "analytics.jsonl"), Joined(Numbered(3, 6))) << "each line once, in order";
    ASSERT_TRUE(sink.Drain().ok);

    std::filesystem::remove_all(data);
    svc_test::WriteFile(data, "in the way");
    sink.Write(Numbered(0, static_cast<int>(AnalyticsFileSink::kMaxQueuedLines) + 4));
    EXPECT_EQ(sink.Queued(), AnalyticsFileSink::kMaxQueuedLines);
    const engine::Status closed = sink.Close();
    EXPECT_NE(closed.error.find(std::to_string(AnalyticsFileSink::kMaxQueuedLines + 4) + " events lost"),
              std::string::npos)
        << closed.error;
}
