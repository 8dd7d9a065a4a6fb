// Rigid bodies in a tiny world: fixed steps, gravity, kinematic switching, explosion pushes and
// copies that get bodies of their own.
#include <cmath>

#include "engine/core/type_info.h"
#include "engine/core/json.h"
#include "physics_fixture.h"

using namespace phys_test;

namespace {

Rigidbody* Body(Collider* c) { return c->gameObject().AddComponent<Rigidbody>(); }

TEST(PhysicsBodies, StepsRunOnTheFixedGridAndBodiesDriveTheirTransform) {
    PhysicsWorld w;
    Rigidbody* rb = Body(w.Sphere("ball", {0, 10, 0}));
    w.Frames(6);  // 0.1 s of frames: 5 steps of 0.02 s
    EXPECT_EQ(w.physics().stepCount(), 5);
    float y = rb->transform().position().y;
    EXPECT_LT(y, 10.0f);
    // Free fall: 5 steps of semi-implicit Euler from rest.
    float v = 0, expectedY = 10;
    for (int i = 0; i < 5; ++i) {
        v -= 9.81f * 0.02f;
        expectedY += v * 0.02f;
    }
    EXPECT_NEAR(y, expectedY, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, v, 1e-4f);
    // The moved collider is where the body is, for queries too.
    auto hits = w.physics().RaycastAll({0, 20, 0}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 20 - y - 0.5f, 1e-4f);
    EXPECT_EQ(hits[0].rigidbody(), rb);
    EXPECT_EQ(hits[0].transform(), &rb->transform());

    // A ball dropped on a static floor comes to rest on it.
    w.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    w.Frames(240);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsBodies, GravitySwitch) {
    PhysicsWorld w;
    Rigidbody* floating = Body(w.Box("floating", {0, 5, 0}));
    Rigidbody* falling = Body(w.Box("falling", {3, 5, 0}));
    floating->useGravity = false;
    w.Frames(30);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 5);
    EXPECT_LT(falling->transform().position().y, 4.0f);

    // Changing the world's gravity leaves a body without gravity alone.
    w.physics().SetGravity({0, 0, 0});
    Vec3 vFalling = falling->velocity();
    w.Frames(12);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 5);
    EXPECT_NEAR(falling->velocity().y, vFalling.y, 1e-4f);

    w.physics().SetGravity({0, -9.81f, 0});
    floating->useGravity = true;
    w.Frames(12);
    EXPECT_LT(floating->transform().position().y, 5.0f);
    falling->useGravity = false;
    Vec3 v = falling->velocity();
    w.Frames(12);
    EXPECT_NEAR(falling->velocity().y, v.y, 1e-4f);  // coasts on without gravity
}

TEST(PhysicsBodies, KinematicSwitch) {
    PhysicsWorld w;
    Rigidbody* rb = Body(w.Box("block", {0, 5, 0}));
    rb->isKinematic = true;
    w.Frames(12);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 5);  // held in place
    rb->AddForce({0, 0, 1000}, ForceMode::Impulse);    // forces do not move it
    w.Frames(6);
    ExpectNear(rb->transform().position(), {0, 5, 0}, 0);

    // A kinematic body follows its transform, and what it carries is hit there.
    rb->transform().SetPosition({2, 5, 0});
    w.Frames(2);
    ExpectNear(rb->transform().position(), {2, 5, 0}, 0);
    EXPECT_EQ(Names(w.physics().RaycastAll({2, 0, 0}, {0, 1, 0})), std::vector<std::string>{"block"});

    // Dynamic again: it falls from where it was put, starting at rest.
    rb->isKinematic = false;
    w.Frames(1);
    EXPECT_LT(rb->transform().position().y, 5.0f);
    EXPECT_NEAR(rb->transform().position().x, 2, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-5f);

    // And back: it stops where it is.
    w.Frames(10);
    rb->isKinematic = true;
    float y = rb->transform().position().y;
    w.Frames(10);
    EXPECT_FLOAT_EQ(rb->transform().position().y, y);
}

