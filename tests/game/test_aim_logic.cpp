// The aim and target components in a small world: dots made at creation, the drag driving the
// level state, the red aim two seconds into its turn, and target search and assignment fed from
// the unit and castle records.
#include <cmath>

#include "combat/aim_calculate_targets_logic.h"
#include "combat/aim_create_logic.h"
#include "combat/aim_preset_check.h"
#include "engine/content/errors.h"
#include "services/joystick_system.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;

// Runs the aim and target-search components in a small castle world and reads back what they leave
// in the aim object and the unit, room and bonus records. The fixture wires the aim object and its
// dot templates first and adds the logic components last. A test then sets the level state, writes
// a drag into the joystick data and steps frames, so a change shows only after the next frame.
// Several tests plant a marker number in a field to prove that nothing rewrote it. The preset
// checks at the end need no world.
class AimWorld : public CastleWorld {
protected:
    AssetPtr<AimPreset> preset = std::make_shared<AimPreset>();
    AimObject* aim = nullptr;
    AimRef* ref = nullptr;
    AimCreateLogic* input = nullptr;
    AimCalculateTargetsLogic* search = nullptr;
    AssetPtr<WeaponPreset> bow = std::make_shared<WeaponPreset>();

    void SetUp() override {
        systems->AddComponent<AimSystem>();
        systems->AddComponent<JoystickSystem>();
        preset->AmountPoints = 10;
        preset->StartTimeStamp = 1.5f;
        preset->DotSpacing = 1.6f;
        preset->MaxDistance = 2.6f;
        preset->RadiusAiming = 2.5f;
        // With no random miss, the tests can compare target points exactly with the position of
        // the unit, room or bonus aimed at.
        preset->RandomMiss = 0;
        preset->CoeffDistance = 100;
        preset->Gravity = 0.1f;
        auto bullet = std::make_shared<BulletPreset>();
        bullet->Damage = 30;
        bow->Bullet = bullet;

        GameObject* root = world.CreateObject("Aim");
        root->transform().SetLocalPosition({-18, 6, 4});  // dots still lie at z = 0
        aim = root->AddComponent<AimObject>();
        ref = root->AddComponent<AimRef>();
        aim->Preset = preset;
        aim->Ref = ref;
        ref->AimPoint = Child(root, "Dot");
        ref->AimPointLast = Child(root, "DotLast");
        ref->RootAimPoints = Child(root, "RootAimPoints");
        ref->RootAimPointsLast = Child(root, "RootAimPointsLast");
        // Each reference point hangs 6 above its castle's origin. The search test passes the same
        // 6 to RangeToGround as the launch height, so the two must change together.
        aim->CastleBlue = Child(&blue->gameObject(), "AimPoint", {0, 6, 0});
        aim->CastleRed = Child(&red->gameObject(), "AimPoint", {0, 6, 0});
        AimSystem::Data().Aim = aim;
        GameObject* logic = world.CreateObject("AimLogic");
        // Added only after the preset, the references and the templates are in place, because the
        // dot rows must already exist when SetUp returns.
        input = logic->AddComponent<AimCreateLogic>();
        search = logic->AddComponent<AimCalculateTargetsLogic>();
        // Red fires with the direction reversed, so a negative angle climbs. Force 60 gives a
        // speed of 60 / 100 * 2.6 = 1.56.
        input->_aimAngleRed = -40;
        input->_aimForceRed = 60;
    }

    // Only writes the joystick record; the components react on the next Frames call. `length` is a
    // fraction of full pull, so 0.5 becomes force 50, and a released stick reads 0 whatever length
    // is passed.
    void Drag(Vec3 direct, float length, bool held = true) {
        JoystickData& j = JoystickSystem::Data();
        j.MousePressed = held;
        j.DirectValue = direct;
        j.Value = held ? length : 0;
    }
    LevelState State() const { return level->State; }

