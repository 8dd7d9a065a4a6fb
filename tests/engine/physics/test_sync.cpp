// Keeping physics in step with the scene while skipping what did not change: moves told by the
// transforms (above the collider, under inactive parents, across re-parenting), sleeping static
// colliders, and records leaving the simulation together.
#include "physics_fixture.h"

using namespace phys_test;

namespace {

float FirstHitX(PhysicsWorld& w, float y = 0) {
    auto hits = w.physics().RaycastAll({-50, y, 0}, {1, 0, 0}, 100);
    return hits.empty() ? -1000.0f : hits[0].point.x;
}

TEST(PhysicsSync, MovesAboveAColliderAreSeenWhateverChangedWhere) {
    PhysicsWorld w;
    GameObject* castle = w.Object("castle", {0, 0, 0});
    GameObject* tower = w.Object("tower", {0, 0, 0}, castle);
    GameObject* room = w.Object("room", {0, 0, 0}, tower);
    w.Box("brick", {0, 0, 0}, {1, 1, 1}, room);
    GameObject* elsewhere = w.Object("elsewhere", {20, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(w), -0.5f);

    // The top of the chain moves: the brick follows.
    castle->transform().SetPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(w), 4.5f);
    // Two moves before a query: the last counts.
    tower->transform().SetLocalPosition({1, 0, 0});
    castle->transform().SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(w), 10.5f);

    // Moved while inactive: hit by nothing, then where it now is once active again.
    tower->SetActive(false);
    EXPECT_FLOAT_EQ(FirstHitX(w), -1000.0f);
    castle->transform().SetPosition({-10, 0, 0});
    tower->SetActive(true);
    EXPECT_FLOAT_EQ(FirstHitX(w), -9.5f);

    // Re-parented in place under an object that stands elsewhere, then that object moves.
    room->transform().SetParent(&elsewhere->transform(), false);
    EXPECT_FLOAT_EQ(FirstHitX(w), 19.5f);
    elsewhere->transform().SetPosition({30, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(w), 29.5f);
    // The old chain moving no longer moves it.
    tower->transform().SetLocalPosition({-40, 0, 0});
    EXPECT_FLOAT_EQ(FirstHitX(w), 29.5f);
}

TEST(PhysicsSync, SleepingStaticCollidersAreHitAndCollidedWithWhereTheyNowAre) {
    PhysicsWorld w;
    GameObject* floor = &w.Box("floor", {0, 0, 0}, {4, 1, 4})->gameObject();
    w.Frames(5);  // asleep from its first step on
    floor->transform().SetPosition({10, 0, 0});
    auto down = w.physics().RaycastAll({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_FLOAT_EQ(down[0].point.y, 0.5f);
    EXPECT_TRUE(w.physics().RaycastAll({0, 5, 0}, {0, -1, 0}, 10).empty());

    // A body dropped onto the moved floor lands on it, not where the floor was.
    GameObject* ball = &w.Sphere("ball", {10, 3, 0}, 0.5f)->gameObject();
    ball->AddComponent<Rigidbody>();
    GameObject* other = &w.Sphere("other", {0, 3, 0}, 0.5f)->gameObject();
    other->AddComponent<Rigidbody>();
    w.Frames(120);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
    EXPECT_LT(other->transform().position().y, -2.0f);  // nothing left under it
}

TEST(PhysicsSync, CollidersLeavingTogetherLeaveTheSimulation) {
    PhysicsWorld w;
    // A floor of many boxes, a ball resting on them, then the whole floor destroyed in one frame
    // and rebuilt lower, as a castle rebuild does.
    auto build = [&](float y) {
        GameObject* root = w.Object("floor", {0, y, 0});
        for (int i = 0; i < 40; ++i) w.Box("tile", {(i % 8) - 3.5f, y, (i / 8) - 2.0f}, {1, 0.5f, 1}, root);
        return root;
    };
    GameObject* floor = build(0);
    GameObject* ball = &w.Sphere("ball", {0, 2, 0}, 0.4f)->gameObject();
    ball->AddComponent<Rigidbody>();
    w.Frames(90);
    EXPECT_NEAR(ball->transform().position().y, 0.65f, 0.05f);

    w.world.Destroy(floor);
    w.Frames(1);
    build(-5);
    w.Frames(150);
    EXPECT_NEAR(ball->transform().position().y, -5 + 0.65f, 0.05f);
    // Straight down through the ball where it now rests: the ball, then one tile of the new floor.
    const Vec3 at = ball->transform().position();
    auto hits = w.physics().RaycastAll({at.x, 10, at.z}, {0, -1, 0}, 30);
    ASSERT_EQ(hits.size(), 2u) << ::testing::PrintToString(Names(hits));
    EXPECT_NEAR(hits[0].point.y, at.y + 0.4f, 1e-3f);
    EXPECT_EQ(Names(hits)[0], "ball");
    EXPECT_EQ(Names(hits)[1], "tile");
    EXPECT_NEAR(hits[1].point.y, -4.75f, 1e-4f);
}

}  // namespace
