/*
 * Connects game events and the merge board's drag to PlaySoundCue, leaving the choice of cue to
 * the rule functions where it depends on a value. Events sound as they are raised, while the drag
 * is found by comparing MergeData with the last frame's copy.
 */
#include "services/sound_cue_logic.h"

#include "army/merge_system.h"
#include "castle/castle_system.h"
#include "combat/bullets_system.h"
#include "combat/weapons_system.h"
#include "economy/wallet_system.h"
#include "services/sound_cue_rules.h"

namespace game {

void SoundCueLogic::Awake() {
    WalletSystem::Events().MoneyChange += [](float delta) { PlaySoundCue(MoneyCue(delta)); };
    MergeSystem::Events().MergeComplete += [](UnitObject*) { PlaySoundCue(SoundCue::Merge); };
    WeaponsSystem::Events().Fire += [](WeaponObject* w) {
        if (w && w->Preset) PlaySoundCue(FireCue(w->Preset->WeaponType));
    };
    CastleSystem::Events().TakeBonus += [](BonusRef*) { PlaySoundCue(SoundCue::Popup); };
    BulletsSystem::Events().DamageUnit += [](BulletObject*, UnitObject*) { PlaySoundCue(SoundCue::UnitHit); };
    BulletsSystem::Events().BulletDamage += [](BulletObject*) { PlaySoundCue(SoundCue::BrickLoose); };
}

void SoundCueLogic::LateUpdate() {
    const MergeData& merge = MergeSystem::Data();
    const bool held = merge.SelectUnitGroup.get() != nullptr;
    // Must run before the two fields are overwritten: a drag last seen held with status Change and
    // now released gives Swap.
    PlaySoundCue(DragCue(_held, held, _status));
    _held = held;
    _status = merge.MergeStatus;
}

}  // namespace game
