// How the screens write numbers: the same text on every device (the decimal separator is
// always "."), whatever the process locale.
#pragma once

#include <string>

namespace game {

// Fixed-point with `decimals` places (0 or more); halves round away from zero (999.5 -> "1000",
// -2.5 -> "-3"). Non-finite values read "0".
std::string FormatFixed(double value, int decimals);

// The shortest text that reads back as the same float: 100 -> "100", 12.5 -> "12.5".
std::string FloatText(float value);

// Money in compact form: below 1000 the whole number (rounded); then thousands as "1.2K" up to
// 9.9K and "10K" up to "999K", millions as "1.0M" up to "9.9M" and then "12M". The K and M
// forms truncate to the digit shown, so the display never shows more than is owned.
std::string ConvertDigits(float value);

// The level number as the screens show it: "LEVEL 3".
std::string LevelText(int levelNumber);

}  // namespace game
