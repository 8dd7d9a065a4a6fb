// The battle camera and turn referee: the red castle shown before the first aim, the follow
// marker on the castle or the fly point, volleys ended by reaching the other castle or by their
// time (the red one too), the view held on the castle shot at, the turn handed over, a restart
// that forgets a volley cut short, and the content rules that keep a turn from stalling.
#include <cmath>

#include "combat/aim_camera_check.h"
#include "combat/aim_camera_logic.h"
#include "combat/aim_camera_rules.h"
#include "combat/aim_create_logic.h"
#include "combat/bullets_system.h"
#include "engine/content/errors.h"
#include "services/camera_system.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;

// The point at flight time t is start + v x t, less half the gravity times t squared in y. With t
// = 10, x is -18 + 20 = 2 and z is 2 + 5 = 7.
TEST(AimCameraRules, TheFlyPointRunsAlongTheArcAboveTheGround) {
    const Vec3 p = FlyPointOnArc({-18, 6, 2}, {2, 1, 0.5f}, 0.1f, 10);
    EXPECT_TRUE(engine::Approx(p, {2, 11, 7})) << p.x << "," << p.y << "," << p.z;  // 6 + 10 - 5
    // At t = 100 the formula alone would give 6 + 100 - 500 = -394, so the height has to be
    // clamped to 0.
    EXPECT_FLOAT_EQ(FlyPointOnArc({-18, 6, 0}, {2, 1, 0}, 0.1f, 100).y, 0) << "held at the ground";
}

// Each row feeds one frame to FollowVolley. While a projectile exists, the fly point is that
// projectile shifted by the lead; otherwise it is the arc point. Running out of time ends nothing
// while a projectile is left, and the two endings are independent, so one frame can report both.
TEST(AimCameraRules, AVolleyEndsNearTheTargetOrByItsTimeOnceNoProjectileIsLeft) {
    struct Case {
        const char* what;
        Vec3 arc;
        std::optional<Vec3> first;
        // Signed shift along x, in the direction the volley flies: positive for blue, negative for
        // red.
        float lead;
        bool timeUp;
        float flyX;
        bool timedOut, reached;
    } cases[] = {
        {"a projectile leads the fly point", {0, 5, 0}, Vec3{-10, 8, 0}, 15, true, 5, false, false},
        {"a red projectile leads toward -x", {0, 5, 0}, Vec3{10, 8, 0}, -15, true, -5, false, false},
        {"in time with none left: on the arc", {-20, 5, 0}, std::nullopt, 15, false, -20, false, false},
        {"time up with none left", {-20, 5, 0}, std::nullopt, 15, true, -20, true, false},
        {"the arc reaches the target", {7, 2, 0}, std::nullopt, 15, false, 7, false, true},
        {"both in one frame", {7, 2, 0}, std::nullopt, 15, true, 7, true, true},
        {"the lead reaches the target", {-30, 2, 0}, Vec3{-8, 9, 0}, 15, false, 7, false, true},
        {"exactly the hook distance is not near", {6, 2, 0}, std::nullopt, 15, false, 6, false, false},
    };
    for (const Case& c : cases) {
        VolleyInput in;
        in.arcPoint = c.arc;
        in.firstProjectile = c.first;
        in.lead = c.lead;
        in.targetX = 18;
        // The limit is strict. With the target at 18, a fly point at 7 is 11 away and has reached
        // it, while one at 6 is exactly 12 away and has not.
        in.hookDistance = 12;
        in.timeUp = c.timeUp;
        const VolleyFrame f = FollowVolley(in);
        EXPECT_FLOAT_EQ(f.flyPoint.x, c.flyX) << c.what;
        EXPECT_EQ(f.timedOut, c.timedOut) << c.what;
        EXPECT_EQ(f.reached, c.reached) << c.what;
    }
}

