/*
 * Appends batches of lines to a file, either on the caller's thread (Inline) or on a writer
 * thread, and keeps what could not be written for another try. Write queues lines and wakes the
 * writer; Run waits for work and calls TryQueued, which writes the whole queue as one text. All of
 * this meets in State, guarded by its mutex and shared by the sink and the thread, with `wake`
 * signalling the writer and `done` signalling those who wait in Drain or Close. Close allows a
 * last try, waits a limited time and counts what remains as lost.
 */
#include "engine/services/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "engine/core/file_replace.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Errno(const char* what, const fs::path& path) {
    return std::string("analytics: cannot ") + what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

Status AppendWholeText(const fs::path& dir, const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Status::Error("analytics: cannot create " + dir.string() + ": " + ec.message());
    // Never blocks (a FIFO without a reader would hold the writer, and with it the process's
    // exit, for ever) and never follows a link (it would append wherever the link points); the
    // events are the player's own, so a new file is private.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == ELOOP) return Status::Error("analytics: " + file.string() + " is a symbolic link; remove it or give the file it points to");
        if (errno == ENXIO) return Status::Error("analytics: " + file.string() + " is not a regular file (a FIFO); remove it");
        return Status::Error(Errno("open", file));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The message is made before close, which may change errno.
        Status s = Status::Error(Errno("stat", file));
        ::close(fd);
        return s;
    }
    // Opening also succeeds on a FIFO that has a reader, or on a device, so the type is checked on
    // the descriptor just opened.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::Error("analytics: " + file.string() + " is not a regular file (" + FileKindName(st.st_mode) +
                             "); remove it");
    }
    size_t done = 0;
    // A write may take only part of the text: of 100 bytes it may accept 60, and the next round
    // offers the other 40.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = EIO;
            Status s = Status::Error(Errno("write", file));
            // st_size was read before the first write, so cutting back to it removes the part of
            // this batch that got through.
            if (::ftruncate(fd, st.st_size) != 0) s.error += " (and could not undo a partial line)";
            ::close(fd);
            return s;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return Status::Error(Errno("write", file));
    return Status::Ok();
}

AnalyticsFileSink::AnalyticsFileSink(fs::path dir, const std::string& fileName, WriteFn write, double closeWaitSeconds,
                                     Mode mode)
    : file_(dir / fileName), closeWait_(closeWaitSeconds), state_(std::make_shared<State>()), mode_(mode) {
    state_->dir = std::move(dir);
    state_->file = file_;
    state_->write = std::move(write);
    // Started last, once the state is filled in. The thread captures the shared state and not
    // `this`, so it can outlive the sink when Close detaches it.
    if (mode_ == Mode::Thread) writer_ = std::thread([s = state_] { Run(s); });
}

AnalyticsFileSink::~AnalyticsFileSink() { (void)Close(); }

void AnalyticsFileSink::Write(std::vector<std::string> lines) {
    if (lines.empty()) return;
    State& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // `stop` is set under this same mutex, so a line is either queued before the stop or
        // counted as lost here.
        if (s.stop) {
            s.lost += lines.size();
            s.problems.push_back("analytics: " + std::to_string(lines.size()) +
                                 " events arrived after the writer closed and were dropped");
            return;
        }
        for (auto& l : lines) s.queue.push_back(std::move(l));
        s.DropOldest();
    }
    if (mode_ == Mode::Inline) {
        std::unique_lock<std::mutex> lock(s.mutex);
        TryQueued(s, lock);
        return;
    }
    s.wake.notify_one();
}

void AnalyticsFileSink::State::DropOldest() {
    if (queue.size() <= kMaxQueuedLines) return;
    // Lines being written stay: the writer removes them itself when its try ends.
    const size_t excess = queue.size() - kMaxQueuedLines;
    const size_t droppable = queue.size() - inFlight;
    const size_t n = excess < droppable ? excess : droppable;
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(inFlight),
                queue.begin() + static_cast<std::ptrdiff_t>(inFlight + n));
    lost += n;
    problems.push_back("analytics: " + file.string() + " cannot be written; dropped the " + std::to_string(n) +
                       " oldest waiting events");
}

Status AnalyticsFileSink::Drain() {
    State& s = *state_;
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.queue.empty()) return Status::Ok();
    if (mode_ == Mode::Inline) {
        if (!TryQueued(s, lock)) return Status::Ok();
        return Status::Error(s.lastError + " (" + std::to_string(s.queue.size()) + " events kept for another try)");
    }
    // With 4 tries finished and one under way, `after` is 5, so only the failure of try 6 or later
    // ends the wait; with none under way, try 5 is enough.
    const uint64_t after = s.tries + (s.inFlight > 0 ? 1 : 0);  // a try under way began before this call
    // Stays set while a try is under way, so if that one fails the writer goes round again without
    // its pause.
    s.retryNow = true;
    s.wake.notify_one();
    s.done.wait(lock, [&] { return s.queue.empty() || (s.tries > after && s.lastTryFailed) || s.writerDone; });
    if (s.queue.empty()) return Status::Ok();
    return Status::Error(s.lastError + " (" + std::to_string(s.queue.size()) + " events kept for another try)");
}

