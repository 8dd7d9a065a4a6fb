// Content rules of the shot kinds: the weapon and projectile values without which a volley
// cannot be timed or flown.
#pragma once

namespace engine {
class ErrorSink;
}

namespace game {

class BulletPreset;
class WeaponPreset;

// DelayFire, FireInterval and RandomInterval are finite and not negative (a negative interval
// would fire every frame), AttackRange finite and not negative.
void ValidateWeaponPreset(const WeaponPreset& preset, engine::ErrorSink& errors);
// Radius finite and not negative (the hit test's sphere), FlySpeed and Damage finite.
void ValidateBulletPreset(const BulletPreset& preset, engine::ErrorSink& errors);

}  // namespace game
