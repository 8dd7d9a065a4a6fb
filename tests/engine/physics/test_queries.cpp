// Scene queries as game code sees them: every hit, nearest first, ties in creation order, and
// exactly the colliders that should be hit.
#include <cmath>

#include "physics_fixture.h"

using namespace phys_test;

namespace {

TEST(PhysicsQueries, RayReturnsEveryHitNearestFirstWithTiesInCreationOrder) {
    PhysicsWorld w;
    // Created far-to-near, plus two boxes whose near faces sit at the same distance.
    // Created far-to-near; the three at z = 5 have their near faces in one plane across the ray.
    w.Box("far", {0, 0, 10});
    w.Box("tieB", {0, 1, 5}, {1, 3, 1});
    w.Box("mid", {0, 0, 5});
    w.Box("tieA", {0, -1, 5}, {1, 3, 1});
    w.Box("near", {0, 0, 2});
    w.Box("aside", {5, 0, 5});
    const std::vector<std::string> order{"near", "tieB", "mid", "tieA", "far"};

    auto hits = w.physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Names(hits), order);
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
    ExpectNear(hits[0].point, {0, 0, 1.5f}, 1e-5f);
    ExpectNear(hits[0].normal, {0, 0, -1}, 1e-6f);
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(hits[i].distance, 4.5f);
    EXPECT_FLOAT_EQ(hits[4].distance, 9.5f);

    // The sweep starts overlapping "near" (distance 0) and meets the three ties at one distance:
    // creation order decides among them, not the order they were found in.
    auto sweep = w.physics().SphereCastAll({0, 0, 0}, 2.0f, {0, 0, 1}, 20);
    EXPECT_EQ(Names(sweep), order);
    ASSERT_EQ(sweep.size(), 5u);
    EXPECT_EQ(sweep[0].distance, 0.0f);
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(sweep[i].distance, 2.5f);

    // Same scene, same query, same answer.
    EXPECT_EQ(Names(w.physics().SphereCastAll({0, 0, 0}, 2.0f, {0, 0, 1}, 20)), order);
    // maxDistance cuts the list.
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 5)),
              (std::vector<std::string>{"near", "tieB", "mid", "tieA"}));
}

TEST(PhysicsQueries, DisabledInactiveAndTriggerColliders) {
    PhysicsWorld w;
    BoxCollider* disabled = w.Box("disabled", {0, 0, 2});
    BoxCollider* trigger = w.Box("trigger", {0, 0, 4});
    GameObject* parent = w.Object("parent", {0, 0, 0});
    BoxCollider* child = w.Box("child", {0, 0, 6}, {1, 1, 1}, parent);
    w.Box("plain", {0, 0, 8});
    disabled->enabled = false;
    trigger->isTrigger = true;
    parent->SetActive(false);

    auto names = [&] { return Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})); };
    // Triggers are hit by queries; disabled colliders and those under an inactive parent are not.
    EXPECT_EQ(names(), (std::vector<std::string>{"trigger", "plain"}));
    EXPECT_EQ(Names(w.physics().OverlapSphere({0, 0, 2}, 0.6f)), std::vector<std::string>{});
    EXPECT_EQ(Names(w.physics().SphereCastAll({0, 0, -2}, 0.1f, {0, 0, 1}, 6)), std::vector<std::string>{"trigger"});

    // All of it is seen by the next query, without a physics step in between.
    disabled->enabled = true;
    parent->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"disabled", "trigger", "child", "plain"}));
    child->enabled = false;
    EXPECT_EQ(names(), (std::vector<std::string>{"disabled", "trigger", "plain"}));

    // A collider that was disabled while its object was off is hit again once enabled.
    parent->SetActive(false);
    parent->SetActive(true);
    child->enabled = true;
    EXPECT_EQ(names(), (std::vector<std::string>{"disabled", "trigger", "child", "plain"}));

    // A destroyed collider is gone at once.
    w.world.DestroyImmediate(&disabled->gameObject());
    EXPECT_EQ(names(), (std::vector<std::string>{"trigger", "child", "plain"}));
    w.world.DestroyImmediate(trigger);
    EXPECT_EQ(names(), (std::vector<std::string>{"child", "plain"}));
}

