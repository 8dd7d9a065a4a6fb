/*
 * Carries finished lines from the owner's thread to a file through a mutex-guarded queue and one
 * writer thread. Write appends lines and wakes the writer; Run copies the whole queue into one
 * text, appends it to the file with the mutex released, then removes the batch or keeps it for
 * another try. Drain waits for tries to finish, Close for the thread to end, and both read the
 * outcome from the shared state.
 */
#include "engine/services/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Reads errno, so callers build the message before close or ftruncate can overwrite it.
std::string Errno(const char* what, const fs::path& path) {
    return std::string("analytics: cannot ") + what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

Status AppendWholeText(const fs::path& dir, const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Status::Error("analytics: cannot create " + dir.string() + ": " + ec.message());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Error(Errno("open", file));
    struct stat st {};
    // The size before the append is what a failed write is cut back to: if 50 bytes went out after
    // an existing 300, the file returns to 300. This relies on nothing else appending to the file
    // meanwhile.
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
            // A write that returns 0 does not set errno, so a value is supplied for the message.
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

AnalyticsFileSink::AnalyticsFileSink(fs::path dir, const std::string& fileName)
    : dir_(std::move(dir)), file_(dir_ / fileName), writer_([this] { Run(); }) {}

AnalyticsFileSink::~AnalyticsFileSink() { (void)Close(); }

void AnalyticsFileSink::Write(std::vector<std::string> lines) {
    if (lines.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) {
            lost_ += lines.size();
            problems_.push_back("analytics: " + std::to_string(lines.size()) +
                                " events arrived after the writer closed and were dropped");
            return;
        }
        for (auto& l : lines) queue_.push_back(std::move(l));
        DropOldest();
    }
    wake_.notify_one();
}

void AnalyticsFileSink::DropOldest() {
    if (queue_.size() <= kMaxQueuedLines) return;
    // Lines being written stay: the writer removes them itself when its try ends.
    const size_t excess = queue_.size() - kMaxQueuedLines;
    const size_t droppable = queue_.size() - inFlight_;
    const size_t n = excess < droppable ? excess : droppable;
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_),
                 queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_ + n));
    lost_ += n;
    problems_.push_back("analytics: " + file_.string() + " cannot be written; dropped the " + std::to_string(n) +
                        " oldest waiting events");
}

Status AnalyticsFileSink::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (queue_.empty()) return Status::Ok();
    // With 4 tries finished and one under way, after is 5, so only the sixth try's failure ends
    // the wait; the fifth may have started without the newest lines.
    const uint64_t after = tries_ + (inFlight_ > 0 ? 1 : 0);  // a try under way began before this call
    retryNow_ = true;
    wake_.notify_one();
    // writerDone_ ends the wait when the thread has exited, since no further try would ever signal
    // a result.
    done_.wait(lock, [&] { return queue_.empty() || (tries_ > after && lastTryFailed_) || writerDone_; });
    if (queue_.empty()) return Status::Ok();
    return Status::Error(lastError_ + " (" + std::to_string(queue_.size()) + " events kept for another try)");
}

Status AnalyticsFileSink::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A repeated call, such as the destructor's after an explicit Close, only reports the
        // count.
        if (closed_) return lost_ ? Status::Error("analytics: " + std::to_string(lost_) + " events lost") : Status::Ok();
        closed_ = true;
        stop_ = true;
    }
    wake_.notify_one();
    // Joined with the mutex released, because the writer needs it to finish its last try.
    if (writer_.joinable()) writer_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    lost_ += queue_.size();
    queue_.clear();
    if (lost_ == 0) return Status::Ok();
    return Status::Error((lastError_.empty() ? std::string("analytics: events dropped") : lastError_) + "; " +
                         std::to_string(lost_) + " events lost");
}

std::vector<std::string> AnalyticsFileSink::TakeProblems() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(problems_, {});
}

size_t AnalyticsFileSink::Queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void AnalyticsFileSink::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    bool failed = false;
    for (;;) {
        if (failed) {
            // After a failure the writer tries again on new lines, a Drain, the stop, or once the
            // pause is over: a full disk or a missing folder may come right by itself.
            const size_t had = queue_.size();
            // The failed batch is still queued, so the test is for growth; testing for a non-empty
            // queue would retry without any pause.
            wake_.wait_for(lock, std::chrono::duration<double>(kRetrySeconds),
                           [&] { return stop_ || retryNow_ || queue_.size() > had; });
        } else {
            wake_.wait(lock, [&] { return stop_ || retryNow_ || !queue_.empty(); });
        }
        retryNow_ = false;
        if (queue_.empty()) {
            if (stop_) break;
            failed = false;
            continue;
        }
        std::string text;
        for (const auto& l : queue_) text += l + '\n';
        // The text is a copy, so Write can extend queue_ during the disk write; inFlight_ records
        // how many front lines that copy holds.
        inFlight_ = queue_.size();
        lock.unlock();
        const Status s = AppendWholeText(dir_, file_, text);
        lock.lock();
        if (s) {
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
        } else {
            problems_.push_back(s.error + " (" + std::to_string(queue_.size()) + " events kept for another try)");
            lastError_ = s.error;
        }
        inFlight_ = 0;
        failed = !s.ok;
        lastTryFailed_ = failed;
        ++tries_;
        DropOldest();
        done_.notify_all();
        // After a successful try, lines queued meanwhile get another round before the thread
        // stops. A failure ends it at once, and Close counts what remains as lost.
        if (stop_ && (failed || queue_.empty())) break;  // Close's last try is over
    }
    writerDone_ = true;
    done_.notify_all();
}

}  // namespace engine
