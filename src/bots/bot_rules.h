// The player bots' decisions on plain numbers: what a player of each skill does with what the
// screen shows. The adapter (player_bot.cpp) reads the screen and gives the input; every choice
// is made here, so each is tested by a table.
//
// Aim: the pull whose arc (the law the aim's dots follow: x = x0 + v cos(a) t, y = y0 + v sin(a) t
// - g t^2 / 2, v = force / CoeffDistance x MaxDistance) passes through the chosen target, then
// varied at random the way the red side's own aim varies its authored pull (angle and force each
// by a uniform share either way), by a share per skill.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace game {

enum class BotSkill { Novice, Casual, Expert };

std::optional<BotSkill> BotSkillNamed(std::string_view name);
const char* BotSkillName(BotSkill skill);

struct BotSkillTraits {
    // Angle and force each vary by up to this share either way (the red side's own aim: 0.1).
    float aimSpread = 0;
    // Chance that a merge the board allows is made at a step of the merge phase.
    float mergeChance = 0;
    // The same while some group is affordable but no button is on for want of a free room.
    float fullCastleMergeChance = 0;
    // Chance that a usable bomb goes with a volley after one that did no harm.
    float bombChance = 0;
    // Buys only a kind that completes a pair (or into an empty board), keeping rooms for merges.
    bool buysForMerges = false;
    // Misses in a row after which the aim moves to the next target.
    int missesBeforeNextTarget = 0;
    // Looks at the towers in the way and picks an elevation whose arrows clear them.
    bool seesCover = false;
    // Elevations (degrees) tried after 0, 1, 2, ... misses in a row, cycling.
    std::vector<float> angles;
};
const BotSkillTraits& TraitsOf(BotSkill skill);

// The aim's law, from AimPreset.
struct AimLaw {
    float gravity = 0;
    float coeffDistance = 0;
    float maxDistance = 0;
    float deadZone = 0;  // percent of force below which a release does not fire
};

struct Pull {
    float angle = 0;  // degrees above the horizontal, toward +x
    float force = 0;  // percent, dead zone to 100
};

// The force whose arc at `angle` from `start` passes through `target` (target to the +x side),
// or nothing when no force from the dead zone to 100 does.
std::optional<float> ForceToHit(engine::Vec2 start, engine::Vec2 target, float angle, const AimLaw& law);

// The pull at `angle` that reaches the target, else at the nearest angle a degree at a time
// toward 45 degrees (the longest reach); nothing when none does.
std::optional<Pull> PullToHit(engine::Vec2 start, engine::Vec2 target, float angle, const AimLaw& law);

// The chosen pull as the hand gives it: angle and force each times a uniform draw from
// [1 - spread, 1 + spread] (angle first), the force then held within [dead zone, 100].
Pull ErredPull(Pull chosen, float spread, const AimLaw& law, engine::RandomStream& random);

// Where a drag that began at `press` must be for the joystick to read `pull`: down and to the
// left, force / 100 x sensitivity pixels long (the joystick's centre is the press point).
engine::Vec2 DragEnd(engine::Vec2 press, Pull pull, float sensitivity);

// The merge phase, one step at a time.
struct BotGroup {
    int room = 0;       // index in the blue castle's rooms
    int kind = 0;       // UnitGroup.ID
    int mergeKind = 0;  // what two of them merge into; 0: the top of its chain
};
struct BotOffer {
    int kind = 0;    // the group kind this buy button gives
    int price = 0;
    bool available = false;   // the button is on (money and a free room)
    bool affordable = false;  // its price is at most the money shown (a room may still be lacking)
};
struct MergeStep {
    enum class Kind { Merge, Buy, Start } kind = Kind::Start;
    int from = -1, to = -1;  // Merge: rooms (the group of `from` is put on `to`)
    int offer = -1;          // Buy: index in the offers
};
// `draw` is uniform in [0, 1), taken fresh for every step.
MergeStep ChooseMergeStep(BotSkill skill, const std::vector<BotGroup>& groups, const std::vector<BotOffer>& offers,
                          float draw);

// Counts turns (a blue or a red turn each) and the turns since either side last lost health.
struct StalemateWatch {
    // Turns without a side losing health that make a stalemate.
    static constexpr int kQuietTurns = 20;
    // Turns a battle may last at most; past it the battle is a stalemate too.
    static constexpr int kMaxTurns = 60;

    int turns = 0;
    int quietTurns = 0;
    float blue = -1, red = -1;  // health when the last turn began (-1: none yet)

    // A turn begins with these health sums; true when the battle is now a stalemate.
    bool TurnBegins(float blueHealth, float redHealth);
};

}  // namespace game
