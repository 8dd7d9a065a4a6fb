// Content paths: relative to the content root, '/'-separated, naming a .json file
// ("prefabs/Archer.json"). A path never leaves the root, neither by its spelling nor through a
// symbolic link.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Checks the spelling of a content path. Returns the problem, or nullopt when the path is
// well formed: not empty, not absolute, no backslashes, no empty, "." or ".." segments, no
// control characters, ending in ".json".
std::optional<std::string> CheckContentPath(const std::string& path);

enum class PathStatus { Ok, LeavesRoot, Missing, NotAFile };

// Resolves a well-formed content path against the canonical root. On success `out` is the
// canonical file; otherwise `why` says what is wrong ("it resolves outside the content root
// (to /tmp/x.json)", "missing file", ...).
PathStatus ResolveContentPath(const std::filesystem::path& canonicalRoot, const std::string& path,
                              std::filesystem::path& out, std::string& why);

}  // namespace engine
