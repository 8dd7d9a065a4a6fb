/*
 * Stretches and places the streak mesh each frame from the projectile's flight state, hiding it
 * when the length comes to zero.
 */
#include "combat/bullets_trail.h"

#include <algorithm>

namespace game {

float BulletTrail::StreakLength(float flown, float full) {
    if (!(full > 0) || !(flown > 0)) return 0;
    return std::min(flown, full);
}

void BulletTrail::LateUpdate() {
    engine::GameObject* streak = Streak.get();
    if (!streak) return;
    if (!_bullet) _bullet = gameObject().GetComponentInParent<BulletObject>();
    const BulletObject* b = _bullet.get();
    // A flight parameter of 0.2 with a launch vector 10 long counts as 2 units flown.
    const float len = b && b->IsActive ? StreakLength(b->CurrentDistance * b->BallisticVector.Length(), Length) : 0;
    if (!(len > 0)) {
        if (streak->activeSelf()) streak->SetActive(false);
        return;
    }
    if (!streak->activeSelf()) streak->SetActive(true);
    engine::Transform& t = streak->transform();
    const engine::Vec3 s = t.localScale();
    t.SetLocalScale({s.x, len, s.z});
    // Backing off half the length pins the near end: Behind 0.8 and length 3 give -2.3.
    t.SetLocalPosition({0, 0, -(Behind + 0.5f * len)});
}

}  // namespace game
