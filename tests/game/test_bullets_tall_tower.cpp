// A volley against archers on a tall tower, laid out as the third level's red castle: the
// archers stand on the room floor 8.2 up, on a solid tower body whose near face is at x = 20,
// and are shot at from the blue castle 40 away. Only an aim whose arc comes within the
// capture radius of them makes them targets; every other arrow goes to its range point at the
// foot of the tower and is stopped by the tower body.
#include "combat/aim_math.h"
#include "combat/target_search.h"
#include "test_bullets_world.h"

using namespace game;
using namespace kf_bullets_test;

namespace {
// The default aim settings.
constexpr float kGravity = 0.1f;
constexpr float kStartTime = 1.5f;
constexpr float kRadiusAiming = 2.5f;
constexpr float kCoeffDistance = 100;
constexpr float kMaxDistance = 2.6f;
// The blue castle's reference point, which the search samples the aim's arc from.
constexpr Vec3 kBlueCastle{-18, 6, 0};
// A blue archer of the blue castle's second tower and a red archer on the high tower.
constexpr Vec3 kShooter{-21.5f, 6.2f, 0};
constexpr Vec3 kArcher{21.05f, 8.2f, 0};
constexpr Vec3 kAimRaise{0, 1, 0};

Vec3 Aim(float force) { return LaunchVector(45, force, {1, 0, 0}, kCoeffDistance, kMaxDistance); }

float ClosestApproach(float force, Vec3 point) {
    CheckPoints arc;
    SampleArc(kBlueCastle, Aim(force), kGravity, kStartTime, kRadiusAiming * 0.25f, kBlueCastle.y, kBlueCastle.y, arc);
    return FireLineDistance(arc, {point.x, point.y}, kRadiusAiming);
}
}  // namespace

class BulletsTallTower : public BulletsWorld {
protected:
    GameObject* towerBody = nullptr;
    UnitObject* archer = nullptr;

    void SetUp() override {
        AddFlight();
        BulletsCollisionLogic* hits = AddCollisions();
        hits->Force = 50;
        hits->Radius = 3;
        hits->Test = world.CreateObject("Test");
        aimPreset->Gravity = kGravity;
        towerBody = Box(nullptr, "TowerBody", {21.5f, 4, 0}, {3, 8, 3});
        Box(nullptr, "Floor", {21.5f, 8.1f, 0}, {3, 0.2f, 3});
        // The archer's box stands on the floor, its position the foot the aim point is raised from.
        archer = Target(kArcher + Vec3{0, 0.8f, 0}, UnitSide::Red, 100, 2);
    }

    // Fires one arrow from the shooter at `target` with the aim of `force` percent at 45 degrees
    // and flies it until it stops. Returns the collider it stopped on.
    engine::Collider* Volley(float force, Vec3 target) {
        WeaponObject* w = Shooter(kShooter, UnitSide::Blue, BulletKind(0.25f, 25), nullptr, 35);
        const Vec3 fire = w->Ref->FirePoint->transform().position();
        w->unitOwner->BallisticVector = UnitAimLine(fire, target, Aim(force), kGravity).vector;
        WeaponsSystem::Events().Fire.Raise(w);
        engine::Ref<BulletObject> arrow = Bullets().at(0);
        while (arrow && arrow->IsActive && world.time() < 5) world.Step(kDt);
        EXPECT_TRUE(arrow && !arrow->IsActive) << "the arrow never stopped";
        return arrow ? arrow->HitCollider.get() : nullptr;
    }
};

// At 45 degrees a force of 73 percent brings the arc no nearer than 4.2 to the archer's aim
// point (the arc is 2.6 high under the tower's middle and lands at x = 23.6); 80 percent passes
// within 0.7 of it.
TEST_F(BulletsTallTower, OnlyAnArcNearTheArcherMakesItATarget) {
    const Vec3 aimPoint = kArcher + kAimRaise;
    EXPECT_FLOAT_EQ(ClosestApproach(73.33f, aimPoint), kRadiusAiming);
    EXPECT_LT(ClosestApproach(80, aimPoint), 1.0f);
    EXPECT_NEAR(kBlueCastle.x + RangeToGround(Aim(73.33f), kGravity, kBlueCastle.y), 23.59f, 0.01f);
}

TEST_F(BulletsTallTower, AnArrowAimedAtTheArcherClearsTheTowerAndWoundsIt) {
    engine::Collider* stop = Volley(80, kArcher + kAimRaise);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(&stop->gameObject(), &archer->gameObject());
    EXPECT_FLOAT_EQ(archer->Health, 65);
}

// With no target the arrow goes to its range point, the shooter's position moved by the aim's
// range: x = 20.09 at the shooter's own height, inside the tower body.
TEST_F(BulletsTallTower, AnArrowToItsRangePointStopsInTheTowerBody) {
    const Vec3 rangePoint = kShooter + Vec3{RangeToGround(Aim(73.33f), kGravity, kBlueCastle.y), 0, 0};
    engine::Collider* stop = Volley(73.33f, rangePoint);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(&stop->gameObject(), towerBody);
    EXPECT_FLOAT_EQ(archer->Health, 100);
}
