// The blue weapons follow the aim while the player drags and while the blue side fires (a zero
// vector points nowhere in either), red weapons never turn, and the bomb carriers are put away
// once a blue volley has landed. The volley trigger arms the firing side.
#include <cmath>

#include "army/units_aiming_logic.h"
#include "army/units_fire_logic.h"
#include "combat/aim_arrows_fire_logic.h"
#include "combat/aim_system.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;

// The rotation comes back as an optional value, so a caller has to test it before use. A vector
// that counts as zero gives an empty result, not an identity rotation; an identity would turn the
// weapon away from its last aim.
TEST(UnitsAimingRules, AWeaponPointsAlongTheLaunchVectorAndNowhereForZero) {
    EXPECT_FALSE(WeaponPivotRotation({0, 0, 0}));
    EXPECT_FALSE(WeaponPivotRotation({3e-6f, 0, 0})) << "below the game's equality";
    // The directions cover right, left, straight up and slightly downward. Straight up is the
    // awkward one for a look rotation, because it is parallel to the usual up axis.
    for (Vec3 v : {Vec3{2, 2, 0}, Vec3{-1.5f, 0.4f, 0}, Vec3{0, 1, 0}, Vec3{1, -0.3f, 0}}) {
        auto q = WeaponPivotRotation(v);
        ASSERT_TRUE(q);
        // Either comparison is enough, so the looser one decides. For {2, 2, 0} the turned forward
        // axis has to land on about (0.707, 0.707, 0): the length of the launch vector plays no
        // part.
        EXPECT_TRUE(engine::Approx(*q * Vec3::Forward(), v.Normalized()) ||
                    (*q * Vec3::Forward() - v.Normalized()).Length() < 1e-4f)
            << v.x << "," << v.y;
    }
}

// Puts the pointing logic, the unit fire logic and the volley trigger into one world, so that a
// single frame runs them against the same level state and the same aim. Tests drive them by
// writing level->State and aim->BallisticVector and then stepping.
class UnitsAiming : public CastleWorld {
protected:
    AimObject* aim = nullptr;
    AssetPtr<WeaponPreset> bow = std::make_shared<WeaponPreset>();

    void SetUp() override {
        systems->AddComponent<AimSystem>();
        aim = world.CreateObject("Aim")->AddComponent<AimObject>();
        // The logic reaches the aim through this shared data, so the system has to be added before
        // the aim object is registered here.
        AimSystem::Data().Aim = aim;
        GameObject* logic = world.CreateObject("Logic");
        logic->AddComponent<UnitsAimingLogic>();
        logic->AddComponent<UnitsFireLogic>();
        logic->AddComponent<AimArrowsFireLogic>();
        // A shot falls due 0.5 s after the trigger plus a random share of up to 1.0 s, hence
        // between 0.5 and 1.5 s. The volley test checks these bounds.
        bow->FireInterval = 0.5f;
        bow->RandomInterval = 1.0f;
    }

    // With listed false the unit stays out of the registry's list, so the logic can reach it only
    // through UnitsWithBomb. Names come from the list size, so two unlisted soldiers made in a row
    // share a name.
    UnitObject* Soldier(UnitSide side, bool listed = true) {
        UnitObject* u = MakeUnit(side == UnitSide::Blue ? &blue->gameObject() : &red->gameObject(),
                                 "U" + std::to_string(UnitsSystem::Data().Units.size()), side, UnitKind(1, 100, 10));
        auto* ref = u->gameObject().AddComponent<UnitRef>();
        u->Ref = ref;
        // Relies on MakeUnit having put the pivot in as the first child; another child placed
        // before it would be tested instead.
        ref->WeaponPivot = &u->transform().GetChild(0)->gameObject();
        u->Weapon = u->gameObject().GetComponentInChildren<WeaponObject>(true);
        u->Weapon->Preset = bow;
        u->Weapon->unitOwner = u;
        if (listed) UnitsSystem::Data().Units.emplace_back(u);
        return u;
    }
    static Vec3 Pointing(UnitObject* u) { return u->Ref->WeaponPivot->transform().forward(); }
    // Only the second argument is normalized, so the first has to be a unit vector already. {2, 1,
    // 0} is compared as about (0.894, 0.447, 0).
    static bool Along(Vec3 a, Vec3 v) { return (a - v.Normalized()).Length() < 1e-4f; }
};

