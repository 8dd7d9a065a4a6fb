// The app on a tiny content pack: which scene it starts at, and a background scene load
// replacing the scene between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/app.h"
#include "engine/core/type_record.h"
#include "engine/core/resources.h"

namespace app_test {
using namespace engine;
namespace fs = std::filesystem;

// Writes small scene files into a temporary content folder, starts the app on them and advances
// its frames by hand. A loader component requests the next scene when it starts and leaves the
// operation in a global, while destroy and awake callbacks append to an event list, so the tests
// can check both the outcome of a load and the order of the swap. The fixture clears both globals
// before each of its tests. The last test stands apart from the fixture and uses the pack at
// KF_CONTENT_DIR.
std::shared_ptr<SceneLoadOperation> g_op;
// Global because the app creates the components from type names in the scene files, which leaves a
// test no place to hand them a pointer.
std::vector<std::string> g_events;

// Asks for its scene before its first frame, as a loading screen does.
class TestLoader : public Component {
    KF_COMPONENT(TestLoader)
    std::string scene;
    // Runs inside the app's first Frame call, so g_op is still null when Start of the fixture
    // returns.
    void Start() override { g_op = SceneLoading::LoadSceneAsync(scene); }
    void OnDestroy() override { g_events.push_back("loader destroyed"); }
};
// The described name is what lets "fields": {"scene": "Game"} in a scene file reach the member.
BOOST_DESCRIBE_STRUCT(TestLoader, (), (scene))

class TestBoard : public Component {
    KF_COMPONENT(TestBoard)
    void Awake() override {
        // The old scene is gone before the new one wakes.
        g_events.push_back(world()->FindObjectOfType<TestLoader>() ? "board awake beside loader" : "board awake");
    }
};
// Describes no fields, which the broken-scene test relies on: the "x" it gives this component has
// to be refused.
BOOST_DESCRIBE_STRUCT(TestBoard, (), ())

class AppStart : public ::testing::Test {
protected:
    // Scene files name these types as strings, so they must be registered before any test starts
    // an app; once for the whole suite is enough.
    static void SetUpTestSuite() {
        RegisterType<TestLoader>();
        RegisterType<TestBoard>();
    }
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kf-app-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and afterwards
        // the string holds the real folder name.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root = pattern;
        fs::create_directories(root / "scenes");
        // A settled operation left from an earlier test would end RunUntilSettled before it ran a
        // single frame.
        g_op.reset();
        g_events.clear();
    }
    void TearDown() override { fs::remove_all(root); }
    void Scene(const std::string& name, const std::string& roots) {
        // The roots text is pasted in as raw JSON, so "[]" for Sample gives {"scene": "Sample",
        // "roots": []}. The temporary stream closes at the end of the statement, so the file is
        // complete before an app reads it.
        std::ofstream(root / "scenes" / (name + ".json")) << R"({"scene": ")" << name << R"(", "roots": )" << roots << "}";
    }
    std::unique_ptr<App> Start(const std::string& scene = "", bool waitForLoads = false) {
        AppConfig c;
        c.contentDir = root;
        c.scene = scene;
        c.waitForSceneLoads = waitForLoads;
        auto started = App::Start(c);
        // A fatal assertion needs a function returning void, so a failed start is only recorded
        // here and the caller receives null.
        EXPECT_TRUE(started.app) << (started.errors.empty() ? "" : started.errors.front());
        return std::move(started.app);
    }
    // Frames until the operation settles (the parsing runs on a worker thread).
    void RunUntilSettled(App& app) {
        // Bounds the wait: if the load never settles, the loop ends after ten seconds and the
        // caller's checks report it. The steady clock is unaffected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The null test comes first because the operation exists only once the loader has started.
        // Failure ends the wait as well as success.
        while (!(g_op && (g_op->isDone || g_op->failed)) && std::chrono::steady_clock::now() < deadline) {
            app.Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    fs::path root;
};

// The scene files accumulate, so each new one must outrank those already there; writing Loading
// first would hide the other two steps. The last line shows that an explicit name beats the order.
TEST_F(AppStart, StartsAtLoadingThenGameThenSample) {
    Scene("Sample", "[]");
    EXPECT_EQ(Start()->sceneName(), "Sample");
    Scene("Game", "[]");
    EXPECT_EQ(Start()->sceneName(), "Game");
    Scene("Loading", "[]");
    EXPECT_EQ(Start()->sceneName(), "Loading");
    EXPECT_EQ(Start("Sample")->sceneName(), "Sample");
}

TEST_F(AppStart, MissingOrBrokenStartSceneIsAContentError) {
    AppConfig c;
    c.contentDir = root;
    auto started = App::Start(c);
    EXPECT_FALSE(started.app);
    EXPECT_EQ(started.exitCode, 2);
    ASSERT_FALSE(started.errors.empty());
    // With no scene file at all, the message names the last scene in the search order.
    EXPECT_NE(started.errors[0].find("no scene 'Sample'"), std::string::npos) << started.errors[0];

    Scene("Sample", R"([{"name": "A", "components": [{"type": "NoSuchType"}]}])");
    started = App::Start(c);
    EXPECT_EQ(started.exitCode, 2);
    ASSERT_FALSE(started.errors.empty());
    // The error gives the file and then the position inside it: first root, first component, its
    // type.
    EXPECT_NE(started.errors[0].find("scenes/Sample.json:/roots/0/components/0/type"), std::string::npos)
        << started.errors[0];
}

TEST_F(AppStart, ABackgroundLoadReplacesTheSceneBetweenFrames) {
    Scene("Loading", R"([{"name": "Loader", "components": [{"type": "TestLoader", "fields": {"scene": "Game"}}]}])");
    Scene("Game", R"([{"name": "Board", "components": [{"type": "TestBoard"}]}])");
    auto app = Start();
    ASSERT_TRUE(app);
    RunUntilSettled(*app);
    ASSERT_TRUE(g_op);
    EXPECT_TRUE(g_op->isDone);
    EXPECT_EQ(app->sceneName(), "Game");
    // The order is the point: the loader is gone before the board wakes. An overlap would read
    // "board awake beside loader".
    EXPECT_EQ(g_events, (std::vector<std::string>{"loader destroyed", "board awake"}));
    ASSERT_EQ(app->world().roots().size(), 1u);
    EXPECT_EQ(app->world().roots()[0]->name, "Board");
    EXPECT_TRUE(app->fatalErrors().empty());
}

TEST_F(AppStart, AWaitedLoadSwitchesAtTheEndOfTheFrameThatAskedForIt) {
    Scene("Loading", R"([{"name": "Loader", "components": [{"type": "TestLoader", "fields": {"scene": "Game"}}]}])");
    Scene("Game", R"([{"name": "Board", "components": [{"type": "TestBoard"}]}])");
    auto app = Start("", true);
    ASSERT_TRUE(app);
    app->Frame(1.0 / 60.0);  // the loader asks before its first frame
    ASSERT_TRUE(g_op);
    EXPECT_TRUE(g_op->isDone);
    EXPECT_EQ(app->sceneName(), "Game");
    // One Frame call, with no polling or sleep, both made the request and completed the switch.
    EXPECT_EQ(app->world().frameCount(), 1);
}

TEST_F(AppStart, ABrokenBackgroundSceneStopsTheAppWithItsProblems) {
    Scene("Loading", R"([{"name": "Loader", "components": [{"type": "TestLoader", "fields": {"scene": "Game"}}]}])");
    Scene("Game", R"([{"name": "Board", "components": [{"type": "TestBoard", "fields": {"x": 1}}]}])");
    auto app = Start();
    ASSERT_TRUE(app);
    RunUntilSettled(*app);
    ASSERT_TRUE(g_op);
    EXPECT_TRUE(g_op->failed);
    EXPECT_FALSE(g_op->isDone);
    ASSERT_FALSE(app->fatalErrors().empty());
    EXPECT_NE(app->fatalErrors()[0].find("scenes/Game.json:/roots/0/components/0/fields"), std::string::npos)
        << app->fatalErrors()[0];

    // No file exists for this name, and the operation comes back already failed, without another
    // frame.
    g_op = SceneLoading::LoadSceneAsync("Elsewhere");
    EXPECT_TRUE(g_op->failed);
}

}  // namespace app_test

// Game code copies resource templates by name; the running app serves them from prefabs/.
TEST(AppResources, TemplatesByNameComeFromThePrefabsFolder) {
    // This test does not use the fixture, so it registers the types itself, before the app reads
    // the scene.
    engine::RegisterEngineTypes();
    engine::AppConfig c;
    c.contentDir = KF_CONTENT_DIR;
    c.scene = "Sample";
    auto started = engine::App::Start(c);
    ASSERT_TRUE(started.app) << (started.errors.empty() ? "" : started.errors[0]);
    // The lookup takes no app argument and depends on the running one, so the started app has to
    // stay in scope until the last lookup.
    engine::GameObject* fx = engine::Resources::Load("fx/FX_Explosion");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->world(), nullptr);  // a template: outside the world, only ever copied
    EXPECT_EQ(engine::Resources::Load("no/such/template"), nullptr);  // logged, not a crash
    EXPECT_EQ(engine::Resources::Load("../scenes/Sample"), nullptr);  // never outside the root
}

// The type records of this file's own components.
KF_TYPE(app_test::TestLoader)
KF_TYPE(app_test::TestBoard)
