/*
 * Turns script text into a list of checked commands, gathering an error for each bad line instead
 * of stopping at the first. LoadScript checks and reads the file and passes the text to
 * ParseScript, which strips comments, splits each line into tokens and checks the `at T` part;
 * ParseCommand then checks the rest by command kind. A line yields a command only when every check
 * passes, and commands stay in file order, not time order. Paths are checked for syntax only,
 * since no world is at hand; whether they lead anywhere shows when the command runs.
 */
#include "engine/app/script.h"
#include "engine/core/json.h"
#include "engine/core/path_walk.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/app/headless.h"
#include "engine/app/print_path.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// Read in both directions, keyword to kind in ParseCommand and kind to keyword in ScriptKindName.
// A kind left out of this table could not be written in a script and would print as "?".
constexpr KindName kKinds[] = {
    {Kind::Press, "press"},   {Kind::Move, "move"},   {Kind::Release, "release"}, {Kind::Tap, "tap"},
    {Kind::PressAt, "press-at"}, {Kind::MoveAt, "move-at"}, {Kind::Click, "click"}, {Kind::Print, "print"},
    {Kind::Pause, "pause"},   {Kind::Dump, "dump"},   {Kind::Quit, "quit"},
};

// Splits on runs of spaces and tabs, so a blank line gives no tokens. There is no quoting: a file
// name with a space in it becomes two arguments and fails the argument count.
std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t s = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > s) out.emplace_back(line.substr(s, i - s));
    }
    return out;
}

// A finite decimal number and nothing else ("1.5", "-3", "2e1"); no "nan", "inf" or "0x".
std::optional<double> Number(const std::string& s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "1.5s" and "0x10" end with p short
    // of `end`. It does accept "inf" and "nan", which the isfinite test turns away.
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parses the part after "at T"; returns an error message or empty.
std::string ParseCommand(const std::vector<std::string>& t, ScriptCommand& c) {
    const std::string& name = t[2];
    bool known = false;
    for (const auto& k : kKinds)
        if (name == k.name) {
            c.kind = k.kind;
            known = true;
        }
    if (!known) return "unknown command '" + name + "'";
    // Leaves out "at", the time and the command name. The caller must pass at least three tokens,
    // or this unsigned subtraction would wrap around.
    const size_t args = t.size() - 3;
    // Gives an empty string when the count is right. Each case calls it before touching t[3] or
    // t[4], which exist only if it passes.
    auto arity = [&](size_t n, const char* usage) -> std::string {
        if (args == n) return {};
        return name + ": expected " + usage + ", got " + std::to_string(args) + " argument" + (args == 1 ? "" : "s");
    };
    auto path = [&](const std::string& p) -> std::string {
        std::string err;
        auto w = ParsePath(p, err);
        if (!w) return name + ": " + err;
        // Depends on c.kind having been set by the keyword search above.
        if (c.kind == Kind::Click && w->segs.size() < 2)
            return "click: expected VIEW.FIELD (a view type and its button field), got '" + p + "'";
        return {};
    };
    switch (c.kind) {
        case Kind::Press:
        case Kind::Move:
        case Kind::Tap: {
            if (auto e = arity(2, "X Y (screen pixels)"); !e.empty()) return e;
            // Screen points are floats: a number past the float range is refused, not made infinite.
            constexpr double kMaxPixel = std::numeric_limits<float>::max();
            auto x = Number(t[3]), y = Number(t[4]);
            if (!x || std::fabs(*x) > kMaxPixel) return name + ": bad X '" + t[3] + "' (expected a number)";
            if (!y || std::fabs(*y) > kMaxPixel) return name + ": bad Y '" + t[4] + "' (expected a number)";
            c.point = {static_cast<float>(*x), static_cast<float>(*y)};
            return {};
        }
        case Kind::Release:
        case Kind::Quit:
            return arity(0, "no arguments");
        case Kind::PressAt:
        case Kind::MoveAt:
        case Kind::Print:
        case Kind::Click:
            if (auto e = arity(1, c.kind == Kind::Click ? "VIEW.FIELD" : "PATH"); !e.empty()) return e;
            c.arg = t[3];
            return path(c.arg);
        case Kind::Pause:
            if (auto e = arity(1, "true or false"); !e.empty()) return e;
            if (t[3] != "true" && t[3] != "false") return "pause: expected true or false, got '" + t[3] + "'";
            c.flag = t[3] == "true";
            return {};
        case Kind::Dump:
            if (auto e = arity(1, "FILE"); !e.empty()) return e;
            c.arg = t[3];
            return {};
    }
    return {};
}

}  // namespace

