// Enumerations shared by several features. Stored and printed as their integer values; each
// lists its values for reading, so a stored or authored value outside them is refused.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// The two armies.
enum class UnitSide : int32_t { None = 0, Blue = 1, Red = 2 };
BOOST_DESCRIBE_ENUM(UnitSide, None, Blue, Red)

// The tutorial's progress; stored with the level progress.
enum class TutorStep : int32_t { None = 0, Step1 = 1, Step2 = 2, Step3 = 3, Complete = 10 };
BOOST_DESCRIBE_ENUM(TutorStep, None, Step1, Step2, Step3, Complete)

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
BOOST_DESCRIBE_ENUM(VibrationEnum, None, LowShort, LowMiddle, LowLong, NormalShort, NormalMiddle, NormalLong, HighShort,
                    HighMiddle, HighLong)

}  // namespace game
