/*
 * Builds one running game from a config, advances it frame by frame and swaps its scenes between
 * frames. Start assembles services, content and world, publishes them through process-wide hooks,
 * then loads the first scene. Scene requests from game code come back through those hooks to
 * BeginLoad, which queues them, and FinishLoads works through the queue near the end of Frame. A
 * request that fails leaves its messages in fatal_, which the caller has to look at after a frame.
 */
#include "engine/app/app.h"

#include <system_error>

#include "engine/content/content_checks.h"
#include "engine/content/content_path.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/trace.h"
#include "engine/physics/physics_module.h"
#include "engine/ui/ui_event_module.h"

namespace engine {
namespace {
// The app that the process-wide hooks currently point at. The destructor compares itself with it,
// so destroying an app that has been replaced leaves the newer one hooked up.
App* g_host = nullptr;

// The running app serves game code's scene loads and resource templates.
void SetHost(App* app) {
    g_host = app;
    if (!app) {
        SceneLoading::SetStarter(nullptr);
        Resources::SetLoader(nullptr);
        return;
    }
    // Both lambdas hold the raw pointer, so they must be replaced before the app is freed; ~App
    // does that through SetHost(nullptr).
    SceneLoading::SetStarter([app](const std::string& name) { return app->BeginLoad(name); });
    // A resource template named "towers/Tower" is the prefab prefabs/towers/Tower.json.
    Resources::SetLoader([app](const std::string& name) { return app->content().LoadPrefab("prefabs/" + name + ".json"); });
}
}  // namespace

// ---- App ----

bool App::HasScene(const Content& content, const std::string& name) {
    const std::string path = "scenes/" + name + ".json";
    // A result that tests true means the path was refused, so such a name counts as a missing
    // scene and never reaches the disk.
    if (CheckContentPath(path)) return false;
    std::error_code ec;
    // The error_code overload turns a file system error into false instead of an exception.
    return std::filesystem::is_regular_file(content.root() / path, ec);
}

std::string App::DefaultScene(const Content& content) {
    for (const char* name : {"Loading", "Game"})
        if (HasScene(content, name)) return name;
    // Returned without a lookup: a pack with none of the three scenes still gets "Sample", and
    // Start's HasScene check then reports it as missing.
    return "Sample";
}

App::Started App::Start(const AppConfig& config) {
    Started r;
    // The constructor is private, so make_unique cannot reach it. Each early return below destroys
    // this half-built app, and ~App takes back whatever hooks were already set.
    std::unique_ptr<App> app(new App());

    if (config.dataDir.empty()) {
        app->services_ = Services::InMemory(config.social);
    } else {
        auto opened = Services::OpenLocal(config.dataDir, config.social, config.prefsBusyTimeoutMs);
        if (!opened.status) {
            r.exitCode = 1;
            r.errors.push_back(opened.status.error);
            return r;
        }
        app->services_ = std::move(opened.services);
    }

    std::string why;
    app->content_ = OpenContent(config.contentDir, why);
    if (!app->content_) {
        r.exitCode = 2;
        r.errors.push_back("content: " + why);
        return r;
    }

    app->waitForLoads_ = config.waitForSceneLoads;
    app->world_ = std::make_unique<World>();
    app->world_->SeedRandom(config.seed);
    app->world_->input().SetScreenSize(config.screenWidth, config.screenHeight);
    // Made here rather than on first use, so the modules' order in a frame never depends on
    // which component happens to touch one first. UI clicks come before components' Update.
    app->world_->Module<UiEventModule>();
    app->world_->Module<PhysicsModule>();
    // Both hooks are set before the scene loads, so code run by the load can already reach the
    // services and ask for scenes or templates. The addresses stay valid when the app is handed to
    // the caller, because only the unique_ptr moves, not the App.
    Services::SetCurrent(&app->services_);
    SetHost(app.get());

    app->scene_ = config.scene.empty() ? DefaultScene(*app->content_) : config.scene;
    if (!HasScene(*app->content_, app->scene_)) {
        r.exitCode = 2;
        r.errors.push_back("content: no scene '" + app->scene_ + "' (expected scenes/" + app->scene_ +
                           ".json under " + app->content_->root().string() + ")");
        return r;
    }
    if (!app->content_->LoadScene(app->scene_, *app->world_)) {
        r.exitCode = 2;
        r.errors = app->content_->errors().messages();
        if (r.errors.empty()) r.errors.push_back("content: the scene '" + app->scene_ + "' could not be loaded");
        return r;
    }
    r.app = std::move(app);
    return r;
}

App::~App() {
    // The scene goes first: its last hooks may still use the services and the content.
    pending_.clear();
    world_.reset();
    // Unhooking waits until the world is gone, for the same reason that the world goes first. Both
    // tests leave a registration alone if it now belongs to another app.
    if (g_host == this) SetHost(nullptr);
    if (Services::Current() == &services_) Services::SetCurrent(nullptr);
}

void App::Frame(double dt) {
    world_->Step(dt);
    if (services_.social) services_.social->Tick();
    FinishLoads();
    // Runs after the scene swap, so the notice is updated in the world that will be shown next
    // rather than in one about to be cleared.
    saveNotice_.Update(*world_, services_.prefs.get());
}

// Returns at once with an operation that game code can poll. The queue shares its ownership, so
// the caller may drop it without cancelling the load. A missing scene is marked failed right here,
// never queued, and also ends up in fatal_.
std::shared_ptr<SceneLoadOperation> App::BeginLoad(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    if (!HasScene(*content_, name)) {
        op->failed = true;
        std::string msg = "content: no scene '" + name + "' (expected scenes/" + name + ".json under " +
                          content_->root().string() + ")";
        Log::Error(msg);
        fatal_.push_back(std::move(msg));
        return op;
    }
    pending_.push_back({name, content_->BeginLoadScene(name), op});
    return op;
}

void App::FinishLoads() {
    // The index moves on only past a load that is still parsing; erasing a handled one slides the
    // next into its place. With two finished loads queued, the first becomes the scene and the
    // second then replaces it in the same call.
    for (size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        if (!waitForLoads_ && !p.load.done()) {
            ++i;
            continue;
        }
        // The old scene leaves before the new one wakes, so no Awake ever finds the old scene's
        // objects.
        world_->Clear();
        // The error list keeps growing over the app's life; the mark limits the report to problems
        // added while this load finishes.
        const size_t mark = content_->errors().size();
        if (p.load.Finish(*world_)) {
            scene_ = p.name;
            p.op->isDone = true;
            Log::Info("scene '" + p.name + "' loaded");
        } else {
            // The old scene is already cleared by now and there is nothing to return to, which is
            // why a failed load is fatal.
            p.op->failed = true;
            auto problems = content_->errors().Since(mark);
            if (problems.empty()) problems.push_back("content: the scene '" + p.name + "' could not be loaded");
            for (auto& m : problems) {
                Trace::Emit("error", Json{{"msg", m}});
                fatal_.push_back(std::move(m));
            }
        }
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace engine
