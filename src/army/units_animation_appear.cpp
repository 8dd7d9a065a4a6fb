/*
 * Compares the unit registry with a list of units already met and plays a scale pop on newcomers.
 * LateUpdate finds them, BeginPop notes the full scale and shrinks the unit, and the same
 * LateUpdate then sets each running pop's scale from PopScale.
 */
#include "army/units_animation_appear.h"

#include <algorithm>

#include "army/units_animation_rules.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"

namespace game {

bool UnitsAppearLogic::Popping(const UnitObject& unit) const {
    return std::any_of(_pops.begin(), _pops.end(), [&](const Pop& p) { return p.unit.get() == &unit; });
}

void UnitsAppearLogic::BeginPop(UnitObject& unit, double now) {
    engine::Transform& t = unit.transform();
    // Saved before the shrink below: the pop ends at this scale, so a later read would leave the
    // unit at a fifth of its size.
    _pops.push_back({engine::Ref<UnitObject>(&unit), t.localScale(), now});
    t.SetLocalScale(t.localScale() * kPopStartScale);
    engine::World* w = world();
    const engine::GameObject* fx = FX_Appear.get();
    if (!w || !fx) return;
    engine::GameObject* burst = w->Instantiate(*fx, nullptr, true, true);
    if (!burst) return;
    burst->transform().SetPosition(t.position());
    w->Destroy(burst, EffectSeconds);
}

void UnitsAppearLogic::LateUpdate() {
    engine::World* w = world();
    if (!w) return;
    const double now = w->time();
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    const bool merge = level && level->State == LevelState::BlueMerge;

    // Units gone from the registry are forgotten, so the list stays as long as the army.
    std::erase_if(_known, [](const engine::Ref<UnitObject>& r) { return !r.get(); });
    for (const auto& ref : UnitsSystem::Data().Units) {
        UnitObject* unit = ref.get();
        if (!unit) continue;
        if (std::any_of(_known.begin(), _known.end(), [&](const auto& k) { return k.get() == unit; })) continue;
        _known.emplace_back(unit);
        // Already listed as known by now, so a unit first met outside the merge phase won't pop
        // later.
        if (merge && unit->Side == UnitSide::Blue) BeginPop(*unit, now);
    }

    size_t kept = 0;
    for (Pop& p : _pops) {
        UnitObject* unit = p.unit.get();
        if (!unit) continue;
        // With the default settings the factor is 0.2 at the start, 1.3 at 0.21 s and 1 from 0.35
        // s on.
        const float k = PopScale(static_cast<float>(now - p.start), Seconds, Overshoot);
        unit->transform().SetLocalScale(p.own * k);
        if (k == 1.0f) continue;
        _pops[kept++] = p;
    }
    _pops.resize(kept);
}

}  // namespace game