TEST(PhysicsQueries, SphereCastReportsInitialOverlapsAtDistanceZero) {
    PhysicsWorld w;
    w.Box("around", {0, 0, 0}, {2, 2, 2});         // the start point is inside
    w.Sphere("touching", {0, 0.8f, 0}, 0.5f);      // within the sweep radius at the start
    w.Capsule("capsule", {0, -0.6f, 0}, 0.3f, 1, 0);
    w.HullBox("hull", {0.8f, 0, 0});
    w.Box("ahead", {0, 0, 5});
    w.Box("behind", {0, 0, -5});

    auto hits = w.physics().SphereCastAll({0, 0, 0}, 0.4f, {0, 0, 1}, 10);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"around", "touching", "capsule", "hull", "ahead"}));
    ASSERT_EQ(hits.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[i].distance, 0.0f) << Names(hits)[i];
    // Overlaps give the collider's point nearest the start: the start itself when inside.
    ExpectNear(hits[0].point, {0, 0, 0}, 1e-6f);
    ExpectNear(hits[1].point, {0, 0.3f, 0}, 1e-5f);
    ExpectNear(hits[1].normal, {0, -1, 0}, 1e-5f);
    EXPECT_NEAR(hits[4].distance, 4.1f, 1e-4f);

    // A ray from inside a collider does not hit it.
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), std::vector<std::string>{"ahead"});
}

TEST(PhysicsQueries, MovedCollidersAreSeenByTheNextQueryWithoutAStep) {
    PhysicsWorld w;
    GameObject* castle = w.Object("castle", {0, 0, 0});
    BoxCollider* brick = w.Box("brick", {0, 0, 3}, {1, 1, 1}, castle);
    w.Frames(2);
    ASSERT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), std::vector<std::string>{"brick"});

    brick->transform().SetPosition({5, 0, 3});  // the object itself
    EXPECT_TRUE(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    EXPECT_EQ(Names(w.physics().RaycastAll({5, 0, 0}, {0, 0, 1})), std::vector<std::string>{"brick"});

    castle->transform().SetPosition({-5, 0, 1});  // an ancestor
    auto hits = w.physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(Names(hits), std::vector<std::string>{"brick"});
    EXPECT_FLOAT_EQ(hits[0].distance, 3.5f);

    castle->transform().SetLocalScale({1, 1, 3});  // scale grows the box along z
    hits = w.physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 1 + 9 - 1.5f, 1e-4f);

    castle->transform().SetLocalScale({1, 1, 1});
    brick->transform().SetParent(nullptr, true);  // re-parented, keeping its place
    castle->transform().SetPosition({50, 0, 0});
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), std::vector<std::string>{"brick"});
    castle->transform().SetPosition({0, 0, 0});
    brick->transform().SetParent(&castle->transform(), false);  // under it again, local kept
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), std::vector<std::string>{"brick"});
    EXPECT_TRUE(w.physics().RaycastAll({-5, 0, 0}, {0, 0, 1}).empty());
}

TEST(PhysicsQueries, DestroyingAFormerAncestorIsSafe) {
    PhysicsWorld w;
    GameObject* castle = w.Object("castle", {0, 0, 0});
    GameObject* tower = w.Object("tower", {0, 0, 0}, castle);
    BoxCollider* brick = w.Box("brick", {0, 0, 3}, {1, 1, 1}, tower);
    w.Box("other", {0, 0, 6});
    ASSERT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
    // The brick leaves; its former ancestors (tracked for it) are destroyed before any query.
    brick->transform().SetParent(nullptr, true);
    w.world.DestroyImmediate(castle);
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"brick", "other"}));
    w.Frames(2);
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"brick", "other"}));
}

