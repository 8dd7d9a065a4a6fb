#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sky_clip.h"

namespace engine {
namespace {

// A camera tilted `pitch` degrees down (positive) with a 60 degree view, square screen.
float Bottom(float pitchDegrees, float rollDegrees = 0) {
    const Quat q = Quat::Euler({pitchDegrees, 0, rollDegrees});
    const float t = std::tan(30 * kDeg2Rad);
    return SkyClipBottom(q * Vec3{0, 0, 1}, q * Vec3{t, 0, 0}, q * Vec3{0, t, 0});
}

TEST(SkyClip, TheSkyPassStartsAtTheHorizonLine) {
    EXPECT_NEAR(Bottom(0), -0.01f, 1e-5f) << "level: the middle of the screen";
    // Looking 20 degrees down the horizon is tan(20) / tan(30) of the way up.
    EXPECT_NEAR(Bottom(20), std::tan(20 * kDeg2Rad) / std::tan(30 * kDeg2Rad) - 0.01f, 1e-4f);
    EXPECT_EQ(Bottom(45), 1) << "the horizon above the screen: no sky at all";
    EXPECT_EQ(Bottom(-45), -1) << "looking up: sky from the bottom edge";
    // A rolled camera's horizon runs across at a slant; the lowest end counts.
    EXPECT_LT(Bottom(20, 10), Bottom(20));
    EXPECT_EQ(SkyClipBottom({0, 0, 1}, {}, {}), -1) << "orthographic: the whole view";
    EXPECT_EQ(SkyClipBottom({0, -1, 0}, {1, 0, 0}, {0, 0, -1}), -1) << "up axis not upward";
}

}  // namespace
}  // namespace engine
