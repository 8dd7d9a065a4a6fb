/*
 * Collects named validators in one process-wide list and attaches them to each Content that
 * OpenContent opens. A check therefore has to be registered before the content it should apply to
 * is opened.
 */
#include "engine/app/content_checks.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Checks {
    std::vector<std::pair<std::string, Content::AssetCheck>> assets;
    std::vector<std::pair<std::string, Content::ComponentCheck>> components;
};
// The function-local static is built on first use, so registering works even from another file's
// static initialisers.
Checks& Registered() {
    static Checks c;
    return c;
}

}  // namespace

void RegisterAssetCheck(const std::string& typeName, Content::AssetCheck check) {
    Registered().assets.emplace_back(typeName, std::move(check));
}

void RegisterComponentCheck(const std::string& typeName, Content::ComponentCheck check) {
    Registered().components.emplace_back(typeName, std::move(check));
}

std::unique_ptr<Content> OpenContent(const std::filesystem::path& root, std::string& error) {
    auto content = Content::Open(root, error);
    if (!content) return nullptr;
    for (const auto& [name, check] : Registered().assets) content->AddValidator(name, check);
    for (const auto& [name, check] : Registered().components) content->AddComponentValidator(name, check);
    return content;
}

}  // namespace engine
