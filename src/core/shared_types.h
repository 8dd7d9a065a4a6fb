// Enumerations shared by several features. Stored and printed as their integer values.
#pragma once

#include <cstdint>

namespace game {

// The two armies.
enum class UnitSide : int32_t { None = 0, Blue = 1, Red = 2 };

// The tutorial's progress; stored with the level progress.
enum class TutorStep : int32_t { None = 0, Step1 = 1, Step2 = 2, Step3 = 3, Complete = 10 };

// Haptic requests; raised through VibrationEvents.VibrationPlay.
enum class VibrationEnum : int32_t {
    None = 0,
    LowShort = 1,
    LowMiddle = 2,
    LowLong = 3,
    NormalShort = 4,
    NormalMiddle = 5,
    NormalLong = 6,
    HighShort = 7,
    HighMiddle = 8,
    HighLong = 9,
};

}  // namespace game
