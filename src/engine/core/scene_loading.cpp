/*
 * Forwards scene loads to one process-wide starter, or hands back an operation that has already
 * failed.
 */
#include "engine/core/scene_loading.h"

#include "engine/core/log.h"

namespace engine {
namespace {
SceneLoading::Starter g_starter;
}

void SceneLoading::SetStarter(Starter starter) { g_starter = std::move(starter); }

std::shared_ptr<SceneLoadOperation> SceneLoading::LoadSceneAsync(const std::string& name) {
    if (g_starter) return g_starter(name);
    // isDone stays false on this path, so a caller polling the operation must check failed too.
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    op->failed = true;
    op->error = "no scene loader installed";
    Log::Error("cannot load scene '" + name + "': " + op->error);
    return op;
}

}  // namespace engine
