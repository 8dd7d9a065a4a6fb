// Content paths: relative to the content root, '/'-separated, naming a .json file
// ("prefabs/Archer.json"). A path never leaves the root, neither by its spelling nor through a
// symbolic link.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Checks the spelling of a content path. Returns the problem, or nullopt when the path is
// well formed: not empty, not absolute, no backslashes, no empty, "." or ".." segments, no
// control characters, ending in ".json".
std::optional<std::string> CheckContentPath(const std::string& path);
// The same spelling rules for a file that is not JSON (a picture, a sound): the path must end in
// one of `extensions` (lower case, with the dot; the path's case does not matter).
std::optional<std::string> CheckContentFilePath(const std::string& path,
                                                std::span<const std::string_view> extensions);

enum class PathStatus { Ok, LeavesRoot, Missing, NotAFile };

// Resolves a well-formed content path against the canonical root. On success `out` is the
// canonical file; otherwise `why` says what is wrong ("it resolves outside the content root
// (to /tmp/x.json)", "missing file", ...).
PathStatus ResolveContentPath(const std::filesystem::path& canonicalRoot, const std::string& path,
                              std::filesystem::path& out, std::string& why);

}  // namespace engine
