// Scene switching served by the app (game code calls SceneLoading::LoadSceneAsync, which the
// app routes here). The app owns the content and the world; the game asks for a
// scene by name and polls the operation's done flag:
//
//   auto op = Scenes::LoadSceneAsync("Game");
//   while (!op->isDone) co_await NextFrame();
//
// The scene's files are read and parsed in the background; when they are ready the app replaces
// the current scene with the new one between two frames (never inside a hook), and the operation
// reads as done from the next frame on.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_loading.h"

namespace engine {


class App;

class Scenes {
public:
    // Without a running app (unit tests) the operation fails at once.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // The scene the app last loaded ("" without an app).
    static std::string ActiveSceneName();

    // The app that serves the requests; set by App itself.
    static void SetHost(App* app);
};

}  // namespace engine