TEST(AimCameraRules, TheHookDistanceAndTheRedBaseAngleAreContentRules) {
    AimPreset p;
    p.CastleDistanceHookCamera = 12;
    engine::ErrorSink ok;
    ValidateCameraHook(p, ok);
    EXPECT_TRUE(ok.messages().empty());
    // NaN is tried as well because it compares false with any number, so a plain "not above zero"
    // test written as x <= 0 would let it through.
    for (float bad : {0.0f, -3.0f, std::nanf("")}) {
        p.CastleDistanceHookCamera = bad;
        engine::ErrorSink errors;
        ValidateCameraHook(p, errors);
        ASSERT_EQ(errors.messages().size(), 1u) << bad;
        EXPECT_NE(errors.messages()[0].find("CastleDistanceHookCamera"), std::string::npos);
    }
    AimCreateLogic aim;
    // The accepted angles lie strictly between -90 and 90. At either 90 the shot has no sideways
    // motion and could not cross to the other castle; at -135 it would head away from it.
    for (const auto& [angle, fine] : {std::pair{-45, true}, std::pair{89, true}, std::pair{-89, true},
                                      std::pair{90, false}, std::pair{-90, false}, std::pair{-135, false}}) {
        aim._aimAngleRed = angle;
        engine::ErrorSink errors;
        ValidateRedAim(aim, errors);
        EXPECT_EQ(errors.messages().empty(), fine) << angle;
    }
}

// A castle world with an aim, a camera rig and a marker. SetUp keeps an order: the systems come
// before their Data() is written, then the aim and the rig are filled in and registered, and the
// camera logic is created last, so both are there when it starts.
class AimCamera : public CastleWorld {
protected:
    AssetPtr<AimPreset> preset = std::make_shared<AimPreset>();
    AssetPtr<CameraPreset> cameraPreset = std::make_shared<CameraPreset>();
    AimObject* aim = nullptr;
    AimCameraLogic* camera = nullptr;
    CameraObject* rig = nullptr;
    GameObject* marker = nullptr;
    GameObject* pivot = nullptr;
    GameObject* fly = nullptr;

    void SetUp() override {
        systems->AddComponent<AimSystem>();
        systems->AddComponent<CameraSystem>();
        systems->AddComponent<BulletsSystem>();
        // Flight time at which a volley's clock starts; the tests below expect the clock to go
        // back to it when a new volley begins.
        preset->StartTimeStamp = 1.5f;
        preset->Gravity = 0.1f;
        preset->CastleDistanceHookCamera = 12;
        preset->TimeShowRedCastle = 3;
        // The two ends of the pivot's tilt in degrees: 25 for the merge view, 8 once the blue side
        // aims.
        cameraPreset->anglePivotMin = 8;
        cameraPreset->anglePivotMax = 25;

        GameObject* root = world.CreateObject("Aim");
        aim = root->AddComponent<AimObject>();
        auto* ref = root->AddComponent<AimRef>();
        aim->Preset = preset;
        aim->Ref = ref;
        fly = Child(root, "FlyPoint");
        ref->FlyPoint = fly;
        aim->CastleBlue = Child(&blue->gameObject(), "AimPoint", {0, 6, 0});
        aim->CastleRed = Child(&red->gameObject(), "AimPoint", {0, 6, 0});
        AimSystem::Data().Aim = aim;

        GameObject* body = world.CreateObject("CameraRig");
        rig = body->AddComponent<CameraObject>();
        rig->Preset = cameraPreset;
        pivot = Child(body, "Pivot");
        auto* cref = body->AddComponent<CameraRef>();
        cref->cameraPivot = pivot;
        rig->Ref = cref;
        marker = world.CreateObject("Marker");
        // The marker starts without a parent, so Following() is null until the camera hangs it on
        // something.
        marker->transform().SetPosition({-25, 5, 0});
        rig->TargetObject = marker;
        CameraSystem::Data().CameraObject = rig;

        camera = world.CreateObject("AimCamera")->AddComponent<AimCameraLogic>();
    }

