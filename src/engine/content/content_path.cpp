/*
 * Decides whether a path written in content may be used, in two stages. The spelling checks look
 * at the text alone and return the first problem found as a message. ResolveContentPath then asks
 * the file system where the path really leads, and does not repeat the spelling rules, so a
 * spelling check has to run before it.
 */
#include "engine/content/content_path.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Everything but the file's extension.
std::optional<std::string> CheckSpelling(const std::string& path) {
    const std::string what = "'" + path + "' is not a content path: ";
    if (path.empty()) return "empty content path";
    if (path[0] == '#') return what + "a local id ('#...') cannot name a file";
    if (path[0] == '/') return what + "absolute paths are not allowed (paths are relative to the content root)";
    if (path.find('\\') != std::string::npos) return what + "backslashes are not allowed (separate with '/')";
    // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and would
    // count as control characters.
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20) return what + "control characters are not allowed";
    if (path.size() >= 2 && path[1] == ':') return what + "drive letters are not allowed";
    size_t start = 0;
    // The <= gives a trailing slash one last, empty segment: for "ui/" start becomes 3, equal to
    // the size, and the path is rejected. For "a.json" start becomes 7 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (seg.empty()) return what + "empty path segment";
        if (seg == "..") return "'" + path + "' leaves the content root ('..' segments are not allowed)";
        if (seg == ".") return what + "'.' segments are not allowed";
        start = end + 1;
    }
    return std::nullopt;
}

// The strict > means a path that is nothing but the extension does not match.
bool EndsWith(const std::string& path, std::string_view ext) {
    return path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

}  // namespace

std::optional<std::string> CheckContentPath(const std::string& path) {
    if (auto bad = CheckSpelling(path)) return bad;
    if (!EndsWith(path, ".json"))
        return "'" + path + "' is not a content path: it must name a .json file (a local reference is written '#id')";
    return std::nullopt;
}

std::optional<std::string> CheckContentFilePath(const std::string& path, std::span<const std::string_view> extensions) {
    if (auto bad = CheckSpelling(path)) return bad;
    std::string list;
    for (std::string_view ext : extensions) {
        // Only the copy is lowered, so "ui/A.PNG" matches ".png", while an extension given in
        // upper case could not match.
        std::string lower = path;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (EndsWith(lower, ext)) return std::nullopt;
        list += (list.empty() ? "" : ", ") + std::string(ext);
    }
    return "'" + path + "' is not a content path: it must name a " + list + " file";
}

PathStatus ResolveContentPath(const fs::path& root, const std::string& path, fs::path& out, std::string& why) {
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist, so a missing file gets past here
    // and is reported by the status check below.
    fs::path full = fs::weakly_canonical(root / fs::path(path), ec);
    if (ec) {
        why = "cannot resolve it (" + ec.message() + ")";
        return PathStatus::Missing;
    }
    // Symbolic links are followed by canonicalisation: what matters is where the file really is.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // The comparison goes by whole path elements, not characters: with root /data/content, a file
    // in /data/content2 stops at the last element and is refused. This needs a canonical root,
    // since `full` has its links resolved.
    if (r != root.end()) {
        why = "it resolves outside the content root (to " + full.string() + ")";
        return PathStatus::LeavesRoot;
    }
    fs::file_status st = fs::status(full, ec);
    if (ec || !fs::exists(st)) {
        why = "missing file";
        return PathStatus::Missing;
    }
    if (!fs::is_regular_file(st)) {
        why = "not a regular file";
        return PathStatus::NotAFile;
    }
    out = full;
    return PathStatus::Ok;
}

}  // namespace engine
