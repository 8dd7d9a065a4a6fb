// Scenes: built detached, put into the world whole, woken after; synchronously or with the
// file parsing on a worker thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/content/content.h"
#include "support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Loads scenes into a world in one call with LoadScene, or in two steps with BeginLoadScene, which
// reads files on a worker, and Finish, which builds the scene. Both ways must give the same
// result, so they share the checks in ExpectMainScene. Probe components record what their hooks
// saw, which shows the order: roots in place, then Awake, then Start at the first step. The
// failure tests check that a scene with a fault adds nothing to the world. Error messages are
// joined into one string, so a test can look for a message wherever it stands.
std::string Joined(const ErrorSink& e) {
    std::string s;
    for (const auto& m : e.messages()) s += "\n  " + m;
    return s;
}

class ContentScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        // The counter is static and outlives a test, while the checks below expect exact totals.
        Probe::awakes = 0;
        std::string why;
        content = Content::Open(Fixture("good"), why);
        ASSERT_TRUE(content) << why;
    }

    // What every test expects of scenes/Main.json once it is in the world.
    void ExpectMainScene() {
        // A failed ASSERT leaves this method but not the test that called it. The indexing below
        // relies on the count being right.
        ASSERT_EQ(world.roots().size(), 3u) << Joined(content->errors());
        GameObject* systems = world.roots()[0].get();
        GameObject* hud = world.roots()[1].get();
        GameObject* hidden = world.roots()[2].get();
        EXPECT_EQ(systems->name, "Systems");
        EXPECT_EQ(hud->name, "Hud");
        EXPECT_TRUE(hud->activeInHierarchy());
        EXPECT_FALSE(hidden->activeSelf());
        EXPECT_TRUE(Approx(hud->transform().position(), Vec3{0, 5, 0}));
        EXPECT_TRUE(Approx(hud->transform().rotation() * Vec3::Right(), Vec3{0, 1, 0}));

        // Every Awake saw the whole scene; the inactive root was not woken.
        EXPECT_EQ(Probe::awakes, 3);
        for (GameObject* g : {systems, hud, hud->children()[0].get()}) {
            auto* p = g->GetComponent<Probe>();
            EXPECT_TRUE(p->sawHud) << g->name;
            // Even the first Probe to wake must have seen 3 roots. Waking each root as it was
            // added would have given it 1.
            EXPECT_EQ(p->rootsAtAwake, 3) << g->name;
            EXPECT_TRUE(p->worldWasCurrent) << g->name;
            // Still the initial -1, so Start has not run.
            EXPECT_EQ(p->awakesAtStart, -1) << g->name;
        }
        EXPECT_EQ(systems->GetComponent<Probe>()->other.get(), hud);
        auto* spin = systems->GetComponent<Spinner>();
        // The template is cached by path, so loading it here gives the very object the scene
        // refers to.
        EXPECT_EQ(spin->target.get(), content->LoadPrefab("prefabs/Unit.json"));
        EXPECT_EQ(spin->settings, content->LoadAsset("assets/Settings.json"));

        // Starts come with the first frame, after every Awake.
        world.Step(1.0 / 60);
        // Had a Start run between two Awakes, it would have recorded less than 3.
        EXPECT_EQ(systems->GetComponent<Probe>()->awakesAtStart, 3);
        EXPECT_EQ(hidden->GetComponent<Probe>()->awakesAtStart, -1);
    }

    std::unique_ptr<Content> content;
    World world;
};

TEST_F(ContentScene, LoadPutsTheWholeSceneInBeforeWaking) {
    EXPECT_TRUE(content->LoadScene("Main", world)) << Joined(content->errors());
    EXPECT_TRUE(content->errors().empty()) << Joined(content->errors());
    ExpectMainScene();
}

TEST_F(ContentScene, AsyncLoadGivesTheSameScene) {
    SceneLoad load = content->BeginLoadScene("Main");
    while (!load.done()) std::this_thread::yield();
    EXPECT_TRUE(world.roots().empty());  // nothing is built before Finish
    EXPECT_TRUE(load.Finish(world)) << Joined(content->errors());
    ExpectMainScene();
    // A SceneLoad can be finished once. A second try returns false with an error.
    EXPECT_FALSE(load.Finish(world));
    EXPECT_THAT(content->errors().messages().back(), HasSubstr("already finished"));
}

