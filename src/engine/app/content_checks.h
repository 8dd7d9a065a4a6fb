// Extra content checks registered once by type name (the game's "every level has a castle"),
// applied to every Content the app opens: the game run and `check-content` validate alike.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"

namespace engine {

void RegisterAssetCheck(const std::string& typeName, Content::AssetCheck check);
void RegisterComponentCheck(const std::string& typeName, Content::ComponentCheck check);

// Content::Open with every registered check added.
std::unique_ptr<Content> OpenContent(const std::filesystem::path& root, std::string& error);

}  // namespace engine
