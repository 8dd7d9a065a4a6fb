// Weapons: armed weapons fire at their moment, the projectile is announced after the fire
// delay, and a weapon whose owner no longer takes part stops firing.
#include <algorithm>

#include "engine/render/particle_system.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;

class Weapons : public CastleWorld {
protected:
    struct Shot {
        WeaponObject* weapon;
        double time;
    };
    std::vector<Shot> shots;

    void SetUp() override {
        world.CreateObject("Weapons")->AddComponent<WeaponsFireLogic>();
        WeaponsSystem::Events().Fire += [this](WeaponObject* w) { shots.push_back({w, world.time()}); };
    }

    static AssetPtr<WeaponPreset> Kind(float delay, float interval, float random) {
        auto p = std::make_shared<WeaponPreset>();
        p->DelayFire = delay;
        p->FireInterval = interval;
        p->RandomInterval = random;
        return p;
    }

    // A unit carrying a registered weapon of the given kind.
    WeaponObject* Armed(AssetPtr<WeaponPreset> kind, bool muzzle = false) {
        UnitObject* u = MakeUnit(&blue->gameObject(), "Unit" + std::to_string(shots.size()), UnitSide::Blue,
                                 UnitKind(1, 100, 20));
        u->gameObject().transform().GetChild(0)->gameObject().SetActive(true);  // the battle shows the pivot
        WeaponObject* w = u->gameObject().GetComponentInChildren<WeaponObject>(true);
        w->Preset = std::move(kind);
        w->unitOwner = u;
        if (muzzle) {
            auto* ref = w->gameObject().AddComponent<WeaponRef>();
            auto* flash = w->gameObject().AddComponent<engine::ParticleSystem>();
            flash->playOnAwake = false;
            ref->FireMuzzle = flash;
            w->Ref = ref;
        }
        WeaponsSystem::Data().Weapons.emplace_back(w);
        Arm(w);
        return w;
    }

    // What the volley trigger does when it arms a weapon.
    void Arm(WeaponObject* w) {
        w->IsActive = true;
        w->TimeToNextFire = static_cast<float>(world.time()) + w->Preset->FireInterval +
                            engine::Random::Gameplay().Range(0.0f, w->Preset->RandomInterval);
    }
    void RunUntil(double t) {
        while (world.time() < t - 1e-9) world.Step(kDt);
    }
    size_t ShotsOf(const WeaponObject* w) const {
        return std::count_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.weapon == w; });
    }
};

TEST_F(Weapons, PausedWeaponsHoldTheirFireAndResumeFiresEveryDueOne) {
    WeaponObject* a = Armed(Kind(0.1f, 0, 0), true);
    WeaponObject* b = Armed(Kind(0.1f, 0, 0));
    a->TimeToNextFire = 0.2f;
    b->TimeToNextFire = 0.5f;
    GameSystem::Data().GamePause = true;
    RunUntil(1.0);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(a->Ref->FireMuzzle->isPlaying());

    GameSystem::Data().GamePause = false;
    world.Step(kDt);  // both moments have passed: both fire in this frame
    EXPECT_TRUE(a->Ref->FireMuzzle->isPlaying());
    EXPECT_FALSE(a->IsActive);
    EXPECT_FALSE(b->IsActive);
    const double resumed = world.time();
    RunUntil(resumed + 0.2);
    ASSERT_EQ(shots.size(), 2u);
    for (const Shot& s : shots) EXPECT_NEAR(s.time, resumed + 0.1, 1.5 * kDt);
}

TEST_F(Weapons, AShotInItsDelayIsDeliveredWhilePaused) {
    WeaponObject* w = Armed(Kind(0.5f, 0, 0));
    world.Step(kDt);
    GameSystem::Data().GamePause = true;
    RunUntil(1.0);
    EXPECT_EQ(ShotsOf(w), 1u);
}

TEST_F(Weapons, NoIntervalFiresOncePerArming) {
    WeaponObject* w = Armed(Kind(0.1f, 0, 0.3f));
    RunUntil(3.0);
    EXPECT_EQ(ShotsOf(w), 1u);
    EXPECT_FALSE(w->IsActive);
    Arm(w);
    RunUntil(6.0);
    EXPECT_EQ(ShotsOf(w), 2u);
}

