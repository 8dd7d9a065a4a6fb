#include "engine/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/services/utf8.h"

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
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

std::string Errno(const char* what, const fs::path& path) {
    return std::string("analytics: cannot ") + what + " " + path.string() + ": " + std::strerror(errno);
}

// Appends `text` as a whole or not at all: a failed write is cut back to the old end of the file.
Status AppendAll(const fs::path& dir, const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Status::Error("analytics: cannot create " + dir.string() + ": " + ec.message());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Error(Errno("open", file));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Status s = Status::Error(Errno("stat", file));
        ::close(fd);
        return s;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            Status s = Status::Error(Errno("write", file));
            if (::ftruncate(fd, st.st_size) != 0) s.error += " (and could not undo a partial line)";
            ::close(fd);
            return s;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return Status::Error(Errno("write", file));
    return Status::Ok();
}

}  // namespace

Analytics::Analytics() : memoryOnly_(true) {}

Analytics::Analytics(fs::path dataDir, size_t bufferLimit)
    : dir_(std::move(dataDir)),
      file_(dir_.empty() ? fs::path() : dir_ / kFileName),
      bufferLimit_(std::clamp<size_t>(bufferLimit, 1, kMaxPending)),
      memoryOnly_(false) {}

Analytics::~Analytics() {
    if (pending_.empty()) return;
    if (Status s = Flush(); !s) Log::Error(s.error + "; " + std::to_string(pending_.size()) + " events lost");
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
        for (size_t j = 0; j < i; ++j)
            if (params[j].first == key)
                return Status::Error("event " + Quote(name) + ": parameter " + Quote(key) + " appears twice");
        if (const auto* d = std::get_if<double>(&value); d && !std::isfinite(*d))
            return Status::Error("event " + Quote(name) + ": parameter " + Quote(key) + " is not a finite number");
        if (const auto* s = std::get_if<std::string>(&value)) {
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
    if (Status s = Validate(name, params); !s) {
        Log::Warn("analytics: event rejected: " + s.error);
        return s;
    }
    Json object = Json::object();
    for (const auto& [key, value] : params) object[key] = ToJson(value);
    Trace::Emit("analytics", Json{{"name", name}, {"params", object}});
    pending_.push_back(Json{{"name", name}, {"params", std::move(object)}}.dump());

    if (pending_.size() > kMaxPending) {
        Log::Warn("analytics: " + file_.string() + " cannot be written; dropping the oldest event");
        pending_.erase(pending_.begin());
    }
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
    std::string text;
    for (const auto& line : pending_) text += line + '\n';
    Status s = AppendAll(dir_, file_, text);
    if (s) pending_.clear();
    return s;
}

}  // namespace engine
