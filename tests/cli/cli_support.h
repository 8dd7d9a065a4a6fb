// Running the keepfire binary from tests: its standard output, standard error and exit code.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kf-cli-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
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

// Runs `keepfire ARGS...` in `cwd` (a temporary folder by default).
inline Result Keepfire(const std::vector<std::string>& args, const fs::path& cwd = {}) {
    TempDir io;
    std::string cmd = "cd " + Quote(cwd.empty() ? io.path().string() : cwd.string()) + " && ALSOFT_DRIVERS=null " +
                      Quote(KF_EXE);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(io / "out") + " 2>" + Quote(io / "err");
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(io.path() / "out");
    r.err = ReadFile(io.path() / "err");
    return r;
}

// A copy of the default content in a temporary folder, to break on purpose.
inline void CopyContent(const fs::path& to) {
    fs::copy(KF_CONTENT_DIR, to, fs::copy_options::recursive);
}

}  // namespace cli_test
