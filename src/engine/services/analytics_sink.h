// The local analytics backend's writer: finished event lines are appended to a file by a thread
// of its own, so a frame that reports or flushes only hands text over and never waits for the
// disk.
//
// Lines reach the file in the order given, each batch whole or not at all (a failed write is cut
// back, so no partial line is left). A batch that cannot be written stays queued and is tried
// again when more lines arrive, on Drain, or kRetrySeconds later; past kMaxQueuedLines the oldest
// waiting lines are dropped and counted. The writer never logs (the log and the trace belong to
// the frame's thread): what went wrong is collected for the owner to log with TakeProblems.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/status.h"

namespace engine {

// Appends `text` to `file` (creating `dir` and the file, mode 0644) as a whole or not at all.
Status AppendWholeText(const std::filesystem::path& dir, const std::filesystem::path& file, const std::string& text);

class AnalyticsFileSink {
public:
    static constexpr size_t kMaxQueuedLines = 1000;
    static constexpr double kRetrySeconds = 1.0;

    // Appends to `dir / fileName`; the writer thread starts at once and idles until given lines.
    AnalyticsFileSink(std::filesystem::path dir, const std::string& fileName);
    // Close(), its outcome dropped: call Close first to learn whether lines were lost.
    ~AnalyticsFileSink();
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    // Queues whole lines (without their line ends) and returns at once.
    void Write(std::vector<std::string> lines);
    // Waits until every line queued so far is in the file, or the writer's next try after this
    // call has failed (the lines stay queued). For tools and tests: a frame never waits here.
    Status Drain();
    // One last try for what is queued, then the writer stops. Ok when nothing was lost; later
    // Writes are refused (their lines counted as lost in the next Close).
    Status Close();
    // Problems met since the last call, oldest first.
    std::vector<std::string> TakeProblems();

    const std::filesystem::path& FilePath() const { return file_; }
    size_t Queued() const;

private:
    void Run();
    // Caller holds mutex_.
    void DropOldest();

    const std::filesystem::path dir_, file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: lines, a retry request or the stop
    std::condition_variable done_;  // Drain: a try has finished
    std::deque<std::string> queue_;
    size_t inFlight_ = 0;       // lines at the front of queue_ that the writer is writing now
    uint64_t tries_ = 0;        // finished write tries
    bool lastTryFailed_ = false;
    std::string lastError_;
    bool retryNow_ = false;
    bool stop_ = false;
    bool closed_ = false;
    bool writerDone_ = false;  // the writer thread has finished
    size_t lost_ = 0;           // dropped or refused lines, reported by Close
    std::vector<std::string> problems_;
    std::thread writer_;        // last: starts once everything above is ready
};

}  // namespace engine