    // A unit standing at `pos` with a bow whose fire point is 1 above it.
    UnitObject* Soldier(UnitSide side, Vec3 pos, float health = 100) {
        UnitObject* u = MakeUnit(side == UnitSide::Blue ? &blue->gameObject() : &red->gameObject(),
                                 "U" + std::to_string(UnitsSystem::Data().Units.size()), side, UnitKind(1, health, 10));
        // Set in world space after parenting, so `pos` does not depend on where the castle stands.
        u->transform().SetPosition(pos);
        u->Health = health;
        WeaponObject* w = u->gameObject().GetComponentInChildren<WeaponObject>(true);
        w->Preset = bow;
        auto* wr = w->gameObject().AddComponent<WeaponRef>();
        wr->FirePoint = Child(&u->gameObject(), "FirePoint", {0, 1, 0});
        w->Ref = wr;
        u->Weapon = w;
        // The searched units come from this registry. A test that wants a soldier outside it, such
        // as a bomb carrier, has to take the entry out again.
        UnitsSystem::Data().Units.emplace_back(u);
        return u;
    }

    // Red soldiers on the arc of the current aim vector from the blue reference point.
    std::vector<UnitObject*> RedOnArc(Vec3 v, std::initializer_list<float> ts) {
        // Each soldier is placed 1 below its arc point, because units are aimed at 1 above their
        // origin. With force 50 at 45 degrees and t = 14, the arc point is 12.87 to the right of
        // the reference point and 12.87 - 9.8 = 3.07 above it, so the soldier stands 2.07 above
        // it. aim->CastleBlue must be set before the call.
        std::vector<UnitObject*> out;
        const Vec3 s = aim->CastleBlue->transform().position();
        for (float t : ts) out.push_back(Soldier(UnitSide::Red, ArcPoint(s, v, preset->Gravity, t) - Vec3{0, 1, 0}));
        return out;
    }
};

// No frame is stepped here, so this also pins down that the dots are made when the component is
// added and not on a first update.
TEST_F(AimWorld, CreationFillsBothDotRowsAndHidesTheTemplates) {
    ASSERT_EQ(aim->AimLinePoints.size(), 10u);
    ASSERT_EQ(aim->LastAimLinePoints.size(), 10u);
    EXPECT_EQ(ref->RootAimPoints->transform().childCount(), 10);
    EXPECT_EQ(ref->RootAimPointsLast->transform().childCount(), 10);
    EXPECT_FALSE(ref->AimPoint->activeSelf());
    EXPECT_FALSE(ref->AimPointLast->activeSelf());
    EXPECT_TRUE(aim->AimLinePoints[0]->activeSelf());  // copies keep the template's flag as it was
}

