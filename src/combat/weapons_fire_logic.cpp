/*
 * Turns armed weapons into Fire events in two stages. LateUpdate picks the weapons that are due
 * and sets their next moment, then a routine per shot waits out the delay and raises the event.
 * The owner is tested at both stages, because it can drop out during the wait.
 */
#include "combat/weapons_fire_logic.h"

#include "army/units_system.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"

namespace game {

bool WeaponsFireLogic::OwnerGone(const WeaponObject& weapon) {
    const UnitObject* owner = weapon.unitOwner.get();
    return !owner || !owner->gameObject().activeInHierarchy() || !owner->IsActive;
}

void WeaponsFireLogic::Awake() {
    subs_ += LevelsSystem::Events().LevelClear.Subscribe([this] { DisarmAll(); });
}

// Clearing IsActive would not stop a shot already in its delay, since FireWithDelay looks only at
// the owner, so the routines are stopped as well.
void WeaponsFireLogic::DisarmAll() {
    StopAllRoutines();
    for (const auto& ref : WeaponsSystem::Data().Weapons)
        if (WeaponObject* w = ref.get()) w->IsActive = false;
}

bool WeaponsFireLogic::CheckValidWeapon(WeaponObject* weapon) {
    if (!weapon || !weapon->IsActive) return false;
    if (OwnerGone(*weapon)) {
        weapon->IsActive = false;
        return false;
    }
    return true;
}

void WeaponsFireLogic::LateUpdate() {
    if (GameSystem::Data().GamePause) return;
    engine::World* w = world();
    if (!w) return;
    // Copied: a Fire handler may change the registry.
    const auto& registry = WeaponsSystem::Data().Weapons;
    pass_.assign(registry.begin(), registry.end());
    for (const auto& ref : pass_) {
        WeaponObject* weapon = ref.get();
        if (!CheckValidWeapon(weapon)) continue;
        if (weapon->TimeToNextFire > static_cast<float>(w->time())) continue;
        Fire(weapon);
        const float interval = weapon->Preset ? weapon->Preset->FireInterval : 0.0f;
        if (interval == 0.0f) {
            // Disarming here does not cancel the shot just started; a weapon without a preset also
            // ends up here.
            weapon->IsActive = false;
        } else {
            const float extra = engine::Random::Gameplay().Range(0.0f, weapon->Preset->RandomInterval);
            // Counted from the current clock, not from the missed moment, so a late frame causes
            // no burst. At time 10 with interval 2 and extra 0.5, the next shot is due at 12.5.
            weapon->TimeToNextFire = static_cast<float>(w->time()) + interval + extra;
        }
    }
}

void WeaponsFireLogic::Fire(WeaponObject* weapon) {
    if (!weapon) return;
    if (WeaponRef* r = weapon->Ref.get())
        if (engine::ParticleSystem* muzzle = r->FireMuzzle.get()) muzzle->Play();
    StartRoutine(FireWithDelay(engine::Ref<WeaponObject>(weapon)));
}

engine::Routine WeaponsFireLogic::FireWithDelay(engine::Ref<WeaponObject> weapon) {
    const float delay = weapon && weapon->Preset ? weapon->Preset->DelayFire : 0.0f;
    co_await engine::WaitSeconds(delay);
    // Fetched again after the wait, as the weapon may be gone by now.
    WeaponObject* w = weapon.get();
    if (!w) co_return;
    if (OwnerGone(*w)) {
        w->IsActive = false;
        co_return;
    }
    engine::Log::Debug("Fire " + w->unitOwner->gameObject().name);
    WeaponsSystem::Events().Fire.Raise(w);
}

}  // namespace game
