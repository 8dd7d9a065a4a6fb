// The quiver of a projectile that has come to rest: its mesh swings about its x axis, the swing
// dying away over half a second.
#pragma once

#include "combat/bullets_system.h"
#include "core/hook_order.h"

namespace game {

class BulletVibration : public engine::Component {
    KF_COMPONENT(BulletVibration)
    KF_HOOK_ORDER(BulletVibration)
public:
    // Creation: draws the amplitude, takes the mesh of the projectile's model and tilts the
    // mesh's parent by a random angle, so resting projectiles do not all lie alike.
    void Awake() override;
    // Every frame after all per-frame work, paused or not: swings the mesh while time is left.
    void LateUpdate() override;

    float _vibrationValue = 0;  // phase, radians
    float _vibrationAngle = 0;  // amplitude, degrees
    float _timer = 0;           // seconds of quiver left
    float _speedVibration = 0;  // phase speed, radians per second
    engine::Ref<engine::GameObject> _mesh;
};
BOOST_DESCRIBE_STRUCT(BulletVibration, (), (_vibrationValue, _vibrationAngle, _timer, _speedVibration, _mesh))

}  // namespace game