TEST_F(AimWorld, DragAimsReleaseFiresAndTheLastArcShowsFromTheSecondAim) {
    level->State = LevelState::BlueAimReady;
    Frames(1);
    EXPECT_EQ(State(), LevelState::BlueAimReady);
    // Both components of a unit vector at 45 degrees; a down-left drag of this direction launches
    // up and to the right.
    const float r45 = std::sqrt(0.5f);
    Drag({-r45, -r45, 0}, 0.5f);
    Frames(1);  // pressed: into BlueAimProgress, and aiming in the same frame
    EXPECT_EQ(State(), LevelState::BlueAimProgress);
    EXPECT_NEAR(aim->Angle, 45, 1e-3f);
    EXPECT_NEAR(aim->Force, 50, 1e-3f);
    // Expected launch speed: pull 0.5 is force 50, and 50 / 100 * 2.6 = 1.3, which gives about
    // 0.919 on each axis.
    const float s = 0.5f * 2.6f;
    EXPECT_NEAR(aim->BallisticVector.x, s * r45, 1e-5f);
    EXPECT_NEAR(aim->BallisticVector.y, s * r45, 1e-5f);
    EXPECT_TRUE(ref->RootAimPoints->activeSelf());
    // Dots on the arc, in the plane, shrinking.
    const Vec3 o = aim->transform().position();
    for (int i = 0; i < 10; ++i) {
        // Flight parameter of dot i, from StartTimeStamp and DotSpacing: 1.5 for the first dot,
        // 15.9 for the tenth. The 0.05 in the height below is half the preset's gravity of 0.1.
        const float t = 1.5f + 1.6f * i;
        const Vec3 p = aim->AimLinePoints[i]->transform().position();
        EXPECT_NEAR(p.x, o.x + aim->BallisticVector.x * t, 1e-3f);
        EXPECT_NEAR(p.y, o.y + aim->BallisticVector.y * t - 0.05f * t * t, 1e-3f);
        EXPECT_NEAR(p.z, 0, 1e-5f);
        // Sizes fall in equal steps of 1 / AmountPoints, from 1 for the first dot to 0.1 for the
        // tenth, so none vanishes.
        EXPECT_NEAR(aim->AimLinePoints[i]->transform().localScale().x, 1 - 0.1f * i, 1e-5f);
    }
    Drag({}, 0, false);
    Frames(1);
    EXPECT_EQ(State(), LevelState::BlueFire);
    EXPECT_EQ(aim->BallisticVectorLast, aim->BallisticVector);
    EXPECT_FALSE(ref->RootAimPoints->activeSelf());
    EXPECT_TRUE(ref->RootAimPointsLast->activeSelf());

    // The merge phase hides the last arc; once a blue shot was fired, the next aim shows it.
    level->State = LevelState::BlueMerge;
    Frames(1);
    EXPECT_FALSE(ref->RootAimPointsLast->activeSelf());
    level->State = LevelState::BlueAimReady;
    Frames(1);
    EXPECT_TRUE(ref->RootAimPointsLast->activeSelf());
    // The end of the battle forgets it and zeroes the readout values.
    level->State = LevelState::BattleComplete;
    Frames(1);
    EXPECT_EQ(aim->Force, 0);
    EXPECT_EQ(aim->Angle, 0);
    // True again means that no blue shot counts as fired, so the next battle starts without an old
    // arc.
    EXPECT_TRUE(input->_firstAttack);
}

// A touch let go without a pull fires nothing: no arc while the pull is inside the dead zone,
// and the release hands the turn back to the ready state, where the next touch aims afresh.
TEST_F(AimWorld, AReleaseInsideTheDeadZoneFiresNothingAndTheNextPullDoes) {
    // Measured on the same 0 to 100 scale as force: a pull of 0.0799 is 7.99 and stays inside,
    // while 0.08 reaches 8 and fires. The edge itself counts as a pull.
    preset->PullDeadZone = 8;
    const float r45 = std::sqrt(0.5f);
    const struct {
        const char* what;
        float length;  // joystick units on the last held frame
        LevelState after;
    } cases[] = {
        {"a tap: no pull at all", 0, LevelState::BlueAimReady},
        {"a jitter of 5 %", 0.05f, LevelState::BlueAimReady},
        {"a pull back to where it began", 0.0799f, LevelState::BlueAimReady},
        {"at the edge of the dead zone", 0.08f, LevelState::BlueFire},
        {"a real pull", 0.6f, LevelState::BlueFire},
    };
    // All cases share one world, so each begins by undoing what a fired shot leaves behind: the
    // level state, the first-attack flag, the last vector and the last arc's row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level->State = LevelState::BlueAimReady;
        input->_firstAttack = true;
        aim->BallisticVectorLast = {};
        ref->RootAimPointsLast->SetActive(false);  // as the merge phase leaves it
        Drag({-r45, -r45, 0}, c.length);
        Frames(1);
        ASSERT_EQ(State(), LevelState::BlueAimProgress);
        const bool fires = c.after == LevelState::BlueFire;
        EXPECT_EQ(ref->RootAimPoints->activeSelf(), fires) << "the arc shows only for a pull that fires";
        Drag({}, 0, false);
        Frames(1);
        EXPECT_EQ(State(), c.after);
        EXPECT_FALSE(ref->RootAimPoints->activeSelf());
        EXPECT_EQ(input->_firstAttack, !fires) << "a touch that fired nothing is no first aim";
        EXPECT_EQ(aim->BallisticVectorLast == Vec3{}, !fires);
        if (!fires) {
            // Extra frames with the stick still released show that the ready state holds and does
            // not slip back into aiming or firing.
            Frames(3);
            EXPECT_EQ(State(), LevelState::BlueAimReady) << "waits for the next touch";
            EXPECT_FALSE(ref->RootAimPointsLast->activeSelf()) << "no spent arc before the first shot";
        }
    }
}

