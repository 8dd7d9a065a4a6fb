// The camera shake: kicks add up to a capped trauma that falls with time, the offset stays
// within its size, and the camera is back at exactly its place once the shake is over, with
// the rig's follow step never seeing the offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "services/camera_follow_logic.h"
#include "services/camera_shake_logic.h"
#include "services/camera_shake_rules.h"

using namespace engine;
using namespace game;

// Tests the shake in two layers. First the pure functions AddTrauma, DecayTrauma and ShakeOffset
// are run over tables of inputs, including zero, negative and NaN ones. Then a fixture builds a
// small world, where a kick enters through the Shake event, is kept as Trauma in the shake
// system's data, and comes out as an offset on the camera. The rig follows a marker meanwhile, and
// its position is compared with a follow worked out by hand, which has to be stepped once for each
// world step.
TEST(CameraShakeRules, KicksAddUpToOneAndFallAwayWithTime) {
    struct Kick {
        float trauma, strength, expected;
    };
    // The sum is capped: 0.9 + 0.45 would be 1.35 and reads 1. A strength of 0, below 0 or NaN
    // leaves the trauma as it was.
    const Kick kicks[] = {
        {0, 0.45f, 0.45f}, {0.45f, 0.45f, 0.9f}, {0.9f, 0.45f, 1}, {0.2f, 0.85f, 1},
        {0.3f, 0, 0.3f}, {0.3f, -1, 0.3f}, {0.3f, NAN, 0.3f},
    };
    for (const Kick& k : kicks) EXPECT_FLOAT_EQ(AddTrauma(k.trauma, k.strength), k.expected) << k.strength;

    struct Decay {
        float trauma, dt, decay, expected;
    };
    // Trauma loses dt * decay and stops at 0: 1 - 0.1 * 2 = 0.8, while 0.3 - 0.2 * 2 would be -0.1
    // and reads 0.
    const Decay decays[] = {
        {1, 0.1f, 2, 0.8f}, {0.3f, 0.2f, 2, 0}, {0, 1, 2, 0}, {0.5f, 0, 2, 0.5f},
        {0.5f, 0.1f, 0, 0},  // no decay ends the shake instead of holding it
        {0.5f, 0.1f, NAN, 0},
    };
    for (const Decay& d : decays)
        EXPECT_NEAR(DecayTrauma(d.trauma, d.dt, d.decay), d.expected, 1e-6f) << d.trauma << " " << d.decay;
}

TEST(CameraShakeRules, TheOffsetStaysWithinItsSizeAndMoves) {
    struct Case {
        float trauma, maxOffset;
    };
    // A trauma of 1.7 is above the cap and must act as 1, so its bound is 0.45; a trauma of 0.45
    // gives 0.45 * 0.45 * 0.45, about 0.09.
    const Case cases[] = {{1, 0.45f}, {0.45f, 0.45f}, {0.2f, 1}, {1.7f, 0.45f}};
    for (const Case& c : cases) {
        const float t = std::min(1.0f, c.trauma);
        const float bound = c.maxOffset * t * t;
        float largest = 0;
        Vec2 first = ShakeOffset(c.trauma, c.maxOffset, 18, 0.0);
        bool moved = false;
        // Ten seconds at 60 samples a second, long enough for the wobble to come near its largest
        // size.
        for (int i = 0; i < 600; ++i) {
            const Vec2 o = ShakeOffset(c.trauma, c.maxOffset, 18, i / 60.0);
            largest = std::max(largest, o.Length());
            moved = moved || !(o == first);
        }
        EXPECT_LE(largest, bound + 1e-6f) << c.trauma;
        // The lower bound keeps an offset that is tiny or stuck at zero from passing the check
        // above.
        EXPECT_GT(largest, bound * 0.5f) << "the wobble uses most of its room";
        EXPECT_TRUE(moved);
    }
    // A small kick moves the view much less than a blast (trauma squared).
    EXPECT_TRUE(ShakeOffset(0, 0.45f, 18, 0.3) == (Vec2{0, 0}));
    // With no size, or with 0 as the third argument, the offset is exactly zero even at full
    // trauma.
    EXPECT_TRUE(ShakeOffset(1, 0, 18, 0.3) == (Vec2{0, 0}));
    EXPECT_TRUE(ShakeOffset(1, 0.45f, 0, 0.3) == (Vec2{0, 0}));
}

