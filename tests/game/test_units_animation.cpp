// Unit animation, death and ragdoll: the pose of the living for the level state, one death per
// unit (weapon hidden, dead materials, the ragdoll thrown from near the last hit, money for red
// units), deaths that lack a part, and the bodies taken off the field one a frame when the other
// side aims.
#include <algorithm>

#include "army/units_animation_logic.h"
#include "army/units_animation_rules.h"
#include "economy/wallet_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/render/animator.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;

// The two limits treat zero differently: health of exactly 0 kills, while a height of exactly 0
// does not. So {0.01, 0} lives, and {50, -0.01} dies with plenty of health left.
TEST(UnitsAnimationRules, AUnitDiesWithItsHealthUsedUpOrBelowTheGround) {
    struct Case {
        float health, height;
        bool dies;
    } cases[] = {{0, 1, true}, {-5, 1, true}, {0.01f, 0, false}, {50, -0.01f, true}, {50, 0, false}, {1, 30, false}};
    for (const Case& c : cases) EXPECT_EQ(UnitDies(c.health, c.height), c.dies) << c.health << " at " << c.height;
}

// The first two rows differ only in the carrier flag, which alone turns a removal into none. A
// side's own aiming, either side's flying arrows and a unit of no side leave the body where it is.
TEST(UnitsAnimationRules, BodiesLeaveWhenTheOtherSideAimsAndBombCarriersNever) {
    struct Case {
        UnitSide side;
        LevelState state;
        bool carrier, removed;
    } cases[] = {
        {UnitSide::Blue, LevelState::RedAimProgress, false, true},
        {UnitSide::Blue, LevelState::RedAimProgress, true, false},
        {UnitSide::Blue, LevelState::BlueAimProgress, false, false},
        {UnitSide::Blue, LevelState::RedArrowsFly, false, false},
        {UnitSide::Red, LevelState::BlueAimProgress, false, true},
        {UnitSide::Red, LevelState::RedAimProgress, false, false},
        {UnitSide::Red, LevelState::BlueArrowsFly, false, false},
        {UnitSide::None, LevelState::BlueAimProgress, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemovesBody(c.side, c.state, c.carrier), c.removed)
            << static_cast<int>(c.side) << " " << static_cast<int>(c.state) << " " << c.carrier;
}

// Worked through: the hit (2, 1, 0) plus the forward axis (0, 0, 1) less one and a half times the
// up axis (0, 1, 0) gives (2, -0.5, 1).
TEST(UnitsAnimationRules, ThePushComesFromInFrontOfAndBelowTheHit) {
    const Vec3 p = DeathPushPoint({2, 1, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_TRUE(engine::Approx(p, {2, -0.5f, 1}));
}

// Runs the animation logic with listeners in place of its partners: money events are recorded, and
// removal requests are carried out on the shared unit list. That list is edited while the logic is
// still walking it, so the walk must not go on after raising RemoveUnit.
class UnitsAnimation : public CastleWorld {
protected:
    UnitsAnimationLogic* logic = nullptr;
    struct Money {
        float change;
        int fly;
        Vec3 at;
    };
    // Both money records keep the order of the events, so a test can tell which unit died first as
    // well as what each one paid.
    std::vector<float> changes;
    std::vector<std::pair<int, Vec3>> flights;
    std::vector<UnitObject*> removed;
    AssetPtr<engine::Material> dead = std::make_shared<engine::Material>();

    void SetUp() override {
        systems->AddComponent<WalletSystem>();
        logic = world.CreateObject("UnitsAnimation")->AddComponent<UnitsAnimationLogic>();
        WalletSystem::Events().MoneyChange += [this](float m) { changes.push_back(m); };
        WalletSystem::Events().MoneyFly += [this](int m, Vec3 at) { flights.emplace_back(m, at); };
        // What the unit registry does with a removal request.
        UnitsSystem::Events().RemoveUnit += [this](UnitObject* u) {
            // These pointers are kept only to be compared. The object behind them is destroyed a
            // few lines down, so tests must not read through them.
            removed.push_back(u);
            auto& units = UnitsSystem::Data().Units;
            // The unit has to be in the list when its removal is requested, because erase needs an
            // iterator to a real element.
            units.erase(std::find_if(units.begin(), units.end(), [&](const auto& r) { return r.get() == u; }));
            world.Destroy(&u->gameObject());
        };
        // Dead red bodies stay on the field in this state, so a test can still examine a unit
        // after its death. Tests about removal set an aiming state themselves.
        level->State = LevelState::BlueArrowsFly;
    }

    // A whole soldier: animator, ragdoll over two bone bodies, an idle weapon, a weapon under its
    // pivot, a renderer with a dead material, and hit points.
    UnitObject* Soldier(UnitSide side, Vec3 pos, int income = 7) {
        auto kind = UnitKind(1, 100, 10);
        // The income is written into the kind, so each soldier needs a kind of its own. With a
        // shared one, incomes of 5 and 9 would both be paid as 9.
        kind->Income = income;
        UnitObject* u = MakeUnit(side == UnitSide::Blue ? &blue->gameObject() : &red->gameObject(),
                                 "U" + std::to_string(UnitsSystem::Data().Units.size()), side, kind);
        u->transform().SetPosition(pos);
        u->Health = 100;
        GameObject& g = u->gameObject();
        auto* ref = g.AddComponent<UnitRef>();
        u->Ref = ref;
        u->Weapon = g.GetComponentInChildren<WeaponObject>(true);
        // The pivot is taken as the first child before the idle weapon and the bones are added as
        // further children.
        ref->WeaponPivot = &g.transform().GetChild(0)->gameObject();
        ref->WeaponAnim = Child(&g, "WeaponIdle");
        auto* anim = g.AddComponent<engine::Animator>();
        // The parameters the logic drives are declared by hand, since this animator is built in
        // code and has no authored controller.
        anim->bools = {"Battle"};
        anim->triggers = {"Idle 02"};
        ref->Animation = anim;
        auto* mainBody = g.AddComponent<engine::Rigidbody>();
        mainBody->isKinematic = true;
        auto* mainCollider = g.AddComponent<engine::CapsuleCollider>();
        auto* ragdoll = g.AddComponent<Ragdoll>();
        // The ragdoll is told which body and collider belong to the standing unit. At death that
        // collider is switched off and that body is left out of the bones to be thrown.
        ragdoll->MainRigibody = mainBody;
        ragdoll->MainCollider = mainCollider;
        ref->Ragdoll = ragdoll;
        // The order matters: Body becomes HitPoints[0], the default push centre for a unit that
        // was never hit, and Head becomes HitPoints[1], which a test uses as a recorded hit.
        for (const auto& [name, y] : {std::pair{"Body", 0.7f}, std::pair{"Head", 1.4f}}) {
            GameObject* bone = Part(&g, name, box, {stone}, {0, y, 0});
            auto* rb = bone->AddComponent<engine::Rigidbody>();
            // Bones start kinematic and without gravity, so finding them otherwise after a death
            // proves that the ragdoll was released.
            rb->isKinematic = true;
            rb->useGravity = false;
            auto* col = bone->AddComponent<engine::BoxCollider>();
            col->isTrigger = true;
            ref->HitPoints.emplace_back(rb);
            ref->DieMaterials.push_back({engine::Ref<engine::MeshRenderer>(bone->GetComponent<engine::MeshRenderer>()), dead});
        }
        UnitsSystem::Data().Units.emplace_back(u);
        return u;
    }
    static engine::Animator* Anim(UnitObject* u) { return u->Ref->Animation.get(); }
    static GameObject* Pivot(UnitObject* u) { return u->Ref->WeaponPivot.get(); }
};

TEST_F(UnitsAnimation, TheMergePhaseShowsTheIdleWeaponAndTheBattleTheAimingOne) {
    UnitObject* u = Soldier(UnitSide::Blue, {-18, 4, 0});
    level->State = LevelState::BlueMerge;
    Frames(1);
    EXPECT_TRUE(u->Ref->WeaponAnim->activeSelf());
    EXPECT_FALSE(Anim(u)->GetBool("Battle"));
    EXPECT_FALSE(Pivot(u)->activeSelf());
    level->State = LevelState::BlueAimReady;
    Frames(1);
    EXPECT_FALSE(u->Ref->WeaponAnim->activeSelf());
    EXPECT_TRUE(Anim(u)->GetBool("Battle"));
    EXPECT_TRUE(Pivot(u)->activeSelf());

    // Without an idle weapon the aiming one still switches; without an animator nothing does.
    u->Ref->WeaponAnim.Reset();
    level->State = LevelState::BlueMerge;
    Frames(1);
    EXPECT_FALSE(Pivot(u)->activeSelf());
    u->Ref->Animation.Reset();
    // In this state the pivot would be shown, as it was for BlueAimReady above. It stays hidden
    // from the merge phase, which shows that a missing animator stops the weapon switch as well.
    level->State = LevelState::RedAimReady;
    Frames(1);
    EXPECT_FALSE(Pivot(u)->activeSelf());
}

TEST_F(UnitsAnimation, TheIdleFidgetFiresRarelyAndForEachUnitOnItsOwn) {
    UnitObject* a = Soldier(UnitSide::Blue, {-18, 4, 0});
    UnitObject* b = Soldier(UnitSide::Blue, {-15, 4, 0});
    level->State = LevelState::BlueMerge;
    // Despite the name, each list holds every frame in which that unit's trigger was found set,
    // not just the first.
    std::vector<int> firstFrames[2];
    for (int f = 0; f < 6000; ++f) {
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            engine::Animator* anim = Anim(i == 0 ? a : b);
            if (anim->IsTriggerSet("Idle 02")) {
                firstFrames[i].push_back(f);
                // Nothing here consumes the trigger, so it is cleared by hand. Left set, one
                // fidget would be counted again on each later frame.
                anim->ResetTrigger("Idle 02");
            }
        }
    }
    for (const auto& fired : firstFrames) {
        // About 12 in 6000 frames means a chance near 1 in 500 per frame. The limits of 3 and 30
        // are wide so that ordinary luck does not fail the test, while a fidget that never fires
        // or fires constantly does.
        EXPECT_GE(fired.size(), 3u);  // about 12 expected in 6000 frames
        EXPECT_LE(fired.size(), 30u);
    }
    // Two equal lists would mean that one random draw is shared and all soldiers fidget in step.
    EXPECT_NE(firstFrames[0], firstFrames[1]);
}

TEST_F(UnitsAnimation, ADeathHidesTheWeaponDressesTheDeadAndThrowsTheRagdollOnce) {
    world.Module<engine::PhysicsModule>();
    UnitObject* u = Soldier(UnitSide::Red, {18, 4, 0}, 12);
    // The unit first lives through two frames, so the death that follows can only come from the
    // health set to zero.
    Frames(2);
    ASSERT_TRUE(u->IsActive);
    u->Health = 0;
    Frames(1);
    EXPECT_FALSE(u->IsActive);
    EXPECT_FALSE(u->Weapon->gameObject().activeSelf());
    for (const DieMaterial& m : u->Ref->DieMaterials) EXPECT_EQ(m.Mesh->materials[0], dead);
    Ragdoll* ragdoll = u->Ref->Ragdoll.get();
    ASSERT_EQ(ragdoll->Rigidbodies.size(), 2u) << "the bones, without the main body or the hidden weapon";
    for (const auto& b : ragdoll->Rigidbodies) EXPECT_TRUE(!b->isKinematic && b->useGravity);
    EXPECT_FALSE(ragdoll->MainCollider->enabled);
    EXPECT_FALSE(Anim(u)->enabled);
    // The unit had no recorded hit, so the logic fills the field with the first hit point and
    // takes the push from there.
    EXPECT_EQ(u->LastHitPoint.get(), u->Ref->HitPoints[0].get()) << "no hit recorded: the default hit point";
    // An income of 12 differs from the helper's default of 7, so the amount must come from this
    // unit's own kind.
    EXPECT_EQ(changes, std::vector<float>{12.0f});
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].first, 12);
    EXPECT_TRUE(engine::Approx(flights[0].second, {18, 4, 0}));

    // The push (from below and in front of the hit body part) sets the bones moving.
    Frames(3);
    for (const auto& b : ragdoll->Rigidbodies) EXPECT_GT(b->velocity().Length(), 0.5f);

    // Dead once: later frames pay nothing more.
    Frames(10);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(flights.size(), 1u);
}