TEST_F(AimWorld, RedAimsTwoSecondsIntoItsTurnWithinTenPercent) {
    // Values unlike red's own -40 and 60, so an overwrite by the red aim would show up in the
    // checks at the end.
    aim->Force = 33;
    aim->Angle = 12;
    level->State = LevelState::RedAimReady;
    Frames(1);
    EXPECT_EQ(State(), LevelState::RedAimProgress);
    // Taken after the frame that entered RedAimProgress, so only the wait itself is timed. The
    // loop below gives up after 5 seconds, which turns a stuck state into a failed check rather
    // than a hang.
    const double start = world.time();
    while (State() == LevelState::RedAimProgress && world.time() < start + 5) world.Step(kDt);
    EXPECT_EQ(State(), LevelState::RedFire);
    EXPECT_NEAR(world.time() - start, 2.0, 2 * kDt);
    const Vec3 v = aim->BallisticVector;
    EXPECT_LT(v.x, 0);  // toward the blue castle, climbing with the negative angle
    // Red's x is negative; flipping its sign measures the angle up from the horizontal, about 40
    // and not 140. Ten percent either way of 40 gives 36 to 44.
    const float elevation = std::atan2(v.y, -v.x) * engine::kRad2Deg;
    EXPECT_GE(elevation, 36 - 1e-3f);
    EXPECT_LE(elevation, 44 + 1e-3f);
    // Undoes the launch scaling to get back to force: 1.56 / 2.6 * 100 = 60, with 54 to 66
    // allowed.
    const float speed = v.Length() / 2.6f * 100;
    EXPECT_GE(speed, 54 - 1e-2f);
    EXPECT_LE(speed, 66 + 1e-2f);
    EXPECT_EQ(aim->Force, 33);  // the readout keeps the player's values
    EXPECT_EQ(aim->Angle, 12);
}

TEST_F(AimWorld, MergePhaseIgnoresTouchesAndSearchesNothing) {
    UnitObject* target = Soldier(UnitSide::Red, {0, 5, 0});
    // A marker: a search would replace it with a distance no greater than the aiming radius of
    // 2.5.
    target->FireLineDist = 77;
    level->State = LevelState::BlueMerge;
    Drag({-0.7f, -0.7f, 0}, 0.6f);
    Frames(3);
    EXPECT_EQ(State(), LevelState::BlueMerge);
    EXPECT_EQ(aim->Force, 0);
    EXPECT_EQ(target->FireLineDist, 77);
}

