// Analytics: events by name with ordered parameters, buffered and sent on Flush.
//
// Events are checked against the limits analytics services commonly impose, so an event that a
// real service would drop is caught here: names are snake_case (a lowercase letter, then
// lowercase letters, digits or underscores) of at most 40 characters, at most 25 parameters with
// distinct names, string values of at most 100 characters, finite numbers.
//
// Local backend: each accepted event becomes a JSON line {"name":...,"params":{...}} appended to
// `analytics.jsonl` in the data directory on Flush (or when the buffer fills), and an `analytics`
// trace line at once. Without a directory the lines are kept in memory, for tests. The game's
// bundle writes in the background (InBackground): Flush hands the lines to a writer thread, so no
// frame waits for the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/status.h"

namespace engine {

class AnalyticsFileSink;

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxParams = 25;
    static constexpr size_t kMaxStringLength = 100;  // code points
    static constexpr size_t kDefaultBufferLimit = 20;
    // Events kept while the file cannot be written; beyond this the oldest are dropped.
    static constexpr size_t kMaxPending = 1000;

    // Memory-only: flushed lines are kept and read back with Sent(). Flushes as the file mode does.
    Analytics();
    // Appends to `<dataDir>/analytics.jsonl`; writes once `bufferLimit` events are pending
    // (at most kMaxPending). An empty `dataDir` is a caller error that every Flush reports.
    explicit Analytics(std::filesystem::path dataDir, size_t bufferLimit = kDefaultBufferLimit);
    // As above, but Flush hands the lines to a writer thread (engine/services/analytics_sink.h)
    // and returns at once; what the writer could not do is logged on a later Report or Flush.
    static std::unique_ptr<Analytics> InBackground(const std::filesystem::path& dataDir,
                                                   size_t bufferLimit = kDefaultBufferLimit);
    // Close(); a failure is logged there.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Ok when the event was accepted. A rejected event is not sent: the result and a warning log
    // line say why.
    Status Report(std::string_view name, const AnalyticsParams& params);
    // Sends the pending events. On failure they stay pending for the next Flush and the file is
    // left as it was before the call (no partial line).
    Status Flush();

    // Background mode: waits until what was flushed is in the file (or the writer's next try
    // failed). Tools and tests only; elsewhere Ok at once.
    Status Drain();

    // The end of the run: flushes what is pending and, in background mode, stops the writer
    // (waiting for it at most AnalyticsFileSink::kCloseWaitSeconds). Ok when every event
    // reached the file; otherwise the error (also logged) says what was lost and why. Later
    // calls return the same outcome; in background mode events reported after it are dropped
    // and logged.
    Status Close();

    static Status Validate(std::string_view name, const AnalyticsParams& params);

    size_t Pending() const { return pending_.size(); }
    const std::vector<std::string>& Sent() const { return sent_; }  // memory-only mode
    const std::filesystem::path& FilePath() const { return file_; }  // empty in memory-only mode

private:
    std::filesystem::path dir_, file_;
    size_t bufferLimit_ = kDefaultBufferLimit;
    bool memoryOnly_ = true;
    std::vector<std::string> pending_;
    std::vector<std::string> sent_;
    std::unique_ptr<AnalyticsFileSink> sink_;  // background mode only
    std::optional<Status> closed_;             // Close's outcome, once closed

    void LogSinkProblems();
};

}  // namespace engine