TEST(PhysicsBodies, KinematicBodyPushesDynamicOnes) {
    PhysicsWorld w;
    w.physics().SetGravity({0, 0, 0});
    Rigidbody* pusher = Body(w.Box("pusher", {0, 0, 0}));
    pusher->isKinematic = true;
    Rigidbody* ball = Body(w.Sphere("ball", {1.2f, 0, 0}, 0.5f));
    for (int i = 0; i < 30; ++i) {
        pusher->transform().SetPosition({0.05f * (i + 1), 0, 0});
        w.Frames(1);
    }
    EXPECT_GT(ball->transform().position().x, 1.6f);
}

TEST(PhysicsBodies, RestingKinematicBodiesSleepAndAMovedOneWakesAndPushes) {
    PhysicsWorld w;
    w.physics().SetGravity({0, 0, 0});
    Rigidbody* pusher = Body(w.Box("pusher", {-10, 0, 0}));
    pusher->isKinematic = true;
    Rigidbody* ball = Body(w.Sphere("ball", {1.2f, 0, 0}, 0.5f));
    w.Frames(240);  // four seconds at rest
    EXPECT_TRUE(pusher->IsSleeping());
    EXPECT_TRUE(ball->IsSleeping());
    // Long moves far from the ball (steps with nothing to push), then a slide into it at 3 m/s:
    // the push is at the slide's speed.
    for (float x : {-7.0f, -4.0f, -1.2f}) {
        pusher->transform().SetPosition({x, 0, 0});
        w.Frames(2);  // a step is due
        EXPECT_FALSE(pusher->IsSleeping());
    }
    for (int i = 0; i < 30; ++i) {
        pusher->transform().SetPosition({-1.2f + 0.05f * (i + 1), 0, 0});
        w.Frames(1);
    }
    EXPECT_GT(ball->transform().position().x, 1.3f);
    EXPECT_LT(ball->velocity().x, 8.0f);
}

TEST(PhysicsBodies, ExplosionForceFallsOffInsideTheRadiusAndStopsAtIt) {
    PhysicsWorld w;
    w.physics().SetGravity({0, 0, 0});
    // Centres of mass at 1, 2 and 3 along x from the explosion; radius 2.5.
    Rigidbody* near = Body(w.Sphere("near", {1, 0, 0}, 0.1f));
    Rigidbody* mid = Body(w.Sphere("mid", {2, 0, 0}, 0.1f));
    Rigidbody* out = Body(w.Sphere("out", {3, 0, 0}, 0.1f));
    Rigidbody* above = Body(w.Sphere("above", {0, 1, 0}, 0.1f));
    for (Rigidbody* rb : {near, mid, out, above})
        rb->AddExplosionForce(10, {0, 0, 0}, 2.5f, 0, ForceMode::VelocityChange);
    EXPECT_NEAR(near->velocity().x, 10 * (1 - 1 / 2.5f), 1e-4f);
    EXPECT_NEAR(mid->velocity().x, 10 * (1 - 2 / 2.5f), 1e-4f);
    ExpectNear(out->velocity(), {0, 0, 0}, 0);
    ExpectNear(above->velocity(), {0, 10 * (1 - 1 / 2.5f), 0}, 1e-4f);

    // A continuous force acts over one step: dv = F / m * dt.
    Rigidbody* heavy = Body(w.Sphere("heavy", {0, 0, 5}, 0.1f));
    heavy->mass = 4;
    heavy->AddExplosionForce(100, {0, 0, 4}, 0);  // radius 0: no falloff
    w.Frames(2);                                  // one step due
    EXPECT_EQ(w.physics().stepCount(), 1);
    EXPECT_NEAR(heavy->velocity().z, 100 / 4.0f * 0.02f, 1e-4f);

    // The upwards modifier lowers the centre, so the push lifts.
    Rigidbody* lifted = Body(w.Sphere("lifted", {0, 0, -1}, 0.1f));
    lifted->AddExplosionForce(10, {0, 0, 0}, 5, 1, ForceMode::VelocityChange);
    EXPECT_GT(lifted->velocity().y, 0.0f);
    EXPECT_LT(lifted->velocity().z, 0.0f);
}