TEST(PhysicsQueries, ShapeFieldsApplyAtTheNextSync) {
    PhysicsWorld w;
    SphereCollider* s = w.Sphere("s", {0, 0, 5}, 0.5f);
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})[0].distance, 4.5f);
    s->radius = 1;
    s->center = {0, 0, -1};
    w.physics().SyncTransforms();
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})[0].distance, 3.0f);

    MeshCollider* m = w.HullBox("hull", {0, 5, 0});
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 1, 0})[0].distance, 4.5f);
    m->SetConvexPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});  // seen at once
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0.1f, 0, 0.1f}, {0, 1, 0})[0].distance, 5.0f);
    const float nan = std::nanf("");
    m->SetConvexPoints({{0, 0, 0}, {1, 0, 0}, {nan, 9, 9}, {0, 1, 0}, {0, 0, 1}});  // the bad point is ignored
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0.1f, 0, 0.1f}, {0, 1, 0})[0].distance, 5.0f);
    m->SetConvexPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});  // flat: hit by nothing
    EXPECT_TRUE(w.physics().RaycastAll({0.5f, 5.5f, -5}, {0, 0, 1}).empty());
}

TEST(PhysicsQueries, ExactDistancesPerShape) {
    struct Case {
        const char* what;
        Vec3 origin, dir;
        float radius;  // < 0: a ray
        float distance;
        Vec3 normal;
    };
    PhysicsWorld w;
    w.Box("box", {0, 0, 0}, {2, 2, 2});
    auto* rotated = w.Box("rotated", {10, 0, 0}, {2, 2, 2});
    rotated->transform().SetEulerAngles({0, 45, 0});
    w.Sphere("sphere", {20, 0, 0}, 1);
    w.Capsule("capsule", {30, 0, 0}, 0.5f, 3, 1);  // segment from y -1 to 1
    w.HullBox("hull", {40, 0, 0}, {2, 2, 2});
    const float s2 = std::sqrt(2.0f);
    const Case cases[] = {
        {"box face", {0, 0, -5}, {0, 0, 1}, -1, 4, {0, 0, -1}},
        // Turned 45 degrees about y the box is a diamond in x-z: |x - 10| + |z| = sqrt(2).
        {"rotated box", {9.7f, 0, -5}, {0, 0, 1}, -1, 5 - s2 + 0.3f, {-1 / s2, 0, -1 / s2}},
        {"sphere", {20, 0, -5}, {0, 0, 1}, -1, 4, {0, 0, -1}},
        {"capsule side", {30, 0.5f, -5}, {0, 0, 1}, -1, 4.5f, {0, 0, -1}},
        {"capsule cap", {30, 5, 0}, {0, -1, 0}, -1, 3.5f, {0, 1, 0}},
        {"hull face", {40, 0, -5}, {0, 0, 1}, -1, 4, {0, 0, -1}},
        {"sweep box face", {0, 0, -5}, {0, 0, 1}, 0.5f, 3.5f, {0, 0, -1}},
        // Past the box's corner edge: the sphere meets the rounded edge, not the grown face.
        {"sweep box edge", {1.3f, 0, -5}, {0, 0, 1}, 0.5f, 4 - std::sqrt(0.25f - 0.09f), {0.6f, 0, -0.8f}},
        {"sweep box corner", {1.3f, 1.3f, -5}, {0, 0, 1}, 0.5f, 4 - std::sqrt(0.25f - 0.18f),
         {0.6f, 0.6f, -std::sqrt(1 - 0.72f)}},
        {"sweep sphere", {20, 0, -5}, {0, 0, 1}, 0.5f, 3.5f, {0, 0, -1}},
        {"sweep capsule cap", {30, 5, 0}, {0, -1, 0}, 0.5f, 3, {0, 1, 0}},
        {"sweep hull face", {40, 0, -5}, {0, 0, 1}, 0.5f, 3.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        auto hits = c.radius < 0 ? w.physics().RaycastAll(c.origin, c.dir, 8)
                                 : w.physics().SphereCastAll(c.origin, c.radius, c.dir, 8);
        ASSERT_EQ(hits.size(), 1u) << c.what;
        EXPECT_NEAR(hits[0].distance, c.distance, 2e-3f) << c.what;
        ExpectNear(hits[0].normal, c.normal, 2e-3f, c.what);
        // The point lies on the surface where the query first touches it.
        Vec3 centre = c.origin + c.dir * hits[0].distance;
        float gap = Distance(centre, hits[0].point);
        EXPECT_NEAR(gap, std::max(c.radius, 0.0f), 2e-3f) << c.what;
    }
}

TEST(PhysicsQueries, OverlapSphereGivesDistanceFromTheCentre) {
    PhysicsWorld w;
    w.Box("box", {3, 0, 0});
    w.Sphere("inside", {0, 0, 0}, 0.2f);
    w.HullBox("hull", {0, -3.2f, 0});
    w.Box("far", {10, 0, 0});
    auto hits = w.physics().OverlapSphere({0, 0, 0}, 3);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"inside", "box", "hull"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-5f);
    ExpectNear(hits[1].point, {2.5f, 0, 0}, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 2.7f, 1e-4f);
    ExpectNear(hits[2].normal, {0, 1, 0}, 1e-4f);
}

