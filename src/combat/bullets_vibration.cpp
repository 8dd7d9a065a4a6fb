/*
 * Swings a projectile's mesh about its x axis for half a second with a fading sine, then leaves it
 * alone; without a mesh only the timer runs down.
 */
#include "combat/bullets_vibration.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

namespace {
constexpr float kQuiverSeconds = 0.5f;
constexpr float kPhaseSpeed = 100.0f;  // radians per second: about 16 swings in the half second
}  // namespace

void BulletVibration::Awake() {
    _vibrationValue = 0;
    _vibrationAngle = static_cast<float>(engine::Random::Cosmetic().Range(10, 40));
    _timer = kQuiverSeconds;
    _speedVibration = kPhaseSpeed;
    BulletRef* ref = gameObject().GetComponentInChildren<BulletRef>(true);
    _mesh = ref ? ref->Mesh : engine::Ref<engine::GameObject>();
    if (engine::GameObject* mesh = _mesh.get())
        if (engine::Transform* parent = mesh->transform().parent()) {
            // The lasting tilt goes on the parent, because LateUpdate overwrites the mesh's own
            // rotation.
            const float tilt = static_cast<float>(engine::Random::Cosmetic().Range(-20, 20));
            parent->SetLocalRotation(parent->localRotation() * engine::Quat::Euler(tilt, 0, 0));
        }
}

void BulletVibration::LateUpdate() {
    if (_timer <= 0) return;
    const float dt = world() ? world()->deltaTime() : 0.0f;
    _timer -= dt;
    _vibrationValue += dt * _speedVibration;
    // The remaining time scales the swing: with an angle of 20 the limit is 10 degrees at 0.5
    // seconds left, 2 at 0.1, and close to 0 at the end.
    if (engine::GameObject* mesh = _mesh.get())
        mesh->transform().SetLocalRotation(
            engine::Quat::Euler(_timer * _vibrationAngle * std::sin(_vibrationValue), 0, 0));
}

}  // namespace game