TEST(PhysicsBodies, SleepingBodiesWakeForAPush) {
    PhysicsWorld w;
    w.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = Body(w.Box("crate", {0, 0.5f, 0}));
    rb->Sleep();
    ASSERT_TRUE(rb->IsSleeping());
    rb->AddExplosionForce(50, {-1, 0.5f, 0}, 3, 0, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    w.Frames(10);
    EXPECT_GT(rb->transform().position().x, 0.1f);
}

TEST(PhysicsBodies, AddingABodyToAStaticColliderMakesItMove) {
    PhysicsWorld w;
    w.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* brick = w.Box("brick", {0, 3, 0});
    w.Frames(5);
    EXPECT_FLOAT_EQ(brick->transform().position().y, 3);
    EXPECT_EQ(brick->attachedRigidbody(), nullptr);

    // The game moves the brick, then gives it a body and a push in the same frame.
    brick->transform().SetPosition({-0.5f, 3, 0});
    Rigidbody* rb = brick->gameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(brick->attachedRigidbody(), rb);
    rb->AddExplosionForce(200, rb->transform().position() + Vec3{0.5f, -0.5f, 0}, 2, 0, ForceMode::Force);
    w.Frames(30);
    Vec3 p = brick->transform().position();
    EXPECT_LT(p.x, -0.6f);
    EXPECT_LT(p.y, 3.0f);

    // Without its body the collider is static again where it lies.
    w.world.DestroyImmediate(rb);
    EXPECT_EQ(brick->attachedRigidbody(), nullptr);
    Vec3 rest = brick->transform().position();
    w.Frames(30);
    ExpectNear(brick->transform().position(), rest, 0);
    EXPECT_EQ(Names(w.physics().RaycastAll(rest + Vec3{0, 5, 0}, {0, -1, 0})),
              (std::vector<std::string>{"brick", "floor"}));
}

TEST(PhysicsBodies, ChildCollidersMoveWithTheBodyAndDisabledOnesDoNotCollide) {
    PhysicsWorld w;
    w.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* unit = w.Object("unit", {0, 3, 0});
    Rigidbody* rb = unit->AddComponent<Rigidbody>();
    BoxCollider* body = w.Box("torso", {0, 3, 0}, {1, 1, 1}, unit);
    SphereCollider* head = w.Sphere("head", {0, 4, 0}, 0.3f, unit);
    EXPECT_EQ(body->attachedRigidbody(), rb);
    EXPECT_EQ(head->attachedRigidbody(), rb);
    // The centre of mass lies between the parts, weighted by volume.
    float vBox = 1, vHead = 4.0f / 3.0f * kPi * 0.027f;
    EXPECT_NEAR(rb->worldCenterOfMass().y, 3 + vHead / (vBox + vHead), 1e-4f);

    w.Frames(120);
    // It stands on the torso: unit origin 0.5 above the floor.
    EXPECT_NEAR(unit->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(head->transform().position().y, 1.5f, 0.05f);

    // Disabled and trigger colliders take no part in contacts: it falls through the floor.
    body->enabled = false;
    head->isTrigger = true;
    w.Frames(60);
    EXPECT_LT(head->transform().position().y, -1.0f);
}

TEST(PhysicsBodies, ReparentedCollidersJoinTheirNewBody) {
    PhysicsWorld w;
    w.physics().SetGravity({0, 0, 0});
    GameObject* unit = w.Object("unit", {0, 0, 0});
    Rigidbody* rb = unit->AddComponent<Rigidbody>();
    w.Sphere("torso", {0, 0, 0}, 0.5f, unit);
    BoxCollider* shield = w.Box("shield", {3, 0, 0});
    EXPECT_EQ(shield->attachedRigidbody(), nullptr);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-5f);

    shield->transform().SetParent(&unit->transform(), true);
    EXPECT_EQ(shield->attachedRigidbody(), rb);
    float vSphere = 4.0f / 3.0f * kPi * 0.125f;
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3 / (1 + vSphere), 1e-4f);  // the box is part of the body
    rb->SetVelocity({0, 2, 0});
    w.Frames(6);
    EXPECT_NEAR(shield->transform().position().y, 0.2f, 1e-3f);
    EXPECT_NEAR(w.physics().RaycastAll({3, 5, 0}, {0, -1, 0})[0].distance, 4.3f, 1e-3f);

    shield->transform().SetParent(nullptr, true);
    EXPECT_EQ(shield->attachedRigidbody(), nullptr);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-4f);
}

