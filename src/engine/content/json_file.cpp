/*
 * Reads one file into memory, parses it and returns a JsonFile, turning read and parse failures
 * into messages. ReadJsonFile gathers the bytes under a size limit and hands them to
 * ParseJsonText, which runs the parser with a DuplicateFinder as its callback. A document with
 * repeated members still comes back with ok set, next to its problems.
 */
#include "engine/content/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <unordered_set>

#include "engine/content/errors.h"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Line and column (1-based) of the character at 1-based byte offset `byte`.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t byte) {
    size_t at = byte == 0 ? 0 : std::min(byte, text.size() + 1) - 1;
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, at - lineStart + 1};
}

// The library's message after its own "parse error at line L, column C: " prefix.
std::string Detail(const char* what) {
    std::string s = what;
    size_t col = s.find("column ");
    if (col != std::string::npos) {
        size_t colon = s.find(": ", col);
        if (colon != std::string::npos) return s.substr(colon + 2);
    }
    size_t bracket = s.find("] ");
    return bracket == std::string::npos ? s : s.substr(bracket + 2);
}

// Follows the parser's events to know the JSON pointer of every member, so that a repeated
// member can be reported where it is.
class DuplicateFinder {
public:
    DuplicateFinder(const std::string& file, std::vector<std::string>& out) : file_(file), out_(out) {}

    bool operator()(int, Json::parse_event_t ev, Json& parsed) {
        using E = Json::parse_event_t;
        switch (ev) {
            case E::object_start: stack_.emplace_back().object = true; break;
            case E::array_start: stack_.emplace_back().object = false; break;
            case E::key: {
                Frame& top = stack_.back();
                top.key = parsed.get<std::string>();
                // Each open object has its own key set, so the same name in a sibling or nested
                // object is not a repeat.
                if (!top.keys.insert(top.key).second)
                    out_.push_back(file_ + ":" + PointerJoin(Pointer(), top.key) + ": duplicate member '" + top.key +
                                   "' (only the last one would count)");
                break;
            }
            case E::object_end:
            case E::array_end:
                if (!stack_.empty()) stack_.pop_back();
                // A closed container is itself an element of its parent, so the pop must come
                // first: Advance then moves the index of the enclosing array, not of the one just
                // closed.
                Advance();
                break;
            case E::value: Advance(); break;
        }
        // Returning false would make the parser drop the value.
        return true;
    }

private:
    struct Frame {
        bool object = false;
        std::string key;
        size_t index = 0;
        std::unordered_set<std::string> keys;
    };
    void Advance() {
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
    }
    // Pointer of the innermost open container.
    std::string Pointer() const {
        std::string p;
        // The last frame is left out because its own key is added by the caller. For
        // {"a":[5,{"b":1,"b":2}]} the frames are key "a", index 1 and the inner object, so this
        // gives "/a/1" and the repeat is reported at "/a/1/b".
        for (size_t i = 0; i + 1 < stack_.size(); ++i)
            p = PointerJoin(p, stack_[i].object ? stack_[i].key : std::to_string(stack_[i].index));
        return p;
    }

    const std::string& file_;
    std::vector<std::string>& out_;
    std::vector<Frame> stack_;
};

}  // namespace

JsonFile ParseJsonText(const std::string& file, std::string_view text) {
    JsonFile f;
    std::vector<std::string> duplicates;
    try {
        DuplicateFinder finder(file, duplicates);
        f.json = Json::parse(text.begin(), text.end(), std::ref(finder), true, false);
        f.ok = true;
        // Reached only when the whole text parsed; after a parse error the repeats found so far
        // are dropped and the error alone is reported.
        for (auto& d : duplicates) f.problems.push_back(std::move(d));
    } catch (const Json::parse_error& e) {
        auto [line, col] = LineColumn(text, e.byte);
        f.failure = "it is not valid JSON";
        f.problems.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(col) +
                             ": malformed JSON: " + Detail(e.what()));
    } catch (const Json::exception& e) {
        // Other library errors, such as a number too large to represent, carry no byte offset, so
        // this message has no line or column.
        f.failure = "it is not valid JSON";
        f.problems.push_back(file + ": malformed JSON: " + Detail(e.what()));
    }
    return f;
}

JsonFile ReadJsonFile(const std::string& file, const std::filesystem::path& absolute) {
    JsonFile f;
    auto fail = [&](const std::string& failure, const std::string& problem) {
        f.failure = failure;
        f.problems.push_back(file + ": " + problem);
        return f;
    };
    // Opened without waiting and checked on the open file: a FIFO put in a file's place after
    // the path was resolved must not hold the loader for ever.
    const int fd = ::open(absolute.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("it cannot be read (" + std::string(std::strerror(errno)) + ")",
                            "cannot read the file: " + std::string(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file", "cannot load: not a regular file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        return fail("it is too large", "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    }
    std::string text;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal may interrupt the read before any bytes arrive; that is not a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return fail("it cannot be read", "cannot read the file");
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) {  // grew while being read
            ::close(fd);
            return fail("it is too large", "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        }
    }
    ::close(fd);
    return ParseJsonText(file, text);
}

}  // namespace engine