const char* ScriptKindName(ScriptCommand::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

ScriptParse ParseScript(std::string_view text, const std::string& fileName) {
    ScriptParse r;
    r.script.file = fileName;
    int lineNo = 0;
    size_t pos = 0;
    // The end is marked by pos = size + 1, so `<=` still visits a last line that has no newline.
    // Text ending in a newline gives one more, empty line, which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // The cut is made wherever a `#` stands, so no argument can contain one. It comes before
        // the '\r' test, as a comment takes the line's '\r' away with it.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto t = Tokens(line);
        if (t.empty()) continue;
        auto fail = [&](const std::string& msg) {
            // The count goes up even when the message is dropped: 25 bad lines give errorCount 25
            // and 20 messages.
            if (r.errorCount++ < ScriptParse::kMaxErrors)
                r.errors.push_back(fileName + ":" + std::to_string(lineNo) + ": " + msg);
        };
        if (t[0] != "at") {
            fail("expected 'at T COMMAND', got '" + t[0] + "'");
            continue;
        }
        if (t.size() < 2) {
            fail("missing time after 'at'");
            continue;
        }
        auto time = Number(t[1]);
        if (!time) {
            fail("bad time '" + t[1] + "' (expected game seconds)");
            continue;
        }
        if (*time < 0) {
            fail("time " + t[1] + " is negative");
            continue;
        }
        if (*time > kMaxHeadlessSeconds) {
            fail("time " + t[1] + " is past the longest run (" + std::to_string(static_cast<int64_t>(kMaxHeadlessSeconds)) +
                 " s)");
            continue;
        }
        // Tested after the time, so "at x" is reported as a bad time and not as a missing command.
        // Each line reports its first problem only.
        if (t.size() < 3) {
            fail("missing command after 'at " + t[1] + "'");
            continue;
        }
        ScriptCommand c;
        c.time = *time;
        c.line = lineNo;
        if (std::string e = ParseCommand(t, c); !e.empty()) {
            fail(e);
            continue;
        }
        r.script.commands.push_back(std::move(c));
    }
    return r;
}

ScriptParse LoadScript(const std::string& path) {
    // Builds the result for a file that cannot be used: one error without a line number, no
    // commands, and ok() false because errorCount is 1.
    auto refused = [&](const std::string& msg) {
        ScriptParse r;
        r.script.file = path;
        r.errors.push_back(path + ": " + msg);
        r.errorCount = 1;
        r.fileRefused = true;
        return r;
    };
    auto unreadable = [&](const std::string& why) { return refused("cannot read the script file (" + why + ")"); };
    // A directory opens as a stream that reads nothing: it would run as an empty script. Pipes
    // are fine (`--script <(...)`).
    struct stat st {};
    // stat follows symbolic links, so a link to a directory is refused as well.
    if (::stat(path.c_str(), &st) != 0) return unreadable(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return unreadable("it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(std::strerror(errno));
    // Read up to one byte past the limit: /dev/zero or /dev/urandom never end.
    std::string text;
    char buf[64 * 1024];
    // The last, partly filled read sets the stream's fail state but still delivers bytes, so the
    // loop goes by gcount and not by the stream. A text of exactly kMaxBytes gets one more read,
    // which tells a file that ends there from a longer one.
    while (text.size() <= ScriptParse::kMaxBytes && in.read(buf, sizeof buf).gcount() > 0)
        text.append(buf, static_cast<size_t>(in.gcount()));
    // Reaching the end of the file sets only the eof and fail bits; bad() singles out a real read
    // error, which would otherwise pass as a shorter script.
    if (in.bad()) return unreadable("the read failed");
    if (text.size() > ScriptParse::kMaxBytes)
        return refused("the script file is larger than " + std::to_string(ScriptParse::kMaxBytes / (1024 * 1024)) +
                       " MiB, far past any script; give a file of 'at T COMMAND' lines");
    return ParseScript(text, path);
}

}  // namespace engine