TEST(PhysicsBodies, InstantiatedCopiesGetBodiesOfTheirOwn) {
    PhysicsWorld w;
    w.physics().SetGravity({0, 0, 0});
    // A template outside the world, as the content library holds it.
    auto tmpl = std::make_unique<GameObject>("arrow");
    tmpl->AddComponent<Rigidbody>()->mass = 2;
    tmpl->AddComponent<CapsuleCollider>()->height = 1;
    GameObject* holder = w.Object("holder", {0, 0, 0});
    GameObject* a = w.world.Instantiate(*tmpl, &holder->transform());
    GameObject* b = w.world.Instantiate(*tmpl, &holder->transform());
    b->transform().SetPosition({5, 0, 0});

    auto* ra = a->GetComponent<Rigidbody>();
    auto* rbb = b->GetComponent<Rigidbody>();
    EXPECT_EQ(rbb->mass, 2);
    EXPECT_EQ(a->GetComponent<Collider>()->attachedRigidbody(), ra);
    EXPECT_EQ(b->GetComponent<Collider>()->attachedRigidbody(), rbb);
    ra->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    w.Frames(6);
    EXPECT_GT(a->transform().position().y, 0.2f);
    EXPECT_FLOAT_EQ(b->transform().position().y, 0);
    EXPECT_FLOAT_EQ(tmpl->transform().position().y, 0);
    EXPECT_EQ(Names(w.physics().RaycastAll({5, 5, 0}, {0, -1, 0})), std::vector<std::string>{"arrow"});
    EXPECT_EQ(w.physics().RaycastAll({5, 5, 0}, {0, -1, 0})[0].collider.get(), b->GetComponent<Collider>());

    // Copying a live object gives the copy its own body too.
    GameObject* c = w.world.Instantiate(*a, nullptr, false, false);
    c->transform().SetPosition({10, 0, 0});
    EXPECT_NE(c->GetComponent<Rigidbody>(), ra);
    EXPECT_EQ(c->GetComponent<Rigidbody>()->velocity().y, 0);
    w.world.DestroyImmediate(a);
    w.Frames(3);
    EXPECT_TRUE(w.physics().RaycastAll({0, 5, 0}, {0, -1, 0}).empty());
    EXPECT_EQ(w.physics().RaycastAll({10, 5, 0}, {0, -1, 0}).size(), 1u);  // the copy stays
}

TEST(PhysicsBodies, BodiesOnInactiveObjectsStop) {
    PhysicsWorld w;
    Rigidbody* rb = Body(w.Sphere("ball", {0, 10, 0}));
    w.Frames(3);
    rb->gameObject().SetActive(false);
    float y = rb->transform().position().y;
    w.Frames(10);
    EXPECT_FLOAT_EQ(rb->transform().position().y, y);
    rb->gameObject().SetActive(true);
    w.Frames(3);
    EXPECT_LT(rb->transform().position().y, y);
}

TEST(PhysicsTypes, RegisteredByName) {
    RegisterPhysicsTypes();
    for (const char* n : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"})
        EXPECT_NE(TypeRegistry::Get().Find(n), nullptr) << n;
    // Content names a capsule's own fields and those of every collider; the record reads them.
    CapsuleCollider c;
    JsonReader r;
    TypeRegistry::Get().Find("CapsuleCollider")->read(
        &c, Json::parse(R"({"isTrigger":true,"center":[1,2,3],"radius":0.25,"height":3,"direction":2})"), r);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(c.isTrigger);
    EXPECT_EQ(c.center.z, 3.0f);
    EXPECT_EQ(c.radius, 0.25f);
    EXPECT_EQ(c.height, 3.0f);
    EXPECT_EQ(c.direction, 2);
}

}  // namespace