TEST_F(UnitsAnimation, TheRecordedHitIsThePushCentreAndBlueDeathsPayNothing) {
    world.Module<engine::PhysicsModule>();
    UnitObject* u = Soldier(UnitSide::Blue, {-18, 4, 0});
    // The head is chosen because it is not the default: if the logic overwrote a recorded hit with
    // HitPoints[0], the check below would see it.
    u->LastHitPoint = u->Ref->HitPoints[1];
    u->Health = -3;
    Frames(1);
    EXPECT_FALSE(u->IsActive);
    EXPECT_EQ(u->LastHitPoint.get(), u->Ref->HitPoints[1].get());
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(flights.empty());
}

TEST_F(UnitsAnimation, AUnitBelowTheGroundDiesUnhit) {
    UnitObject* u = Soldier(UnitSide::Red, {18, -0.5f, 0});
    Frames(1);
    EXPECT_FALSE(u->IsActive);
    // Death by height leaves the health untouched, so full health does not prove that a unit is
    // alive; IsActive does. The income is paid all the same.
    EXPECT_FLOAT_EQ(u->Health, 100);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(UnitsAnimation, TwoRedDeathsInOneFramePayEachTheirOwnIncome) {
    UnitObject* a = Soldier(UnitSide::Red, {18, 4, 0}, 5);
    UnitObject* b = Soldier(UnitSide::Red, {20, 4, 0}, 9);
    a->Health = b->Health = 0;
    Frames(1);
    // Payments follow the order of the unit list, a before b, and are raised one by one instead of
    // as a sum of 14.
    EXPECT_EQ(changes, (std::vector<float>{5.0f, 9.0f}));
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].first, 5);
    EXPECT_EQ(flights[1].first, 9);
    EXPECT_TRUE(engine::Approx(flights[1].second, {20, 4, 0}));
}

