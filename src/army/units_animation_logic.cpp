/*
 * Walks the unit registry once a frame: living units are posed for the level state and then tested
 * for death, inactive ones are tested for removal. IsActive separates the two paths. Die clears
 * it, so a unit passes through death once and is only a body from the next frame on. UnitDies and
 * RemovesBody make the decisions; this code applies their effects, from the ragdoll push to the
 * money events.
 */
#include "army/units_animation_logic.h"

#include <algorithm>
#include <string>

#include "army/units_animation_rules.h"
#include "castle/castle_system.h"
#include "core/game_system.h"
#include "economy/wallet_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "levels/levels_system.h"

namespace game {

namespace {

// The animator's parameters.
constexpr const char* kBattle = "Battle";
constexpr const char* kIdleFidget = "Idle 02";
// One draw in this many fires the idle fidget: about once every 500 frames per unit.
constexpr int kIdleFidgetOdds = 500;
// The death push: strength drawn per body from [200, 400), falling off to nothing at 3 units.
constexpr int kPushMin = 200;
constexpr int kPushMaxExclusive = 400;
constexpr float kPushRadius = 3;

bool IsBombCarrier(const UnitObject* unit) {
    const CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    // With no blue castle nobody counts as a carrier, so every inactive blue unit may be removed
    // in RedAimProgress.
    if (!blue) return false;
    const auto& carriers = blue->UnitsWithBomb;
    return std::any_of(carriers.begin(), carriers.end(), [&](const auto& r) { return r.get() == unit; });
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get()) g->SetActive(on);
}

}  // namespace

void UnitsAnimationLogic::LateUpdate() {
    if (GameSystem::Data().GamePause) return;
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    if (!level) return;
    auto& units = UnitsSystem::Data().Units;
    // By index: a death raises money slots whose handlers may not touch the registry, but a
    // removal does, and the walk ends right after it.
    for (size_t i = 0; i < units.size(); ++i) {
        UnitObject* unit = units[i].get();
        if (!unit) continue;
        const LevelState state = level->State;
        if (!unit->IsActive) {
            // A dead blue archer goes in RedAimProgress and a dead red one in BlueAimProgress,
            // while a blue bomb carrier stays in both.
            if (RemovesBody(unit->Side, state, IsBombCarrier(unit))) {
                UnitsSystem::Events().RemoveUnit.Raise(unit);
                // The removal changes the list being walked, so the index can no longer be relied
                // on. Further bodies wait for later frames: three of them need three frames.
                return;
            }
            continue;
        }
        Animate(*unit, state);
        // Either condition is enough: health 5 at height -0.1 dies, and so does health 0 at height
        // 2. Health 5 at exactly height 0 lives.
        if (UnitDies(unit->Health, unit->transform().position().y)) Die(*unit);
    }
}

void UnitsAnimationLogic::Animate(UnitObject& unit, LevelState state) {
    const UnitRef* ref = unit.Ref.get();
    if (!ref) return;
    engine::Animator* animator = ref->Animation.get();
    if (!animator) return;
    const bool merge = state == LevelState::BlueMerge;
    // The two weapon objects are switched in opposite directions, so the idle weapon and the
    // aiming weapon are not shown together.
    SetActive(ref->WeaponAnim, merge);
    animator->SetBool(kBattle, !merge);
    SetActive(ref->WeaponPivot, !merge);
    // The draw is made only in the merge phase, as the test on merge comes first. At 60 frames a
    // second, odds of 1 in 500 mean a fidget about every 8 seconds per unit.
    if (merge && engine::Random::Cosmetic().Range(0, kIdleFidgetOdds) == 0) animator->SetTrigger(kIdleFidget);
}

void UnitsAnimationLogic::Die(UnitObject& unit) {
    // Cleared before any event is raised, so handlers already see the unit as dead and a second
    // death cannot pay twice.
    unit.IsActive = false;
    const std::string& name = unit.gameObject().name;
    if (WeaponObject* weapon = unit.Weapon.get()) weapon->gameObject().SetActive(false);
    else engine::Log::Warn("UnitsAnimationLogic: unit " + name + " has no weapon to hide at its death");

    const UnitRef* ref = unit.Ref.get();
    if (ref) {
        for (const DieMaterial& m : ref->DieMaterials)
            if (engine::MeshRenderer* r = m.Mesh.get()) {
                // Sub-mesh 0, as a renderer's single material.
                if (r->materials.empty()) r->materials.push_back(m.Material);
                else r->materials[0] = m.Material;
            }
    }
    Ragdoll* ragdoll = ref ? ref->Ragdoll.get() : nullptr;
    if (ragdoll) {
        // InitRagdoll must come first: it fills the body list that both ActivateRagdoll and the
        // push below walk. The bodies must also be awake before the push, since kinematic ones
        // ignore it.
        ragdoll->InitRagdoll();
        ragdoll->ActivateRagdoll();
    }
    // A hit point recorded earlier is kept; the first entry only stands in when there is none, as
    // for a unit that fell off the level unhit.
    if (!unit.LastHitPoint && ref && !ref->HitPoints.empty()) unit.LastHitPoint = ref->HitPoints[0];

    if (!ragdoll) {
        engine::Log::Warn("UnitsAnimationLogic: unit " + name + " has no UnitRef.Ragdoll; it dies without falling");
    } else if (const engine::Rigidbody* hit = unit.LastHitPoint.get()) {
        const engine::Transform& t = unit.transform();
        // The centre lies in front of and below the hit part. For a hit at (0, 1, 0), forward (0,
        // 0, 1) and up (0, 1, 0) it is (0, -0.5, 1), about 1.8 from the hit and so within the
        // radius of 3.
        const engine::Vec3 at = DeathPushPoint(hit->transform().position(), t.forward(), t.up());
        engine::RandomStream& random = engine::Random::Gameplay();
        for (const auto& r : ragdoll->Rigidbodies)
            if (engine::Rigidbody* body = r.get())
                body->AddExplosionForce(static_cast<float>(random.Range(kPushMin, kPushMaxExclusive)), at,
                                        kPushRadius, 0, engine::ForceMode::Force);
    } else {
        engine::Log::Warn("UnitsAnimationLogic: unit " + name +
                          " has no hit point (UnitRef.HitPoints is empty); its ragdoll falls without a push");
    }

    if (unit.Side == UnitSide::Red) {
        // A red unit without a preset is worth 0, and both events are still raised with that
        // amount.
        const int income = unit.Preset ? unit.Preset->Income : 0;
        auto& wallet = WalletSystem::Events();
        wallet.MoneyChange.Raise(static_cast<float>(income));
        wallet.MoneyFly.Raise(income, unit.transform().position());
    }
}

}  // namespace game
