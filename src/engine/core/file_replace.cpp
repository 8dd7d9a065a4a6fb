/*
 * Writes a file by filling a temporary sibling and renaming it over the target. The target is
 * checked first; then the temporary is written, given the old permission bits, synced, closed and
 * renamed, and a step that fails skips the later ones and has the temporary removed. The sibling
 * sits in the target's directory because a rename works only within one file system.
 */
#include "engine/core/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "engine/core/utf8.h"

namespace engine {
namespace {

// Temporary names are ".NAME.XXXXXXXX.tmp"; NAME is shortened so the whole stays within the
// 255-byte name limit of common file systems.
constexpr size_t kMaxNameInTemp = 200;
// Attempts at a fresh temporary name before giving up (each collides only with a file made by
// a concurrent writer, so more than a few never happen).
constexpr int kTempAttempts = 64;


// Each call steps the shared counter, so threads get different values of v, while the random base
// with the process id in its upper half sets processes apart.
std::string TempSuffix() {
    static std::atomic<uint64_t> counter{0};
    static const uint64_t base = std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32);
    uint64_t v = base + 0x9E3779B97F4A7C15ull * ++counter;
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 10; ++i, v /= 36) s += kDigits[v % 36];
    return s;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where the last one
        // stopped.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    const std::string shown = "cannot write '" + ForDisplay(target.string()) + "': ";
    if (target.empty() || !target.has_filename()) {
        error = shown + "not a file name";
        return false;
    }
    mode_t keepMode = 0;
    bool replacing = false;
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = shown + "it is " + FileKindName(st.st_mode) + ", not a regular file; give a file name";
            return false;
        }
        replacing = true;
        keepMode = st.st_mode & 0777;
    } else if (errno != ENOENT) {
        error = shown + std::strerror(errno);
        return false;
    }

    const std::string name = target.filename().string().substr(0, kMaxNameInTemp);
    std::filesystem::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        tmp = target.parent_path() / ("." + name + "." + TempSuffix() + ".tmp");
        // O_EXCL makes the open fail with EEXIST when the name is taken, the one error that
        // another name can cure.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = shown + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // Kept aside because the close and unlink below may overwrite errno.
    int why = errno;
    // The umask has already narrowed the 0666 of open, so the old mode is set outright: a 0664
    // file under umask 022 would otherwise come back as 0644.
    if (ok && replacing && ::fchmod(fd, keepMode) != 0) ok = false, why = errno;
    // Synced before the rename, so the target's name is not given to data still only in memory.
    if (ok && ::fdatasync(fd) != 0) ok = false, why = errno;
    if (::close(fd) != 0 && ok) ok = false, why = errno;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false, why = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        error = shown + std::strerror(why);
        return false;
    }
    return true;
}

const char* FileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

}  // namespace engine
