// The camera rig following its marker, and its placement from the preset.
#include <gtest/gtest.h>

#include "services/camera_follow_logic.h"
#include "services/camera_preview_logic.h"

using namespace engine;
using namespace game;

// Checks how a camera rig moves and where it is placed. SetUp builds a body with a pivot child and
// a camera under that pivot, registers the rig in the camera system's data, and adds a separate
// marker at (10, 4, -2) turned 90 degrees. Tests change the preset they share with the rig, or its
// target, then step the world or call PlaceFromPreset and read the transforms.
class CameraRigTest : public ::testing::Test {
protected:
    World world;
    CameraObject* rig = nullptr;
    GameObject* marker = nullptr;
    std::shared_ptr<CameraPreset> preset = std::make_shared<CameraPreset>();

    void SetUp() override {
        world.CreateObject("Systems")->AddComponent<CameraSystem>();
        GameObject* body = world.CreateObject("CameraRig");
        rig = body->AddComponent<CameraObject>();
        rig->Preset = preset;
        GameObject* pivot = world.CreateObject("Pivot");
        pivot->transform().SetParent(&body->transform(), false);
        GameObject* cam = world.CreateObject("Camera");
        cam->transform().SetParent(&pivot->transform(), false);
        auto* ref = body->AddComponent<CameraRef>();
        ref->camera.Reset(cam->AddComponent<Camera>());
        ref->cameraPivot.Reset(pivot);
        rig->Ref.Reset(ref);
        CameraSystem::Data().CameraObject.Reset(rig);
        marker = world.CreateObject("Marker");
        marker->transform().SetPosition({10, 4, -2});
        marker->transform().SetEulerAngles({0, 90, 0});
        body->AddComponent<CameraFollowLogic>();
    }
};

TEST_F(CameraRigTest, FollowsTheMarkerAtItsRate) {
    struct Case {
        float smooth;
        double dt;
        Vec3 expected;
    };
    // The share of the way covered is smooth * dt, held at 1. From the origin, 5 * 0.1 = 0.5 gives
    // (5, 2, -1); 5 * 0.3 = 1.5 would pass the marker without the limit.
    const Case cases[] = {
        {5, 0.1, {5, 2, -1}},     // half the remaining way
        {5, 0.2, {10, 4, -2}},    // lands
        {5, 0.3, {10, 4, -2}},    // and does not overshoot
        {0, 0.1, {0, 0, 0}},      // does not move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        // Expected positions are measured from the origin, so the previous case's movement must be
        // undone.
        rig->transform().SetPosition({0, 0, 0});
        rig->transform().SetRotation(Quat::Identity());
        preset->MoveSmooth = c.smooth;
        CameraSystem::Events().SetTargetObject.Raise(marker);
        world.Step(c.dt);
        EXPECT_TRUE(Approx(rig->transform().position(), c.expected)) << rig->transform().position().x;
        EXPECT_TRUE(Approx(rig->TargetPoint, marker->transform().position()));
        EXPECT_NEAR(Angle(rig->transform().rotation(), marker->transform().rotation()), 0, 1e-3)
            << "the marker's rotation is taken at once";
    }
}

// Each step halves what is left: 0 to 2 covers half of 4, then 2 to 3 covers half of 2.
TEST_F(CameraRigTest, WithoutAMarkerKeepsMovingTowardTheLastPoint) {
    preset->MoveSmooth = 5;
    rig->TargetObject.Reset();
    rig->TargetPoint = {4, 0, 0};
    world.Step(0.1);
    EXPECT_TRUE(Approx(rig->transform().position(), Vec3{2, 0, 0}));
    world.Step(0.1);
    EXPECT_TRUE(Approx(rig->transform().position(), Vec3{3, 0, 0}));
}

TEST_F(CameraRigTest, PlacementFromThePresetClampsZoomAndHeight) {
    preset->zoom = 1.4f;
    preset->height = 0.5f;
    // No frame is stepped in this test, so the rig's final position and rotation must come from
    // PlaceFromPreset itself.
    rig->TargetObject.Reset(marker);
    auto* preview = world.CreateObject("Preview")->AddComponent<CameraPreviewLogic>();
    preview->PlaceFromPreset();
    EXPECT_TRUE(Approx(rig->Ref->camera->transform().localPosition(), Vec3{0, 0, -30}));
    Vec3 e = rig->Ref->cameraPivot->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 40, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_TRUE(Approx(rig->transform().position(), marker->transform().position()));
    EXPECT_NEAR(Angle(rig->transform().rotation(), marker->transform().rotation()), 0, 1e-3);
}
