// The flash of a wounded unit, and a burst when the wound kills: every renderer of the unit (not the arrows stuck in it) is tinted
// bright at the hit and fades back to its own tint over a moment. Only the renderers' tint is
// touched, never their materials, so the dead materials put on at death stay as they are.
#pragma once

#include <vector>

#include "army/units_system.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class UnitsHitFlashLogic : public engine::Component {
    KF_COMPONENT(UnitsHitFlashLogic)
    // Tint factor at the hit: colours times this, clipped at white, so every colour reads bright.
    float Peak = 3.5f;
    // Seconds the flash takes to fade: a blink, shorter than the gap between two arrows.
    float Seconds = 0.18f;
    // Burst where a wound kills (the unit's health passes from above 0 to 0 or less); none for
    // no burst. Hits on a body already dead play none.
    engine::Ref<engine::GameObject> FX_Kill;
    float EffectSeconds = 2;  // seconds a burst stays before it is removed

    // Creation: subscribes BulletsEvents.DamageUnit.
    void Awake() override;
    // Every frame (paused or not: a cosmetic fade): each flashing renderer at its tint; a flash
    // that has ended gets its own tint back and is dropped.
    void LateUpdate() override;
    // Starts (or restarts) the flash of one unit.
    void Flash(UnitObject& unit);
    // The kill burst at the unit when the wound of `damage` (already taken off) killed it.
    void KillBurst(const UnitObject& unit, float damage);

    size_t FlashingCount() const { return _flashes.size(); }

private:
    struct Lit {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color own;  // the tint it had before the flash
        double start = 0;
    };
    std::vector<Lit> _flashes;
};
BOOST_DESCRIBE_STRUCT(UnitsHitFlashLogic, (), (Peak, Seconds, FX_Kill, EffectSeconds))

}  // namespace game