TEST_F(ContentScene, AsyncLoadParsesTheFilesBeforeFinish) {
    TempDir dir;
    // The scene names a prefab and an asset, so the worker has to follow references and not just
    // read the scene file.
    dir.Write("scenes/S.json", R"({"scene": "S", "roots": [{"name": "Root", "components": [
        {"type": "Spinner", "fields": {"target": "prefabs/P.json", "settings": "assets/A.json"}}]}]})");
    dir.Write("prefabs/P.json", R"({"prefab": {"name": "Before"}})");
    dir.Write("assets/A.json", R"({"type": "TestSettings", "fields": {"count": 1}})");
    std::string why;
    auto c = Content::Open(dir.path(), why);
    ASSERT_TRUE(c) << why;
    SceneLoad load = c->BeginLoadScene("S");
    while (!load.done()) std::this_thread::yield();
    // Files changed after the worker read them: Finish builds what was read.
    dir.Write("scenes/S.json", R"({"scene": "S", "roots": []})");
    // Reading again in Finish would show up as no roots, the name "After" or a count of 2.
    dir.Write("prefabs/P.json", R"({"prefab": {"name": "After"}})");
    dir.Write("assets/A.json", R"({"type": "TestSettings", "fields": {"count": 2}})");
    ASSERT_TRUE(load.Finish(world)) << Joined(c->errors());
    ASSERT_EQ(world.roots().size(), 1u);
    auto* spin = world.roots()[0]->GetComponent<Spinner>();
    EXPECT_EQ(spin->target->name, "Before");
    EXPECT_EQ(spin->settings->count, 1);
}

TEST_F(ContentScene, AsyncLoadReportsProblemsOfTheFilesItRead) {
    TempDir dir;
    dir.Write("scenes/S.json", R"({"scene": "S", "roots": [{"name": "Root", "components": [
        {"type": "Spinner", "fields": {"target": "prefabs/M.json"}}]}]})");
    dir.Write("prefabs/M.json", "{\"prefab\": {\"name\": \"M\",\n  \"active\": tru}}");
    std::string why;
    auto c = Content::Open(dir.path(), why);
    ASSERT_TRUE(c) << why;
    SceneLoad load = c->BeginLoadScene("S");
    // Finish is called without polling done() first, and the worker's errors must still be there
    // when it returns.
    EXPECT_FALSE(load.Finish(world));
    EXPECT_THAT(Joined(c->errors()), HasSubstr("prefabs/M.json:2:16: malformed JSON"));
    // One broken file gives two messages: one at the fault itself and one at the field that needed
    // the file.
    EXPECT_THAT(Joined(c->errors()), HasSubstr("scenes/S.json:/roots/0/components/0/fields/target: cannot load prefab "
                                               "'prefabs/M.json': it is not valid JSON"));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(ContentScene, AFailingSceneLeavesTheWorldUntouched) {
    world.CreateObject("Existing");
    // Root A is valid and comes before the faulty B. It must neither enter the world nor wake, so
    // nothing may be added until the whole scene has been built.
    content->OverrideFile("scenes/Bad.json", R"({"scene": "Bad", "roots": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Spinner", "fields": {"speed": "x"}}]}]})");
    EXPECT_FALSE(content->LoadScene("Bad", world));
    EXPECT_THAT(Joined(content->errors()), HasSubstr("scenes/Bad.json:/roots/1/components/0/fields/speed: expected a number"));
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name, "Existing");
    EXPECT_EQ(Probe::awakes, 0);
}

TEST_F(ContentScene, ASceneUsingABrokenPrefabFails) {
    content->OverrideFile("prefabs/Broken.json", R"({"prefab": {"name": "B", "components": [{"type": "Nope"}]}})");
    content->OverrideFile("scenes/UsesBroken.json", R"({"scene": "UsesBroken", "roots": [
        {"name": "A", "components": [{"type": "Spinner", "fields": {"target": "prefabs/Broken.json"}}]}]})");
    EXPECT_FALSE(content->LoadScene("UsesBroken", world));
    EXPECT_THAT(Joined(content->errors()), HasSubstr("prefabs/Broken.json:/prefab/components/0/type: unknown component type 'Nope'"));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(ContentScene, BadSceneNamesAreRefused) {
    // The second name would lead back to a scene in the fixture if used as a path from the root.
    // It is refused because a scene name can't hold path separators.
    for (const char* name : {"", "../good/scenes/Main", "a/b", "x\\y"}) {
        EXPECT_FALSE(content->LoadScene(name, world)) << name;
        EXPECT_THAT(content->errors().messages().back(), HasSubstr("is not a scene name")) << name;
        // A bad name still gives a SceneLoad to the caller, and the failure comes out of Finish.
        SceneLoad load = content->BeginLoadScene(name);
        EXPECT_FALSE(load.Finish(world)) << name;
    }
    EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace content_test
