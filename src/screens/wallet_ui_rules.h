// The wallet display's rules on plain values: which live label a new amount joins (several
// kills in one room read as one sum), how the shown money counts toward the real amount, and
// the path of a coin flying to the wallet.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game {

// Where a live label stands and when it was made (game seconds).
struct FlyLabelSpot {
    engine::Vec3 point;
    double born = 0;
};

// The index of the label a new amount at `point` at time `now` is added to: the nearest one
// closer than `radius` (world units) made less than `seconds` ago; -1 for a label of its own.
// A radius or a window of 0 or less never joins.
int JoiningLabel(const std::vector<FlyLabelSpot>& labels, engine::Vec3 point, double now, float radius,
                 float seconds);

// The speed (money per second) at which the shown amount covers the gap to `target` in
// `seconds`; 0 (jump at once) when seconds is 0 or less.
float CountSpeed(float shown, float target, float seconds);

// The shown amount `dt` seconds later, moving toward target at `speed` and landing on it
// exactly; a speed of 0 or less lands at once.
float CountStep(float shown, float target, float speed, float dt);

// A coin's place on its way from `from` to `to` (UI world units) at share t of its flight
// (clamped to 0..1): eased out along the line, bowed sideways by `bow` times the distance at
// mid-flight so a shower of coins reads as a stream rather than a stick.
engine::Vec3 CoinPoint(engine::Vec3 from, engine::Vec3 to, float t, float bow);

}  // namespace game