TEST_F(AimWorld, SearchMarksUnitsOnTheArcAndDealsThemOut) {
    const float r45 = std::sqrt(0.5f);
    const Vec3 v = LaunchVector(45, 50, {1, 0, 0}, 100, 2.6f);
    // Three targets for three attackers, so an even deal gives each target exactly one attacker
    // and 30 damage from one bullet.
    std::vector<UnitObject*> near = RedOnArc(v, {10.25f, 14, 17.75f});  // on check points
    UnitObject* far = Soldier(UnitSide::Red, {30, 40, 0});
    // Stands right on the arc, so zero health is the only thing that can keep it from being
    // marked.
    UnitObject* dead = RedOnArc(v, {12.125f})[0];
    dead->Health = 0;
    std::vector<UnitObject*> attackers{Soldier(UnitSide::Blue, {-20, 6, 0}), Soldier(UnitSide::Blue, {-22, 6, 0}),
                                       Soldier(UnitSide::Blue, {-24, 6, 0})};
    attackers[2]->IsActive = false;  // died earlier: still dealt a target
    level->State = LevelState::BlueAimReady;
    Drag({-r45, -r45, 0}, 0.5f);
    Frames(1);

    EXPECT_NEAR(aim->Distance, RangeToGround(aim->BallisticVector, 0.1f, 6), 1e-4f);
    for (UnitObject* u : near) {
        EXPECT_TRUE(u->IsTarget);
        EXPECT_LT(u->FireLineDist, 0.01f);
        EXPECT_EQ(u->InputDamage, 30);  // exactly one attacker each
    }
    EXPECT_FALSE(far->IsTarget);
    // A unit beyond the aiming radius keeps the radius itself, 2.5, as its distance.
    EXPECT_EQ(far->FireLineDist, 2.5f);
    EXPECT_FALSE(dead->IsTarget);
    for (UnitObject* a : attackers) {
        ASSERT_TRUE(a->TargetUnit);
        EXPECT_EQ(a->TargetPoint, a->TargetUnit->transform().position() + Vec3(0, 1, 0));
        // The unit's own arc from its fire point reaches its target.
        const Vec3 f = a->Weapon->Ref->FirePoint->transform().position();
        // Solves the flight parameter from the horizontal distance, then checks that the arc has
        // the target's height at that same parameter.
        const float t = (a->TargetPoint.x - f.x) / a->BallisticVector.x;
        EXPECT_NEAR(f.y + a->BallisticVector.y * t - 0.05f * t * t, a->TargetPoint.y, 1e-2f);
    }

    // The same distances as walking every check point one by one.
    std::vector<float> fast;
    for (auto& u : UnitsSystem::Data().Units) fast.push_back(u->FireLineDist);
    // Starts every unit from the aiming radius again before the slow walk. The results are then
    // compared by index and bit for bit, so the registry must not change order in between.
    for (auto& u : UnitsSystem::Data().Units) u->FireLineDist = 2.5f;
    for (const Vec3& c : search->_checkPoints) search->SetFireLineDistance(c, UnitSide::Red);
    for (size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(UnitsSystem::Data().Units[i]->FireLineDist, fast[i]) << i;

    // Holding still: no new search.
    far->FireLineDist = 55;
    // The drag is unchanged from the frame that searched, so the marker 55 must survive; a new
    // search would put 2.5 back.
    Frames(2);
    EXPECT_EQ(far->FireLineDist, 55);
}

TEST_F(AimWorld, RedSearchRunsOnceOnTheFirstFrameOfRedFire) {
    std::vector<UnitObject*> reds{Soldier(UnitSide::Red, {20, 6, 0}), Soldier(UnitSide::Red, {22, 6, 0})};
    UnitObject* target = Soldier(UnitSide::Blue, {-18, 8, 0});
    aim->Angle = 30;
    aim->Force = 40;
    // The test jumps straight to RedFire, so no red aiming has run and the vector has to be
    // supplied by hand. It points left and up, about -1.10 and 1.10.
    aim->BallisticVector = LaunchVector(-45, 60, {-1, 0, 0}, 100, 2.6f);
    level->State = LevelState::RedFire;
    Frames(1);
    EXPECT_LT(aim->Distance, 0);  // signed like the red vector
    for (UnitObject* u : reds) {
        EXPECT_LT(u->BallisticVector.x, 0);
        EXPECT_TRUE(std::isfinite(u->BallisticVector.y));
    }
    // The first frame has already searched; a second search in the same state would overwrite this
    // 9.
    target->FireLineDist = 9;
    Frames(1);
    EXPECT_EQ(target->FireLineDist, 9);
}

TEST_F(AimWorld, BombCarrierGoesToTheNearestRoomAndOneAttackerToTheBonus) {
    const float r45 = std::sqrt(0.5f);
    const Vec3 v = LaunchVector(45, 50, {1, 0, 0}, 100, 2.6f);
    const Vec3 s = aim->CastleBlue->transform().position();
    // Generic over the component type so that rooms and bonuses share it. It puts them 1 below the
    // arc point, since they too are aimed at 1 above their origin.
    auto place = [&](auto* c, float t) { c->transform().SetPosition(ArcPoint(s, v, 0.1f, t) - Vec3{0, 1, 0}); };
    auto* room = Child(&red->gameObject(), "Room")->AddComponent<RoomRef>();
    room->IsActive = true;
    place(room, 16);
    red->Rooms.emplace_back(room);
    auto* bonus = Child(&red->gameObject(), "Bonus")->AddComponent<BonusRef>();
    bonus->IsActive = true;
    place(bonus, 12);
    red->Bonuses.emplace_back(bonus);
    UnitObject* bomber1 = Soldier(UnitSide::Blue, {-15, 0, 0});
    UnitObject* bomber2 = Soldier(UnitSide::Blue, {-15, 0, 2});
    // Carriers are not in the unit registry.
    UnitsSystem::Data().Units.pop_back();
    UnitsSystem::Data().Units.pop_back();
    blue->UnitsWithBomb = {bomber1, bomber2};
    UnitObject* archer = Soldier(UnitSide::Blue, {-20, 6, 0});
    level->State = LevelState::BlueAimReady;
    Drag({-r45, -r45, 0}, 0.5f);
    Frames(1);
    EXPECT_TRUE(room->IsTarget);
    EXPECT_TRUE(bonus->IsTarget);
    EXPECT_EQ(bomber1->TargetPoint, room->transform().position() + Vec3(0, 1, 0));
    // There is one room for two carriers. The second has none left and aims at the spot one full
    // shot range away from where it stands, level with itself.
    EXPECT_EQ(bomber2->TargetPoint, bomber2->transform().position() + Vec3(aim->Distance, 0, 0));
    EXPECT_EQ(archer->TargetPoint, bonus->transform().position() + Vec3(0, 1, 0));
}

TEST(AimPresetCheck, OutOfRangeValuesAreContentErrors) {
    // Builds a preset that passes, lets `edit` spoil one field and returns the messages collected
    // by the sink.
    auto report = [](auto edit) {
        AimPreset p;
        p.RadiusAiming = 2.5f;
        p.RandomMiss = 20;
        p.Gravity = 0.1f;
        p.CoeffDistance = 100;
        edit(p);
        engine::ErrorSink sink;
        ValidateAimPreset(p, sink);
        return sink.messages();
    };
    // The unedited preset must give no message; otherwise the single message expected from each
    // case could come from another field.
    EXPECT_TRUE(report([](AimPreset&) {}).empty());
    struct Case {
        void (*edit)(AimPreset&);
        const char* field;
    } cases[] = {
        {[](AimPreset& p) { p.RadiusAiming = 0; }, "RadiusAiming"},
        {[](AimPreset& p) { p.RandomMiss = -1; }, "RandomMiss"},
        {[](AimPreset& p) { p.RandomMiss = 101; }, "RandomMiss"},
        {[](AimPreset& p) { p.Gravity = 0; }, "Gravity"},
        {[](AimPreset& p) { p.Gravity = NAN; }, "Gravity"},
        {[](AimPreset& p) { p.CoeffDistance = 0; }, "CoeffDistance"},
        {[](AimPreset& p) { p.PullDeadZone = -1; }, "PullDeadZone"},
        {[](AimPreset& p) { p.PullDeadZone = 100; }, "PullDeadZone"},
        {[](AimPreset& p) { p.PullDeadZone = NAN; }, "PullDeadZone"},
    };
    for (const Case& c : cases) {
        const auto msgs = report(c.edit);
        // Fatal on purpose, because the next line reads the first message. Exactly one message
        // also shows that one bad field does not set off complaints about others.
        ASSERT_EQ(msgs.size(), 1u) << c.field;
        EXPECT_NE(msgs[0].find(c.field), std::string::npos) << msgs[0];
    }
}
