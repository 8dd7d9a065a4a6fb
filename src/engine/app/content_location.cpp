/*
 * Works out which folder the content pack is read from. ContentCandidates turns the option and the
 * known folders into an ordered list, and ChooseContent takes the first one its predicate accepts
 * or builds an error naming each place tried. ExecutableDir can supply the executable's folder,
 * and LooksLikeContentPack fits as the predicate.
 */
#include "engine/app/content_location.h"

#include <system_error>

namespace engine {

std::vector<ContentCandidate> ContentCandidates(const std::optional<std::string>& option,
                                                const std::filesystem::path& exeDir,
                                                const std::filesystem::path& sourceDir) {
    // A given option is the only candidate, even when it is an empty string, so nothing later can
    // fall back to another folder.
    if (option) return {{*option, "--content"}};
    std::vector<ContentCandidate> out;
    if (!exeDir.empty()) {
        // Normalising is purely textual: /opt/bin gives /opt/share/keepfire/content, without
        // following links.
        out.push_back({(exeDir / ".." / "share" / "keepfire" / "content").lexically_normal(), "installed"});
        out.push_back({exeDir / "content", "build tree"});
    }
    if (!sourceDir.empty()) out.push_back({sourceDir, "source tree"});
    return out;
}

ContentChoice ChooseContent(const std::vector<ContentCandidate>& candidates,
                            const std::function<bool(const std::filesystem::path&)>& isPack) {
    ContentChoice c;
    for (const auto& cand : candidates) {
        // The label itself marks a folder as taken unchecked, so it must match the text
        // ContentCandidates writes.
        if (cand.source == "--content" || isPack(cand.dir)) {
            c.chosen = cand;
            return c;
        }
    }
    c.error = "no content pack found (looked for a folder holding scenes/ in";
    for (size_t i = 0; i < candidates.size(); ++i)
        c.error += (i ? ", " : " ") + candidates[i].dir.string() + " (" + candidates[i].source + ")";
    if (candidates.empty()) c.error += " nowhere: the executable's folder is unknown";
    c.error += "); pass --content DIR";
    return c;
}

bool LooksLikeContentPack(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self.parent_path();
    // Without /proc: a name with a slash is a path (from the working folder); a bare name was
    // found on PATH, which is not searched again here.
    const std::string a = argv0 ? argv0 : "";
    // An argv0 of ./build/keepfire run from /work gives /work/build; a bare keepfire gives an
    // empty path, which drops the candidates beside the executable.
    if (a.find('/') == std::string::npos) return {};
    std::filesystem::path p = std::filesystem::absolute(a, ec);
    return ec ? std::filesystem::path() : p.lexically_normal().parent_path();
}

}  // namespace engine
