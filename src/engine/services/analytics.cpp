/*
 * Turns reported events into JSON lines and holds them until a flush passes them on. Report checks
 * an event, traces it, adds its line to pending_ and flushes once the buffer is full. Flush takes
 * one of three ways: into sent_ in memory-only mode, to the sink in background mode, or straight
 * to the file through AppendWholeText. On the direct way failed lines stay in pending_; the sink
 * keeps its own queue, and its problems come back through LogSinkProblems. Close flushes a last
 * time, closes the sink and remembers the outcome.
 */
#include "engine/services/analytics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/services/analytics_sink.h"
#include "engine/core/utf8.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Returns why `name` is not a valid event or parameter name, or an empty string.
std::string NameProblem(std::string_view name) {
    if (name.empty()) return "is empty";
    if (name.size() > Analytics::kMaxNameLength)
        return "is longer than " + std::to_string(Analytics::kMaxNameLength) + " characters";
    if (name[0] < 'a' || name[0] > 'z') return "must start with a lowercase letter";
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return "may hold only lowercase letters, digits and underscores";
    return {};
}

// Quoted for messages; names that fail validation may hold anything, so the quote is made safe.
std::string Quote(std::string_view text) {
    // Invalid UTF-8 becomes the replacement character here, where the default handler would throw
    // while an error message is being built.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

}  // namespace

Analytics::Analytics() : memoryOnly_(true) {}

// file_ is built from dir_, so dir_ must stay declared before it. A bufferLimit of 0 becomes 1,
// which flushes on each accepted event.
Analytics::Analytics(fs::path dataDir, size_t bufferLimit)
    : dir_(std::move(dataDir)),
      file_(dir_.empty() ? fs::path() : dir_ / kFileName),
      bufferLimit_(std::clamp<size_t>(bufferLimit, 1, kMaxPending)),
      memoryOnly_(false) {}

std::unique_ptr<Analytics> Analytics::InBackground(const fs::path& dataDir, size_t bufferLimit) {
    auto a = std::make_unique<Analytics>(dataDir, bufferLimit);
    // With an empty directory no sink is made, so Flush reaches its "no data directory" error
    // instead of handing lines to a writer.
    if (!dataDir.empty()) a->sink_ = std::make_unique<AnalyticsFileSink>(dataDir, kFileName);
    return a;
}

Analytics::~Analytics() { (void)Close(); }

Status Analytics::Close() {
    if (closed_) return *closed_;
    Status out = Status::Ok();
    if (!pending_.empty())
        if (Status s = Flush(); !s) {
            // Flush left the failed events in pending_, so its size is the number lost and must be
            // read before the clear.
            out = Status::Error(s.error + "; " + std::to_string(pending_.size()) + " events lost");
            pending_.clear();
        }
    if (sink_) {
        const Status closed = sink_->Close();
        LogSinkProblems();
        if (!closed && out) out = closed;
    }
    if (!out) Log::Error(out.error);
    // The destructor calls Close again; the stored outcome keeps it from flushing and logging the
    // same error twice.
    closed_ = out;
    return out;
}

void Analytics::LogSinkProblems() {
    if (!sink_) return;
    for (const std::string& p : sink_->TakeProblems()) Log::Error(p);
}

Status Analytics::Drain() {
    if (!sink_) return Status::Ok();
    Status s = sink_->Drain();
    LogSinkProblems();
    return s;
}

Status Analytics::Validate(std::string_view name, const AnalyticsParams& params) {
    if (std::string p = NameProblem(name); !p.empty())
        return Status::Error("event name " + Quote(name) + " " + p);
    if (params.size() > kMaxParams)
        return Status::Error("event " + Quote(name) + " has " + std::to_string(params.size()) +
                             " parameters, more than " + std::to_string(kMaxParams));
    for (size_t i = 0; i < params.size(); ++i) {
        const auto& [key, value] = params[i];
        if (std::string p = NameProblem(key); !p.empty())
            return Status::Error("event " + Quote(name) + ": parameter name " + Quote(key) + " " + p);
        // Comparing with each earlier parameter is cheap because the count was checked first: 25
        // parameters need at most 300 comparisons.
        for (size_t j = 0; j < i; ++j)
            if (params[j].first == key)
                return Status::Error("event " + Quote(name) + ": parameter " + Quote(key) + " appears twice");
        // JSON has no notation for NaN or infinity.
        if (const auto* d = std::get_if<double>(&value); d && !std::isfinite(*d))
            return Status::Error("event " + Quote(name) + ": parameter " + Quote(key) + " is not a finite number");
        if (const auto* s = std::get_if<std::string>(&value)) {
            // Report dumps the line with the strict default handler, which throws on invalid
            // UTF-8, so such text has to be turned away here.
            const auto length = Utf8Length(*s);
            if (!length)
                return Status::Error("event " + Quote(name) + ": parameter " + Quote(key) + " is not valid UTF-8");
            if (*length > kMaxStringLength)
                return Status::Error("event " + Quote(name) + ": parameter " + Quote(key) + " is longer than " +
                                     std::to_string(kMaxStringLength) + " characters");
        }
    }
    return Status::Ok();
}

Status Analytics::Report(std::string_view name, const AnalyticsParams& params) {
    LogSinkProblems();
    if (Status s = Validate(name, params); !s) {
        Log::Warn("analytics: event rejected: " + s.error);
        return s;
    }
    Json object = Json::object();
    for (const auto& [key, value] : params) object[key] = ToJson(value);
    // The trace line takes a copy of object; the next statement moves it away, so the order
    // matters.
    Trace::Emit("analytics", Json{{"name", name}, {"params", object}});
    pending_.push_back(Json{{"name", name}, {"params", std::move(object)}}.dump());

    if (pending_.size() > kMaxPending) {
        Log::Warn("analytics: " + file_.string() + " cannot be written; dropping the oldest event");
        pending_.erase(pending_.begin());
    }
    // After a failed flush the buffer is still at its limit, so each further event tries again.
    // The event itself was accepted, so the result stays Ok.
    if (pending_.size() >= bufferLimit_)
        if (Status s = Flush(); !s) Log::Error(s.error + " (events kept for the next flush)");
    return Status::Ok();
}

Status Analytics::Flush() {
    if (pending_.empty()) return Status::Ok();
    if (memoryOnly_) {
        sent_.insert(sent_.end(), pending_.begin(), pending_.end());
        pending_.clear();
        return Status::Ok();
    }
    if (file_.empty()) return Status::Error("analytics: no data directory given");
    if (sink_) {
        // From here the sink owns the lines. Ok means handed over, not written: a failed write
        // shows up as a sink problem, not in this result.
        sink_->Write(std::exchange(pending_, {}));
        LogSinkProblems();
        return Status::Ok();
    }
    std::string text;
    for (const auto& line : pending_) text += line + '\n';
    Status s = AppendWholeText(dir_, file_, text);
    if (s) pending_.clear();
    return s;
}

}  // namespace engine