// Content that lacks a part still lets the unit die: each step that needs it is skipped.
TEST_F(UnitsAnimation, AUnitLackingRagdollHitPointsWeaponOrPartsStillDies) {
    // The capture has to exist before the frame in which the units die, or their messages would be
    // missed.
    ErrorCapture log;
    // The incomes 1 to 4 serve as labels: the list of payments below then shows which unit paid
    // and in which order.
    UnitObject* noRagdoll = Soldier(UnitSide::Red, {18, 4, 0}, 1);
    noRagdoll->Ref->Ragdoll.Reset();
    UnitObject* noHitPoints = Soldier(UnitSide::Red, {19, 4, 0}, 2);
    noHitPoints->Ref->HitPoints.clear();
    UnitObject* nullHitPoint = Soldier(UnitSide::Red, {19.5f, 4, 0}, 3);
    // A null first entry is a different case from an empty list: the second hit point is still
    // there, but the default one cannot be used.
    nullHitPoint->Ref->HitPoints[0].Reset();
    UnitObject* noWeapon = Soldier(UnitSide::Red, {20, 4, 0}, 4);
    world.DestroyImmediate(&noWeapon->Weapon->gameObject());
    UnitObject* bare = MakeUnit(&red->gameObject(), "Bare", UnitSide::Red, UnitKind(1, 100, 10), false);
    UnitsSystem::Data().Units.emplace_back(bare);
    UnitObject* noPreset = Soldier(UnitSide::Red, {21, 4, 0});
    // Without a preset there is no income to read. The death is still announced, with 0, and so is
    // that of the bare unit, which is why six payments are expected.
    noPreset->Preset.reset();
    for (const auto& r : UnitsSystem::Data().Units) r->Health = 0;

    Frames(1);
    for (const auto& r : UnitsSystem::Data().Units) EXPECT_FALSE(r->IsActive) << r->gameObject().name;
    EXPECT_EQ(changes, (std::vector<float>{1, 2, 3, 4, 0, 0}));
    EXPECT_FALSE(noHitPoints->LastHitPoint);
    // The units that have a ragdoll fell all the same.
    for (UnitObject* u : {noHitPoints, nullHitPoint, noWeapon})
        for (const auto& b : u->Ref->Ragdoll->Rigidbodies) EXPECT_FALSE(b->isKinematic);
    const auto logs = log.Logs();
    auto said = [&](const std::string& what) {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(what) != l.npos; });
    };
    EXPECT_TRUE(said("has no UnitRef.Ragdoll"));
    EXPECT_TRUE(said("has no hit point"));
    EXPECT_TRUE(said("has no weapon"));
}

