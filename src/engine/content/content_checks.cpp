/*
 * Keeps one process-wide list of content checks and applies it to each Content that OpenContent
 * opens. A check registered after that call misses the Content already opened, so registration has
 * to come first. The list is not locked.
 */
#include "engine/content/content_checks.h"

#include <utility>
#include <vector>

#include "engine/content/media_files.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Being a function-local static, the vector is constructed on first use, even when a registration
// runs during another file's static initialisation.
std::vector<ContentCheck>& Registered() {
    static std::vector<ContentCheck> c;
    return c;
}

}  // namespace

void RegisterContentCheck(ContentCheck check) { Registered().push_back(std::move(check)); }

std::unique_ptr<Content> OpenContent(const std::filesystem::path& root, std::string& error) {
    auto content = Content::Open(root, error);
    if (!content) return nullptr;
    for (const auto& c : Registered()) {
        if (c.asset) content->AddValidator(c.typeName, c.asset);
        if (c.component) content->AddComponentValidator(c.typeName, c.component);
        if (!c.loadsScene.empty()) content->AddSceneDependency(c.typeName, c.loadsScene);
    }
    AddMediaChecks(*content);
    // A mesh that cannot be built would draw nothing, with only a log line at run time.
    content->AddValidator(Mesh::kTypeName, [](const Asset& a, ErrorSink& e) {
        if (auto* m = dynamic_cast<const Mesh*>(&a))
            if (std::string why = m->Problem(); !why.empty()) e.Error(m->primitive.empty() ? "/triangles" : "/primitive", why);
    });
    return content;
}

}  // namespace engine
