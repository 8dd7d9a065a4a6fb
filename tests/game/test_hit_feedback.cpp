// What a hit looks and feels like: the collision pass announces each wound and each brick
// knocked loose once, the projectile kind's burst and camera kick answer it, a wounded unit
// flashes and fades back to its own colours (never its materials), a new blue group pops into
// its room, and a projectile's streak grows with its flight and goes out when it stops.
#include "army/units_animation_appear.h"
#include "army/units_animation_flash.h"
#include "army/units_animation_rules.h"
#include "combat/bullets_hit_fx.h"
#include "combat/bullets_trail.h"
#include "engine/render/mesh_renderer.h"
#include "services/camera_shake_system.h"
#include "test_bullets_world.h"

using namespace game;
using namespace kf_bullets_test;

// Covers hit feedback in two layers: first the pure curves for flash, pop and streak, then the
// logic components that apply them in a small bullets world. There a shot is placed on its target,
// one world step runs the collision pass, and the events it raises lead to bursts, camera kicks
// and flashes. The HitFeedback fixture records those events, and its hidden particle object is the
// template from which bursts are copied. Later steps let the effects run out, so the tests can
// check that units return to their own look.
TEST(HitFeedbackRules, AFlashFadesFromItsPeakToTheUnitsOwnColours) {
    struct Case {
        float elapsed, seconds, peak, expected;
    };
    // The fade is linear from the peak to 1: halfway through, 1 + (3.5 - 1) * 0.5 = 2.25. A time
    // before the start holds the peak, and a length of zero or NaN gives no flash instead of a
    // division gone wrong.
    const Case cases[] = {
        {0, 0.2f, 3.5f, 3.5f},     {0.1f, 0.2f, 3.5f, 2.25f}, {0.2f, 0.2f, 3.5f, 1},
        {5, 0.2f, 3.5f, 1},        {-1, 0.2f, 3.5f, 3.5f},    {0, 0, 3.5f, 1},
        {0, NAN, 3.5f, 1},         {0.05f, 0.2f, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FlashTint(c.elapsed, c.seconds, c.peak), c.expected, 1e-5f) << c.elapsed << " " << c.seconds;
}

TEST(HitFeedbackRules, APopSwellsPastFullSizeAndSettlesOnIt) {
    EXPECT_FLOAT_EQ(PopScale(0, 0.35f, 0.3f), kPopStartScale);
    // 0.21 is 60 percent of 0.35 seconds, and the top is full size plus the overshoot, 1 + 0.3.
    EXPECT_NEAR(PopScale(0.21f, 0.35f, 0.3f), 1.3f, 1e-4f);  // the top, at 60 percent
    EXPECT_FLOAT_EQ(PopScale(0.35f, 0.35f, 0.3f), 1);
    EXPECT_FLOAT_EQ(PopScale(9, 0.35f, 0.3f), 1);
    // A pop of zero length is already over, so it gives full size at once.
    EXPECT_FLOAT_EQ(PopScale(0.1f, 0, 0.3f), 1);
    // Rises without a dip to the top, then falls without a dip to 1.
    float last = 0;
    for (int i = 0; i <= 21; ++i) {
        const float s = PopScale(i * 0.01f, 0.35f, 0.3f);
        EXPECT_GE(s, last) << i;
        last = s;
    }
    for (int i = 22; i <= 35; ++i) {
        const float s = PopScale(i * 0.01f, 0.35f, 0.3f);
        // last carries over from the rising half, so the first step down is compared with the top
        // itself. The small margin allows for float rounding.
        EXPECT_LE(s, last + 1e-6f) << i;
        EXPECT_GE(s, 1 - 1e-6f) << i;
        last = s;
    }
}

TEST(HitFeedbackRules, AStreakGrowsWithTheWayFlownUpToItsLength) {
    EXPECT_FLOAT_EQ(BulletTrail::StreakLength(0, 3), 0);
    EXPECT_FLOAT_EQ(BulletTrail::StreakLength(1.2f, 3), 1.2f);
    // The streak is as long as the way flown until that passes the limit: 1.2 stays 1.2, and 40 is
    // held at 3.
    EXPECT_FLOAT_EQ(BulletTrail::StreakLength(40, 3), 3);
    EXPECT_FLOAT_EQ(BulletTrail::StreakLength(2, 0), 0);
}

class HitFeedback : public BulletsWorld {
protected:
    std::vector<std::pair<BulletObject*, UnitObject*>> wounds;
    std::vector<BulletObject*> knocks;
    std::vector<float> kicks;
    GameObject* hitFx = nullptr;

    void SetUp() override {
        AddCollisions();
        systems->AddComponent<CameraShakeSystem>();
        systems->AddComponent<BulletsHitFxLogic>();
        // The handlers write into the fixture's own vectors, so a test can check how often an
        // event was raised as well as what it carried.
        BulletsSystem::Events().DamageUnit += [this](BulletObject* b, UnitObject* u) { wounds.emplace_back(b, u); };
        BulletsSystem::Events().BulletDamage += [this](BulletObject* b) { knocks.push_back(b); };
        CameraShakeSystem::Events().Shake += [this](float s) { kicks.push_back(s); };
        hitFx = world.CreateObject("FX_Hit");
        // Kept inactive so that the template does not play and is not taken for a burst.
        hitFx->SetActive(false);
        hitFx->AddComponent<engine::ParticleSystem>();
    }
    BulletObject* ShotOfKind(Vec3 at, float damage, float shake) {
        BulletObject* b = Shot(at, {1, 0, 0}, UnitSide::Blue, damage);
        auto kind = BulletKind(0.2f, 20, damage);
        kind->HitShake = shake;
        kind->FX_Hit = hitFx;
        // The shot gets a preset of its own, so its shake and burst do not reach shots made with
        // another kind.
        b->Preset = kind;
        return b;
    }
    size_t Bursts() {
        // Counts bursts playing now. One that has finished and left the world drops out, so this
        // is no running total.
        size_t n = 0;
        for (engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>())
            if (p->gameObject().activeInHierarchy() && &p->gameObject() != hitFx) ++n;
        return n;
    }
};

TEST_F(HitFeedback, EachWoundAndEachBrickKnockedLooseIsAnnouncedOnceWithItsBurstAndKick) {
    UnitObject* enemy = Target({5, 1, 0}, UnitSide::Red, 100, 2);
    BulletObject* bolt = ShotOfKind({5.2f, 1, 0}, 60, 0.45f);
    BrickObject* brick = Brick({5, 1, 6}, UnitSide::Red);
    BulletObject* arrow = ShotOfKind({5.2f, 1, 6}, 20, 0);
    // The two pairs stand 6 apart on z, so a single step resolves both hits without either shot
    // reaching the other's target.
    world.Step(kDt);
    ASSERT_EQ(wounds.size(), 1u);
    EXPECT_EQ(wounds[0].first, bolt);
    EXPECT_EQ(wounds[0].second, enemy);
    EXPECT_FLOAT_EQ(enemy->Health, 40) << "announced after the damage is dealt";
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0], arrow);
    EXPECT_TRUE(brick->IsDead);
    // Comparing the whole vector also proves that a shake of 0 raises no event at all, not one
    // with strength 0.
    EXPECT_EQ(kicks, std::vector<float>{0.45f}) << "the bolt kicks the camera, the arrow does not";
    EXPECT_EQ(Bursts(), 2u) << "one burst at each hit";

    // A second arrow through the dead brick and a friend: nothing more is announced.
    ShotOfKind({5.2f, 1, 6}, 20, 0);
    // A blue shot on a blue unit: hits on the own side neither wound nor announce.
    Target({9, 1, 0}, UnitSide::Blue, 100, 1);
    ShotOfKind({9.2f, 1, 0}, 20, 0);
    world.Step(kDt);
    EXPECT_EQ(wounds.size(), 1u);
    EXPECT_EQ(knocks.size(), 1u);
    // Bursts leave the world on their own.
    while (world.time() < 2.5) world.Step(kDt);
    EXPECT_EQ(Bursts(), 0u);
}

