// Running the keepfire binary from tests: its standard output, standard error and exit code.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace cli_test {

namespace fs = std::filesystem;

using kf_support::TempDir;
using kf_support::ReadFile;
using kf_support::WriteFile;

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Each line of a JSON-lines trace, parsed.
inline std::vector<engine::Json> TraceLines(const std::string& text) {
    std::vector<engine::Json> out;
    for (const auto& l : Lines(text)) out.push_back(engine::Json::parse(l));
    return out;
}

// Single-quotes an argument for /bin/sh.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Result {
    int code = -1;
    std::string out, err;
};

// A run that does not end within this is a hang: it is killed and reported as exit code 124
// (timeout's), so a test fails instead of waiting forever.
constexpr int kHangSeconds = 60;

// Runs `keepfire ARGS...` in `cwd` (a temporary folder by default); `env` is prefixed to the
// command ("DISPLAY=:97"), `shell` runs before it in the same shell ("ulimit -f 100");
// `stdoutTo` sends standard output there instead of into Result::out ("/dev/full").
inline Result Keepfire(const std::vector<std::string>& args, const fs::path& cwd = {}, const std::string& env = {},
                       const std::string& stdoutTo = {}, const std::string& shell = {}) {
    TempDir io;
    std::string cmd = "cd " + Quote(cwd.empty() ? io.path().string() : cwd.string()) + " && " +
                      (shell.empty() ? "" : shell + " && ") + "ALSOFT_DRIVERS=null " + env + " timeout -k 5 " +
                      std::to_string(kHangSeconds) + " " + Quote(KF_EXE);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(stdoutTo.empty() ? std::string(io / "out") : stdoutTo) + " 2>" + Quote(io / "err");
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(io.path() / "out");
    r.err = ReadFile(io.path() / "err");
    return r;
}

// `keepfire ARGS...` started in the background in `cwd`, standard output and error to files
// there ("out", "err"), for tests that signal it while it runs.
class Spawned {
public:
    Spawned(const std::vector<std::string>& args, const fs::path& cwd) : cwd_(cwd) {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(cwd.c_str()) != 0) ::_exit(127);
            if (!std::freopen("out", "wb", stdout) || !std::freopen("err", "wb", stderr)) ::_exit(127);
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            std::vector<char*> argv{const_cast<char*>(KF_EXE)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(KF_EXE, argv.data());
            ::_exit(127);
        }
    }
    ~Spawned() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;
    void Signal(int sig) { ::kill(pid_, sig); }
    // Waits up to kHangSeconds; a process still running then is killed and reported as -1.
    Result Wait() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                waited_ = true;
                return Result{-1, ReadFile(cwd_ / "out"), ReadFile(cwd_ / "err")};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        waited_ = true;
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(cwd_ / "out");
        r.err = ReadFile(cwd_ / "err");
        return r;
    }

private:
    fs::path cwd_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

// The values each `print` line of a trace gave, by path, in order.
inline std::map<std::string, std::vector<engine::Json>> Prints(const std::string& trace) {
    std::map<std::string, std::vector<engine::Json>> out;
    for (const auto& l : Lines(trace)) {
        engine::Json j = engine::Json::parse(l);
        if (j["kind"] == "print") out[j["path"].get<std::string>()].push_back(j["value"]);
    }
    return out;
}

// The trace lines of one kind.
inline std::vector<engine::Json> OfKind(const std::vector<engine::Json>& lines, const std::string& kind) {
    std::vector<engine::Json> out;
    for (const auto& l : lines)
        if (l["kind"] == kind) out.push_back(l);
    return out;
}

// A copy of the default content in a temporary folder, to break on purpose.
inline void CopyContent(const fs::path& to) {
    fs::copy(KF_CONTENT_DIR, to, fs::copy_options::recursive);
}

}  // namespace cli_test