    // The camera shows what it follows by parenting the marker to it, so the marker's parent is
    // the answer, and null means it has not been attached.
    GameObject* Following() {
        engine::Transform* p = marker->transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
    // Runs frames until the state is not `s` (at most `seconds`); the time it took.
    double RunWhile(LevelState s, double seconds = 30) {
        // The time limit turns a state that never ends into a failed time check instead of an
        // endless loop. Callers allow two frames of slack, since a state can change only on a
        // frame boundary.
        const double start = world.time();
        while (level->State == s && world.time() - start < seconds) world.Step(kDt);
        return world.time() - start;
    }
    // Projectiles are appended to the bullet list, so the order of creation decides which one
    // counts as the first.
    BulletObject* Projectile(Vec3 at) {
        GameObject* g = world.CreateObject("Bullet");
        g->transform().SetPosition(at);
        auto* b = g->AddComponent<BulletObject>();
        BulletsSystem::Data().Bullets.emplace_back(b);
        return b;
    }
    float PivotTilt() const { return pivot->transform().localRotation().EulerAngles().x; }
};

TEST_F(AimCamera, TheRedCastleIsShownForThreeSecondsAfterTheMergePhaseThenTheBlueSideAims) {
    blue->AmountUnits = 5;
    red->AmountUnits = 7;
    level->State = LevelState::BlueMerge;
    // One second gives the pivot time to turn to its new tilt, hence the half-degree tolerance.
    // The same wait is used after the preview.
    Frames(60);
    EXPECT_NEAR(PivotTilt(), 25, 0.5f) << "the merge view looks down at the pivot's steepest";
    EXPECT_FALSE(Following()) << "the merge phase moves no marker";

    level->State = LevelState::BlueShowRedCastle;
    const double shown = RunWhile(LevelState::BlueShowRedCastle);
    EXPECT_NEAR(shown, 3.0, 2 * kDt);
    EXPECT_EQ(level->State, LevelState::BlueAimReady);
    // The maxima were not set by this test: they are taken from the current unit counts by the
    // time the aim begins.
    EXPECT_EQ(blue->AmountUnitsMax, 5);
    EXPECT_EQ(red->AmountUnitsMax, 7);
    Frames(60);
    EXPECT_EQ(Following(), aim->CastleBlue.get());
    EXPECT_TRUE(engine::Approx(marker->transform().localPosition(), {}));
    EXPECT_NEAR(PivotTilt(), 8, 0.5f);
}

// Follows one blue volley through its whole course: the fly point waits on the blue castle during
// the aim, leads the projectile in flight, hands the marker to the red castle, and the turn passes
// to red after the hold.
TEST_F(AimCamera, ABlueVolleyFollowsTheFirstLiveProjectileAndEndsNearTheRedCastle) {
    aim->BallisticVector = {2, 2, 0};
    level->State = LevelState::BlueAimProgress;
    Frames(1);
    EXPECT_TRUE(engine::Approx(fly->transform().position(), aim->CastleBlue->transform().position()));

    BulletObject* gone = Projectile({-17, 7, 0});
    BulletObject* first = Projectile({-16, 7, 0});
    // Destroying the projectile registered first makes the camera pass over it. The next one is at
    // -16, so the fly point is -16 + 15 = -1; using the dead one would have given -2.
    world.DestroyImmediate(&gone->gameObject());
    level->State = LevelState::BlueArrowsFly;
    // A stale value, to show that the first frame of a volley resets the clock. It then advances
    // by 25 flight units a second: 1.5 + 25 / 60 is about 1.92.
    aim->Time = 99;
    Frames(1);
    EXPECT_TRUE(camera->_blueFire);
    EXPECT_EQ(Following(), fly);
    EXPECT_FLOAT_EQ(aim->Time, preset->StartTimeStamp + 25 * static_cast<float>(kDt)) << "the flight clock restarts";
    EXPECT_TRUE(engine::Approx(fly->transform().position(), {-1, 7, 0})) << "15 ahead of the projectile that exists";

    first->transform().SetPosition({-8, 9, 0});  // the fly point at 7: within 12 of the red castle
    Frames(1);
    EXPECT_EQ(level->State, LevelState::BlueArrowsFlyEnd);
    EXPECT_EQ(Following(), aim->CastleRed.get());
    const double held = RunWhile(LevelState::BlueArrowsFlyEnd);
    EXPECT_NEAR(held, 3.0, 2 * kDt);
    // The flag must be down again once the hold is over, since it is what marks a blue volley as
    // under way.
    EXPECT_FALSE(camera->_blueFire);
    EXPECT_EQ(level->State, LevelState::RedAimReady);
    EXPECT_EQ(Following(), aim->CastleRed.get());
}

TEST_F(AimCamera, ABlueVolleyThatNeverComesNearEndsFourSecondsInOnceNoProjectileIsLeft) {
    aim->BallisticVector = {0, 0.5f, 0};  // straight up: the arc never leaves the blue castle
    level->State = LevelState::BlueAimReady;
    Frames(1);
    level->State = LevelState::BlueArrowsFly;
    // The fly point stays 15 ahead of this unmoving projectile, too far from the red castle to end
    // the volley by distance.
    BulletObject* b = Projectile({-18, 7, 0});
    // Five seconds is past the four-second limit, so the projectile alone is keeping the volley
    // open.
    Frames(60 * 5);
    EXPECT_EQ(level->State, LevelState::BlueArrowsFly) << "a projectile is still flying";
    world.Destroy(&b->gameObject());
    // With the time already up, removing the last projectile is enough. The spare frame leaves
    // room for the removal to take effect.
    Frames(2);
    EXPECT_EQ(level->State, LevelState::BlueArrowsFlyEnd);
}

// The red side's volley ends like the blue one: an authored aim close to the vertical, or a
// varied one past it, would otherwise leave the turn waiting for ever.
TEST_F(AimCamera, ARedVolleyStraightUpEndsByItsTimeAndTheTurnReturnsToTheBlueSide) {
    aim->BallisticVector = {0, 3, 0};
    level->State = LevelState::RedArrowsFly;
    // No projectile is registered and the arc has no sideways part, so time is the one thing that
    // can end this volley.
    const double flew = RunWhile(LevelState::RedArrowsFly, 20);
    EXPECT_NEAR(flew, 4.0, 2 * kDt);
    EXPECT_EQ(level->State, LevelState::RedArrowsFlyEnd);
    EXPECT_EQ(Following(), aim->CastleBlue.get());
    const double held = RunWhile(LevelState::RedArrowsFlyEnd);
    EXPECT_NEAR(held, 3.0, 2 * kDt);
    EXPECT_EQ(level->State, LevelState::BlueAimReady);
    EXPECT_FALSE(camera->_redFire);
}

TEST_F(AimCamera, ARedVolleyAlongItsArcReachesTheBlueCastle) {
    // At 2 units per flight unit and 25 flight units a second, the fly point covers 50 units a
    // second toward -x, so it arrives well before the four-second limit.
    aim->BallisticVector = {-2, 1.2f, 0};
    level->State = LevelState::RedArrowsFly;
    Frames(1);
    EXPECT_TRUE(camera->_redFire);
    EXPECT_EQ(Following(), fly);
    const double flew = RunWhile(LevelState::RedArrowsFly, 20);
    EXPECT_LT(flew, 2.0) << "the fly point runs 25 flight units a second toward the blue castle";
    EXPECT_EQ(level->State, LevelState::RedArrowsFlyEnd);
    EXPECT_LT(std::fabs(fly->transform().position().x - aim->CastleBlue->transform().position().x), 12.0f);
}

TEST_F(AimCamera, ARestartForgetsAVolleyCutShortByTheEndOfTheBattle) {
    aim->BallisticVector = {2, 2, 0};
    level->State = LevelState::BlueArrowsFly;
    Projectile({-16, 7, 0});
    Frames(3);
    ASSERT_TRUE(camera->_blueFire);
    // Leaving the flight state this way skips the normal end of the volley, where the flag would
    // be cleared.
    level->State = LevelState::BattleComplete;
    Frames(2);
    LevelsSystem::Events().LevelRestart.Raise();
    // Checked right after the event with no frame stepped, so the reset has to happen inside the
    // event's handler.
    EXPECT_FALSE(camera->_blueFire);
    EXPECT_FALSE(camera->_redFire);
    EXPECT_EQ(Following(), aim->CastleBlue.get());

    // The next battle's first volley is followed from its first frame.
    level->State = LevelState::BlueArrowsFly;
    // If the old volley were still remembered, this one would not count as new and the clock would
    // run on from 50 instead of restarting.
    aim->Time = 50;
    Frames(1);
    EXPECT_EQ(Following(), fly);
    EXPECT_FLOAT_EQ(aim->Time, preset->StartTimeStamp + 25 * static_cast<float>(kDt));
}

TEST_F(AimCamera, PausedTheCameraNeitherTurnsNorMovesTheTurnOn) {
    level->State = LevelState::BlueShowRedCastle;
    const engine::Quat before = pivot->transform().localRotation();
    GameSystem::Data().GamePause = true;
    // Five seconds, longer than the three-second preview, so a timer that ignored the pause would
    // have changed the state. The rotation is compared exactly because not even a small turn is
    // allowed.
    Frames(60 * 5);
    EXPECT_EQ(level->State, LevelState::BlueShowRedCastle);
    EXPECT_FALSE(Following());
    EXPECT_EQ(pivot->transform().localRotation(), before);
}