TEST_F(UnitsAiming, WhileThePlayerAimsEveryBlueWeaponLivingOrDeadFollowsAndRedOnesNever) {
    UnitObject* living = Soldier(UnitSide::Blue);
    UnitObject* dead = Soldier(UnitSide::Blue);
    // Clearing IsActive marks the unit dead for the logic but leaves its object in the scene, so
    // its weapon can still be seen turning.
    dead->IsActive = false;
    UnitObject* enemy = Soldier(UnitSide::Red);
    const Vec3 redBefore = Pointing(enemy);
    level->State = LevelState::BlueAimProgress;
    aim->BallisticVector = {2, 1, 0};
    Frames(1);
    EXPECT_TRUE(Along(Pointing(living), {2, 1, 0}));
    EXPECT_TRUE(Along(Pointing(dead), {2, 1, 0}));
    EXPECT_TRUE(engine::Approx(Pointing(enemy), redBefore));

    // No aim yet (zero vector): every weapon keeps its rotation.
    aim->BallisticVector = {};
    Frames(1);
    EXPECT_TRUE(Along(Pointing(living), {2, 1, 0}));

    // Out of the aiming and fire states nothing turns.
    for (LevelState s : {LevelState::BlueAimReady, LevelState::RedAimProgress, LevelState::RedFire,
                         LevelState::BlueArrowsFly}) {
        // The state is written on each pass because a fire state does not last: the volley trigger
        // moves RedFire on within the frame. The new vector {1, 3, 0} differs from the held one,
        // so a wrong turn would show.
        level->State = s;
        aim->BallisticVector = {1, 3, 0};
        Frames(1);
        EXPECT_TRUE(Along(Pointing(living), {2, 1, 0})) << static_cast<int>(s);
    }
}

TEST_F(UnitsAiming, InTheFireStateTheWeaponsSnapToTheAimAndATapWithoutADragLeavesThem) {
    UnitObject* u = Soldier(UnitSide::Blue);
    level->State = LevelState::BlueAimProgress;
    aim->BallisticVector = {1, 1, 0};
    Frames(1);
    // The fire state is left by the volley trigger in the frame it is entered; the pointing
    // logic runs before it and sees it.
    level->State = LevelState::BlueFire;
    // The aim changes together with the state. Had the logic skipped the fire state, the weapon
    // would still point along {1, 1, 0}.
    aim->BallisticVector = {1, 2, 0};
    world.Step(kDt);
    EXPECT_TRUE(Along(Pointing(u), {1, 2, 0}));
    EXPECT_EQ(level->State, LevelState::BlueArrowsFly);

    // The trigger has already moved the state on to BlueArrowsFly, so it is put back by hand for a
    // second volley, this time with no drag.
    level->State = LevelState::BlueFire;
    aim->BallisticVector = {};
    world.Step(kDt);
    EXPECT_TRUE(Along(Pointing(u), {1, 2, 0})) << "a zero vector points nowhere";
    for (float c : {Pointing(u).x, Pointing(u).y, Pointing(u).z}) EXPECT_TRUE(std::isfinite(c));
}

TEST_F(UnitsAiming, PausedNoWeaponTurnsAndNoBombCarrierIsPutAway) {
    UnitObject* u = Soldier(UnitSide::Blue);
    UnitObject* carrier = Soldier(UnitSide::Blue, false);
    blue->UnitsWithBomb = {engine::Ref<UnitObject>(carrier)};
    const Vec3 before = Pointing(u);
    GameSystem::Data().GamePause = true;
    level->State = LevelState::BlueAimProgress;
    aim->BallisticVector = {1, 1, 0};
    Frames(1);
    EXPECT_TRUE(engine::Approx(Pointing(u), before));
    // The pause still holds here, so the second half checks the carriers under the same flag as
    // the weapons.
    level->State = LevelState::BlueArrowsFlyEnd;
    Frames(1);
    EXPECT_TRUE(carrier->IsActive);
    EXPECT_TRUE(carrier->gameObject().activeSelf());
}

