/*
 * Checks that the camera's conversions between world, viewport and screen agree with each other
 * and with its projection matrix. A parameterised fixture runs the round trips for tilted, rolled
 * and orthographic cameras on a portrait screen. Separate tests pin down exact rays, pixel size,
 * the choice of the main camera, and points level with or behind the eye.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Compares by component and adds a label, so a failure shows which axis is off and in which check.
void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraCase {
    const char* name;
    bool ortho;
    Vec3 position;
    Vec3 euler;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }


class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        // The conversions read the screen size from the world's input, so it is set before they
        // run. Being far from square, 1080x1920 shows up a swapped width and height.
        world.input().SetScreenSize(1080, 1920);
        GameObject* g = world.CreateObject("Camera");
        cam = g->AddComponent<Camera>();
        cam->orthographic = GetParam().ortho;
        // Field of view and orthographic size are both set, and the case's projection decides
        // which of them matters.
        cam->fieldOfView = 50;
        cam->orthographicSize = 12;
        g->transform().SetPosition(GetParam().position);
        g->transform().SetEulerAngles(GetParam().euler);
    }
    World world;
    Camera* cam = nullptr;
};

// world -> viewport -> world, and the ray through the point's screen position passes through it.
TEST_P(CameraRoundTrip, ViewportAndRayFindThePointBack) {
    const Vec3 points[] = {{0, 0, 0}, {3, 14, 2}, {-6, 1, 9}, {12, 5, -4}};
    for (Vec3 p : points) {
        Vec3 vp = cam->WorldToViewportPoint(p);
        // z holds the distance in front of the camera. The way back needs it, and a point behind
        // the camera would make the ray checks below meaningless.
        ASSERT_GT(vp.z, 0) << "test point must be in front";
        ExpectNear(cam->ViewportToWorldPoint(vp), p, 1e-3f, "viewport round trip");

        Vec3 sp = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(sp.x, vp.x * 1080, 1e-2f);
        EXPECT_NEAR(sp.y, vp.y * 1920, 1e-2f);
        Ray ray = cam->ScreenPointToRay({sp.x, sp.y});
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // Projects the point onto the ray to find the nearest spot on it. The result is a distance
        // only because the direction has length 1, as just checked.
        float t = Dot(p - ray.origin, ray.direction);
        EXPECT_GT(t, 0);
        ExpectNear(ray.GetPoint(t), p, 2e-3f, "ray passes through the point");
        // The ray starts on the near plane.
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    }
}

// The projection matrix the GPU uses agrees with the conversions game code uses.
TEST_P(CameraRoundTrip, ProjectionMatrixMatchesViewportConversion) {
    // Read from right to left: a point goes into camera space first and is projected second.
    Mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const Vec3 points[] = {{3, 14, 2}, {-6, 1, 9}};
    for (Vec3 p : points) {
        Vec3 ndc = vp.MultiplyPoint(p);
        Vec3 v = cam->WorldToViewportPoint(p);
        // Clip space runs from -1 to 1 and the viewport from 0 to 1, so a clip x of 0 becomes 0.5,
        // the middle of the screen.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // The near and far planes map to the ends of GL depth.
    Vec3 fwd = cam->transform().forward(), pos = cam->transform().position();
    EXPECT_NEAR(vp.MultiplyPoint(pos + fwd * cam->nearClipPlane).z, -1.0f, 1e-3f);
    EXPECT_NEAR(vp.MultiplyPoint(pos + fwd * cam->farClipPlane).z, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"PerspectiveTilted", false, {2, 20, -25}, {35, 10, 0}},
                                           CameraCase{"PerspectiveRolled", false, {0, 8, -30}, {10, -5, 20}},
                                           CameraCase{"OrthoTilted", true, {2, 20, -25}, {35, 10, 0}},
                                           CameraCase{"OrthoStraight", true, {0, 5, -40}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenCentreRayIsTheViewDirectionExactly) {
    World world;
    world.input().SetScreenSize(1080, 1920);
    GameObject* g = world.CreateObject("Camera");
    auto* cam = g->AddComponent<Camera>();
    g->transform().SetPosition({0, 10, -10});
    g->transform().SetEulerAngles({45, 0, 0});
    Vec3 fwd = g->transform().forward();

    // (540, 960) is exactly half of 1080x1920. The direction is compared without a tolerance, so
    // the centre ray may not pick up any rounding error.
    Ray r = cam->ScreenPointToRay({540, 960});
    EXPECT_EQ(r.direction, fwd);
    ExpectNear(r.origin, Vec3{0, 10, -10} + fwd * cam->nearClipPlane, 1e-6f, "origin");
    // Looking 45 degrees down from height 10: the centre ray meets the ground at z = 0.
    float t = -r.origin.y / r.direction.y;
    ExpectNear(r.GetPoint(t), {0, 0, 0}, 1e-4f, "ground hit");

    // Bottom-left origin: a pixel above the centre looks higher.
    Ray up = cam->ScreenPointToRay({540, 1500});
    EXPECT_GT(up.direction.y, r.direction.y);
    // And the top edge of a 60-degree view is 30 degrees above the centre.
    Ray top = cam->ScreenPointToRay({540, 1920});
    // The field of view is never set here, so the expected 30 degrees is half of the default 60.
    EXPECT_NEAR(std::acos(Dot(top.direction, fwd)) * kRad2Deg, 30.0f, 1e-3f);

    cam->orthographic = true;
    // Orthographic rays are parallel: even the corner pixel looks straight along the view, and
    // only the starting point moves.
    Ray o = cam->ScreenPointToRay({0, 0});
    EXPECT_TRUE(Approx(o.direction, fwd));
    Vec3 corner = cam->WorldToViewportPoint(o.origin);
    EXPECT_NEAR(corner.x, 0, 1e-5f);
    EXPECT_NEAR(corner.y, 0, 1e-5f);
}

TEST(Camera, PixelSizeFollowsTheScreen) {
    World world;
    world.input().SetScreenSize(720, 1280);
    auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelWidth(), 720);
    EXPECT_EQ(cam->pixelHeight(), 1280);
    EXPECT_FLOAT_EQ(cam->aspect(), 720.0f / 1280.0f);
    cam->orthographic = true;
    cam->orthographicSize = 10;
    // Orthographic size is half the height; the width follows the aspect.
    Vec3 right = cam->ViewportToWorldPoint({1, 0.5f, 1});
    EXPECT_NEAR(right.x, 10 * 720.0f / 1280.0f, 1e-5f);
    Vec3 top = cam->ViewportToWorldPoint({0.5f, 1, 1});
    EXPECT_NEAR(top.y, 10, 1e-5f);
}

// Candidates are taken in creation order, skipping inactive objects, disabled cameras and those
// not marked as main. The choice is made anew at each call, so switching an object on or off
// changes the answer at once.
TEST(Camera, MainIsTheFirstActiveEnabledMainCamera) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    auto* ui = world.CreateObject("UI")->AddComponent<Camera>();
    ui->mainCamera = false;
    auto* off = world.CreateObject("Off")->AddComponent<Camera>();
    off->enabled = false;
    auto* game = world.CreateObject("Game")->AddComponent<Camera>();
    auto* later = world.CreateObject("Later")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), game);
    game->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), later);
    // Hidden was created first, so it takes over as soon as it is active, although Later still
    // qualifies.
    hidden->SetActive(true);
    EXPECT_EQ(&Camera::Main(world)->gameObject(), hidden);
}

TEST(Camera, PointsInTheEyePlaneStayFinite) {
    World world;
    auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    // The default camera sits at the origin, so this point has a depth of 0, and a plain
    // perspective divide would divide by zero.
    Vec3 v = cam->WorldToViewportPoint({1, 1, 0});
    EXPECT_FALSE(std::isnan(v.x));
    EXPECT_FALSE(std::isnan(v.y));
    EXPECT_EQ(v.z, 0);
    // Behind the camera: negative distance.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0);
}

}  // namespace
}  // namespace engine
