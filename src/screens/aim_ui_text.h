// How the aim readout writes its numbers.
#pragma once

#include <string>

namespace game {

// The value truncated toward zero, in decimal: 99.9 -> "99", -0.5 -> "0", -20 -> "-20".
// Non-finite values read "0"; values past the int range read its end.
std::string WholeNumberText(float value);

}  // namespace game