TEST_F(UnitsAiming, BombCarriersArePutAwayOnEveryFrameOfTheVolleysEnd) {
    UnitObject* shown = Soldier(UnitSide::Blue, false);
    UnitObject* hidden = Soldier(UnitSide::Blue, false);
    // One carrier is already away before the frame, which shows that putting it away twice is
    // harmless.
    hidden->IsActive = false;
    hidden->gameObject().SetActive(false);
    blue->UnitsWithBomb = {engine::Ref<UnitObject>(shown), engine::Ref<UnitObject>(hidden)};
    level->State = LevelState::BlueArrowsFlyEnd;
    Frames(1);
    for (UnitObject* c : {shown, hidden}) {
        EXPECT_FALSE(c->IsActive);
        EXPECT_FALSE(c->gameObject().activeSelf());
    }
    // Showing the carrier again without leaving the state tells work done on each frame from work
    // done only on entry.
    shown->IsActive = true;
    shown->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(shown->IsActive) << "again on the next frame of the state";
}

// The volley trigger: the state moves on at once and only the firing side's active units (and
// shown bomb carriers) are armed, each within its own window.
TEST_F(UnitsAiming, TheVolleyTriggerArmsTheFiringSidesActiveUnitsAndShownCarriers) {
    UnitObject* blueA = Soldier(UnitSide::Blue);
    UnitObject* blueB = Soldier(UnitSide::Blue);
    UnitObject* blueDead = Soldier(UnitSide::Blue);
    blueDead->IsActive = false;
    UnitObject* redA = Soldier(UnitSide::Red);
    UnitObject* unarmed = Soldier(UnitSide::Red);
    // This leaves a listed unit whose weapon is gone. It is red, so it matters in the RedFire step
    // below, where the volley has to pass over it.
    world.DestroyImmediate(&unarmed->Weapon->gameObject());
    UnitObject* shownCarrier = Soldier(UnitSide::Blue, false);
    UnitObject* awayCarrier = Soldier(UnitSide::Blue, false);
    awayCarrier->IsActive = false;
    blue->UnitsWithBomb = {engine::Ref<UnitObject>(shownCarrier), engine::Ref<UnitObject>(awayCarrier)};
    Frames(3);

    aim->BallisticVector = {1.5f, 1.5f, 0};
    level->State = LevelState::BlueFire;
    GameSystem::Data().GamePause = true;  // the trigger runs paused too
    // The windows count from the time the coming step will reach, so that time is worked out
    // beforehand. With a clock of 1 s, shots are due between 1.5 and 2.5 s.
    const float clock = static_cast<float>(world.time() + kDt);
    world.Step(kDt);
    EXPECT_EQ(level->State, LevelState::BlueArrowsFly);
    EXPECT_TRUE(engine::Approx(aim->BallisticVectorLast, {1.5f, 1.5f, 0}));
    for (UnitObject* u : {blueA, blueB, shownCarrier}) {
        ASSERT_TRUE(u->Weapon->IsActive) << u->gameObject().name;
        EXPECT_GE(u->Weapon->TimeToNextFire, clock + 0.5f - 1e-4f);
        EXPECT_LE(u->Weapon->TimeToNextFire, clock + 1.5f + 1e-4f);
    }
    EXPECT_NE(blueA->Weapon->TimeToNextFire, blueB->Weapon->TimeToNextFire) << "a moment each";
    for (UnitObject* u : {blueDead, redA, awayCarrier}) EXPECT_FALSE(u->Weapon->IsActive) << u->gameObject().name;

    // Disarming the first volley's weapons means that whatever is armed after the next step was
    // armed by the red volley.
    for (UnitObject* u : {blueA, blueB, shownCarrier}) u->Weapon->IsActive = false;
    level->State = LevelState::RedFire;
    world.Step(kDt);
    EXPECT_EQ(level->State, LevelState::RedArrowsFly);
    EXPECT_TRUE(redA->Weapon->IsActive);
    EXPECT_TRUE(shownCarrier->Weapon->IsActive) << "an active carrier joins whichever side fires";
    EXPECT_FALSE(blueA->Weapon->IsActive);
}
