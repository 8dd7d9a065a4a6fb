// Sound cues: the moments of the game that have a sound, and the one call that plays one. The
// sound of each cue is authored in content (SoundSettings.Cues), so a cue site names only the
// moment, never a clip or a preset.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

enum class SoundCue : int32_t {
    None = 0,
    Button = 1,       // any button of a screen is clicked
    Buy = 2,          // a bought group is placed in a room
    Lift = 3,         // a group is picked up on the merge board
    Drop = 4,         // a lifted group is put down in a free room, or back where it was
    Swap = 5,         // two groups change rooms
    Merge = 6,        // two groups merge into one of the next kind
    BowRelease = 7,   // an archer's arrow leaves the bow (also the bomb carriers' throw)
    BoltRelease = 8,  // a ballista's bolt leaves
    UnitHit = 9,      // a projectile strikes a unit
    BrickLoose = 10,  // a projectile knocks a brick out of a wall
    BombBlast = 11,   // a bomb explodes in a room
    BalloonPop = 12,  // a projectile pops a balloon
    Coin = 13,        // money is earned (a red unit's income)
    Victory = 14,     // the victory screen shows
    Defeat = 15,      // the defeat screen shows
    Popup = 16,       // a bonus is taken and its claim panel opens
    Error = 17,       // a buy that cannot be made (too little money, no free room)
};
BOOST_DESCRIBE_ENUM(SoundCue, None, Button, Buy, Lift, Drop, Swap, Merge, BowRelease, BoltRelease, UnitHit, BrickLoose,
                    BombBlast, BalloonPop, Coin, Victory, Defeat, Popup, Error)

// Raises SoundEvents.PlaySoundPreset with the cue's preset. A cue without a preset in
// SoundSettings.Cues plays nothing; that is logged once per cue, with the fix.
void PlaySoundCue(SoundCue cue);

}  // namespace game
