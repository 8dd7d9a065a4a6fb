// Projectile hits: what an arrow, a bolt and a bomb do to units, bricks, rooms, balloons,
// bonuses and scenery they sweep through in one frame.
#include "test_bullets_world.h"

using namespace game;
using namespace kf_bullets_test;

class BulletsCollision : public BulletsWorld {
protected:
    BulletsCollisionLogic* logic = nullptr;
    std::vector<BonusRef*> taken;

    void SetUp() override {
        logic = AddCollisions();
        logic->Force = 50;
        logic->Radius = 3;
        logic->Test = world.CreateObject("Test");
        CastleSystem::Events().TakeBonus += [this](BonusRef* b) { taken.push_back(b); };
    }
    // A shot travelling +x whose sweep of twice `step` behind it covers x in [at.x - 2 step, at.x].
    BulletObject* ShotAt(Vec3 at, UnitSide side, float damage) { return Shot(at, {1, 0, 0}, side, damage); }
};

TEST_F(BulletsCollision, AnArrowWoundsAnEnemyAndSticksInABodyPart) {
    UnitObject* enemy = Target({5, 1, 0}, UnitSide::Red, 10, 3);
    BulletObject* arrow = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 35);
    world.Step(kDt);
    EXPECT_FALSE(arrow->IsActive);
    EXPECT_FLOAT_EQ(enemy->Health, -25);  // may go below 0
    ASSERT_NE(enemy->LastHitPoint.get(), nullptr);
    EXPECT_EQ(arrow->gameObject().transform().parent(), &enemy->LastHitPoint->gameObject().transform());
    EXPECT_EQ(arrow->gameObject().transform().localPosition(), Vec3{});
    EXPECT_EQ(arrow->HitCollider.get(), enemy->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(arrow->gameObject().activeSelf());  // stays visible in the unit
}

TEST_F(BulletsCollision, AnArrowInAUnitWithoutHitPointsSticksToItsRoot) {
    UnitObject* bare = Target({5, 1, 0}, UnitSide::Red, 100, 0);
    UnitObject* empty = Target({5, 1, 4}, UnitSide::Red, 100, 1);
    empty->Ref->HitPoints[0] = nullptr;
    BulletObject* a = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 20);
    BulletObject* b = ShotAt({5.2f, 1, 4}, UnitSide::Blue, 20);
    world.Step(kDt);
    for (auto [arrow, unit] : {std::pair{a, bare}, std::pair{b, empty}}) {
        EXPECT_FALSE(arrow->IsActive);
        EXPECT_FLOAT_EQ(unit->Health, 80);
        EXPECT_EQ(arrow->gameObject().transform().parent(), &unit->gameObject().transform());
        EXPECT_EQ(unit->LastHitPoint.get(), nullptr);
    }
}

TEST_F(BulletsCollision, FriendsAndOwnBricksLetAnArrowPassAndRedShotsPassBalloonsAndBonuses) {
    UnitObject* friendUnit = Target({5, 1, 0}, UnitSide::Blue, 100, 1);
    BrickObject* ownBrick = Brick({5, 1, 2}, UnitSide::Blue);
    BulletObject* a = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 20);
    BulletObject* b = ShotAt({5.2f, 1, 2}, UnitSide::Blue, 20);
    BalloonParts balloon = Balloon({0, 10, 0});
    BonusRef* bonus = Bonus({0, 1, -6});
    BulletObject* c = ShotAt({0.2f, 13, 0}, UnitSide::Red, 20);  // through the envelope
    BulletObject* d = ShotAt({0.2f, 1, -6}, UnitSide::Red, 20);
    world.Step(kDt);
    for (BulletObject* s : {a, b, c, d}) EXPECT_TRUE(s->IsActive);
    EXPECT_FLOAT_EQ(friendUnit->Health, 100);
    EXPECT_FALSE(ownBrick->IsDead);
    EXPECT_TRUE(balloon.ref->BalloonCollider->enabled);
    EXPECT_TRUE(bonus->IsActive);
    EXPECT_TRUE(taken.empty());
}

