// A ray against a plane, as the drag of the merge board uses it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/plane.h"

using namespace engine;

namespace {

TEST(Plane, RaycastCases) {
    struct Case {
        const char* what;
        Plane plane;
        Vec3 origin, dir;
        bool hit;
        // Checked on a miss too: a plane behind the origin gives its negative distance, the other
        // misses give 0.
        float enter;
    };
    // Normal first, then a point on the plane: it faces up at y = 14, so an origin at y = 20 is 6
    // above it.
    const Plane drag(Vec3{0, 1, 0}, Vec3{0, 14, 0});
    const float nan = std::nanf("");
    const Case cases[] = {
        {"from above, down", drag, {3, 20, 1}, {0, -1, 0}, true, 6},
        {"slanted", drag, {0, 20, 0}, Vec3{1, -1, 0}.Normalized(), true, 6 * std::sqrt(2.0f)},
        {"from below, up (back face)", drag, {0, 4, 0}, {0, 1, 0}, true, 10},
        {"pointing away: negative distance", drag, {0, 20, 0}, {0, 1, 0}, false, -6},
        {"parallel", drag, {0, 20, 0}, {1, 0, 0}, false, 0},
        {"on the plane", drag, {0, 14, 0}, {0, -1, 0}, false, 0},
        {"zero normal", Plane(Vec3{0, 0, 0}, Vec3{0, 14, 0}), {0, 20, 0}, {0, -1, 0}, false, 0},
        {"nan origin", drag, {nan, 20, 0}, {0, -1, 0}, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 123, so a miss that leaves the output unwritten fails the check below.
        float enter = 123;
        EXPECT_EQ(c.plane.Raycast(c.origin, c.dir, &enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.what;
        if (c.hit) {
            Vec3 p = c.origin + c.dir * enter;
            EXPECT_NEAR(c.plane.GetDistanceToPoint(p), 0, 1e-4f) << c.what;
        }
    }
    // A type local to this test, so the overload must accept a caller's own ray struct.
    struct {
        Vec3 origin, direction;
    } ray{{0, 15, 0}, {0, -1, 0}};
    float enter = 0;
    EXPECT_TRUE(drag.Raycast(ray, &enter));
    EXPECT_FLOAT_EQ(enter, 1);
    // True on the side the normal points to.
    EXPECT_TRUE(drag.GetSide({0, 15, 0}));
    EXPECT_FALSE(drag.GetSide({0, 13, 0}));
    // The normal is vertical, so only y changes, from 3 to 14.
    EXPECT_EQ(drag.ClosestPointOnPlane({2, 3, 4}), (Vec3{2, 14, 4}));
}

}  // namespace