class CameraShakeTest : public ::testing::Test {
protected:
    World world;
    CameraObject* rig = nullptr;
    GameObject* cam = nullptr;
    GameObject* marker = nullptr;
    std::shared_ptr<CameraPreset> preset = std::make_shared<CameraPreset>();
    std::shared_ptr<CameraShakeSettings> settings = std::make_shared<CameraShakeSettings>();

    void SetUp() override {
        world.MakeCurrent();
        GameObject* systems = world.CreateObject("Systems");
        systems->AddComponent<CameraSystem>();
        systems->AddComponent<CameraShakeSystem>()->settings = settings;
        GameObject* body = world.CreateObject("CameraRig");
        rig = body->AddComponent<CameraObject>();
        preset->MoveSmooth = 3;
        rig->Preset = preset;
        GameObject* pivot = world.CreateObject("Pivot");
        pivot->transform().SetParent(&body->transform(), false);
        // The tilt makes the camera's forward differ from the world axes, so an offset along world
        // up would fail the screen plane check.
        pivot->transform().SetEulerAngles({20, 0, 0});
        cam = world.CreateObject("Camera");
        cam->transform().SetParent(&pivot->transform(), false);
        cam->transform().SetLocalPosition({0, 0, -30});
        auto* ref = body->AddComponent<CameraRef>();
        ref->camera.Reset(cam->AddComponent<Camera>());
        ref->cameraPivot.Reset(pivot);
        rig->Ref.Reset(ref);
        CameraSystem::Data().CameraObject.Reset(rig);
        marker = world.CreateObject("Marker");
        // Set away from the rig so that the follow is still moving while the camera shakes.
        marker->transform().SetPosition({10, 4, 0});
        rig->TargetObject.Reset(marker);
        body->AddComponent<CameraFollowLogic>();
        systems->AddComponent<CameraShakeLogic>();
    }
};

namespace {
bool Near(Vec3 a, Vec3 b, float eps) { return (a - b).Length() <= eps; }
}  // namespace

TEST_F(CameraShakeTest, ABlastShakesTheCameraAndLeavesItWhereTheRigPutsIt) {
    const double dt = 1.0 / 60;
    CameraShakeLogic* shake = world.FindObjectOfType<CameraShakeLogic>();
    // The rig's own follow, step by step, as if nothing shook.
    Vec3 expected = rig->transform().position();
    // t is 3 / 60 = 0.05, so each step closes 5 % of what is left: from 10 away it moves 0.5, then
    // 0.475.
    auto follow = [&] {
        const float t = std::clamp(static_cast<float>(dt) * preset->MoveSmooth, 0.0f, 1.0f);
        expected = expected + (marker->transform().position() - expected) * t;
    };
    world.Step(dt);
    follow();
    CameraShakeSystem::Events().Shake.Raise(0.85f);
    float largest = 0;
    // 20 frames are 0.33 s, so the shake is still running when this loop ends.
    for (int i = 0; i < 20; ++i) {
        world.Step(dt);
        follow();
        const Vec3 off = shake->AppliedOffset();
        largest = std::max(largest, off.Length());
        // In the camera's screen plane, and only on the camera: the rig follows undisturbed.
        EXPECT_NEAR(Dot(off, cam->transform().forward()), 0, 1e-4f);
        EXPECT_TRUE(Near(rig->transform().position(), expected, 1e-4f)) << i;
    }
    EXPECT_GT(largest, 0.05f) << "a blast moves the view";
    EXPECT_LE(largest, settings->MaxOffset + 1e-5f);
    for (int i = 0; i < 60; ++i) {  // 0.85 trauma at 2 a second: over in 0.43 s
        world.Step(dt);
        follow();
    }
    // Trauma and offset must be exactly zero, not just small; the positions below are allowed a
    // little rounding.
    EXPECT_EQ(CameraShakeSystem::Data().Trauma, 0);
    EXPECT_TRUE(shake->AppliedOffset() == Vec3{});
    EXPECT_TRUE(Near(rig->transform().position(), expected, 1e-4f));
    EXPECT_TRUE(Near(cam->transform().localPosition(), Vec3{0, 0, -30}, 1e-4f)) << "back at its place";
}

TEST_F(CameraShakeTest, NoKickNoMove) {
    const Vec3 before = cam->transform().localPosition();
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(Near(cam->transform().localPosition(), before, 1e-6f));
    // A kick of strength 0 goes through the event like a real one and must still leave the camera
    // alone.
    CameraShakeSystem::Events().Shake.Raise(0);
    world.Step(1.0 / 60);
    EXPECT_TRUE(Near(cam->transform().localPosition(), before, 1e-6f));
}