Status AnalyticsFileSink::Close() {
    State& s = *state_;
    std::unique_lock<std::mutex> lock(s.mutex);
    // The count is read afresh, so lines dropped by a Write after the first Close are included.
    if (closed_) return s.lost ? Status::Error("analytics: " + std::to_string(s.lost) + " events lost") : Status::Ok();
    closed_ = true;
    s.stop = true;
    if (mode_ == Mode::Inline) {
        if (!s.queue.empty()) TryQueued(s, lock);  // the last try, on this thread
        s.writerDone = true;
    } else {
        s.wake.notify_one();
        const bool finished =
            s.done.wait_for(lock, std::chrono::duration<double>(closeWait_), [&] { return s.writerDone; });
        if (finished) {
            lock.unlock();
            // Setting writerDone is the last thing Run does under the lock, so this join waits
            // only for the thread to return.
            writer_.join();
            lock.lock();
        } else {
            // The thread holds its own share of the state and ends whenever its write returns.
            writer_.detach();
            // Tells TryQueued to leave the queue alone when its write returns: the lines it would
            // erase are cleared below.
            s.abandoned = true;
            s.lastError = "analytics: writing " + file_.string() + " did not finish within " +
                          std::to_string(static_cast<int>(closeWait_ * 1000)) + " ms; the writer was left behind";
        }
    }
    // Adds to earlier drops: 3 dropped before and 2 still queued give "5 events lost", even if the
    // last write went well.
    s.lost += s.queue.size();
    s.queue.clear();
    if (s.lost == 0) return Status::Ok();
    return Status::Error((s.lastError.empty() ? std::string("analytics: events dropped") : s.lastError) + "; " +
                         std::to_string(s.lost) + " events lost");
}

std::vector<std::string> AnalyticsFileSink::TakeProblems() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return std::exchange(state_->problems, {});
}

size_t AnalyticsFileSink::Queued() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->queue.size();
}

// Called with the lock held and returns with it held; true means the try failed. The lock is
// released during the write so that Write can keep adding lines at the back, while inFlight marks
// the front part being written.
bool AnalyticsFileSink::TryQueued(State& s, std::unique_lock<std::mutex>& lock) {
    std::string text;
    for (const auto& l : s.queue) text += l + '\n';
    s.inFlight = s.queue.size();
    lock.unlock();
    const Status r = s.write(s.dir, s.file, text);
    lock.lock();
    if (s.abandoned) return !r.ok;  // Close counted these lines as lost and cleared the queue
    if (r) {
        // Erases just the lines written: with 3 in flight and 2 added meanwhile, those 2 remain.
        s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(s.inFlight));
    } else {
        s.problems.push_back(r.error + " (" + std::to_string(s.queue.size()) + " events kept for another try)");
        s.lastError = r.error;
    }
    // Reset before DropOldest, so that lines whose write failed can be dropped again when the
    // queue is too long.
    s.inFlight = 0;
    s.lastTryFailed = !r.ok;
    ++s.tries;
    s.DropOldest();
    return !r.ok;
}

void AnalyticsFileSink::Run(const std::shared_ptr<State>& state) {
    State& s = *state;
    std::unique_lock<std::mutex> lock(s.mutex);
    bool failed = false;
    for (;;) {
        if (failed) {
            // After a failure the writer tries again on new lines, a Drain, the stop, or once the
            // pause is over: a full disk or a missing folder may come right by itself.
            const size_t had = s.queue.size();
            // `had` already counts lines that arrived during the failed write, so those alone do
            // not cut the pause short.
            s.wake.wait_for(lock, std::chrono::duration<double>(kRetrySeconds),
                            [&] { return s.stop || s.retryNow || s.queue.size() > had; });
        } else {
            s.wake.wait(lock, [&] { return s.stop || s.retryNow || !s.queue.empty(); });
        }
        s.retryNow = false;
        // A Drain's retryNow can wake the writer after the queue has emptied; there is then
        // nothing to try.
        if (s.queue.empty()) {
            if (s.stop) break;
            failed = false;
            continue;
        }
        failed = TryQueued(s, lock);
        if (s.abandoned) break;  // Close gave up waiting and counted these lines as lost
        s.done.notify_all();
        // If lines were queued during a successful write and the stop came after them, the loop
        // goes round again to write them.
        if (s.stop && (failed || s.queue.empty())) break;  // Close's last try is over
    }
    s.writerDone = true;
    s.done.notify_all();
}

}  // namespace engine
