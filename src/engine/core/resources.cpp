/*
 * Looks up object templates by name through one process-wide loader callback; having no loader
 * installed counts as a missing template.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"

namespace engine {
namespace {
Resources::Loader g_loader;
}

void Resources::SetLoader(Loader loader) { g_loader = std::move(loader); }

GameObject* Resources::Load(const std::string& name) {
    GameObject* g = g_loader ? g_loader(name) : nullptr;
    if (!g) Log::Error("no resource template named '" + name + "'");
    return g;
}

}  // namespace engine
