// The application: one world, the content it is built from, and the platform services, driven
// one frame at a time by `keepfire play` (real time, window input) and `keepfire run --headless`
// (fixed step, scripted input).
//
// One frame: the caller feeds this frame's input into world().input() -> world.Step(dt) ->
// social SDK tick -> a finished background scene load replaces the scene (between frames, never
// inside a hook) -> the notice that saves are failing is shown or removed (SaveNotice).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/print_path.h"
#include "engine/app/save_notice.h"
#include "engine/core/scene_loading.h"
#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/services/services.h"

namespace engine {

// Every engine type by name (physics, render, UI, the app's sample); the game registers its own.
void RegisterEngineTypes();

struct AppConfig {
    std::filesystem::path contentDir;
    // Folder of the preference store and analytics file; empty: everything stays in memory.
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Start scene; empty: "Loading" when the content has it, else "Game", else "Sample".
    std::string scene;
    SocialConfig social;
    // How long a save waits for another program holding the preference store's write lock.
    int prefsBusyTimeoutMs = SqlitePrefsStore::kBusyTimeoutMs;
    // A background scene load replaces the scene at the end of the frame that asked for it,
    // waiting for the file parsing if needed, instead of at the first frame end after the parsing
    // happens to finish. Headless runs set it: the frame of the switch must not depend on how fast
    // the disk or the worker thread is, or two runs of one script would differ.
    bool waitForSceneLoads = false;
};

class App {
public:
    struct Started;
    // Opens services and content and loads the start scene.
    static Started Start(const AppConfig& config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The start scene for a content pack: "Loading", else "Game", else "Sample".
    static std::string DefaultScene(const Content& content);
    static bool HasScene(const Content& content, const std::string& name);

    // One frame of dt seconds (see the top of this file).
    void Frame(double dt);
    // The app went to the background (true) or came back (false).
    void SetPaused(bool paused) { world_->SendApplicationPause(paused); }

    World& world() { return *world_; }
    Content& content() { return *content_; }
    Services& services() { return services_; }
    const std::string& sceneName() const { return scene_; }
    // A background scene load that failed: the run cannot go on. Empty while all is well.
    const std::vector<std::string>& fatalErrors() const { return fatal_; }

    // Serves SceneLoading::LoadSceneAsync: the scene replaces the current one between frames.
    std::shared_ptr<SceneLoadOperation> BeginLoad(const std::string& name);

private:
    App() = default;
    void FinishLoads();

    struct Pending {
        std::string name;
        SceneLoad load;
        std::shared_ptr<SceneLoadOperation> op;
    };

    Services services_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<World> world_;
    std::string scene_;
    std::vector<Pending> pending_;
    std::vector<std::string> fatal_;
    bool waitForLoads_ = false;
    SaveNotice saveNotice_;
};

struct App::Started {
    std::unique_ptr<App> app;  // null on failure
    // On failure: 1 when a service cannot start (the preference store), 2 for content problems.
    int exitCode = 0;
    std::vector<std::string> errors;  // what went wrong and where, one problem a line
};

}  // namespace engine
