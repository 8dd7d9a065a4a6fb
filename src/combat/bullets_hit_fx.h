// What a landed hit looks and feels like: the projectile kind's FX_Hit burst where it struck and
// its camera kick (BulletPreset.HitShake), for a unit wounded or a brick knocked loose. The hit
// itself is the collision pass's; this only answers its events.
#pragma once

#include "combat/bullets_system.h"

namespace game {

class BulletsHitFxLogic : public engine::Component {
    KF_COMPONENT(BulletsHitFxLogic)
    // Seconds a burst stays in the world before it is removed (longer than any burst plays).
    float EffectSeconds = 2;

    // Creation: subscribes BulletsEvents.DamageUnit and BulletsEvents.BulletDamage.
    void Awake() override;
    // The burst and the kick of one hit; nothing for a projectile without a preset.
    void OnHit(const BulletObject& bullet);
};
BOOST_DESCRIBE_STRUCT(BulletsHitFxLogic, (), (EffectSeconds))

}  // namespace game
