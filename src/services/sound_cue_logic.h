// Turns what the other features report into sound cues, so they need not know about sound:
// money spent or earned (WalletEvents.MoneyChange: a buy, a coin), a merge
// (MergeEvents.MergeComplete), every shot (WeaponsEvents.Fire: bow or ballista), a taken bonus
// (CastleEvents.TakeBonus: its claim panel), a wounded unit (BulletsEvents.DamageUnit), a brick
// knocked loose (BulletsEvents.BulletDamage), and the merge board's pick-up and release, read
// from MergeData. Moments that no event reports raise their cue where they happen
// (PlaySoundCue).
#pragma once

#include "services/sound_system.h"

namespace game {

enum class MergeStatus : int32_t;

class SoundCueLogic : public engine::Component {
    KF_COMPONENT(SoundCueLogic)
    // Creation: subscribes MoneyChange, MergeComplete, Fire, TakeBonus, DamageUnit and BulletDamage.
    void Awake() override;
    // After the merge board's own late work: a group picked up since the last frame lifts, a
    // group let go drops, swaps or (merging) stays silent.
    void LateUpdate() override;

private:
    bool _held = false;       // a group was picked up at the last frame's end
    MergeStatus _status{};    // the operation the drag showed then
};
BOOST_DESCRIBE_STRUCT(SoundCueLogic, (), ())

}  // namespace game
