// Projectiles: created at the fire point for each announced shot, flown along the ballistic
// arc, stopped below the ground, and all taken away when a level is cleared.
#include "test_bullets_world.h"

using namespace game;
using namespace kf_bullets_test;

class BulletsFlight : public BulletsWorld {
protected:
    BulletsCreateLogic* create = nullptr;
    BulletsFlyLogic* fly = nullptr;

    void SetUp() override {
        const Flight f = AddFlight();
        create = f.create;
        fly = f.fly;
    }
    void Announce(WeaponObject* w) { WeaponsSystem::Events().Fire.Raise(w); }
};

TEST_F(BulletsFlight, AShotStartsAtTheFirePointWithTheShootersValues) {
    auto kind = BulletKind(0.3f, 25, 999);
    GameObject* model = Template("Arrow");
    auto* modelRef = model->AddComponent<BulletRef>();
    modelRef->Mesh = Child(model, "Mesh");
    kind->Template = modelRef;
    WeaponObject* w = Shooter({2, 0, 1}, UnitSide::Red, kind, nullptr, 35);
    aimPreset->Gravity = 0.1f;
    Announce(w);

    ASSERT_EQ(Bullets().size(), 1u);
    BulletObject* b = Bullets()[0].get();
    const engine::Transform& fire = w->Ref->FirePoint->transform();
    EXPECT_EQ(b->gameObject().transform().parent(), nullptr);  // set free in the world
    EXPECT_LT((b->gameObject().transform().position() - fire.position()).SqrLength(), 1e-8f);
    EXPECT_LT((b->gameObject().transform().forward() - fire.forward()).SqrLength(), 1e-8f);
    EXPECT_EQ(b->gameObject().name, "1");
    EXPECT_TRUE(b->IsActive);
    EXPECT_EQ(b->Side, UnitSide::Red);
    EXPECT_EQ(b->WeaponOwner.get(), w);
    EXPECT_FLOAT_EQ(b->MaxBulletDistance, 55);
    EXPECT_EQ(b->BallisticVector, (Vec3{10, 10, 0}));
    EXPECT_EQ(b->StartPoint, fire.position());
    EXPECT_FLOAT_EQ(b->Gravity, 0.1f);
    EXPECT_FLOAT_EQ(b->ProjectileRadius, 0.3f);
    EXPECT_FLOAT_EQ(b->ProjectileSpeed, 25);
    EXPECT_FLOAT_EQ(b->ProjectileDamage, 35);  // the unit's damage, not the kind's
    ASSERT_NE(b->Ref.get(), nullptr);
    EXPECT_EQ(b->Ref->gameObject().transform().parent(), &b->gameObject().transform());
    EXPECT_TRUE(b->Ref->gameObject().activeInHierarchy());
}