TEST_F(HitFeedback, AWoundedUnitFlashesAndComesBackToItsOwnColours) {
    auto* flash = systems->AddComponent<UnitsHitFlashLogic>();
    UnitObject* enemy = Target({5, 1, 0}, UnitSide::Red, 100, 2);
    auto* body = enemy->gameObject().AddComponent<engine::MeshRenderer>();
    // Not the default colour, so a flash that ended by resetting to the default would be caught
    // below.
    body->color = engine::Color{0.5f, 0.5f, 1, 1};
    auto own = std::make_shared<engine::Material>();
    body->materials = {own};
    BulletObject* arrow = ShotOfKind({5.2f, 1, 0}, 20, 0);
    auto* arrowLook = Child(&arrow->gameObject(), "Mesh")->AddComponent<engine::MeshRenderer>();
    world.Step(kDt);
    // Red starts at 0.5, so passing 1.5 takes a tint of more than three times. Alpha is left out
    // of the tint.
    EXPECT_GT(body->color.r, 1.5f) << "bright at the hit";
    EXPECT_FLOAT_EQ(body->color.a, 1);
    EXPECT_EQ(arrowLook->color, engine::Color{}) << "the arrow stuck in it keeps its look";
    // Dying mid-flash: the dead material is put on and stays.
    auto dead = std::make_shared<engine::Material>();
    // Swapped while the flash is running. A flash that saved the materials and put them back would
    // undo this.
    body->materials[0] = dead;
    while (world.time() < 0.3) world.Step(kDt);
    // Compared exactly: the colour has to be restored from a stored value, since dividing the tint
    // out again could leave a rounding error.
    EXPECT_EQ(body->color, (engine::Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(body->materials[0], dead);
    EXPECT_EQ(flash->FlashingCount(), 0u);
}

TEST_F(HitFeedback, TwoQuickHitsRestartTheFlashFromTheOwnColours) {
    systems->AddComponent<UnitsHitFlashLogic>();
    UnitObject* enemy = Target({5, 1, 0}, UnitSide::Red, 100, 1);
    auto* body = enemy->gameObject().AddComponent<engine::MeshRenderer>();
    ShotOfKind({5.2f, 1, 0}, 20, 0);
    world.Step(kDt);
    // A few frames in, the tint is still partly raised when the second hit lands. Taking that tint
    // as the unit's own colour would leave it too bright for good.
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    ShotOfKind({5.2f, 1, 0}, 20, 0);
    world.Step(kDt);
    EXPECT_GT(body->color.r, 3) << "back at its peak";
    while (world.time() < 0.5) world.Step(kDt);
    EXPECT_EQ(body->color, engine::Color{}) << "the tint before the first hit, not a flashed one";
}

TEST_F(HitFeedback, AStreakShowsInFlightAndGoesOutWhenTheProjectileStops) {
    BulletObject* b = Shot({0, 5, 0}, {1, 0, 0}, UnitSide::Blue, 20);
    GameObject* trailNode = Child(&b->gameObject(), "Trail");
    auto* trail = trailNode->AddComponent<BulletTrail>();
    GameObject* streak = Child(trailNode, "Streak");
    streak->transform().SetLocalScale({0.1f, 0.01f, 0.1f});
    streak->SetActive(false);
    trail->Streak = streak;
    trail->Length = 3;
    trail->Behind = 0.75f;
    b->BallisticVector = {2, 0, 0};
    b->CurrentDistance = 0.5f;  // 1 unit flown
    world.Step(kDt);
    EXPECT_TRUE(streak->activeSelf());
    // Distance 0.5 times a ballistic vector of length 2 gives 1 unit flown. Only y follows the
    // length, and the thickness in x keeps its 0.1.
    EXPECT_FLOAT_EQ(streak->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(streak->transform().localScale().x, 0.1f);
    // The streak is placed by its middle: the gap of 0.75 plus half its length of 1 puts it 1.25
    // behind the projectile.
    EXPECT_FLOAT_EQ(streak->transform().localPosition().z, -1.25f);
    b->CurrentDistance = 10;
    world.Step(kDt);
    // 10 * 2 = 20 units flown, held at the Length of 3.
    EXPECT_FLOAT_EQ(streak->transform().localScale().y, 3);
    b->IsActive = false;
    world.Step(kDt);
    EXPECT_FALSE(streak->activeSelf());
}

TEST_F(HitFeedback, ANewBlueGroupPopsInTheMergePhaseOnly) {
    LevelObject* levelObject = level;
    auto* appear = systems->AddComponent<UnitsAppearLogic>();
    appear->Seconds = 0.3f;
    appear->Overshoot = 0.25f;
    appear->FX_Appear = hitFx;
    levelObject->State = LevelState::BlueMerge;
    UnitObject* blue = Target({0, 0, 0}, UnitSide::Blue, 100, 1);
    // A size other than 1 shows that the pop scales the unit's own size and does not replace it.
    blue->transform().SetLocalScale({2, 2, 2});
    UnitObject* red = Target({9, 0, 0}, UnitSide::Red, 100, 1);
    UnitsSystem::Data().Units = {blue, red};
    world.Step(kDt);
    EXPECT_TRUE(appear->Popping(*blue));
    EXPECT_FALSE(appear->Popping(*red));
    EXPECT_LT(blue->transform().localScale().x, 2);
    EXPECT_EQ(Bursts(), 1u);
    float largest = 0;
    while (world.time() < 0.5) {
        world.Step(kDt);
        largest = std::max(largest, blue->transform().localScale().x);
    }
    // With an overshoot of 0.25 the top is 2 * 1.25 = 2.5. The lower bound leaves room for frames
    // that miss the exact top.
    EXPECT_GT(largest, 2.2f) << "swells past its size";
    EXPECT_EQ(blue->transform().localScale(), (Vec3{2, 2, 2})) << "and settles exactly on it";
    EXPECT_EQ(red->transform().localScale(), (Vec3{1, 1, 1}));
    // A blue unit that turns up in battle (a bomb carrier shown) appears as it is.
    levelObject->State = LevelState::BlueAimReady;
    UnitObject* later = Target({3, 0, 0}, UnitSide::Blue, 100, 1);
    UnitsSystem::Data().Units.emplace_back(later);
    world.Step(kDt);
    EXPECT_FALSE(appear->Popping(*later));
    EXPECT_EQ(later->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(HitFeedback, AKillingWoundBurstsOnceAndHitsOnTheBodyDoNot) {
    auto* flash = systems->AddComponent<UnitsHitFlashLogic>();
    GameObject* kill = world.CreateObject("Kill");
    kill->SetActive(false);
    kill->AddComponent<engine::ParticleSystem>();
    flash->FX_Kill = kill;
    // Counts by name, because the arrows' own hit bursts play at the same time and must not be
    // mixed in.
    auto kills = [&] {
        size_t n = 0;
        for (engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>())
            if (p->gameObject().activeInHierarchy() && p->gameObject().name == "Kill") ++n;
        return n;
    };
    UnitObject* enemy = Target({5, 1, 0}, UnitSide::Red, 30, 1);
    ShotOfKind({5.2f, 1, 0}, 20, 0);
    world.Step(kDt);
    EXPECT_EQ(kills(), 0u) << "wounded, not killed";
    ShotOfKind({5.2f, 1, 0}, 20, 0);
    world.Step(kDt);
    // Health is not held at 0: 30 - 20 = 10, then 10 - 20 = -10. The second wound is the one that
    // crosses zero, and that crossing makes it the killing one.
    EXPECT_FLOAT_EQ(enemy->Health, -10);
    EXPECT_EQ(kills(), 1u) << "the wound that used the health up";
    ShotOfKind({5.2f, 1, 0}, 20, 0);
    world.Step(kDt);
    EXPECT_EQ(kills(), 1u) << "an arrow in the body is no second death";
}
