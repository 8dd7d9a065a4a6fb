#include "combat/bullets_hit_fx.h"

#include "engine/core/world.h"
#include "services/camera_shake_system.h"

namespace game {

void BulletsHitFxLogic::Awake() {
    auto& ev = BulletsSystem::Events();
    ev.DamageUnit += [this](BulletObject* b, UnitObject*) {
        if (b) OnHit(*b);
    };
    ev.BulletDamage += [this](BulletObject* b) {
        if (b) OnHit(*b);
    };
}

void BulletsHitFxLogic::OnHit(const BulletObject& bullet) {
    const BulletPreset* preset = bullet.Preset.get();
    if (!preset) return;
    if (preset->HitShake > 0) CameraShakeSystem::Events().Shake.Raise(preset->HitShake);
    engine::World* w = world();
    const engine::GameObject* fx = preset->FX_Hit.get();
    if (!w || !fx) return;
    // Left in the world on its own at the hit point: the projectile moves with what it is stuck in.
    engine::GameObject* burst = w->Instantiate(*fx, nullptr, true, true);
    if (!burst) return;
    burst->transform().SetPosition(bullet.transform().position());
    w->Destroy(burst, EffectSeconds);
}

}  // namespace game