TEST_F(BulletsCollision, AnArrowKnocksABrickLooseOnceAndStops) {
    BrickObject* brick = Brick({5, 1, 0}, UnitSide::Red);
    BulletObject* first = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 20);
    world.Step(kDt);
    EXPECT_FALSE(first->IsActive);
    EXPECT_TRUE(brick->IsDead);
    const Vec3 at = brick->gameObject().transform().position();
    EXPECT_NEAR(at.x, 4.5f, 0.05f);  // shifted back before the push moved it further
    ASSERT_NE(brick->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(first->gameObject().transform().parent(), &brick->gameObject().transform());
    EXPECT_NE(first->GetComponent<BulletVibration>(), nullptr);  // and then stops there
    EXPECT_LT((logic->Test->transform().position() - (Vec3{4.5f, 1, 0} + Vec3{0.5f, 0.3f, 0})).SqrLength(), 1e-4f);

    // A dead brick is passed through.
    BulletObject* second = ShotAt(brick->gameObject().transform().position() + Vec3{0.2f, 0, 0}, UnitSide::Blue, 20);
    world.Step(kDt);
    EXPECT_TRUE(second->IsActive);
    engine::Ref<BulletObject> stuck(first);
    while (world.time() < 5.2) world.Step(kDt);
    EXPECT_FALSE(stuck);
}

TEST_F(BulletsCollision, ExactlyFourHundredKnocksBricksButIgnoresRoomsUnitsAndBalloons) {
    RoomRef* room = Room({5, 1, 0}, UnitSide::Red);
    UnitObject* enemy = Target({0, 1, 4}, UnitSide::Red, 100, 1);
    BalloonParts balloon = Balloon({0, 10, 8});
    BrickObject* brick = Brick({0, 1, 12}, UnitSide::Red);
    BulletObject* r = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 400);
    BulletObject* u = ShotAt({0.2f, 1, 4}, UnitSide::Blue, 400);
    BulletObject* b = ShotAt({0.2f, 13, 8}, UnitSide::Blue, 400);
    BulletObject* k = ShotAt({0.2f, 1, 12}, UnitSide::Blue, 400);
    world.Step(kDt);
    EXPECT_TRUE(r->IsActive);
    EXPECT_TRUE(room->IsActive);
    EXPECT_TRUE(u->IsActive);
    EXPECT_FLOAT_EQ(enemy->Health, 100);
    EXPECT_TRUE(b->IsActive);
    EXPECT_TRUE(balloon.ref->BalloonCollider->enabled);
    EXPECT_FALSE(k->IsActive);
    EXPECT_TRUE(brick->IsDead);
}

TEST_F(BulletsCollision, ABombBlowsUpAnActiveRedRoomOnly) {
    RoomRef* red = Room({5, 1, 0}, UnitSide::Red);
    RoomRef* blueRoom = Room({5, 1, 6}, UnitSide::Blue);
    BulletObject* arrow = ShotAt({5.2f, 1, -6}, UnitSide::Blue, 20);
    Room({5, 1, -6}, UnitSide::Red);
    BulletObject* bomb = BombShot({5.2f, 1, 0}, {1, 0, 0}, UnitSide::Blue);
    BulletObject* other = BombShot({5.2f, 1, 6}, {1, 0, 0}, UnitSide::Red);
    Bomb* quiet = bombOf[other];
    engine::Ref<BulletObject> gone(bomb);
    world.Step(kDt);
    EXPECT_TRUE(arrow->IsActive);  // arrows fly through rooms
    EXPECT_FALSE(red->IsActive);
    EXPECT_FALSE(red->GetComponent<engine::BoxCollider>()->enabled);
    EXPECT_FALSE(gone);  // destroyed with the frame
    EXPECT_TRUE(blueRoom->IsActive);
    EXPECT_TRUE(other->IsActive);
    EXPECT_FALSE(quiet->HasBoomed());
}

// The explosion is pointed at the room hit: its bricks are thrown and its units killed.
TEST_F(BulletsCollision, ABombPointsItsExplosionAtTheRoomItHit) {
    RoomRef* red = Room({5, 1, 0}, UnitSide::Red);
    BrickObject* brick = Brick({4.5f, 0.5f, 1}, UnitSide::Red);
    brick->gameObject().transform().SetParent(&red->gameObject().transform(), true);
    UnitObject* inside = Target({5, 0.5f, -1}, UnitSide::Red, 100, 1);
    inside->gameObject().transform().SetParent(&red->UnitPoint->transform(), true);
    UnitObject* outside = Target({5, 0.5f, 8}, UnitSide::Red, 100, 1);
    BombShot({5.2f, 1, 0}, {1, 0, 0}, UnitSide::Blue);
    engine::Ref<BrickObject> thrown(brick);
    world.Step(kDt);
    EXPECT_FLOAT_EQ(inside->Health, 0);
    EXPECT_FLOAT_EQ(outside->Health, 100);
    while (world.time() < 10.2) world.Step(kDt);
    EXPECT_FALSE(thrown);
}

// A shot whose damage makes it a bomb but that carries no Bomb (a unit tuned above 400 with an
// ordinary arrow) stops at a red room like at any other obstacle, and the room stays.
TEST_F(BulletsCollision, ABombGradeShotWithoutABombStopsAtARoom) {
    RoomRef* red = Room({5, 1, 0}, UnitSide::Red);
    BulletObject* heavy = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 450);
    world.Step(kDt);
    EXPECT_FALSE(heavy->IsActive);
    EXPECT_TRUE(red->IsActive);
    EXPECT_NE(heavy->GetComponent<BulletVibration>(), nullptr);
}

