// The merge view: the camera stands where a castle of any size fills the screen between the
// HUD strips, centred, at the game's portrait sizes and others.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "services/camera_framing.h"
#include "test_viewport.h"

using engine::Vec3;
using namespace kf_view_test;

TEST(MergeView, TheCastleFillsTheBandBetweenTheHudStripsCentred) {
    struct Case {
        const char* what;
        engine::Bounds castle;
        int w, h;
        Vec3 angles;  // the rig's view: tilt and turn
    };
    const Case cases[] = {
        {"first castle, 540x960", {{-21.5f, 0, -1.5f}, {-16.5f, 9.5f, 1.5f}}, 540, 960, {19.9f, 0, 0}},
        {"first castle, 1080x1920", {{-21.5f, 0, -1.5f}, {-16.5f, 9.5f, 1.5f}}, 1080, 1920, {19.9f, 0, 0}},
        {"six towers, wide and low", {{-37, 0, -1.6f}, {-16.5f, 13.5f, 1.6f}}, 1080, 1920, {25, 30, 0}},
        {"landscape window", {{-37, 0, -1.6f}, {-16.5f, 13.5f, 1.6f}}, 1920, 1080, {25, 0, 0}},
    };
    const game::FramingBand band;  // 15 % top, 25 % bottom, 5 % sides
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        world.input().SetScreenSize(c.w, c.h);
        auto* cam = world.CreateObject("Camera")->AddComponent<engine::Camera>();
        cam->transform().SetEulerAngles(c.angles);
        // The screen size and tilt are set first, because FrameBox works from the camera's axes,
        // field of view and aspect as they stand at this call.
        auto at = game::FrameBox(c.castle, cam->transform().forward(), cam->transform().up(), cam->fieldOfView,
                                 cam->aspect(), band);
        // This must stop the test, since the next statement dereferences the result.
        ASSERT_TRUE(at);
        cam->transform().SetPosition(*at);
        const Seen s = Look(*cam, c.castle);
        constexpr float eps = 1e-3f;
        EXPECT_GE(s.bottom, band.bottom - eps);
        EXPECT_LE(s.top, 1 - band.top + eps);
        EXPECT_GE(s.left, band.side - eps);
        EXPECT_LE(s.right, 1 - band.side + eps);
        // As near as it can be: the castle touches the band across or up.
        const bool fillsUp = s.bottom < band.bottom + eps && s.top > 1 - band.top - eps;
        const bool fillsAcross = s.left < band.side + eps && s.right > 1 - band.side - eps;
        // Touching both edges of one axis is enough: the box and the band rarely share
        // proportions, so the other axis usually keeps spare room.
        EXPECT_TRUE(fillsUp || fillsAcross);
        EXPECT_NEAR((s.left + s.right) / 2, 0.5f, 2e-3f);
        // The strips are unequal, so the band's middle is (0.25 + 1 - 0.15) / 2 = 0.55, not 0.5.
        EXPECT_NEAR((s.bottom + s.top) / 2, (band.bottom + 1 - band.top) / 2, 0.02f);
    }
}

TEST(MergeView, ABandWithoutRoomFramesNothing) {
    const engine::Bounds b{{-1, 0, -1}, {1, 2, 1}};
    // The 0.6 and 0.5 strips add up to 1.1 of the height, leaving no band to fit into.
    EXPECT_FALSE(game::FrameBox(b, {0, 0, 1}, {0, 1, 0}, 60, 0.5625f, {0.6f, 0.5f, 0.05f}));
    // Here the default band has room, but a field of view of 0 has no usable distance.
    EXPECT_FALSE(game::FrameBox(b, {0, 0, 1}, {0, 1, 0}, 0, 0.5625f, {}));
}
