/*
 * Brightens a unit's renderers when it is wounded and fades them back frame by frame. The
 * DamageUnit handler set up in Awake calls Flash, which lists the renderers with their own tint,
 * then KillBurst, which tests whether this wound was the fatal one. LateUpdate works through the
 * list and drops finished entries.
 */
#include "army/units_animation_flash.h"

#include "army/units_animation_rules.h"
#include "combat/bullets_system.h"
#include "engine/core/world.h"

namespace game {

void UnitsHitFlashLogic::Awake() {
    BulletsSystem::Events().DamageUnit += [this](BulletObject* bullet, UnitObject* unit) {
        if (!unit) return;
        Flash(*unit);
        if (bullet) KillBurst(*unit, bullet->ProjectileDamage);
    };
}

void UnitsHitFlashLogic::Flash(UnitObject& unit) {
    engine::World* w = world();
    if (!w) return;
    const double now = w->time();
    for (engine::MeshRenderer* r : unit.gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
        // The arrows stuck in the unit keep their look.
        if (r->gameObject().GetComponentInParent<BulletObject>()) continue;
        bool found = false;
        for (Lit& lit : _flashes)
            if (lit.renderer.get() == r) {
                lit.start = now;  // a second hit restarts the fade from the tint it had before the first
                found = true;
            }
        // The colour is read only for a renderer not yet listed; one in mid-flash would hand over
        // its bright tint as its own and keep it.
        if (!found) _flashes.push_back({engine::Ref<engine::MeshRenderer>(r), r->color, now});
    }
}

void UnitsHitFlashLogic::KillBurst(const UnitObject& unit, float damage) {
    // Adding the damage back gives the health before the hit: -2 after a wound of 5 was 3, so it
    // bursts; -7 after the next 5 was -2, so it doesn't.
    if (!(unit.Health <= 0 && unit.Health + damage > 0)) return;
    engine::World* w = world();
    const engine::GameObject* fx = FX_Kill.get();
    if (!w || !fx) return;
    engine::GameObject* burst = w->Instantiate(*fx, nullptr, true, true);
    if (!burst) return;
    burst->transform().SetPosition(unit.transform().position() + engine::Vec3{0, 1, 0});
    w->Destroy(burst, EffectSeconds);
}

void UnitsHitFlashLogic::LateUpdate() {
    engine::World* w = world();
    if (!w) return;
    const double now = w->time();
    size_t kept = 0;
    for (Lit& lit : _flashes) {
        engine::MeshRenderer* r = lit.renderer.get();
        if (!r) continue;
        // With the defaults, halfway through at 0.09 s the factor is 2.25.
        const float k = FlashTint(static_cast<float>(now - lit.start), Seconds, Peak);
        r->color = lit.own * engine::Color{k, k, k, 1};
        if (k == 1.0f) {
            r->color = lit.own;
            continue;
        }
        _flashes[kept++] = lit;
    }
    _flashes.resize(kept);
}

}  // namespace game