// The kind shot follows the weapon's Bomb flag; a weapon kind without the chosen projectile
// (or without an ordinary one at all) shoots nothing and says so once.
TEST_F(BulletsFlight, TheChosenKindMustExistForAShot) {
    auto arrow = BulletKind(0.2f, 25);
    auto bomb = BulletKind(0.5f, 20);
    struct Case {
        const char* what;
        AssetPtr<BulletPreset> bullet, bombKind;
        bool bombFlag;
        const BulletPreset* shot;  // null: nothing created
    };
    const Case cases[] = {
        {"ordinary", arrow, bomb, false, arrow.get()},
        {"bomb flag", arrow, bomb, true, bomb.get()},
        {"no Bullet, bomb flag and BulletBomb", nullptr, bomb, true, nullptr},
        {"no BulletBomb for a bomb weapon", arrow, nullptr, true, nullptr},
        {"no Bullet", nullptr, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        ErrorCapture errors;
        Bullets().clear();
        WeaponObject* w = Shooter({}, UnitSide::Blue, c.bullet, c.bombKind);
        w->Bomb = c.bombFlag;
        Announce(w);
        Announce(w);
        if (!c.shot) {
            EXPECT_TRUE(Bullets().empty()) << c.what;
            EXPECT_EQ(errors.Errors().size(), 1u) << c.what;  // once, not per shot
        } else {
            ASSERT_EQ(Bullets().size(), 2u) << c.what;
            EXPECT_EQ(Bullets()[0]->Preset.get(), c.shot) << c.what;
            EXPECT_TRUE(errors.Errors().empty()) << c.what;
        }
    }
}

TEST_F(BulletsFlight, AShotWithoutFirePointOrOwnerCreatesNothing) {
    ErrorCapture errors;
    WeaponObject* noFire = Shooter({}, UnitSide::Blue, BulletKind(0.2f, 25));
    noFire->Ref->FirePoint = nullptr;
    WeaponObject* noOwner = Shooter({}, UnitSide::Blue, BulletKind(0.2f, 25));
    noOwner->unitOwner = nullptr;
    Announce(noFire);
    Announce(noOwner);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(errors.Errors().size(), 2u);
}

// Launch (10, 10, 0), gravity 10, fly speed 1: height 10 p - 5 p^2 after p seconds, landing
// just after p = 2, then quivering and gone 5 seconds later.
TEST_F(BulletsFlight, AShotFliesItsArcAndLandsJustAfterTwoSeconds) {
    WeaponObject* w = Shooter({0, -1, 0}, UnitSide::Blue, BulletKind(0.2f, 1));  // fire point at height 0
    Announce(w);
    engine::Ref<BulletObject> b = Bullets()[0];
    double landed = -1;
    while (world.time() < 2.5) {
        world.Step(kDt);
        if (!b->IsActive) {
            landed = world.time();
            break;
        }
        const float p = b->CurrentDistance;
        const Vec3 at = b->gameObject().transform().position();
        EXPECT_NEAR(at.y, 10 * p - 5 * p * p, 1e-3f);
        EXPECT_NEAR(at.x, 10 * p, 1e-3f);
        EXPECT_NEAR(p, world.time(), 1e-4);
        EXPECT_NEAR(b->ForwardStep, kDt, 1e-6);
        // Facing along the chord of the last step.
        const Vec3 prev = FlightPoint({}, {10, 10, 0}, 10, p - b->ForwardStep);
        EXPECT_LT((b->gameObject().transform().forward() - (at - prev).Normalized()).SqrLength(), 1e-6f);
    }
    EXPECT_GT(landed, 2.0);
    EXPECT_LT(landed, 2.0 + 1.5 * kDt);
    EXPECT_NE(b->GetComponent<BulletVibration>(), nullptr);
    world.Step(kDt);
    EXPECT_TRUE(Bullets().empty());  // left the list at the next pass
    const Vec3 rest = b->gameObject().transform().position();
    while (world.time() < landed + 4.9) world.Step(kDt);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->gameObject().transform().position(), rest);
    while (world.time() < landed + 5.1) world.Step(kDt);
    EXPECT_FALSE(b);
}

TEST_F(BulletsFlight, AStillShotIsNeverSteppedAndPausingStopsNoFlight) {
    WeaponObject* still = Shooter({}, UnitSide::Blue, BulletKind(0.2f, 0));
    WeaponObject* moving = Shooter({}, UnitSide::Blue, BulletKind(0.2f, 1));
    Announce(still);
    Announce(moving);
    BulletObject* s = Bullets()[0].get();
    BulletObject* m = Bullets()[1].get();
    const Vec3 start = s->gameObject().transform().position();
    GameSystem::Data().GamePause = true;
    Frames(30);
    EXPECT_EQ(s->gameObject().transform().position(), start);
    EXPECT_EQ(s->ForwardStep, 0);
    EXPECT_EQ(s->CurrentDistance, 0);
    EXPECT_NEAR(m->CurrentDistance, 0.5f, 1e-4f);
}

// Clearing the level takes every listed projectile away (a stray shot would otherwise land in
// the next battle's castles); names keep counting into the next battle.
TEST_F(BulletsFlight, ALevelClearDestroysEveryShotAndNamesKeepCounting) {
    WeaponObject* w = Shooter({}, UnitSide::Blue, BulletKind(0.2f, 1));
    Announce(w);
    Announce(w);
    engine::Ref<BulletObject> a = Bullets()[0], b = Bullets()[1];
    Frames(2);
    LevelsSystem::Events().LevelClear.Raise();
    EXPECT_TRUE(Bullets().empty());
    world.Step(kDt);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    Announce(w);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->gameObject().name, "3");
}