TEST_F(UnitsAnimation, WhilePausedNobodyMovesDiesOrLeavesAndTheDueDieOnResume) {
    UnitObject* dying = Soldier(UnitSide::Red, {18, 4, 0});
    // The dying unit is listed ahead of the dead one on purpose. On resume the walk reaches it
    // first, then removes the dead one and stops, so a single frame does both; in the reverse
    // order the death would come a frame later.
    UnitObject* dead = Soldier(UnitSide::Red, {19, 4, 0});
    dead->IsActive = false;
    level->State = LevelState::BlueAimProgress;
    GameSystem::Data().GamePause = true;
    dying->Health = 0;
    Frames(5);
    EXPECT_TRUE(dying->IsActive);
    // The level is in an aiming state, which would normally show this pivot, so its being hidden
    // shows that the pose was not updated.
    EXPECT_FALSE(Pivot(dying)->activeSelf()) << "not animated while paused";
    EXPECT_TRUE(removed.empty());
    GameSystem::Data().GamePause = false;
    Frames(1);
    EXPECT_FALSE(dying->IsActive);
    EXPECT_EQ(removed, std::vector<UnitObject*>{dead});
}

// One body a frame; the walk ends at the removal, so units after it wait a frame.
TEST_F(UnitsAnimation, DeadRedUnitsLeaveOneAFrameWhileThePlayerAims) {
    UnitObject* dead1 = Soldier(UnitSide::Red, {18, 4, 0});
    UnitObject* dying = Soldier(UnitSide::Red, {19, 4, 0});
    UnitObject* dead2 = Soldier(UnitSide::Red, {20, 4, 0});
    UnitObject* blueDead = Soldier(UnitSide::Blue, {-18, 4, 0});
    dead1->IsActive = dead2->IsActive = blueDead->IsActive = false;
    dying->Health = 0;
    level->State = LevelState::BlueAimProgress;

    // Frame by frame: the first removes dead1 and stops; the second lets dying die and goes on to
    // remove dead2; the third removes dying. A unit that dies is therefore not removed in the same
    // visit.
    Frames(1);
    EXPECT_EQ(removed, std::vector<UnitObject*>{dead1});
    EXPECT_TRUE(dying->IsActive) << "after the removal nobody is looked at this frame";
    Frames(1);
    EXPECT_FALSE(dying->IsActive);
    EXPECT_EQ(removed, (std::vector<UnitObject*>{dead1, dead2}));
    Frames(1);
    EXPECT_EQ(removed, (std::vector<UnitObject*>{dead1, dead2, dying}));
    Frames(3);
    EXPECT_EQ(removed.size(), 3u) << "the dead blue unit lies until the red side aims";
    level->State = LevelState::RedAimProgress;
    Frames(1);
    EXPECT_EQ(removed.back(), blueDead);
}

TEST_F(UnitsAnimation, AnInactiveBombCarrierStaysListedWhileTheRedSideAims) {
    UnitObject* carrier = Soldier(UnitSide::Blue, {-15, 0.5f, 0});
    carrier->IsActive = false;
    // Being in this list is what keeps the body. Any other dead blue unit leaves the field in this
    // state, as the test above shows for blueDead.
    blue->UnitsWithBomb = {engine::Ref<UnitObject>(carrier)};
    level->State = LevelState::RedAimProgress;
    Frames(3);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(UnitsSystem::Data().Units.size(), 1u);
}