TEST_F(Weapons, AnIntervalWeaponFiresEveryTwoToTwoAndAHalfSeconds) {
    WeaponObject* w = Armed(Kind(0.0f, 2, 0.5f));
    RunUntil(30.0);
    ASSERT_GE(ShotsOf(w), 12u);
    ASSERT_LE(ShotsOf(w), 15u);
    double shortest = 1e9, longest = 0;
    for (size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i].time - shots[i - 1].time;
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    EXPECT_GE(shortest, 2.0 - 1e-6);
    EXPECT_LE(longest, 2.5 + 1.5 * kDt);
    EXPECT_GT(longest - shortest, 0.05);  // the random extra is drawn per wait
    EXPECT_TRUE(w->IsActive);
}

// The owner stops taking part while a shot waits out its delay: the shot is dropped and the
// weapon disarmed, whether the owner's object was switched off, the owner died or it is gone.
TEST_F(Weapons, AnOwnerThatNoLongerTakesPartDisarmsTheWeaponAndDropsItsShot) {
    enum class Loss { Deactivated, Dead, Destroyed };
    for (Loss loss : {Loss::Deactivated, Loss::Dead, Loss::Destroyed}) {
        shots.clear();
        WeaponObject* w = Armed(Kind(0.5f, 1, 0), true);
        w->TimeToNextFire = static_cast<float>(world.time());
        world.Step(kDt);
        ASSERT_TRUE(w->Ref->FireMuzzle->isPlaying());  // fired; its projectile is 0.5 s away
        UnitObject* owner = w->unitOwner.get();
        engine::Ref<WeaponObject> weapon(w);
        if (loss == Loss::Deactivated) owner->gameObject().SetActive(false);
        if (loss == Loss::Dead) owner->IsActive = false;
        if (loss == Loss::Destroyed) world.Destroy(&owner->gameObject());
        RunUntil(world.time() + 3.0);
        EXPECT_TRUE(shots.empty()) << static_cast<int>(loss);
        if (loss != Loss::Destroyed) {
            ASSERT_NE(weapon.get(), nullptr);
            EXPECT_FALSE(weapon->IsActive) << static_cast<int>(loss);
        }
        WeaponsSystem::Data().Weapons.clear();
    }
}

TEST_F(Weapons, ADeadOwnersArmedWeaponNeverFires) {
    WeaponObject* w = Armed(Kind(0.0f, 0, 0));
    w->TimeToNextFire = 0.5f;
    w->unitOwner->IsActive = false;
    RunUntil(2.0);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(w->IsActive);
}

// Clearing the level disarms every weapon, interval ones included, and drops the shots still
// waiting out their delay: nothing of the last battle fires into the rebuilt castles.
TEST_F(Weapons, ALevelClearDisarmsEveryWeaponAndDropsDelayedShots) {
    WeaponObject* delayed = Armed(Kind(0.5f, 0, 0));
    WeaponObject* repeating = Armed(Kind(0.0f, 1, 0));
    repeating->TimeToNextFire = 0;  // its first shot now, the next one a second later
    WeaponObject* waiting = Armed(Kind(0.0f, 0, 0));
    waiting->TimeToNextFire = 2.0f;
    Frames(2);  // the first two fire; the delayed shot is 0.5 s away
    ASSERT_EQ(ShotsOf(repeating), 1u);
    LevelsSystem::Events().LevelClear.Raise();
    for (WeaponObject* w : {delayed, repeating, waiting}) EXPECT_FALSE(w->IsActive);
    RunUntil(4.0);
    EXPECT_EQ(ShotsOf(delayed), 0u);
    EXPECT_EQ(ShotsOf(repeating), 1u);
    EXPECT_EQ(ShotsOf(waiting), 0u);
    Arm(delayed);  // the next volley arms it again
    RunUntil(5.0);
    EXPECT_EQ(ShotsOf(delayed), 1u);
}