TEST(PhysicsQueries, BadInputGivesNoHits) {
    PhysicsWorld w;
    w.Box("box", {0, 0, 3});
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(w.physics().RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
    EXPECT_TRUE(w.physics().RaycastAll({nan, 0, 0}, {0, 0, 1}).empty());
    EXPECT_TRUE(w.physics().RaycastAll({0, 0, 0}, {0, 0, inf}).empty());
    EXPECT_TRUE(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}, -1).empty());
    EXPECT_TRUE(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}, nan).empty());
    EXPECT_TRUE(w.physics().SphereCastAll({0, 0, 0}, -1, {0, 0, 1}).empty());
    EXPECT_TRUE(w.physics().SphereCastAll({0, 0, 0}, nan, {0, 0, 1}).empty());
    EXPECT_TRUE(w.physics().OverlapSphere({0, 0, 0}, inf).empty());
    // A collider whose object has a non-finite placement is hit by nothing, and harms nothing.
    auto* lost = w.Box("lost", {0, 0, 6});
    lost->transform().SetPosition({0, nan, 6});
    EXPECT_EQ(Names(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1})), std::vector<std::string>{"box"});
    w.Frames(3);
    // Unbounded and very long queries keep full precision.
    auto hits = w.physics().RaycastAll({0, 0, -1e6f}, {0, 0, 1}, inf);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 1e6f + 2.5f);
}

// The sweep against every shape agrees with marching the sphere along the path.
TEST(PhysicsQueries, SweepsMatchMarchingTheSphere) {
    PhysicsWorld w;
    std::vector<Collider*> shapes;
    auto* box = w.Box("box", {0, 0, 0}, {2, 1, 3});
    box->transform().SetEulerAngles({20, 30, 40});
    shapes.push_back(box);
    auto* cap = w.Capsule("capsule", {0, 0, 0}, 0.4f, 2.5f, 2);
    cap->transform().SetEulerAngles({10, 70, 0});
    shapes.push_back(cap);
    auto* hull = w.HullBox("hull", {0, 0, 0}, {1, 2, 1.5f});
    hull->transform().SetEulerAngles({35, 5, 60});
    shapes.push_back(hull);

    uint32_t seed = 12345;
    auto rnd = [&](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    int hitsSeen = 0;
    for (Collider* shape : shapes) {
        for (Collider* other : shapes) other->enabled = other == shape;
        for (int i = 0; i < 60; ++i) {
            Vec3 origin{rnd(-4, 4), rnd(-4, 4), rnd(-4, 4)};
            origin = origin.Normalized() * 4.5f;
            Vec3 target{rnd(-1.5f, 1.5f), rnd(-1.5f, 1.5f), rnd(-1.5f, 1.5f)};
            Vec3 dir = (target - origin).Normalized();
            float r = rnd(0.05f, 0.6f);
            // First touch by marching, refined by bisection on the overlap test.
            auto touching = [&](float t) { return !w.physics().OverlapSphere(origin + dir * t, r).empty(); };
            float expected = -1;
            for (float t = 0; t <= 9; t += 0.01f)
                if (touching(t)) {
                    float lo = std::max(0.0f, t - 0.01f), hi = t;
                    for (int k = 0; k < 30; ++k) {
                        float mid = (lo + hi) / 2;
                        (touching(mid) ? hi : lo) = mid;
                    }
                    expected = hi;
                    break;
                }
            auto hits = w.physics().SphereCastAll(origin, r, dir, 9);
            if (expected < 0) {
                // Marching can step over a graze; a hit must then be a touch at most.
                if (!hits.empty()) {
                    EXPECT_FALSE(w.physics().OverlapSphere(origin + dir * hits[0].distance, r + 2e-3f).empty())
                        << shape->gameObject().name << " sweep " << i;
                }
                continue;
            }
            ++hitsSeen;
            ASSERT_EQ(hits.size(), 1u) << shape->gameObject().name << " sweep " << i;
            EXPECT_NEAR(hits[0].distance, expected, 2e-3f) << shape->gameObject().name << " sweep " << i;
        }
    }
    EXPECT_GT(hitsSeen, 60);
}

TEST(PhysicsQueries, ShorthandsUseTheCurrentWorld) {
    PhysicsWorld w;
    w.Box("box", {0, 0, 3});
    struct ScreenRay {
        Vec3 origin, direction;
    } ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 10)), std::vector<std::string>{"box"});
    EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1})), std::vector<std::string>{"box"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 2}, 0.6f)), std::vector<std::string>{"box"});
}

