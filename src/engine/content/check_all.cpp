// check-content: every .json file under the root, loaded as what it holds.
#include <algorithm>

#include "engine/content/content.h"
#include "engine/content/content_path.h"
#include "engine/core/world.h"

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> Content::CheckAll() {
    // A fresh loader: what this one already cached (and reported) must not hide problems.
    std::unique_ptr<Content> fresh(new Content());
    fresh->root_ = root_;
    fresh->overrides_ = overrides_;
    fresh->assetChecks_ = assetChecks_;
    fresh->componentChecks_ = componentChecks_;
    fresh->sceneDependencies_ = sceneDependencies_;
    return fresh->CheckEverything();
}

// Lists first and checks afterwards: sorting makes the report independent of directory order, and
// each file gets its own Guarded, so one abandoned load does not stop the rest.
std::vector<std::string> Content::CheckEverything() {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string leaf = p.filename().string();
        if (!leaf.empty() && leaf[0] == '.') {
            // A directory whose name starts with a dot is not entered, so its files are skipped
            // with it.
            it.disable_recursion_pending();
            continue;
        }
        // A separate code, because a failure here must not end the listing, which stops on ec.
        std::error_code dirEc;
        if (p.extension() != ".json" || it->is_directory(dirEc)) continue;
        files.push_back(p.lexically_relative(root_).generic_string());
    }
    if (ec) errors_.Add(root_.string(), "", "cannot list the content: " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& rel : files) Guarded(rel, [&] { CheckFile(rel); });
    return errors_.messages();
}

void Content::CheckFile(const std::string& rel) {
    if (auto bad = CheckContentPath(rel)) {
        errors_.Add(rel, "", *bad);
        return;
    }
    std::string why;
    // A file already loaded through a reference was taken out of docs_, so this parses it again;
    // that second copy is what ForgetDoc drops below.
    const JsonFile* doc = PeekDoc(rel, why);
    if (!doc) {
        errors_.Add(rel, "", "cannot load: " + why);
        return;
    }
    if (!doc->ok) return;  // its parse error is listed
    // j lies inside docs_, and the branches below take or erase that entry, so j must not be read
    // after them.
    const Json& j = doc->json;
    const bool object = j.is_object();
    if (object && j.contains("prefab")) {
        if (prefabs_.count(rel)) ForgetDoc(rel);  // already loaded through a reference
        else Prefab(rel);
    } else if (object && j.contains("scene")) {
        if (rel.compare(0, 7, "scenes/") != 0 || rel.find('/', 7) != std::string::npos) {
            errors_.Add(rel, "/scene", "scene files live in scenes/ (scenes/<Name>.json)");
            ForgetDoc(rel);
            return;
        }
        bool clean = false;
        // Only the errors matter here; the built roots are discarded. For "scenes/Game.json", 16 -
        // 7 - 5 = 4 characters from position 7 give "Game".
        BuildScene(rel, rel.substr(7, rel.size() - 7 - 5), clean);
    } else if (object && j.contains("type")) {
        if (assets_.count(rel)) ForgetDoc(rel);
        else AssetAt(rel);
    } else {
        errors_.Add(rel, "",
                    "not a content file: expected an asset {\"type\", \"fields\"}, a prefab {\"prefab\"} or a scene "
                    "{\"scene\", \"roots\"}");
        ForgetDoc(rel);
    }
}

}  // namespace engine
