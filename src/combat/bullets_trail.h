// The bright streak behind a projectile in flight, so a volley can be followed on a phone
// screen: it grows with the way flown (it never pokes back through the shooter) up to its full
// length, and goes out once the projectile has hit or landed. On the projectile model's Trail
// node; the streak is a mesh child whose length runs along its local y.
#pragma once

#include "combat/bullets_system.h"

namespace game {

class BulletTrail : public engine::Component {
    KF_COMPONENT(BulletTrail)
    engine::Ref<engine::GameObject> Streak;  // the streak mesh node (turned so its y runs along -z)
    float Length = 3;    // world units at full length
    float Behind = 0.8f;  // where the streak starts behind the model's origin (the shaft's tail)

    // Every frame (paused or not, like the flight): the streak's length and place from the
    // projectile's way flown; hidden when the projectile is no longer active.
    void LateUpdate() override;

    // The streak's length after `flown` world units of flight (clamped to 0..full).
    static float StreakLength(float flown, float full);

private:
    engine::Ref<BulletObject> _bullet;
};
BOOST_DESCRIBE_STRUCT(BulletTrail, (), (Streak, Length, Behind))

}  // namespace game
