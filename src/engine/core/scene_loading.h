// Loading a scene by name in the background. The app installs the backend (the content
// library parses off the main thread); when the operation is done the app replaces the current
// scene with the new one between two frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SceneLoadOperation {
    std::string sceneName;
    bool isDone = false;     // the new scene has replaced the old one
    bool failed = false;     // the scene could not be loaded (the error is logged)
    std::string error;
};

class SceneLoading {
public:
    using Starter = std::function<std::shared_ptr<SceneLoadOperation>(const std::string& name)>;
    static void SetStarter(Starter starter);
    // Starts loading; with no backend installed the operation fails at once (logged).
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
};

}  // namespace engine
