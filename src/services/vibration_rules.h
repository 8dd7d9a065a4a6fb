// The vibration feature's rules on plain values: which impact a request plays, and the window
// in which requests after a played one are dropped.
#pragma once

#include <optional>

#include "core/shared_types.h"
#include "engine/services/haptics.h"

namespace game {

// Only the strength decides: Low* light, Normal* medium, High* heavy; None (or any value outside
// the enumeration) plays nothing.
std::optional<engine::HapticImpact> ImpactFor(VibrationEnum request);

// Whether a request at game time `now` passes, given the end of the current window (`next`,
// moved to now + delay when it passes). Dropped while the window end is strictly later than now,
// or while vibration is off (volume 0; the window then stays where it is). A request that
// passes opens a new window even when it plays nothing (None).
bool AdmitVibration(float& next, float now, float volume, float delay);

}  // namespace game