TEST_F(BulletsCollision, ABombStopsOnScenerySilently) {
    Box(nullptr, "Rock", {5, 1, 0}, {1, 1, 1});
    BulletObject* bomb = BombShot({5.2f, 1, 0}, {1, 0, 0}, UnitSide::Blue);
    engine::Ref<BulletObject> ref(bomb);
    world.Step(kDt);
    EXPECT_FALSE(bomb->IsActive);
    EXPECT_FALSE(bombOf[bomb]->HasBoomed());
    while (world.time() < 4.9) world.Step(kDt);
    EXPECT_TRUE(ref);
    while (world.time() < 5.1) world.Step(kDt);
    EXPECT_FALSE(ref);
}

TEST_F(BulletsCollision, ABonusIsTakenOnceByTwoArrowsInOneFrame) {
    BonusRef* bonus = Bonus({5, 1, 0});
    BulletObject* a = ShotAt({5.2f, 1, 0}, UnitSide::Blue, 20);
    BulletObject* b = ShotAt({5.3f, 1.1f, 0}, UnitSide::Blue, 20);
    world.Step(kDt);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], bonus);
    EXPECT_FALSE(bonus->IsActive);
    EXPECT_FALSE(bonus->BonusCollider->enabled);
    EXPECT_TRUE(bonus->FX_Explosion->activeSelf());
    EXPECT_FALSE(a->gameObject().activeSelf());  // hidden
    EXPECT_TRUE(b->IsActive);                  // the collider was off by its turn
    engine::Ref<engine::GameObject> crate = bonus->RemoveObjects[0];
    while (world.time() < 0.2) world.Step(kDt);
    EXPECT_FALSE(crate);
}

// Two arrows meet one balloon in a frame, the second through the basket after the envelope's
// collider is off: the balloon pops once and its bomb is listed once, after the pass.
TEST_F(BulletsCollision, ABalloonPopsOnceAndDropsItsBomb) {
    BalloonParts balloon = Balloon({0, 10, 0});
    BulletObject* a = ShotAt({0.2f, 13, 0}, UnitSide::Blue, 20);
    BulletObject* b = ShotAt({0.2f, 10, 0}, UnitSide::Blue, 20);
    world.Step(kDt);
    EXPECT_FALSE(a->IsActive);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->IsActive);  // through what is left of a popped balloon
    EXPECT_FALSE(balloon.ref->BalloonCollider->enabled);
    EXPECT_TRUE(balloon.ref->FX_Explosion->activeSelf());
    EXPECT_FALSE(balloon.ref->Body->isKinematic);
    size_t bombs = 0;
    for (const auto& r : Bullets()) bombs += r.get() == balloon.bomb;
    EXPECT_EQ(bombs, 1u);
}

// The dropped bomb falls into a red room: the riders join the room's units, the balloon goes,
// and the room is blown up.
TEST_F(BulletsCollision, ADroppedBombTakesItsRidersIntoTheRoom) {
    BalloonParts balloon = Balloon({0, 10, 0});
    RoomRef* red = Room({0, 9.45f, 0}, UnitSide::Red);  // just where the bomb hangs
    balloon.bomb->IsActive = true;
    Bullets().emplace_back(balloon.bomb);
    engine::Ref<BalloonRef> gone(balloon.ref);
    world.Step(kDt);
    EXPECT_FALSE(red->IsActive);
    EXPECT_EQ(balloon.rider->gameObject().transform().parent(), &red->UnitPoint->transform());
    EXPECT_FALSE(gone);
}

// A bomb that does not move (speed 0) but hangs from no balloon skips the basket step.
TEST_F(BulletsCollision, AStillBombWithoutABalloonStillBlowsUpTheRoom) {
    RoomRef* red = Room({5, 1, 0}, UnitSide::Red);
    UnitObject* inside = Target({9, 1, 0}, UnitSide::Red, 100, 1);
    inside->gameObject().transform().SetParent(&red->UnitPoint->transform(), true);
    BulletObject* bomb = BombShot({5, 1, 0}, {1, 0, 0}, UnitSide::Blue, 0);
    bomb->ForwardStep = 0;
    engine::Ref<BulletObject> ref(bomb);
    world.Step(kDt);
    EXPECT_FALSE(red->IsActive);
    EXPECT_FALSE(ref);
    EXPECT_EQ(inside->gameObject().transform().parent(), &red->UnitPoint->transform());
}
