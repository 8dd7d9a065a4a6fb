#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_scale.h"

namespace engine {
namespace {

TEST(SceneResolution, ShareAndHeightCapAgainstTheScreen) {
    struct Case {
        int w, h;
        float scale;
        int heightMax;
        SceneResolution want;
    };
    const Case cases[] = {
        {1080, 1920, 1, 0, {1080, 1920, 1}},           // full
        {1080, 1920, 0.5f, 0, {540, 960, 0.5f}},       // half of each side
        {1080, 1920, 1, 960, {540, 960, 0.5f}},        // capped in height
        {1080, 2400, 1, 960, {432, 960, 0.4f}},        // a taller phone, the same height
        {540, 960, 1, 960, {540, 960, 1}},             // at the cap already
        {540, 960, 0.5f, 960, {270, 480, 0.5f}},       // the share is below the cap
        {1080, 1920, 2, 0, {1080, 1920, 1}},           // never above the screen
        {1080, 1920, 0, 0, {1080, 1920, 1}},           // not above 0: full
        {1080, 1920, -1, 0, {1080, 1920, 1}},
        {1080, 1920, NAN, 0, {1080, 1920, 1}},
        {3, 3, 0.01f, 0, {1, 1, 0.01f}},               // at least a pixel
        {0, 0, 1, 0, {1, 1, 1}},                       // an empty screen reads as one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " scale " << c.scale << " cap " << c.heightMax);
        const SceneResolution got = SceneResolutionFor(c.w, c.h, c.scale, c.heightMax);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_NEAR(got.scale, c.want.scale, 1e-6f);
    }
}

}  // namespace
}  // namespace engine
