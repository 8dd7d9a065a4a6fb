/*
 * Turns a fired weapon into a listed projectile. BulletCreate filters the Fire event; CreateBullet
 * picks the preset, builds the object under the fire point, copies in what the flight and hit code
 * will read, detaches it and only then marks it active and lists it. A shot that cannot be made
 * ends early, and gaps in the authored data are logged through ReportOnce.
 */
#include "combat/bullets_create_logic.h"

#include <algorithm>
#include <string>

#include "army/units_system.h"
#include "combat/aim_system.h"
#include "core/feature.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace {
// A projectile may fly this much farther than its weapon's reach (recorded, not enforced).
constexpr float kFlightReachFactor = 1.1f;

std::string KindName(const WeaponPreset& p) {
    return p.assetPath.empty() ? "weapon kind \"" + p.Name + "\"" : p.assetPath;
}
}  // namespace

void BulletsCreateLogic::Awake() {
    subs_ += WeaponsSystem::Events().Fire.Subscribe([this](WeaponObject* w) { BulletCreate(w); });
}

void BulletsCreateLogic::BulletCreate(WeaponObject* weapon) {
    // Bullet is required even of a weapon with Bomb set: a kind holding just a BulletBomb stops
    // here.
    if (!weapon || !weapon->Preset || !weapon->Preset->Bullet) {
        if (weapon && weapon->Preset)
            ReportOnce(weapon->Preset.get(), KindName(*weapon->Preset) + " has no Bullet: its weapons shoot nothing");
        return;
    }
    CreateBullet(weapon);
}

// Entries are compared by address and never dereferenced. The key the caller passes sets how often
// a message appears: once per kind, per preset slot or per weapon.
void BulletsCreateLogic::ReportOnce(const void* what, const std::string& message) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    engine::Log::Error(message);
}

const engine::AssetPtr<BulletPreset>* BulletsCreateLogic::ChosenPreset(const WeaponObject& weapon) {
    const WeaponPreset& kind = *weapon.Preset;
    const engine::AssetPtr<BulletPreset>& chosen = weapon.Bomb ? kind.BulletBomb : kind.Bullet;
    if (chosen) return &chosen;
    ReportOnce(&chosen, KindName(kind) + " has no " + (weapon.Bomb ? "BulletBomb" : "Bullet") +
                            ": its " + (weapon.Bomb ? "bomb-throwing " : "") + "weapons shoot nothing");
    return nullptr;
}

BulletObject* BulletsCreateLogic::CreateBullet(WeaponObject* weapon) {
    if (!weapon || !weapon->Preset) return nullptr;
    const engine::AssetPtr<BulletPreset>* preset = ChosenPreset(*weapon);
    if (!preset) return nullptr;
    UnitObject* owner = weapon->unitOwner.get();
    WeaponRef* ref = weapon->Ref.get();
    engine::GameObject* firePoint = ref ? ref->FirePoint.get() : nullptr;
    if (!owner || !firePoint) {
        // Keyed by the weapon, so two weapons of one kind are each reported; with both parts
        // missing, only unitOwner is named.
        ReportOnce(weapon, "weapon " + weapon->gameObject().Path() + " has no " +
                               (owner ? "Ref.FirePoint" : "unitOwner") + ": it shoots nothing");
        return nullptr;
    }
    ++_counter;
    // Built under the fire point (it starts there, facing as the fire point faces) with the
    // kind's model, then set free in the world.
    BulletObject* bullet = CreateTriadInstance<BulletObject>(&firePoint->transform(), *preset, std::to_string(_counter));
    if (!bullet) return nullptr;
    bullet->WeaponOwner = weapon;
    bullet->Side = owner->Side;
    bullet->MaxBulletDistance = weapon->Preset->AttackRange * kFlightReachFactor;
    bullet->BallisticVector = owner->BallisticVector;
    engine::Transform& t = bullet->gameObject().transform();
    bullet->StartPoint = t.position();
    const AimObject* aim = AimSystem::Data().Aim.get();
    // Without an aim or its preset, gravity is 0 and the projectile flies straight along
    // BallisticVector.
    bullet->Gravity = aim && aim->Preset ? aim->Preset->Gravity : 0.0f;
    SetParams(*weapon, *bullet);
    t.SetParent(nullptr, true);
    bullet->IsActive = true;
    BulletsSystem::Data().Bullets.emplace_back(bullet);
    return bullet;
}

void BulletsCreateLogic::SetParams(const WeaponObject& weapon, BulletObject& bullet) {
    if (bullet.Preset) {
        bullet.ProjectileRadius = bullet.Preset->Radius;
        bullet.ProjectileSpeed = bullet.Preset->FlySpeed;
    }
    // The damage is the unit's, not the preset's, and GradeOf later tells bomb from arrow by it: a
    // unit with damage 500 shoots what counts as a bomb, whichever preset was chosen.
    if (const UnitObject* owner = weapon.unitOwner.get()) bullet.ProjectileDamage = owner->Damage;
}

}  // namespace game
