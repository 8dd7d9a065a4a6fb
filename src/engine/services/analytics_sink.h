// The local analytics backend's writer: finished event lines are appended to a file by a thread
// of its own, so a frame that reports or flushes only hands text over and never waits for the
// disk.
//
// Lines reach the file in the order given, each batch whole or not at all (a failed write is cut
// back, so no partial line is left). A batch that cannot be written stays queued and is tried
// again when more lines arrive, on Drain, or kRetrySeconds later; past kMaxQueuedLines the oldest
// waiting lines are dropped and counted. The writer never logs (the log and the trace belong to
// the frame's thread): what went wrong is collected for the owner to log with TakeProblems.
//
// Where the build has no threads (the browser's), or when asked for (Mode::Inline), the same
// queue is written on the caller's thread instead: each Write tries the whole queue at once (a
// write to the page's in-memory file system does not wait for a disk), a failed batch stays
// queued for the next Write, Drain or Close, and nothing retries by the clock.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/threads.h"
#include "engine/services/status.h"

namespace engine {

// Appends `text` to `file` (creating `dir`, and the file with mode 0600) as a whole or not at
// all. Refuses, without waiting, a file that is not a regular file (a FIFO, a device) or that is
// a symbolic link.
Status AppendWholeText(const std::filesystem::path& dir, const std::filesystem::path& file, const std::string& text);

class AnalyticsFileSink {
public:
    static constexpr size_t kMaxQueuedLines = 1000;
    static constexpr double kRetrySeconds = 1.0;
    // How long Close waits for a write under way (a disk that has stopped answering): the
    // process must be able to end, and the events are worth less than a hung exit.
    static constexpr double kCloseWaitSeconds = 5.0;

    // What the writer calls to append a batch (AppendWholeText; tests stand in a slow disk).
    using WriteFn = std::function<Status(const std::filesystem::path& dir, const std::filesystem::path& file,
                                         const std::string& text)>;

    enum class Mode { Thread, Inline };
    static constexpr Mode kDefaultMode = kThreadsAvailable ? Mode::Thread : Mode::Inline;

    // Appends to `dir / fileName`; the writer thread starts at once and idles until given lines.
    AnalyticsFileSink(std::filesystem::path dir, const std::string& fileName, WriteFn write = AppendWholeText,
                      double closeWaitSeconds = kCloseWaitSeconds, Mode mode = kDefaultMode);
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
    // Writes are refused (their lines counted as lost in the next Close). A writer still busy
    // after the close wait is left to finish on its own, and its lines count as lost.
    Status Close();
    // Problems met since the last call, oldest first.
    std::vector<std::string> TakeProblems();

    const std::filesystem::path& FilePath() const { return file_; }
    size_t Queued() const;

private:
    // Everything the writer thread touches: shared with it, so a writer left behind by Close
    // never outlives what it uses.
    struct State {
        std::filesystem::path dir, file;
        WriteFn write;
        mutable std::mutex mutex;
        std::condition_variable wake;  // the writer: lines, a retry request or the stop
        std::condition_variable done;  // Drain, Close: a try has finished
        std::deque<std::string> queue;
        size_t inFlight = 0;       // lines at the front of queue that the writer is writing now
        uint64_t tries = 0;        // finished write tries
        bool lastTryFailed = false;
        std::string lastError;
        bool retryNow = false;
        bool stop = false;
        bool writerDone = false;  // the writer thread has finished
        bool abandoned = false;   // Close stopped waiting for the writer
        size_t lost = 0;          // dropped or refused lines, reported by Close
        std::vector<std::string> problems;
        // Caller holds mutex.
        void DropOldest();
    };
    static void Run(const std::shared_ptr<State>& s);
    // One try for the whole queue; the caller holds `lock` (released during the write).
    // Returns whether the try failed.
    static bool TryQueued(State& s, std::unique_lock<std::mutex>& lock);

    const std::filesystem::path file_;
    const double closeWait_;
    std::shared_ptr<State> state_;
    const Mode mode_;
    bool closed_ = false;
    std::thread writer_;  // last: starts once everything above is ready
};

}  // namespace engine
