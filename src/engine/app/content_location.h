// Where the game finds its content pack when no folder is given: beside an installed binary,
// in a build tree, or in the source tree a developer build was configured from.
//
// Order (the first that holds a `scenes/` folder wins; CLI.md, "Finding the content pack"):
//   1. `--content DIR` when given: that folder, with no fallback (a missing one is an error);
//   2. `<exe dir>/../share/keepfire/content`   an installed tree (`cmake --install`, DEB, TGZ);
//   3. `<exe dir>/content`                     a build tree (a link CMake makes to the pack);
//   4. the source tree's `content/`            compiled in, the last fallback.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ContentCandidate {
    std::filesystem::path dir;
    std::string source;  // "--content", "installed", "build tree", "source tree"
};

// The places looked in, in order: only the option's folder when one is given (even ''); an
// empty exeDir or sourceDir drops its candidates.
std::vector<ContentCandidate> ContentCandidates(const std::optional<std::string>& option,
                                                const std::filesystem::path& exeDir,
                                                const std::filesystem::path& sourceDir);

struct ContentChoice {
    ContentCandidate chosen;  // empty dir when none was found
    std::string error;        // when none was found: every place looked in, and the fix
};

// The first candidate `isPack` accepts; `--content` is taken as given (its problems are
// reported by the content loader, naming the folder).
ContentChoice ChooseContent(const std::vector<ContentCandidate>& candidates,
                            const std::function<bool(const std::filesystem::path&)>& isPack);

// A folder holding a `scenes/` folder: what every content pack has (its start scenes).
bool LooksLikeContentPack(const std::filesystem::path& dir);

// The folder of the running executable (/proc/self/exe; else argv0 when it names a path);
// empty when neither tells.
std::filesystem::path ExecutableDir(const char* argv0);

}  // namespace engine
