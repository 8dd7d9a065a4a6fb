// The loading bar and the scene light.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "services/light_system.h"
#include "services/loader_logic.h"

using namespace engine;
using namespace game;

// The value is (now - start) / (end - start), so 2.5 of 5 gives 0.5. It is not capped: 7 of 5
// gives 1.4. An end at or before the start gives 1, which avoids a division by zero or a negative
// share.
TEST(LoaderBar, ShowsElapsedShareOfTheLoadingTime) {
    struct Case {
        float start, end, now, value;
    } cases[] = {{0, 5, 0, 0}, {0, 5, 2.5f, 0.5f}, {1, 6, 6, 1}, {0, 5, 7, 1.4f}, {3, 3, 3, 1}, {3, 2, 3, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LoaderLogic::BarValue(c.start, c.end, c.now), c.value) << c.now;
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No real scene is loaded: the starter notes the requested name and hands back an
        // operation that the test finishes itself through isDone.
        SceneLoading::SetStarter([this](const std::string& name) {
            requested = name;
            op = std::make_shared<SceneLoadOperation>();
            op->sceneName = name;
            return op;
        });
        GameObject* viewObj = world.CreateObject("LoaderView");
        bar = viewObj->AddComponent<Slider>();
        view = viewObj->AddComponent<LoaderView>();
        view->progressBar = bar;
        GameObject* g = world.CreateObject("Loader");
        g->SetActive(false);
        auto* f = g->AddComponent<LoaderFeature>();
        f->Settings = std::make_shared<LoaderSettings>();
        f->View = view;
        g->AddComponent<LoaderLogic>();
        g->SetActive(true);  // as at scene load: the feature is wired before creation runs
    }
    // The starter captures this fixture and is held outside it, so it must be removed before the
    // fixture is destroyed.
    void TearDown() override { SceneLoading::SetStarter(nullptr); }
    World world;
    Slider* bar = nullptr;
    LoaderView* view = nullptr;
    std::shared_ptr<SceneLoadOperation> op;
    std::string requested;
};

TEST_F(LoaderTest, BarFillsWithTimeUntilTheGameSceneIsReady) {
    EXPECT_FALSE(view->gameObject().activeSelf());  // hidden at creation
    world.Step(0.1);
    EXPECT_EQ(requested, "Game");
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);  // the first frame shows an empty bar
    // Time counts from the frame that showed the empty bar, so 25 steps of 0.1 s make 2.5 s.
    for (int i = 0; i < 25; ++i) world.Step(0.1);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);  // 2.5 s of 5
    // Now 7.5 s have passed, a share of 1.5, and the slider still shows 1.
    for (int i = 0; i < 50; ++i) world.Step(0.1);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);  // held at the maximum
    op->isDone = true;
    world.Step(0.1);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST(SceneLight, TakesThePresetColourAndAngles) {
    World world;
    GameObject* lightObj = world.CreateObject("Light");
    auto* light = lightObj->AddComponent<Light>();
    auto* ref = lightObj->AddComponent<LightRef>();
    ref->light = light;
    auto* lo = lightObj->AddComponent<LightObject>();
    lo->Preset = std::make_shared<LightPreset>();
    // Only the colour is set. The angles keep the preset's defaults, which the last two checks
    // read back.
    lo->Preset->color = {1, 0.5f, 0.25f, 1};
    lo->Ref = ref;
    GameObject* sys = world.CreateObject("LightSystem");
    // Both components wake together once the light is fully wired, and the light is set during
    // that activation, with no world step.
    sys->SetActive(false);
    sys->AddComponent<LightSystem>();
    sys->AddComponent<LightPreviewLogic>();
    sys->SetActive(true);
    EXPECT_EQ(light->color, (Color{1, 0.5f, 0.25f, 1}));
    Vec3 dir = lightObj->transform().forward();
    // The forward vector has unit length, so its downward part is the sine of the pitch: about
    // 0.866 for 60 degrees.
    EXPECT_NEAR(std::asin(-dir.y) * kRad2Deg, 60, 1e-3);  // 60 degrees down
    EXPECT_NEAR(std::atan2(dir.x, dir.z) * kRad2Deg, -45, 1e-3);
}