// The buffer forms give what the returning forms give, replace what the buffer held (also with
// nothing, for a miss or bad input), and reuse its storage.
TEST(PhysicsQueries, BufferFormsFillTheCallersBuffer) {
    PhysicsWorld w;
    w.Box("far", {0, 0, 10});
    w.Box("near", {0, 0, 3});
    w.Box("side", {4, 0, 3});
    std::vector<RaycastHit> hits;
    auto same = [](const std::vector<RaycastHit>& a, const std::vector<RaycastHit>& b) {
        ASSERT_EQ(Names(a), Names(b));
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].distance, b[i].distance);
            ExpectNear(a[i].point, b[i].point, 0);
            ExpectNear(a[i].normal, b[i].normal, 0);
        }
    };
    EXPECT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20, hits), 2u);
    same(hits, w.physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20));
    const RaycastHit* storage = hits.data();
    EXPECT_EQ(w.physics().SphereCastAll({0, 0, 0}, 1.5f, {1, 0, 1}, 8, hits), 2u);
    same(hits, w.physics().SphereCastAll({0, 0, 0}, 1.5f, {1, 0, 1}, 8));
    EXPECT_EQ(hits.data(), storage);
    EXPECT_EQ(w.physics().OverlapSphere({2, 0, 3}, 1.6f, hits), 2u);
    same(hits, w.physics().OverlapSphere({2, 0, 3}, 1.6f));
    EXPECT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 1, 0}, 20, hits), 0u);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f, hits), 1u);
    EXPECT_EQ(w.physics().SphereCastAll({0, 0, 0}, -1, {0, 0, 1}, 8, hits), 0u);
    EXPECT_TRUE(hits.empty());
    struct ScreenRay {
        Vec3 origin, direction;
    } ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Physics::RaycastAll(ray, 5, hits), 1u);
    EXPECT_EQ(Names(hits), std::vector<std::string>{"near"});
    EXPECT_EQ(hits.data(), storage);
}

}  // namespace

TEST(PhysicsQueries, CollidersWithTheSameHullStayIndependent) {
    PhysicsWorld w;
    MeshCollider* a = w.HullBox("a", {0, 5, 0});
    MeshCollider* b = w.HullBox("b", {3, 5, 0});  // the same points: one shared hull
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 1, 0})[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({3, 0, 0}, {0, 1, 0})[0].distance, 4.5f);
    // Reshaping one leaves the other's hull as it was.
    a->SetConvexPoints({{-0.5f, -2, -0.5f}, {0.5f, -2, -0.5f}, {-0.5f, -2, 0.5f}, {0.5f, -2, 0.5f}, {0, 1, 0}});
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({0, 0, 0}, {0, 1, 0})[0].distance, 3.0f);
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({3, 0, 0}, {0, 1, 0})[0].distance, 4.5f);
    // A scaled copy of the same points gets a hull of its own size.
    b->transform().SetLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(w.physics().RaycastAll({3, 0, 0}, {0, 1, 0})[0].distance, 4.0f);
}
