/*
 * Carries listed projectiles from launch to rest. Each late update first prunes the shared list in
 * BulletsData, then works out positions afresh from the launch data and the accumulated flight
 * parameter, so no velocity is integrated. A projectile that stops here only loses IsActive at
 * once; the next pass takes it off the list, and a delayed destroy removes the object.
 */
#include "combat/bullets_fly_logic.h"

#include <algorithm>

#include "combat/bullets_rules.h"
#include "combat/bullets_vibration.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"

namespace game {

namespace {
// Seconds a stopped projectile stays visible where it came to rest.
constexpr double kRestingLifetime = 5.0;

bool InFlight(const engine::Ref<BulletObject>& ref) {
    const BulletObject* b = ref.get();
    return b && b->IsActive && b->gameObject().activeInHierarchy();
}
}  // namespace

void BulletsFlyLogic::Awake() {
    subs_ += LevelsSystem::Events().LevelClear.Subscribe([] { ClearBullets(); });
}

void BulletsFlyLogic::ClearBullets() {
    auto& list = BulletsSystem::Data().Bullets;
    for (const auto& ref : list)
        if (BulletObject* b = ref.get())
            if (engine::World* w = b->gameObject().world()) w->Destroy(&b->gameObject());
    list.clear();
}

void BulletsFlyLogic::StopBullet(BulletObject& bullet) {
    bullet.IsActive = false;
    engine::GameObject& g = bullet.gameObject();
    // A projectile stopped twice must not get a second quiver.
    if (!g.GetComponent<BulletVibration>()) g.AddComponent<BulletVibration>();
    if (engine::World* w = g.world()) w->Destroy(&g, kRestingLifetime);
}

void BulletsFlyLogic::FlyToBallisticVector(BulletObject& b, float deltaTime) {
    if (b.ProjectileSpeed <= 0) return;
    // Speed scales the flight parameter, not the distance: speed 2 over a 0.02 s frame adds 0.04,
    // and the arc moves on by about that share of the launch vector.
    const float step = deltaTime * b.ProjectileSpeed;
    b.CurrentDistance += step;
    b.ForwardStep = step;
    const engine::Vec3 next = FlightPoint(b.StartPoint, b.BallisticVector, b.Gravity, b.CurrentDistance);
    engine::Transform& t = b.gameObject().transform();
    // Facing along the step from where it was, placed in one change: its model's parts are
    // marked moved once per frame, not once per setter.
    t.SetPositionAndRotation(next, engine::Quat::LookRotation(next - t.position(), engine::Vec3::Up()));
}

void BulletsFlyLogic::LateUpdate() {
    engine::World* w = world();
    if (!w) return;
    auto& list = BulletsSystem::Data().Bullets;
    // Has to come before the loop, which dereferences each ref without a null check.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !InFlight(r); }), list.end());
    const float dt = w->deltaTime();
    for (const auto& ref : list) {
        BulletObject* b = ref.get();
        FlyToBallisticVector(*b, dt);
        if (b->gameObject().transform().position().y < 0) StopBullet(*b);
    }
}

}  // namespace game
